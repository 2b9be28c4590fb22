/*
 * Assembles the view of the piece "cg": a VisualPiece on the root, a sprite on a child object, and
 * a VisualCage that is handed the effect to spawn when the piece's hit points reach 0.
 */
#include "board/visuals/cage/CagePlaceholderTemplate.h"

#include "board/visuals/board/VisualPiece.h"
#include "board/visuals/cage/VisualCage.h"
#include "board/visuals/placeholder_art/BoardEffectTemplates.h"
#include "board/visuals/placeholder_art/PlaceholderPieceArt.h"
#include "board/visuals/placeholder_art/TemplateParts.h"
#include "platform/engine/core/ComponentTypes.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/render/SpriteRenderer.h"

#include <functional>
#include <string>

namespace BoardEngine::CagePlaceholderTemplate {

namespace {

namespace Art = PlaceholderArt;
using Engine::GameObject;

using TemplateParts::Child;
using TemplateParts::Effect;

} // namespace

void BuildCage(GameObject& root) {
    root.AddComponent<VisualPiece>("cg");
    GameObject& graphics = Child(root, "graphics");
    graphics.AddComponent<Engine::SpriteRenderer>()->SetSprite(Art::MakeSprite(Art::LookOf("cg"), "Cage"));
    // VisualCage's copy constructor carries this pointer over, so views copied from the template
    // share one effect; with a null here the cage would go without any effect.
    root.AddComponent<VisualCage>()->clearEffect = Effect(BoardEffectTemplates::BlowApart);
}

std::function<void(GameObject&)> BuilderFor(const std::string& pieceId) {
    // Other ids give an empty std::function, which throws if called, so test the result first.
    if (pieceId == "cg") return &BuildCage;
    return nullptr;
}

void Register() {
    Engine::ComponentTypes::Register<VisualCage>("VisualCage");
}

} // namespace BoardEngine::CagePlaceholderTemplate
