/*
 * Drives the chapter transition screen through its controller on a hand-stepped player and checks
 * what is on screen after each call. Show builds a controller and runs its ShowView routine to the
 * end; the tests then hand FadeIn, FadeOut or the card routine to Run, which steps the routine and
 * the player in turn and returns the game time taken. The presenter wraps a recording one, so
 * inner->showing tells which views are still up. One prerequisites object is shared by the
 * controllers of a test, which lets a test change the download count while a view is open.
 */
#include "story/story_transition/StoryTransitionView.h"

#include "core/fibers/Fiber.h"
#include "core/fibers/FiberCtrl.h"
#include "foundation/view_framework/IViewPresenter.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/player/Player.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "story/story_content/StoryPrerequisites.h"
#include "story/story_map/PortViewPresenter.h"
#include "tests/support/views/RecordingViewPresenter.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace StoryTransitionViewTest {

using namespace Client::Story;
using KorvaneModules::ViewFramework::IView;

using RecordingPresenter = TestSupport::RecordingViewPresenter;

constexpr float Frame = 1.0f / 60;

class StoryTransitionViewFixture : public ::testing::Test {
protected:
    // The body runs after the members are built, so player exists when it is attached; the
    // destructor's body runs before they are destroyed, so it is detached while still alive.
    StoryTransitionViewFixture() { Fibers::FiberCtrl::AttachTo(player); }
    ~StoryTransitionViewFixture() override { Fibers::FiberCtrl::Detach(); }

    // Steps the routine once per frame until it ends; the game time it took.
    float Run(Fibers::Routine routine, float limit = 20) {
        // The loop below steps this fiber itself, ahead of the player's frame. A routine that ends
        // on its first step therefore costs no time and Run returns 0.
        Fibers::Fiber fiber(std::move(routine), Fibers::FiberBucket::Manual);
        float elapsed = 0;
        // The limit keeps a routine that never ends from hanging the test: at 1/60 of a second a
        // frame, 20 seconds is about 1200 rounds, after which the check below fails.
        while (fiber.Step() && elapsed < limit) {
            player.Step(Frame);
            elapsed += Frame;
        }
        EXPECT_TRUE(fiber.IsTerminated()) << "the routine did not end";
        return elapsed;
    }
    void Wait(float seconds) {
        for (float t = 0; t < seconds; t += Frame)
            player.Step(Frame);
    }
    std::shared_ptr<StoryTransitionViewController> Show(StoryTransitionData data) {
        auto controller = std::make_shared<StoryTransitionViewController>(std::make_shared<AssetModel>(),
                                                                          presenter, prerequisites);
        Run(controller->ShowView(data));
        return controller;
    }
    // A missing label and an inactive one both read "(hidden)", so a test can compare a single
    // string. It looks at the label's own flag, not at its parents'.
    static std::string ChapterText(const StoryTransitionView& view) {
        auto* label = view.chapterTextElement.get();
        return label && label->gameObject()->activeSelf() ? label->text() : std::string("(hidden)");
    }

    // How opaque the ground drawn behind the day's text is: the most opaque image among its shown
    // ancestors.
    static float GroundAlphaUnderChapterText(const StoryTransitionView& view) {
        // Stays 0 when no shown ancestor has an image, so a lower bound on the result fails
        // instead of passing by accident.
        float most = 0;
        // The climb starts at the parent: an image on the text's own object would not count as
        // ground.
        for (Engine::Transform* at = view.chapterTextElement->transform()->parent(); at != nullptr;
             at = at->parent())
            if (auto* image = at->gameObject()->GetComponent<Engine::UI::Image>();
                image != nullptr && at->gameObject()->activeInHierarchy())
                most = std::max(most, image->color().a);
        return most;
    }

