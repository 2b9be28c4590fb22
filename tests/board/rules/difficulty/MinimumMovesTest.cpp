/*
 * Checks that a level starts with at least the minimum number of moves, and that a provider
 * registered later replaces the default minimum. Both tests take their provider from
 * MinimumMovesSystem, hand it to a MovesTracker, load a level and read CurrentMoves afterwards.
 */
#include "board/rules/difficulty/DifficultyServices.h"
#include "tests/support/board/BoardScenario.h"

#include <gtest/gtest.h>

namespace MinimumMovesTest {
namespace {

using namespace BoardTest;

struct StartCase {
    const char* name;
    std::int32_t levelMoves;
    std::int32_t adjustment;
    std::int32_t startMoves;
};

class MinimumMovesStart : public ::testing::TestWithParam<StartCase> {};

TEST_P(MinimumMovesStart, ALevelStartsWithAtLeastTheRegistrysMinimum) {
    const StartCase& c = GetParam();
    BoardEngine::MinimumMovesSystem minimumMoves;
    BoardScenario s({"RR"}, ScenarioOptions{.moves = c.levelMoves});
    BoardEngine::MovesTracker tracker(*s.input, minimumMoves.minimumMovesProvider);
    auto adjustment = std::make_shared<BoardEngine::MovesAdjustmentResult>();
    adjustment->TotalMovesAdjustment = c.adjustment;
    // Has to be in the tracker before the level loads, since the load works out the start: 30
    // moves less 25 leave 5, and 5 is raised to 12.
    tracker.AddMovesAdjustmentResult(adjustment);
    std::vector<std::int32_t> announced;
    // Subscribed ahead of the load to catch what it announces. The comparison below wants exactly
    // one value, so announcing 10 and then 12 would fail.
    auto heard =
        tracker.MovesAmountChanged().Subscribe([&](std::int32_t moves) { announced.push_back(moves); });
    tracker.LoadLevelData(*s.level);
    EXPECT_EQ(tracker.CurrentMoves(), c.startMoves);
    EXPECT_EQ(announced, std::vector<std::int32_t>{c.startMoves});
}

INSTANTIATE_TEST_SUITE_P(Cases, MinimumMovesStart,
                         ::testing::Values(StartCase{"TenRiseToTwelve", 10, 0, 12},
                                           StartCase{"ThirtyLessTwentyFiveRiseToTwelve", 30, -25, 12},
                                           StartCase{"TwentyFiveStay", 25, 0, 25}),
                         [](const auto& info) { return std::string(info.param.name); });

class Seven final : public BoardEngine::IMinimumMovesProvider {
public:
    std::int32_t GetMinimumMoves() const override { return 7; }
};

TEST(MinimumMovesSystem, OffersOneRegistryWhoseLatestProviderDecides) {
    BoardEngine::MinimumMovesSystem minimumMoves;
    // Registry and provider are one object seen through two interfaces, so a later Register also
    // reaches users of the provider pointer.
    EXPECT_EQ(
        dynamic_cast<BoardEngine::IMinimumMovesProvider*>(minimumMoves.minimumMovesProviderRegistry.get()),
        minimumMoves.minimumMovesProvider.get());
    EXPECT_EQ(minimumMoves.minimumMovesProvider->GetMinimumMoves(), 12);
    minimumMoves.minimumMovesProviderRegistry->Register(std::make_shared<Seven>());
    // Five lies below both 7 and 12, so a start of 7 shows that the newest provider decides alone;
    // taking the larger minimum would give 12.
    BoardScenario s({"RR"}, ScenarioOptions{.moves = 5});
    BoardEngine::MovesTracker tracker(*s.input, minimumMoves.minimumMovesProvider);
    tracker.LoadLevelData(*s.level);
    EXPECT_EQ(tracker.CurrentMoves(), 7);
}

} // namespace
} // namespace MinimumMovesTest
