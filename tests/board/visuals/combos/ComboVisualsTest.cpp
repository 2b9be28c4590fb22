// The combo visuals through the real board: every combo of the combo table is shown by its system,
// bomb and rocket merges hand their lengths to the logic, the carry hides and shows its payload,
// and a combo-heavy level played with the visuals replays to the same hashes.

#include "board/engine/pieces/IPiece.h"
#include "board/engine/pieces/IPieceDefinition.h"
#include "board/engine/pieces/IPieces.h"
#include "board/engine/play/BoardInputTypes.h"
#include "board/rules/combos/CarriedComboEventInfo.h"
#include "board/rules/combos/PropellerCarryPayload.h"
#include "board/visuals/board/PrewarmPoolInstances.h"
#include "board/visuals/board/VisualPiece.h"
#include "board/visuals/combos/PowerComboVisuals.h"
#include "board/visuals/power_pieces/VisualMagic.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "tests/board/visuals/board/VisualBoardSession.h"

#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace ComboVisualsTest {
namespace {

using namespace VisualBoardTesting;

// The cell the tests tap to set off the combo. In the magics fixture its partner stands at (4, 3).
constexpr Coord PairAt{3, 3};

std::vector<std::string> Settings() {
    return {"SeekerSettings",         "TargetEvaluatorSettings", "TargetValueOverriderSettings",
            "PropellerComboSettings", "BombComboSettings",       "MagicComboSettings"};
}

// Whether the system showing combos of `type` has a routine running.
bool Showing(Engine::GameObject& root, ComboType type) {
    // Several types share a system, and a magic with bombs or rockets may be shown by either of
    // two, so both are asked. Types without a case, such as Propellers, count as not shown. The
    // root must carry the components asked for, since the results are not checked for null.
    switch (type) {
    case ComboType::Bombs:
        return root.GetComponent<VisualBombToBomb>()->IsShowingAnyCombo();
    case ComboType::BombRocket:
    case ComboType::BombRockets:
        return root.GetComponent<VisualBombToRocket>()->IsShowingAnyCombo();
    case ComboType::Rockets:
        return root.GetComponent<VisualRocketToRocket>()->IsShowingAnyCombo();
    case ComboType::Magics:
        return root.GetComponent<VisualMagicToMagic>()->IsShowingAnyCombo();
    case ComboType::MagicBombs:
    case ComboType::MagicRockets:
        return root.GetComponent<VisualMagicToBomb>()->IsShowingAnyCombo() ||
               root.GetComponent<VisualMagicToRocket>()->IsShowingAnyCombo();
    case ComboType::PropellerCarry:
        return root.GetComponent<VisualPropellerCarry>()->IsShowingAnyCombo();
    default:
        return false;
    }
}

// The combo fixtures do not refill: a blast that empties the board leaves it waiting for a
// shuffle that never comes. Settled here means the combos and their visuals are done.
bool CombosDone(const VisualSession& s) {
    // Running logic or a falling piece means more can still happen, so the pieces and views need
    // no look yet.
    if (s.board->GetSystem<PowerComboSystem>()->HasAnyLogicRunning() || s.gravity->AnyFalling()) return false;
    for (IPiece* piece : s.board->Pieces().IteratePieces(CellsFilter::AllCells))
        if (piece->Busyness().Get() != nullptr) return false;
    // BombRockets and MagicRockets are left out because Showing treats them like BombRocket and
    // MagicBombs.
    for (ComboType type : {ComboType::Bombs, ComboType::BombRocket, ComboType::Rockets, ComboType::Magics,
                           ComboType::MagicBombs, ComboType::PropellerCarry})
        if (Showing(*s.root, type)) return false;
    return true;
}

// Frames until the combos are done for a while; the frames seen go to `each`.
bool SettleCombos(
    VisualSession& s, const std::function<void()>& each = [] {}) {
    int quiet = 0;
    for (int i = 0; i < 3000; ++i) {
        s.Frame();
        each();
        // Any activity resets the count, so it takes 30 quiet frames in a row. A short pause
        // between a combo and the one it sets off does not pass for the end.
        quiet = CombosDone(s) ? quiet + 1 : 0;
        if (quiet >= 30) return true;
    }
    // After 3000 frames the failure is recorded here, and false lets the caller stop with its own
    // assertion.
    ADD_FAILURE() << "the combos did not end";
    return false;
}

// What was true at the moment a combo started, copied out because the logic's state may have
// changed by the time the test looks.
struct Started {
    ComboType type;
    float mergeDuration;
    float pendingMergeDuration;
};

struct Case {
    const char* fixture;
    ComboType type;
    // The merge length the view hands to the logic; none where no view writes one.
    std::optional<float> merge;
    // When false, nothing is checked about showing; it does not claim that the combo stays unseen.
    bool shownBySystem;
};

// The tapped pair and the expected type of each fixture. One and two rockets with a bomb merge
// equally long, and both carry rows have the same type with a different payload.
const Case kCases[] = {
    {"power_combo_bombs", ComboType::Bombs, 0.55f, true},
    {"power_combo_rockets", ComboType::Rockets, 0.45f, true},
    {"power_combo_bomb_rocket", ComboType::BombRocket, 0.65f, true},
    {"power_combo_bomb_rockets", ComboType::BombRockets, 0.65f, true},
    {"power_combo_magics", ComboType::Magics, std::nullopt, true},
    {"power_combo_magic_bomb", ComboType::MagicBombs, std::nullopt, false},
    {"power_combo_magic_rockets", ComboType::MagicRockets, std::nullopt, false},
    {"power_combo_magic_propeller", ComboType::PropellerMagic, std::nullopt, false},
    {"power_combo_propellers", ComboType::Propellers, std::nullopt, false},
    {"power_combo_propeller_bomb", ComboType::PropellerCarry, std::nullopt, true},
    {"power_combo_propeller_rocket", ComboType::PropellerCarry, std::nullopt, true},
};

TEST(ComboVisualsTest, EveryComboOfTheTableIsShownAndHandsOnItsMergeLength) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.fixture);
        // A new world for each row, so no pools or pieces pass from one combo to the next.
        VisualBoardWorld world(Settings());
        VisualSession s(world, c.fixture, true);
        ASSERT_TRUE(s.Ready());
        ASSERT_TRUE(s.Settle());
        auto* combos = s.board->GetSystem<PowerComboSystem>();
        std::vector<Started> started;
        auto subscription = combos->ComboStarted().Subscribe([&started](const ComboEventInfo& info) {
            float pending = 0.0f;
            // Rocket pairs keep the merge length in their own state too. For other combos the
            // value stays 0.
            if (auto rockets = std::dynamic_pointer_cast<RocketToRocket>(info.Logic))
                pending = rockets->GetActiveRocketState()
                              ? rockets->GetActiveRocketState()->PendingMergeDuration
                              : 0.0f;
            started.push_back({info.Type, info.Input ? info.Input->MergeAnimationDuration() : 0.0f, pending});
        });
        bool shown = false;
        s.ClickAt(PairAt);
        // Showing is sampled on each frame and latched, because by the time the combos have
        // settled the routine is over.
        ASSERT_TRUE(SettleCombos(s, [&] { shown = shown || Showing(*s.root, c.type); }));
        ASSERT_FALSE(started.empty());
        // A blast can set off further combos, so the first one started is the one that belongs to
        // the tap.
        EXPECT_EQ(started.front().type, c.type);
        if (c.merge) {
            EXPECT_FLOAT_EQ(started.front().mergeDuration, *c.merge);
        }
        // The length must reach the rockets' state as well as the input: 0.45 in both places.
        // Reading `*c.merge` is valid because the Rockets row has a value.
        if (c.type == ComboType::Rockets) EXPECT_FLOAT_EQ(started.front().pendingMergeDuration, *c.merge);
        if (c.shownBySystem) EXPECT_TRUE(shown);
    }
}

