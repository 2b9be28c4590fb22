#pragma once

#include "board/visuals/placeholder_art/PlaceholderPieceArt.h"
#include "platform/engine/math/Color.h"

#include <span>
#include <string_view>
#include <vector>

namespace BoardEngine {

// One drawn look of a folder's: a piece's own by its catalogue id (its plain view, its goal icon
// and its card's picture draw it), or a part its views draw, by a name of its own.
struct ElementLook {
    const char* name;
    PlaceholderArt::Shape shape;
    Engine::Color fill;
    const char* glyph = "";
    Engine::Color glyphColor = Engine::Color::white;
};

// How a piece is drawn where that is more than its look on one cell: on a card, the parts its
// board view shows at rest (back to front) over the cells it usually stands on, and the badge in
// its corner that counts its hits where its look cannot (with the full count; 0 for none).
struct ElementPicture {
    const char* pieceId;
    std::vector<PlaceholderArt::PicturePart> (*parts)() = nullptr;
    int cellsWide = 1;
    int cellsHigh = 1;
    int hitsLeftBadge = 0;
};

// One board tutorial card: the name of its template among the cards' piece views, the piece it
// introduces, its title and its line. Its picture is the piece's, or the look named in `look`,
// where the card shows the piece in a state of its own (an open compass). A card is shown before a
// level that holds its piece; `midLevel` shows it too when the piece announces itself in play.
struct ElementCard {
    const char* name;
    const char* pieceId;
    const char* title;
    const char* content;
    const char* look = nullptr;
    bool beforeLevel = true;
    bool midLevel = false;
};

// What one folder of the board's views draws of its element. Each folder declares its own as
// `Entry` in its <Name>Looks.h, where the build finds it (cmake/ElementViews.cmake), so a new
// element's look and card are written in its folder only.
struct ElementLooks {
    std::span<const ElementLook> looks;
    std::span<const ElementPicture> pictures;
    std::span<const ElementCard> cards;
};

struct ElementLooksFolder : ElementLooks {
    std::string_view folder;
};

// Every folder's looks, in the folders' alphabetical order. No two folders draw one name, picture
// one piece or name one card, so the order decides nothing.
std::span<const ElementLooksFolder> BoardElementLooks();

} // namespace BoardEngine
