/*
 * Drives the settings screen through SettingsViewSystemComposer, with small in-memory fakes in
 * place of the services it depends on. Compose builds the composer and thereby hands a prewarm
 * routine to the fake loader, Prewarm runs that routine so that a view exists, and a click on the
 * button controller then opens it. Frames moves engine time and the fibers on together, so
 * whatever the screen does over time shows up only after it. The tests act by invoking controls or
 * changing the fakes, which the composer shares, and then read the view's state or what the fakes
 * recorded. The last tests do without that composer and cover the switch components, the asset
 * factory and the system clipboard.
 */
#include "boot/content/ISystemContentLoader.h"
#include "core/fibers/FiberCtrl.h"
#include "foundation/audio/IAudioSettings.h"
#include "foundation/configuration/ConfigurationInterfaces.h"
#include "foundation/lifecycle/IApplicationLifeCycleEvents.h"
#include "foundation/shared_view_controllers/SharedViewControllers.h"
#include "foundation/view_framework/IViewPresenter.h"
#include "game/settings/SettingsView.h"
#include "platform/engine/backend/DrawList.h"
#include "platform/engine/backend/SdlSceneRenderer.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/loop/Clipboard.h"
#include "platform/engine/loop/Screen.h"
#include "platform/engine/player/Player.h"
#include "platform/engine/render/Texture2D.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "services/analytics/InstallId.h"
#include "services/platform/haptics/IHapticFeedback.h"
#include "tests/support/LogCapture.h"
#include "tests/support/journeys/UiTree.h"
#include "ui/buttons/ToggleButton.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace SettingsScreenTest {

