/*
 * Assembles the placeholder rock in code: a skeleton, a sprite per remaining hit point, break
 * effects and sounds. BuilderFor hands out BuildRock for the rock's id, and BuildRock fills the
 * lists that VisualRock and VisualRockSFX later search by hit points. Those lists have to agree on
 * what a hit-point value means, so their loops share RockHitPoints.
 */
#include "board/visuals/rock/RockPlaceholderTemplate.h"

#include "base/logging/Log.h"
#include "board/visuals/board/VisualPiece.h"
#include "board/visuals/element_support/LogCategory.h"
#include "board/visuals/hidden_compartment/VisualHiddenCompartment.h"
#include "board/visuals/placeholder_art/BoardEffectTemplates.h"
#include "board/visuals/placeholder_art/PlaceholderPieceArt.h"
#include "board/visuals/placeholder_art/PowerPieceTemplates.h"
#include "board/visuals/placeholder_art/TemplateParts.h"
#include "board/visuals/rock/VisualRock.h"
#include "foundation/audio/SoundAsset.h"
#include "platform/engine/animation/SkeletonBehaviour.h"
#include "platform/engine/core/ComponentTypes.h"
#include "platform/engine/core/GameObject.h"

#include <functional>
#include <string>
#include <vector>

namespace BoardEngine::RockPlaceholderTemplate {

namespace {

namespace Art = PlaceholderArt;
using Engine::Color;
using Engine::GameObject;

using TemplateParts::Child;
using TemplateParts::Effect;
using TemplateParts::Shade;
using TemplateParts::SpriteChild;
using TemplateParts::Tone;

// Brown, as a falling stone beside it is grey.
const Color Rock(0.55f, 0.45f, 0.35f);

// The rock: an animation into each hit-point look (its count as the glyph of the drawn look),
// and a burst where each layer breaks off.
void BuildRock(GameObject& root) {
    root.AddComponent<VisualPiece>("rck");
    GameObject& graphics = Child(root, "graphics");
    auto* view = root.AddComponent<VisualRock>();
    std::vector<PowerPieceTemplates::AnimationTrack> tracks;
    // Runs from 0 to 3 inclusive, giving ToHp0 to ToHp3. ToHp3 is no hit result but the pose a
    // fresh rock is set to. The view and the skeleton track take the same name, or the view would
    // ask for an animation the skeleton lacks.
    for (int hp = 0; hp <= RockHitPoints; ++hp) {
        view->hitAnimations.push_back({RockAnimations::To + std::to_string(hp), hp});
        tracks.push_back({view->hitAnimations.back().animation, 0.3f, {{"crack", 0.1f}}});
    }
    // Built on the first call and shared by later rocks, which is sound because the tracks come
    // out the same each time.
    static const auto data =
        PowerPieceTemplates::MakeSkeleton("Rock", {Art::Shape::Triangle, Rock, "R", Color::white}, tracks);
    view->spine = TemplateParts::Skeleton(graphics, data);
    auto* stages = root.AddComponent<VisualHardBlockerNoGravity>();
    // Starts at 1, as a rock with no hit points has no sprite, so the sprite for hp sits at index
    // hp - 1. The shade factor is 0.8 for one hit point and 1.0 for two.
    for (int hp = 1; hp <= RockHitPoints; ++hp) {
        // The whole rock is its own look, which its card and goal draw.
        GameObject& look = SpriteChild(graphics, "Hp" + std::to_string(hp),
                                       hp == RockHitPoints
                                           ? Art::LookOf("rck")
                                           : Art::PieceLook{Art::Shape::Triangle,
                                                            Shade(Rock, 0.6f + 0.2f * static_cast<float>(hp)),
                                                            std::to_string(hp), Color::white},
                                       {0.0f, 0.0f, -0.1f});
        look.SetActive(false);
        stages->healthSprites.emplace_back(&look);
    }
    // A layer breaks off higher up the rock the more it has left.
    for (int hp = 0; hp < RockHitPoints; ++hp) {
        // The index is the hit points left after the hit, so 0 to 2 suffice. Effect and location
        // are added in pairs, which LayoutErrors checks below, and the locations sit at heights 0,
        // 0.15 and 0.3.
        view->hitStateRemovalEffects.push_back(Effect(BoardEffectTemplates::Particles));
        view->hitStateEffectLocations.emplace_back(
            &Child(graphics, "Break" + std::to_string(hp), {0.0f, 0.15f * static_cast<float>(hp), 0.0f}));
    }
    for (const std::string& error : view->LayoutErrors())
        KorvaneModules::KorvaneLogging::Log::Error(ElementViews::LogCategory::Instance(),
                                                   [&] { return "The view template of 'rck': " + error; });
    auto* sfx = root.AddComponent<VisualRockSFX>();
    // Keyed by the hit points left, so a first hit on a full rock, 3 to 2, uses the entry for 2.
    sfx->soundEffects = {{0, Tone("Rock_Break", "c275d9fe18ea463f79bcdef017b8ca4c")},
                         {1, Tone("Rock_Hit1", "d386eaff29fb4740a0cdef0128c9db5d")},
                         {2, Tone("Rock_Hit2", "e497fb003a0c4851b1def01239daec6e")}};
}

} // namespace

std::function<void(GameObject&)> BuilderFor(const std::string& pieceId) {
    if (pieceId == "rck") return &BuildRock;
    // Gives an empty function, which a caller can test before calling.
    return nullptr;
}

void Register() {
    Engine::ComponentTypes::Register<VisualRock>("VisualRock");
    Engine::ComponentTypes::Register<VisualRockSFX>("VisualRockSFX");
}

} // namespace BoardEngine::RockPlaceholderTemplate
