#include "board/visuals/placeholder_art/PlaceholderPieceArt.h"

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

bool Inside(Shape shape, float x, float y) { // x, y in [-1, 1]
    const float r = std::sqrt(x * x + y * y);
    switch (shape) {
    case Shape::Circle:
        return r <= 0.9f;
    case Shape::Square:
        return std::abs(x) <= 0.86f && std::abs(y) <= 0.86f;
    case Shape::RoundedSquare: {
        const float dx = std::max(std::abs(x) - 0.6f, 0.0f);
        const float dy = std::max(std::abs(y) - 0.6f, 0.0f);
        return dx * dx + dy * dy <= 0.28f * 0.28f;
    }
    case Shape::Diamond:
        return std::abs(x) + std::abs(y) <= 0.95f;
    case Shape::Triangle:
        return y >= -0.8f && std::abs(x) <= (0.85f - y) * 0.55f;
    case Shape::Ring:
        return r <= 0.9f && r >= 0.5f;
    case Shape::Cross:
        return (std::abs(x) <= 0.3f && std::abs(y) <= 0.9f) || (std::abs(y) <= 0.3f && std::abs(x) <= 0.9f);
    case Shape::Capsule:
        return std::abs(y) <= 0.5f &&
               (std::abs(x) <= 0.4f || std::pow(std::abs(x) - 0.4f, 2.0f) + y * y <= 0.25f);
    case Shape::Frame:
        return std::max(std::abs(x), std::abs(y)) >= 0.8f;
    case Shape::Hexagon:
        return std::abs(x) <= 0.82f && std::abs(y) + 0.577f * std::abs(x) <= 0.95f;
    }
    return false;
}

void DrawGlyph(Engine::Texture2D& texture, const std::string& glyph, Color color) {
    constexpr int scale = 3;
    const int width = static_cast<int>(glyph.size()) * 4 * scale - scale;
    int left = (SpriteTexels - width) / 2;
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
        left += 4 * scale;
    }
}

Color Shade(Color c, float f) {
    return Color(c.r * f, c.g * f, c.b * f, c.a);
}

} // namespace

std::shared_ptr<Engine::Sprite> MakeSprite(const PieceLook& look, const std::string& name) {
    auto texture = std::make_shared<Engine::Texture2D>(SpriteTexels, SpriteTexels);
    texture->SetName(name);
    texture->SetFilterMode(Engine::FilterMode::Point);
    const float half = SpriteTexels / 2.0f;
    for (int y = 0; y < SpriteTexels; ++y) {
        for (int x = 0; x < SpriteTexels; ++x) {
            const float u = (static_cast<float>(x) + 0.5f - half) / half;
            const float v = (static_cast<float>(y) + 0.5f - half) / half;
            Color c(0, 0, 0, 0);
            if (Inside(look.shape, u, v)) {
                // Darker rim, lighter top-left: reads as a solid piece even at a few pixels per cell.
                const bool rim = !Inside(look.shape, u * 1.15f, v * 1.15f);
                c = rim ? Shade(look.fill, 0.6f) : (u - v < -0.9f ? Shade(look.fill, 1.15f) : look.fill);
                c.a = 1.0f;
            }
            texture->SetPixel(x, y, c);
        }
    }
    if (!look.glyph.empty()) DrawGlyph(*texture, look.glyph, look.glyphColor);
    texture->Apply();
    auto sprite = Engine::Sprite::Create(texture, Engine::Rect(0, 0, SpriteTexels, SpriteTexels),
                                         {0.5f, 0.5f}, static_cast<float>(SpriteTexels));
    sprite->SetName(name);
    return sprite;
}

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

