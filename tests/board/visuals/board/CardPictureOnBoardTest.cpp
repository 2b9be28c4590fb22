// A piece of one look stands on the board as its tutorial card and its goal show it: a player who
// reads the card looks for that picture among the pieces.

#include "board/engine/pieces/IPiece.h"
#include "board/engine/pieces/IPieceDefinition.h"
#include "board/visuals/board/VisualBoard.h"
#include "board/visuals/board/VisualPiece.h"
#include "board/visuals/placeholder_art/PlaceholderPieceArt.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/render/Sprite.h"
#include "platform/engine/render/Texture2D.h"
#include "tests/board/visuals/element_support/ElementViewsBoard.h"
#include "tests/board/visuals/element_support/ShownTextures.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace CardPictureOnBoardTest {
namespace {

using namespace ElementViewsTesting;

bool SamePicture(const Engine::Texture2D& a, const Engine::Texture2D& b) {
    return a.width() == b.width() && a.height() == b.height() && a.texels() == b.texels();
}

struct Standing {
    const char* id;
    const char* states = "[]";
};

void PrintTo(const Standing& piece, std::ostream* out) {
    *out << piece.id;
}

class CardPictureOnBoard : public ::testing::TestWithParam<Standing> {};

TEST_P(CardPictureOnBoard, TheBoardShowsThePictureOfTheCard) {
    const std::string id = GetParam().id;
    // Mud sticks to a colour piece.
    std::vector<Placed> cell{{id, GetParam().states}};
    if (id == "mud") cell.insert(cell.begin(), Placed{"n", R"([{"_type_":"ColorableState","hp":1}])"});
    // A blast shield lies under the explosive block its card shows it with.
    if (id == "exs") cell.push_back(Placed{"exb"});
    ElementViewsBoard b({"...", "...", "e.."}, {{'e', cell}});
    ASSERT_TRUE(b.Ready());
    // At rest: the lantern lights up over its first frames.
    b.Frames(30);
    VisualPiece* view = nullptr;
    for (VisualPiece* each : b.visualBoard->IterateVisualPieces())
        if (each->Piece() != nullptr && each->Piece()->Definition().Id() == id) view = each;
    ASSERT_NE(view, nullptr) << "no view of " << id;
    namespace Art = BoardEngine::PlaceholderArt;
    auto shown = TexturesOf(*view->gameObject());
    // A picture of a piece with another on its cell (the shield under its block) is seen in the
    // views of both.
    for (VisualPiece* each : b.visualBoard->IterateVisualPieces())
        if (each != view && each->Piece() != nullptr && each->Piece()->Cell() == view->Piece()->Cell())
            shown.merge(TexturesOf(*each->gameObject()));
    // Every part the card draws: a piece drawn in parts shows them all at rest.
    const Art::Picture picture = Art::PictureOf(id);
    ASSERT_FALSE(picture.parts.empty());
    for (std::size_t i = 0; i < picture.parts.size(); ++i) {
        const auto card = Art::MakeSprite(picture.parts[i].look, id);
        EXPECT_TRUE(
            std::ranges::any_of(shown, [&](const auto* t) { return t && SamePicture(*t, *card->texture()); }))
            << id << " stands on the board without part " << i << " of its card's picture";
    }
}

// Pieces as the levels place them, coloured ones in the colour their first level gives them.
INSTANTIATE_TEST_SUITE_P(
    OneLookPieces, CardPictureOnBoard,
    ::testing::Values(
        Standing{"Box"}, Standing{"Box2"}, Standing{"c"}, Standing{"gb1"}, Standing{"coin"},
        Standing{"Acorn"}, Standing{"cg"}, Standing{"PowerCrate"}, Standing{"BubbleBlower"}, Standing{"exb"},
        Standing{"exs"}, Standing{"Vase"}, Standing{"gb2"}, Standing{"gb3"}, Standing{"gb4"}, Standing{"hgb"},
        Standing{"pch"}, Standing{"rck"}, Standing{"fwb"}, Standing{"Mailbox"}, Standing{"JamJar"},
        Standing{"Compartment", R"([{"_type_":"PieceCompartmentState","hp":2}])"}, Standing{"wc"},
        Standing{"frg"}, Standing{"fbe"}, Standing{"fbl"}, Standing{"BubbleDispenser"},
        Standing{"SoapBucket"}, Standing{"Frost"},
        // A cooler stands on a level with the items it holds.
        Standing{"Cooler", R"([{"_type_":"TwoStageItemsContainerState","hp":3}])"}, Standing{"Bell"},
        Standing{"Wheat"}, Standing{"mbx"}, Standing{"Launcher"}, Standing{"TopLauncher"}, Standing{"mud"},
        Standing{"cb"},
        // Drawn in parts or over several cells.
        Standing{"Crate", R"([{"_type_":"GoalItemsContainerState","hp":3}])"}, Standing{"Pendant"},
        // Closed, as its card teaches it (a power piece opens it): a popsicle below its full count
        // starts open.
        Standing{"pop", R"([{"_type_":"TwoStageItemsContainerState","hp":3,"io":false}])"},
        // With the hits its first level gives it, which its card counts.
        Standing{"Furnace", R"([{"_type_":"FurnaceState","hp":3}])"},
        Standing{"mmcb", R"([{"_type_":"ColoredItemsState","it":[1,4,8,2]}])"},
        Standing{"BigBlock", R"([{"_type_":"DynamicMultiCellState","i":0}])"}, Standing{"FoldingBlock"},
        Standing{"MegaAcorn"}, Standing{"Wall"}, Standing{"IceBlock"},
        Standing{"rtb", R"([{"_type_":"RotatableCellLayoutState","s":{"x":1,"y":2},"cr":2}])"},
        Standing{"srk", R"([{"_type_":"RotatableCellLayoutState","s":{"x":1,"y":2},"cr":2}])"},
        Standing{"srg", R"([{"_type_":"RotatableCellLayoutState","s":{"x":1,"y":2},"cr":2}])"},
        // Drawn as they stand when full, or closed; the lantern lit, as its card teaches it.
        Standing{"Hedge"}, Standing{"on"}, Standing{"HiddenChest"}, Standing{"Diamond"}, Standing{"sbl"},
        Standing{"comp", R"([{"_type_":"CompassState","hp":2,"io":false}])"},
        Standing{"Lantern",
                 R"([{"_type_":"SwitchCollectableState","priorityNumber":5,"maxActive":2,"cbh":true}])"},
        Standing{"Bird", R"([{"_type_":"AdjacentSwitchCollectableState","hc":true,"hp":1}])"},
        // In colour, with the parts that wear it: a red gem, blue rings and blocks, a red tulip and
        // gatherer, a lock of red and blue petals.
        Standing{"clb", R"([{"_type_":"ColorableState","hp":1}])"},
        Standing{"cpb", R"([{"_type_":"ColorableState","hp":4}])"},
        Standing{"cgb", R"([{"_type_":"ColorableState","hp":4}])"},
        Standing{"Tulip", R"([{"_type_":"ColorableState","hp":1}])"},
        Standing{"gthc", R"([{"_type_":"ColorableState","hp":1}])"},
        Standing{"fbd", R"([{"_type_":"ColorableState","hp":1}])"}, Standing{"csb"},
        Standing{"mcb", R"([{"_type_":"MultiColorBlockerState","colors":5}])"}),
    [](const auto& info) { return std::string(info.param.id); });

// A piece is told apart from another by its card: two kinds whose pictures carry the same sign
// and nearly the same colour (a hidden chest drawn as the sturdy crate) teach the player nothing.
TEST(CardPictures, NoTwoKindsShareASignInNearlyTheSameColour) {
    namespace Art = BoardEngine::PlaceholderArt;
    const std::vector<std::string> kinds{
        "Box", "Box2", "HiddenChest", "Compartment", "Crate", "gb2",  "gb3",    "gb4",    "hgb", "pch",
        "rck", "fwb",  "csb",         "Mailbox",     "Bell",  "coin", "JamJar", "Cooler", "pop", "wc"};
    const auto front = [](const std::string& id) { return Art::PictureOf(id).parts.front().look; };
    for (std::size_t a = 0; a < kinds.size(); ++a)
        for (std::size_t b = a + 1; b < kinds.size(); ++b) {
            const Art::PieceLook x = front(kinds[a]), y = front(kinds[b]);
            const float dr = x.fill.r - y.fill.r, dg = x.fill.g - y.fill.g, db = x.fill.b - y.fill.b;
            EXPECT_FALSE(!x.glyph.empty() && x.glyph == y.glyph &&
                         dr * dr + dg * dg + db * db < 0.25f * 0.25f)
                << kinds[a] << " and " << kinds[b] << " both draw \"" << x.glyph << "\" in nearly one colour";
        }
}

} // namespace
} // namespace CardPictureOnBoardTest
