/*
 * Answers what the story asks of the rest of the game: starting a level, whether to go straight to
 * one, and switching the home screen off and on. The first two calls are passed on to the wrapped
 * services, while for home hiddenByStory_ ties an on to the off that came before it.
 * StoryLevelLauncher ignores a start until StoryLevelLauncherBindingComposer, built after it, has
 * bound a starter.
 */
#include "app/composition/StoryAdapters.h"

#include "base/reflection/TypeRegistry.h"
#include "foundation/view_framework/IView.h"
#include "foundation/view_framework/IViewPresenter.h"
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

StoryHomeScreen::StoryHomeScreen(
    std::shared_ptr<Client::StraightToMultipleLevels::IStraightToMultipleLevels> straightToMultipleLevels,
    std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> presenter)
    : straightToMultipleLevels_(std::move(straightToMultipleLevels)), presenter_(std::move(presenter)) {
    if (!presenter_) return;
    // The handler captures this and writes hiddenByStory_, so its handle is a member; viewHidden_
    // is declared last and is therefore destroyed before hiddenByStory_.
    viewHidden_ = presenter_->ViewHidden().Subscribe([this](KorvaneModules::ViewFramework::IView* view) {
        if (view != nullptr && view->ViewGameObject() == hiddenByStory_.get()) hiddenByStory_ = nullptr;
    });
}

void StoryHomeScreen::ToggleMainView(Client::MainFlow::IMainView& view, bool on) {
    // A view that is not a MainView, or has no game object, cannot be remembered, so it is toggled
    // as asked.
    auto* shown = dynamic_cast<Client::MainFlow::MainView*>(&view);
    Engine::GameObject* object = shown != nullptr ? shown->gameObject() : nullptr;
    if (object == nullptr) {
        view.Toggle(on);
        return;
    }
    if (!on) {
        // A task that follows another in one run finds home already off: the first task's hiding
        // stands.
        if (object->activeSelf()) hiddenByStory_ = object;
        view.Toggle(false);
        return;
    }
    // Off, off, on, on: the first off records home, the second keeps the record, the first on
    // clears it and shows home, the second on stops here.
    if (hiddenByStory_.get() != object) return;
    hiddenByStory_ = nullptr;
    view.Toggle(true);
}

// A null launcher or one of another type fails the cast, and the starter is dropped without a
// report.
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
        .Constructor<std::shared_ptr<Client::StraightToMultipleLevels::IStraightToMultipleLevels>,
                     std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter>>(
            {.Parameters = {"straightToMultipleLevels", "viewPresenter"}})
        .Field("levelLauncher", &StoryAdaptersComposer::levelLauncher)
        .Field("storyHomeScreen", &StoryAdaptersComposer::storyHomeScreen);
    package.Class<StoryLevelLauncherBindingComposer>("Code.BootStrapping.StoryLevelLauncherBindingComposer")
        .Implements<KorvaneModules::SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<Client::StoryUI::IStoryLevelLauncher>,
                     std::shared_ptr<Client::LevelSessionClient::ILevelSessionStarter>>(
            {.Parameters = {"levelLauncher", "levelSessionStarter"}});
}

} // namespace Code::BootStrapping
