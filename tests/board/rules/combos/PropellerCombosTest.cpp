/*
 * Exercises combos that contain a propeller, both through the board's tap path and by preparing
 * the combo objects directly. A tap on a cluster raises a start event, marks and collects the
 * swallowed pieces, and leaves the surviving propeller to be hit when the board next ticks. Checks
 * made right after the tap therefore see the preparation, while those after running the board out
 * see seekers, strikes and neighbour damage. Each test builds its own bench, so recorded events,
 * goals and attacks don't carry over between tests.
 */
#include "board/rules/combos/PropellerCombos.h"

#include "board/rules/combos/PropellerComboStates.h"
#include "board/rules/combos/RemovedByComboState.h"
#include "tests/board/rules/seekers/SeekerFixture.h"

#include <gtest/gtest.h>

namespace PropellerCombosTest {
namespace {

using namespace SeekerTestSupport;

// One seeker per plain propeller; carrying switched off, so bombs and rockets with a propeller
// reach the placeholder.
struct ComboBench {
    // The settings object is shared with the caller and both carry flags are overwritten here. Any
    // other flag the caller set beforehand is left as it was, which is how a test can switch off a
    // single combo's damage.
    explicit ComboBench(
        std::shared_ptr<PropellerComboSettings> combo = std::make_shared<PropellerComboSettings>()) {
        combo->isCarryEnabledForBomb = false;
        combo->isCarryEnabledForRocket = false;
        auto settings = TestSettings();
        settings->launchingCoords = {Coord(1, 0)};
        SeekerBoard::Options options;
        options.settings = settings;
        options.comboSettings = combo;
        options.withCombos = true;
        f = std::make_unique<SeekerBoard>(options);
        // Five entries, more than the three seekers of the largest swarm here, so a count of 3
        // isn't the result of the list running out.
        f->targets->ranking = {{0, 8}, {6, 8}, {3, 8}, {1, 8}, {5, 8}};
        // Both callbacks capture this, so the bench has to stay at one address while they are
        // subscribed.
        started = f->combos->ComboStarted().Subscribe(
            [this](const ComboEventInfo& info) { events.push_back(info); });
        collected =
            f->board->Pieces().PieceCollectedForGoal().Subscribe([this](IPiece* p) { goals.push_back(p); });
    }
    // Drops the subscriptions before any member is destroyed, while the vectors the callbacks
    // write to and the board still exist.
    ~ComboBench() {
        started = Engine::Subscription();
        collected = Engine::Subscription();
    }
    void Tap(std::vector<Coord> cluster, Coord at) {
        f->board->RunLogic(f->combos->DoCombo(std::move(cluster), at));
    }
    // Compares addresses only, so it also works for a piece that has already left its cell.
    bool Collected(IPiece* p) const { return std::find(goals.begin(), goals.end(), p) != goals.end(); }

