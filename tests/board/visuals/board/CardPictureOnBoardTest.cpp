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
#include <vector>

namespace CardPictureOnBoardTest {
namespace {

using namespace ElementViewsTesting;

bool SamePicture(const Engine::Texture2D& a, const Engine::Texture2D& b) {
    return a.width() == b.width() && a.height() == b.height() && a.texels() == b.texels();
}

class CardPictureOnBoard : public ::testing::TestWithParam<const char*> {};

TEST_P(CardPictureOnBoard, TheBoardShowsThePictureOfTheCard) {
    const std::string id = GetParam();
    // A cooler stands on a level with the items it holds.
    const std::string states = id == "Cooler" ? R"([{"_type_":"TwoStageItemsContainerState","hp":3}])" : "[]";
    // Mud sticks to a colour piece.
    std::vector<Placed> cell{{id, states}};
    if (id == "mud") cell.insert(cell.begin(), Placed{"n", R"([{"_type_":"ColorableState","hp":1}])"});
    ElementViewsBoard b({"e"}, {{'e', cell}});
    ASSERT_TRUE(b.Ready());
    b.Frames(2);
    VisualPiece* view = nullptr;
    for (VisualPiece* each : b.visualBoard->IterateVisualPieces())
        if (each->Piece() != nullptr && each->Piece()->Definition().Id() == id) view = each;
    ASSERT_NE(view, nullptr) << "no view of " << id;
    namespace Art = BoardEngine::PlaceholderArt;
    const auto card = Art::MakeSprite(Art::LookOf(id), id);
    const auto shown = TexturesOf(*view->gameObject());
    EXPECT_TRUE(
        std::ranges::any_of(shown, [&](const auto* t) { return t && SamePicture(*t, *card->texture()); }))
        << id << " stands on the board in another picture than its card's";
}

// Pieces whose board view starts in one look; views that take a colour, a state or several cells
// at the start are left out.
INSTANTIATE_TEST_SUITE_P(OneLookPieces, CardPictureOnBoard,
                         ::testing::Values("Box", "Box2", "c", "gb1", "coin", "Acorn", "cg", "PowerCrate",
                                           "BubbleBlower", "exb", "exs", "Vase", "gb2", "gb3", "gb4", "hgb",
                                           "pch", "rck", "fwb", "Mailbox", "JamJar", "Compartment", "wc",
                                           "frg", "fbe", "fbl", "BubbleDispenser", "SoapBucket", "Frost",
                                           "Cooler", "Bell", "Wheat", "mbx", "Launcher", "TopLauncher", "mud",
                                           "cb"));

} // namespace
} // namespace CardPictureOnBoardTest
