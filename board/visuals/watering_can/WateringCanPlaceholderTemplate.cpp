/*
 * Assembles a watering can from placeholder art: a piece, a graphics child and a view wired to a
 * skeleton built in code. The view finds its animations by name, so the clip names and the lists
 * given to it must agree. BuilderFor hands out the builder by piece id, and Register makes the
 * view's type known by name.
 */
#include "board/visuals/watering_can/WateringCanPlaceholderTemplate.h"

#include "board/visuals/board/VisualPiece.h"
#include "board/visuals/placeholder_art/BoardEffectTemplates.h"
#include "board/visuals/placeholder_art/PlaceholderPieceArt.h"
#include "board/visuals/placeholder_art/PowerPieceTemplates.h"
#include "board/visuals/placeholder_art/TemplateParts.h"
#include "board/visuals/watering_can/VisualWateringCan.h"
#include "platform/engine/animation/SkeletonBehaviour.h"
#include "platform/engine/core/ComponentTypes.h"
#include "platform/engine/core/GameObject.h"

#include <functional>
#include <string>

namespace BoardEngine::WateringCanPlaceholderTemplate {

namespace {

namespace Art = PlaceholderArt;
using Engine::GameObject;

using TemplateParts::Child;
using TemplateParts::Effect;
using TemplateParts::Skeleton;

} // namespace

void BuildWateringCan(GameObject& root) {
    root.AddComponent<VisualPiece>("wc");
    GameObject& graphics = Child(root, "graphics");
    auto* view = root.AddComponent<VisualWateringCan>();
    // Static, so the skeleton is made on the first call and shared by later cans.
    static const auto skeleton = PowerPieceTemplates::MakeSkeleton(
        "WateringCan", Art::LookOf("wc"),
        {{"stageFull", 1.2f, {}, "full"},
         {"stageLast", 0.6f, {}, "last"},
         {"hit", 0.35f, {{"splash", 0.1f}}},
         {"idleFull", 0.9f, {}, "full"},
         {"idleLast", 0.7f, {{"drip", 0.3f}}, "last"}},
        // Full it stays put; on its last hit it tips, ready to fall.
        {{"full", Art::LookOf("wc")}, {"last", Art::LookOf("WateringCanTipped")}});
    view->spine = Skeleton(graphics, skeleton);
    // Order matters in both two-entry lists: the view takes index 0 while more than one hit is
    // left and index 1 on the last.
    view->healthStageAnimations = {"stageFull", "stageLast"};
    view->hitAnimations = {"hit"};
    view->idleAnimations = {"idleFull", "idleLast"};
    view->minIdleTime = 3.0f;
    view->maxIdleTime = 6.0f;
    view->firstHitParticleEffect = Effect(BoardEffectTemplates::BlowApart);
    view->hp1IdleParticleEffect = Effect(BoardEffectTemplates::Shockwave);
    view->landParticleEffect = Effect(BoardEffectTemplates::Particles);
    // Has to follow the assignments above, since it checks the sizes of the lists they fill.
    view->Validate();
    // Its stages tell only full from last: the badge counts every hit, which its card's rule needs.
    TemplateParts::AddHitsLeftBadge(root, graphics, "wc");
}

// Any other id gives an empty function, which a caller must test for before calling it.
std::function<void(GameObject&)> BuilderFor(const std::string& pieceId) {
    if (pieceId == "wc") return &BuildWateringCan;
    return nullptr;
}

void Register() {
    Engine::ComponentTypes::Register<VisualWateringCan>("VisualWateringCan");
}

} // namespace BoardEngine::WateringCanPlaceholderTemplate
