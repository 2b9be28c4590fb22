// The composed game's first screen: the boot view comes up with the boot-flow systems, its bar
// rises through composition and content loading, and it is gone once the boot has ended.

#include "BuildPaths.h"
#include "app/composition/Boot.h"
#include "boot/camera_stacking/ICameraLayer.h"
#include "boot/camera_stacking/ICameraStack.h"
#include "boot/profiling/BootProfilerSample.h"
#include "core/di/DIContainer.h"
#include "core/fibers/FiberCtrl.h"
#include "core/signed_prefs/KorvanePlayerPrefs.h"
#include "core/signed_prefs/KorvanePrefsExtensions.h"
#include "foundation/view_framework/IView.h"
#include "foundation/view_framework/IViewPresenter.h"
#include "platform/engine/core/Debug.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/loop/Application.h"
#include "platform/engine/player/Player.h"
#include "platform/engine/storage/PlayerPrefs.h"
#include "platform/engine/storage/Resources.h"
#include "services/player_consent/PlayerConsent.h"
#include "ui/boot_view/BootView.h"
#include "ui/progress_bars/ProgressBar.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

namespace BootViewFlowTest {

using namespace KorvaneModules;

// Boots the game frame by frame over an emptied temporary folder and looks for the boot view by
// its path in the scene. Each Step runs the frame's update and then, through the hook added in
// SetUp, the fibers. One test samples the progress bar until 60 frames after the ready-to-play
// marker has ended. The other registers a consent that holds the boot open, and checks that the
// view stays until it is answered. TearDown ends the fibers before the hook and player go, and
// removes the folder only once the prefs are closed.
class BootViewFlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        previousSink = Engine::Debug::SetSink([](Engine::LogType, const std::string&) {});
        Engine::Application::SetDataPath(BRISEVALE_RESOURCE_ROOT);
        Engine::Application::SetPersistentDataPath(folder.string());
        Engine::Resources::SetRoot(BRISEVALE_RESOURCE_ROOT);
        Engine::PlayerPrefs::Open(folder.string());
        player = std::make_unique<Engine::Player>(nullptr);
        fiberHook =
            player->AddHook(Engine::FramePoint::AfterUpdate, [] { Fibers::FiberCtrl::instance().Update(); });
    }
    void TearDown() override {
        Fibers::FiberCtrl::TerminateAll();
        fiberHook.Reset();
        player.reset();
        Engine::PlayerPrefs::Close();
        Engine::Debug::SetSink(previousSink);
        std::filesystem::remove_all(folder);
    }

    // The process id keeps test processes that run at the same time out of each other's folder.
    // Tests within one process share the name, which is why SetUp empties the folder first.
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("boot-view-flow-test-" + std::to_string(::getpid()));
    Engine::Debug::Sink previousSink;
    std::unique_ptr<Engine::Player> player;
    Engine::Subscription fiberHook;
};

