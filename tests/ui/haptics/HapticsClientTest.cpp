/*
 * Checks the player's haptics switch from its stored value to the vibration a button click causes.
 * The fixture gives each test an emptied preference store in a temporary folder, and the tests
 * reopen that store to see what really reached the disk. The last test wires settings, sequence
 * player, vibration back end and button triggers together, and counts the calls that arrive at the
 * vibrator.
 */
#include "core/fibers/FiberCtrl.h"
#include "core/system_info/SystemInfo.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/player/Player.h"
#include "platform/engine/storage/PlayerPrefs.h"
#include "platform/engine/ui/Selectable.h"
#include "services/platform/haptics/HapticFeedbackSystem.h"
#include "services/platform/haptics/ThrumblesFeedback.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"
#include "ui/haptics/ButtonHapticTrigger.h"
#include "ui/haptics/HapticFeedbackSettings.h"

#include <gtest/gtest.h>

namespace HapticsClientTest {

using Code::Haptics::HapticFeedbackSettings;

class HapticsClientTest : public ::testing::Test {
protected:
    // The folder is a member, so it exists before this body runs and is removed after the
    // destructor has closed the store.
    HapticsClientTest() {
        Engine::PlayerPrefs::Open(prefs.Path());
        Engine::PlayerPrefs::DeleteAll();
    }
    ~HapticsClientTest() override { Engine::PlayerPrefs::Close(); }
    // Reopens the same folder, so later reads come from the file and not from values held in
    // memory.
    void Restart() {
        Engine::PlayerPrefs::Close();
        Engine::PlayerPrefs::Open(prefs.Path());
    }
    TestSupport::TempFolder prefs;
};

TEST_F(HapticsClientTest, FreshInstallIsOnAndAChangeIsOnDiskAtOnce) {
    HapticFeedbackSettings settings;
    EXPECT_TRUE(settings.IsEnabled());
    settings.Disable();
    EXPECT_FALSE(settings.IsEnabled());
    // Read back from the file another process would see: the store was flushed without a Save.
    TestSupport::TempFolder copy;
    // Copied while the store is still open, so a write made on closing cannot hide a missing
    // flush.
    std::filesystem::copy(prefs / Engine::PlayerPrefs::FileName, copy / Engine::PlayerPrefs::FileName);
    Engine::PlayerPrefs::Close();
    Engine::PlayerPrefs::Open(copy.Path());
    // The fallback -1 tells a missing key from a stored 0.
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("HapticFeedbackEnabled", -1), 0) << "under the plain key";
    EXPECT_FALSE(HapticFeedbackSettings().IsEnabled());
    // Back to the fixture's folder before the copy is deleted at the end of this test.
    Engine::PlayerPrefs::Close();
    Engine::PlayerPrefs::Open(prefs.Path());
}

TEST_F(HapticsClientTest, OnlyOneReadsAsOn) {
    // Exactly 1 means on; other non-zero numbers such as 5 and -1 count as off.
    for (const auto& [stored, on] :
         std::vector<std::pair<int, bool>>{{1, true}, {0, false}, {5, false}, {-1, false}}) {
        Engine::PlayerPrefs::SetInt("HapticFeedbackEnabled", stored);
        EXPECT_EQ(HapticFeedbackSettings().IsEnabled(), on) << stored;
    }
}

TEST_F(HapticsClientTest, EnableWritesEvenWhenAlreadyOn) {
    HapticFeedbackSettings settings;
    // Constructing the settings must not store the default; the key appears once Enable is called.
    EXPECT_FALSE(Engine::PlayerPrefs::HasKey("HapticFeedbackEnabled"));
    settings.Enable();
    Restart();
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("HapticFeedbackEnabled", -1), 1);
}

TEST_F(HapticsClientTest, ClientSystemLogsTheSwitch) {
    TestSupport::LogCapture logs;
    // Stored before the system is constructed, because the constructor reads and logs the state.
    Engine::PlayerPrefs::SetInt("HapticFeedbackEnabled", 0);
    Code::Haptics::HapticFeedbackClientSystem system;
    ASSERT_FALSE(logs.Console().empty());
    EXPECT_EQ(logs.Console().back().message,
              "[Haptic] ClientHapticFeedbackSystem initialized - IsEnabled: False");
}

TEST_F(HapticsClientTest, ButtonClicksAskForLightAndVibrateOnlyWhileTheSwitchIsOn) {
    TestSupport::ResourceRoot root(
        "resources",
        {"HapticFeedbackSequencesDatabase/HapticFeedbackSequences.json", "HapticFeedbackOptions.json"});
    Engine::Player player;
    // Ties the fibers to this player, so its steps drive the playback. They are detached after the
    // inner scope, once the systems using them are gone.
    Fibers::FiberCtrl::AttachTo(player);
    {
        Code::Haptics::HapticFeedbackClientSystem client;
        // Playback shares the client's settings object, so the Disable call further down reaches
        // it without any rewiring.
        KorvaneModules::HapticFeedback::HapticFeedbackSystem haptics(
            client.hapticFeedbackSettings,
            std::make_shared<KorvaneModules::SystemInfoHelperModule::SystemInfo>());
        KorvaneModules::Thrumbles::ThrumblesSystemComposer backEnd(haptics.hapticFeedbackDecorator);
        Code::UI::ButtonHapticsSystemComposer buttons(haptics.hapticFeedbackSequencesPlayer);
        auto played = [&] { return backEnd.Vibrator()->Calls(); };

        Engine::GameObject* object = Engine::GameObject::Create("Button");
        // Inactive until both the button and its trigger are attached, so the trigger finds its
        // button when it wakes.
        object->SetActive(false);
        auto* button = object->AddComponent<Engine::UI::Button>();
        object->AddComponent<Code::UI::ButtonHapticTrigger>();
        Engine::GameObject* plain = Engine::GameObject::Create("Plain");
        auto* plainButton = plain->AddComponent<Engine::UI::Button>();
        object->SetActive(true);

        button->onClick().Invoke();
        // This button has no trigger, so the single recorded call must come from the other one.
        plainButton->onClick().Invoke();
        player.Step(0.5);
        ASSERT_EQ(played().size(), 1u);
        EXPECT_EQ(played()[0].effect, static_cast<int>(::Thrumbles::AndroidPredefinedEffect::Click))
            << "Light";

        client.hapticFeedbackSettings->Disable();
        button->onClick().Invoke();
        player.Step(0.5);
        // The call list keeps growing over the test, so a size still at 1 means the second click
        // added nothing.
        EXPECT_EQ(played().size(), 1u) << "still asked for, nothing played";

        // Removed while the haptics systems its trigger depends on are still alive.
        Engine::Object::DestroyImmediate(object);
    }
    Fibers::FiberCtrl::Detach();
}

} // namespace HapticsClientTest
