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

void BuildPortal(GameObject& root, const char* name, Color tint, const char* glyph) {
    GameObject& flash = Child(root, "flash", {0.0f, 0.0f, 0.5f});
    auto* animator = root.AddComponent<VisualPortalAnimator>();
    const auto skeleton = PowerPieceTemplates::MakeSkeleton(name, {Art::Shape::Ring, tint, glyph, tint},
                                                            {{"through", 0.35f, {{"flash", 0.1f}}}});
    animator->flashSpine = Skeleton(flash, skeleton);
    animator->throughAnimationName = "through";
}

} // namespace

void BuildPortalEntry(GameObject& root) {
    BuildPortal(root, "PortalEntry", Color(0.55f, 0.3f, 0.9f), "v");
}

void BuildPortalExit(GameObject& root) {
    BuildPortal(root, "PortalExit", Color(0.3f, 0.8f, 0.9f), "^");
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
