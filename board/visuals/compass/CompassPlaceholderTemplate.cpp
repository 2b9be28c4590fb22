/*
 * Assembles the compass template in code: a root with its piece, view and sound components, and a
 * "graphics" child that holds the skeleton, animations and effects. One loop over the hit-point
 * counts makes both the animation tracks and the name lists that are later indexed by hit points,
 * so the position in a list carries meaning. BuilderFor hands out the build function by piece id,
 * and Register makes the component types known by name.
 */
#include "board/visuals/compass/CompassPlaceholderTemplate.h"

#include "board/visuals/board/VisualPiece.h"
#include "board/visuals/compass/VisualCompass.h"
#include "board/visuals/placeholder_art/BoardEffectTemplates.h"
#include "board/visuals/placeholder_art/PlaceholderPieceArt.h"
#include "board/visuals/placeholder_art/PowerPieceTemplates.h"
#include "board/visuals/placeholder_art/TemplateParts.h"
#include "foundation/audio/SoundAsset.h"
#include "platform/engine/animation/SkeletonBehaviour.h"
#include "platform/engine/core/ComponentTypes.h"
#include "platform/engine/core/GameObject.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace BoardEngine::CompassPlaceholderTemplate {

namespace {

namespace Art = PlaceholderArt;
using Engine::Color;
using Engine::GameObject;

using TemplateParts::Child;
using TemplateParts::Effect;
using TemplateParts::Skeleton;
using TemplateParts::Tone;

} // namespace

void BuildCompass(GameObject& root) {
    root.AddComponent<VisualPiece>("comp");
    GameObject& graphics = Child(root, "graphics");
    auto* animations = graphics.AddComponent<CompassAnimations>();
    std::vector<PowerPieceTemplates::AnimationTrack> tracks;
    // Pushing in rising order puts count n at index n, so "idle2" lands in idleAnimations[2]. With
    // a maximum of 3, idle, tap and fall get four names each and break gets three.
    for (std::int32_t hp = 0; hp <= CompassMaxHitPoints; ++hp) {
        const std::string n = std::to_string(hp);
        const std::string look = "hp" + n;
        tracks.push_back({"idle" + n, 0.9f, {}, look});
        tracks.push_back({"tap" + n, 0.4f, {}, look});
        tracks.push_back({"fall" + n, 0.35f, {}, look});
        animations->idleAnimations.push_back("idle" + n);
        animations->tapAnimations.push_back("tap" + n);
        animations->fallAnimations.push_back("fall" + n);
        // A break leaves 0 to max - 1 hit points.
        if (hp < CompassMaxHitPoints) {
            tracks.push_back({"break" + n, 0.5f, {{"crack", 0.15f}}, look});
            animations->breakAnimations.push_back("break" + n);
        }
    }
    // Each count of hits left its own look: closed with the count, open once none is left.
    std::vector<std::pair<std::string, Art::PieceLook>> looks;
    for (std::int32_t hp = 0; hp <= CompassMaxHitPoints; ++hp) {
        Art::PieceLook look = Art::LookOf(hp == 0 ? "CompassOpen" : "comp");
        // A count of 2 gives the glyph "N2"; a count of 0 keeps the glyph of the open look.
        if (hp > 0) look.glyph = "N" + std::to_string(hp);
        looks.emplace_back("hp" + std::to_string(hp), look);
    }
    // Being static, the skeleton is made on the first call and shared by later ones, whose tracks
    // and looks no longer reach it. Both must therefore come out the same on every call.
    static const auto skeleton =
        PowerPieceTemplates::MakeSkeleton("Compass", Art::LookOf("comp"), tracks, looks);
    animations->spine = Skeleton(graphics, skeleton);
    animations->idleAnimationCooldownMin = 4.0f;
    animations->idleAnimationCooldownMax = 8.0f;
    // Has to follow the loop that fills the lists: for 3 hit points it wants at least four idle
    // and four fall names. A shortfall is logged and the build goes on.
    animations->Validate(CompassMaxHitPoints);
    auto* effects = graphics.AddComponent<CompassEffects>();
    effects->effectOffset = {0.0f, 0.1f, -1.0f};
    effects->breakEffect = Effect(BoardEffectTemplates::BlowApart);
    effects->lidEffect = Effect(BoardEffectTemplates::Particles);
    auto* view = root.AddComponent<VisualCompass>();
    view->compassAnimations = animations;
    view->compassEffects = effects;
    auto* sfx = root.AddComponent<CompassSFX>();
    // The index is the hit points left after a hit, so 0 to 2 cover every hit and the full count
    // needs no sound.
    for (std::int32_t hp = 0; hp < CompassMaxHitPoints; ++hp)
        sfx->hitSounds.push_back(
            Tone("Compass_Hit" + std::to_string(hp), "5b1f0c7e9a3d4e28b6c1d2f3a4e5b6c7"));
    sfx->collectSound = Tone("Compass_Collect", "0d4c9b8a7f6e45d3c2b1a09f8e7d6c5b");
}

std::function<void(GameObject&)> BuilderFor(const std::string& pieceId) {
    if (pieceId == "comp") return &BuildCompass;
    return nullptr;
}

void Register() {
    Engine::ComponentTypes::Register<CompassAnimations>("CompassAnimations");
    Engine::ComponentTypes::Register<CompassEffects>("CompassEffects");
    Engine::ComponentTypes::Register<CompassSFX>("CompassSFX");
    Engine::ComponentTypes::Register<VisualCompass>("VisualCompass");
}

} // namespace BoardEngine::CompassPlaceholderTemplate
