#include "liveops/home_screen_actions/module/HomeScreenActionsModule.h"

#include "core/di/Configuration.h"
#include "liveops/home_screen_actions/HomeScreenActionsRunner.h"

namespace KorvaneModules::FeatureModules {

namespace {
// No override of the actions' order: the framework's default order runs.
void BindHomeScreenActions(DI::IDIConfiguration& configuration) {
    configuration.For<HomeScreenActions::HomeScreenActionsSystemComposer>()
        .WhenInjecting<HomeScreenActions::HomeScreenActionsList>()
        .UseObject(ReflectionUtilities::ObjectRef());
}
} // namespace

const FeatureModule& HomeScreenActionsModule() {
    static const FeatureModule module{
        .Folder = "liveops/home_screen_actions",
        .DIPackages = {{"com.zarozudidado.homescreenactions",
                        &HomeScreenActions::RegisterHomeScreenActionsTypes,
                        {typeid(HomeScreenActions::HomeScreenActionsSystemComposer)}}},
        // After the view tutorials, ahead of the game's actions it runs.
        .Types = {{.Phase = "HomeScreenActions"}},
        .ConfigureDI = &BindHomeScreenActions,
    };
    return module;
}

} // namespace KorvaneModules::FeatureModules