namespace {

using namespace Code::Settings;
using namespace KorvaneModules;
using KorvaneModules::ComponentLifecycle::LifecycleBroadcasting;
using SharedViewControllers::BasicDialogResult;

// Counts only the instant calls. The two routines finish at once without touching the counters, so
// a screen shown through Show instead of ShowInstantly would leave shows at 0.
class Presenter final : public CanvasViewPresentation::IViewPresenter {
public:
    Engine::Signal<ViewFramework::IView*>& ViewShown() override { return shown_; }
    Engine::Signal<ViewFramework::IView*>& ViewHidden() override { return hidden_; }
    void ShowInstantly(std::shared_ptr<ViewFramework::IView>) override { ++shows; }
    void HideInstantly(std::shared_ptr<ViewFramework::IView>) override { ++hides; }
    Fibers::Routine Show(std::shared_ptr<ViewFramework::IView>) override { co_return; }
    Fibers::Routine Hide(std::shared_ptr<ViewFramework::IView>) override { co_return; }
    int shows = 0, hides = 0;

private:
    Engine::Signal<ViewFramework::IView*> shown_, hidden_;
};

class Loader final : public SystemContentLoader::ISystemContentLoader {
public:
    // Stores the routine instead of running it, so that a test decides when prewarming happens and
    // can also look at the screen before it. Id and weight are joined into one string for a single
    // comparison: "SettingsViewController" with weight 1 becomes "SettingsViewController:1".
    void RegisterInitializer(std::string id, Fibers::Routine enumerator, std::int32_t weight) override {
        ids.push_back(id + ":" + std::to_string(weight));
        routines.push_back(std::move(enumerator));
    }
    void RegisterNetworkTask(std::string, Fibers::Routine, float, std::int32_t) override {}
    Fibers::Routine Run(std::shared_ptr<SystemContentLoader::SystemContentLoaderProgress>) override {
        co_return;
    }
    std::int32_t NumTasks() const override { return 0; }
    std::int32_t CompleteTasks() const override { return 0; }
    std::int32_t TotalTaskWeight() const override { return 0; }
    std::int32_t CompletedTaskWeight() const override { return 0; }
    std::int64_t NetworkBlockingTimeMs() const override { return 0; }
    std::vector<std::string> ids;
    std::vector<Fibers::Routine> routines;
};

class ConfigurationRepository final : public KorvaneModules::Configuration::IConfigurationRepository {
public:
    std::int32_t GetVersion() override { return 42; }
    Engine::Signal<>& ConfigurationUpdated() override { return updated_; }

private:
    Engine::Signal<> updated_;
};

class InstallId final : public Analytics::IInstallId {
public:
    std::optional<std::string> Get() override { return "install-7"; }
    void Set(const std::string&) override {}
    bool IsSet() override { return true; }
    Engine::Signal<const std::string&>& OnValueSet() override { return set_; }

private:
    Engine::Signal<const std::string&> set_;
};

// The id starts empty, which is the state without a player. A test may change it after Compose,
// because the composer holds the same shared object.
class PlayerId final : public ISettingsPlayerIdSource {
public:
    std::string GetPlayerId() override { return id; }
    std::string id;
};

class Scheduler final : public INotificationScheduler {
public:
    bool AreNotificationsEnabled() override { return enabled; }
    void EnableNotifications() override { enabled = true; }
    void DisableNotifications() override { enabled = false; }
    bool enabled = true;
};

// A system that answers the permission dialog as told.
class Push final : public IPushNotificationsService {
public:
    bool IsAuthorized() override { return authorized; }
    bool HasAuthorizationBeenRequested() override { return requested; }
    // Only records that the question was asked. The outcome arrives later through Answer, which
    // lets a test check the state while the system prompt would still be open.
    void RequestAuthorization() override {
        requested = true;
        ++requests;
    }
    void Answer(bool grant) {
        // The flag is set before the signal is raised, so a listener that calls IsAuthorized from
        // its handler already sees the new answer.
        authorized = grant;
        completed_.Raise(grant);
    }
    void EnablePushNotifications() override { pushEnabled = true; }
    void DisablePushNotifications() override { pushEnabled = false; }
    void OpenSettings() override { ++settingsOpened; }
    Engine::Signal<bool>& OnAuthorizationCompleted() override { return completed_; }
    bool authorized = false, requested = false, pushEnabled = false;
    int requests = 0, settingsOpened = 0;

private:
    Engine::Signal<bool> completed_;
};

// Each ShowView overload ends in the one with four parameters, so one call adds exactly one entry
// to shown, in the form header|message|first button. A second button's text is not recorded, and a
// missing first button leaves the last part empty.
class Dialog final : public SharedViewControllers::IBasicDialogViewController {
public:
    void ShowView(const std::string& header, const std::string& message,
                  const std::optional<std::string>& first, const std::optional<std::string>&) override {
        shown.push_back(header + "|" + message + "|" + first.value_or(""));
    }
    void ShowView(const std::string& header, const std::string& message,
                  const std::string& button0) override {
        // The explicit optional and the nullopt select the overload with four parameters; passing
        // just three arguments would call this same method again.
        ShowView(header, message, std::optional<std::string>(button0), std::nullopt);
    }
    void ShowView(const std::string& header, const std::string& message) override {
        ShowView(header, message, "Okay");
    }
    Fibers::Routine
    WaitForResultAndClose(std::shared_ptr<Fibers::EnumeratorResult<BasicDialogResult>> result) override {
        // Yields once per step until the test sets answer. The answer is not cleared afterwards,
        // so a later wait on the same object would finish on its first step.
        while (!answer)
            co_yield nullptr;
        result->value = *answer;
    }
    std::vector<std::string> shown;
    std::optional<BasicDialogResult> answer;
};

class LifeCycle final : public ApplicationLifeCycle::IApplicationLifeCycleEvents {
public:
    Engine::Signal<>& ApplicationWillEnterForeground() override { return foreground; }
    Engine::Signal<>& BootCompleted() override { return boot_; }
    void BootWasCompleted() override {}
    bool DidCompleteBootstrappingPreviousSession() override { return true; }
    // Public so that a test can raise it and play the part of the app returning from the
    // background.
    Engine::Signal<> foreground;

private:
    Engine::Signal<> boot_;
};

class RecordingClipboard final : public IClipboard {
public:
    void SetText(const std::string& text) override { texts.push_back(text); }
    std::vector<std::string> texts;
};

class SettingsScreenTest : public ::testing::Test {
protected:
    // Runs before any member is destroyed, so the composer is torn down while the player and the
    // fakes it was given are still there.
    ~SettingsScreenTest() override { composer.reset(); }
    // Registers the prewarm routine with the loader as a side effect. The version values are
    // passed as callables, not as finished strings.
    void Compose() {
        composer = std::make_unique<SettingsViewSystemComposer>(
            presenter, loader, std::make_shared<ConfigurationRepository>(), std::make_shared<InstallId>(),
            playerId, scheduler, push, dialog, lifeCycle, clipboard,
            VersionSources{[] { return "1.4.0"; }, [] { return "140"; }, [] { return "dev-9"; }});
    }
    // Expects exactly one registered routine, and so exactly one Compose before it. The routine is
    // moved out of the loader and run to its end without any engine frame, so call this once per
    // test.
    void Prewarm() {
        ASSERT_EQ(loader->routines.size(), 1u);
        Fibers::Fiber fiber(std::move(loader->routines[0]), Fibers::FiberBucket::Manual);
        fiber.StepUntilTerminated();
    }
    void Frames(int count, double seconds = 0.016) {
        for (int i = 0; i < count; ++i) {
            // Time moves first and the fibers run after it, so a fiber sees the frame that has
            // just passed. The time covered is count times seconds: Frames(10, 0.1) is one second,
            // while the default of 0.016 suits tests that only need a few frames to go by.
            player.Step(seconds);
            Fibers::FiberCtrl::ForceUpdate();
        }
    }
    // Valid only after Prewarm, as there is no instance to dereference before it. The cast to a
    // reference throws std::bad_cast if the instance is of another type, so a wrong view fails the
    // test at once.
    SettingsView& View() { return dynamic_cast<SettingsView&>(*composer->ViewController()->ViewInstance()); }
    Code::UI::ToggleButton& NotificationsToggle() { return *View().notificationsGroup->notificationsToggle; }

