#include "board/visuals/placeholder_art/ElementLooksEntry.h"

#include "board/visuals/placeholder_art/PlaceholderPieceArt.h"

#include <gtest/gtest.h>
#include <map>
#include <string>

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

} // namespace
} // namespace ElementLooksEntryTest
