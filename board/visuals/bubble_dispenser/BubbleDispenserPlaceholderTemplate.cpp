/*
 * Builds the placeholder object trees for the bubble dispenser and for the bubble it launches,
 * with art and clips made in code. Register names the component types and files the bubble's
 * builder under its path; BuilderFor hands out the dispenser's builder by piece id. The
 * dispenser's builder loads the bubble by that same path, so the path has to be registered before
 * a dispenser is built.
 */
#include "board/visuals/bubble_dispenser/BubbleDispenserPlaceholderTemplate.h"

#include "board/visuals/board/VisualPiece.h"
#include "board/visuals/bubble_dispenser/VisualBubbleDispenser.h"
#include "board/visuals/flying_objects/FlyingObjects.h"
#include "board/visuals/placeholder_art/PlaceholderPieceArt.h"
#include "board/visuals/placeholder_art/PowerPieceTemplates.h"
#include "board/visuals/placeholder_art/TemplateParts.h"
#include "board/visuals/sprites/VisualSprite.h"
#include "foundation/audio/SoundAsset.h"
#include "platform/engine/animation/SkeletonBehaviour.h"
#include "platform/engine/core/ComponentTypes.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/render/SpriteRenderer.h"

#include <functional>
#include <string>

namespace BoardEngine::BubbleDispenserPlaceholderTemplate {

namespace {

namespace Art = PlaceholderArt;
using Engine::Color;
using Engine::GameObject;

using TemplateParts::Child;
using TemplateParts::Skeleton;
using TemplateParts::Tone;

} // namespace

// FlyingObject sits on the root because the dispenser's builder looks for it there. The 0.45 scale
// is on the child, so it shrinks the picture and leaves the root's own transform alone.
void BuildDispenserBubble(GameObject& root) {
    root.AddComponent<FlyingObject>();
    GameObject& graphics = Child(root, "graphics", {0.0f, 0.0f, -1.0f});
    graphics.transform()->SetLocalScale({0.45f, 0.45f, 1.0f});
    graphics.AddComponent<Engine::SpriteRenderer>();
    // Made on the first build and shared by the bubbles built after it.
    static const auto sprite =
        Art::MakeSprite({Art::Shape::Circle, Color(0.55f, 0.8f, 1.0f), "o", Color::white}, "DispenserBubble");
    graphics.AddComponent<VisualSprite>()->SetSprite(sprite);
}

void BuildBubbleDispenser(GameObject& root) {
    root.AddComponent<VisualPiece>("BubbleDispenser");
    GameObject& graphics = Child(root, "graphics");
    // Open and closed are told apart by their pose: the close animation ends squeezed shut.
    static const auto skeleton = PowerPieceTemplates::MakeSkeleton(
        "BubbleDispenser", {Art::Shape::Ring, Color(0.3f, 0.6f, 0.9f), "D", Color::white},
        {{"Idle", 1.0f, {}}, {"Hit", 0.5f, {}}, {"Close", 0.6f, {}}, {"ClosedHit", 0.3f, {}}});
    // The four animation names set on this view must match the clip names given to the skeleton
    // above, since the view plays its clips by name.
    auto* view = root.AddComponent<VisualBubbleDispenser>();
    view->skeletonAnimation = Skeleton(graphics, skeleton);
    const GameObject* bubble = Engine::ObjectTemplates::Load(DispenserBubblePath);
    // With no template the view gets null here and makes no bubble pool.
    view->flyingObjectTemplate = bubble != nullptr ? bubble->GetComponent<FlyingObject>() : nullptr;
    // Half of the Hit clip's 0.5, so the bubbles leave about midway through the hit.
    view->bubbleLaunchDelay = 0.25f;
    view->idleAnimation = "Idle";
    view->hitAnimation = "Hit";
    view->closeAnimation = "Close";
    view->closedHitAnimation = "ClosedHit";
    auto* sfx = root.AddComponent<BubbleDispenserSFX>();
    sfx->visualBubbleDispenser = view;
    sfx->hitSound = Tone("BubbleDispenser_Hit", "7d2a4c9e1b3f4a58b6c0d2e4f6a8b0c1");
    sfx->disabledHitSound = Tone("BubbleDispenser_DisabledHit", "8e3b5d0f2c4a4b69c7d1e3f5a7b9c1d2");
    sfx->disabledSound = Tone("BubbleDispenser_Disabled", "9f4c6e1a3d5b4c7ad8e2f4a6b8c0d2e3");
}

// For other ids the returned function is empty, so a caller must test it before calling it.
std::function<void(GameObject&)> BuilderFor(const std::string& pieceId) {
    if (pieceId == "BubbleDispenser") return &BuildBubbleDispenser;
    return nullptr;
}

void Register() {
    Engine::ComponentTypes::Register<VisualBubbleDispenser>("VisualBubbleDispenser");
    Engine::ComponentTypes::Register<BubbleDispenserSFX>("BubbleDispenserSFX");
    // A repeated call finds the path taken and keeps the builder already there.
    if (!Engine::ObjectTemplates::Contains(DispenserBubblePath))
        Engine::ObjectTemplates::Register(DispenserBubblePath, &BuildDispenserBubble);
}

} // namespace BoardEngine::BubbleDispenserPlaceholderTemplate
