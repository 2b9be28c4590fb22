/*
 * Checks how the seeker and propeller combo settings are read from JSON and what their small
 * formulas answer. Most reader cases take a valid base document, spoil one value, and then look at
 * both the captured log and the resulting settings. Two outcomes are told apart: a value that
 * would keep a seeker from landing is replaced by a named fallback, while other bad values keep
 * their defaults. Even unreadable input has to yield settings that can fly. The last tests cover
 * seeker counts, launch delays and combo switches, and load the shipped files as well.
 */
#include "board/rules/seekers/SeekerSettings.h"

#include "BuildPaths.h"
#include "board/rules/combos/PropellerComboSettings.h"
#include "platform/engine/storage/Resources.h"
#include "tests/support/LogCapture.h"
#include "tests/support/board/BoardTestHarness.h"

#include <functional>
#include <gtest/gtest.h>

namespace SeekerSettingsTest {
namespace {

using namespace BoardEngine;

// A playable base: every case changes one thing of it.
std::string With(const std::string& extra) {
    // Left without its closing brace so that more keys can follow. An extra key may repeat one of
    // the base, as with a lock distance of 0 after the 2 here; the cases count on the later value
    // winning.
    std::string base =
        R"({"lockAtDistance": 2, "attackAtDistance": 0.5, "maxSpeedWhenAccelerating": 8, "launchingStartSpeed": 3, "launchingCoords": [{"x": 1, "y": 0}])";
    // The comma is added only when something follows it, as JSON allows no trailing comma.
    return base + (extra.empty() ? "" : ", " + extra) + "}";
}

TEST(SeekerSettingsReader, RefusesSettingsThatCouldNeverLand) {
    struct Case {
        const char* name;
        std::string json;
        // The key the log must name. It can differ from the one the case changes: a start speed of
        // 0 is reported under the acceleration curve, because either of the two could get the
        // seeker moving.
        std::string loggedKey;
        std::function<bool(const SeekerSettings&)> fallback;
    };
    // The case without a launch list spells out its whole document, since the base already
    // contains one.
    const std::vector<Case> cases = {
        {"empty launch list", With(R"("launchingCoords": [])"), "launchingCoords",
         [](const SeekerSettings& s) {
             return s.launchingCoords == std::vector<Coord>{SeekerSettings::FallbackLaunchingCoord()};
         }},
        {"no launch list", R"({"lockAtDistance": 2, "attackAtDistance": 0.5, "maxSpeedWhenAccelerating": 8})",
         "launchingCoords", [](const SeekerSettings& s) { return s.DefaultAmountOfSeekers() == 1; }},
        {"zero lock distance", With(R"("lockAtDistance": 0)"), "lockAtDistance",
         [](const SeekerSettings& s) { return s.lockAtDistance == SeekerSettings::FallbackLockAtDistance; }},
        {"negative lock distance", With(R"("lockAtDistance": -3)"), "lockAtDistance",
         [](const SeekerSettings& s) { return s.lockAtDistance == SeekerSettings::FallbackLockAtDistance; }},
        {"zero attack distance", With(R"("attackAtDistance": 0)"), "attackAtDistance",
         [](const SeekerSettings& s) {
             return s.attackAtDistance == SeekerSettings::FallbackAttackAtDistance;
         }},
        {"no top speed", With(R"("maxSpeedWhenAccelerating": 0)"), "maxSpeedWhenAccelerating",
         [](const SeekerSettings& s) {
             return s.maxSpeedWhenAccelerating == SeekerSettings::FallbackMaxSpeedWhenAccelerating;
         }},
        {"fractional launch coordinate", With(R"("launchingCoords": [{"x": 1.5, "y": 0}])"),
         "launchingCoords", [](const SeekerSettings& s) { return s.DefaultAmountOfSeekers() == 1; }},
        {"a seeker at rest that never accelerates", With(R"("launchingStartSpeed": 0)"),
         "accelerationOverTime",
         [](const SeekerSettings& s) {
             // The base gives no acceleration curve, so together with a start speed of 0 the
             // seeker would hang still. The curve is replaced and the start speed is not what gets
             // reported.
             return s.accelerationOverTime.Evaluate(0.5f) == SeekerSettings::FallbackAcceleration;
         }},
        // The climb is at a right angle to the aim, so only aims to the right rise.
        {"aims that climb down or sideways",
         With(R"("launchingCoords": [{"x": -1, "y": 0}, {"x": 1, "y": 1}, {"x": 0, "y": 1}])"),
         "launchingCoords",
         [](const SeekerSettings& s) {
             // Still three seekers: only the sinking aims are replaced.
             const Coord up = SeekerSettings::FallbackLaunchingCoord();
             // Turned a quarter counter-clockwise, (-1, 0) points down and (0, 1) points left, so
             // both are replaced in place. (1, 1) becomes (-1, 1), which rises, and is kept.
             return s.launchingCoords == std::vector<Coord>{up, Coord(1, 1), up};
         }},
        {"a jitter that can turn every aim sideways",
         With(
             R"("launchingCoords": [{"x": 3, "y": 0}, {"x": 1, "y": 0}], "launchingCoordinateRandomOffset": {"x": 2, "y": 0})"),
         "launchingCoordinateRandomOffset",
         [](const SeekerSettings& s) {
             // With a jitter of 2 the aim 3 stays at 1 or more, but the aim 1 can drop to -1 and
             // sink. The offset goes back to its default and the aims are left as they were.
             return s.launchingCoords == std::vector<Coord>{Coord(3, 0), Coord(1, 0)} &&
                    s.launchingCoordinateRandomOffset.x == SeekerSettings().launchingCoordinateRandomOffset.x;
         }},
    };
    for (const auto& c : cases) {
        // A new capture per case, so a message from an earlier case cannot satisfy this one.
        TestSupport::LogCapture log;
        auto s = SeekerSettings::FromJson(c.json);
        // The key is matched with its quotes, so a longer key that merely contains it does not
        // count.
        EXPECT_TRUE(log.Contains("\"" + c.loggedKey + "\"")) << c.name;
        EXPECT_TRUE(c.fallback(*s)) << c.name;
        // Whatever was replaced, the outcome as a whole must be flyable, not just the one field.
        EXPECT_TRUE(s->CanLand()) << c.name;
    }
}

TEST(SeekerSettingsReader, BadValuesKeepTheirDefaults) {
    // Compared against a default-constructed object instead of literals, so these cases hold when
    // a default changes.
    const SeekerSettings defaults;
    struct Case {
        std::string json;
        std::function<bool(const SeekerSettings&)> kept;
    };
    // One case per kind of bad value: wrong type, out of range, a fraction where a whole number is
    // needed, a broken curve key and a negative jitter.
    const std::vector<Case> cases = {
        {With(R"("searchInterval": "soon")"),
         [&](const SeekerSettings& s) { return s.searchInterval == defaults.searchInterval; }},
        {With(R"("removePieceDelay": 1e9)"),
         [&](const SeekerSettings& s) { return s.removePieceDelay == defaults.removePieceDelay; }},
        {With(R"("launcherCeilingOffset": 1.5)"),
         [&](const SeekerSettings& s) { return s.launcherCeilingOffset == defaults.launcherCeilingOffset; }},
        {With(R"("turnRateOverTime": [{"time": 0, "value": "fast"}])"),
         [](const SeekerSettings& s) { return s.turnRateOverTime.length() == 0; }},
        {With(R"("launchingCoordinateRandomOffset": {"x": -1, "y": 0})"),
         [&](const SeekerSettings& s) {
             // The pair is refused as a whole: the y of 0 was fine by itself, yet it goes back to
             // its default along with x.
             return s.launchingCoordinateRandomOffset == defaults.launchingCoordinateRandomOffset;
         }},
    };
    for (const auto& c : cases) {
        TestSupport::LogCapture log;
        auto s = SeekerSettings::FromJson(c.json);
        // Exactly one error shows two things: the base document logs nothing by itself, and a bad
        // value is not reported twice.
        EXPECT_EQ(log.Errors().size(), 1u) << c.json;
        EXPECT_TRUE(c.kept(*s)) << c.json;
    }
    TestSupport::LogCapture log;
    // Cut off in the middle of an array, so there is not a single key to read.
    auto notJson = SeekerSettings::FromJson("[1, 2");
    EXPECT_FALSE(log.Errors().empty());
    EXPECT_TRUE(notJson->CanLand()) << "what cannot be read still flies on the fallbacks";
}

TEST(SeekerSettingsReader, ReadsEveryStoredValue) {
    TestSupport::LogCapture log;
    auto s = SeekerSettings::FromJson(
        With(R"("initialLaunchingFixedDelay": 0.1, "initialLaunchingFastConsecutiveDelay": 0.01,
        "launcherCeilingOffset": 2, "timeBeforeLockingTarget": 0.3, "searchInterval": 0.2, "launchingCeilingLimitOffset": 4,
        "launchingStartSpeed": 3, "launchingStartSpeedVariation": 1, "launchingCoordinateRandomOffset": {"x": 0.5, "y": 0.1},
        "minSpeedWhenDecelerating": 2, "accelerationOverTime": [{"time": 0, "value": 10}, {"time": 1, "value": 20}],
        "deceleration": 5, "decelerateAtDistancesLessThan": 1, "decelerateAtDistancesHigherThan": 50,
        "turnRateOverTime": [{"time": 0, "value": 360}], "turnRateDistanceModifier": [{"time": 0, "value": 90, "inTangent": 0, "outTangent": 0}],
        "ignoreTurnRateAtDistanceLessThan": 1.5, "removePieceDelay": 0.5)"));
    // Calling front on an empty list would be undefined, but the message after the check is
    // evaluated only when the check fails, and then there is an error to show.
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
    // The base has one aim, so the amount is 1 and the consecutive part is 0.01 x 1, giving 0.11
    // in total.
    EXPECT_FLOAT_EQ(s->GetDefaultLauncherDelay() +
                        s->GetConsecutiveLauncherDelay(s->DefaultAmountOfSeekers()),
                    0.1f + 0.01f);
    EXPECT_EQ(s->LauncherCeilingOffset(), 2);
    // Halfway between the keys 10 at time 0 and 20 at time 1.
    EXPECT_FLOAT_EQ(s->accelerationOverTime.Evaluate(0.5f), 15.0f);
    // The distance modifier is added to the rate over time and does not multiply it: 360 + 90 =
    // 450.
    EXPECT_FLOAT_EQ(s->GetTurnRate(0.0f, 0.0f), 450.0f);
    EXPECT_EQ(s->launchingCoordinateRandomOffset, Engine::Vector2(0.5f, 0.1f));
    EXPECT_FLOAT_EQ(s->RemovePieceDelay(), 0.5f);
}

TEST(SeekerSettingsReader, LoadsOnlyPlainNamesFromTheBoardSettings) {
    // The root has to be set before Load, which looks the settings up by name.
    Engine::Resources::SetRoot(BRISEVALE_RESOURCE_ROOT);
    {
        TestSupport::LogCapture log;
        auto shipped = SeekerSettings::Load();
        EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
        EXPECT_TRUE(shipped->CanLand());
        EXPECT_EQ(shipped->DefaultAmountOfSeekers(), 1);
    }
    // A path through the parent folder, an absolute path and a name with a space are among those
    // turned down. Load still hands back usable settings, so a caller gets something that can fly
    // after a refusal.
    for (const char* name : {"../GameBoard/PieceDefinitions", "/etc/passwd", "", "Seeker Settings"}) {
        TestSupport::LogCapture log;
        auto refused = SeekerSettings::Load(name);
        EXPECT_TRUE(log.Contains("is not a plain settings name")) << name;
        EXPECT_TRUE(refused->CanLand()) << name;
    }
}

TEST(PropellerComboSettings, SeekerCountsAndBatchDelays) {
    PropellerComboSettings s;
    struct Count {
        std::int32_t propellers, base, expected;
    };
    // With one propeller or none the base of 1 stands. From two on the answer is the limit, 3 by
    // default, which both lifts a base of 1 and cuts a base of 5.
    for (const Count c : {Count{1, 1, 1}, Count{2, 1, 3}, Count{3, 1, 3}, Count{0, 1, 1}, Count{2, 5, 3}})
        EXPECT_EQ(s.GetSeekerCount(c.propellers, c.base), c.expected) << c.propellers << " x " << c.base;
    for (std::int32_t i : {0, 1, 2})
        EXPECT_EQ(s.GetExtraLaunchDelay(i), 0.0f) << i;
    // The delay grows by 0.3 per full batch of three: indexes 0 to 2 wait nothing extra, 3 to 5
    // wait 0.3, and 7 is in the third batch with 2 x 0.3 = 0.6.
    for (std::int32_t i : {3, 4, 5})
        EXPECT_FLOAT_EQ(s.GetExtraLaunchDelay(i), 0.3f) << i;
    EXPECT_FLOAT_EQ(s.GetExtraLaunchDelay(7), 0.6f);
    // Dividing by a batch size of 0 must not happen, so sizes below 1 mean no extra delay at all.
    // With batches of three, index 9 would have waited 0.9.
    for (std::int32_t batch : {0, -2}) {
        s.seekersPerDelayBatch = batch;
        EXPECT_EQ(s.GetExtraLaunchDelay(9), 0.0f) << "no batches below 1";
    }
}

TEST(PropellerComboSettings, CarrySeekerCounts) {
    const PropellerComboSettings s;
    // The default allows one carry seeker as long as fewer than 10 exist in total, and none from
    // exactly 10 on.
    for (std::int32_t total = 0; total < 10; ++total)
        EXPECT_EQ(s.GetCarrySeekerCount(total), 1) << total;
    for (std::int32_t total : {10, 11, 40})
        EXPECT_EQ(s.GetCarrySeekerCount(total), 0) << total;
    // The result is the wanted count cut to the room left under the limit: 10 - 8 = 2 of the 3
    // fit. At 12 the room is negative and must give 0, and at 0 all 3 fit.
    EXPECT_EQ(PropellerComboSettings::CalculateCarrySeekerCount(3, 10, 8), 2);
    EXPECT_EQ(PropellerComboSettings::CalculateCarrySeekerCount(3, 10, 12), 0);
    EXPECT_EQ(PropellerComboSettings::CalculateCarrySeekerCount(3, 10, 0), 3);
}

TEST(PropellerComboSettings, SwitchesByComboTypeAndPayload) {
    PropellerComboSettings s;
    s.isEnabledForPropellerBomb = false;
    s.isEnabledForPropellerSuperMagic = false;
    s.isCarryEnabledForRockets = false;
    EXPECT_TRUE(s.ShouldDealNeighborDamage(ComboType::Propellers, false));
    EXPECT_FALSE(s.ShouldDealNeighborDamage(ComboType::PropellerBomb, false));
    // The payload flag makes no difference for the rocket combo. For the magic combo it chooses
    // the switch: without it the plain magic one, which is on, and with it the super magic one
    // turned off above.
    EXPECT_TRUE(s.ShouldDealNeighborDamage(ComboType::PropellerRocket, true));
    EXPECT_TRUE(s.ShouldDealNeighborDamage(ComboType::PropellerMagic, false));
    EXPECT_FALSE(s.ShouldDealNeighborDamage(ComboType::PropellerMagic, true));
    // Carrying, like a combo without a propeller, never deals neighbor damage, whatever the
    // switches say.
    EXPECT_FALSE(s.ShouldDealNeighborDamage(ComboType::PropellerCarry, false));
    EXPECT_FALSE(s.ShouldDealNeighborDamage(ComboType::Bombs, false));
    EXPECT_TRUE(s.IsCarryEnabled(PropellerCarryPayloadKind::Bomb));
    EXPECT_FALSE(s.IsCarryEnabled(PropellerCarryPayloadKind::Rockets));
    // A number that matches no known payload must answer false and not fall through to an enabled
    // kind.
    EXPECT_FALSE(s.IsCarryEnabled(static_cast<PropellerCarryPayloadKind>(17)));
}

TEST(PropellerComboSettings, ReaderKeepsDefaultsForBadValuesAndTheShippedFileIsClean) {
    TestSupport::LogCapture log;
    auto s = PropellerComboSettings::FromJson(
        R"({"comboPropellerSeekerLimit": 5000, "delayBetweenSeekerBatches": -1, "isEnabledForPropellers": "yes", "seekersPerDelayBatch": 2})");
    // One error for each of the three bad values: too large, negative, and text in place of a
    // boolean.
    EXPECT_EQ(log.Errors().size(), 3u);
    EXPECT_EQ(s->comboPropellerSeekerLimit, 3);
    EXPECT_FLOAT_EQ(s->delayBetweenSeekerBatches, 0.3f);
    EXPECT_TRUE(s->isEnabledForPropellers);
    // The valid key in the same document is still taken, so one bad value does not discard the
    // rest.
    EXPECT_EQ(s->seekersPerDelayBatch, 2);

    Engine::Resources::SetRoot(BRISEVALE_RESOURCE_ROOT);
    // A second capture, so the three errors provoked above are not counted against the shipped
    // file.
    TestSupport::LogCapture shippedLog;
    auto shipped = PropellerComboSettings::Load();
    EXPECT_TRUE(shippedLog.Errors().empty());
    EXPECT_EQ(shipped->GetSeekerCount(2, 1), 3);
}

} // namespace
} // namespace SeekerSettingsTest