std::shared_ptr<SpriteCollection> NormalPieceSprites(const std::vector<std::string>& themes) {
    static const std::array<std::pair<const char*, const char*>, 5> powers{
        {{"", ""}, {"_Rocket", "R"}, {"_Bomb", "B"}, {"_Magic", "M"}, {"_Propeller", "P"}}};
    auto collection = std::make_shared<SpriteCollection>();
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

const std::map<std::string, PieceLook>& Looks() {
    static const std::map<std::string, PieceLook> looks{
        {"h", {Shape::Capsule, Color(0.45f, 0.5f, 0.58f), "H"}},
        {"b", {Shape::Circle, Color(0.12f, 0.12f, 0.14f), "B"}},
        {"m", {Shape::Diamond, Color(0.95f, 0.95f, 0.98f), "M", Color(0.5f, 0.1f, 0.6f)}},
        {"p", {Shape::Cross, Color(0.1f, 0.65f, 0.62f), "P"}},
        {"PropellerSeeker", {Shape::Cross, Color(0.3f, 0.85f, 0.8f), "S", Color::black}},
        // A box shows the hits it takes, as the two-layer box does: a "B" read as the bomb a group
        // earns.
        {"Box", {Shape::Square, Color(0.62f, 0.42f, 0.22f), "1"}},
        {"Box2", {Shape::Square, Color(0.48f, 0.3f, 0.14f), "2"}},
        {"c", {Shape::Ring, Color(0.6f, 0.85f, 0.98f), "O", Color(0.1f, 0.3f, 0.5f)}},
        {"Bubble", {Shape::Ring, Color(0.6f, 0.85f, 0.98f), "O", Color(0.1f, 0.3f, 0.5f)}},
        {"Crate", {Shape::Square, Color(0.8f, 0.62f, 0.35f), "C", Color::black}},
        // The supply crate on the board: its body and the mark of the goods left in it.
        {"CrateBase", {Shape::Square, Color(0.6f, 0.42f, 0.22f), "", Color::white}},
        {"CrateCount", {Shape::Diamond, Color(0.95f, 0.8f, 0.35f), "C", Color(0.35f, 0.2f, 0.05f)}},
        {"BigBlock", {Shape::RoundedSquare, Color(0.45f, 0.45f, 0.5f), "BB", Color(0.9f, 0.9f, 1.0f)}},
        // Its glyph counts the hits it has left, as every count on a piece does.
        {"FoldingBlock", {Shape::RoundedSquare, Color(0.5f, 0.65f, 0.85f), "F3", Color(0.1f, 0.15f, 0.3f)}},
        {"Wall", {Shape::Square, Color(0.3f, 0.3f, 0.34f), "W"}},
        {"JamJar", {Shape::RoundedSquare, Color(0.7f, 0.15f, 0.3f), "J"}},
        {"Compartment", {Shape::RoundedSquare, Color(0.4f, 0.45f, 0.6f), "K"}},
        {"Launcher", {Shape::Triangle, Color(0.85f, 0.4f, 0.1f), "L"}},
        {"TopLauncher", {Shape::Triangle, Color(0.75f, 0.45f, 0.25f), "T"}},
        {"BubbleDispenser", {Shape::Ring, Color(0.3f, 0.6f, 0.9f), "D"}},
        {"Pendant", {Shape::Ring, Color(0.85f, 0.7f, 0.2f), "P", Color::black}},
        // The clod of dirt over each of a pendant's gems until its first hit.
        {"PendantDirt", {Shape::Circle, Color(0.45f, 0.32f, 0.18f), "~", Color::white}},
        {"PendantGem", {Shape::Diamond, Color(0.3f, 0.85f, 0.5f), "g", Color::black}},
        {"Acorn", {Shape::Circle, Color(0.55f, 0.35f, 0.15f), "A"}},
        // A closed compass shows the hits it has left ("N2" as the levels place it); open, a ring.
        {"comp", {Shape::Circle, Color(0.85f, 0.65f, 0.3f), "N2", Color(0.3f, 0.15f, 0.05f)}},
        {"CompassOpen", {Shape::Ring, Color(0.98f, 0.82f, 0.35f), "N", Color(0.3f, 0.15f, 0.05f)}},
        {"Mailbox", {Shape::RoundedSquare, Color(0.2f, 0.35f, 0.8f), "@"}},
        {"Hose", {Shape::Circle, Color(0.2f, 0.6f, 0.3f), "~"}},
        {"Vine", {Shape::Circle, Color(0.35f, 0.5f, 0.15f), "v"}},
        {"Window", {Shape::Square, Color(0.7f, 0.85f, 0.95f), "+", Color::black}},
        {"csb", {Shape::RoundedSquare, Color(0.45f, 0.3f, 0.2f), "s"}},
        // The colour lock is a green flower with a seed, a petal per colour it still holds.
        {"mcb", {Shape::Circle, Color(0.3f, 0.55f, 0.25f), "", Color::white}},
        {"MultiColorSeed", {Shape::Circle, Color(0.55f, 0.35f, 0.15f), "", Color::white}},
        {"mmcb", {Shape::Square, Color(0.45f, 0.3f, 0.55f), "MM", Color(1.0f, 0.9f, 0.5f)}},
        {"mud", {Shape::Ring, Color(0.4f, 0.28f, 0.15f), "~", Color::black}},
        {"mbx", {Shape::Diamond, Color(0.8f, 0.15f, 0.35f), "*"}},
        {"Cooler", {Shape::RoundedSquare, Color(0.6f, 0.85f, 0.9f), "C", Color::black}},
        {"PowerCrate", {Shape::Square, Color(0.9f, 0.3f, 0.2f), "!"}},
        {"cg", {Shape::Cross, Color(0.35f, 0.35f, 0.4f), "#"}},
        {"BubbleBlower", {Shape::Ring, Color(0.15f, 0.45f, 0.75f), "*"}},
        {"Vase", {Shape::Capsule, Color(0.75f, 0.45f, 0.55f), "V"}},
        // The lantern's flower over its green base: lit, lit on its last move, and out.
        {"Lantern", {Shape::Diamond, Color(0.95f, 0.75f, 0.3f), "*", Color::white}},
        {"LanternLastTurn", {Shape::Diamond, Color(0.95f, 0.75f, 0.3f), "1", Color(0.45f, 0.2f, 0.05f)}},
        {"LanternUnlit", {Shape::Cross, Color(0.35f, 0.38f, 0.42f), "", Color::white}},
        {"LanternBase", {Shape::Circle, Color(0.3f, 0.55f, 0.3f), "", Color::white}},
        // The chest whole, with its two hits; cracked open at one.
        // A chest, not a crate: a gold-banded lid and a question of what it hides, with its hits left.
        {"HiddenChest", {Shape::Capsule, Color(0.85f, 0.62f, 0.18f), "?2", Color(0.3f, 0.15f, 0.05f)}},
        {"HiddenChestOpen", {Shape::Capsule, Color(0.55f, 0.38f, 0.12f), "?1", Color(1.0f, 0.85f, 0.3f)}},
        {"Hedge", {Shape::RoundedSquare, Color(0.2f, 0.5f, 0.25f), "H", Color(0.85f, 1.0f, 0.8f)}},
        {"Frost", {Shape::Cross, Color(0.8f, 0.9f, 1.0f), "*", Color::black}},
        // The bird the goal counts, and the perch it sits on.
        {"Bird", {Shape::Circle, Color(0.95f, 0.6f, 0.7f), "b", Color::black}},
        {"BirdPerch", {Shape::Diamond, Color(0.45f, 0.6f, 0.85f), "v", Color::white}},
        {"BirdNet", {Shape::Cross, Color(0.5f, 0.4f, 0.3f), "x"}},
        {"Bell", {Shape::Circle, Color(0.75f, 0.6f, 0.2f), "8", Color(0.3f, 0.2f, 0.05f)}},
        // The diamond, and the hard cover it stands under until a power piece cracks it.
        {"Diamond", {Shape::Diamond, Color(0.35f, 0.85f, 1.0f), "D", Color::white}},
        {"DiamondCover", {Shape::Square, Color(0.55f, 0.55f, 0.6f), "D", Color(0.2f, 0.8f, 0.95f)}},
        // Cracked by a power piece: now any hit opens it.
        {"DiamondCoverCracked", {Shape::Frame, Color(0.55f, 0.55f, 0.6f), "D", Color(0.2f, 0.8f, 0.95f)}},
        {"IceBlock", {Shape::Square, Color(0.7f, 0.85f, 0.95f), "I", Color::black}},
        // Its letter full, as the wall's, and the hits it has left once below: a level may start it
        // on fewer, and the card and the goal claim no count.
        {"Furnace", {Shape::RoundedSquare, Color(0.55f, 0.25f, 0.15f), "F", Color(1.0f, 0.8f, 0.3f)}},
        // The nest shows the hits it has left in its hole: two when full.
        {"on", {Shape::Ring, Color(0.55f, 0.4f, 0.25f), "2", Color(0.95f, 0.9f, 0.7f)}},
        {"o", {Shape::Circle, Color(0.8f, 0.7f, 0.55f), "o", Color::black}},
        // Closed under its lid; open, it shows the treats it still holds.
        {"pop", {Shape::Capsule, Color(0.95f, 0.55f, 0.75f), "P", Color::white}},
        {"PopsicleOpen", {Shape::Circle, Color(0.98f, 0.7f, 0.82f), "P3", Color(0.45f, 0.1f, 0.3f)}},
        // The cold mist round a popsicle still closed.
        {"PopsicleMist", {Shape::Ring, Color(0.85f, 0.95f, 1.0f, 0.5f), "", Color::white}},
        {"sbl", {Shape::Cross, Color(0.35f, 0.6f, 0.2f), "S", Color(0.95f, 1.0f, 0.8f)}},
        {"sbk", {Shape::Frame, Color(0.85f, 0.85f, 0.85f), "x", Color(0.45f, 0.45f, 0.45f)}},
        {"wc", {Shape::Triangle, Color(0.35f, 0.65f, 0.85f), "W"}},
        {"rtb", {Shape::Square, Color(0.6f, 0.6f, 0.3f), "^"}},
        {"Fireball", {Shape::Circle, Color(1.0f, 0.5f, 0.1f), "*", Color::black}},
        {"exb", {Shape::RoundedSquare, Color(0.85f, 0.2f, 0.15f), "X"}},
        {"exs", {Shape::Frame, Color(0.75f, 0.75f, 0.8f), "o", Color(0.4f, 0.4f, 0.45f)}},
        {"cb", {Shape::Ring, Color(0.5f, 0.5f, 0.55f), "&"}},
        // Both rockets point the way they fly; the gathering one is lettered apart, as it fills
        // instead of being hit.
        {"srk", {Shape::Triangle, Color(0.85f, 0.85f, 0.92f), "SR", Color(0.2f, 0.25f, 0.5f)}},
        {"frg", {Shape::Circle, Color(0.35f, 0.75f, 0.3f), "f", Color::black}},
        {"fbe", {Shape::Frame, Color(0.3f, 0.75f, 0.3f), "-", Color(0.15f, 0.4f, 0.15f)}},
        {"fbl", {Shape::Ring, Color(0.4f, 0.6f, 0.25f), "#"}},
        {"gth", {Shape::Diamond, Color(0.7f, 0.55f, 0.85f), "10", Color::black}},
        // A colour gatherer wears its colour (red, as the levels place it) and counts the pieces it
        // still takes, as the gatherer does.
        {"gthc", {Shape::Diamond, Color(0.86f, 0.16f, 0.16f), "6", Color::white}},
        {"gbl", {Shape::Square, Color(0.45f, 0.35f, 0.5f), "="}},
        {"srg", {Shape::Triangle, Color(0.75f, 0.8f, 0.95f), "RG", Color(0.2f, 0.25f, 0.5f)}},
        {"SoapBucket", {Shape::RoundedSquare, Color(0.55f, 0.8f, 0.95f), "u", Color(0.1f, 0.3f, 0.5f)}},
        {"coin", {Shape::Circle, Color(0.95f, 0.78f, 0.2f), "$", Color(0.45f, 0.3f, 0.05f)}},
        // The looks of the pieces whose views draw several parts: their resting look, for the goal
        // panel's icons and the tutorial cards (a colourable one in a neutral grey).
        {"pch", {Shape::Circle, Color(0.6f, 0.4f, 0.75f), "$"}},
        {"rck", {Shape::Triangle, Color(0.55f, 0.55f, 0.58f), "R"}},
        {"gbc", {Shape::Capsule, Color(0.6f, 0.6f, 0.55f), "@"}},
        {"gb1", {Shape::Diamond, Color(0.5f, 0.45f, 0.4f), "1"}},
        {"cgb", {Shape::Capsule, Color(0.16f, 0.4f, 0.92f), "#"}},
        {"fwb", {Shape::Square, Color(0.8f, 0.15f, 0.25f), "FW", Color(1.0f, 0.85f, 0.2f)}},
        {"hgb", {Shape::Square, Color(0.71f, 0.71f, 0.78f), "3"}},
        {"gb2", {Shape::RoundedSquare, Color(0.3f, 0.6f, 0.35f), "G2"}},
        {"gb3", {Shape::Triangle, Color(0.6f, 0.4f, 0.75f), "G3"}},
        {"gb4", {Shape::Capsule, Color(0.75f, 0.5f, 0.25f), "G4"}},
        {"clb", {Shape::Diamond, Color(0.86f, 0.16f, 0.16f), "#"}},
        {"cpb", {Shape::Ring, Color(0.16f, 0.4f, 0.92f), "o"}},
        {"lbd", {Shape::Capsule, Color(0.2f, 0.55f, 0.85f), "oo"}},
        {"fbd", {Shape::RoundedSquare, Color(0.45f, 0.3f, 0.15f), "*", Color(0.6f, 0.95f, 0.45f)}},
        {"FallingHedge", {Shape::Capsule, Color(0.3f, 0.55f, 0.2f), "H", Color(1.0f, 0.95f, 0.6f)}},
        {"Awning", {Shape::Capsule, Color(0.85f, 0.25f, 0.25f), "A", Color(0.97f, 0.93f, 0.8f)}},
        {"MetalTube", {Shape::Ring, Color(0.38f, 0.41f, 0.47f), "T"}},
        {"ovl", {Shape::RoundedSquare, Color(0.4f, 0.6f, 0.75f), "OV"}},
        // Coloured pieces in a colour their first levels give them: the tulip and the gem red, the
        // ring and the block blue.
        {"Tulip", {Shape::Triangle, Color(0.86f, 0.16f, 0.16f), "Y"}},
        {"Wheat", {Shape::Cross, Color(0.85f, 0.7f, 0.3f), "w", Color(0.4f, 0.3f, 0.1f)}},
        {"MegaAcorn", {Shape::Circle, Color(0.42f, 0.25f, 0.1f), "AA"}},
    };
    return looks;
}

} // namespace