    Engine::Player player;
    std::shared_ptr<Presenter> presenter = std::make_shared<Presenter>();
    std::shared_ptr<Loader> loader = std::make_shared<Loader>();
    std::shared_ptr<PlayerId> playerId = std::make_shared<PlayerId>();
    std::shared_ptr<Scheduler> scheduler = std::make_shared<Scheduler>();
    std::shared_ptr<Push> push = std::make_shared<Push>();
    std::shared_ptr<Dialog> dialog = std::make_shared<Dialog>();
    std::shared_ptr<LifeCycle> lifeCycle = std::make_shared<LifeCycle>();
    std::shared_ptr<RecordingClipboard> clipboard = std::make_shared<RecordingClipboard>();
    std::unique_ptr<SettingsViewSystemComposer> composer;
};

TEST_F(SettingsScreenTest, PrewarmedAtBootAndOpenedOnceByItsButtons) {
    Compose();
    EXPECT_EQ(loader->ids, std::vector<std::string>{"SettingsViewController:1"});
    {
        // The capture lives only in this block, around the click that comes too early. That click
        // must leave a message and must not stop the later prewarming and opening from working.
        TestSupport::LogCapture log;
        composer->ButtonController()->HandleClicked();
        Frames(2);
        ASSERT_FALSE(log.Lines().empty());
        EXPECT_EQ(log.Lines().front().message, "View must be loaded via PrewarmView first");
    }
    Prewarm();
    ASSERT_TRUE(composer->ViewController()->ViewInstance());
    EXPECT_FALSE(View().gameObject()->activeSelf());

    // The button is given no reference to the composer; that its clicks reach the presenter below
    // is part of what is tested.
    auto* button = Engine::GameObject::Create("Settings")->AddComponent<SettingsButton>();
    button->OnClicked();
    // The second click comes before any frame has run, so it meets an opening that is still under
    // way. The count of one below shows that it is dropped and not queued for later.
    button->OnClicked();
    Frames(1);
    EXPECT_EQ(presenter->shows, 1);
    EXPECT_TRUE(composer->ViewController()->IsViewShowing());
    EXPECT_TRUE(View().gameObject()->activeSelf());
    View().closeButton->onClick().Invoke();
    Frames(2);
    EXPECT_FALSE(composer->ViewController()->IsViewShowing());
    EXPECT_FALSE(View().gameObject()->activeSelf());
    EXPECT_EQ(presenter->hides, 1);
    // Closing must also lift the block on repeated opening, otherwise this click would be dropped
    // like the second one above and shows would stay at 1.
    button->OnClicked();
    Frames(1);
    EXPECT_EQ(presenter->shows, 2);
}

TEST_F(SettingsScreenTest, VersionBlockHasFourLinesAndIsCopiedWhole) {
    Compose();
    Prewarm();
    composer->ButtonController()->HandleClicked();
    Frames(1);
    // Each part comes from a different fake: 1.4.0, 140 and dev-9 from the callables in Compose,
    // 42 from ConfigurationRepository and install-7 from InstallId. The same string is used for
    // the label and the clipboard, so the copy has to keep the line breaks too.
    const std::string expected = "Ver.: 1.4.0 - 140\nConfig v42\ninstall-7\nDeviceID: dev-9";
    EXPECT_EQ(View().versionLabel->text(), expected);
    View().versionButton->onClick().Invoke();
    EXPECT_EQ(clipboard->texts, std::vector<std::string>{expected});
}

// Drawn with the window's font, a whole device id (32 characters, as the desktop makes them) stays
// inside the version block: just outside its left and right edges lies the frame alone.
TEST_F(SettingsScreenTest, AWholeDeviceIdIsDrawnInsideTheVersionBlock) {
    // Composed by hand because the device id in Compose has only five characters and would fit in
    // nearly any block. The other version values are short, which leaves the id as the long line.
    composer = std::make_unique<SettingsViewSystemComposer>(
        presenter, loader, std::make_shared<ConfigurationRepository>(), std::make_shared<InstallId>(),
        playerId, scheduler, push, dialog, lifeCycle, clipboard,
        VersionSources{[] { return "1.0"; }, [] { return "1"; },
                       [] { return "973e3b0e19242027bf17208aa20f3c69"; }});
    Prewarm();
    composer->ButtonController()->HandleClicked();
    Frames(2);
    std::string error;
    const auto picture = Engine::SdlSceneRenderer::RenderToTexture(
        Engine::DrawList::Build(), Engine::Screen::width(), Engine::Screen::height(), error);
    // A machine without an offscreen renderer skips the test instead of failing it, with the
    // renderer's error as the reason.
    if (!picture) GTEST_SKIP() << "no offscreen renderer: " << error;
    const Engine::Rect box =
        TestSupport::Journeys::ScreenRect(*Engine::UI::RectTransform::Of(View().versionButton->gameObject()));
    // The reference colour is taken three pixels left of the block, one column further out than
    // the columns scanned below. For a block from x 40 to 140 that is column 37, while the scan
    // reads columns 38 and 142.
    const Engine::Color32 frame =
        picture->GetPixel32(static_cast<int>(box.xMin()) - 3, static_cast<int>(box.yMax()) - 2);
    int outside = 0;
    for (int y = static_cast<int>(box.yMin()) + 1; y < static_cast<int>(box.yMax()); ++y)
        for (const int x : {static_cast<int>(box.xMin()) - 2, static_cast<int>(box.xMax()) + 2}) {
            const Engine::Color32 pixel = picture->GetPixel32(x, y);
            // Adds up the differences of the three colour channels, so slight shading in the frame
            // is tolerated: 10 + 10 + 10 makes 30 and passes, 31 counts as text.
            if (std::abs(pixel.r - frame.r) + std::abs(pixel.g - frame.g) + std::abs(pixel.b - frame.b) > 30)
                ++outside;
        }
    EXPECT_EQ(outside, 0) << "text drawn outside the version block " << box.xMin() << ".." << box.xMax();
}

TEST_F(SettingsScreenTest, PlayerIdRowShowsOnlyWithAnIdAndConfirmsCopies) {
    Compose();
    Prewarm();
    composer->ButtonController()->HandleClicked();
    Frames(1);
    // This reference is used again after the screen has been closed and reopened, so it relies on
    // the view instance being kept and reused.
    SettingsPlayerIdGroup& group = *View().playerIdGroup;
    EXPECT_FALSE(group.gameObject()->activeSelf());
    // The row follows the id at the time of opening, so the test closes the screen, sets an id and
    // opens it again.
    View().closeButton->onClick().Invoke();
    Frames(2);

    playerId->id = "P-1234";
    composer->ButtonController()->HandleClicked();
    Frames(1);
    ASSERT_TRUE(group.gameObject()->activeSelf());
    EXPECT_EQ(group.playerIdValueLabel->text(), "P-1234");
    group.copyPlayerIdButton->onClick().Invoke();
    EXPECT_EQ(clipboard->texts, std::vector<std::string>{"P-1234"});
    Frames(1);
    EXPECT_TRUE(group.copiedConfirmation->activeSelf());
    Frames(10, 0.1);                              // 1 s
    group.copyPlayerIdButton->onClick().Invoke(); // restarts the 1.5 s
    // About 2 s have now passed since the first copy but only 1 s since the second. The
    // confirmation can still be visible only if the second copy restarted the timer. The next
    // seven frames bring it to 1.7 s, past the limit.
    Frames(10, 0.1);
    EXPECT_TRUE(group.copiedConfirmation->activeSelf());
    Frames(7, 0.1);
    EXPECT_FALSE(group.copiedConfirmation->activeSelf());
}

TEST_F(SettingsScreenTest, FirstSwitchOnAsksPermissionAndARefusalTurnsItBackOff) {
    Compose();
    Prewarm();
    composer->ButtonController()->HandleClicked();
    Frames(1);
    // Push starts neither authorized nor requested, so the switch shows off although the scheduler
    // fake starts enabled.
    EXPECT_FALSE(NotificationsToggle().IsOn());
    NotificationsToggle().ToggleClicked();
    EXPECT_EQ(push->requests, 1);
    // Both channels are already on while the permission question is still unanswered; the switch
    // does not wait for Answer.
    EXPECT_TRUE(push->pushEnabled);
    EXPECT_TRUE(scheduler->enabled);
    push->Answer(false);
    // The refusal arrives through the signal and moves the switch without a click. It brings up no
    // dialog, since the player has only just answered the system's own question.
    EXPECT_FALSE(NotificationsToggle().IsOn());
    EXPECT_TRUE(dialog->shown.empty());

    // After the refusal: the dialog, and the device settings 0.2 s after it has closed.
    NotificationsToggle().ToggleClicked();
    // The request count stays at 1: once permission has been asked for, switching on leads to the
    // dialog and not to a second request.
    EXPECT_EQ(push->requests, 1);
    ASSERT_EQ(dialog->shown.size(), 1u);
    EXPECT_EQ(dialog->shown[0], "Notifications are off|Notifications are turned off for Brisevale in your "
                                "device settings. Turn them on "
                                "there to get reminders about your lives and rewards.|Open Settings");
    NotificationsToggle().ToggleClicked(); // a second prompt while one is up shows nothing
    dialog->answer = BasicDialogResult::FirstButtonClicked;
    // Two frames make 0.1 s, which is short of the 0.2 s wait, so the device settings must still
    // be closed. Four more make 0.3 s in all, and they have been opened exactly once.
    Frames(2, 0.05);
    EXPECT_EQ(push->settingsOpened, 0);
    Frames(4, 0.05);
    EXPECT_EQ(push->settingsOpened, 1);
    EXPECT_EQ(dialog->shown.size(), 1u);

    // Permission given in the device settings raises no completion signal here. The screen has to
    // read the authorization again when the app returns to the foreground.
    push->authorized = true;
    lifeCycle->foreground.Raise();
    EXPECT_TRUE(NotificationsToggle().IsOn());
}

TEST_F(SettingsScreenTest, SwitchingOffDisablesBothWithoutDialog) {
    // Set before composing and opening, so the switch starts in the on position and the click
    // below is a switch-off.
    push->authorized = push->requested = push->pushEnabled = true;
    Compose();
    Prewarm();
    composer->ButtonController()->HandleClicked();
    Frames(1);
    EXPECT_TRUE(NotificationsToggle().IsOn());
    NotificationsToggle().ToggleClicked();
    EXPECT_FALSE(push->pushEnabled);
    EXPECT_FALSE(scheduler->enabled);
    EXPECT_FALSE(NotificationsToggle().IsOn());
    EXPECT_TRUE(dialog->shown.empty());
}

// Only the two allowed flags hold state. The four signals are one and the same object and are not
// raised here, so a switch that changes its look does so because of its own click or because it
// was enabled, not because of an audio event.
class Audio final : public AudioSystem::IAudioSettings {
public:
    Engine::Signal<>& MusicOn() override { return s_; }
    Engine::Signal<>& MusicOff() override { return s_; }
    Engine::Signal<>& SoundEffectsOn() override { return s_; }
    Engine::Signal<>& SoundEffectsOff() override { return s_; }
    float MusicVolume() const override { return 1; }
    void SetMusicVolume(float) override {}
    float SfxVolume() const override { return 1; }
    void SetSfxVolume(float) override {}
    bool IsAllowedToPlaySoundEffects() const override { return sfx; }
    void SetIsAllowedToPlaySoundEffects(bool allowed) override { sfx = allowed; }
    bool IsAllowedToPlayMusic() const override { return music; }
    void SetIsAllowedToPlayMusic(bool allowed) override { music = allowed; }
    void Load() override {}
    void Save() override {}
    bool sfx = true, music = false;

private:
    Engine::Signal<> s_;
};

class Haptics final : public HapticFeedback::IHapticFeedbackSettings {
public:
    bool IsEnabled() override { return enabled; }
    void Enable() override { enabled = true; }
    void Disable() override { enabled = false; }
    bool enabled = true;
};

// The switch components bind to their setting wherever they sit, each time they are enabled.
TEST_F(SettingsScreenTest, SwitchComponentsShowAndToggleTheirSettings) {
    auto audio = std::make_shared<Audio>();
    auto haptics = std::make_shared<Haptics>();
    // Holds the audio and haptics settings the switches work on. The template below gives
    // MusicToggleButton nothing but its toggle, so the link to audio has to come from this
    // composer, which therefore lives for the whole test.
    SettingsSystemComposer switches(haptics, audio);
    Engine::ObjectTemplates::Register("Tests/SwitchRow", [](Engine::GameObject& root) {
        auto* button = root.AddComponent<Engine::UI::Button>();
        auto* toggle = root.AddComponent<Code::UI::ToggleButton>();
        toggle->button = button;
        root.AddComponent<MusicToggleButton>()->toggleButton = toggle;
    });
    Engine::GameObject* row = Engine::Object::Instantiate("Tests/SwitchRow");
    auto* toggle = row->GetComponent<Code::UI::ToggleButton>();
    EXPECT_FALSE(toggle->IsOn());
    row->GetComponent<Engine::UI::Button>()->onClick().Invoke();
    EXPECT_TRUE(audio->music);
    EXPECT_TRUE(toggle->IsOn());

    row->SetActive(false);
    // Changed behind the switch's back while it is disabled. If the click below still reached the
    // setting, it would turn music on again and the check after it would fail.
    audio->music = false;
    row->GetComponent<Engine::UI::Button>()->onClick().Invoke(); // not bound while disabled
    EXPECT_FALSE(audio->music);
    row->SetActive(true);
    // The switch showed on when it was disabled. Showing off now proves that enabling reads the
    // setting again instead of keeping the old look.
    EXPECT_FALSE(toggle->IsOn());

    switches.soundEffectsToggleSettings->Toggle();
    EXPECT_FALSE(audio->sfx);
    switches.hapticsToggleSettings->Toggle();
    EXPECT_FALSE(haptics->enabled);
    switches.hapticsToggleSettings->Toggle();
    EXPECT_TRUE(haptics->enabled);
}

TEST_F(SettingsScreenTest, AssetsMakeTheTemplateAtOnceOrAFrameLater) {
    SettingsAssets assets;
    const std::shared_ptr<ISettingsView> direct = assets.CreateSettingsView();
    ASSERT_NE(direct, nullptr);
    EXPECT_NE(dynamic_cast<SettingsView*>(direct.get()), nullptr);

    auto result = std::make_shared<SettingsViewResult>();
    // The first step ends at a yield with no result, and the second delivers the view. It must be
    // a new instance, not the one that was created directly above.
    Fibers::Fiber fiber(assets.CreateSettingsViewAsync(result), Fibers::FiberBucket::Manual);
    fiber.Step();
    EXPECT_EQ(result->value, nullptr);
    fiber.Step();
    ASSERT_NE(result->value, nullptr);
    EXPECT_NE(result->value, direct);
}

TEST(Clipboard, SystemClipboardWritesTheEngineClipboard) {
    // Writes through the wrapper but reads from the engine's static clipboard, so text kept only
    // inside the wrapper would not pass.
    SystemClipboard clipboard;
    clipboard.SetText("copied text");
    EXPECT_EQ(Engine::Clipboard::GetText(), "copied text");
}

} // namespace

} // namespace SettingsScreenTest
