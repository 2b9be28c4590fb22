// A plain piece's look is a solid shape of its colour's own: a hollow ring of the pink pieces was
// taken for a bubble, which is drawn as a ring too.

#include "board/visuals/placeholder_art/PlaceholderPieceArt.h"
#include "platform/engine/render/Sprite.h"
#include "platform/engine/render/Texture2D.h"

#include <gtest/gtest.h>

namespace PlainPieceLooksTest {
namespace {

using namespace BoardEngine::PlaceholderArt;

TEST(PlainPieceLooks, EachColourIsASolidShapeNoOtherColourNorARingedElementHas) {
    for (const NormalColour& colour : NormalColours()) {
        SCOPED_TRACE(colour.name);
        const auto sprite = MakeSprite({colour.shape, colour.fill, "", Engine::Color::white}, colour.name);
        const auto& texture = *sprite->texture();
        EXPECT_GT(texture.GetPixel(SpriteTexels / 2, SpriteTexels / 2).a, 0.9f) << "hollow at its centre";
        for (const NormalColour& other : NormalColours())
            if (other.colors != colour.colors)
                EXPECT_NE(other.shape, colour.shape) << "shaped as " << other.name;
        for (const char* element : {"Bubble", "BubbleDispenser", "Pendant", "CompassOpen"})
            EXPECT_NE(LookOf(element).shape, colour.shape) << "shaped as the " << element;
    }
}

} // namespace
} // namespace PlainPieceLooksTest
