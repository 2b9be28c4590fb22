/*
 * Builds the placeholder view of a soil tile in code: sprites, corner pieces, hit-point marks,
 * effects and sounds, all wired into a VisualSoilBlocker on the root. The sprites share one
 * collection and are found in it by name, so the names given to the tile set and the pattern list
 * must match the names added there. BuilderFor hands out the build function by piece id, and
 * Register makes the two component types known.
 */
#include "board/visuals/soil_blocker/SoilBlockerPlaceholderTemplate.h"

#include "board/visuals/board/VisualPiece.h"
#include "board/visuals/placeholder_art/BoardEffectTemplates.h"
#include "board/visuals/placeholder_art/PlaceholderPieceArt.h"
#include "board/visuals/placeholder_art/TemplateParts.h"
#include "board/visuals/soil_blocker/SoilBlockerLooks.h"
#include "board/visuals/soil_blocker/VisualSoilBlocker.h"
#include "board/visuals/sprites/SpriteCollection.h"
#include "board/visuals/sprites/VisualSprite.h"
#include "foundation/audio/SoundAsset.h"
#include "platform/engine/core/ComponentTypes.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/render/SpriteRenderer.h"

#include <map>

namespace BoardEngine::SoilBlockerPlaceholderTemplate {

namespace {

namespace Art = PlaceholderArt;
using Engine::Color;
using Engine::GameObject;

using TemplateParts::AddSprite;
using TemplateParts::Child;
using TemplateParts::Effect;
using TemplateParts::Tone;

} // namespace

void BuildSoil(GameObject& root) {
    root.AddComponent<VisualPiece>("csb");
    GameObject& graphics = Child(root, "graphics");
    auto* tiles = graphics.AddComponent<TileSet>();
    auto collection = std::make_shared<SpriteCollection>();
    // TileSet's constructor has already filled in the 16 neighbour patterns; only the names are
    // missing. Pattern 5 (Left and Bottom) has type 1 and becomes a square "Soil5", while pattern
    // 3 (Left and Right) has type 0 and becomes a rounded "Soil3".
    for (TileSetImage& image : tiles->images) {
        image.imageName = "Soil" + std::to_string(image.requiredNeighbours);
        // Drawn as a square that reaches towards each neighbour it continues into.
        collection->Add(
            {image.imageName,
             Art::MakeSprite(SoilBlockerLooks::SoilTileLook(image.imageTypeId == 1), image.imageName)});
    }
    // VisualSoilBlocker picks one of these by name, so patternTextureNames below has to list the
    // same strings.
    for (const char* overlay : {"SoilPatternA", "SoilPatternB"})
        collection->Add(
            {overlay, Art::MakeSprite({Art::Shape::Ring, Color(0.35f, 0.22f, 0.14f, 0.6f), "", Color::white},
                                      overlay)});
    auto* view = root.AddComponent<VisualSoilBlocker>();
    view->tileSet = tiles;
    // Each sprite made here can show any image of the collection, which lets the view swap images
    // by name alone.
    const auto sprite = [&](const char* name, float z) {
        GameObject& object = Child(graphics, name, {0.0f, 0.0f, z});
        object.AddComponent<Engine::SpriteRenderer>();
        auto* visual = object.AddComponent<VisualSprite>();
        visual->SetCollection(collection);
        return visual;
    };
    // Square and Long may share a depth because Draw activates at most one of them. The pattern,
    // corners and marks then follow in z steps of -0.01, which keeps them apart in depth.
    view->spriteSquare = sprite("Square", 0.0f);
    view->spriteLong = sprite("Long", 0.0f);
    view->pattern = sprite("Pattern", -0.01f);
    view->patternTextureNames = {"SoilPatternA", "SoilPatternB"};
    // Inner corners: both sides continue but the diagonal between them does not.
    const struct {
        std::int32_t sides;
        Coord diagonal;
        Engine::Vector3 at;
    } corners[] = {{TileSet::Left | TileSet::Top, Coord(-1, 1), {-0.4f, 0.4f, -0.02f}},
                   {TileSet::Right | TileSet::Top, Coord(1, 1), {0.4f, 0.4f, -0.02f}},
                   {TileSet::Left | TileSet::Bottom, Coord(-1, -1), {-0.4f, -0.4f, -0.02f}},
                   {TileSet::Right | TileSet::Bottom, Coord(1, -1), {0.4f, -0.4f, -0.02f}}};
    // The side flags make the names distinct: Left (1) and Top (8) give "Corner9", the others
    // "Corner10", "Corner5" and "Corner6".
    for (const auto& c : corners) {
        GameObject& corner = Child(graphics, "Corner" + std::to_string(c.sides), c.at);
        corner.transform()->SetLocalScale({0.2f, 0.2f, 1.0f});
        AddSprite(corner, {Art::Shape::Circle, Color(0.3f, 0.2f, 0.12f), "", Color::white}, "SoilCorner");
        view->corners.push_back({c.sides, &corner, c.diagonal});
    }
    // The order matters: the view shows entry i at i + 1 hit points, so the mark for 1 must be
    // pushed first.
    for (int hp = 1; hp <= 3; ++hp) {
        GameObject& mark = Child(graphics, "HP" + std::to_string(hp),
                                 {SoilBlockerLooks::kSoilHitsX, SoilBlockerLooks::kSoilHitsY, -0.03f});
        mark.transform()->SetLocalScale(
            {SoilBlockerLooks::kSoilHitsSize, SoilBlockerLooks::kSoilHitsSize, 1.0f});
        AddSprite(mark, SoilBlockerLooks::SoilHitsLook(hp), "SoilHP" + std::to_string(hp));
        view->healthSprites.push_back(&mark);
    }
    // GetVfxPosition adds this transform's local position to the view's own, which fits a direct
    // child of the root such as graphics.
    view->effectPivot = graphics.transform();
    view->smallCrackEffect = Effect(BoardEffectTemplates::Particles);
    view->crackEffect = Effect(BoardEffectTemplates::BlowApart);
    view->explosionEffect = Effect(BoardEffectTemplates::Shockwave);
    view->explosionCrackEffect = Effect(BoardEffectTemplates::BlowApart);
    view->explosionSound = Tone("Soil_Explosion", "d9d8b1538291ca818ea791df6bed1048");
    const auto crack = Tone("Soil_Crack", "d9723eb6c4ff324df8eae521e905f78e");
    // One entry per mark, for hits that leave 1, 2 or 3 hit points; all three share one sound.
    view->breakSoundEffects = {crack, crack, crack};
}

std::function<void(GameObject&)> BuilderFor(const std::string& pieceId) {
    if (pieceId == "csb") return &BuildSoil;
    // Gives an empty function, which a caller must test for before calling.
    return nullptr;
}

void Register() {
    Engine::ComponentTypes::Register<TileSet>("TileSet");
    Engine::ComponentTypes::Register<VisualSoilBlocker>("VisualSoilBlocker");
}

} // namespace BoardEngine::SoilBlockerPlaceholderTemplate
