/*
 * Adds the level-region system to the visual board together with the mask object it draws on. The
 * mask gets a mesh filter, a renderer with its own material and a TileMesh, and the system keeps a
 * reference to that TileMesh, which it fills with cells later.
 */
#include "board/visuals/level_regions/LevelRegionsPlaceholderTemplate.h"

#include "board/visuals/background/BoardBackgroundArt.h"
#include "board/visuals/level_regions/VisualLevelRegionSystem.h"
#include "board/visuals/placeholder_art/PlaceholderPieceArt.h"
#include "board/visuals/placeholder_art/TemplateParts.h"
#include "board/visuals/rendering/TileMesh.h"
#include "platform/engine/core/ComponentTypes.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/render/Material.h"
#include "platform/engine/render/MeshFilter.h"
#include "platform/engine/render/MeshRenderer.h"

#include <memory>
#include <utility>

namespace BoardEngine::LevelRegionsPlaceholderTemplate {

namespace {

using Engine::Color;
using Engine::GameObject;

using TemplateParts::Child;

} // namespace

void AddBoardSystems(GameObject& visualBoardRoot) {
    auto* regions = visualBoardRoot.AddComponent<VisualLevelRegionSystem>();
    GameObject& mask = Child(visualBoardRoot, "RegionMask", {0.0f, 0.0f, -9.0f});
    mask.AddComponent<Engine::MeshFilter>();
    auto* renderer = mask.AddComponent<Engine::MeshRenderer>();
    // A copy, because the name and texture set below would otherwise change the default sprite
    // material for its other users.
    auto material = std::make_shared<Engine::Material>(*Engine::Material::DefaultSprite());
    material->SetName("RegionMask");
    material->SetMainTexture(
        BoardBackgroundArt::CornerAtlas(BoardBackgroundArt::AtlasKind::Cover, Color(0.05f, 0.05f, 0.1f)));
    renderer->SetSharedMaterial(std::move(material));
    // Draws the mask over renderers of the same sorting layer with an order below 100.
    renderer->SetSortingOrder(100);
    auto* tiles = mask.AddComponent<TileMesh>();
    tiles->cellWorldSize = Point(1, 1);
    // Without this link the system would still work out the darkened cells but have no mesh to
    // show them.
    regions->tileMesh = tiles;
}

void Register() {
    Engine::ComponentTypes::Register<VisualLevelRegionSystem>("VisualLevelRegionSystem");
}

} // namespace BoardEngine::LevelRegionsPlaceholderTemplate
