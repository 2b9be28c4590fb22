/*
 * Takes the boot view through its life by way of its controller, from showing and moving progress
 * to waiting and hiding, then checks asset loading and the progress bar by themselves. The fixture
 * connects a view composer to a UI system and feeds progress from a tracker whose value a test
 * sets by hand. Coroutines run as manual fibers, so the test decides when they step, while Frame
 * advances the player that updates the view and its bar. The order of steps and frames matters,
 * because new progress reaches the bar in the view's frame.
 */
#include "ui/boot_view/BootView.h"

#include "boot/camera_stacking/ICameraStack.h"
#include "boot/canvas_view_presentation/ClientUISystemComposer.h"
#include "boot/phases/LoadingProgress.h"
#include "core/fibers/Fiber.h"
#include "foundation/view_framework/IViewPresenter.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/loop/Time.h"
#include "platform/engine/player/Player.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "platform/system/Exceptions.h"
#include "ui/progress_bars/ProgressBar.h"

#include <gtest/gtest.h>

namespace BootViewTest {

using namespace KorvaneModules;

// A tracker the test moves by hand, weighing 100.
class ManualTracker : public BootFramework::ILoadingProgressTracker {
public:
    std::int32_t CalculateProgress() override { return progress; }
    std::int32_t MaxProgress() const override { return 100; }
    std::string ProgressText() const override { return {}; }
    const std::function<void(ILoadingProgressTracker&)>& ProgressChanged() const override { return changed; }
    void SetProgressChanged(std::function<void(ILoadingProgressTracker&)> handler) override {
        changed = std::move(handler);
    }
    // Assigning this does not call the stored handler, so a new value reaches the bar through the
    // view's next frame. As the sole tracker in the fixture, a progress of 30 out of 100 shows as
    // 0.3.
    std::int32_t progress = 0;
    std::function<void(ILoadingProgressTracker&)> changed;
};

class BootViewTest : public ::testing::Test {
protected:
    BootViewTest() {
        trackers->AddTracker(tracker);
        // The composer takes the presenter from ui and supplies the factory, so the controller
        // under test is wired by the composer and not by hand.
        composer = std::make_unique<BootFlow::BootViewSystemComposer>(ui.viewPresenter);
        controller = composer->BootViewControllerFactory->CreateBootViewController(trackers);
    }

    // Used while the view is shown, since it dereferences the controller's current view. The casts
    // are to references, so a view of another type throws std::bad_cast and fails the test instead
    // of yielding null.
    BootFlow::BootView& View() {
        return dynamic_cast<BootFlow::BootView&>(
            *dynamic_cast<BootFlow::BootViewController&>(*controller).View());
    }
    KorvaneUI::FilledProgressBar& Bar() {
        return dynamic_cast<KorvaneUI::FilledProgressBar&>(*View().loadingProgressBar);
    }
    void Show() {
        // A manual fiber advances when the test calls Step, which returns true while work remains
        // and false once the coroutine has ended.
        Fibers::Fiber show(controller->ShowBootView(), Fibers::FiberBucket::Manual);
        // Completed within its first step.
        EXPECT_FALSE(show.Step());
    }
    // 0.0625 is 1/16 and exact in binary, so adding up frames brings no rounding error into the
    // frame counts.
    void Frame() { player.Step(0.0625); }

