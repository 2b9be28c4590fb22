/*
 * Puts the chest visuals through their two jobs, showing the model of a variant and playing its
 * opening. The fixture instantiates the registered template, the tests call Refresh with a variant
 * and an opened flag, and then read which models are switched on and whether their animators run.
 * Openings are routines stepped by hand in Manual fibers, so a test decides how much game time
 * passes between two steps. An opening needs an earlier Refresh to have a chest to play on;
 * without one it ends at its first step.
 */
#include "economy/rewards/chest/ChestVisuals.h"

#include "core/fibers/Fiber.h"
#include "platform/engine/animation/Animator.h"
#include "platform/engine/animation/AnimatorController.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/loop/Time.h"
#include "platform/engine/player/Player.h"
#include "platform/engine/ui/Selectable.h"

#include <gtest/gtest.h>

namespace ChestVisualsTest {

using namespace Client::Chest;

class ChestVisualsTest : public ::testing::Test {
protected:
    // The template has to be registered before Instantiate can find it by its path.
    ChestVisualsTest() {
        RegisterChestVisualsTemplate();
        visuals = Engine::Object::Instantiate(ChestVisualsTemplatePath)->GetComponent<ChestVisuals>();
    }

    // Reads the chest's own switch, whatever the state of its parents.
    static bool Shown(const Engine::Ref<ChestAnimator>& chest) { return chest->gameObject()->activeSelf(); }
    static bool AnimatorOn(ChestAnimator& chest) { return chest.animator->enabled(); }
    // Steps the routine once per frame of 0.05 s; the game time it took.
    double Run(Fibers::Routine routine) {
        // The fiber steps before the clock does, and the step that ends the routine adds no frame.
        // The result is therefore a whole number of 0.05 s frames, and 0 for a routine that ends
        // at once.
        Fibers::Fiber fiber(std::move(routine), Fibers::FiberBucket::Manual);
        const double start = Engine::Time::timeAsDouble();
        while (fiber.Step())
            player.Step(0.05);
        return Engine::Time::timeAsDouble() - start;
    }

