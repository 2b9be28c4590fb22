// The composed game's settings screen: opened from the home screen's settings button, its switches
// kept on disk across a restart on the same data folder.

#include "core/system_info/SystemInfoHelper.h"
#include "economy/boosters/BoosterButtons.h"
#include "foundation/audio/IAudioSettings.h"
#include "foundation/configuration/ConfigurationInterfaces.h"
#include "game/home_screen/HomeButtons.h"
#include "game/level_session/pre_level/PreLevelView.h"
#include "game/settings/SettingsToggles.h"
#include "game/settings/SettingsView.h"
#include "liveops/home_screen_actions/HomeScreenActions.h"
#include "platform/engine/core/Debug.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Scene.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "services/analytics/InstallId.h"
#include "social/user_support/views/ConversationView.h"
#include "social/user_support/views/SupportDialogViews.h"
#include "tests/app/composition/ComposedGame.h"
#include "ui/buttons/ToggleButton.h"

#include <chrono>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <thread>

namespace SettingsCompositionTest {

using namespace KorvaneModules;
using ::testing::HasSubstr;

class SettingsCompositionTest : public ComposedGameTest::ComposedGame {
protected:
    SettingsCompositionTest() : ComposedGame("settings-composition-test") {}

    void StartPastTheFirstLevel() { StartAtLevel(2); }

    // A tap on the home screen's settings button, then the settings screen it opened.
    Code::Settings::SettingsView* OpenSettings() {
        Engine::GameObject* slot = Engine::GameObject::Find("SettingsButton");
        if (slot == nullptr) return nullptr;
        auto* settingsButton = slot->GetComponent<Code::Settings::SettingsButton>();
        if (settingsButton == nullptr || !settingsButton->button) return nullptr;
        settingsButton->button->onClick().Invoke();
        Step(2);
        Engine::GameObject* screen = Engine::GameObject::Find("SettingsView(Clone)");
        return screen != nullptr ? screen->GetComponent<Code::Settings::SettingsView>() : nullptr;
    }

    // The live components of one kind in the scene.
    template <class T> static std::vector<T*> Live() {
        std::vector<T*> found;
        for (Engine::GameObject* root : Engine::Scene::GetRootGameObjects())
            for (T* component : root->GetComponentsInChildren<T>())
                if (!component->gameObject()->IsDestroyPending()) found.push_back(component);
        return found;
    }