    // Members are built in this order before the constructor body runs and destroyed in reverse,
    // so the controller and composer go before the UI system and the player they work with.
    Engine::Player player;
    ScreenManagement::ClientUISystemComposer ui{nullptr};
    std::shared_ptr<BootFramework::LoadingProgressTrackers> trackers =
        std::make_shared<BootFramework::LoadingProgressTrackers>();
    std::shared_ptr<ManualTracker> tracker = std::make_shared<ManualTracker>();
    std::unique_ptr<BootFlow::BootViewSystemComposer> composer;
    std::shared_ptr<BootFramework::IBootViewController> controller;
};

TEST_F(BootViewTest, ShowingStartsFromTheCurrentProgressOnItsOwnLayer) {
    // Set before showing, so the check on the bar passes without a frame: showing applies the
    // progress already made instead of starting from zero.
    tracker->progress = 30;
    Show();
    EXPECT_EQ(View().ViewGameObject()->name(), "BootView(Clone)");
    EXPECT_TRUE(View().loadingPivot->activeSelf());
    EXPECT_FLOAT_EQ(Bar().CurrentProgress(), 0.3f) << "the progress so far shows at once";
    // The cast brings the view to the interface pointer type, so both sides compare as the same
    // base subobject.
    EXPECT_EQ(ui.topViewGetter->Get().get(), static_cast<ViewFramework::IView*>(&View()));
    EXPECT_EQ(ui.cameraStack->Layers().size(), 1u);
}

TEST_F(BootViewTest, WithSmoothingTheBarRisesFourPerSecondOfUnscaledTime) {
    Show();
    Engine::Time::SetTimeScale(0.0f);
    tracker->progress = 100;
    // The view sets the bar's target in its frame.
    Frame();
    // Starts at 1 to count the frame just run, in which the bar already makes its first quarter
    // step.
    int frames = 1;
    Fibers::Fiber wait(controller->WaitForAnimations(), Fibers::FiberBucket::Manual);
    while (wait.Step()) {
        Frame();
        ++frames;
        // Bounds the loop, so a bar that does not arrive fails the test instead of hanging it.
        ASSERT_LT(frames, 100);
    }
    // The time scale is static engine state and would stay at 0 for whatever runs next.
    Engine::Time::SetTimeScale(1.0f);
    // Frames of 1/16 s at 4 a second: a quarter a frame, so the bar reaches 1 in the fourth frame,
    // although the game's clock stands still.
    EXPECT_EQ(frames, 4);
    EXPECT_FLOAT_EQ(Bar().CurrentProgress(), 1.0f);
    EXPECT_FLOAT_EQ(dynamic_cast<Engine::UI::Image&>(*Bar().filledImage).fillAmount(), 1.0f);
}

TEST_F(BootViewTest, WithoutSmoothingTheBarIsAtItsTargetInTheSameFrame) {
    Show();
    // The bar comes with the view, so smoothing can be switched off only after showing it.
    Bar().smoothingEnabled = false;
    tracker->progress = 60;
    Frame();
    EXPECT_FLOAT_EQ(Bar().CurrentProgress(), 0.6f);
    EXPECT_TRUE(View().IsAnimationComplete());
    Fibers::Fiber wait(controller->WaitForAnimations(), Fibers::FiberBucket::Manual);
    // The bar is already at 0.6, so the wait ends in its first step without needing a frame.
    EXPECT_FALSE(wait.Step());
    // Progress made after the view's frame is not yet on the bar: the wait goes on a frame.
    tracker->progress = 80;
    // The first wait has ended and cannot be resumed, so the second check needs a new fiber.
    Fibers::Fiber later(controller->WaitForAnimations(), Fibers::FiberBucket::Manual);
    EXPECT_TRUE(later.Step());
    Frame();
    EXPECT_FALSE(later.Step());
}

TEST_F(BootViewTest, HidingRemovesTheLayerAndDestroysTheView) {
    Show();
    // Taken before hiding, because the view is reached through the controller. The reference tests
    // false once its object has been destroyed, which is what the last check uses.
    Engine::Ref<Engine::GameObject> viewObject = View().ViewGameObject();
    Fibers::Fiber hide(controller->HideBootView(), Fibers::FiberBucket::Manual);
    EXPECT_FALSE(hide.Step());
    EXPECT_TRUE(ui.cameraStack->Layers().empty());
    // The layer is gone as soon as hiding ends, whereas the object is checked after a frame,
    // leaving room for a destruction that is put off to the frame.
    Frame();
    EXPECT_FALSE(viewObject);
}

TEST_F(BootViewTest, TheViewAlsoLoadsWithoutBlocking) {
    BootFlow::BootFlowAssets assets;
    auto result = std::make_shared<Fibers::EnumeratorResult<std::shared_ptr<BootFramework::IBootView>>>();
    Fibers::Fiber load(assets.CreateBootViewAsync(result), Fibers::FiberBucket::Manual);
    // The first step leaves the load pending with an empty result; the second ends the coroutine
    // with the view in place.
    EXPECT_TRUE(load.Step());
    EXPECT_EQ(result->value, nullptr);
    EXPECT_FALSE(load.Step());
    ASSERT_NE(result->value, nullptr);
    EXPECT_NE(dynamic_cast<BootFlow::BootView*>(result->value.get()), nullptr);

    // A template without the view on its root cannot show the first screen.
    Engine::ObjectTemplates::Register(BootFlow::BootViewTemplatePath, [](Engine::GameObject&) {});
    // The two loaders report a bad template differently: the blocking one throws, while the
    // asynchronous one ends normally and leaves its result null, so its caller has to check.
    EXPECT_THROW(assets.CreateBootView(), System::Exception);
    auto none = std::make_shared<Fibers::EnumeratorResult<std::shared_ptr<BootFramework::IBootView>>>();
    Fibers::Fiber loadNone(assets.CreateBootViewAsync(none), Fibers::FiberBucket::Manual);
    // Drains the coroutine without fixing how many steps a failed load takes.
    while (loadNone.Step()) {
    }
    EXPECT_EQ(none->value, nullptr);
}

TEST(ProgressBarTest, TargetsClampAndTextsCountCompletedOfPossible) {
    Engine::Player player;
    Engine::GameObject* object = Engine::GameObject::Create("bar");
    auto* image = Engine::GameObject::Create("fill", object->transform())->AddComponent<Engine::UI::Image>();
    auto* label = Engine::GameObject::Create("text", object->transform())->AddComponent<Engine::UI::Text>();
    auto* bar = object->AddComponent<KorvaneUI::FilledProgressBar>();
    bar->filledImage = image;
    bar->text = label;
    bar->SetProgress(1.5f);
    EXPECT_EQ(bar->TargetProgress(), 1.0f);
    bar->SetProgress(-1.0f);
    EXPECT_EQ(bar->TargetProgress(), 0.0f);
    bar->SetProgressAndText(3, 4);
    // Gives the bar a frame to carry 3/4 to the image as a fill of 0.75. The label needs none, as
    // the later "2/0" check shows.
    player.Step(0.016);
    EXPECT_EQ(label->text(), "3/4");
    EXPECT_FLOAT_EQ(image->fillAmount(), 0.75f);
    // With nothing possible the ratio is taken as 0 instead of dividing by zero, while the text
    // still shows both numbers.
    bar->SetProgressAndText(2, 0);
    EXPECT_EQ(bar->TargetProgress(), 0.0f);
    EXPECT_EQ(label->text(), "2/0");
    // A smoothed bar moving down counts as arrived at once.
    bar->smoothingEnabled = true;
    // No frame runs between these calls, so the shown fill stays where it is: a target of 1 lies
    // above it and has to be climbed to, a target of 0 does not.
    bar->SetProgress(1.0f);
    EXPECT_FALSE(bar->IsAtTarget());
    bar->SetProgress(0.0f);
    EXPECT_TRUE(bar->IsAtTarget());
}

} // namespace BootViewTest
