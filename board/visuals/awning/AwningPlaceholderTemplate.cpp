#include "board/visuals/placeholder_art/ViewTemplatesAwning.h"

#include "board/visuals/audio_core/SoundAsset.h"
#include "board/visuals/awning/VisualAwning.h"
#include "board/visuals/board/VisualPiece.h"
#include "board/visuals/metal_tube/VisualMetalTube.h"
#include "board/visuals/placeholder_art/BoardEffectTemplates.h"
#include "board/visuals/placeholder_art/PlaceholderPieceArt.h"
#include "board/visuals/placeholder_art/PowerPieceTemplates.h"
#include "board/visuals/placeholder_art/TemplateParts.h"
#include "board/visuals/quads/TextureQuad.h"
#include "foundation/tweening/Tweener.h"
#include "platform/engine/animation/SkeletonBehaviour.h"
#include "platform/engine/core/ComponentTypes.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/render/MeshFilter.h"
#include "platform/engine/render/MeshRenderer.h"
#include "platform/engine/render/SpriteRenderer.h"
#include "platform/engine/render/Texture2D.h"

#include <array>

namespace BoardEngine::ViewTemplatesAwning {

namespace {

namespace Art = PlaceholderArt;
namespace Tweening = KorvaneModules::Tweening;
using Engine::Color;
using Engine::GameObject;
using TemplateParts::Child;
using TemplateParts::Effect;
using TemplateParts::Skeleton;
using TemplateParts::Tone;

using Dir = RetractableBlockerDirection;

std::shared_ptr<Engine::Texture2D> Stripes(Color a, Color b) {
    auto texture = std::make_shared<Engine::Texture2D>(4, 4);
    for (int x = 0; x < 4; ++x)
        for (int y = 0; y < 4; ++y)
            texture->SetPixel(x, y, x < 2 ? a : b);
    texture->Apply();
    return texture;
}

TextureQuad& Quad(GameObject& object, const std::shared_ptr<Engine::Texture2D>& texture,
                  Engine::Vector2 size) {
    object.AddComponent<Engine::MeshFilter>();
    object.AddComponent<Engine::MeshRenderer>();
    auto* quad = object.AddComponent<TextureQuad>();
    quad->SetTexture(texture);
    quad->SetSize(size);
    return *quad;
}

GameObject& Sprite(GameObject& parent, const std::string& name, const Art::PieceLook& look,
                   Engine::Vector3 at, float scale) {
    GameObject& child = Child(parent, name, at);
    child.transform()->SetLocalScale({scale, scale, 1.0f});
    child.AddComponent<Engine::SpriteRenderer>()->SetSprite(Art::MakeSprite(look, name));
    return child;
}

// ---- Awning ----

const Color AwningRed(0.85f, 0.25f, 0.25f);
const Color AwningCream(0.97f, 0.93f, 0.8f);

// How each direction's body hangs from the start point. The quads run right and down from their
// origin; Up and Down turn half a circle so that every default pivot sits on the start point's
// side, and the body grows and folds away from the start piece.
struct AwningLayout {
    Dir direction;
    const char* name;
    Engine::Vector2 start;
    float rotation;
    Engine::Vector2 width;
};

constexpr std::array<AwningLayout, 4> AwningLayouts{{
    {Dir::Up, "Up", {0.4f, 0.5f}, 180.0f, {0.8f, 0.0f}},
    {Dir::Down, "Down", {0.4f, -1.5f}, 180.0f, {0.8f, 0.0f}},
    {Dir::Left, "Left", {-1.5f, 0.4f}, 0.0f, {0.0f, 0.8f}},
    {Dir::Right, "Right", {0.5f, 0.4f}, 0.0f, {0.0f, 0.8f}},
}};

void BuildAwning(GameObject& root) {
    root.AddComponent<VisualPiece>("Awning");
    auto* view = root.AddComponent<VisualAwning>();
    GameObject& container = Child(root, "Container");
    view->container = &container;
    view->animationSettings.foldAnimationDuration = 0.3f;
    view->animationSettings.breakEffectDelay = 0.15f;
    view->foldDepthWaitTimeFraction = 0.5f;
    const auto stripes = Stripes(AwningRed, AwningCream);
    const auto skeleton =
        PowerPieceTemplates::MakeSkeleton("AwningRoll", {Art::Shape::Capsule, AwningRed, "A", AwningCream},
                                          {{AwningAnimations::Fold, AwningAnimations::FoldLength, {}},
                                           {AwningAnimations::Break, AwningAnimations::BreakLength, {}}});
    for (const AwningLayout& layout : AwningLayouts) {
        GameObject& directionObject = Child(container, layout.name);
        auto* direction = directionObject.AddComponent<VisualAwningDirection>();
        direction->direction = layout.direction;
        GameObject& body = Child(directionObject, "Body", {layout.start.x, layout.start.y, 0.05f});
        body.transform()->SetLocalEulerAngles({0.0f, 0.0f, layout.rotation});
        direction->bodyQuad = &Quad(
            body, stripes,
            {layout.width.x > 0.0f ? layout.width.x : 1.0f, layout.width.y > 0.0f ? layout.width.y : 1.0f});
        direction->awningStartPosition = layout.start;
        // The pivot holds the start side in place, so the placement does not move with the length.
        direction->awningOffsetPerLength = {0.0f, 0.0f};
        GameObject& start = Child(directionObject, "Start", {0.0f, 0.0f, -0.05f});
        direction->startObject = &start;
        direction->startObjectPosition = {0.0f, 0.0f};
        direction->skeletonAnimation = Skeleton(start, skeleton);
        direction->animationName = AwningAnimations::Fold;
        direction->deathAnimationName = AwningAnimations::Break;
        direction->breakEffect = Effect(BoardEffectTemplates::BlowApart);
        view->directions.emplace_back(direction);
    }
    auto* sfx = root.AddComponent<VisualAwningSFX>();
    sfx->hitSound = Tone("Awning_Fold", "5a6b7c8d9e0f1a2b3c4d5e6f7a8b9c01");
    sfx->breakSound = Tone("Awning_Break", "5a6b7c8d9e0f1a2b3c4d5e6f7a8b9c02");
}

// ---- Metal tube ----

const Color Steel(0.62f, 0.66f, 0.72f);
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
    const auto body = Stripes(Steel, SteelDark);
    const auto cap = Stripes(SteelDark, SteelDark);
    for (const TubeLayout& layout : TubeLayouts) {
        GameObject& directionObject = Child(container, layout.name);
        auto* direction = directionObject.AddComponent<VisualMetalTubeDirection>();
        direction->direction = layout.direction;
        GameObject& wiggle = Child(directionObject, "Wiggle");
        const bool horizontal = layout.step.y == 0.0f;
        const Engine::Vector2 thin = horizontal ? Engine::Vector2{1.0f, 0.6f} : Engine::Vector2{0.6f, 1.0f};
        GameObject& end = Child(wiggle, "End", {layout.step.x, layout.step.y, 0.05f});
        direction->endTextureQuad = &Quad(end, cap, thin);
        // The end piece shrinks towards the start point as the chain clears.
        direction->endPivot = layout.inward;
        GameObject& base = Child(wiggle, "Body", {2.0f * layout.step.x, 2.0f * layout.step.y, 0.06f});
        direction->baseTextureQuad = &Quad(base, body, thin);
        direction->basePivot = layout.outward;
        auto* shake = wiggle.AddComponent<Tweening::TransformEulerRotationTweenerTrack>();
        shake->target = wiggle.transform();
        shake->SetEnd({0.0f, 0.0f, 3.0f});
        shake->endTime = 0.08f;
        auto* wiggleTweener = wiggle.AddComponent<Tweening::Tweener>();
        wiggleTweener->tweenerTracks = {shake};
        direction->wiggleTweener = wiggleTweener;
        GameObject& valve =
            Sprite(directionObject, std::string("MetalTubeValve") + layout.name,
                   {Art::Shape::Ring, SteelDark, "T", Color::white}, {0.0f, 0.0f, -0.05f}, 0.8f);
        auto* turn = valve.AddComponent<Tweening::TransformEulerRotationTweenerTrack>();
        turn->target = valve.transform();
        turn->SetEnd({0.0f, 0.0f, 90.0f});
        turn->endTime = 0.2f;
        auto* valveTweener = valve.AddComponent<Tweening::Tweener>();
        valveTweener->tweenerTracks = {turn};
        direction->valveTweener = valveTweener;
        direction->sparksEffect = Effect(BoardEffectTemplates::Particles);
        direction->sparksPivot =
            Child(directionObject, "Sparks", {0.5f * layout.step.x, 0.5f * layout.step.y, -0.5f}).transform();
        view->directions.emplace_back(direction);
    }
    auto* sfx = root.AddComponent<VisualMetalTubeSFX>();
    sfx->hitSfx = Tone("MetalTube_Retract", "5a6b7c8d9e0f1a2b3c4d5e6f7a8b9c03");
    sfx->destroySfx = Tone("MetalTube_Destroy", "5a6b7c8d9e0f1a2b3c4d5e6f7a8b9c04");
}

} // namespace

std::function<void(GameObject&)> BuilderFor(const std::string& pieceId) {
    if (pieceId == "Awning") return &BuildAwning;
    if (pieceId == "MetalTube") return &BuildMetalTube;
    return nullptr;
}

void Register() {
    Engine::ComponentTypes::Register<VisualAwning>("VisualAwning");
    Engine::ComponentTypes::Register<VisualAwningDirection>("VisualAwningDirection");
    Engine::ComponentTypes::Register<VisualAwningSFX>("VisualAwningSFX");
    Engine::ComponentTypes::Register<VisualMetalTube>("VisualMetalTube");
    Engine::ComponentTypes::Register<VisualMetalTubeDirection>("VisualMetalTubeDirection");
    Engine::ComponentTypes::Register<VisualMetalTubeSFX>("VisualMetalTubeSFX");
}

} // namespace BoardEngine::ViewTemplatesAwning
