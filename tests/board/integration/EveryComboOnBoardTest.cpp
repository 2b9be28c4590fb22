#include "board/engine/grid/ICell.h"
#include "board/rules/combos/CombosLogicFactoryMap.h"
#include "board/rules/combos/PropellerCarryCombo.h"
#include "platform/engine/storage/Resources.h"
#include "tests/board/integration/PowerBoardFixture.h"

#include <algorithm>
#include <functional>
#include <sstream>

namespace PowerBoardIntegration {

namespace EveryComboOnBoardTest {
namespace {

using Cells = std::set<std::pair<std::int32_t, std::int32_t>>;

constexpr std::int32_t kSize = 7; // the combo fixtures are 7x7
constexpr const char* kSeekerId = "PropellerSeeker";

// The red cells of the combo fixtures' filler, outside the middle row's combo pieces.
const Cells kRedFiller = {{0, 6}, {4, 6}, {3, 5}, {2, 4}, {6, 4}, {1, 3},
                          {0, 2}, {4, 2}, {3, 1}, {2, 0}, {6, 0}};

Cells AllCells() {
    Cells cells;
    for (std::int32_t x = 0; x < kSize; ++x)
        for (std::int32_t y = 0; y < kSize; ++y)
            cells.emplace(x, y);
    return cells;
}

Cells NeighboursOf(Coord c) {
    Cells cells;
    for (Coord d : {Coord(1, 0), Coord(-1, 0), Coord(0, 1), Coord(0, -1)}) {
        const Coord n = c + d;
        if (n.x >= 0 && n.x < kSize && n.y >= 0 && n.y < kSize) cells.emplace(n.x, n.y);
    }
    return cells;
}

// The propeller combos hit the propeller's own cell to set it off, and its neighbours.
Cells NeighboursAndOwnCell(Coord c) {
    Cells cells = NeighboursOf(c);
    cells.emplace(c.x, c.y);
    return cells;
}

bool Includes(const Cells& all, const Cells& part) {
    return std::includes(all.begin(), all.end(), part.begin(), part.end());
}

std::string Show(const Cells& cells) {
    std::ostringstream out;
    for (const auto& [x, y] : cells)
        out << "(" << x << "," << y << ")";
    return out.str();
}

// Writes the shipped propeller combo settings, with carrying a single bomb or rocket switched off
// when asked, for the next board; the resource root is the fixture's fresh temporary folder.
void WritePropellerComboSettings(bool carrySingles) {
    std::string text = TestSupport::ReadFile(TestSupport::ResourceRoot::GameResources() /
                                             "GameBoardSettings" / "PropellerComboSettings.json");
    if (!carrySingles)
        for (const std::string key :
             {"\"isCarryEnabledForBomb\": true", "\"isCarryEnabledForRocket\": true"}) {
            const auto at = text.find(key);
            if (at == std::string::npos)
                ADD_FAILURE() << "the shipped settings have no " << key;
            else
                text.replace(at, key.size(), key.substr(0, key.size() - 4) + "false");
        }
    TestSupport::WriteFile(Engine::Resources::Root() / "GameBoardSettings" / "PropellerComboSettings.json",
                           text);
}

// A power board that also records the pieces made after the start and what the combos were.
class RecordingBoard {
public:
    explicit RecordingBoard(const std::string& fixture) : board(fixture) {
        if (!board.Ready()) return;
        subscriptions_.push_back(board.board->Pieces().PieceAdded().Subscribe([this](IPiece* piece) {
            const ICell* cell = piece->Cell();
            added.push_back({piece->Definition().Id(), cell != nullptr ? cell->coord() : Coord(-100, -100)});
        }));
        subscriptions_.push_back(board.combos->ComboStarted().Subscribe(
            [this](const ComboEventInfo& info) { logics.push_back(info.Logic); }));
    }
    ~RecordingBoard() { subscriptions_.clear(); }

