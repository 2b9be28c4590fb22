/*
 * Builds the fireworks box's object tree from placeholder art and registers its two view
 * components by name. The closed and the opened look are sibling objects under one graphics node;
 * the box view and the spawner view on the root each switch one of them by the piece's hit points.
 */
#include "board/visuals/fireworks_box/FireworksBoxPlaceholderTemplate.h"

#include "board/visuals/board/VisualPiece.h"
#include "board/visuals/fireworks_box/VisualFireworksBox.h"
#include "board/visuals/placeholder_art/BoardEffectTemplates.h"
#include "board/visuals/placeholder_art/PlaceholderPieceArt.h"
#include "board/visuals/placeholder_art/TemplateParts.h"
#include "foundation/tweening/Tweener.h"
#include "platform/engine/core/ComponentTypes.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"

#include <functional>
#include <string>

namespace BoardEngine::FireworksBoxPlaceholderTemplate {

namespace {

namespace Art = PlaceholderArt;
namespace Tweening = KorvaneModules::Tweening;
using Engine::GameObject;

using TemplateParts::AddSprite;
using TemplateParts::Child;
using TemplateParts::Effect;

} // namespace

// Both looks are left as created here; which one shows is settled when the views are bound to a
// piece.
void BuildFireworksBox(GameObject& root) {
    root.AddComponent<VisualPiece>("fwb");
    GameObject& graphics = Child(root, "graphics");
    GameObject& box = Child(graphics, "Box");
    AddSprite(box, Art::LookOf("fwb"), "FireworksBoxClosed");
    // At its last hit point the box stays a box, opened: a shape of its own there was lost among the
    // pieces it falls with.
    GameObject& opened = Child(graphics, "Opened");
    AddSprite(opened, Art::LookOf("FireworksBoxOpened"), "FireworksBoxOpened");
    auto* view = root.AddComponent<VisualFireworksBox>();
    view->boxObject = &box;
    // Effects that cannot be found are left out, so the list holds no nulls. If none is found the
    // list stays empty and the box opens without a burst.
    for (const char* path : {BoardEffectTemplates::BlowApart, BoardEffectTemplates::Particles})
        if (const GameObject* effect = Effect(path)) view->hitEffects.push_back(effect);
    // Grows the opened look from 0.6 to full size in a quarter of a second, leaving z at 1. The
    // track only describes this; the spawner view starts it through the tweener.
    auto* pop = opened.AddComponent<Tweening::TransformScaleTweenerTrack>();
    pop->target = opened.transform();
    pop->start = {0.6f, 0.6f, 1.0f};
    pop->end = {1.0f, 1.0f, 1.0f};
    pop->endTime = 0.25f;
    auto* tweener = opened.AddComponent<Tweening::Tweener>();
    tweener->tweenerTracks = {pop};
    auto* spawner = root.AddComponent<VisualFireworksSpawner>();
    spawner->sprite = &opened;
    spawner->tweener = tweener;
    TemplateParts::AddHitsLeftBadge(root, graphics, "fwb");
}

std::function<void(GameObject&)> BuilderFor(const std::string& pieceId) {
    if (pieceId == "fwb") return &BuildFireworksBox;
    // Becomes an empty function, which the caller has to test for before calling.
    return nullptr;
}

void Register() {
    Engine::ComponentTypes::Register<VisualFireworksBox>("VisualFireworksBox");
    Engine::ComponentTypes::Register<VisualFireworksSpawner>("VisualFireworksSpawner");
}

} // namespace BoardEngine::FireworksBoxPlaceholderTemplate
