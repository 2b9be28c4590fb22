/*
 * Builds the HiddenChest piece from placeholder art: a graphics child holding two chest sprites, a
 * gold nugget and the hits-left badge, with view components on the root to drive them. BuilderFor
 * hands out the build function by piece id, and Register makes two of the view components known by
 * name. The build only wires references; the components settle what is showing when they
 * initialise.
 */
#include "board/visuals/hidden_compartment/HiddenCompartmentPlaceholderTemplate.h"

#include "board/visuals/board/VisualPiece.h"
#include "board/visuals/hidden_compartment/VisualHiddenCompartment.h"
#include "board/visuals/placeholder_art/BoardEffectTemplates.h"
#include "board/visuals/placeholder_art/PlaceholderPieceArt.h"
#include "board/visuals/placeholder_art/TemplateParts.h"
#include "board/visuals/sprites/VisualSprite.h"
#include "foundation/audio/SoundAsset.h"
#include "platform/engine/core/ComponentTypes.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/render/SpriteRenderer.h"

#include <functional>
#include <string>

namespace BoardEngine::HiddenCompartmentPlaceholderTemplate {

namespace {

namespace Art = PlaceholderArt;
using Engine::Color;
using Engine::GameObject;

using TemplateParts::Child;
using TemplateParts::Effect;
using TemplateParts::Tone;

} // namespace

void BuildHiddenCompartment(GameObject& root) {
    root.AddComponent<VisualPiece>("HiddenChest");
    GameObject& graphics = Child(root, "graphics");
    auto* hard = root.AddComponent<VisualHardBlockerNoGravity>();
    // The chest whole at two hit points, cracked open at one.
    const struct {
        const char* name;
        Art::PieceLook look;
    } stages[] = {{"HiddenChest1", Art::LookOf("HiddenChestOpen")},
                  {"HiddenChest2", Art::LookOf("HiddenChest")}};
    // Order matters: entry i of healthSprites shows at i + 1 hit points, so HiddenChest1 must land
    // at index 0 and HiddenChest2 at index 1.
    for (const auto& stage : stages) {
        GameObject& object = Child(graphics, stage.name);
        TemplateParts::AddSprite(object, stage.look, stage.name);
        hard->healthSprites.emplace_back(&object);
    }
    // Indexed by the hit points left: a hit from 2 to 1 spawns entry 1, the last hit entry 0.
    hard->hitEffects = {Effect(BoardEffectTemplates::BlowApart), Effect(BoardEffectTemplates::Particles)};
    GameObject& nugget = Child(graphics, "GoldNugget", {0.0f, 0.0f, -0.05f});
    nugget.transform()->SetLocalScale({0.45f, 0.45f, 1.0f});
    nugget.AddComponent<Engine::SpriteRenderer>();
    auto* gold = nugget.AddComponent<VisualSprite>();
    // Made at the first build and shared by the chests built later.
    static const auto nuggetSprite =
        Art::MakeSprite({Art::Shape::Diamond, Color(1.0f, 0.8f, 0.2f), "", Color::white}, "GoldNugget");
    gold->SetSprite(nuggetSprite);
    auto* view = root.AddComponent<VisualHiddenCompartment>();
    view->goldNugget = &nugget;
    view->goldSprite = gold;
    TemplateParts::AddHitsLeftBadge(root, graphics, "HiddenChest");
    view->goldNuggetCollect = Tone("HiddenChest_GoldCollect", "7c2e9a41d5b03f68e1a4c7d92b6e0f35");
}

// An unknown id gives an empty function; callers must test for it, as calling one throws
// std::bad_function_call.
std::function<void(GameObject&)> BuilderFor(const std::string& pieceId) {
    if (pieceId == "HiddenChest") return &BuildHiddenCompartment;
    return nullptr;
}

void Register() {
    Engine::ComponentTypes::Register<VisualHardBlockerNoGravity>("VisualHardBlockerNoGravity");
    Engine::ComponentTypes::Register<VisualHiddenCompartment>("VisualHiddenCompartment");
}

} // namespace BoardEngine::HiddenCompartmentPlaceholderTemplate
