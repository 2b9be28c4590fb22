#pragma once

#include "base/reflection/Forward.h"
#include "boot/prerequisites/IPrerequisites.h"
#include "core/di/SystemComposition.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace KorvaneModules::AssetDelivery {

// Automatic bundles as prerequisites. This build downloads nothing: a bundle is resolved exactly
// when it is on the device, and resolving one that is not fails, logged.
class AutomaticAssetBundlePrerequisiteResolver final
    : public Prerequisites::IPrerequisiteResolverWithPriority {
public:
    using OnDevice = std::function<bool(const std::string& bundleId)>;

    explicit AutomaticAssetBundlePrerequisiteResolver(OnDevice onDevice) : onDevice_(std::move(onDevice)) {}

    bool IsResolved(std::shared_ptr<Prerequisites::IPrerequisite> prerequisite) override;
    Fibers::Routine Resolve(std::shared_ptr<Prerequisites::IPrerequisite> prerequisite,
                            Prerequisites::DownloadPriority priority,
                            Prerequisites::ProgressCallback progress,
                            Prerequisites::ResolveResult result) override;

    // The game's bundles on the device: "<id>.assetbundle" in the given folder.
    static OnDevice InFolder(std::filesystem::path folder);

private:
    OnDevice onDevice_;
};

class AutomaticAssetBundlesPrerequisitesComposer final : public SystemComposition::ISystemComposer {
public:
    explicit AutomaticAssetBundlesPrerequisitesComposer(
        std::shared_ptr<Prerequisites::IPrerequisites> prerequisites);
};

void RegisterAutomaticAssetBundlesPrerequisitesTypes(ReflectionUtilities::TypeRegistry& registry);

} // namespace KorvaneModules::AssetDelivery