    std::unique_ptr<SeekerBoard> f;
    std::vector<ComboEventInfo> events;
    std::vector<IPiece*> goals;
    Engine::Subscription started;
    Engine::Subscription collected;
};

TEST(PropellerCombos, PropellersMergeIntoTheTappedOneWhichLaunchesACappedSwarm) {
    ComboBench b;
    SeekerBoard& f = *b.f;
    IPiece* left = f.Put("p", Coord(2, 2));
    IPiece* tapped = f.Put("p", Coord(3, 2));
    IPiece* right = f.Put("p", Coord(3, 3));
    b.Tap({{2, 2}, {3, 2}, {3, 3}}, Coord(3, 2));
    ASSERT_EQ(b.events.size(), 1u);
    EXPECT_EQ(b.events[0].Type, ComboType::Propellers);
    auto* logic = dynamic_cast<PropellerToPropellerCombo*>(b.events[0].Logic.get());
    ASSERT_NE(logic, nullptr);
    EXPECT_EQ(logic->ActivePropeller(), tapped);
    const auto* activation = tapped->GetState<PropellerComboActivationState>();
    ASSERT_NE(activation, nullptr);
    // The count includes the tapped propeller: one tapped plus two swallowed.
    EXPECT_EQ(activation->PropellerCount, 3);
    for (IPiece* swallowed : {left, right}) {
        EXPECT_NE(swallowed->GetState<RemovedByComboState>(), nullptr);
        EXPECT_TRUE(b.Collected(swallowed));
        // No tick has been run by the test yet, so the swallowed pieces leave their cells as part
        // of the tap itself.
        EXPECT_EQ(swallowed->Cell(), nullptr);
    }
    f.RunOut();
    EXPECT_EQ(f.created.size(), 3u) << "1 + 2 x 2 seekers, capped at 3";
    EXPECT_EQ(f.SeekerStrikes().size(), 3u);
    // (4, 2) touches the tapped cell (3, 2) but neither (2, 2) nor (3, 3), so the attack can't be
    // put down to a swallowed propeller's neighbourhood.
    EXPECT_EQ(f.AttacksOn(Coord(4, 2), false), 1) << "neighbour damage around the tapped cell";
}

TEST(PropellerCombos, WithoutAnActivePieceTheFirstPropellerGoesOff) {
    ComboBench b;
    SeekerBoard& f = *b.f;
    IPiece* first = f.Put("p", Coord(1, 1));
    IPiece* second = f.Put("p", Coord(2, 1));
    IPiece* bomb = f.Put("b", Coord(3, 1));
    // The bomb comes first in the list, so the choice must skip non-propellers. The tapped
    // coordinate is the second propeller's cell, yet with a null active piece it has no say in
    // which one is picked.
    auto input = std::make_shared<ComboLogicInput>(std::vector<IPiece*>{bomb, first, second}, nullptr,
                                                   Coord(2, 1), std::unordered_map<const IPiece*, Coord>{});
    PropellerToPropellerCombo combo(*f.board);
    // Only Prepare is called, so the states checked below are all set before the combo runs.
    combo.Prepare(input);
    EXPECT_EQ(combo.ActivePropeller(), first);
    EXPECT_EQ(first->GetState<PropellerComboActivationState>()->PropellerCount, 2) << "only propellers count";
    const auto* damage = first->GetState<PropellerComboNeighborDamageState>();
    ASSERT_NE(damage, nullptr);
    // The damage origin is the coordinate from the input, not the cell (1, 1) of the propeller
    // that goes off.
    EXPECT_EQ(damage->ComboOrigin, Coord(2, 1));
    EXPECT_EQ(damage->ComboType, ComboType::Propellers);
    EXPECT_NE(bomb->GetState<RemovedByComboState>(), nullptr);
    EXPECT_NE(second->GetState<RemovedByComboState>(), nullptr);
}

TEST(PropellerCombos, PropellerBombSwallowsTheBombAndHitsAroundTheTappedCell) {
    ComboBench b;
    SeekerBoard& f = *b.f;
    IPiece* propeller = f.Put("p", Coord(2, 2));
    IPiece* bomb = f.Put("b", Coord(3, 2));
    b.Tap({{2, 2}, {3, 2}}, Coord(3, 2));
    ASSERT_EQ(b.events.size(), 1u);
    EXPECT_EQ(b.events[0].Type, ComboType::PropellerBomb);
    EXPECT_TRUE(b.Collected(bomb));
    EXPECT_NE(bomb->GetState<RemovedByComboState>(), nullptr);
    f.RunOut();
    EXPECT_FALSE(bomb->IsDying()) << "the bomb never fires";
    EXPECT_TRUE(propeller->IsDying());
    EXPECT_EQ(propeller->GetState<PropellerComboActivationState>(), nullptr) << "a single propeller's swarm";
    EXPECT_EQ(f.created.size(), 1u);
    // Neighbours of the tapped cell (3, 2), leaving out (2, 2) where the propeller itself stands.
    for (Coord n : {Coord(3, 3), Coord(4, 2), Coord(3, 1)})
        EXPECT_EQ(f.AttacksOn(n, false), 1) << n.ToString();
    // Neighbours of the propeller's cell (2, 2), leaving out the tapped cell (3, 2). None of them
    // borders (3, 2), so a hit here would mean the damage was centred on the wrong piece.
    for (Coord n : {Coord(1, 2), Coord(2, 3), Coord(2, 1)})
        EXPECT_EQ(f.AttacksOn(n, false), 0) << "not the propeller's own ring " << n.ToString();
}

TEST(PropellerCombos, PropellerRocketWithItsDamageSwitchedOffOnlyLaunches) {
    auto combo = std::make_shared<PropellerComboSettings>();
    // Set before the bench is built, which changes only the carry flags.
    combo->isEnabledForPropellerRocket = false;
    ComboBench b(combo);
    SeekerBoard& f = *b.f;
    f.Put("p", Coord(2, 2));
    IPiece* rocket = f.Put("h", Coord(2, 3));
    b.Tap({{2, 2}, {2, 3}}, Coord(2, 3));
    ASSERT_EQ(b.events.size(), 1u);
    EXPECT_EQ(b.events[0].Type, ComboType::PropellerRocket);
    f.RunOut();
    EXPECT_FALSE(rocket->IsDying());
    EXPECT_EQ(f.created.size(), 1u);
    // The rings of both (2, 2) and (2, 3) without the two cells themselves, so damage centred on
    // either piece would show up.
    for (Coord n : {Coord(1, 2), Coord(3, 2), Coord(2, 1), Coord(1, 3), Coord(3, 3), Coord(2, 4)})
        EXPECT_EQ(f.AttacksOn(n, false), 0) << n.ToString();
}

TEST(PropellerCombos, TheHitIsQueuedInTheFirstStepAndSkippedForADepartedPropeller) {
    ComboBench b;
    SeekerBoard& f = *b.f;
    IPiece* propeller = f.Put("p", Coord(2, 2));
    f.Put("b", Coord(3, 2));
    b.Tap({{2, 2}, {3, 2}}, Coord(2, 2));
    EXPECT_FALSE(propeller->IsDying());
    f.Tick(); // the hit queued by the combo's first step resolves
    EXPECT_TRUE(propeller->IsDying());

    IPiece* other = f.Put("p", Coord(5, 5));
    IPiece* otherBomb = f.Put("b", Coord(5, 6));
    PropellerComboPlaceholder placeholder(*f.board, ComboType::PropellerBomb);
    placeholder.Prepare(std::make_shared<ComboLogicInput>(std::vector<IPiece*>{otherBomb, other}, otherBomb,
                                                          Coord(5, 6),
                                                          std::unordered_map<const IPiece*, Coord>{}));
    EXPECT_EQ(placeholder.PropellerPiece(), other) << "the first propeller of the group, whatever was tapped";
    // Taking the propeller off its cell before the run stands for a piece that left the board
    // between being grouped and being hit.
    other->SetCell(nullptr);
    // The first half of the test has already logged attacks; only entries from this index on
    // belong to the second run.
    const std::size_t before = f.cellAttacks.size();
    auto keep = std::make_shared<PropellerComboPlaceholder>(*f.board, ComboType::PropellerBomb);
    keep->Prepare(std::make_shared<ComboLogicInput>(std::vector<IPiece*>{other}, other, Coord(5, 6),
                                                    std::unordered_map<const IPiece*, Coord>{}));
    f.board->RunLogic(keep->Run());
    f.Tick();
    EXPECT_FALSE(other->IsDying());
    // (5, 5) is the cell the propeller has left. The hit must not fall back on that old position.
    for (std::size_t i = before; i < f.cellAttacks.size(); ++i)
        EXPECT_NE(f.cellAttacks[i].at, Coord(5, 5));
}

} // namespace
} // namespace PropellerCombosTest
