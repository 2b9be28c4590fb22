#include "app/composition/StoryAdapters.h"

#include "base/reflection/TypeRegistry.h"
#include "game/home_screen/MainView.h"
#include "game/level_session/ILevelSessionStarter.h"
#include "game/straight_to_multiple_levels/StraightToMultipleLevels.h"

namespace Code::BootStrapping {

void StoryLevelLauncher::TryStartLevelSession() {
    if (starter_) starter_->TryStartLevelSession();
}

bool StoryHomeScreen::ShouldGoStraightToLevel() {
    return straightToMultipleLevels_ && straightToMultipleLevels_->ShouldGoStraightToLevel();
}

void StoryHomeScreen::ToggleMainView(Client::MainFlow::IMainView& view, bool on) {
    view.Toggle(on);
}

StoryLevelLauncherBindingComposer::StoryLevelLauncherBindingComposer(
    std::shared_ptr<Client::StoryUI::IStoryLevelLauncher> levelLauncher,
    std::shared_ptr<Client::LevelSessionClient::ILevelSessionStarter> levelSessionStarter) {
    if (auto* launcher = dynamic_cast<StoryLevelLauncher*>(levelLauncher.get()))
        launcher->Bind(std::move(levelSessionStarter));
}

void RegisterStoryAdapterTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry) {
    auto package = registry.Assembly("GameAdapters");
    package.Class<StoryAdaptersComposer>("Code.BootStrapping.StoryAdaptersComposer")
        .Implements<KorvaneModules::SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<Client::StraightToMultipleLevels::IStraightToMultipleLevels>>(
            {.Parameters = {"straightToMultipleLevels"}})
        .Field("levelLauncher", &StoryAdaptersComposer::levelLauncher)
        .Field("storyHomeScreen", &StoryAdaptersComposer::storyHomeScreen);
    package.Class<StoryLevelLauncherBindingComposer>("Code.BootStrapping.StoryLevelLauncherBindingComposer")
        .Implements<KorvaneModules::SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<Client::StoryUI::IStoryLevelLauncher>,
                     std::shared_ptr<Client::LevelSessionClient::ILevelSessionStarter>>(
            {.Parameters = {"levelLauncher", "levelSessionStarter"}});
}

} // namespace Code::BootStrapping
