/*
 * Puts debugger components over the cells of a board and checks which of them are visible and what
 * text they carry. The fixture builds the board, gives each cell a group debugger, and calls its
 * Setup once with the gravity system and the cell. After that, changes reach the debuggers through
 * UpdateView, which takes the cell's main piece, so a test that alters the board or the blocked
 * cells has to refresh before it looks. The colour text is checked on its own, without a board.
 */
#include "devtools/debuggers/CellDebuggers.h"

#include "board/engine/clusters/Colorable.h"
#include "board/engine/grid/ICells.h"
#include "board/engine/pieces/IPieces.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Scene.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/ui/Text.h"
#include "tests/support/board/BoardFixture.h"
#include "tests/support/board/StubGravitySystem.h"

#include <gtest/gtest.h>
#include <set>

namespace CellDebuggersTest {

using namespace BoardEngine;

TEST(MatchColorsText, NamesTheFlagsInOrderOrGivesTheNumber) {
    // Names follow a fixed order, not that of the operands: Blue | Red gives "Red, Blue". A bit
    // without a name turns the whole value into a number, so 65 is "65" and not a name with a
    // remainder.
    const std::vector<std::pair<MatchColors, std::string>> cases = {
        {MatchColors::None, "None"},
        {MatchColors::Red, "Red"},
        {MatchColors::Orange, "Orange"},
        {static_cast<MatchColors>(static_cast<int>(MatchColors::Blue) | static_cast<int>(MatchColors::Red)),
         "Red, Blue"},
        {static_cast<MatchColors>(64), "64"},
        {static_cast<MatchColors>(65), "65"},
    };
    for (const auto& [colors, text] : cases)
        EXPECT_EQ(MatchColorsText(colors), text) << static_cast<int>(colors);
}

// Gravity blocked in the cells the test names.
class BlockedGravity final : public BoardTest::StubGravitySystem {
public:
    bool IsCellGravityBlocked(const ICell* cell) const override {
        return cell != nullptr && blocked.contains({cell->coord().x, cell->coord().y});
    }
    // Coordinates as pairs, which std::set can order without a comparator of its own. Tests change
    // this directly and then refresh.
    std::set<std::pair<std::int32_t, std::int32_t>> blocked;
};

// One debugger set over one cell, as the debug view's template makes it.
struct CellDebuggerSet {
    explicit CellDebuggerSet(Engine::Transform* parent) {
        Engine::GameObject* root = Engine::GameObject::Create("CellDebugger", parent);
        visual = root->AddComponent<VisualCellDebugger>();
        empty = Engine::GameObject::Create("Empty", root->transform())->AddComponent<EmptyCellDebugger>();
        gravity =
            Engine::GameObject::Create("Gravity", root->transform())->AddComponent<GravityCellDebugger>();
        Engine::GameObject* ids = Engine::GameObject::Create("PieceId", root->transform());
        pieceId = ids->AddComponent<PieceIdCellDebugger>();
        pieceId->pieceName =
            Engine::GameObject::Create("Name", ids->transform())->AddComponent<Engine::UI::Text>();
        pieceId->colorName =
            Engine::GameObject::Create("Colors", ids->transform())->AddComponent<Engine::UI::Text>();
        // The group passes Setup and UpdateView on to the debuggers in this list, so one left out
        // would get no cell and no update.
        visual->cellDebuggers = {empty, gravity, pieceId};
    }
    // Reads the object's own active flag, without regard to its parents.
    bool Shows(const CellDebugger* debugger) const { return debugger->gameObject()->activeSelf(); }
    std::string Name() const { return pieceId->pieceName->text(); }
    std::string Colors() const { return pieceId->colorName->text(); }

    VisualCellDebugger* visual;
    EmptyCellDebugger* empty;
    GravityCellDebugger* gravity;
    PieceIdCellDebugger* pieceId;
};

// A 5×5 board: a red normal piece, blockers with names of several lengths, an empty cell and a
// gravity-blocked one.
class CellDebuggersTest : public ::testing::Test, public BoardTest::BoardFixture {
protected:
    // Order matters: templates come before BuildBoard, pieces after it, and Refresh last, since it
    // reads the finished board. (4, 4) is blocked with a piece on it and (1, 1) without, so the
    // marker is checked in both situations.
    CellDebuggersTest() {
        builder.Add("n").AddComponent(std::make_shared<Colorable>());
        builder.Add("box").name = "CardboardBoxLid1";  // 16 characters
        builder.Add("ice").name = "IceBlock1234";      // 12 characters
        builder.Add("wide").name = "Éclair-Blocker-X"; // 16 code units, the first two bytes long
        BuildBoard(5, 5);
        Put("n", Coord(0, 0), MatchColors::Red);
        Put("box", Coord(1, 0));
        Put("ice", Coord(2, 0));
        Put("wide", Coord(3, 0));
        Put("n", Coord(4, 4), MatchColors::Blue);
        gravity.blocked = {{4, 4}, {1, 1}};
        Engine::GameObject* view = Engine::GameObject::Create("DebugView");
        for (const ICell* cell : board->Cells().Iterate()) {
            sets.emplace_back(view->transform());
            sets.back().visual->Setup(&gravity, cell);
            cells.push_back(cell);
        }
        Refresh();
    }

