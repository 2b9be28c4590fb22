/*
 * Pins down how colours are drawn, stored, filtered and counted on a small board. The draw tests
 * feed scripted numbers to the utility, so each result can be traced to one value and the number
 * of draws checked. The state tests write a colour and then read the grid's change count and log.
 * The filter tests share a fixture of piece types and both ask a filter directly and send real
 * hits through the attack system. The overview tests start and tick a board first, then compare
 * the per-colour piece lists as pieces are made, recoloured and removed.
 */
#include "board/engine/clusters/HitBySameColour.h"
#include "board/engine/clusters/HittableColorable.h"
#include "board/engine/clusters/MatchColorsUtility.h"
#include "board/engine/clusters/NormalPiecesOverviewSystem.h"
#include "board/engine/pieces/Health.h"
#include "tests/board/engine/clusters/ClusterFixture.h"

#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace ColoursTest {
namespace {

using namespace BoardEngine;
using ClusterTestSupport::ClusterBoard;
using ClusterTestSupport::ScriptedRandom;

// The scripted integer is one-based here: 1 gives Purple, the entry at index 0, and 6 gives Red at
// index 5.
TEST(MatchColors, SixWayDrawMapsEveryValueWithOneIntegerDraw) {
    const std::vector<MatchColors> expected{MatchColors::Purple, MatchColors::Blue,   MatchColors::Yellow,
                                            MatchColors::Pink,   MatchColors::Orange, MatchColors::Red};
    for (std::int32_t v = 1; v <= 6; ++v) {
        ScriptedRandom random;
        random.ints = {v};
        EXPECT_EQ(MatchColorsUtility::RandomColor(random), expected[static_cast<std::size_t>(v - 1)]);
        EXPECT_EQ(random.intDraws, 1);
    }
    ScriptedRandom random;
    random.ints = {6};
    // An empty list is treated like having no list, so the draw of 6 goes through the six-way
    // mapping to Red. A filled list is indexed from zero instead: with two entries, a draw of 1
    // picks the second, Pink.
    const std::vector<MatchColors> none;
    EXPECT_EQ(MatchColorsUtility::RandomColor(&none, random), MatchColors::Red);
    random.ints = {1};
    const std::vector<MatchColors> list{MatchColors::Blue, MatchColors::Pink};
    EXPECT_EQ(MatchColorsUtility::RandomColor(&list, random), MatchColors::Pink);
}

TEST(MatchColors, WeightedDrawWalksTheMapInItsOrder) {
    MatchColorWeights weights;
    weights.insert_or_assign(MatchColors::Blue, 1.0f);
    weights.insert_or_assign(MatchColors::Red, 3.0f);
    ScriptedRandom random;
    // The weights add up to 4, so Blue owns the first quarter of the range. 0.2 falls inside it,
    // 0.26 falls just past it into Red, and 1.0, the very end of the range, must still land on the
    // last entry.
    random.floats = {0.2f, 0.26f, 1.0f};
    EXPECT_EQ(MatchColorsUtility::RandomColorFromWeights(&weights, random), MatchColors::Blue);
    EXPECT_EQ(MatchColorsUtility::RandomColorFromWeights(&weights, random), MatchColors::Red);
    EXPECT_EQ(MatchColorsUtility::RandomColorFromWeights(&weights, random), MatchColors::Red);
    EXPECT_EQ(random.intDraws, 0);

    // With a total weight of zero there is nothing to divide, yet one float is still drawn and the
    // first entry, Yellow, comes back. Dropping that draw would shift the later numbers of a
    // seeded sequence.
    MatchColorWeights zero;
    zero.insert_or_assign(MatchColors::Yellow, 0.0f);
    zero.insert_or_assign(MatchColors::Pink, 0.0f);
    ScriptedRandom r2;
    EXPECT_EQ(MatchColorsUtility::RandomColorFromWeights(&zero, r2), MatchColors::Yellow);
    EXPECT_EQ(r2.floatDraws, 1);

    // An empty map falls back to the six-way integer draw, where 2 means Blue, and takes no float
    // at all.
    MatchColorWeights empty;
    ScriptedRandom r3;
    r3.ints = {2};
    EXPECT_EQ(MatchColorsUtility::RandomColorFromWeights(&empty, r3), MatchColors::Blue);
    EXPECT_EQ(r3.floatDraws, 0);
    EXPECT_EQ(r3.intDraws, 1);
}

TEST(MatchColors, SettingAColourAnnouncesOnlyARealChangeAfterStoringIt) {
    ColorableState state;
    std::vector<MatchColors> seen;
    // The callback reads the colour from the state, so an announcement made before the store would
    // record None instead of Pink.
    auto sub = state.ColorChanged.Subscribe([&] { seen.push_back(state.Colors); });
    // A fresh state already holds None, so this call is no change and stays silent, as does the
    // second Pink below.
    state.SetColors(MatchColors::None);
    state.SetColors(MatchColors::Pink);
    state.SetColors(MatchColors::Pink);
    EXPECT_EQ(seen, std::vector<MatchColors>{MatchColors::Pink});
}

// However it is written, a change of a board piece's colour is noted on the grid: logged under its
// cell while it stands in one (the cluster pass reads again only the cells the log names), a step
// of the count while it stands in none. An equal value, or a state of no piece, notes nothing.
TEST(MatchColors, EveryColourChangeOfABoardsPieceIsNotedOnTheGrid) {
    ClusterBoard b({"rb"});
    GridChanges& changes = b.board->Cells().Changes();
    // Collects the cells in log order and keeps repeats. Comparing with a one-element list
    // therefore also proves that a change was logged just once.
    auto loggedSince = [&](std::uint64_t from) {
        std::vector<Coord> cells;
        EXPECT_TRUE(changes.ForEachLoggedSince(
            from, [&](std::int32_t x, std::int32_t y) { cells.emplace_back(x, y); }));
        return cells;
    };
    IPiece* blue = b.At({1, 0});
    auto* colour = blue->GetState<ColorableState>();
    const std::uint64_t count = changes.Count();
    std::uint64_t from = changes.LogEnd();
    // Both ways of writing are tried with the colour the piece already has, and neither may move
    // the count.
    colour->Colors = MatchColors::Blue;
    colour->SetColors(MatchColors::Blue);
    EXPECT_EQ(changes.Count(), count);
    // Plain assignment to Colors is noted too, without going through SetColors, so code that
    // writes the member directly cannot slip past the cluster pass.
    colour->Colors = MatchColors::Red;
    EXPECT_EQ(loggedSince(from), std::vector<Coord>{Coord(1, 0)});
    // Moving the start past the Red entry leaves only what follows: one entry for Yellow, and none
    // for the Pink written to the copy.
    from = changes.LogEnd();
    colour->SetColors(MatchColors::Yellow);
    // A copy belongs to no piece until it is attached.
    auto copy = colour->CreateCopy();
    static_cast<ColorableState&>(*copy).Colors = MatchColors::Pink;
    EXPECT_EQ(loggedSince(from), std::vector<Coord>{Coord(1, 0)});

    // Without a cell there are no coordinates to log, so the change shows only as one step of the
    // count while the end of the log stays put. The starting values are read after the piece
    // leaves its cell, which keeps that move out of the comparison.
    blue->SetCell(nullptr);
    from = changes.LogEnd();
    const std::uint64_t offGrid = changes.Count();
    colour->Colors = MatchColors::Red;
    EXPECT_EQ(changes.Count(), offGrid + 1);
    EXPECT_EQ(changes.LogEnd(), from);

    ColorableState loose;
    loose.Colors = MatchColors::Blue;
    EXPECT_EQ(loose.Colors, MatchColors::Blue);
    EXPECT_EQ(changes.Count(), offGrid + 1);
}

// Supplies four piece types that differ in one component or in health, so that a test can place a
// valid piece or provoke a failure at creation. The last argument of Add is the health: a "taking"
// piece starts with 3 and has 2 left after one hit, while "noHealth" gets 0.
class ColourFilters : public ::testing::Test {
protected:
    void SetUp() override {
        b = std::make_unique<ClusterBoard>(std::vector<std::string>{"..."});
        auto& same = b->builder.Add("same", 1, 3);
        same.AddComponent(std::make_shared<Colorable>());
        same.AddComponent(std::make_shared<HitBySameColour>());
        auto& taking = b->builder.Add("taking", 1, 3);
        taking.AddComponent(std::make_shared<Colorable>());
        taking.AddComponent(std::make_shared<HittableColorable>());
        b->builder.Add("noColour", 1, 3).AddComponent(std::make_shared<HitBySameColour>());
        auto& noHealth = b->builder.Add("noHealth", 1, 0);
        noHealth.AddComponent(std::make_shared<Colorable>());
        noHealth.AddComponent(std::make_shared<HittableColorable>());
    }
    // Builds the attack data for asking a filter directly, which changes neither health nor
    // colour. The colour travels as an integer, hence the cast.
    static CellAttackInfo Hit(HitType type, MatchColors colour) {
        CellAttackInfo info;
        info.hitType = type;
        info.matchColours = static_cast<std::int32_t>(colour);
        return info;
    }
    std::unique_ptr<ClusterBoard> b;
};

// A neighbour hit must carry the piece's own colour, so one with None is refused like one with
// Blue. A power hit passes without any colour.
TEST_F(ColourFilters, SameColourFilterTakesOnlyItsColourOrPower) {
    IPiece* piece = b->Put("same", Coord(0, 0), MatchColors::Red);
    const auto* filter = piece->Definition().GetComponent<HitBySameColour>();
    EXPECT_TRUE(filter->IsAttackAllowed(piece, Hit(HitType::Neighbor, MatchColors::Red)));
    EXPECT_FALSE(filter->IsAttackAllowed(piece, Hit(HitType::Neighbor, MatchColors::Blue)));
    EXPECT_FALSE(filter->IsAttackAllowed(piece, Hit(HitType::Neighbor, MatchColors::None)));
    EXPECT_TRUE(filter->IsAttackAllowed(piece, Hit(HitType::Power, MatchColors::None)));
}

// Follows one piece from full health through two blue hits. The first hit lowers the health from 3
// to 2 and paints the piece; from then on the filter measures neighbour hits against that colour.
TEST_F(ColourFilters, ColourTakingPieceKeepsItsFirstHitsColour) {
    IPiece* piece = b->Put("taking", Coord(0, 0), MatchColors::None);
    auto* attacks = b->attacks;
    std::vector<MatchColors> colored;
    auto sub = piece->GetState<HittableColorable::State>()->ColoredByHit.Subscribe(
        [&](MatchColors c) { colored.push_back(c); });
    const auto* filter = piece->Definition().GetComponent<HittableColorable>();
    EXPECT_TRUE(filter->IsAttackAllowed(piece, Hit(HitType::Neighbor, MatchColors::Blue)))
        << "full health takes any first hit";
    attacks->CreateAttackScope(static_cast<std::int32_t>(MatchColors::Blue))
        .DirectHitCell(Coord(0, 0), HitType::Neighbor);
    EXPECT_EQ(piece->GetState<HealthState>()->HitPoints(), 2);
    EXPECT_EQ(piece->GetState<ColorableState>()->Colors, MatchColors::Blue);
    EXPECT_EQ(colored, std::vector<MatchColors>{MatchColors::Blue});
    // The same filter object now answers differently, because its answer depends on the piece's
    // state and not on anything kept in the component.
    EXPECT_FALSE(filter->IsAttackAllowed(piece, Hit(HitType::Neighbor, MatchColors::Red)));
    EXPECT_FALSE(filter->IsAttackAllowed(piece, Hit(HitType::Neighbor, MatchColors::None)));
    EXPECT_TRUE(filter->IsAttackAllowed(piece, Hit(HitType::Neighbor, MatchColors::Blue)));
    // This hit has the right colour, but the colour event must not fire again.
    attacks->CreateAttackScope(static_cast<std::int32_t>(MatchColors::Blue))
        .DirectHitCell(Coord(0, 0), HitType::Neighbor);
    EXPECT_EQ(colored.size(), 1u) << "the colour is taken once";
}

// The first hit uses up the piece's one chance to take a colour even when it brings none.
// HasReceivedColor turns true while the colour stays None, so a neighbour hit with None is refused
// although the two values are equal.
TEST_F(ColourFilters, AColourlessFirstHitLeavesOnlyPowerHits) {
    IPiece* piece = b->Put("taking", Coord(1, 0), MatchColors::None);
    b->attacks->CreateAttackScope(0).DirectHitCell(Coord(1, 0), HitType::Power);
    const auto* filter = piece->Definition().GetComponent<HittableColorable>();
    EXPECT_TRUE(piece->GetState<HittableColorable::State>()->HasReceivedColor);
    EXPECT_EQ(piece->GetState<ColorableState>()->Colors, MatchColors::None);
    EXPECT_FALSE(filter->IsAttackAllowed(piece, Hit(HitType::Neighbor, MatchColors::None)));
    EXPECT_FALSE(filter->IsAttackAllowed(piece, Hit(HitType::Neighbor, MatchColors::Red)));
    EXPECT_TRUE(filter->IsAttackAllowed(piece, Hit(HitType::Power, MatchColors::None)));
}

// A missing component or missing health is reported when the piece is created, before any attack
// reaches it. The first case checks the full message, including the piece id and template name;
// the second checks only that an exception is thrown.
TEST_F(ColourFilters, WronglyBuiltTypesFailNamingBothComponents) {
    try {
        b->board->Pieces().CreatePieceAt("noColour", Coord(2, 0));
        FAIL() << "expected an error";
    } catch (const System::Exception& e) {
        EXPECT_EQ(std::string(e.what()), "BoardEngine.HitBySameColour requires a BoardEngine.Colorable "
                                         "component! Piece Id: noColour, Name: noColourTemplate");
    }
    EXPECT_THROW(b->board->Pieces().CreatePieceAt("noHealth", Coord(2, 0)), System::Exception);
}

TEST(NormalPiecesOverview, CountsByFirstColourInMapOrder) {
    ClusterBoard b({"rrbb", "rrbb"});
    auto yellow = std::make_shared<Colorable>();
    yellow->colors = MatchColors::Yellow;
    b.builder.Add("N").AddComponent(yellow);
    auto* overview =
        b.board->AddSystem(std::make_shared<NormalPiecesOverviewSystem>(b.board->Pieces(), b.board->Cells()));
    b.board->Start();
    b.board->Tick();
    EXPECT_EQ(overview->FindMostFrequentColor(nullptr), MatchColors::Red)
        << "a tie goes to the colour seen first";
    // The argument names a colour to leave out, so with Red excluded the other half of the 4 to 4
    // tie wins.
    EXPECT_EQ(overview->FindMostFrequentColor(MatchColors::Red), MatchColors::Blue);
    for (Coord at : {Coord(0, 0), Coord(1, 0), Coord(0, 1), Coord(1, 1)})
        b.board->Pieces().Remove(b.At(at));
    EXPECT_TRUE(overview->GetPiecesOfColorList(MatchColors::Red).empty());
    EXPECT_EQ(overview->FindMostFrequentColor(MatchColors::Blue), MatchColors::Red)
        << "an emptied colour still counts";
    // The piece turns yellow but stays in the blue list, which keeps its size of 4. The yellow
    // list checked further down must hold only the new piece.
    IPiece* recoloured = b.At({2, 0});
    recoloured->GetState<ColorableState>()->SetColors(MatchColors::Yellow);
    EXPECT_EQ(overview->GetPiecesOfColorList(MatchColors::Blue).size(), 4u);
    IPiece* upperN = b.Put("N", Coord(0, 0), MatchColors::Yellow);
    EXPECT_EQ(overview->GetPiecesOfColorList(MatchColors::Yellow), std::vector<IPiece*>{upperN})
        << "an upper-case N is normal";
}

// Far more pieces than the board has cells (made off the board), so that the overview's table of
// tracked pieces grows several times while pieces come and go; a walk of the cells tracks none twice.
TEST(NormalPiecesOverview, TracksEachNormalPieceOnceInItsFirstColourAsTheTableGrows) {
    ClusterBoard b({"rb"});
    b.builder.Add("N").AddComponent(std::make_shared<Colorable>());
    auto* overview =
        b.board->AddSystem(std::make_shared<NormalPiecesOverviewSystem>(b.board->Pieces(), b.board->Cells()));
    b.board->Start();
    b.board->Tick();
    IPieces& pieces = b.board->Pieces();
    // A value with both the red and blue bits is a key of its own; its pieces belong in neither
    // the Red list nor the Blue one.
    const MatchColors mixed = static_cast<MatchColors>(static_cast<std::int32_t>(MatchColors::Red) |
                                                       static_cast<std::int32_t>(MatchColors::Blue));
    const std::vector<MatchColors> colours{MatchColors::Red, MatchColors::Blue, mixed, MatchColors::None};
    // The two pieces standing on the board come first in their lists, since they were tracked
    // before the others are made.
    std::map<MatchColors, std::vector<IPiece*>> expected{{MatchColors::Red, {b.At({0, 0})}},
                                                         {MatchColors::Blue, {b.At({1, 0})}}};
    std::vector<IPiece*> made;
    // The cycles of 4 colours and 5 ids overlap: i = 0 is a red "n", 1 a blue "N", 3 a colourless
    // "N", and 4 a red "P", which is not normal and is left out. That gives 80 pieces for each of
    // the three tracked colours, plus the one red and one blue from the board.
    for (std::size_t i = 0; i < 400; ++i) {
        const MatchColors colour = colours[i % colours.size()];
        const std::string id = i % 5 == 4 ? "P" : (i % 2 == 0 ? "n" : "N");
        // The colour is set in the creation callback because the list is chosen by the first
        // colour; setting it on the returned piece would be too late.
        IPiece* piece = pieces.CreatePieceWithNoPosition(
            id, [colour](IPiece* p) { p->GetState<ColorableState>()->Colors = colour; }, nullptr);
        made.push_back(piece);
        if (id != "P" && colour != MatchColors::None) expected[colour].push_back(piece);
    }
    const auto check = [&](const char* when) {
        // Whole vectors are compared, so the order within a list counts as well, and a removal
        // must keep the remaining pieces in sequence.
        for (const auto& [colour, list] : expected)
            EXPECT_EQ(overview->GetPiecesOfColorList(colour), list)
                << when << ": colour " << static_cast<std::int32_t>(colour);
        EXPECT_TRUE(overview->GetPiecesOfColorList(MatchColors::None).empty()) << when;
    };
    check("made");

    // A tracked piece keeps its first colour's list; a walk of the cells adds nobody again.
    b.At({0, 0})->GetState<ColorableState>()->SetColors(MatchColors::Blue);
    b.board->Cells().InvokeEnabledCellsChanged();
    check("recoloured and walked");

    // Every third piece goes, including "P" and colourless ones that no list holds, for which the
    // erase does nothing. Red drops from 81 to 54, Blue from 81 to 55 and the mixed value from 80
    // to 53.
    for (std::size_t i = 0; i < made.size(); i += 3) {
        pieces.Remove(made[i]);
        for (auto& [colour, list] : expected)
            std::erase(list, made[i]);
    }
    check("some removed");
    // The most frequent by the lists, a tie to the colour seen first.
    MatchColors most = MatchColors::None;
    // The loop visits the colours in the order they were first seen, and the strict comparison
    // lets the earlier one keep a tie. With the counts above, Blue wins with 55.
    for (MatchColors colour : {MatchColors::Red, MatchColors::Blue, mixed})
        if (most == MatchColors::None || expected[colour].size() > expected[most].size()) most = colour;
    EXPECT_EQ(overview->FindMostFrequentColor(nullptr), most);
}

} // namespace
} // namespace ColoursTest
