// Every state of an element that a hit, a move or a flight can change is a picture of its own: a
// player who cannot see what a hit did cannot learn the rule its card teaches. Each element is drawn
// in each of its states (hits left, open or closed, lit or out, items left) and every two of them
// must draw different pictures.

#include "board/engine/grid/BoardLayers.h"
#include "board/engine/pieces/IPiece.h"
#include "board/engine/play/SwitchCollectableState.h"
#include "board/rules/gatherer/Gatherer.h"
#include "board/visuals/board/VisualPiece.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "tests/board/visuals/element_support/ElementViewsBoard.h"
#include "tests/board/visuals/element_support/ShownTextures.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace ElementStateLooksTest {
namespace {

using namespace ElementViewsTesting;

// One state to draw: a fresh board with the piece placed with these states, or a change to the
// piece on the board of the state before.
struct Step {
    std::string name;
    std::string placed;
    std::function<void(ElementViewsBoard&, IPiece&)> change;
};

Step Place(std::string name, std::string states) {
    return {std::move(name), std::move(states), nullptr};
}
// Power hits on the piece, each played out.
Step Hit(std::string name, int hits = 1) {
    return {std::move(name), "", [hits](ElementViewsBoard& b, IPiece& piece) {
                for (int i = 0; i < hits; ++i) {
                    b.Hit(piece.Cell()->coord().x, piece.Cell()->coord().y);
                    b.Ticks(50);
                }
            }};
}

struct Element {
    const char* id;
    std::vector<Step> steps;
};

void PrintTo(const Element& element, std::ostream* out) {
    *out << element.id;
}

class ElementStateLooks : public ::testing::TestWithParam<Element> {};

TEST_P(ElementStateLooks, EveryStateDrawsAPictureOfItsOwn) {
    const Element& element = GetParam();
    std::unique_ptr<ElementViewsBoard> board;
    IPiece* piece = nullptr;
    std::vector<std::pair<std::string, std::multiset<std::string>>> drawn;
    for (const Step& step : element.steps) {
        if (!step.placed.empty()) {
            board.reset();
            board = std::make_unique<ElementViewsBoard>(
                std::vector<std::string>{"...", "e..", "..."},
                std::map<char, std::vector<Placed>>{{'e', {{element.id, step.placed}}}});
            ASSERT_TRUE(board->Ready()) << step.name;
            board->Frames(3);
            piece = board->PieceAt(0, 1, BoardEngine::BoardLayer::Main);
        } else {
            ASSERT_NE(piece, nullptr);
            step.change(*board, *piece);
        }
        ASSERT_NE(piece, nullptr) << step.name;
        VisualPiece* view = board->ViewOf(piece);
        ASSERT_NE(view, nullptr) << element.id << " has no view at " << step.name;
        drawn.emplace_back(step.name, PicturesOf(*view->gameObject()));
        EXPECT_FALSE(drawn.back().second.empty()) << step.name << " draws nothing";
    }
    for (std::size_t i = 0; i < drawn.size(); ++i)
        for (std::size_t j = i + 1; j < drawn.size(); ++j)
            EXPECT_NE(drawn[i].second, drawn[j].second)
                << element.id << ": \"" << drawn[i].first << "\" and \"" << drawn[j].first << "\" look alike";
}

const std::string Lantern(bool lit) {
    return R"([{"_type_":"SwitchCollectableState","priorityNumber":5,"maxActive":2,"cbh":)" +
           std::string(lit ? "true" : "false") + "}]";
}

INSTANTIATE_TEST_SUITE_P(
    Elements, ElementStateLooks,
    ::testing::Values(
        Element{"Lantern",
                {Place("out", Lantern(false)),
                 Place("lit", Lantern(true)),
                 {"lit, its last move", "",
                  [](ElementViewsBoard& b, IPiece& piece) {
                      piece.GetState<BoardEngine::SwitchCollectableState>()->InvokeTurnsLeftToSwitch(1);
                      b.Frames(10);
                  }}}},
        // Whole, cracked by a power piece, uncovered.
        Element{"Diamond", {Place("3 hits left", "[]"), Hit("2 hits left"), Hit("1 hit left")}},
        Element{"comp",
                {Place("3 hits left", R"([{"_type_":"CompassState","hp":3,"io":false}])"), Hit("2 hits left"),
                 Hit("1 hit left"), Hit("open")}},
        // Red, blue and yellow petals; each hit takes one.
        Element{"mcb",
                {Place("3 colours", R"([{"_type_":"MultiColorBlockerState","colors":13}])"), Hit("2 colours"),
                 Hit("1 colour")}},
        Element{"mmcb",
                {Place("4 items", R"([{"_type_":"ColoredItemsState","it":[1,4,8,2]}])"), Hit("3 items"),
                 Hit("2 items"), Hit("1 item")}},
        Element{
            "gthc",
            {Place("empty", R"([{"_type_":"ColorableState","hp":1},{"_type_":"Gatherer","g":6,"a":0}])"),
             Place("half full", R"([{"_type_":"ColorableState","hp":1},{"_type_":"Gatherer","g":6,"a":3}])"),
             Place("blue, half full",
                   R"([{"_type_":"ColorableState","hp":4},{"_type_":"Gatherer","g":6,"a":3}])")}},
        Element{"Vase", {Place("2 hits left", "[]"), Hit("1 hit left")}},
        Element{"Compartment",
                {Place("2 hits left", R"([{"_type_":"PieceCompartmentState","hp":2}])"), Hit("1 hit left")}},
        Element{"JamJar", {Place("3 hits left", "[]"), Hit("2 hits left"), Hit("1 hit left")}},
        Element{"Mailbox", {Place("3 hits left", "[]"), Hit("2 hits left"), Hit("1 hit left")}},
        Element{"mbx", {Place("3 hits left", "[]"), Hit("2 hits left"), Hit("1 hit left")}},
        Element{"clb", {Place("2 hits left", R"([{"_type_":"ColorableState","hp":1}])"), Hit("1 hit left")}},
        Element{"cgb",
                {Place("3 hits left", R"([{"_type_":"ColorableState","hp":4}])"), Hit("2 hits left"),
                 Hit("1 hit left")}},
        Element{"gb3", {Place("3 hits left", "[]"), Hit("2 hits left"), Hit("1 hit left")}},
        // Each hit beside it picks a flower.
        Element{"Tulip",
                {Place("3 flowers", R"([{"_type_":"ColorableState","hp":1}])"), Hit("2 flowers"),
                 Hit("1 flower")}},
        Element{"pop",
                {Place("closed", R"([{"_type_":"TwoStageItemsContainerState","hp":3,"io":false}])"),
                 Hit("open, 3 treats"), Hit("2 treats"), Hit("1 treat")}},
        // Spawners count the hits they still need.
        Element{"Launcher", {Place("3 hits to go", "[]"), Hit("2 hits to go"), Hit("1 hit to go")}},
        Element{"fbd",
                {Place("3 hits to go", R"([{"_type_":"ColorableState","hp":1}])"), Hit("2 hits to go"),
                 Hit("1 hit to go")}},
        // Full it stays put; on its last hit point it falls.
        Element{"wc", {Place("full", "[]"), Hit("last", 2)}}),
    [](const auto& info) { return std::string(info.param.id); });

// A big colour lock shows every item it holds: a figure behind its box is one the player never
// sees (a lock of four showed two, and none with two left).
TEST(ElementStateLooksTest, EveryItemOfABigColourLockStandsInFrontOfItsBox) {
    ElementViewsBoard b({"...", "e..", "..."},
                        {{'e', {{"mmcb", R"([{"_type_":"ColoredItemsState","it":[1,4,8,2]}])"}}}});
    ASSERT_TRUE(b.Ready());
    b.Frames(3);
    VisualPiece* view = b.ViewOf(b.PieceAt(0, 1, BoardEngine::BoardLayer::Main));
    ASSERT_NE(view, nullptr);
    const auto boxes = view->gameObject()->GetComponentsInChildren<Engine::SpriteRenderer>();
    ASSERT_FALSE(boxes.empty());
    const float boxZ = boxes.front()->transform()->position().z;
    const auto items = view->gameObject()->GetComponentsInChildren<Engine::Skeletal::SkeletonAnimation>();
    EXPECT_EQ(items.size(), 4u);
    for (const auto* item : items)
        EXPECT_LT(item->transform()->position().z, boxZ) << "an item stands behind the box";
}

// A compartment shows what breaking it frees, at every hit count: the piece its kind holds (a bomb)
// drawn as the board draws that piece.
TEST(CompartmentContents, EveryHitCountShowsThePieceItHoldsAsTheBoardDrawsIt) {
    std::multiset<std::string> bombPictures;
    {
        // One board runs at a time.
        ElementViewsBoard bomb({"...", "b..", "..."}, {{'b', {{"b", "[]"}}}});
        ASSERT_TRUE(bomb.Ready());
        bomb.Frames(3);
        VisualPiece* bombView = bomb.ViewOf(bomb.PieceAt(0, 1, BoardEngine::BoardLayer::Main));
        ASSERT_NE(bombView, nullptr);
        bombPictures = PicturesOf(*bombView->gameObject());
    }
    ASSERT_FALSE(bombPictures.empty());

    ElementViewsBoard b({"...", "k..", "..."},
                        {{'k', {{"Compartment", R"([{"_type_":"PieceCompartmentState","hp":2}])"}}}});
    ASSERT_TRUE(b.Ready());
    b.Frames(3);
    IPiece* compartment = b.PieceAt(0, 1, BoardEngine::BoardLayer::Main);
    ASSERT_NE(compartment, nullptr);
    for (const char* state : {"2 hits left", "1 hit left"}) {
        SCOPED_TRACE(state);
        VisualPiece* view = b.ViewOf(compartment);
        ASSERT_NE(view, nullptr);
        const std::multiset<std::string> drawn = PicturesOf(*view->gameObject());
        for (const std::string& picture : bombPictures)
            EXPECT_TRUE(drawn.contains(picture)) << "the bomb it holds is not drawn on it";
        b.Hit(0, 1);
        b.Ticks(50);
    }
}

} // namespace
} // namespace ElementStateLooksTest
