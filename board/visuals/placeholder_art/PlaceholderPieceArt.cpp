/*
 * Paints placeholder sprites texel by texel from a shape, a fill and a short text, and finds which
 * look or picture belongs to a piece id. MakeSprite asks Inside about each texel, shades the hits
 * and lets DrawGlyph stamp the text on top. Looks and pictures come from BoardElementLooks,
 * gathered into two static maps on first use, so entries added after that are not seen. The colour
 * pieces go by the NormalColours table instead, which also supplies the fills for coloured parts.
 */
#include "board/visuals/placeholder_art/PlaceholderPieceArt.h"

#include "board/visuals/placeholder_art/ElementLooksEntry.h"
#include "platform/engine/math/Rect.h"
#include "platform/engine/render/Sprite.h"
#include "platform/engine/render/Texture2D.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <map>

namespace BoardEngine::PlaceholderArt {

namespace {

using Engine::Color;

// 3×5 glyphs, one row string per line from the top: every letter, digit and sign a look uses.
const std::map<char, std::array<const char*, 5>>& Glyphs() {
    // Each glyph needs five rows of at least three characters, since DrawGlyph reads them by index
    // without checking length; only 'X' paints. Keys must be capitals, digits or signs: lookups
    // raise letters to capitals first, so a small-letter key would never be found.
    static const std::map<char, std::array<const char*, 5>> glyphs{
        {'R', {"XX.", "X.X", "XX.", "X.X", "X.X"}}, {'B', {"XX.", "X.X", "XX.", "X.X", "XX."}},
        {'M', {"X.X", "XXX", "XXX", "X.X", "X.X"}}, {'P', {"XX.", "X.X", "XX.", "X..", "X.."}},
        {'C', {".XX", "X..", "X..", "X..", ".XX"}}, {'G', {".XX", "X..", "X.X", "X.X", ".XX"}},
        {'W', {"X.X", "X.X", "XXX", "XXX", "X.X"}}, {'O', {".X.", "X.X", "X.X", "X.X", ".X."}},
        {'S', {".XX", "X..", ".X.", "..X", "XX."}}, {'2', {"XX.", "..X", ".X.", "X..", "XXX"}},
        {'?', {"XX.", "..X", ".X.", "...", ".X."}}, {'H', {"X.X", "X.X", "XXX", "X.X", "X.X"}},
        {'1', {".X.", "XX.", ".X.", ".X.", "XXX"}}, {'A', {".X.", "X.X", "XXX", "X.X", "X.X"}},
        {'D', {"XX.", "X.X", "X.X", "X.X", "XX."}}, {'E', {"XXX", "X..", "XX.", "X..", "XXX"}},
        {'F', {"XXX", "X..", "XX.", "X..", "X.."}}, {'I', {"XXX", ".X.", ".X.", ".X.", "XXX"}},
        {'J', {"..X", "..X", "..X", "X.X", ".X."}}, {'K', {"X.X", "X.X", "XX.", "X.X", "X.X"}},
        {'L', {"X..", "X..", "X..", "X..", "XXX"}}, {'N', {"XX.", "X.X", "X.X", "X.X", "X.X"}},
        {'T', {"XXX", ".X.", ".X.", ".X.", ".X."}}, {'U', {"X.X", "X.X", "X.X", "X.X", "XXX"}},
        {'V', {"X.X", "X.X", "X.X", "X.X", ".X."}}, {'X', {"X.X", "X.X", ".X.", "X.X", "X.X"}},
        {'Y', {"X.X", "X.X", ".X.", ".X.", ".X."}}, {'Z', {"XXX", "..X", ".X.", "X..", "XXX"}},
        {'0', {"XXX", "X.X", "X.X", "X.X", "XXX"}}, {'3', {"XX.", "..X", ".X.", "..X", "XX."}},
        {'4', {"X.X", "X.X", "XXX", "..X", "..X"}}, {'5', {"XXX", "X..", "XX.", "..X", "XX."}},
        {'6', {".XX", "X..", "XXX", "X.X", "XXX"}}, {'7', {"XXX", "..X", ".X.", ".X.", ".X."}},
        {'8', {"XXX", "X.X", "XXX", "X.X", "XXX"}}, {'9', {"XXX", "X.X", "XXX", "..X", "XX."}},
        {'~', {"...", "X..", "XXX", "..X", "..."}}, {'*', {"X.X", ".X.", "XXX", ".X.", "X.X"}},
        {'#', {"X.X", "XXX", "X.X", "XXX", "X.X"}}, {'$', {".XX", "XX.", ".X.", ".XX", "XX."}},
        {'@', {".X.", "X.X", "XXX", "X..", ".XX"}}, {'%', {"X.X", "..X", ".X.", "X..", "X.X"}},
        {'&', {".X.", "X.X", ".X.", "X.X", ".XX"}}, {'+', {"...", ".X.", "XXX", ".X.", "..."}},
        {'^', {".X.", "X.X", "...", "...", "..."}}, {'-', {"...", "...", "XXX", "...", "..."}},
        {'=', {"...", "XXX", "...", "XXX", "..."}}, {'!', {".X.", ".X.", ".X.", "...", ".X."}},
    };
    return glyphs;
}

// Tells whether a point belongs to the shape, with y growing upwards. MakeSprite's rim test also
// calls it with points scaled by 1.15, so a case must give a sensible answer slightly beyond 1
// too.
bool Inside(Shape shape, float x, float y) { // x, y in [-1, 1]
    const float r = std::sqrt(x * x + y * y);
    switch (shape) {
    case Shape::Circle:
        return r <= 0.9f;
    case Shape::Square:
        return std::abs(x) <= 0.86f && std::abs(y) <= 0.86f;
    // Distance to an inner square of half-width 0.6, so the sides reach 0.88 and the corners are
    // round. At (0.8, 0.8) both differences are 0.2 and 0.08 exceeds 0.0784: outside.
    case Shape::RoundedSquare: {
        const float dx = std::max(std::abs(x) - 0.6f, 0.0f);
        const float dy = std::max(std::abs(y) - 0.6f, 0.0f);
        return dx * dx + dy * dy <= 0.28f * 0.28f;
    }
    case Shape::Diamond:
        return std::abs(x) + std::abs(y) <= 0.95f;
    // The half-width shrinks from about 0.91 at the base to 0 at y 0.85; above that it is negative
    // and no x passes.
    case Shape::Triangle:
        return y >= -0.8f && std::abs(x) <= (0.85f - y) * 0.55f;
    case Shape::Ring:
        return r <= 0.9f && r >= 0.5f;
    case Shape::Cross:
        return (std::abs(x) <= 0.3f && std::abs(y) <= 0.9f) || (std::abs(y) <= 0.3f && std::abs(x) <= 0.9f);
    // A middle block with a circle of radius 0.5 centred at 0.4 on each side, so the ends reach
    // 0.9.
    case Shape::Capsule:
        return std::abs(y) <= 0.5f &&
               (std::abs(x) <= 0.4f || std::pow(std::abs(x) - 0.4f, 2.0f) + y * y <= 0.25f);
    // Has no outer limit, so a point that is inside stays inside when scaled by 1.15. The frame
    // therefore gets no dark rim, and neither do the two brackets below.
    case Shape::Frame:
        return std::max(std::abs(x), std::abs(y)) >= 0.8f;
    // Points up and down: the height falls from 0.95 at the middle to about 0.48 at the sides,
    // 0.577 being the slope of 30 degrees.
    case Shape::Hexagon:
        return std::abs(x) <= 0.82f && std::abs(y) + 0.577f * std::abs(x) <= 0.95f;
    case Shape::BottomBracket:
        return y <= -0.76f || (std::abs(x) >= 0.8f && y <= -0.1f);
    case Shape::TopBracket:
        return y >= 0.76f || (std::abs(x) >= 0.8f && y >= 0.1f);
    case Shape::Owl: {
        const float ax = std::abs(x);
        // The eyes are cut out first; tested after the body, they would be filled by it.
        if (std::pow(ax - 0.33f, 2.0f) + std::pow(y - 0.12f, 2.0f) <= 0.21f * 0.21f) return false;
        const bool body = std::pow(x / 0.82f, 2.0f) + std::pow((y + 0.08f) / 0.82f, 2.0f) <= 1.0f;
        // Runs from 0 at the ear's base to 1 at its tip, while the ear narrows from 0.58 wide to
        // 0.08.
        const float t = (y - 0.45f) / 0.5f;
        const bool ear = t >= 0.0f && t <= 1.0f && ax >= 0.22f + 0.4f * t && ax <= 0.8f - 0.1f * t;
        return body || ear;
    }
    case Shape::Bricks: {
        if (std::abs(x) > 0.9f || std::abs(y) > 0.9f) return false;
        // Three courses, the middle one's joints halfway between the others'.
        const int course = y < -0.3f ? 0 : (y < 0.3f ? 1 : 2);
        if (std::abs(y + 0.3f) < 0.07f || std::abs(y - 0.3f) < 0.07f) return false;
        if (course == 1) return std::abs(std::abs(x) - 0.45f) >= 0.07f;
        return std::abs(x) >= 0.07f;
    }
    case Shape::Bound:
        // Diagonal bands 0.44 wide in every 0.6 of x + y. Adding 4 keeps the value positive,
        // because fmod keeps the sign of its input: without it, points with a negative x + y would
        // all fail and the lower left would be blank.
        return r <= 0.9f && std::abs(std::fmod(x + y + 4.0f, 0.6f) - 0.3f) <= 0.22f;
    case Shape::Block:
        return std::abs(x) <= 0.88f && std::abs(y) <= 0.88f && (std::abs(x) > 0.38f || std::abs(y) > 0.38f);
    case Shape::Flower: {
        if (r <= 0.32f) return true;
        for (int petal = 0; petal < 5; ++petal) {
            // Petals stand 72 degrees apart, in radians, the first one straight up.
            const float angle = 1.5708f + 1.2566f * static_cast<float>(petal);
            const float dx = x - 0.5f * std::cos(angle);
            const float dy = y - 0.5f * std::sin(angle);
            if (dx * dx + dy * dy <= 0.38f * 0.38f) return true;
        }
        return false;
    }
    case Shape::UprightCapsule:
        // Swapping x and y lays the capsule on its side; its symmetry makes that the same as a
        // quarter turn.
        return Inside(Shape::Capsule, y, x);
    case Shape::Bush: {
        const auto leaf = [&](float cx, float cy, float radius) {
            return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius;
        };
        // The fourth circle fills the notch below the two lower leaves: (0, -0.6) lies outside
        // both of them but inside it.
        return leaf(-0.42f, -0.3f, 0.46f) || leaf(0.42f, -0.3f, 0.46f) || leaf(0.0f, 0.32f, 0.52f) ||
               leaf(0.0f, -0.45f, 0.4f);
    }
    case Shape::Can: {
        const bool body = x >= -0.5f && x <= 0.35f && y >= -0.78f && y <= 0.3f;
        // The spout rises from the body's lower right to a rose at its tip.
        const float along = (x - 0.35f) * 0.7f + (y + 0.35f) * 0.7f;
        // Along and across are axes turned by 45 degrees, starting at (0.35, -0.35). A length of
        // 0.8 ends near (0.92, 0.22), where the rose is centred, so move the two together.
        const float across = -(x - 0.35f) * 0.7f + (y + 0.35f) * 0.7f;
        const bool spout = along >= 0.0f && along <= 0.8f && std::abs(across) <= 0.1f;
        const bool rose = (x - 0.92f) * (x - 0.92f) + (y - 0.22f) * (y - 0.22f) <= 0.16f * 0.16f;
        // The handle is a ring around the middle of this edge, kept to the part left of the body.
        const float hx = x + 0.5f, hy = y + 0.2f;
        const float handle = std::sqrt(hx * hx + hy * hy);
        return body || spout || rose || (x < -0.5f && handle >= 0.28f && handle <= 0.42f);
    }
    case Shape::TippedCan: {
        // Turned a quarter forward about its middle.
        const float c = 0.8f, s = 0.6f;
        return Inside(Shape::Can, x * c - y * s + 0.05f, x * s + y * c + 0.1f);
    }
    case Shape::SpaceRocket: {
        const float ay = std::abs(y);
        const bool body = x >= -0.7f && x <= 0.3f && ay <= 0.42f;
        // The nose tapers from 0.42 at x 0.3 to nothing at 0.95; the fins below widen from 0.42 to
        // 0.82 towards the tail.
        const bool nose = x > 0.3f && x <= 0.95f && ay <= 0.42f * (0.95f - x) / 0.65f;
        const bool fins = x >= -0.95f && x < -0.45f && ay <= 0.42f + 0.4f * (-0.45f - x) / 0.5f && ay >= 0.0f;
        return body || nose || fins;
    }
    case Shape::Slot: {
        if (std::abs(x) > 0.95f || std::abs(y) > 0.33f) return false;
        // Marks notched in from both edges at its quarters: a gauge, read as one while still empty.
        const bool mark = std::abs(y) >= 0.14f && std::abs(std::fmod(x + 4.0f, 0.5f) - 0.25f) >= 0.21f;
        return !mark;
    }
    case Shape::Chest: {
        if (std::abs(x) > 0.88f) return false;
        // The box ends at 0.5 and the lid starts at 0.58; the strip between stays clear as the
        // seam.
        if (y >= -0.75f && y <= 0.5f) return true;
        // The domed lid over a seam.
        return y >= 0.58f && y <= 0.62f + 0.28f * std::sqrt(std::max(0.0f, 1.0f - x * x / 0.78f));
    }
    case Shape::OpenChest: {
        if (std::abs(x) <= 0.88f && y >= -0.75f && y <= 0.38f) return true;
        // The lid tilted back and up off the box.
        const float along = x * 0.94f + (y - 0.55f) * 0.34f;
        const float across = -x * 0.34f + (y - 0.55f) * 0.94f;
        return std::abs(along) <= 0.8f && across >= 0.12f && across <= 0.34f;
    }
    case Shape::Doors:
        return std::abs(x) <= 0.86f && std::abs(y) <= 0.86f && std::abs(x) >= 0.07f;
    case Shape::Roll:
        // Bands 0.28 wide with gaps of 0.12, cut out of the capsule. The 4 is ten whole steps of
        // 0.4, so it only keeps the input positive.
        return Inside(Shape::Capsule, x, y) && std::abs(std::fmod(x + 4.0f, 0.4f) - 0.2f) <= 0.14f;
    case Shape::Bars: {
        const float ax = std::abs(x), ay = std::abs(y);
        if (ax > 0.92f || ay > 0.92f) return false;
        const bool frame = ax >= 0.78f || ay >= 0.78f;
        const bool upright = std::abs(x) <= 0.07f || std::abs(ax - 0.4f) <= 0.07f;
        return frame || upright || std::abs(y) <= 0.06f;
    }
    case Shape::Hedge:
        // 3.65 times 0.86 is about pi, which gives three crests: the top is 0.75 at the middle and
        // both sides and dips to 0.45 near x 0.43 on either side.
        return std::abs(x) <= 0.86f && y >= -0.86f && y <= 0.45f + 0.3f * std::abs(std::cos(x * 3.65f));
    }
    // A shape without a case above paints no body, leaving just its glyph on clear texels.
    return false;
}

// Centres the text on the sprite. Each character takes 9 texels plus a gap of 3, so one is 9 wide
// and two are 21. Nothing is clipped here: keep 12 times the length, less 3, within SpriteTexels.
void DrawGlyph(Engine::Texture2D& texture, const std::string& glyph, Color color) {
    constexpr int scale = 3;
    const int width = static_cast<int>(glyph.size()) * 4 * scale - scale;
    int left = (SpriteTexels - width) / 2;
    // The highest texel line of the text; rows count down from it because y grows upwards.
    const int top = (SpriteTexels + 5 * scale) / 2 - 1;
    for (char c : glyph) {
        // A small letter reads as its capital: the glyphs are too small for both.
        const auto found = Glyphs().find(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
        if (found != Glyphs().end()) {
            for (int row = 0; row < 5; ++row) {
                for (int col = 0; col < 3; ++col) {
                    if (found->second[row][col] != 'X') continue;
                    for (int dy = 0; dy < scale; ++dy)
                        for (int dx = 0; dx < scale; ++dx)
                            texture.SetPixel(left + col * scale + dx, top - row * scale - dy, color);
                }
            }
        }
        // Advances for an unknown character as well, which leaves a blank space; DrawsGlyph tells
        // beforehand whether that would happen.
        left += 4 * scale;
    }
}

// Scales the colour and keeps alpha. There is no clamp: 1.15 on a channel of 0.97 gives about
// 1.12.
Color Shade(Color c, float f) {
    return Color(c.r * f, c.g * f, c.b * f, c.a);
}

} // namespace

// Makes a new texture and sprite on every call, with no cache, so callers should keep the result.
std::shared_ptr<Engine::Sprite> MakeSprite(const PieceLook& look, const std::string& name) {
    auto texture = std::make_shared<Engine::Texture2D>(SpriteTexels, SpriteTexels);
    texture->SetName(name);
    // Point filtering keeps texel edges hard when the small texture is enlarged.
    texture->SetFilterMode(Engine::FilterMode::Point);
    const float half = SpriteTexels / 2.0f;
    for (int y = 0; y < SpriteTexels; ++y) {
        for (int x = 0; x < SpriteTexels; ++x) {
            // Samples texel centres, hence the 0.5: the first and last columns lie equally far
            // from the middle and symmetric shapes stay symmetric.
            const float u = (static_cast<float>(x) + 0.5f - half) / half;
            const float v = (static_cast<float>(y) + 0.5f - half) / half;
            Color c(0, 0, 0, 0);
            if (Inside(look.shape, u, v)) {
                // Darker rim, lighter top-left: reads as a solid piece even at a few pixels per cell.
                const bool rim = !Inside(look.shape, u * 1.15f, v * 1.15f);
                c = rim ? Shade(look.fill, 0.6f) : (u - v < -0.9f ? Shade(look.fill, 1.15f) : look.fill);
                // Set after shading, so a translucent fill still gives a solid piece.
                c.a = 1.0f;
            }
            texture->SetPixel(x, y, c);
        }
    }
    // Comes after the body, which would otherwise paint over the text, and before Apply.
    if (!look.glyph.empty()) DrawGlyph(*texture, look.glyph, look.glyphColor);
    texture->Apply();
    // As many texels per unit as the sprite is wide, so it measures one unit whatever SpriteTexels
    // is.
    auto sprite = Engine::Sprite::Create(texture, Engine::Rect(0, 0, SpriteTexels, SpriteTexels),
                                         {0.5f, 0.5f}, static_cast<float>(SpriteTexels));
    sprite->SetName(name);
    return sprite;
}

// The names begin the sprite names made by NormalPieceSprites, so renaming a colour renames its
// sprites. Each colour has a shape of its own, which tells pieces apart without relying on hue.
const std::vector<NormalColour>& NormalColours() {
    static const std::vector<NormalColour> colours{
        {MatchColors::Red, "Red", Shape::Circle, Color(0.86f, 0.16f, 0.16f)},
        {MatchColors::Purple, "Purple", Shape::Diamond, Color(0.55f, 0.25f, 0.8f)},
        {MatchColors::Blue, "Blue", Shape::Square, Color(0.16f, 0.4f, 0.92f)},
        {MatchColors::Yellow, "Yellow", Shape::Triangle, Color(0.97f, 0.84f, 0.12f)},
        {MatchColors::Pink, "Pink", Shape::Hexagon, Color(0.98f, 0.5f, 0.75f)},
        {MatchColors::Orange, "Orange", Shape::RoundedSquare, Color(0.98f, 0.55f, 0.1f)},
    };
    return colours;
}

// Makes one sprite for each colour, variant and power: 30 without themes, 60 with one. Names join
// the three, so Red with a theme "Snow" and the bomb gives "Red_Snow_Bomb".
std::shared_ptr<SpriteCollection> NormalPieceSprites(const std::vector<std::string>& themes) {
    static const std::array<std::pair<const char*, const char*>, 5> powers{
        {{"", ""}, {"_Rocket", "R"}, {"_Bomb", "B"}, {"_Magic", "M"}, {"_Propeller", "P"}}};
    auto collection = std::make_shared<SpriteCollection>();
    // The plain variant must stay first: index 0 gets the full fill, and every theme after it the
    // fill at 0.7.
    std::vector<std::string> variants{""};
    for (const std::string& theme : themes)
        variants.push_back("_" + theme);
    for (const NormalColour& colour : NormalColours()) {
        for (std::size_t t = 0; t < variants.size(); ++t) {
            for (const auto& [suffix, glyph] : powers) {
                const std::string name = colour.name + variants[t] + suffix;
                PieceLook look{colour.shape, t == 0 ? colour.fill : Shade(colour.fill, 0.7f), glyph,
                               colour.colors == MatchColors::Yellow ? Color::black : Color::white};
                collection->Add({name, MakeSprite(look, name)});
            }
        }
    }
    return collection;
}

namespace {

// Every folder's looks by name, and its pictures by piece, gathered once.
const std::map<std::string, PieceLook>& Looks() {
    static const std::map<std::string, PieceLook> looks = [] {
        std::map<std::string, PieceLook> made;
        for (const ElementLooksFolder& folder : BoardElementLooks())
            for (const ElementLook& look : folder.looks)
                made.try_emplace(look.name, PieceLook{look.shape, look.fill, look.glyph, look.glyphColor});
        return made;
    }();
    return looks;
}

const ElementPicture* FindPicture(const std::string& pieceId) {
    // Holds pointers to the folders' own entries, not copies, so those entries have to live as
    // long as the program uses the map.
    static const std::map<std::string, const ElementPicture*> pictures = [] {
        std::map<std::string, const ElementPicture*> made;
        for (const ElementLooksFolder& folder : BoardElementLooks())
            for (const ElementPicture& picture : folder.pictures)
                made.try_emplace(picture.pieceId, &picture);
        return made;
    }();
    const auto found = pictures.find(pieceId);
    return found != pictures.end() ? found->second : nullptr;
}

} // namespace

// An unknown id gives a magenta square with "?", which stands out on the board. The result is a
// copy the caller may change; HasLookOf tells a real look from this fallback.
PieceLook LookOf(const std::string& pieceId) {
    const auto found = Looks().find(pieceId);
    return found != Looks().end() ? found->second : PieceLook{Shape::Square, Color(1.0f, 0.0f, 1.0f), "?"};
}

bool HasLookOf(const std::string& pieceId) {
    return Looks().contains(pieceId);
}

// Parts come from the piece's own function if it has one, otherwise its plain look is the single
// part. A piece without a picture entry keeps Picture's default cell size.
Picture PictureOf(const std::string& pieceId) {
    const ElementPicture* drawn = FindPicture(pieceId);
    Picture picture;
    if (drawn != nullptr && drawn->parts != nullptr)
        picture.parts = drawn->parts();
    else
        picture.parts = {{LookOf(pieceId)}};
    if (drawn != nullptr) {
        picture.cellsWide = drawn->cellsWide;
        picture.cellsHigh = drawn->cellsHigh;
    }
    // Added last because parts run back to front, so the badge lies on top; a count of 0 adds
    // none.
    if (const int full = HitsLeftBadgeCount(pieceId); full > 0)
        picture.parts.push_back(
            {HitsLeftBadgeLook(full), kHitsLeftBadgeX, kHitsLeftBadgeY, kHitsLeftBadgeSize});
    return picture;
}

// Entry i shows i + 1 hits left. The full count is left out: 3 hit points give sprites for 1 and
// 2, and 1 or fewer give an empty list.
std::vector<std::shared_ptr<Engine::Sprite>> HitsLeftSprites(const std::string& pieceId,
                                                             const std::string& letter, int fullHitPoints) {
    std::vector<std::shared_ptr<Engine::Sprite>> made;
    for (int left = 1; left < fullHitPoints; ++left) {
        PieceLook look = LookOf(pieceId);
        look.glyph = letter + std::to_string(left);
        made.push_back(MakeSprite(look, pieceId + "_" + std::to_string(left)));
    }
    return made;
}

PieceLook HitsLeftBadgeLook(int left) {
    return {Shape::Circle, Color(0.12f, 0.12f, 0.16f), std::to_string(left), Color::white};
}

int HitsLeftBadgeCount(const std::string& pieceId) {
    const ElementPicture* drawn = FindPicture(pieceId);
    return drawn != nullptr ? drawn->hitsLeftBadge : 0;
}

// Matches a single table colour exactly; any other value, such as one outside the table, gets
// light grey.
PieceLook ColourPartLook(MatchColors colours, Shape shape) {
    for (const NormalColour& colour : NormalColours())
        if (colour.colors == colours) return {shape, colour.fill, "", Color::white};
    return {shape, Color(0.8f, 0.8f, 0.8f), "", Color::white};
}

bool DrawsGlyph(const std::string& glyph) {
    // Raises letters just as DrawGlyph does, so the two agree on what can be drawn. The cast to
    // unsigned char matters because toupper is undefined for negative values. Empty text passes.
    return std::ranges::all_of(glyph, [](char c) {
        return Glyphs().contains(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
    });
}

} // namespace BoardEngine::PlaceholderArt
