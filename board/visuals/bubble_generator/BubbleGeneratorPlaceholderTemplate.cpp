/*
 * Builds the bubble generator's view and the flying bubble it launches, both from drawn
 * placeholder shapes. Register makes the component type and the bubble template known under
 * GeneratorBubblePath, and BuildBubbleGenerator passes that same path to Effect, which ties the
 * launched bubble to its builder. BuilderFor hands out the generator's builder by piece id.
 */
#include "board/visuals/bubble_generator/BubbleGeneratorPlaceholderTemplate.h"

#include "board/visuals/board/VisualPiece.h"
#include "board/visuals/bubble_generator/VisualBubbleGenerator.h"
#include "board/visuals/flying_objects/FlyingObjects.h"
#include "board/visuals/placeholder_art/BoardEffectTemplates.h"
#include "board/visuals/placeholder_art/PlaceholderPieceArt.h"
#include "board/visuals/placeholder_art/PowerPieceTemplates.h"
#include "board/visuals/placeholder_art/TemplateParts.h"
#include "board/visuals/sprites/VisualSprite.h"
#include "platform/engine/animation/SkeletonBehaviour.h"
#include "platform/engine/core/ComponentTypes.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/render/SpriteRenderer.h"

#include <functional>
#include <string>

namespace BoardEngine::BubbleGeneratorPlaceholderTemplate {

namespace {

namespace Art = PlaceholderArt;
using Engine::Color;
using Engine::GameObject;

using TemplateParts::Child;
using TemplateParts::Effect;
using TemplateParts::Skeleton;

} // namespace

void BuildGeneratorBubble(GameObject& root) {
    root.AddComponent<FlyingObject>();
    GameObject& graphics = Child(root, "graphics", {0.0f, 0.0f, -1.0f});
    graphics.transform()->SetLocalScale({0.5f, 0.5f, 1.0f});
    graphics.AddComponent<Engine::SpriteRenderer>();
    // Made on the first call and shared by each later bubble, so nothing specific to one root may
    // go into it.
    static const auto sprite =
        Art::MakeSprite({Art::Shape::Ring, Color(0.6f, 0.85f, 1.0f), "", Color::white}, "GeneratorBubble");
    graphics.AddComponent<VisualSprite>()->SetSprite(sprite);
}

void BuildBubbleGenerator(GameObject& root) {
    root.AddComponent<VisualPiece>("lbd");
    GameObject& graphics = Child(root, "graphics");
    // The animation names here must match idleAnimation and dropAnimation below, since the view
    // plays them by name.
    static const auto skeleton = PowerPieceTemplates::MakeSkeleton(
        "BubbleGenerator", {Art::Shape::Capsule, Color(0.2f, 0.55f, 0.85f), "oo", Color::white},
        {{"Idle", 0.8f, {}}, {"Drop", 0.35f, {}}});
    auto* view = root.AddComponent<VisualBubbleGenerator1Hp>();
    view->spine = Skeleton(graphics, skeleton);
    view->idleAnimation = "Idle";
    view->dropAnimation = "Drop";
    view->bubbleTemplate = Effect(GeneratorBubblePath);
    // Replaces the component's default of 0, so a bubble leaves 0.2 after its piece is created.
    // The idle interval (3 to 15), the fade speed (3.5) and the standard flight keep their
    // defaults.
    view->bubbleLaunchDelay = 0.2f;
    view->clearEffect = Effect(BoardEffectTemplates::BlowApart);
    view->idleEffect = Effect(BoardEffectTemplates::Particles);
}

std::function<void(GameObject&)> BuilderFor(const std::string& pieceId) {
    if (pieceId == "lbd") return &BuildBubbleGenerator;
    // Gives an empty std::function, so a caller has to test the result before calling it.
    return nullptr;
}

void Register() {
    Engine::ComponentTypes::Register<VisualBubbleGenerator1Hp>("VisualBubbleGenerator1Hp");
    // The check keeps a repeated call from registering the same path twice.
    if (!Engine::ObjectTemplates::Contains(GeneratorBubblePath))
        Engine::ObjectTemplates::Register(GeneratorBubblePath, &BuildGeneratorBubble);
}

} // namespace BoardEngine::BubbleGeneratorPlaceholderTemplate
