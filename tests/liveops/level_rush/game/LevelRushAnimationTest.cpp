/*
 * Tests how a change from one progress to another becomes a timed animation. The factory turns two
 * progresses into triggers, each an index with the fraction of the way at which it is due; the
 * processor plays them over time and raises signals; the controller snaps the animators it finds
 * and runs their phases. The factory and duration tests are plain calls, while the others need an
 * engine player with the fiber control attached. In those, an inner block ends the life of the
 * tested objects before the control is detached.
 */
#include "liveops/level_rush/game/LevelRushAnimation.h"

#include "core/fibers/FiberCtrl.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/player/Player.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace GI = KorvaneModules::GameItems;
namespace LR = KorvaneModules::LevelRush;

namespace LevelRushAnimationTest {

using namespace Client::LevelRush;
using Trigger = LevelRushAnimationTrigger;

// Only stage and attempts are set. Both ends of a move get the same attempts by default, so the
// stage is what differs between them.
ViewProgress AtStage(std::int32_t stage, std::int32_t attempts = 3) {
    ViewProgress progress;
    progress.currentStage = stage;
    progress.attemptsRemaining = attempts;
    return progress;
}

// Stage s at height 10 s: evenly spaced markers.
StageMarkers Even(int count) {
    StageMarkers markers;
    // Stages run from 0 to count - 1: Even(12) ends at stage 11, at height 110, and a test must
    // not ask for a stage beyond that.
    for (int s = 0; s < count; ++s)
        markers.push_back({0, 10.0f * static_cast<float>(s)});
    return markers;
}

// Fills just the two members the tier triggers depend on here: the stage that completes the tier
// and the index to report.
ViewReward CompletesAt(std::int32_t stage, std::int32_t tier) {
    ViewReward reward;
    reward.CumulativeSuccessesToUnlock = stage;
    reward.TierIndex = tier;
    return reward;
}

TEST(LevelRushAnimationTriggers, StagesFireFromTheStartToTheEndInProportionToTheirHeights) {
    // Uneven markers: stage 5 lies a quarter of the way from 4 to 7.
    const StageMarkers markers = {{0, 0},  {0, 10}, {0, 20},  {0, 30}, {0, 40},
                                  {0, 55}, {0, 85}, {0, 100}, {0, 110}};
    LevelRushAnimationTriggerFactory factory(markers);
    struct Case {
        const char* name;
        std::int32_t from, to;
        std::vector<Trigger> stages;
    };
    // Fractions follow height, not the number of stages. From 4 to 7 the height runs from 40 to
    // 100: stage 5 is due at (55 - 40) / 60 = 0.25 and stage 6 at (85 - 40) / 60 = 0.75. Going
    // down they are measured from 100, so stage 6 comes first, at 15 / 60. Without a move there is
    // no height to divide by, and the single trigger sits at 1.
    const Case cases[] = {
        {"no move: only the end", 4, 4, {{4, 1.0f}}},
        {"three levels won from stage 4", 4, 7, {{4, 0.0f}, {5, 0.25f}, {6, 0.75f}, {7, 1.0f}}},
        {"the stage fell back", 7, 4, {{7, 0.0f}, {6, 0.25f}, {5, 0.75f}, {4, 1.0f}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(factory.CreateStageMarkers(AtStage(c.from), AtStage(c.to)), c.stages);
    }
}

TEST(LevelRushAnimationTriggers, ATierFiresAtItsCompletingStageOnlyOnTheWayUp) {
    LevelRushAnimationTriggerFactory factory(Even(12));
    const std::vector<ViewReward> rewards = {CompletesAt(3, 0), CompletesAt(8, 1), CompletesAt(11, 2)};
    // Stages 2 to 10 span heights 20 to 100. Tier 0 completes at stage 3, so (30 - 20) / 80 =
    // 0.125, and tier 1 at stage 8, so 60 / 80 = 0.75. Tier 2 completes at stage 11, beyond the
    // end, and gets no trigger.
    EXPECT_EQ(factory.CreateTierMarkers(AtStage(2), AtStage(10), rewards),
              (std::vector<Trigger>{{0, 0.125f}, {1, 0.75f}}));
    EXPECT_EQ(factory.CreateTierMarkers(AtStage(8), AtStage(8), rewards), (std::vector<Trigger>{{1, 1.0f}}))
        << "standing exactly on a tier's completing stage";
    // The way down passes stages 8 and 3 as well, but falling back completes no tier, so nothing
    // may be reported.
    EXPECT_TRUE(factory.CreateTierMarkers(AtStage(10), AtStage(2), rewards).empty());
}

TEST(LevelRushAnimationController, OneSecondPerStageAndAtMostFive) {
    LevelRushAnimationConfig config;
    struct Case {
        std::int32_t from, to;
        float seconds;
    };
    // The duration is the distance in stages, in either direction, times the seconds per stage,
    // held at five seconds: 7 to 4 takes 3, and 0 to 8 would take 8 but is cut to 5.
    for (const Case& c : {Case{4, 4, 0.0f}, Case{4, 7, 3.0f}, Case{0, 8, 5.0f}, Case{7, 4, 3.0f}})
        EXPECT_FLOAT_EQ(LevelRushAnimationController::DurationOf(&config, AtStage(c.from), AtStage(c.to)),
                        c.seconds)
            << c.from << " -> " << c.to;
    // Eight stages at half a second make 4 seconds, which is under the limit and so is not cut.
    config.durationPerStage = 0.5f;
    EXPECT_FLOAT_EQ(LevelRushAnimationController::DurationOf(&config, AtStage(0), AtStage(8)), 4.0f);
}

TEST(LevelRushAnimationTriggerProcessor, AtMostOneStageTriggerFiresAFrame) {
    Engine::Player player;
    Fibers::FiberCtrl::AttachTo(player);
    {
        LevelRushAnimationTriggerProcessor processor(
            std::make_shared<LevelRushAnimationTriggerFactory>(Even(12)));
        // Declared before the subscriptions and the fiber. Locals are destroyed in reverse order,
        // so the lists outlive the callbacks that write to them by reference.
        std::vector<std::int32_t> stages, tiers;
        Engine::Subscription s =
            processor.ReachedStage().Subscribe([&](std::int32_t i) { stages.push_back(i); });
        Engine::Subscription t =
            processor.ReachedTier().Subscribe([&](std::int32_t i) { tiers.push_back(i); });
        // The test steps this fiber itself in the loop below, and the player is stepped after it
        // to move time on by a sixtieth of a second.
        Fibers::Fiber fiber(Fibers::FiberBucket::Manual);
        // A zero duration plays the curve's own length: a few frames for five triggers.
        fiber.Start(processor.Process({CompletesAt(3, 0)}, AtStage(0), AtStage(4), 0.05f,
                                      Engine::AnimationCurve::Linear(0, 0, 0.05f, 1)));
        // Holds the running total of stage signals after each step, so the difference between
        // neighbours is the number fired in one frame. The total never shrinks, which keeps the
        // unsigned subtraction from wrapping.
        std::vector<std::size_t> perFrame;
        while (fiber.Step()) {
            perFrame.push_back(stages.size());
            player.Step(1.0 / 60);
        }
        for (std::size_t i = 1; i < perFrame.size(); ++i)
            EXPECT_LE(perFrame[i] - perFrame[i - 1], 1u);
        // Tier 0 completes at stage 3 of 4, three quarters of the way, and is still reported
        // although stage triggers are being held back to one a frame.
        EXPECT_EQ(tiers, std::vector<std::int32_t>{0});
        // The curve lasts 0.05 seconds, about three frames of a sixtieth, while stages 0 to 4 make
        // five triggers. At one a frame they cannot all fit, but the first to fire must be the
        // start stage.
        EXPECT_LT(stages.size(), 5u) << "triggers still pending at the end do not fire";
        EXPECT_FALSE(stages.empty());
        EXPECT_EQ(stages.front(), 0);
    }
    Fibers::FiberCtrl::Detach();
}

// ---- the controller over recording animators ----------------------------------------------------------

struct Journal {
    // Lines stand in call order. Both animators of a test write to the same journal, so a step
    // that reaches both appears twice.
    std::vector<std::string> lines;
};

// One component plays both roles, so adding it once gives the controller a progress animator and a
// stage animator on the same object.
class RecordingAnimator final : public Engine::ScriptBehaviour,
                                public IProgressAnimator,
                                public IStageAnimator {
public:
    RecordingAnimator() = default;
    // Hands only the engine base to the copy. The journal stays null there, so a copy needs its
    // own assignment before any method is called.
    RecordingAnimator(const RecordingAnimator& other) : ScriptBehaviour(other) {}
    // Not owned, and used without a check: it has to be set before the controller is initialized
    // and must outlive the component.
    Journal* journal = nullptr;
    void SnapTo(ViewProgress p) override {
        journal->lines.push_back("snap " + std::to_string(p.currentStage));
    }
    Fibers::Routine AnimatePreProgress(ViewProgress, ViewProgress) override {
        journal->lines.push_back("pre");
        co_yield nullptr;
    }
    Fibers::Routine AnimateProgress(ViewProgress, ViewProgress, float duration, Engine::AnimationCurve,
                                    Engine::AnimationCurve) override {
        // The duration is part of the line, so the journal also proves which length the controller
        // worked out. std::to_string prints six decimals.
        journal->lines.push_back("progress " + std::to_string(duration));
        co_yield nullptr;
    }
    // Finishes without yielding, unlike the two phases before it, so the controller meets both a
    // phase that takes time and one that ends at once.
    Fibers::Routine AnimatePostProgress(ViewProgress) override {
        journal->lines.push_back("post");
        co_return;
    }
    void SnapTo(std::int32_t stage) override {
        // The "stage" prefix separates this overload from the progress one and lets the test
        // filter out stage lines.
        journal->lines.push_back("stage snap " + std::to_string(stage));
    }
    void Animate(std::int32_t stage) override { journal->lines.push_back("stage " + std::to_string(stage)); }
};

struct State final : IProgressViewState {
    ViewProgress previous = AtStage(1), current = AtStage(2);
    int overwrites = 0;
    ViewProgress CurrentProgress() override { return current; }
    ViewProgress PreviousProgress() override { return previous; }
    std::vector<ViewReward> CurrentRewards() override { return {}; }
    std::vector<ViewReward> PreviousRewards() override { return {}; }
    bool HasShownEndedView() override { return false; }
    // Copies as well as counts, so the next animation starts from the progress shown last, as it
    // would with stored state.
    void OverwritePreviousWithCurrent() override {
        ++overwrites;
        previous = current;
    }
    void MarkEndedViewShown() override {}
};

// A rush without tiers: no rewards and no tier triggers, which leaves the animators' phases as the
// only thing under test.
struct NoRewards final : LR::ILevelRushRewards {
    Engine::Signal<std::int32_t> claimed;
    Engine::Signal<std::int32_t>& TierClaimed() override { return claimed; }
    std::int32_t TierCount() override { return 0; }
    bool HasRewardsForTier(std::int32_t) override { return false; }
    GI::GameItemsPackage GetRewardsForTier(std::int32_t) override { return {}; }
    bool ClaimRewardsForTier(std::int32_t) override { return false; }
    bool HasUnclaimed() override { return false; }
    bool HasWonAllRewards() override { return false; }
    std::int32_t GetUnclaimedCount() override { return 0; }
    GI::GameItemsPackage GetUnclaimed() override { return {}; }
    void ClaimAll() override {}
};

TEST(LevelRushAnimationController,
     SnapsEveryPartThenRunsThePhasesInOrderAndRemembersWhatItShowedEvenWhenStopped) {
    Engine::Player player;
    Fibers::FiberCtrl::AttachTo(player);
    {
        Journal journal;
        Engine::GameObject* root = Engine::GameObject::Create("View");
        root->AddComponent<LevelRushAnimationConfig>();
        root->AddComponent<RecordingAnimator>()->journal = &journal;
        Engine::GameObject* hidden = Engine::GameObject::Create("Hidden", root->transform());
        hidden->AddComponent<RecordingAnimator>()->journal = &journal;
        // The child is switched off after its component was added. The controller still has to
        // find it, or the part would show an old stage once switched on.
        hidden->SetActive(false);
        auto state = std::make_shared<State>();
        auto rewards = std::make_shared<NoRewards>();
        {
            // Lives in a block of its own so that it is gone before the objects whose animators it
            // calls are destroyed.
            LevelRushAnimationController controller(state, rewards, Even(4));
            controller.Initialize(*root);
            // Both animators are snapped to stage 1, the previous progress and not the current 2,
            // since the animation has to start from what was shown last.
            EXPECT_EQ(journal.lines,
                      (std::vector<std::string>{"snap 1", "snap 1", "stage snap 1", "stage snap 1"}))
                << "inactive parts are snapped too";
            journal.lines.clear();
            controller.Animate();
            // The bound keeps an animation that never ends from hanging the test. One stage takes
            // one second, some 60 steps, so 200 leave ample room.
            for (int i = 0; i < 200 && controller.IsAnimating(); ++i)
                player.Step(1.0 / 60);
            EXPECT_FALSE(controller.IsAnimating());
            // Equal phases stand side by side: both animators finish one phase before either
            // starts the next. The move from stage 1 to 2 lasts 1 second by the default config.
            const std::vector<std::string> expected = {
                "pre", "pre", "progress 1.000000", "progress 1.000000", "post", "post"};
            // Stage lines are left out because they fall between the phases at times set by the
            // triggers; rfind at position 0 tests for the prefix.
            std::vector<std::string> phases;
            for (const std::string& line : journal.lines)
                if (line.rfind("stage", 0) != 0) phases.push_back(line);
            EXPECT_EQ(phases, expected);
            EXPECT_EQ(state->overwrites, 1);

            // The first run left the previous progress at 2, so this is a new move to 3. It is
            // stopped before the player takes a single step, and the count must still go from 1 to
            // 2.
            state->current = AtStage(3);
            controller.Animate();
            controller.Stop();
            EXPECT_EQ(state->overwrites, 2)
                << "closing during the animation still stores the current progress";
        }
        Engine::Object::Destroy(root);
        player.Step(1.0 / 60);
    }
    Fibers::FiberCtrl::Detach();
}

} // namespace LevelRushAnimationTest
