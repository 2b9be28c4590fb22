#pragma once

#include "boot/prerequisites/IPrerequisites.h"
#include "platform/system/Exceptions.h"
#include "services/assets/AssetIdentifier.h"

#include <string>

namespace KorvaneModules::AssetDelivery {

// Resolved when the automatic asset bundle of the identifier is on the device; resolving it
// downloads the bundle. Its identity is the bundle id with its tags.
class AutomaticAssetBundlePrerequisite final : public Prerequisites::Prerequisite {
public:
    explicit AutomaticAssetBundlePrerequisite(AssetIdentifier identifier)
        : Prerequisite(IdentifierText(Checked(identifier))), assetIdentifier_(std::move(identifier)) {}

    const AssetIdentifier& AssetId() const { return assetIdentifier_; }

private:
    static const AssetIdentifier& Checked(const AssetIdentifier& identifier) {
        if (identifier.Id().empty())
            throw System::ArgumentException(
                "AutomaticAssetBundlePrerequisite: assetIdentifier has a null or empty Id field.");
        return identifier;
    }
    static std::string IdentifierText(const AssetIdentifier& identifier) {
        std::string text = identifier.Id();
        for (const auto& tag : identifier.Tags())
            text += "#" + tag;
        return text;
    }
    AssetIdentifier assetIdentifier_;
};

} // namespace KorvaneModules::AssetDelivery