    Engine::Player player;
    // Kept apart from the presenter that wraps it, so tests can read what is showing. It is
    // declared first because the next member is built from it.
    std::shared_ptr<RecordingPresenter> inner = std::make_shared<RecordingPresenter>();
    std::shared_ptr<DestroyOnHideViewPresenter> presenter =
        std::make_shared<DestroyOnHideViewPresenter>(inner);
    std::shared_ptr<StoryPrerequisites> prerequisites =
        std::make_shared<StoryPrerequisites>([](const std::string&) { return true; });
};

TEST_F(StoryTransitionViewFixture, TheChapterTextShowsOnlyBeforeAChaptersFirstReadyTask) {
    struct Case {
        StoryTransitionData data;
        std::string text;
    };
    // The data begins with the zero-based chapter and the task index, so chapter 1 reads "Day 2".
    // The text is hidden by a task index of 1, and for chapter 2, task 0 by setting the third
    // value or clearing the fourth.
    const std::vector<Case> cases = {
        {{0, 0, false, true, false}, "Day 1"},     {{1, 0, false, true, false}, "Day 2"},
        {{1, 1, false, true, false}, "(hidden)"},  {{2, 0, true, true, false}, "(hidden)"},
        {{2, 0, false, false, false}, "(hidden)"},
    };
    for (const auto& c : cases) {
        auto controller = Show(c.data);
        ASSERT_NE(controller->View(), nullptr);
        EXPECT_EQ(ChapterText(*controller->View()), c.text)
            << "chapter " << c.data.chapterIndex << " task " << c.data.taskIndex;
        EXPECT_EQ(controller->View()->chapterTextPlate->activeSelf(), c.text != "(hidden)")
            << "the day's plate is drawn with its text only";
        // Showing the view does not start the card, even for a chapter's first task; that takes a
        // later routine.
        EXPECT_FALSE(controller->View()->animation->activeSelf());
        controller->Close();
    }
}

TEST_F(StoryTransitionViewFixture, AFirstChapterCoverFadesInWithoutACard) {
    auto controller = Show({0, 0, false, true, false});
    auto view = controller->View();
    EXPECT_EQ(inner->showing.size(), 1u);
    const float took = Run(controller->FadeIn(false));
    EXPECT_FLOAT_EQ(view->CoverAlpha(), 1.0f);
    // Run counts whole frames and adds nothing for the step on which the routine ends, hence the
    // one frame of slack.
    EXPECT_GE(took, view->fadeDuration - Frame);
    EXPECT_FALSE(controller->IsAnimating());
    EXPECT_FALSE(view->animation->activeSelf());
    // No frame passes between these calls and their checks, so Toggle has to set the cover at once
    // and not fade it.
    controller->Toggle(false);
    EXPECT_FLOAT_EQ(view->CoverAlpha(), 0.0f);
    controller->Toggle(true);
    EXPECT_FLOAT_EQ(view->CoverAlpha(), 1.0f);
}

TEST_F(StoryTransitionViewFixture, ANewChapterRevealsItsCardAndAClosingFadeOutWaitsForIt) {
    auto controller = Show({1, 0, false, true, false});
    // The test holds its own pointer to the view, so it can still ask IsAlive after the controller
    // has closed it.
    auto view = controller->View();
    // FadeIn ends while the card is still playing, which is why IsAnimating is expected to be true
    // after the routine is done.
    Run(controller->FadeIn(false));
    EXPECT_TRUE(view->animation->activeSelf()) << "the card stays up";
    EXPECT_FLOAT_EQ(view->CoverAlpha(), 0.0f) << "the cover faded away to reveal it";
    EXPECT_TRUE(controller->IsAnimating());
    EXPECT_EQ(ChapterText(*view), "Day 2");
    EXPECT_GE(GroundAlphaUnderChapterText(*view), 0.85f) << "the day's number stands on the bright map";

    // The card's countdown is already under way when FadeOut begins, so the bound allows the wait
    // to be shorter than the full animation by one fade.
    const float took = Run(controller->FadeOut());
    EXPECT_GE(took, view->animationDuration - view->fadeDuration)
        << "the fade-out waits for the card's countdown";
    EXPECT_TRUE(inner->showing.empty()) << "a fade-out closes the view";
    // One more frame passes before the check, so the view need not be destroyed within the hide
    // itself.
    player.Step(Frame);
    EXPECT_FALSE(view->IsAlive()) << "the story's presenter destroys what it hides";
}

