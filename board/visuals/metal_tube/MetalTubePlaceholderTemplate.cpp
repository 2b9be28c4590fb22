/*
 * Builds the metal tube's view in code instead of loading it, and registers its component types.
 * BuilderFor hands out the build function for the tube's id; run on an empty root, it adds the
 * view, one child per direction and the sounds. Each direction gets a body quad, an end quad, a
 * wiggle, a turning valve and a place for sparks, which the direction's view component then
 * animates. The positions and pivots set here have to agree with the geometry in that component.
 */
#include "board/visuals/metal_tube/MetalTubePlaceholderTemplate.h"

#include "board/visuals/board/VisualPiece.h"
#include "board/visuals/metal_tube/VisualMetalTube.h"
#include "board/visuals/placeholder_art/BoardEffectTemplates.h"
#include "board/visuals/placeholder_art/PlaceholderPieceArt.h"
#include "board/visuals/placeholder_art/TemplateParts.h"
#include "board/visuals/quads/TextureQuad.h"
#include "foundation/audio/SoundAsset.h"
#include "foundation/tweening/Tweener.h"
#include "platform/engine/core/ComponentTypes.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/math/AnimationCurve.h"
#include "platform/engine/render/SpriteRenderer.h"
#include "platform/engine/render/Texture2D.h"

#include <array>