    // The cells where pieces of this type were made on the board.
    Cells MadeOn(const std::string& id) const {
        Cells cells;
        for (const auto& [pieceId, at] : added)
            if (pieceId == id && at.x >= 0) cells.emplace(at.x, at.y);
        return cells;
    }
    std::int32_t Made(const std::string& id) const {
        return static_cast<std::int32_t>(
            std::count_if(added.begin(), added.end(), [&id](const auto& a) { return a.first == id; }));
    }
    std::int32_t AttacksBy(const std::string& attackerId) const {
        return static_cast<std::int32_t>(
            std::count_if(board.cellAttacks.begin(), board.cellAttacks.end(),
                          [&attackerId](const CellAttackRecord& a) { return a.attackerId == attackerId; }));
    }
    Cells ActivationOrigins(const std::string& id) const {
        Cells cells;
        for (const auto& a : board.activations)
            if (a.pieceId == id) cells.emplace(a.origin.x, a.origin.y);
        return cells;
    }
    // Every board cell that took any attack.
    Cells AttackedCells() const {
        Cells cells;
        for (const auto& a : board.cellAttacks)
            if (board.board->Cells().Get(a.at) != nullptr) cells.emplace(a.at.x, a.at.y);
        return cells;
    }
    // Untargeted power hits (the propellers' neighbour damage among them).
    Cells UnattributedHits() const { return board.CellsHitBy(false, ""); }
    std::string WhyNotSettled() const {
        std::ostringstream out;
        out << "stable " << board.stability->IsBoardStable() << " interactable "
            << board.input->IsBoardInteractable() << " logic " << board.combos->HasAnyLogicRunning() << " p "
            << board.Count("p") << " m " << board.Count("m") << " seekers " << board.Count(kSeekerId)
            << " busy:";
        board.board->Pieces().IterateAllPieces([&out](IPiece* piece) {
            if (piece->IsBusy() || piece->IsDying())
                out << " " << piece->Definition().Id() << (piece->IsDying() ? "(dying)" : "");
        });
        return out.str();
    }
    bool NothingBusy() const {
        bool busy = false;
        board.board->Pieces().IterateAllPieces([&busy](IPiece* piece) { busy = busy || piece->IsBusy(); });
        return !busy;
    }