TEST_F(BootViewFlowTest, TheBootViewShowsTheBarRisingAndIsHiddenAtTheEnd) {
    auto* boot = Engine::GameObject::Create("Boot")->AddComponent<Code::BootStrapping::Boot>();
    std::shared_ptr<CameraStacking::ICameraStack> stack;
    std::vector<float> shown;
    bool sawBootView = false;
    int framesAfterReady = 0;
    const auto readyToPlay = BootingWithDI::BootBaseForDI::ReadyToPlayMarker();
    // 600 frames, ten seconds of game time, bound a boot that never becomes ready; the 60 frames
    // after readiness leave time for the view to be taken down.
    for (int frame = 0; frame < 600 && framesAfterReady < 60; ++frame) {
        player->Step(1.0 / 60.0);
        // The container may not exist in the first frames, so the stack is looked up again on each
        // frame until it is found.
        if (!stack && boot->DIContainer() != nullptr)
            stack = boot->DIContainer()->InstanceLocator().Get<CameraStacking::ICameraStack>();
        if (readyToPlay->GetState() == BootProfiler::BootMarker::State::Ended) ++framesAfterReady;
        auto* view = Engine::GameObject::Find("Layer (BootView(Clone))/BootView(Clone)");
        // The view is missing both before it is shown and after it is destroyed. The ready frames
        // are counted above this line, so the loop still ends once the view is gone.
        if (view == nullptr) continue;
        sawBootView = true;
        const float progress =
            view->GetComponent<BootFlow::BootView>()->loadingProgressBar->CurrentProgress();
        // Only changes are kept: readings of 0, 0, 0.3, 0.3, 1 become 0, 0.3, 1. A fall from 0.3
        // to 0.2 would be kept as well, which lets the sorted check catch it.
        if (shown.empty() || shown.back() != progress) shown.push_back(progress);
    }
    ASSERT_NE(stack, nullptr);
    EXPECT_TRUE(sawBootView);
    ASSERT_FALSE(shown.empty());
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end())) << "the bar only rises";
    // The boot waits until the bar has caught up with the trackers, through smoothed steps.
    EXPECT_FLOAT_EQ(shown.back(), boot->ProgressTrackers()->CalculateProgressPercent());
    EXPECT_GT(shown.back(), 0.0f);
    // Repeated readings were dropped, so in a rising list more than two entries mean the bar was
    // seen at a value between its first and last.
    EXPECT_GT(shown.size(), 2u);
    // Hidden and destroyed at the end of the boot; the home screen's view is what stays.
    EXPECT_EQ(Engine::GameObject::Find("BootView(Clone)"), nullptr);
    EXPECT_EQ(Engine::GameObject::Find("Layer (BootView(Clone))/BootView(Clone)"), nullptr);
    EXPECT_FALSE(stack->Layers().empty());
}

// A start-up question the test answers when it likes.
class HeldConsent final : public PlayerConsent::IPlayerConsent {
public:
    int GetPriority() override { return 1; }
    // Stays true after the answer, so a count of one show also proves that the boot did not ask
    // again.
    bool ShouldShow() override { return true; }
    Fibers::Routine Show() override {
        // Counted before the first yield, so this is the number of times the question was opened,
        // not the number of frames it stayed open.
        ++shows;
        // The flag is read again at each resume, so the routine ends at the first resume after the
        // test sets it.
        while (!answered)
            co_yield nullptr;
    }
    int shows = 0;
    bool answered = false;
};

TEST_F(BootViewFlowTest, TheBootViewStaysUntilEveryStartUpConsentIsAnswered) {
    constexpr const char* kBootView = "Layer (BootView(Clone))/BootView(Clone)";
    auto* boot = Engine::GameObject::Create("Boot")->AddComponent<Code::BootStrapping::Boot>();
    auto consent = std::make_shared<HeldConsent>();
    bool registered = false;
    int framesShown = 0;
    for (int frame = 0; frame < 900; ++frame) {
        player->Step(1.0 / 60.0);
        // The container exists before the composer that builds the registry has run: on a slow
        // machine that can be some frames later.
        if (!registered && boot->DIContainer() != nullptr) {
            auto registries =
                boot->DIContainer()->InstanceLocator().GetAll<PlayerConsent::IPlayerConsentRegistry>();
            // An empty list means asking again on the next frame; the flag set below keeps the
            // consent from being added twice.
            if (!registries.empty()) {
                ASSERT_NE(registries.front(), nullptr);
                registries.front()->AddConsent(consent);
                registered = true;
            }
        }
        // Until the question opens there is nothing to check. While it is open the view must be
        // found on each frame, and after the answer the loop only waits for the view to go, within
        // the 900 frames.
        if (consent->shows == 0) continue;
        if (consent->answered) {
            if (Engine::GameObject::Find(kBootView) == nullptr) break;
            continue;
        }
        ASSERT_NE(Engine::GameObject::Find(kBootView), nullptr)
            << "the boot view went while the consent asked";
        // This frame has already passed the check above, so the view was present for 30 frames,
        // half a second of game time, before the answer is given.
        if (++framesShown == 30) consent->answered = true;
    }
    // A consent that was never registered or never asked lets the loop run out with a count of 0,
    // and fails here.
    EXPECT_EQ(consent->shows, 1);
    EXPECT_TRUE(consent->answered) << "the consent was asked long enough to be answered";
    EXPECT_EQ(Engine::GameObject::Find(kBootView), nullptr) << "once answered, the boot view goes";
}

} // namespace BootViewFlowTest