PieceLook LookOf(const std::string& pieceId) {
    const auto found = Looks().find(pieceId);
    return found != Looks().end() ? found->second : PieceLook{Shape::Square, Color(1.0f, 0.0f, 1.0f), "?"};
}

bool HasLookOf(const std::string& pieceId) {
    return Looks().contains(pieceId);
}

namespace {

Picture PictureWithoutBadge(const std::string& pieceId);

} // namespace

Picture PictureOf(const std::string& pieceId) {
    Picture picture = PictureWithoutBadge(pieceId);
    if (const int full = HitsLeftBadgeCount(pieceId); full > 0)
        picture.parts.push_back(
            {HitsLeftBadgeLook(full), kHitsLeftBadgeX, kHitsLeftBadgeY, kHitsLeftBadgeSize});
    return picture;
}

namespace {

Picture PictureWithoutBadge(const std::string& pieceId) {
    // The board views draw these of several parts; the card draws the same parts where they rest.
    if (pieceId == "Crate") // full: three goods left
        return {{{LookOf("CrateBase")}, {LookOf("CrateCount"), 0.0f, 0.0f, 0.48f}}};
    if (pieceId == "Pendant") {
        Picture pendant{{{LookOf(pieceId)}}};
        for (const float x : {-kPendantGemX, kPendantGemX}) {
            pendant.parts.push_back({LookOf("PendantGem"), x, kPendantGemY, kPendantGemSize});
            pendant.parts.push_back({LookOf("PendantDirt"), x, kPendantGemY, kPendantDirtSize});
        }
        return pendant;
    }
    if (pieceId == "pop") return {{{LookOf(pieceId)}, {LookOf("PopsicleMist")}}};
    // The pouch at its full count; soil as a patch of one with its count in the corner; the flower
    // bed in red, the colour its first level gives it.
    if (pieceId == "pch") return {{{PouchLook(3)}}}; // its three hit points
    if (pieceId == "csb")
        return {{{SoilTileLook(false)}, {SoilHitsLook(1), kSoilHitsX, kSoilHitsY, kSoilHitsSize}}};
    if (pieceId == "fbd") return {{{FlowerBedLook(MatchColors::Red)}}};
    if (pieceId == "Lantern") return {{{LookOf("LanternBase")}, {LookOf(pieceId)}}};
    if (pieceId == "Diamond") return {{{LookOf("DiamondCover")}}};
    // The colour locks as the levels place them, in colours the levels use: the flower with a red
    // petal above its seed and a blue one below, the box with four items in two rows.
    if (pieceId == "mcb") {
        Picture flower{{{LookOf(pieceId)}, {LookOf("MultiColorSeed"), 0.0f, 0.0f, kColourLockSeedSize}}};
        for (const auto& [colours, y] : {std::pair{MatchColors::Red, kColourLockPetalRing},
                                         std::pair{MatchColors::Blue, -kColourLockPetalRing}})
            flower.parts.push_back({ColourPartLook(colours, Shape::Circle), 0.0f, y, kColourLockPetalSize});
        return flower;
    }
    if (pieceId == "mmcb") {
        Picture box{{{LookOf(pieceId)}}, 2, 2};
        const MatchColors items[] = {MatchColors::Red, MatchColors::Blue, MatchColors::Yellow,
                                     MatchColors::Purple};
        for (std::size_t i = 0; i < 4; ++i) {
            const float x = (i % 2 == 0 ? -0.3f : 0.3f) * kBigLockItemsScale / 2.0f;
            const float y = (kBigLockItemsY + (i < 2 ? -0.66f : 0.09f) * kBigLockItemsScale) / 2.0f;
            box.parts.push_back({ColourPartLook(items[i], Shape::Diamond), x, y,
                                 kBigLockItemSize * kBigLockItemsScale / 2.0f});
        }
        return box;
    }
    if (pieceId == "Bird")
        return {{{LookOf("BirdPerch")}, {LookOf(pieceId), 0.0f, kPerchedBirdY, kPerchedBirdSize}}};
    // Pieces over cells that are not square: the long block lying as the levels lay it, the rockets
    // standing on their tail, the big block at its full size.
    if (pieceId == "rtb") return {{{LookOf(pieceId)}}, 2, 1};
    if (pieceId == "srk" || pieceId == "srg") return {{{LookOf(pieceId)}}, 1, 2};
    if (pieceId == "BigBlock") return {{{LookOf(pieceId)}}, 3, 2};
    return {{{LookOf(pieceId)}}};
}

} // namespace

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
    static const std::map<std::string, int> counts{{"JamJar", 3},      {"Mailbox", 3}, {"mbx", 3},
                                                   {"clb", 2},         {"cgb", 3},     {"Launcher", 3},
                                                   {"TopLauncher", 3}, {"fbd", 3},     {"Tulip", 3}};
    const auto found = counts.find(pieceId);
    return found != counts.end() ? found->second : 0;
}

