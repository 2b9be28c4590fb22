/*
 * Builds the view of the "exb" piece in code: a piece view on the root, a skeleton two levels
 * below it, and a VisualExplosiveBlocker given its animation names, blast effect and two haptic
 * patterns. BuilderFor selects the builder by piece id, and Register names the component type.
 */
#include "board/visuals/explosive_blocker/ExplosiveBlockerPlaceholderTemplate.h"

#include "board/visuals/board/VisualPiece.h"
#include "board/visuals/explosive_blocker/VisualExplosiveBlocker.h"
#include "board/visuals/placeholder_art/BoardEffectTemplates.h"
#include "board/visuals/placeholder_art/PlaceholderPieceArt.h"
#include "board/visuals/placeholder_art/PowerPieceTemplates.h"
#include "board/visuals/placeholder_art/TemplateParts.h"
#include "platform/engine/animation/SkeletonBehaviour.h"
#include "platform/engine/core/ComponentTypes.h"
#include "platform/engine/core/GameObject.h"
#include "services/platform/haptics/HapticFeedbackAssets.h"

#include <functional>
#include <string>

namespace BoardEngine::ExplosiveBlockerPlaceholderTemplate {

namespace {

namespace Art = PlaceholderArt;
namespace Haptics = KorvaneModules::HapticFeedback;
using Engine::Color;
using Engine::GameObject;

using TemplateParts::Child;
using TemplateParts::Effect;
using TemplateParts::HapticPattern;
using TemplateParts::ReportLayout;
using TemplateParts::Skeleton;

} // namespace

// The skeleton data is made on the first call and shared by the blocks built later.
void BuildExplosiveBlocker(GameObject& root) {
    root.AddComponent<VisualPiece>("exb");
    GameObject& graphics = Child(root, "graphics");
    // The look of its card and goal: a dark round "!" of its own read as a bomb on the board.
    static const auto data = PowerPieceTemplates::MakeSkeleton(
        "ExplosiveBlocker", Art::LookOf("exb"),
        {{"Idle", 0.6f, {}}, {"MatchHit", 0.5f, {}}, {"Hit", 0.5f, {}}, {"ExplosionLoop", 0.25f, {}}});
    auto* view = root.AddComponent<VisualExplosiveBlocker>();
    view->spine = Skeleton(Child(graphics, "Skeleton"), data);
    // The view looks animations up by these strings, so renaming one here means renaming it in the
    // MakeSkeleton list too.
    view->idleAnimation = "Idle";
    view->matchHitAnimation = "MatchHit";
    view->hitAnimation = "Hit";
    view->explosionLoopAnimation = "ExplosionLoop";
    view->hitEffect = Effect(BoardEffectTemplates::Shockwave);
    // The view picks between these two as the death sequence starts: the medium one for a block
    // set off on its own, the heavy one for a block detonated by a chain.
    view->regularExplosionFeedback =
        HapticPattern("ExplosiveBlockerExplosion", Haptics::HapticFeedbackType::Medium);
    view->chainedExplosionFeedback =
        HapticPattern("ExplosiveBlockerChainExplosion", Haptics::HapticFeedbackType::Heavy);
    // A missing effect is reported, but the view is still usable: it skips the effect and plays
    // its animations.
    if (view->hitEffect == nullptr) ReportLayout({"No explosion effect."}, "exb");
}

// An unknown id gives an empty function, which must not be called.
std::function<void(GameObject&)> BuilderFor(const std::string& pieceId) {
    if (pieceId == "exb") return &BuildExplosiveBlocker;
    return nullptr;
}

// The builder above adds the component by its type and does not go through this name.
void Register() {
    Engine::ComponentTypes::Register<VisualExplosiveBlocker>("VisualExplosiveBlocker");
}

} // namespace BoardEngine::ExplosiveBlockerPlaceholderTemplate
