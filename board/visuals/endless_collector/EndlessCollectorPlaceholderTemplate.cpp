/*
 * Builds the view of the "Bell" piece in code: a piece view on the root, a skeleton on a child
 * object, and a VisualEndlessCollector that plays that skeleton's animations. BuilderFor hands out
 * the builder by piece id, and Register makes the component type known by name.
 */
#include "board/visuals/endless_collector/EndlessCollectorPlaceholderTemplate.h"

#include "board/visuals/board/VisualPiece.h"
#include "board/visuals/endless_collector/VisualEndlessCollector.h"
#include "board/visuals/placeholder_art/BoardEffectTemplates.h"
#include "board/visuals/placeholder_art/PlaceholderPieceArt.h"
#include "board/visuals/placeholder_art/PowerPieceTemplates.h"
#include "board/visuals/placeholder_art/TemplateParts.h"
#include "platform/engine/animation/SkeletonBehaviour.h"
#include "platform/engine/core/ComponentTypes.h"
#include "platform/engine/core/GameObject.h"

#include <functional>
#include <string>

namespace BoardEngine::EndlessCollectorPlaceholderTemplate {

namespace {

namespace Art = PlaceholderArt;
using Engine::Color;
using Engine::GameObject;

using TemplateParts::Child;
using TemplateParts::Effect;
using TemplateParts::Skeleton;

} // namespace

// The skeleton data is a function static: the first bell built creates it and later ones share it.
void BuildEndlessCollector(GameObject& root) {
    root.AddComponent<VisualPiece>("Bell");
    GameObject& graphics = Child(root, "graphics");
    // Once no goal needs it, it dims: a hit no longer counts.
    static const auto data = PowerPieceTemplates::MakeSkeleton(
        "EndlessBell", Art::LookOf("Bell"),
        {{"Idle", 1.6f, {{"LoopStart", 0.8f}}}, {"Hit", 0.35f, {}}, {"CollectionOff", 0.6f, {}, "Off"}},
        {{"Off", {Art::Shape::Circle, Color(0.55f, 0.5f, 0.4f), "8", Color::white}}});
    auto* view = root.AddComponent<VisualEndlessCollector>();
    view->spine = Skeleton(graphics, data);
    // These names must match the ones given to MakeSkeleton above, since the view finds its
    // animations and the loop event by string.
    view->idleAnim = "Idle";
    view->idleLoopStart = "LoopStart";
    view->hitAnim = "Hit";
    view->collectionOffAnim = "CollectionOff";
    view->hitEffect = Effect(BoardEffectTemplates::Particles);
}

// Any other id gives an empty function, so a caller must test the result before calling it.
std::function<void(GameObject&)> BuilderFor(const std::string& pieceId) {
    if (pieceId == "Bell") return &BuildEndlessCollector;
    return nullptr;
}

void Register() {
    Engine::ComponentTypes::Register<VisualEndlessCollector>("VisualEndlessCollector");
}

} // namespace BoardEngine::EndlessCollectorPlaceholderTemplate