    PowerBoard board;
    std::vector<std::pair<std::string, Coord>> added;
    std::vector<std::shared_ptr<IComboLogic>> logics;

private:
    std::vector<Engine::Subscription> subscriptions_;
};

// The power fixture's root with every shipped board setting, so seekers fly as in the game.
class EveryComboOnBoardTest : public ::testing::Test {
protected:
    EveryComboOnBoardTest() { resources_.AddEveryShippedSetting(); }
    PowerResources resources_;
};

// The combos with a magic or a propeller, and the carry, each from a tap on a small board through the
// assembled board: the table picks the row, the board settles, and the row's effect is on the board.
TEST_F(EveryComboOnBoardTest, EachMagicPropellerAndCarryRowPlaysToAStableBoard) {
    struct Row {
        const char* fixture;
        bool carrySingles;
        Coord tap;
        ComboType type;
        std::function<void(const RecordingBoard&)> check;
    };
    const Coord tap(3, 3);
    const Row rows[] = {
        // Two magics: a wave hits every cell whatever its colour, and the filler is gone.
        {"power_combo_magics", true, tap, ComboType::Magics,
         [](const RecordingBoard& b) {
             EXPECT_EQ(b.AttackedCells(), AllCells());
             EXPECT_EQ(b.board.Count("n"), 0);
             EXPECT_EQ(b.board.Count("m"), 0);
             ASSERT_FALSE(b.board.activations.empty());
             EXPECT_EQ(b.board.activations.front().pieceId, "m");
         }},
        // A red magic with a rocket: a rocket is made on every red piece and where the magic stood,
        // and every one of them fires.
        {"power_combo_magic_rockets", true, tap, ComboType::MagicRockets,
         [](const RecordingBoard& b) {
             Cells made = kRedFiller;
             made.emplace(3, 3);
             EXPECT_TRUE(Includes(b.MadeOn("h"), made)) << Show(b.MadeOn("h"));
             // Each fires, wherever the falls below it have taken it by then.
             std::int32_t fired = 0;
             for (const auto& a : b.board.activations)
                 fired += a.pieceId == "h" ? 1 : 0;
             EXPECT_EQ(fired, b.Made("h"));
             EXPECT_EQ(b.board.Count("h") + b.board.Count("m"), 0);
         }},
        // A red magic with a propeller: propellers on the red pieces, their seekers strike.
        {"power_combo_magic_propeller", true, tap, ComboType::PropellerMagic,
         [](const RecordingBoard& b) {
             // The neighbour hit comes first, so two red pieces have fallen a cell by then. One more
             // is shot by ray into the group's other cell.
             EXPECT_EQ(b.Made("p"), static_cast<std::int32_t>(kRedFiller.size()) + 2);
             EXPECT_TRUE(b.MadeOn("p").contains({3, 3}));
             EXPECT_EQ(b.Made(kSeekerId), b.Made("p"));
             EXPECT_GE(b.AttacksBy(kSeekerId), 1);
             // The tapped cell's neighbours take the propeller combos' hit.
             EXPECT_TRUE(Includes(b.UnattributedHits(), NeighboursOf(Coord(3, 3))))
                 << Show(b.UnattributedHits());
             EXPECT_EQ(b.board.Count("p") + b.board.Count("m") + b.board.Count(kSeekerId), 0);
         }},
        // Two propellers: one goes off with the bigger swarm (one seeker and two for the extra
        // propeller) and hits the tapped cell's neighbours.
        {"power_combo_propellers", true, tap, ComboType::Propellers,
         [](const RecordingBoard& b) {
             EXPECT_EQ(b.Made(kSeekerId), 3);
             EXPECT_EQ(b.AttacksBy(kSeekerId), 3);
             EXPECT_EQ(b.UnattributedHits(), NeighboursAndOwnCell(Coord(3, 3)));
             EXPECT_EQ(b.board.Count("p") + b.board.Count(kSeekerId), 0);
         }},
        // Carrying switched off: the bomb or rocket is swallowed unfired and the propeller goes off
        // alone, one seeker, neighbour damage round the tapped cell.
        {"power_combo_propeller_bomb", false, tap, ComboType::PropellerBomb,
         [](const RecordingBoard& b) {
             EXPECT_TRUE(b.ActivationOrigins("b").empty());
             EXPECT_EQ(b.Made(kSeekerId), 1);
             EXPECT_EQ(b.AttacksBy(kSeekerId), 1);
             EXPECT_EQ(b.UnattributedHits(), NeighboursAndOwnCell(Coord(3, 3)));
             EXPECT_EQ(b.board.Count("p") + b.board.Count("b") + b.board.Count(kSeekerId), 0);
         }},
        {"power_combo_propeller_rocket", false, tap, ComboType::PropellerRocket,
         [](const RecordingBoard& b) {
             EXPECT_TRUE(b.board.CellsHitByHeads().empty());
             EXPECT_EQ(b.Made(kSeekerId), 1);
             EXPECT_EQ(b.AttacksBy(kSeekerId), 1);
             EXPECT_EQ(b.UnattributedHits(), NeighboursAndOwnCell(Coord(3, 3)));
             EXPECT_EQ(b.board.Count("p") + b.board.Count("h") + b.board.Count(kSeekerId), 0);
         }},
        // Carrying on (the defaults): the propeller flies the bomb off and it blasts where it lands.
        {"power_combo_propeller_bomb", true, tap, ComboType::PropellerCarry,
         [](const RecordingBoard& b) {
             ASSERT_EQ(b.logics.size(), 1u);
             const auto carry = std::dynamic_pointer_cast<PropellerCarryCombo>(b.logics[0]);
             ASSERT_NE(carry, nullptr);
             ASSERT_NE(carry->Destination(), nullptr);
             const Cells bombs = b.ActivationOrigins("b");
             ASSERT_EQ(bombs.size(), 1u);
             const auto [x, y] = *bombs.begin();
             // The blast is centred where the bomb arrived, and it reaches beyond the group.
             EXPECT_TRUE(b.board.CellsHitBy(false, "b").contains({x, y}));
             EXPECT_GE(b.board.CellsHitBy(false, "b").size(), 5u);
             EXPECT_EQ(b.board.Count("p") + b.board.Count("b") + b.board.Count(kSeekerId), 0);
         }},
        {"power_combo_propeller_rocket", true, tap, ComboType::PropellerCarry,
         [](const RecordingBoard& b) {
             const Cells rockets = b.ActivationOrigins("h");
             ASSERT_EQ(rockets.size(), 1u);
             // The heads fly a whole line through where the rocket arrived.
             const auto [x, y] = *rockets.begin();
             const Cells heads = b.board.CellsHitByHeads();
             Cells row, column;
             for (std::int32_t i = 0; i < kSize; ++i)
                 row.emplace(i, y), column.emplace(x, i);
             EXPECT_TRUE(heads == row || heads == column) << Show(heads) << " from " << x << "," << y;
             EXPECT_EQ(b.board.Count("p") + b.board.Count("h") + b.board.Count(kSeekerId), 0);
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.fixture) + " as " + ComboTypeName(row.type));
        // A root of its own per row, since the rows write different propeller settings.
        PowerResources rowResources;
        rowResources.AddEveryShippedSetting();
        WritePropellerComboSettings(row.carrySingles);
        RecordingBoard b(row.fixture);
        ASSERT_TRUE(b.board.Ready());
        ASSERT_TRUE(b.board.Settle());
        b.board.Tap(row.tap.x, row.tap.y);
        ASSERT_TRUE(b.board.Settle()) << b.WhyNotSettled();
        EXPECT_EQ(b.board.comboTypes, std::vector<ComboType>{row.type});
        EXPECT_TRUE(b.NothingBusy());
        row.check(b);
    }
}

// Boards of one thread and resource root share the piece definitions and the tuning: a board
// played after another, of other pieces and combos, is the board played first in a fresh root, tick
// by tick. The first board's propellers, seekers and busy falling pieces leave nothing behind.
TEST_F(EveryComboOnBoardTest, ABoardPlaysAfterAnotherAsItPlaysAlone) {
    auto play = [](const std::string& fixture, Coord tap) {
        PowerBoard b(fixture);
        EXPECT_TRUE(b.Ready()) << fixture;
        if (!b.Ready()) return std::vector<std::uint64_t>{};
        EXPECT_TRUE(b.Settle()) << fixture;
        b.Tap(tap.x, tap.y);
        EXPECT_TRUE(b.Settle()) << fixture;
        return b.hashes;
    };
    const Coord tap(3, 3);
    std::vector<std::uint64_t> alone;
    {
        PowerResources fresh;
        fresh.AddEveryShippedSetting();
        alone = play("power_combo_propeller_bomb", tap);
    }
    PowerResources shared;
    shared.AddEveryShippedSetting();
    for (const char* first :
         {"power_combo_magic_propeller", "power_combo_magic_rockets", "power_combo_propellers"})
        play(first, tap);
    const auto after = play("power_combo_propeller_bomb", tap);
    ASSERT_FALSE(alone.empty());
    EXPECT_EQ(after, alone);
}

// A refilling level where a fixed tap list reaches the newer combos (propellers, carry, magic with
// rockets) among the bomb and rocket pairs: played twice with the same seed and taps, the board is
// the same on every tick.
TEST_F(EveryComboOnBoardTest, ComboHeavyLevelWithSeekersAndCarryReplaysTickByTick) {
    const Coord taps[] = {Coord(0, 8), Coord(7, 8), Coord(4, 4), Coord(7, 3), Coord(0, 0)};
    auto play = [&taps](std::vector<ComboType>& combos) {
        RecordingBoard b("power_combo_replay");
        EXPECT_TRUE(b.board.Ready());
        if (!b.board.Ready()) return std::vector<std::uint64_t>{};
        EXPECT_TRUE(b.board.Settle());
        for (Coord tap : taps) {
            b.board.Tap(tap.x, tap.y);
            EXPECT_TRUE(b.board.Settle()) << tap.ToString() << " " << b.WhyNotSettled();
        }
        combos = b.board.comboTypes;
        return b.board.hashes;
    };
    std::vector<ComboType> firstCombos, secondCombos;
    const auto first = play(firstCombos);
    const auto second = play(secondCombos);
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first, second);
    EXPECT_EQ(firstCombos, secondCombos);
    // Each tap reaches the combo the fixture placed for it.
    EXPECT_EQ(firstCombos,
              (std::vector<ComboType>{ComboType::Propellers, ComboType::Bombs, ComboType::Rockets,
                                      ComboType::PropellerCarry, ComboType::MagicRockets}));
}

} // namespace
} // namespace EveryComboOnBoardTest

} // namespace PowerBoardIntegration
