#include "board/visuals/portals/PortalsPlaceholderTemplate.h"

#include "board/visuals/placeholder_art/PlaceholderPieceArt.h"
#include "board/visuals/placeholder_art/PowerPieceTemplates.h"
#include "board/visuals/placeholder_art/TemplateParts.h"
#include "board/visuals/portals/VisualPortalSystem.h"
#include "platform/engine/animation/SkeletonBehaviour.h"
#include "platform/engine/core/ComponentTypes.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplates.h"

namespace BoardEngine::PortalsPlaceholderTemplate {

namespace {

namespace Art = PlaceholderArt;
using Engine::Color;
using Engine::GameObject;

using TemplateParts::Child;
using TemplateParts::Effect;
using TemplateParts::Skeleton;

// Rows of portal cells are common, so a mark must never hide the piece in its cell: it is an open
// bracket along the cell's edge, drawn behind every piece, in a colour no piece has.
constexpr float BehindThePieces = 10.0f;

void BuildPortal(GameObject& root, const char* name, Art::Shape bracket, Color tint) {
    GameObject& flash = Child(root, "flash", {0.0f, 0.0f, BehindThePieces});
    auto* animator = root.AddComponent<VisualPortalAnimator>();
    const auto skeleton = PowerPieceTemplates::MakeSkeleton(name, {bracket, tint, "", tint},
                                                            {{"through", 0.35f, {{"flash", 0.1f}}}});
    animator->flashSpine = Skeleton(flash, skeleton);
    animator->throughAnimationName = "through";
}

} // namespace

void BuildPortalEntry(GameObject& root) {
    // Pieces sink through its floor.
    BuildPortal(root, "PortalEntry", Art::Shape::BottomBracket, EntryTint);
}

void BuildPortalExit(GameObject& root) {
    // Pieces drop in through its ceiling.
    BuildPortal(root, "PortalExit", Art::Shape::TopBracket, ExitTint);
}

void AddBoardSystems(GameObject& visualBoardRoot) {
    auto* portals = visualBoardRoot.AddComponent<VisualPortalSystem>();
    portals->PortalSourceTemplate = Effect(PortalEntryPath);
    portals->PortalDestinationTemplate = Effect(PortalExitPath);
    portals->disableAtNormalizedMovement = 0.6f;
}

void Register() {
    Engine::ComponentTypes::Register<VisualPortalSystem>("VisualPortalSystem");
    Engine::ComponentTypes::Register<VisualPortalAnimator>("VisualPortalAnimator");
    if (Engine::ObjectTemplates::Contains(PortalEntryPath)) return;
    Engine::ObjectTemplates::Register(PortalEntryPath, &BuildPortalEntry);
    Engine::ObjectTemplates::Register(PortalExitPath, &BuildPortalExit);
}

} // namespace BoardEngine::PortalsPlaceholderTemplate
