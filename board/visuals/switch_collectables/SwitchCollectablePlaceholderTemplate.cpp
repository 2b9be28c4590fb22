/*
 * Assembles the lantern's view in code: a base sprite, a skeletal flower over it, and a
 * VisualSwitchCollectable on the root that plays the flower's animations. BuilderFor hands out the
 * build function by piece id, and Register makes the view's component type known by name.
 */
#include "board/visuals/switch_collectables/SwitchCollectablePlaceholderTemplate.h"

#include "board/visuals/board/VisualPiece.h"
#include "board/visuals/placeholder_art/BoardEffectTemplates.h"
#include "board/visuals/placeholder_art/PlaceholderPieceArt.h"
#include "board/visuals/placeholder_art/PowerPieceTemplates.h"
#include "board/visuals/placeholder_art/TemplateParts.h"
#include "board/visuals/switch_collectables/VisualSwitchCollectable.h"
#include "foundation/audio/SoundAsset.h"
#include "platform/engine/animation/SkeletonBehaviour.h"
#include "platform/engine/core/ComponentTypes.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"

namespace BoardEngine::SwitchCollectablePlaceholderTemplate {

namespace {

namespace Art = PlaceholderArt;
using Engine::Color;
using Engine::GameObject;

using TemplateParts::AddSprite;
using TemplateParts::Child;
using TemplateParts::Effect;
using TemplateParts::Tone;

} // namespace

void BuildSwitchCollectable(GameObject& root) {
    root.AddComponent<VisualPiece>("Lantern");
    GameObject& graphics = Child(root, "graphics");
    AddSprite(graphics, Art::LookOf("LanternBase"), "SwitchCollectableBase");
    // The same depth as nonActiveZValue below, so the flower starts where an unlit one rests.
    GameObject& flower = Child(graphics, "Flower", {0.0f, 0.0f, -0.05f});
    // Out, the flower is a grey bud; lit, it opens gold, and shows its last move.
    static const auto skeleton = PowerPieceTemplates::MakeSkeleton(
        "Lantern", Art::LookOf("LanternUnlit"),
        {{"foldOut", 0.4f, {{"open", 0.3f}}, "lit"},
         {"foldIn", 0.35f, {{"closed", 0.3f}}, "default"},
         {"oneTurnLeft", 0.6f, {}, "lastTurn"}},
        {{"lit", Art::LookOf("Lantern")}, {"lastTurn", Art::LookOf("LanternLastTurn")}});
    // The skeleton data is static: the first lantern makes it and later ones share it, while each
    // has its own SkeletonAnimation to play it.
    auto* spine = flower.AddComponent<Engine::Skeletal::SkeletonAnimation>();
    spine->SetSkeletonDataAsset(skeleton);
    spine->Initialize();
    auto* view = root.AddComponent<VisualSwitchCollectable>();
    view->spine = spine;
    // These three names must match the tracks given to MakeSkeleton above, since the view looks
    // its animations up by name.
    view->foldOutAnimation = "foldOut";
    view->foldInAnimation = "foldIn";
    view->oneTurnLeftAnimation = "oneTurnLeft";
    // RunIsActiveAnimation moves the flower between these two depths, so a lit one sits 0.05
    // further towards negative z than an unlit one.
    view->activeZValue = -0.1f;
    view->nonActiveZValue = -0.05f;
    view->hitEffect = Effect(BoardEffectTemplates::Particles);
}

std::function<void(GameObject&)> BuilderFor(const std::string& pieceId) {
    // Other ids get an empty function, so a caller has to test the result before calling it.
    if (pieceId == "Lantern") return &BuildSwitchCollectable;
    return nullptr;
}

void Register() {
    Engine::ComponentTypes::Register<VisualSwitchCollectable>("VisualSwitchCollectable");
}

} // namespace BoardEngine::SwitchCollectablePlaceholderTemplate
