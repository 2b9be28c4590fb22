/*
 * Checks the calculations and lookups behind a reward flight, with no scene and no running clock.
 * A schedule turns an amount into icons and departure times, a path turns a share of the flight
 * into a position and a scale, and the styles pick the configuration and the delays for an item.
 * The remaining tests cover which ids a booster target accepts and the sign of an amount. The
 * tests build their objects from literal values and share no state.
 */
#include "economy/rewards/targets/RewardFlights.h"

#include "economy/items/reward_targets/RewardTarget.h"

#include <gtest/gtest.h>

namespace RewardFlightsTest {

namespace {

using namespace KorvaneModules::Rewards;
using KorvaneModules::GameItems::GameItemId;

TEST(FlyingItemsScheduleTest, IconsDepartAcrossAShareOfOneFlight) {
    struct Case {
        std::int32_t amount;
        float duration, stagger;
        int icons;
        float flight, staggerDelay;
    };
    // The delay is flight * stagger / icons: 0.5 * 0.72 / 6 = 0.06 for six icons and 0.12 for
    // three. Amounts of 100 and 250 both stop at six icons, 0 and -7 still fly one, and a duration
    // of 0 falls back to 0.5 s.
    const Case cases[] = {
        {100, 0.5f, 0.72f, 6, 0.5f, 0.06f}, {3, 0.5f, 0.72f, 3, 0.5f, 0.12f},
        {0, 0.5f, 0.72f, 1, 0.5f, 0.36f},   {-7, 0.5f, 0.72f, 1, 0.5f, 0.36f},
        {250, 0.0f, 0.72f, 6, 0.5f, 0.06f}, {4, 1.0f, 0.0f, 4, 1.0f, 0.0f},
    };
    for (const Case& c : cases) {
        FlyingItemsAnimationConfig config;
        config.duration = c.duration;
        config.staggerFactor = c.stagger;
        const FlyingItemsSchedule schedule(config, c.amount);
        EXPECT_EQ(schedule.IconCount(), c.icons) << c.amount;
        EXPECT_FLOAT_EQ(schedule.Duration(), c.flight) << c.amount;
        EXPECT_NEAR(schedule.StaggerDelay(), c.staggerDelay, 1e-6) << c.amount;
        EXPECT_FLOAT_EQ(schedule.GetDelayForIcon(0), 0.0f);
        // Flights are equally long, so landings are spaced like departures and counting spans the
        // gaps between them: 5 * 0.06 = 0.3 s for six icons, nothing for one.
        EXPECT_NEAR(schedule.CountDuration(), c.staggerDelay * static_cast<float>(c.icons - 1), 1e-6)
            << c.amount;
    }
    // The defaults: the last of 6 icons lands 0.8 s after the first leaves.
    const FlyingItemsSchedule defaults(FlyingItemsAnimationConfig{}, 100);
    EXPECT_NEAR(defaults.GetDelayForIcon(5) + defaults.Duration(), 0.8f, 1e-6);
}

TEST(FlyingItemPathTest, MovesAlongTheCurveWithOffsetsAndScalesByTheCurve) {
    auto config = std::make_shared<FlyingItemsAnimationConfig>();
    config->movementCurve = Engine::AnimationCurve::Linear(0, 0, 1, 1);
    config->xOffsetCurve = Engine::AnimationCurve::Linear(0, 0, 1, 10);
    config->destinationOffset = {5, -5};
    config->iconScale = 2.0f;
    config->scaleCurve = Engine::AnimationCurve::Linear(0, 1, 1, 0.5f);
    const FlyingItemPath path(config, {0, 0, 4}, {100, 50, 0});
    struct Case {
        float t;
        Engine::Vector3 position, scale;
    };
    // Half way, x is 105 * 0.5 from the curve to the offset destination plus 5 from the x offset,
    // so 57.5, and y is 45 * 0.5 = 22.5. The scale is 2 * 0.75 = 1.5. At the end the x offset
    // still counts in full: 105 + 10 = 115.
    for (const Case& c : {Case{0, {0, 0, 4}, {2, 2, 1}}, Case{0.5f, {57.5f, 22.5f, 2}, {1.5f, 1.5f, 1}},
                          Case{1, {115, 45, 0}, {1, 1, 1}}}) {
        const Engine::Vector3 at = path.GetPositionAt(c.t);
        EXPECT_NEAR(at.x, c.position.x, 1e-4) << c.t;
        EXPECT_NEAR(at.y, c.position.y, 1e-4) << c.t;
        EXPECT_NEAR(at.z, c.position.z, 1e-4) << c.t;
        EXPECT_NEAR(path.GetScaleAt(c.t).x, c.scale.x, 1e-4) << c.t;
        // Neither the icon scale nor its curve touches z.
        EXPECT_FLOAT_EQ(path.GetScaleAt(c.t).z, 1.0f);
    }
}

TEST(RewardFlightStylesTest, LevelWinUsesItsOwnAndPerItemConfigurations) {
    auto defaults = std::make_shared<FlyingItemsAnimationConfig>();
    auto levelWin = std::make_shared<FlyingItemsAnimationConfig>();
    auto coins = std::make_shared<FlyingItemsAnimationConfig>();
    // Each style is given as its configuration, the delay before the flow and the delay between
    // rewards. The map is keyed by the item's type and id joined with a bar.
    const RewardFlightStyles styles({defaults, 1.0f, 0.6f}, {levelWin, 0.0f, 0.1f},
                                    {{"Inventory|Coin", coins}});
    const GameItemId coin("Inventory", "Coin"), star("Inventory", "Star");
    // The three configurations have equal contents, so it is the comparison of pointers that tells
    // them apart. The per-item map holds an entry for the coin, but the Default style does not
    // consult it.
    EXPECT_EQ(styles.GetConfig(RewardFlightStyle::Default, coin), defaults);
    EXPECT_EQ(styles.GetConfig(RewardFlightStyle::LevelWin, coin), coins);
    EXPECT_EQ(styles.GetConfig(RewardFlightStyle::LevelWin, star), levelWin);
    EXPECT_FLOAT_EQ(styles.GetDelayBeforeFlow(RewardFlightStyle::Default), 1.0f);
    EXPECT_FLOAT_EQ(styles.GetDelayBetweenRewards(RewardFlightStyle::LevelWin), 0.1f);
    EXPECT_FLOAT_EQ(styles.GetDelayBetweenRewards(static_cast<RewardFlightStyle>(7)), 0.6f)
        << "other values read Default";
    EXPECT_TRUE(RewardFlightStyles::HasFlightEffects(RewardFlightStyle::LevelWin));
    EXPECT_FALSE(RewardFlightStyles::HasFlightEffects(RewardFlightStyle::Default));
}

TEST(BoosterRewardTargetTest, LandsTheBoosterAndItsUnlimitedForm) {
    BoosterRewardTarget target;
    target.SetBooster("BoosterPreLevel2");
    // A target lands one booster at a time: the second call replaces the first, so
    // BoosterPreLevel2 is refused below. Ids are matched bare, without the "Inventory|" prefix.
    target.SetBooster("BoosterPreLevel1");
    EXPECT_TRUE(target.SupportsId("BoosterPreLevel1"));
    EXPECT_TRUE(target.SupportsId("BoosterPreLevel1_Unlimited"));
    EXPECT_FALSE(target.SupportsId("BoosterPreLevel2"));
    EXPECT_FALSE(target.SupportsId("Inventory|BoosterPreLevel1"));
}

TEST(RewardAnimationDataTest, LeavingIsNegative) {
    // Both factories take a positive amount; the direction alone supplies the sign.
    EXPECT_EQ(RewardAnimationData::Arriving(GameItemId("Inventory", "Coin"), 5).SignedAmount(), 5);
    EXPECT_EQ(RewardAnimationData::Leaving(GameItemId("Inventory", "Coin"), 5).SignedAmount(), -5);
}

} // namespace

} // namespace RewardFlightsTest