    template <class T> static Code::UI::ToggleButton* Switch(Code::Settings::SettingsView& view) {
        auto switches = view.gameObject()->GetComponentsInChildren<T>();
        return switches.size() == 1 ? switches.front()->toggleButton.get() : nullptr;
    }
};

TEST_F(SettingsCompositionTest, TheHomeScreensSettingsButtonOpensThePrewarmedScreen) {
    StartPastTheFirstLevel();
    // Prewarmed during boot, hidden until asked for.
    std::string report;
    for (const auto& line : logs->Console()) {
        if (line.message.find("-- System Content Loader Report --") != std::string::npos)
            report = line.message;
    }
    EXPECT_THAT(report, HasSubstr("\nSettingsViewController Took "));
    EXPECT_EQ(Engine::GameObject::Find("SettingsView(Clone)"), nullptr);

    Code::Settings::SettingsView* view = OpenSettings();
    ASSERT_NE(view, nullptr) << "the settings button opened nothing";
    for (const auto& line : logs->Console())
        EXPECT_THAT(line.message, ::testing::Not(HasSubstr("PrewarmView"))) << "opened without its prewarm";

    // Version, configuration, install id (none yet while analytics is not composed) and device, one
    // line each.
    auto configuration = Get<Configuration::IConfigurationRepository>();
    auto installId = Get<Analytics::IInstallId>();
    ASSERT_NE(configuration, nullptr);
    ASSERT_NE(installId, nullptr);
    EXPECT_EQ(view->versionLabel->text(),
              "Ver.: " + Engine::Application::version() + " - " +
                  SystemInfoHelperModule::SystemInfoHelper::BundleVersion() + "\nConfig v" +
                  std::to_string(configuration->GetVersion()) + "\n" + installId->Get().value_or("") +
                  "\nDeviceID: " + SystemInfoHelperModule::SystemInfoHelper::DeviceID());
    // Offline there is no cloud device: no player-id row.
    EXPECT_FALSE(view->playerIdGroup->gameObject()->activeSelf());

    // Closed, it hides; a second tap brings the same screen back.
    view->closeButton->onClick().Invoke();
    Step(2);
    EXPECT_EQ(Engine::GameObject::Find("SettingsView(Clone)"), nullptr);
    EXPECT_EQ(OpenSettings(), view);
}

TEST_F(SettingsCompositionTest, TheSupportButtonOpensTheConversationOnceAndOfflineItsFailureAlert) {
    StartPastTheFirstLevel();
    Code::Settings::SettingsView* view = OpenSettings();
    ASSERT_NE(view, nullptr);
    Engine::GameObject* support = Engine::GameObject::Find("SupportButton");
    ASSERT_NE(support, nullptr);
    auto* button = support->GetComponent<Engine::UI::Button>();
    ASSERT_NE(button, nullptr);
    button->onClick().Invoke();
    button->onClick().Invoke();
    // The failing requests end on the network's threads, whose time a busy machine stretches: wait
    // for the alert, then long enough for a second one to show if the taps made two.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (Live<UserSupportForCanvas::View::AlertView>().empty() &&
           std::chrono::steady_clock::now() < giveUp) {
        Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    Step(30);
    auto screens = Live<UserSupportForCanvas::View::ConversationView>();
    ASSERT_EQ(screens.size(), 1u) << "a second tap opens no second screen";
    // Without the back end the requests fail: one alert, whatever their number.
    EXPECT_EQ(Live<UserSupportForCanvas::View::AlertView>().size(), 1u);
    screens.front()->DismissClicked();
    Step(2);
    EXPECT_TRUE(Live<UserSupportForCanvas::View::ConversationView>().empty());
}

TEST_F(SettingsCompositionTest, ASwitchTurnedOffStaysOffAfterARestart) {
    StartPastTheFirstLevel();
    Code::Settings::SettingsView* view = OpenSettings();
    ASSERT_NE(view, nullptr);
    Code::UI::ToggleButton* music = Switch<Code::Settings::MusicToggleButton>(*view);
    Code::UI::ToggleButton* haptics = Switch<Code::Settings::HapticsToggleButton>(*view);
    ASSERT_NE(music, nullptr);
    ASSERT_NE(haptics, nullptr);
    EXPECT_TRUE(music->IsOn());
    EXPECT_TRUE(haptics->IsOn());
    music->button->onClick().Invoke();
    haptics->button->onClick().Invoke();
    EXPECT_FALSE(music->IsOn());
    EXPECT_FALSE(Get<AudioSystem::IAudioSettings>()->IsAllowedToPlayMusic());
    Stop();

    Start();
    EXPECT_FALSE(Get<AudioSystem::IAudioSettings>()->IsAllowedToPlayMusic());
    view = OpenSettings();
    ASSERT_NE(view, nullptr);
    music = Switch<Code::Settings::MusicToggleButton>(*view);
    haptics = Switch<Code::Settings::HapticsToggleButton>(*view);
    Code::UI::ToggleButton* soundEffects = Switch<Code::Settings::SoundEffectsToggleButton>(*view);
    ASSERT_NE(music, nullptr);
    ASSERT_NE(haptics, nullptr);
    ASSERT_NE(soundEffects, nullptr);
    EXPECT_FALSE(music->IsOn());
    EXPECT_FALSE(haptics->IsOn());
    EXPECT_TRUE(soundEffects->IsOn()) << "the switch left alone keeps its default";
}

// The level road of a player past the first levels (the pre-level view shows from level 5): the home
// screen's level button opens the pre-level view with the game core's three pre-level boosters, and
// its Play starts the level on the board screen.
TEST_F(SettingsCompositionTest, AReturningPlayersLevelButtonOpensThePreLevelBoostersThenTheBoard) {
    StartAtLevel(6);
    auto actions = Get<KorvaneModules::HomeScreenActions::IHomeScreenActionsFacade>();
    for (int i = 0; i < 600 && actions->HomeScreenActionsRunnerHandler()->IsAnyActionRunning(); ++i)
        Step();
    ASSERT_FALSE(actions->HomeScreenActionsRunnerHandler()->IsAnyActionRunning())
        << "home-screen actions never end";
    Engine::GameObject* levelButton = Engine::GameObject::Find("LevelButton");
    ASSERT_NE(levelButton, nullptr);
    ASSERT_NE(levelButton->GetComponent<Client::MainFlow::LevelButton>(), nullptr);
    levelButton->GetComponent<Client::MainFlow::LevelButton>()->Clicked().Raise();
    Engine::GameObject* preLevel = StepUntilFound("PreLevelView(Clone)", 120);
    ASSERT_NE(preLevel, nullptr) << "no pre-level view for a returning player";
    EXPECT_EQ(
        preLevel->GetComponentsInChildren<KorvaneModules::Boosters::GameCore::GameCoreBoosterButton>().size(),
        3u)
        << "the pre-level row holds the three pre-level boosters";
    auto* view = preLevel->GetComponent<Client::LevelSessionClient::PreLevelView>();
    ASSERT_NE(view, nullptr);
    view->playButton->onClick().Invoke();
    EXPECT_NE(StepUntilFound("GameboardCoreView(Clone)", 300), nullptr)
        << "Play did not start the level on the board screen";
}

} // namespace SettingsCompositionTest
