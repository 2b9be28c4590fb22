#pragma once

#include "board/engine/pieces/MatchColors.h"
#include "board/visuals/sprites/SpriteCollection.h"
#include "platform/engine/math/Color.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {
class Sprite;
}

namespace BoardEngine::PlaceholderArt {

// A frame runs round the cell's edge: a piece of the floor layer shows it around the piece over it.
enum class Shape {
    Circle,
    Square,
    RoundedSquare,
    Diamond,
    Triangle,
    Ring,
    Cross,
    Capsule,
    Frame,
    Hexagon,
    // Open brackets along a cell's bottom and top edges, for marks that leave the piece in the
    // cell uncovered.
    BottomBracket,
    TopBracket,
    // A round body with two ear tufts and two eyes open on what lies behind it.
    Owl,
    // Courses of bricks, their joints open.
    Bricks,
    // A disc bound round by threads: the bands between them open.
    Bound,
    // A thick square rim round an open middle, unlike every plain piece and power piece.
    Block,
    // Five round petals round a heart.
    Flower,
    // The capsule stood on its end: a rocket that fires along its column.
    UprightCapsule,
    // A clump of round leaves, no corner to it.
    Bush,
    // A can with its spout up at the right and its handle at the left; tipped, its spout points
    // down, ready to pour.
    Can,
    TippedCan,
    // A space rocket lying with its nose to the right, fins at its tail.
    SpaceRocket,
    // A bar across the middle third, marked at its quarters: a gauge's empty tube.
    Slot,
    // A box under a domed lid, the seam between them open; open, the lid stands raised off it.
    Chest,
    OpenChest,
    // A square of two doors, the gap between them open.
    Doors,
    // A rolled-up awning: a roll striped across, the stripes open.
    Roll,
    // A cage's bars: a frame, three uprights and a crossbar, the piece inside seen between them.
    Bars,
    // A trimmed box hedge: straight sides, its top in three rounded bumps.
    Hedge
};

// A shape, a fill colour and a glyph: enough to tell every piece kind apart on screen.
struct PieceLook {
    Shape shape = Shape::RoundedSquare;
    Engine::Color fill = Engine::Color::white;
    std::string glyph;
    Engine::Color glyphColor = Engine::Color::white;
};

constexpr int SpriteTexels = 32;

// One world unit square (one cell), drawn the same for the same look on every run.
std::shared_ptr<Engine::Sprite> MakeSprite(const PieceLook& look, const std::string& name);

struct NormalColour {
    MatchColors colors;
    const char* name;
    Shape shape;
    Engine::Color fill;
};
// The six colours of normal pieces, in flag order.
const std::vector<NormalColour>& NormalColours();
// Every icon of a normal piece: "<colour>[_<theme>][_Rocket|_Bomb|_Magic|_Propeller]".
std::shared_ptr<SpriteCollection> NormalPieceSprites(const std::vector<std::string>& themes);
// The look of a piece kind that shows a plain sprite, and the resting look of one whose view draws
// several parts, as its folder's <Name>Looks.h draws it (ElementLooksEntry.h); an unknown kind gets
// a magenta "?".
PieceLook LookOf(const std::string& pieceId);
bool HasLookOf(const std::string& pieceId);

// One part of a piece's resting picture: a look at an offset from the picture's centre and of a
// size, both as fractions of the picture (1 fills it).
struct PicturePart {
    PieceLook look;
    float x = 0.0f;
    float y = 0.0f;
    float size = 1.0f;
};
// What a tutorial card draws of a piece: the parts its board view shows at rest, back to front,
// over the cells it usually stands on (width by height). Most pieces are their look on one cell.
struct Picture {
    std::vector<PicturePart> parts;
    int cellsWide = 1;
    int cellsHigh = 1;
};
Picture PictureOf(const std::string& pieceId);
// A piece of several hits at each count of hits left below its full count, lettered with the
// count ("W3"), one hit left first; its full look is the one it starts with.
std::vector<std::shared_ptr<Engine::Sprite>> HitsLeftSprites(const std::string& pieceId,
                                                             const std::string& letter, int fullHitPoints);

// The badge in a piece's corner that counts the hits it has left where its own look cannot, and
// where it stands on the cell; the full count of a piece that carries one, as its picture row says
// (0 for none).
PieceLook HitsLeftBadgeLook(int left);
inline constexpr float kHitsLeftBadgeX = 0.3f;
inline constexpr float kHitsLeftBadgeY = -0.3f;
inline constexpr float kHitsLeftBadgeSize = 0.45f;
int HitsLeftBadgeCount(const std::string& pieceId);

// A part of a piece that wears a colour (a petal, an item): the colour's fill, no glyph.
PieceLook ColourPartLook(MatchColors colours, Shape shape);
// Whether every character of the glyph is drawn (an unknown one is left blank).
bool DrawsGlyph(const std::string& glyph);

} // namespace BoardEngine::PlaceholderArt