TEST(ComboVisualsTest, TheBombAndRocketSystemReadiesItsHeadsWhenTheBoardIsBound) {
    VisualBoardWorld world(Settings());
    VisualSession s(world, "power_combo_bomb_rocket", true);
    ASSERT_TRUE(s.Ready());
    auto* system = s.root->GetComponent<VisualBombToRocket>();
    ASSERT_NE(system, nullptr);
    ASSERT_NE(system->rocketHeadTemplate, nullptr);
    // No tap and no frame is asked for before the count, so these instances come from setting up
    // the session.
    auto pool = world.poolsCache->GetOrCreate(GameBoardPoolIds::BOARD_EFFECTS_ID, nullptr);
    EXPECT_GE(pool->GetAmountOfPrefabInstancesInPool(system->rocketHeadTemplate),
              system->rocketHeadPrewarmCount);
    // The merge effect is optional, unlike the rocket head required above.
    if (system->mergeEffectTemplate != nullptr)
        EXPECT_GE(pool->GetAmountOfPrefabInstancesInPool(system->mergeEffectTemplate), 1);
}

TEST(ComboVisualsTest, TheOtherMagicDisappearsWithinTheComboStart) {
    VisualBoardWorld world(Settings());
    VisualSession s(world, "power_combo_magics", true);
    ASSERT_TRUE(s.Settle());
    VisualPiece* other = s.visualBoard->TryGetVisualPiece({4, 3});
    VisualPiece* active = s.visualBoard->TryGetVisualPiece(PairAt);
    ASSERT_NE(other, nullptr);
    ASSERT_NE(active, nullptr);
    auto* magic = active->gameObject()->GetComponent<VisualMagic>();
    ASSERT_NE(magic, nullptr);
    std::vector<bool> otherShownAtStart;
    // -1 means never measured, so the 0 expected at the end also proves that the callback got as
    // far as reading it.
    int chargesAtStart = -1;
    auto subscription =
        s.board->GetSystem<PowerComboSystem>()->ComboStarted().Subscribe([&](const ComboEventInfo& info) {
            auto logic = std::dynamic_pointer_cast<MagicToMagic>(info.Logic);
            if (logic == nullptr) return;
            VisualPiece* a = s.visualBoard->GetVisualPiece(logic->ActivePiece());
            // Looks at the cluster's other pieces from inside the start event. A later look could
            // not tell whether they were hidden in time.
            for (IPiece* piece : logic->GetClusterPieces())
                if (piece != logic->ActivePiece())
                    if (VisualPiece* v = s.visualBoard->GetVisualPiece(piece))
                        otherShownAtStart.push_back(v->gameObject()->activeSelf());
            if (a != nullptr)
                chargesAtStart = a->gameObject()->GetComponent<VisualMagic>()->ComboChargesCompleted();
        });
    s.ClickAt(PairAt);
    ASSERT_TRUE(SettleCombos(s));
    ASSERT_FALSE(otherShownAtStart.empty());
    for (bool shown : otherShownAtStart)
        EXPECT_FALSE(shown) << "hidden before the board's logic goes on";
    EXPECT_EQ(chargesAtStart, 0);
}

