/*
 * Builds the placeholder look of the awning in code: a root with its piece view, a container of
 * four direction objects, and a sound component. BuildAwning makes the stripes and the skeleton
 * once, shares them among the directions and lays each direction out from its row in
 * AwningLayouts. VisualAwningDirection later stretches the bodies from these starting sizes and
 * positions, so the table and the sizes set here belong together. BuilderFor hands the builder out
 * by piece id, and Register makes the component types known by name.
 */
#include "board/visuals/awning/AwningPlaceholderTemplate.h"

#include "board/visuals/awning/VisualAwning.h"
#include "board/visuals/board/VisualPiece.h"
#include "board/visuals/placeholder_art/BoardEffectTemplates.h"
#include "board/visuals/placeholder_art/PlaceholderPieceArt.h"
#include "board/visuals/placeholder_art/PowerPieceTemplates.h"
#include "board/visuals/placeholder_art/TemplateParts.h"
#include "board/visuals/quads/TextureQuad.h"
#include "foundation/audio/SoundAsset.h"
#include "platform/engine/animation/SkeletonBehaviour.h"
#include "platform/engine/core/ComponentTypes.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/render/SpriteRenderer.h"
#include "platform/engine/render/Texture2D.h"

#include <array>

namespace BoardEngine::AwningPlaceholderTemplate {

namespace {

namespace Art = PlaceholderArt;
using Engine::Color;
using Engine::GameObject;
using TemplateParts::Child;
using TemplateParts::Effect;
using TemplateParts::Skeleton;
using TemplateParts::Tone;

using Dir = RetractableBlockerDirection;

// The same red as the awning's reel in AwningLooks; the two values are written separately.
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
    // The size across the chain; the zero component marks the axis the body grows along.
    Engine::Vector2 width;
};

// Each start is the quad's origin for a body one cell long whose near edge lies half a cell from
// the centre. Down is turned half a circle and so runs up from -1.5 to -0.5; Left is not turned
// and runs right from -1.5 to -0.5.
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
    const auto stripes = TemplateParts::StripedTexture(AwningRed, AwningCream);
    const auto skeleton =
        PowerPieceTemplates::MakeSkeleton("AwningRoll", Art::LookOf("Awning"),
                                          {{AwningAnimations::Fold, AwningAnimations::FoldLength, {}},
                                           {AwningAnimations::Break, AwningAnimations::BreakLength, {}}});
    for (const AwningLayout& layout : AwningLayouts) {
        GameObject& directionObject = Child(container, layout.name);
        auto* direction = directionObject.AddComponent<VisualAwningDirection>();
        direction->direction = layout.direction;
        GameObject& body = Child(directionObject, "Body", {layout.start.x, layout.start.y, 0.05f});
        body.transform()->SetLocalEulerAngles({0.0f, 0.0f, layout.rotation});
        // The growing axis gets length 1, which the start positions count on: Up becomes 0.8 by 1,
        // Left 1 by 0.8.
        direction->bodyQuad = &TemplateParts::TextureQuadOn(
            body, stripes,
            {layout.width.x > 0.0f ? layout.width.x : 1.0f, layout.width.y > 0.0f ? layout.width.y : 1.0f});
        direction->awningStartPosition = layout.start;
        // The pivot holds the start side in place, so the placement does not move with the length.
        direction->awningOffsetPerLength = {0.0f, 0.0f};
        // Nearer the viewer than the body at 0.05, so the start piece is in front where they meet.
        GameObject& start = Child(directionObject, "Start", {0.0f, 0.0f, -0.05f});
        direction->startObject = &start;
        direction->startObjectPosition = {0.0f, 0.0f};
        direction->skeletonAnimation = Skeleton(start, skeleton);
        // Both names have to match the animations given to MakeSkeleton above.
        direction->animationName = AwningAnimations::Fold;
        direction->deathAnimationName = AwningAnimations::Break;
        direction->breakEffect = Effect(BoardEffectTemplates::BlowApart);
        view->directions.emplace_back(direction);
    }
    auto* sfx = root.AddComponent<VisualAwningSFX>();
    sfx->hitSound = Tone("Awning_Fold", "5a6b7c8d9e0f1a2b3c4d5e6f7a8b9c01");
    sfx->breakSound = Tone("Awning_Break", "5a6b7c8d9e0f1a2b3c4d5e6f7a8b9c02");
}

} // namespace

// Other ids get an empty function, which throws when called, so test the result first.
std::function<void(GameObject&)> BuilderFor(const std::string& pieceId) {
    if (pieceId == "Awning") return &BuildAwning;
    return nullptr;
}

void Register() {
    Engine::ComponentTypes::Register<VisualAwning>("VisualAwning");
    Engine::ComponentTypes::Register<VisualAwningDirection>("VisualAwningDirection");
    Engine::ComponentTypes::Register<VisualAwningSFX>("VisualAwningSFX");
}

} // namespace BoardEngine::AwningPlaceholderTemplate
