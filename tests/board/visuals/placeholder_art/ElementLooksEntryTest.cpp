#include "board/visuals/placeholder_art/ElementLooksEntry.h"

#include "board/visuals/placeholder_art/PlaceholderPieceArt.h"
#include "platform/engine/render/Sprite.h"
#include "platform/engine/render/Texture2D.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace ElementLooksEntryTest {
namespace {

using namespace BoardEngine;

// Every folder's looks are gathered into one table by name: a second folder that drew a name, a
// picture or a card another folder already has would be dropped without a word, so none may.
TEST(ElementLooks, EachLookPictureAndCardIsDeclaredByOneFolder) {
    std::map<std::string, std::string> looks, pictures, cards;
    for (const ElementLooksFolder& folder : BoardElementLooks()) {
        const std::string name(folder.folder);
        for (const ElementLook& look : folder.looks) {
            const auto [at, added] = looks.try_emplace(look.name, name);
            EXPECT_TRUE(added) << "the look " << look.name << " is drawn by " << at->second << " and "
                               << name;
        }
        for (const ElementPicture& picture : folder.pictures) {
            const auto [at, added] = pictures.try_emplace(picture.pieceId, name);
            EXPECT_TRUE(added) << picture.pieceId << " is pictured by " << at->second << " and " << name;
        }
        for (const ElementCard& card : folder.cards) {
            const auto [at, added] = cards.try_emplace(card.name, name);
            EXPECT_TRUE(added) << "the card " << card.name << " is declared by " << at->second << " and "
                               << name;
        }
    }
    EXPECT_FALSE(looks.empty());
    EXPECT_FALSE(cards.empty());
}

// A card draws its piece's look, or the look it names; a card shown neither before a level nor in
// play is never seen.
TEST(ElementLooks, EveryCardDrawsALookOfItsElementAndIsShown) {
    for (const ElementLooksFolder& folder : BoardElementLooks())
        for (const ElementCard& card : folder.cards) {
            EXPECT_TRUE(card.beforeLevel || card.midLevel) << card.name << " is never shown";
            // Colour pieces have no look of their own: their card draws a group of colours.
            if (std::string(card.pieceId) == "n") continue;
            const std::string drawn = card.look != nullptr ? card.look : card.pieceId;
            EXPECT_TRUE(PlaceholderArt::HasLookOf(drawn))
                << card.name << " of " << folder.folder << " draws " << drawn << ", which no folder draws";
        }
}

// At board size a piece is taken for what its outline and its sign say: a capsule lettered much like
// the rocket's "H" (an "A", a "W", an "H" of its own) was taken for a rocket wherever it stood.
TEST(ElementLooks, NoLookButTheRocketsIsACapsuleSignedLikeIt) {
    namespace Art = PlaceholderArt;
    struct Masks {
        std::vector<bool> outline, sign;
    };
    const auto masks = [](const Art::PieceLook& look) {
        const auto sprite = Art::MakeSprite(look, "LookAlike");
        const Engine::Texture2D& texture = *sprite->texture();
        const Engine::Color32 glyph = look.glyphColor;
        Masks made;
        for (const Engine::Color32 texel : texture.texels()) {
            made.outline.push_back(texel.a > 128);
            made.sign.push_back(!look.glyph.empty() && texel.a > 128 && texel.r == glyph.r &&
                                texel.g == glyph.g && texel.b == glyph.b);
        }
        return made;
    };
    const auto overlap = [](const std::vector<bool>& a, const std::vector<bool>& b) {
        int both = 0, either = 0;
        for (std::size_t i = 0; i < a.size(); ++i) {
            both += a[i] && b[i];
            either += a[i] || b[i];
        }
        return either == 0 ? 0.0f : static_cast<float>(both) / static_cast<float>(either);
    };
    Art::PieceLook lying = Art::LookOf("h");
    Art::PieceLook standing = lying;
    standing.shape = Art::Shape::UprightCapsule;
    const Masks rockets[] = {masks(lying), masks(standing)};
    ASSERT_GT(std::count(rockets[0].sign.begin(), rockets[0].sign.end(), true), 0) << "the rocket is signed";
    for (const ElementLooksFolder& folder : BoardElementLooks())
        for (const ElementLook& look : folder.looks) {
            if (std::string(look.name) == "h") continue;
            const Masks drawn = masks({look.shape, look.fill, look.glyph, look.glyphColor});
            for (const Masks& rocket : rockets)
                EXPECT_FALSE(overlap(drawn.outline, rocket.outline) >= 0.75f &&
                             overlap(drawn.sign, rocket.sign) >= 0.7f)
                    << look.name << " of " << folder.folder << " is a capsule signed like the rocket";
        }
}

} // namespace
} // namespace ElementLooksEntryTest
