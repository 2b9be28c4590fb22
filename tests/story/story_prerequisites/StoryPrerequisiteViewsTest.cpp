/*
 * Exercises the story prerequisite views and their controllers on hand-stepped time, with a
 * presenter that keeps the views being shown in a list. The fixture registers a template for the
 * progress view and one for the internet view, so the asset model has something to build from when
 * a test or controller asks for a view. Controller routines run in manual fibers, which lets a
 * test look at the state between two steps.
 */
#include "story/story_prerequisites/StoryPrerequisiteViews.h"

#include "core/fibers/Fiber.h"
#include "foundation/view_framework/IViewPresenter.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/player/Player.h"
#include "platform/engine/ui/Image.h"
#include "tests/support/views/RecordingViewPresenter.h"

#include <gtest/gtest.h>

namespace StoryPrerequisiteViewsTest {

using namespace Client::StoryPrerequisites;
using KorvaneModules::ViewFramework::IView;

using RecordingPresenter = TestSupport::RecordingViewPresenter;

class Progress final : public IStoryDownloadProgress {
public:
    // The comma operator counts the call and still returns 0.5, so the controller test can prove
    // that the refresh really asked for progress.
    float GetProgress() override { return ++asked, 0.5f; }
    int asked = 0;
};

class StoryPrerequisiteViewsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::ObjectTemplates::Register("StoryDownloadProgressView", [](Engine::GameObject& root) {
            // The content is a child of its own and wired by hand, because the timing test checks
            // its active flag apart from the view's root.
            auto* content = Engine::GameObject::Create("Content", root.transform());
            root.AddComponent<StoryDownloadProgressView>()->content = content;
        });
        Engine::ObjectTemplates::Register("InternetRequiredView", [](Engine::GameObject& root) {
            root.AddComponent<InternetRequiredView>();
        });
    }

    Engine::Player player;
    AssetModel assets;
    std::shared_ptr<RecordingPresenter> presenter = std::make_shared<RecordingPresenter>();
    std::shared_ptr<Progress> progress = std::make_shared<Progress>();
};

TEST_F(StoryPrerequisiteViewsFixture, TheProgressContentShowsOnlyAfterTwoSeconds) {
    auto view = assets.CreateStoryDownloadProgressView();
    ASSERT_NE(view, nullptr);
    auto* content = static_cast<StoryDownloadProgressView*>(view.get())->content.get();
    // 0.016 + 19 × 0.1 = 1.916 seconds, just short of the two-second delay; three more steps make
    // 2.216 and pass it.
    player.Step(0.016);
    for (int i = 0; i < 19; ++i)
        player.Step(0.1);
    EXPECT_FALSE(content->activeSelf()) << "a short download shows nothing";
    for (int i = 0; i < 3; ++i)
        player.Step(0.1);
    EXPECT_TRUE(content->activeSelf());
    EXPECT_EQ(static_cast<StoryDownloadProgressView*>(view.get())->SortOrder(),
              KorvaneModules::CanvasViewPresentation::CanvasViewSortOrder::Top);
}

TEST_F(StoryPrerequisiteViewsFixture, TheControllerRefreshesUntilClosedOrTerminated) {
    auto view = assets.CreateStoryDownloadProgressView();
    auto gatherer = std::make_shared<StoryDownloadProgressViewDataGatherer>(progress);
    StoryDownloadProgressViewController controller(view, presenter, gatherer);
    {
        // A manual fiber moves when it is stepped. One step is enough to present the view and
        // start the refresh, while ShowView itself stays unfinished.
        Fibers::Fiber showing(controller.ShowView(), Fibers::FiberBucket::Manual);
        showing.Step();
        ASSERT_EQ(presenter->showing.size(), 1u);
        EXPECT_TRUE(controller.Refreshing());
        showing.Terminate();
        EXPECT_FALSE(controller.Refreshing()) << "a terminated caller stops the refresh at once";
    }
    StoryDownloadProgressViewController second(assets.CreateStoryDownloadProgressView(), presenter, gatherer);
    // The same gatherer feeds both controllers, so the count checked at the end covers both.
    Fibers::Fiber showing(second.ShowView(), Fibers::FiberBucket::Manual);
    showing.Step();
    EXPECT_TRUE(second.Refreshing());
    second.CloseView();
    EXPECT_FALSE(second.Refreshing());
    // CloseView stops the refresh at once, but the ShowView routine still has to be stepped to its
    // end; this would not return if closing did not release it.
    showing.StepUntilTerminated();
    EXPECT_GT(progress->asked, 0);
}

TEST_F(StoryPrerequisiteViewsFixture, TheInternetRequiredViewShowsAndHides) {
    InternetRequiredViewController controller(std::make_shared<AssetModel>(), presenter);
    // This ShowView ends as soon as the view is up, so the view stays listed until Close runs as a
    // routine of its own.
    Fibers::Fiber(controller.ShowView(), Fibers::FiberBucket::Manual).StepUntilTerminated();
    ASSERT_EQ(presenter->showing.size(), 1u);
    EXPECT_NE(dynamic_cast<InternetRequiredView*>(presenter->showing[0].get()), nullptr);
    Fibers::Fiber(controller.Close(), Fibers::FiberBucket::Manual).StepUntilTerminated();
    EXPECT_TRUE(presenter->showing.empty());
}

// The shipped card: a tap beside it reaches nothing beneath (the screen under it stays drawn).
TEST(StoryPrerequisiteShippedViews, TheInternetRequiredCardTakesTheTapsBesideIt) {
    Engine::Player player;
    auto presenter = std::make_shared<RecordingPresenter>();
    InternetRequiredViewController controller(std::make_shared<AssetModel>(), presenter);
    Fibers::Fiber(controller.ShowView(), Fibers::FiberBucket::Manual).StepUntilTerminated();
    ASSERT_EQ(presenter->showing.size(), 1u);
    Engine::Transform* backdrop = presenter->showing[0]->ViewGameObject()->transform()->Find("Backdrop");
    ASSERT_NE(backdrop, nullptr);
    EXPECT_TRUE(backdrop->GetComponent<Engine::UI::Image>()->raycastTarget());
}

} // namespace StoryPrerequisiteViewsTest