PieceLook FlowerBedLook(MatchColors colours) {
    PieceLook look = ColourPartLook(colours, Shape::RoundedSquare);
    look.glyph = "*";
    look.glyphColor = Color(0.2f, 0.5f, 0.15f);
    return look;
}

PieceLook PouchLook(int left) {
    // Darker as it wears down; the coin sign says what it is, the count how far it is.
    return {Shape::Circle, Shade(LookOf("pch").fill, 0.6f + 0.2f * static_cast<float>(left)),
            "$" + std::to_string(left), Color::white};
}

PieceLook SoilTileLook(bool joined) {
    return {joined ? Shape::Square : Shape::RoundedSquare, Color(0.45f, 0.3f, 0.2f), "", Color::white};
}

PieceLook SoilHitsLook(int left) {
    return {Shape::Circle, Color(0.9f, 0.8f, 0.6f), std::to_string(left), Color::black};
}

PieceLook ColourPartLook(MatchColors colours, Shape shape) {
    for (const NormalColour& colour : NormalColours())
        if (colour.colors == colours) return {shape, colour.fill, "", Color::white};
    return {shape, Color(0.8f, 0.8f, 0.8f), "", Color::white};
}

bool DrawsGlyph(const std::string& glyph) {
    return std::ranges::all_of(glyph, [](char c) {
        return Glyphs().contains(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
    });
}

} // namespace BoardEngine::PlaceholderArt