namespace BoardEngine::MetalTubePlaceholderTemplate {

namespace {

namespace Art = PlaceholderArt;
namespace Tweening = KorvaneModules::Tweening;
using Engine::Color;
using Engine::GameObject;
using TemplateParts::Child;
using TemplateParts::Effect;
using TemplateParts::Tone;

using Dir = RetractableBlockerDirection;

const Color Steel(0.62f, 0.66f, 0.72f);
// The same values as the colour of the tube's entry in MetalTubeLooks.
const Color SteelDark(0.38f, 0.41f, 0.47f);

// The end piece fills the cell next to the start point and the body grows on from it; both are
// placed by their centres.
struct TubeLayout {
    Dir direction;
    const char* name;
    Engine::Vector2 step;
    Engine::Vector2 outward;
    Engine::Vector2 inward;
};

// A step is one unit along the tube. The other two are pivots in fractions of a quad, from (0, 0)
// at the bottom left to (1, 1) at the top right. For Up the body's pivot is (0.5, 0), so its
// bottom edge stays put while its length changes.
constexpr std::array<TubeLayout, 4> TubeLayouts{{
    {Dir::Up, "Up", {0.0f, 1.0f}, {0.5f, 0.0f}, {0.5f, 1.0f}},
    {Dir::Down, "Down", {0.0f, -1.0f}, {0.5f, 1.0f}, {0.5f, 0.0f}},
    {Dir::Left, "Left", {-1.0f, 0.0f}, {1.0f, 0.5f}, {0.0f, 0.5f}},
    {Dir::Right, "Right", {1.0f, 0.0f}, {0.0f, 0.5f}, {1.0f, 0.5f}},
}};

void BuildMetalTube(GameObject& root) {
    root.AddComponent<VisualPiece>("MetalTube");
    auto* view = root.AddComponent<VisualMetalTube>();
    GameObject& container = Child(root, "Container");
    view->container = &container;
    view->animationSettings.retractAnimationDuration = 0.35f;
    view->foldDepthWaitTimeFraction = 0.5f;
    view->destroyBoardEffect = Effect(BoardEffectTemplates::BlowApart);
    view->boardEffectPivot = Child(root, "EffectPivot", {0.0f, 0.0f, -1.0f}).transform();
    // Both textures are made once and shared by the four directions. The cap uses one tone twice,
    // so its stripes do not show.
    const auto body = TemplateParts::StripedTexture(Steel, SteelDark);
    const auto cap = TemplateParts::StripedTexture(SteelDark, SteelDark);
    for (const TubeLayout& layout : TubeLayouts) {
        GameObject& directionObject = Child(container, layout.name);
        auto* direction = directionObject.AddComponent<VisualMetalTubeDirection>();
        direction->direction = layout.direction;
        GameObject& wiggle = Child(directionObject, "Wiggle");
        const bool horizontal = layout.step.y == 0.0f;
        const Engine::Vector2 thin = horizontal ? Engine::Vector2{1.0f, 0.6f} : Engine::Vector2{0.6f, 1.0f};
        // A texture quad stands on its top left corner: each is placed so its centre is where it goes.
        const float left = -thin.x / 2.0f, top = thin.y / 2.0f;
        // For Up the quad is 0.6 wide and 1 high, so its corner goes to (-0.3, 1.5) and its centre
        // to (0, 1).
        GameObject& end = Child(wiggle, "End", {layout.step.x + left, layout.step.y + top, 0.05f});
        direction->endTextureQuad = &TemplateParts::TextureQuadOn(end, cap, thin);
        // The end piece shrinks towards the start point as the chain clears.
        direction->endPivot = layout.inward;
        // Centred two steps out, right behind the end piece, and slightly deeper at 0.06 against
        // 0.05.
        GameObject& base =
            Child(wiggle, "Body", {2.0f * layout.step.x + left, 2.0f * layout.step.y + top, 0.06f});
        direction->baseTextureQuad = &TemplateParts::TextureQuadOn(base, body, thin);
        direction->basePivot = layout.outward;
        auto* shake = wiggle.AddComponent<Tweening::TransformEulerRotationTweenerTrack>();
        shake->target = wiggle.transform();
        // A starting value only: Retract sets the angle anew from the tube's length before each
        // play.
        shake->SetEnd({0.0f, 0.0f, 3.0f});
        shake->endTime = 0.08f;
        // Each pass swings to both sides and back: the wiggle stops after its pass, and a pass that
        // ended at its end angle left the tube askew on its cells.
        shake->animationCurve =
            Engine::AnimationCurve({{0.0f, 0.0f}, {0.25f, 1.0f}, {0.75f, -1.0f}, {1.0f, 0.0f}});
        auto* wiggleTweener = wiggle.AddComponent<Tweening::Tweener>();
        wiggleTweener->tweenerTracks = {shake};
        direction->wiggleTweener = wiggleTweener;
        // A child of the direction and not of the wiggle, so the valve turns on its own and does
        // not shake with the tube.
        GameObject& valve = TemplateParts::ScaledSpriteChild(
            directionObject, std::string("MetalTubeValve") + layout.name,
            {Art::Shape::Ring, SteelDark, "T", Color::white}, {0.0f, 0.0f, -0.05f}, 0.8f);
        auto* turn = valve.AddComponent<Tweening::TransformEulerRotationTweenerTrack>();
        turn->target = valve.transform();
        turn->SetEnd({0.0f, 0.0f, 90.0f});
        turn->endTime = 0.2f;
        auto* valveTweener = valve.AddComponent<Tweening::Tweener>();
        valveTweener->tweenerTracks = {turn};
        direction->valveTweener = valveTweener;
        direction->sparksEffect = Effect(BoardEffectTemplates::Particles);
        // Halfway to the end piece's centre, at (0, 0.5) for Up, which is the edge where that
        // piece begins.
        direction->sparksPivot =
            Child(directionObject, "Sparks", {0.5f * layout.step.x, 0.5f * layout.step.y, -0.5f}).transform();
        view->directions.emplace_back(direction);
    }
    auto* sfx = root.AddComponent<VisualMetalTubeSFX>();
    sfx->hitSfx = Tone("MetalTube_Retract", "5a6b7c8d9e0f1a2b3c4d5e6f7a8b9c03");
    sfx->destroySfx = Tone("MetalTube_Destroy", "5a6b7c8d9e0f1a2b3c4d5e6f7a8b9c04");
}

} // namespace

// Other ids get an empty function, which has to be tested before it is called: calling an empty
// std::function throws.
std::function<void(GameObject&)> BuilderFor(const std::string& pieceId) {
    if (pieceId == "MetalTube") return &BuildMetalTube;
    return nullptr;
}

void Register() {
    Engine::ComponentTypes::Register<VisualMetalTube>("VisualMetalTube");
    Engine::ComponentTypes::Register<VisualMetalTubeDirection>("VisualMetalTubeDirection");
    Engine::ComponentTypes::Register<VisualMetalTubeSFX>("VisualMetalTubeSFX");
}

} // namespace BoardEngine::MetalTubePlaceholderTemplate
