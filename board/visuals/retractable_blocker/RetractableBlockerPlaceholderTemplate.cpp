#include "board/visuals/retractable_blocker/RetractableBlockerPlaceholderTemplate.h"

#include "board/rules/retractable_blocker/HoseCurveSettings.h"
#include "board/visuals/board/VisualPiece.h"
#include "board/visuals/hose/CurvedMesh.h"
#include "board/visuals/placeholder_art/BoardEffectTemplates.h"
#include "board/visuals/placeholder_art/PlaceholderPieceArt.h"
#include "board/visuals/placeholder_art/PowerPieceTemplates.h"
#include "board/visuals/placeholder_art/TemplateParts.h"
#include "board/visuals/retractable_blocker/VisualRetractableBlocker.h"
#include "platform/engine/animation/SkeletonBehaviour.h"
#include "platform/engine/core/ComponentTypes.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/render/Material.h"
#include "platform/engine/render/MeshFilter.h"
#include "platform/engine/render/MeshRenderer.h"
#include "platform/engine/render/SpriteRenderer.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace BoardEngine::RetractableBlockerPlaceholderTemplate {

namespace {

namespace Art = PlaceholderArt;
using Engine::Color;
using Engine::GameObject;

using TemplateParts::Child;
using TemplateParts::Effect;
using TemplateParts::PlainTexture;
using TemplateParts::Skeleton;

// A hose (or a vine) of `tint`: its strip, the tap's nozzle, its joiner and four decorations.
void BuildRetractable(GameObject& root, const char* id, Color tint, const char* glyph) {
    // The view reaches its piece, and through it the chain's state, by way of this component.
    root.AddComponent<VisualPiece>(id);
    auto* view = root.AddComponent<VisualRetractableBlocker>();
    // The view derives other depths from this z: at 0.1 the nozzle ends up at 0.099 and the
    // decorations at -0.15.
    GameObject& hose = Child(root, "Hose", {0.0f, 0.0f, 0.1f});
    auto* filter = hose.AddComponent<Engine::MeshFilter>();
    auto* renderer = hose.AddComponent<Engine::MeshRenderer>();
    // A copy, so the name and texture set below do not alter the shared default material.
    auto material = std::make_shared<Engine::Material>(*Engine::Material::DefaultSprite());
    material->SetName(std::string(id) + "Hose");
    material->SetMainTexture(PlainTexture(tint));
    renderer->SetSharedMaterial(std::move(material));
    auto* mesh = hose.AddComponent<Sollery::BoardEngine::CurvedMesh>();
    mesh->meshFilter = filter;
    mesh->thickness = 0.18f;
    view->curvedMesh = mesh;
    view->curveCalculator = Sollery::BoardEngine::HoseCurveSettings::Load();
    GameObject& tap = Child(root, "Tap", {0.0f, 0.0f, -0.1f});
    const auto skeleton = PowerPieceTemplates::MakeSkeleton(
        std::string(id) + "Tap", {Art::Shape::Circle, tint, glyph}, {{"retract", 0.5f, {{"pull", 0.2f}}}});
    view->spine = Skeleton(tap, skeleton);
    // Must match the animation name given to the skeleton above, because the view looks it up by
    // name to fit its speed and to play it.
    view->retractAnimation = "retract";
    // Used both to scale the tap's animation and as the time given to the hose mesh, which keeps
    // the two in step.
    view->retractDuration = 0.4f;
    // A starting position only: the view moves and turns the nozzle to the curve's end whenever
    // the mesh reports an update.
    GameObject& nozzle = Child(root, "Nozzle", {0.0f, 0.0f, 0.05f});
    nozzle.transform()->SetLocalScale({0.4f, 0.4f, 1.0f});
    nozzle.AddComponent<Engine::SpriteRenderer>()->SetSprite(
        Art::MakeSprite({Art::Shape::Triangle, tint, ""}, std::string(id) + "Nozzle"));
    view->nozzle = nozzle.transform();
    GameObject& joiner = Child(root, "Joiner", {0.0f, 0.0f, 0.05f});
    joiner.transform()->SetLocalScale({0.5f, 0.5f, 1.0f});
    joiner.AddComponent<Engine::SpriteRenderer>()->SetSprite(
        Art::MakeSprite({Art::Shape::Ring, tint, ""}, std::string(id) + "Joiner"));
    // Shown, like the tap and nozzle, only on the piece that starts the chain.
    view->hoseJoiner = &joiner;
    // The number of decorations also sets their spacing, since the view divides the usable length
    // by it.
    for (int i = 0; i < 4; ++i) {
        GameObject& leaf = Child(root, "Decoration" + std::to_string(i));
        leaf.transform()->SetLocalScale({0.25f, 0.25f, 1.0f});
        leaf.AddComponent<Engine::SpriteRenderer>()->SetSprite(
            Art::MakeSprite({Art::Shape::Diamond, Color(0.9f, 0.95f, 0.6f), ""}, std::string(id) + "Leaf"));
        view->objectsAlongTheHose.emplace_back(leaf.transform());
    }
    // The smallest base gap, in vertex indices. With the random weight of 0.2 below, a base of 4
    // is drawn from 3.2 to 4.8 and cut to 3 or 4.
    view->minimumDistanceBetweenHoseObjects = 4;
    // Leaves the last four indices of the hose without decorations.
    view->disallowHoseObjectAtDistanceFromNozzle = 4;
    // A decoration is hidden once retraction brings its index below this.
    view->disableHoseObjectsAtIndex = 2;
    view->objectPlacementRandomWeight = 0.2f;
    view->clearEffect = Effect(BoardEffectTemplates::BlowApart);
}

} // namespace

// Tint and glyph repeat the "Hose" entry in RetractableBlockerLooks.h, so change both together;
// the same goes for the vine.
void BuildHose(GameObject& root) {
    BuildRetractable(root, "Hose", Color(0.2f, 0.6f, 0.3f), "~");
}

void BuildVine(GameObject& root) {
    BuildRetractable(root, "Vine", Color(0.35f, 0.5f, 0.15f), "v");
}

// An unknown id gives an empty function, which throws if called, so test the result first.
std::function<void(GameObject&)> BuilderFor(const std::string& pieceId) {
    if (pieceId == "Hose") return &BuildHose;
    if (pieceId == "Vine") return &BuildVine;
    return nullptr;
}

void Register() {
    Engine::ComponentTypes::Register<VisualRetractableBlocker>("VisualRetractableBlocker");
}

} // namespace BoardEngine::RetractableBlockerPlaceholderTemplate
