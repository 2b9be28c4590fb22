#pragma once

#include "services/view_assets/ViewAssetLinker.h"

#include <memory>
#include <vector>

namespace KorvaneModules::DI {
class IDIConfiguration;
}

namespace Code::BootStrapping {

// The game's clients of the view asset linker: the sprites first, then the fonts and materials.
class ViewAssetLinkerFactoryRepository final
    : public KorvaneModules::ViewAssetBundles::IViewAssetLinkerFactoryRepository {
public:
    std::vector<std::shared_ptr<KorvaneModules::ViewAssetBundles::IViewAssetLinkerFactoryClient>>
    GetAll() override;
};

struct ViewAssetsComposition {
    // Feature views come from the bundles shipped with the app (nothing downloads yet), and the
    // view-asset facade is the one asset-sync listener and notifier of the game.
    static void ConfigureDI(KorvaneModules::DI::IDIConfiguration& configuration);
    // The user-image widget's template, over the profile avatars' widget component.
    static void RegisterTemplates();
};

} // namespace Code::BootStrapping
