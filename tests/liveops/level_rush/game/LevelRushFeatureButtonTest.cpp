/*
 * Creates the side button from its registered template, refreshes it twice with different progress
 * and checks the animation steps it says it played. The first refresh only sets what is shown; the
 * second compares against that and starts the animation, which the test then steps to its end.
 * Each case builds its own player, fiber control and templates and takes them down again in order.
 */
#include "core/fibers/FiberCtrl.h"
#include "liveops/level_rush/game/LevelRushScreens.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/player/Player.h"
#include "platform/system/Context.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace LevelRushFeatureButtonTest {

using namespace Client::LevelRush;

ViewProgress Progress(std::int32_t tier, std::int32_t wins, std::int32_t required, std::int32_t attempts) {
    ViewProgress p;
    p.currentTierIndex = tier;
    p.successThisTier = wins;
    p.successesRequiredThisTier = required;
    p.attemptsRemaining = attempts;
    p.attemptsAllowed = 3;
    // Counts five stages for each earlier tier, so tier 1 without wins is stage 5.
    p.currentStage = 5 * tier + wins;
    return p;
}

TEST(LevelRushFeatureButton, ARefreshAnimatesWhatChangedSinceTheButtonLastShowedIt) {
    struct Case {
        const char* name;
        ViewProgress before, after;
        std::int32_t unclaimed;
        std::vector<std::string> played;
    };
    // The bar shows wins over required wins: 2 of 5 to 3 of 5 is 0.40 to 0.60. When a tier is
    // completed it fills up for the old tier, 4 of 5 to 1.00, and is emptied after the badge
    // instead of running back to 0 of 6. Losing an attempt without losing wins plays nothing;
    // losing the wins lowers the bar without tokens.
    const Case cases[] = {
        {"one level won",
         Progress(0, 2, 5, 3),
         Progress(0, 3, 5, 3),
         0,
         {"tokens", "bounce", "bar:0.40->0.60"}},
        {"the tier's last level won",
         Progress(0, 4, 5, 3),
         Progress(1, 0, 6, 3),
         1,
         {"tokens", "bounce", "bar:0.80->1.00", "badge:1", "empty"}},
        {"an attempt lost", Progress(0, 3, 5, 3), Progress(0, 3, 5, 2), 0, {}},
        {"the attempts ran out", Progress(0, 3, 5, 1), Progress(0, 0, 5, 3), 0, {"bar:0.60->0.00"}},
        {"every tier won: a full bar, not 0 over 0",
         Progress(1, 5, 6, 3),
         Progress(2, 0, 0, 3),
         2,
         {"tokens", "bounce", "bar:0.83->1.00", "badge:2", "empty"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case on an engine of its own: its templates and fibers go with it.
        const System::Context perCase;
        {
            Engine::Player player;
            Fibers::FiberCtrl::AttachTo(player);
            RegisterLevelRushTemplates();
            Engine::GameObject* root =
                Engine::Object::Instantiate(std::string("LevelRush/LevelRushFeatureSideButton"));
            auto* button = root->GetComponent<LevelRushFeatureButton>();
            ASSERT_NE(button, nullptr);
            player.Step(1.0 / 60);
            LevelRushFeatureButtonData data;
            data.Progress = c.before;
            data.HasIntroViewBeenSeen = true;
            button->Refresh(data);
            EXPECT_EQ(button->PreviousProgress(), c.before) << "the first refresh only shows";
            int completions = 0;
            // Subscribed after the first refresh, so the count covers the second one alone.
            Engine::Subscription done = button->AnimationCompleted().Subscribe([&] { ++completions; });
            data.Progress = c.after;
            data.UnclaimedCount = c.unclaimed;
            button->Refresh(data);
            // At most 120 steps, two seconds of engine time, so a stuck animation fails the next
            // check instead of looping on.
            for (int i = 0; i < 120 && button->IsAnimating(); ++i)
                player.Step(1.0 / 60);
            EXPECT_FALSE(button->IsAnimating());
            EXPECT_EQ(button->Played(), c.played);
            // What was shown moves on, and completion is raised once, even in the case that plays
            // no steps.
            EXPECT_EQ(button->PreviousProgress(), c.after);
            EXPECT_EQ(completions, 1);
            // Released while the button that owns the signal still exists, since the button is
            // destroyed next.
            done.Reset();
            Engine::Object::Destroy(root);
            player.Step(1.0 / 60);
            Fibers::FiberCtrl::Detach();
        }
    }
}

} // namespace LevelRushFeatureButtonTest
