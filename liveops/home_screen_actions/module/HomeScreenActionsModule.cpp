#include "liveops/home_screen_actions/module/HomeScreenActionsModule.h"

#include "liveops/home_screen_actions/HomeScreenActionsRunner.h"

namespace KorvaneModules::FeatureModules {

const FeatureModule& HomeScreenActionsModule() {
    static const FeatureModule module{
        .Folder = "liveops/home_screen_actions",
        .DIPackages = {{"com.zarozudidado.homescreenactions",
                        &HomeScreenActions::RegisterHomeScreenActionsTypes,
                        {typeid(HomeScreenActions::HomeScreenActionsSystemComposer)}}},
        // After the view tutorials, ahead of the game's actions it runs.
        .Types = {{.Position = 100,
                   .Types = {typeid(HomeScreenActions::HomeScreenActionsSystemComposer)},
                   .Slot = "HomeScreenActions"}},
    };
    return module;
}

} // namespace KorvaneModules::FeatureModules