TEST_F(StoryTransitionViewFixture, TheNextChaptersCoverWaitsForThePreviousCard) {
    auto previous = Show({1, 0, false, true, false});
    Run(previous->FadeIn(false));
    ASSERT_TRUE(previous->IsAnimating());

    // The runner's next task: a transparent cover over the card, staged, then swapped in.
    auto next = Show({1, 0, false, true, false});
    next->Toggle(false);
    float waited = 0;
    // Only the player is stepped here: the card's countdown must run down on frames alone, with no
    // routine of the controller being driven.
    while (previous->IsAnimating()) {
        player.Step(Frame);
        waited += Frame;
    }
    // More than half a second shows that the card was still playing when the next view came up,
    // and that showing it did not cut the card short.
    EXPECT_GT(waited, 0.5f);
    // The data is the same that reveals a card with FadeIn(false); passing true skips it and
    // leaves the cover opaque.
    Run(next->FadeIn(true));
    EXPECT_FLOAT_EQ(next->View()->CoverAlpha(), 1.0f);
    EXPECT_FALSE(next->View()->animation->activeSelf()) << "a skipped card does not play";
    // The old view goes while the next one's opaque cover is up, so the final fade-out has a
    // single view left to close.
    previous->Close();
    Run(next->FadeOut());
    EXPECT_TRUE(inner->showing.empty());
}

TEST_F(StoryTransitionViewFixture, TheCardWithAFadeAtTheEndBringsTheCoverBack) {
    auto controller = Show({3, 0, false, true, false});
    controller->Toggle(true);
    // Unlike FadeIn, this routine lasts as long as the card does: when it ends the card is off,
    // nothing is animating and the cover is opaque again.
    const float took = Run(controller->TryRunNewChapterAnimation());
    auto view = controller->View();
    EXPECT_GE(took, view->animationDuration);
    EXPECT_FLOAT_EQ(view->CoverAlpha(), 1.0f);
    EXPECT_FALSE(view->animation->activeSelf());
    EXPECT_FALSE(controller->IsAnimating());

    auto inside = Show({3, 2, false, true, false});
    inside->Toggle(true);
    // One frame is the upper bound because Run returns 0 for a routine that ends on its first step
    // and one Frame if it yields once.
    EXPECT_LE(Run(inside->TryRunNewChapterAnimation()), Frame) << "no card inside a chapter";
}

TEST_F(StoryTransitionViewFixture, TheDownloadIndicatorFollowsTheStorysDownloads) {
    auto idle = Show({0, 1, false, true, false});
    EXPECT_FALSE(idle->View()->downloadIndicator->activeSelf());
    // The open view must react to the count change itself, as no frame is stepped before the
    // check.
    prerequisites->IncreaseDownloadCount();
    EXPECT_TRUE(idle->View()->downloadIndicator->activeSelf());
    prerequisites->DecreaseDownloadCount();
    EXPECT_FALSE(idle->View()->downloadIndicator->activeSelf());
    idle->Close();

    prerequisites->IncreaseDownloadCount();
    // The count went up before this view existed and the data's last value is set, so the
    // indicator has to be on from the start, with no later change to switch it on.
    auto busy = Show({0, 1, false, true, true});
    EXPECT_TRUE(busy->View()->downloadIndicator->activeSelf());
    busy->Close();
    prerequisites->DecreaseDownloadCount(); // a closed view no longer listens
}

} // namespace StoryTransitionViewTest
