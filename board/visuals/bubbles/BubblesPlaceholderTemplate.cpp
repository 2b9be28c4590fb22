/*
 * Builds the placeholder view of a bubble for its two catalogue ids. BuilderFor returns a builder
 * bound to the id, and that builder assembles the piece view, skeleton, bubble component and hider
 * on the root it is given.
 */
#include "board/visuals/bubbles/BubblesPlaceholderTemplate.h"

#include "board/visuals/board/VisualPiece.h"
#include "board/visuals/board/VisualPieceParts.h"
#include "board/visuals/bubbles/VisualBubble.h"
#include "board/visuals/placeholder_art/BoardEffectTemplates.h"
#include "board/visuals/placeholder_art/PlaceholderPieceArt.h"
#include "board/visuals/placeholder_art/PowerPieceTemplates.h"
#include "board/visuals/placeholder_art/TemplateParts.h"
#include "platform/engine/animation/SkeletonBehaviour.h"
#include "platform/engine/core/ComponentTypes.h"
#include "platform/engine/core/GameObject.h"

#include <functional>
#include <string>

namespace BoardEngine::BubblesPlaceholderTemplate {

namespace {

namespace Art = PlaceholderArt;
using Engine::GameObject;

using TemplateParts::Child;
using TemplateParts::Effect;
using TemplateParts::Skeleton;

// The bubble: a ring that rests posed, wobbles now and then and bursts on its hit.
void BuildBubble(GameObject& root, const std::string& pieceId) {
    root.AddComponent<VisualPiece>(pieceId);
    GameObject& graphics = Child(root, "graphics");
    // Built once and shared by both ids, which is why the look is asked for by a fixed name and
    // not by pieceId.
    static const auto data =
        PowerPieceTemplates::MakeSkeleton("Bubble", Art::LookOf("Bubble"),
                                          {{VisualBubbleAnimations::Static, 0.2f, {}},
                                           {VisualBubbleAnimations::Idle, 1.0f, {}},
                                           {VisualBubbleAnimations::MoveThrough, 0.4f, {}}});
    auto* view = root.AddComponent<VisualBubble>();
    view->spine = Skeleton(graphics, data);
    // The same constants name the animations in the skeleton above, so the view finds them by
    // name.
    view->staticAnimation = VisualBubbleAnimations::Static;
    view->idleAnimation = VisualBubbleAnimations::Idle;
    view->moveThroughAnimation = VisualBubbleAnimations::MoveThrough;
    view->hitEffect = Effect(BoardEffectTemplates::Particles);
    // Must sit on the root beside VisualPiece: a bubble generator looks for it there to hide the
    // new bubble until its piece is free.
    view->pieceHider = root.AddComponent<VisualPieceHider>();
}

} // namespace

// The lambda copies the id, because the returned function outlives the reference passed in.
std::function<void(GameObject&)> BuilderFor(const std::string& pieceId) {
    // The spawned bubble and the placed one share one look.
    if (pieceId == "c" || pieceId == "Bubble")
        return [pieceId](GameObject& root) { BuildBubble(root, pieceId); };
    // An empty function; BubbleBlower and SoapBucket, which have looks, get none here.
    return nullptr;
}

void Register() {
    Engine::ComponentTypes::Register<VisualBubble>("VisualBubble");
}

} // namespace BoardEngine::BubblesPlaceholderTemplate