    Engine::Player player;
    ChestVisuals* visuals = nullptr;
};

TEST_F(ChestVisualsTest, RefreshShowsTheModelOfTheVariant) {
    struct Case {
        int variant;
        bool regular, bronze, silver, gold;
        // The model ActiveChest() must return, which is not the same as a visible one: 7 and -1
        // show nothing, yet the regular chest is active.
        int active; // 0 regular, 1 bronze, 2 silver, 3 gold
    };
    const Case cases[] = {
        {0, true, false, false, false, 0},  {1, false, true, false, false, 1},
        {2, false, false, true, false, 2},  {3, false, false, false, true, 3},
        {7, false, false, false, false, 0}, {-1, false, false, false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.variant);
        // The cast lets values outside the enum reach Refresh. One visuals object goes through the
        // cases in turn, so each expected false also proves that the model shown before was
        // switched off, as with gold before 7.
        visuals->Refresh({static_cast<ChestVariant>(c.variant), true});
        EXPECT_EQ(Shown(visuals->chestRegular), c.regular);
        EXPECT_EQ(Shown(visuals->chestBronze), c.bronze);
        EXPECT_EQ(Shown(visuals->chestSilver), c.silver);
        EXPECT_EQ(Shown(visuals->chestGold), c.gold);
        const Engine::Ref<ChestAnimator>* models[] = {&visuals->chestRegular, &visuals->chestBronze,
                                                      &visuals->chestSilver, &visuals->chestGold};
        ChestAnimator* active = models[c.active]->get();
        EXPECT_EQ(visuals->ActiveChest(), active);
        EXPECT_TRUE(active->openedVisual->activeSelf()) << "refreshed even when hidden";
        EXPECT_FALSE(active->closedVisual->activeSelf());
    }
}

TEST_F(ChestVisualsTest, SwitchingVariantsNeedsNoAnimation) {
    visuals->Refresh({ChestVariant::Gold, false});
    visuals->Refresh({ChestVariant::Bronze, false});
    EXPECT_FALSE(Shown(visuals->chestGold));
    EXPECT_TRUE(Shown(visuals->chestBronze));
    EXPECT_TRUE(visuals->chestBronze->closedVisual->activeSelf());
    // Refresh sets the looks directly through the opened and closed visuals, so neither the chest
    // left behind nor the new one may have its animator running.
    EXPECT_FALSE(AnimatorOn(*visuals->chestBronze));
    EXPECT_FALSE(AnimatorOn(*visuals->chestGold));
}

TEST_F(ChestVisualsTest, TheOpeningPlaysItsClipForTheClipsLength) {
    visuals->Refresh({ChestVariant::Silver, false});
    ChestAnimator& silver = *visuals->chestSilver;
    EXPECT_FLOAT_EQ(silver.OpenAnimationDuration(), 0.8f);
    Fibers::Fiber fiber(visuals->PlayOpenAnimation(), Fibers::FiberBucket::Manual);
    // An assertion, because the checks below make sense only while the routine is still waiting
    // out the clip.
    ASSERT_TRUE(fiber.Step());
    EXPECT_TRUE(AnimatorOn(silver));
    EXPECT_TRUE(silver.animator->GetCurrentAnimatorStateInfo(0).IsName(ChestAnimator::OpenAnimationState));
    fiber.Terminate();
    EXPECT_FALSE(AnimatorOn(silver)) << "a terminated opening leaves the chest at rest";

    // The tolerance is one frame of Run, since the wait can end only when the fiber is stepped.
    EXPECT_NEAR(Run(visuals->PlayOpenAnimation()), 0.8, 0.05);
    EXPECT_FALSE(AnimatorOn(silver));
    EXPECT_TRUE(silver.closedVisual->activeSelf()) << "the looks are the caller's to switch";
}

TEST_F(ChestVisualsTest, ARefreshDuringTheOpeningStopsTheAnimatorButNotTheWait) {
    visuals->Refresh({ChestVariant::Gold, false});
    ChestAnimator& gold = *visuals->chestGold;
    // Starts the routine on the chest itself, while the refresh further down goes through the
    // visuals, so both act on the same animator.
    Fibers::Fiber fiber(gold.PlayOpenAnimation(), Fibers::FiberBucket::Manual);
    fiber.Step();
    player.Step(0.3);
    visuals->Refresh({ChestVariant::Gold, true});
    EXPECT_FALSE(AnimatorOn(gold));
    EXPECT_TRUE(fiber.Step()) << "still waiting out its time";
    player.Step(0.3);
    // 0.6 s of the 0.8 s clip have passed here, so the routine still waits; the next 0.3 s make it
    // 0.9 s and the following step ends it.
    EXPECT_TRUE(fiber.Step());
    player.Step(0.3);
    EXPECT_FALSE(fiber.Step());
    EXPECT_FALSE(AnimatorOn(gold));
}

TEST_F(ChestVisualsTest, WithoutTheClipOrBeforeAnyRefreshTheOpeningEndsAtOnce) {
    // The fixture has instantiated the visuals but not refreshed them, so there is no chest to
    // open yet.
    Fibers::Fiber beforeRefresh(visuals->PlayOpenAnimation(), Fibers::FiberBucket::Manual);
    EXPECT_FALSE(beforeRefresh.Step());

    for (const bool withController : {false, true}) {
        SCOPED_TRACE(withController ? "a controller without the clip" : "no controller");
        // The flag is captured by value because the stored builder can outlive this pass of the
        // loop.
        Engine::ObjectTemplates::Register("Tests/Chest", [withController](Engine::GameObject& root) {
            auto* animator = root.AddComponent<Engine::Animator>();
            if (withController) {
                auto controller = std::make_shared<Engine::AnimatorController>();
                controller->layers.push_back({});
                // The controller does hold a 2 s clip, under another name. A duration of 0 thus
                // shows that the clip is looked up by name and not taken from whatever state is
                // there.
                controller->layers[0].states.push_back(
                    {"Other", std::make_shared<Engine::AnimationClip>("Other", 2.0f), 1.0f, {}});
                animator->SetRuntimeAnimatorController(controller);
            }
            root.AddComponent<ChestAnimator>()->animator = animator;
        });
        auto* chest = Engine::Object::Instantiate("Tests/Chest")->GetComponent<ChestAnimator>();
        EXPECT_FLOAT_EQ(chest->OpenAnimationDuration(), 0.0f);
        Fibers::Fiber fiber(chest->PlayOpenAnimation(), Fibers::FiberBucket::Manual);
        EXPECT_FALSE(fiber.Step());
        EXPECT_FALSE(AnimatorOn(*chest)) << "enabled and disabled within the step";
    }
}

TEST_F(ChestVisualsTest, EveryTapRaisesClicked) {
    int clicks = 0;
    // The handler refers to the counter, so the subscription is declared after it and destroyed
    // before it.
    Engine::Subscription subscription = visuals->Clicked().Subscribe([&] { ++clicks; });
    visuals->chestButton->onClick().Invoke();
    visuals->chestButton->onClick().Invoke();
    EXPECT_EQ(clicks, 2);
}

} // namespace ChestVisualsTest