TEST(ComboVisualsTest, ACarriedBombHidesInFlightAndShowsWhereItGoesOff) {
    VisualBoardWorld world(Settings());
    VisualSession s(world, "power_combo_propeller_bomb", true);
    ASSERT_TRUE(s.Settle());
    auto* combos = s.board->GetSystem<PowerComboSystem>();
    std::vector<VisualPiece*> payloadViews;
    std::vector<bool> shownAtStart;
    auto started = combos->ComboStarted().Subscribe([&](const ComboEventInfo& info) {
        auto carry = std::dynamic_pointer_cast<PropellerCarryCombo>(info.Logic);
        if (carry == nullptr || carry->Payload() == nullptr) return;
        // The views are noted at the start, since the later callback is not given the payload.
        for (IPiece* piece : carry->Payload()->PayloadPieces())
            if (VisualPiece* view = s.visualBoard->GetVisualPiece(piece)) {
                payloadViews.push_back(view);
                shownAtStart.push_back(view->gameObject()->activeSelf());
            }
    });
    // Empty until the carried combo fires, which lets the frame check below tell the flight from
    // what follows.
    std::optional<Engine::Vector3> destination;
    std::vector<Engine::Vector3> shownAt;
    auto activated = combos->CarriedComboActivated().Subscribe([&](const CarriedComboEventInfo& info) {
        const auto world = s.visualBoard->BoardPosToWorldPos(
            {static_cast<float>(info.Destination.x), static_cast<float>(info.Destination.y)});
        // The height is set to 0 because only x and y are compared with the views.
        destination = Engine::Vector3(world.x, world.y, 0.0f);
        for (VisualPiece* view : payloadViews)
            if (view->gameObject()->activeSelf()) shownAt.push_back(view->transform()->position());
    });
    bool hiddenInFlight = false;
    s.ClickAt(PairAt);
    ASSERT_TRUE(SettleCombos(s, [&] {
        // Counts only frames after the payload is known and before the destination is set. A view
        // hidden later, when its bomb is gone, proves nothing about the flight.
        if (!payloadViews.empty() && !destination && !payloadViews.front()->gameObject()->activeSelf())
            hiddenInFlight = true;
    }));
    ASSERT_FALSE(payloadViews.empty()) << "the propeller carried the bomb";
    for (bool shown : shownAtStart)
        EXPECT_FALSE(shown);
    EXPECT_TRUE(hiddenInFlight);
    ASSERT_TRUE(destination.has_value());
    // Only active views were noted, so equal sizes mean that all of the payload was visible at
    // that moment.
    ASSERT_EQ(shownAt.size(), payloadViews.size()) << "shown again as the carried combo fires";
    for (const Engine::Vector3& at : shownAt) {
        EXPECT_FLOAT_EQ(at.x, destination->x);
        EXPECT_FLOAT_EQ(at.y, destination->y);
    }
}

