/*
 * Builds bundle file names that do not depend on tag order: id "ui" with tags "hd", "de" gives
 * "ui_de_hd.bundle".
 */
#include "services/assets/AssetDownloads.h"

#include <algorithm>

namespace KorvaneModules::AssetDelivery {

std::string BundleFileName(const AssetIdentifier& identifier) {
    auto tags = identifier.Tags();
    std::sort(tags.begin(), tags.end());
    std::string name = identifier.Id();
    for (const auto& tag : tags)
        name += "_" + tag;
    return name + ".bundle";
}

} // namespace KorvaneModules::AssetDelivery
