/*
 * Assembles the window's placeholder view and its board-wide glass from plain sprites, effects and
 * tones. BuildWindow fills a piece with sixteen groups, one per combination of open sides, each
 * holding one element per hit point, and adds the break effects and sounds. AddBoardSystems gives
 * the visual board the glass system with its material, and Register makes the component types
 * known by name.
 */
#include "board/visuals/window/WindowPlaceholderTemplate.h"

#include "board/engine/grid/Coord.h"
#include "board/visuals/board/VisualPiece.h"
#include "board/visuals/placeholder_art/BoardEffectTemplates.h"
#include "board/visuals/placeholder_art/PlaceholderPieceArt.h"
#include "board/visuals/placeholder_art/TemplateParts.h"
#include "board/visuals/sprites/SpriteCollection.h"
#include "board/visuals/sprites/VisualSprite.h"
#include "board/visuals/window/VisualWindow.h"
#include "board/visuals/window/VisualWindowSystem.h"
#include "foundation/audio/SoundAsset.h"
#include "platform/engine/animation/SkeletonBehaviour.h"
#include "platform/engine/core/ComponentTypes.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/render/Material.h"
#include "platform/engine/render/SpriteRenderer.h"
#include "platform/engine/render/Texture2D.h"

#include <array>

namespace BoardEngine::WindowPlaceholderTemplate {

namespace {

namespace Art = PlaceholderArt;
using Engine::Color;
using Engine::GameObject;

using TemplateParts::AddSprite;
using TemplateParts::Child;
using TemplateParts::Effect;
using TemplateParts::Tone;

// The position in this list is both the bit in the mask and the letter in "UDLR" below, so the two
// orders must change together.
const std::array<Coord, 4> Sides{Coord(0, 1), Coord(0, -1), Coord(-1, 0), Coord(1, 0)};

// The loops below follow this number, but the sounds are listed by hand for 1 and 0, so a higher
// value needs further entries there.
constexpr std::int32_t WindowHitPoints = 2;

} // namespace

void BuildWindow(GameObject& root) {
    root.AddComponent<VisualPiece>("Window");
    GameObject& graphics = Child(root, "graphics");
    auto* window = root.AddComponent<VisualWindow>();
    // One look per set of sides that continue in the window; its frame is open towards them.
    for (int mask = 0; mask < 16; ++mask) {
        GameObject& groupObject = Child(graphics, "Group" + std::to_string(mask));
        auto* group = groupObject.AddComponent<VisualWindowGroup>();
        std::string shape;
        for (std::size_t side = 0; side < Sides.size(); ++side)
            if ((mask & (1 << side)) != 0) {
                // Mask 5 has bits 0 and 2 set: neighbours (0, 1) and (-1, 0), shape "UL". Mask 0
                // gives no neighbours and an empty shape.
                group->neighbors.coords.push_back(Sides[side]);
                shape += "UDLR"[side];
            }
        for (std::int32_t hp = 1; hp <= WindowHitPoints; ++hp) {
            GameObject& elementObject = Child(groupObject, "HP" + std::to_string(hp));
            auto* element = elementObject.AddComponent<VisualWindowGroupElement>();
            element->hp = hp;
            const float tint = hp == WindowHitPoints ? 0.95f : 0.7f;
            // With all four sides open no corner is rounded. At one hit point the look is less
            // blue and carries an "x". The name holds sides and hit points, so each of the 32
            // sprites has its own.
            AddSprite(elementObject,
                      {mask == 15 ? Art::Shape::Square : Art::Shape::RoundedSquare,
                       Color(0.55f, 0.75f, tint, 0.55f), hp == 1 ? "x" : "", Color(0.2f, 0.3f, 0.4f)},
                      "WindowFrame" + shape + std::to_string(hp));
            group->elements.push_back(element);
        }
        window->windowGroups.push_back(group);
    }
    const GameObject* blow = Effect(BoardEffectTemplates::BlowApart);
    for (std::int32_t hp = WindowHitPoints; hp >= 1; --hp)
        window->hpBreakEffects.push_back({hp, {blow}});
    window->middleDestroyEffect = Effect(BoardEffectTemplates::Shockwave);
    auto* sfx = root.AddComponent<VisualWindowSFX>();
    // Keyed by the value after the hit, hence 1 and 0, while the break effects above are entered
    // for 2 and 1.
    sfx->hitPointsSFX = {{1, Tone("Window_Crack", "c8dcf2ce4589f45d032f05b17e4c932c")},
                         {0, Tone("Window_Break", "e476dbc005b1582c0e1bf62fc3d5621e")}};
}

std::function<void(GameObject&)> BuilderFor(const std::string& pieceId) {
    if (pieceId == "Window") return &BuildWindow;
    // Becomes an empty std::function, so the caller must test it before calling.
    return nullptr;
}

void AddBoardSystems(GameObject& visualBoardRoot) {
    auto* windows = visualBoardRoot.AddComponent<VisualWindowSystem>();
    // A copy, so the name, texture and colour set below do not touch the default sprite material.
    auto glass = std::make_shared<Engine::Material>(*Engine::Material::DefaultSprite());
    glass->SetName("VisualWindowGlass");
    auto texture = std::make_shared<Engine::Texture2D>(2, 2);
    for (int x = 0; x < 2; ++x)
        for (int y = 0; y < 2; ++y)
            texture->SetPixel(x, y, Color::white);
    texture->Apply();
    glass->SetMainTexture(texture);
    glass->SetColor(Color(0.75f, 0.9f, 1.0f, 0.3f));
    // Must be set before the system builds its glasses, which take the material at creation.
    windows->material = glass;
}

// The abstract extension base is left out, since no object of it can be created.
void Register() {
    Engine::ComponentTypes::Register<VisualWindow>("VisualWindow");
    Engine::ComponentTypes::Register<VisualWindowSFX>("VisualWindowSFX");
    Engine::ComponentTypes::Register<VisualWindowGroup>("VisualWindowGroup");
    Engine::ComponentTypes::Register<VisualWindowGroupElement>("VisualWindowGroupElement");
    Engine::ComponentTypes::Register<ExtraElementsVisualWindowGroupElement>(
        "ExtraElementsVisualWindowGroupElement");
    Engine::ComponentTypes::Register<BlacklistVisualWindowGroupElementExtension>(
        "BlacklistVisualWindowGroupElementExtension");
    Engine::ComponentTypes::Register<NeighborHPVisualWindowGroupElementExtension>(
        "NeighborHPVisualWindowGroupElementExtension");
    Engine::ComponentTypes::Register<SpineVisualWindowGroupElementExtension>(
        "SpineVisualWindowGroupElementExtension");
    Engine::ComponentTypes::Register<VisualWindowSystem>("VisualWindowSystem");
}

} // namespace BoardEngine::WindowPlaceholderTemplate
