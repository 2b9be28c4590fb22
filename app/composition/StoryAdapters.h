#pragma once

#include "base/reflection/Forward.h"
#include "core/di/SystemComposition.h"
#include "platform/engine/core/Forward.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Signal.h"
#include "story/story_map/StoryMapGlue.h"
#include "story/story_ui/StoryTaskFlow.h"

#include <memory>

namespace Client::LevelSessionClient {
class ILevelSessionStarter;
}
namespace Client::StraightToMultipleLevels {
class IStraightToMultipleLevels;
}
namespace KorvaneModules::CanvasViewPresentation {
class IViewPresenter;
}

namespace Code::BootStrapping {

// The story sits below the game's level session and home screen: what its panels and home-screen
// side ask of them is adapted here.
// The level session reaches the home screen, which reaches the story's panels: the starter is
// bound once the whole game is composed, by StoryLevelLauncherBindingComposer.
class StoryLevelLauncher final : public Client::StoryUI::IStoryLevelLauncher {
public:
    void Bind(std::shared_ptr<Client::LevelSessionClient::ILevelSessionStarter> starter) {
        starter_ = std::move(starter);
    }
    void TryStartLevelSession() override;

private:
    std::shared_ptr<Client::LevelSessionClient::ILevelSessionStarter> starter_;
};

// A story task hides home while it runs and brings it back at its end; it brings back only the home
// it hid, and only while home is still the screen's: a home that left the screen meanwhile (a level
// started under the task) stays off, or its buttons would take the taps over the board.
class StoryHomeScreen final : public Client::Story::IStoryHomeScreen {
public:
    StoryHomeScreen(
        std::shared_ptr<Client::StraightToMultipleLevels::IStraightToMultipleLevels> straightToMultipleLevels,
        std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> presenter = nullptr);
    bool ShouldGoStraightToLevel() override;
    void ToggleMainView(Client::MainFlow::IMainView& view, bool on) override;

private:
    std::shared_ptr<Client::StraightToMultipleLevels::IStraightToMultipleLevels> straightToMultipleLevels_;
    std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> presenter_;
    Engine::Ref<Engine::GameObject> hiddenByStory_;
    Engine::Subscription viewHidden_;
};

class StoryAdaptersComposer final : public KorvaneModules::SystemComposition::ISystemComposer {
public:
    explicit StoryAdaptersComposer(
        std::shared_ptr<Client::StraightToMultipleLevels::IStraightToMultipleLevels> straightToMultipleLevels,
        std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> presenter = nullptr)
        : levelLauncher(std::make_shared<StoryLevelLauncher>()),
          storyHomeScreen(
              std::make_shared<StoryHomeScreen>(std::move(straightToMultipleLevels), std::move(presenter))) {}

    std::shared_ptr<Client::StoryUI::IStoryLevelLauncher> levelLauncher;
    std::shared_ptr<Client::Story::IStoryHomeScreen> storyHomeScreen;
};

class StoryLevelLauncherBindingComposer final : public KorvaneModules::SystemComposition::ISystemComposer {
public:
    StoryLevelLauncherBindingComposer(
        std::shared_ptr<Client::StoryUI::IStoryLevelLauncher> levelLauncher,
        std::shared_ptr<Client::LevelSessionClient::ILevelSessionStarter> levelSessionStarter);
};

void RegisterStoryAdapterTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry);

} // namespace Code::BootStrapping