// Taps a power piece next to another while there is one, else any move.
std::optional<Coord> NextTap(const VisualSession& s) {
    const auto isPower = [&s](Coord at) {
        const ICell* cell = s.board->Cells().Get(at, CellsFilter::OnlyEnabledCells);
        // Disabled cells and cells off the board can come up as neighbours, so a null cell or
        // piece simply counts as no power piece.
        const IPiece* piece = cell != nullptr ? cell->GetPiece() : nullptr;
        if (piece == nullptr) return false;
        const std::string& id = piece->Definition().Id();
        return id == "h" || id == "b" || id == "m" || id == "p";
    };
    // Goes from the top row down and from left to right. Looking right and below is enough,
    // because a pair is met first at its left or upper cell: for (3, 3) and (4, 3) the tap is (3,
    // 3).
    for (std::int32_t y = 8; y >= 0; --y)
        for (std::int32_t x = 0; x < 9; ++x)
            if (isPower({x, y}) && (isPower({x + 1, y}) || isPower({x, y - 1}))) return Coord{x, y};
    return s.FindMove();
}

TEST(ComboVisualsTest, AComboHeavyLevelWithTheVisualsReplaysToTheSameHashes) {
    VisualBoardWorld world(Settings());
    VisualSession played(world, "power_combo_replay", true);
    ASSERT_TRUE(played.Settle());
    for (int taps = 0; taps < 8 && !played.Ended(); ++taps) {
        const auto at = NextTap(played);
        // No move left ends the round early; the check on the number of taps below keeps a very
        // short game from passing.
        if (!at) break;
        played.ClickAt(*at);
        ASSERT_TRUE(played.Settle());
    }
    ASSERT_GE(played.taps.size(), 5u);

    VisualSession replay(world, "power_combo_replay", true);
    for (const Tap& tap : played.taps) {
        // Each tap goes in at the frame count it was recorded with. A tap one frame off would
        // shift the logic and change the hashes.
        while (replay.board->FrameCount() < tap.frame)
            replay.Frame();
        replay.visualBoard->RegisterInput(DetectedInput(tap.at));
    }
    // Runs on to the same number of ticks, since the comparison covers the lengths as well as the
    // values.
    while (replay.hashes.size() < played.hashes.size())
        replay.Frame();
    EXPECT_EQ(replay.hashes, played.hashes);
}

// A bare board waits what the combo views wait: each combo of the table, and the combo-heavy
// level, tapped on the drawn board and replayed without views, give the same tick hashes.
TEST(ComboVisualsTest, EachComboPlaysTickForTickWithoutTheViews) {
    VisualBoardWorld world(Settings());
    std::vector<const char*> fixtures{"power_combo_replay"};
    for (const Case& c : kCases)
        fixtures.push_back(c.fixture);
    for (const char* fixture : fixtures) {
        SCOPED_TRACE(fixture);
        std::vector<std::uint64_t> drawn;
        std::vector<Tap> taps;
        {
            // Lives only in this block, so the drawn session is gone before the bare one opens;
            // its hashes and taps are copied out first.
            VisualSession played(world, fixture, true);
            ASSERT_TRUE(played.Settle());
            for (int i = 0; i < 8 && !played.Ended(); ++i) {
                const auto at = NextTap(played);
                if (!at) break;
                played.ClickAt(*at);
                // Waits for the combos and not for the whole board, because the table's fixtures
                // do not refill.
                ASSERT_TRUE(SettleCombos(played));
                // A table fixture is done after its one combo, while the replay level goes on for
                // up to eight taps.
                if (played.taps.empty() || std::string(fixture) != "power_combo_replay") break;
            }
            ASSERT_FALSE(played.taps.empty());
            drawn = played.hashes;
            taps = played.taps;
        }
        VisualSession alone(world, fixture, false);
        for (const Tap& tap : taps) {
            while (alone.board->FrameCount() < tap.frame)
                alone.Frame();
            // There is no drawn board to register the tap with, so it goes straight to the input.
            alone.input->HandleInput(DetectedInput(tap.at), false);
        }
        while (alone.hashes.size() < drawn.size())
            alone.Frame();
        // Counts the equal ticks from the start so that a failure names the first that differs: 4
        // equal ticks give tick 5. The loop above has made `alone.hashes` long enough to index.
        std::size_t same = 0;
        while (same < drawn.size() && alone.hashes[same] == drawn[same])
            ++same;
        EXPECT_EQ(same, drawn.size()) << "the bare board parts from the drawn one at tick " << same + 1;
    }
}

} // namespace
} // namespace ComboVisualsTest