    void Refresh() {
        for (std::size_t i = 0; i < sets.size(); ++i)
            sets[i].visual->UpdateView(board->Pieces().GetMainPieceAt(cells[i]->coord()));
    }
    const CellDebuggerSet& At(std::int32_t x, std::int32_t y) const {
        for (std::size_t i = 0; i < cells.size(); ++i)
            if (cells[i]->coord() == Coord(x, y)) return sets[i];
        throw std::out_of_range("no cell");
    }

    BlockedGravity gravity;
    // sets[i] belongs to cells[i]: the constructor fills both in one loop, and Refresh and At
    // depend on the shared index.
    std::vector<CellDebuggerSet> sets;
    std::vector<const ICell*> cells;
};

TEST_F(CellDebuggersTest, EachCellShowsItsPieceWithANameOfTwelveCharactersAtMostAndANormalPiecesColours) {
    struct Case {
        std::int32_t x, y;
        const char* name;
        const char* colors;
    };
    // The fixture sets no name on the "n" template, so its pieces show the default "nTemplate",
    // which is short enough to stay whole.
    const Case cases[] = {
        {0, 0, "nTemplate", "Red"}, // the normal piece
        {1, 0, "CardboardBox", ""}, // 16 characters: its first 12, no colour for a blocker
        {2, 0, "IceBlock1234", ""}, // exactly 12: whole
        {3, 0, "Éclair-Block", ""}, // cut by characters, not bytes
        {4, 4, "nTemplate", "Blue"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CellDebuggerSet& set = At(c.x, c.y);
        EXPECT_TRUE(set.Shows(set.pieceId));
        EXPECT_FALSE(set.Shows(set.empty));
        EXPECT_EQ(set.Name(), c.name);
        EXPECT_EQ(set.Colors(), c.colors);
    }
    EXPECT_EQ(At(0, 0).pieceId->Cell(), cells[0]) << "set up with its cell";
    EXPECT_EQ(At(0, 0).visual->Cell(), nullptr) << "the group forwards and keeps nothing itself";
}

TEST_F(CellDebuggersTest, AnEmptyCellShowsTheMarkerAndHidesThePieceTexts) {
    const CellDebuggerSet& empty = At(2, 2);
    EXPECT_TRUE(empty.Shows(empty.empty));
    EXPECT_FALSE(empty.Shows(empty.pieceId));

    // A piece cleared from a cell: the marker comes back, the old texts are hidden with their debugger.
    board->Pieces().Remove(board->Pieces().GetMainPieceAt(Coord(1, 0)));
    Refresh();
    const CellDebuggerSet& cleared = At(1, 0);
    EXPECT_TRUE(cleared.Shows(cleared.empty));
    EXPECT_FALSE(cleared.Shows(cleared.pieceId));
    // The text still holds the removed piece's name: UpdateView hides the debugger without
    // clearing it, so visibility, not text, tells whether a cell has a piece.
    EXPECT_EQ(cleared.Name(), "CardboardBox");
}

TEST_F(CellDebuggersTest, TheGravityMarkerFollowsTheGravitySystem) {
    // Covers all 25 cells, so a marker shown on an unblocked cell fails as surely as a missing
    // one.
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const Coord at = cells[i]->coord();
        const bool blocked = gravity.blocked.contains({at.x, at.y});
        EXPECT_EQ(sets[i].Shows(sets[i].gravity), blocked) << at.x << "," << at.y;
    }
    // Emptying the set does not touch the marker by itself; it changes at the next UpdateView,
    // when the gravity system is asked again.
    gravity.blocked.clear();
    Refresh();
    EXPECT_FALSE(At(4, 4).Shows(At(4, 4).gravity));
}

} // namespace CellDebuggersTest
