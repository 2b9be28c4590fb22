/*
 * Builds the placeholder object for the "Bird" piece entirely in code: a root with its view
 * components, a graphics child with the skeleton and the bird sprite, then effects and sounds. One
 * loop names the animations for both the view and the skeleton, so the names the view asks for
 * exist as tracks. BuilderFor hands out the builder by piece id, and Register makes the two view
 * components known by name.
 */
#include "board/visuals/adjacent_switch_collectable/AdjacentSwitchCollectablePlaceholderTemplate.h"

#include "board/visuals/adjacent_switch_collectable/AdjacentSwitchCollectableLooks.h"
#include "board/visuals/adjacent_switch_collectable/VisualAdjacentSwitchCollectable.h"
#include "board/visuals/adjacent_switch_collectable/VisualPerchedBird.h"
#include "board/visuals/board/VisualPiece.h"
#include "board/visuals/placeholder_art/BoardEffectTemplates.h"
#include "board/visuals/placeholder_art/PlaceholderPieceArt.h"
#include "board/visuals/placeholder_art/PowerPieceTemplates.h"
#include "board/visuals/placeholder_art/TemplateParts.h"
#include "board/visuals/sounds/ElementSoundReactions.h"
#include "foundation/audio/SoundAsset.h"
#include "platform/engine/animation/SkeletonBehaviour.h"
#include "platform/engine/core/ComponentTypes.h"
#include "platform/engine/core/GameObject.h"

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace BoardEngine::AdjacentSwitchCollectablePlaceholderTemplate {

namespace {

namespace Art = PlaceholderArt;
using Engine::GameObject;

using TemplateParts::Child;
using TemplateParts::Effect;
using TemplateParts::Skeleton;
using TemplateParts::Tone;

} // namespace

void BuildAdjacentSwitchCollectable(GameObject& root) {
    root.AddComponent<VisualPiece>("Bird");
    GameObject& graphics = Child(root, "graphics");
    constexpr std::int32_t Stages = 3;
    std::vector<PowerPieceTemplates::AnimationTrack> tracks;
    auto* view = root.AddComponent<VisualAdjacentSwitchCollectable>();
    // Stages count from 1, as hit points do. For hp = 2 the names are "show2", "hide2",
    // "idleBird2", "hit2" and "hitBird2".
    for (std::int32_t hp = 1; hp <= Stages; ++hp) {
        const std::string n = std::to_string(hp);
        VisualAdjacentSwitchCollectable::AnimationInfo info;
        info.hitPoints = hp;
        info.showAnimation = "show" + n;
        info.hideAnimation = "hide" + n;
        info.idleWithCollectableAnimation = "idleBird" + n;
        info.hitAnimation = "hit" + n;
        info.hitWithCollectableAnimation = "hitBird" + n;
        // Higher stages burst higher up: 0, 0.1 and 0.2 for hp 1, 2 and 3.
        info.hitEffectPositionOffset = {0.0f, 0.1f * static_cast<float>(hp - 1)};
        // The tracks copy the names out of info, so this loop must run before info is moved into
        // the view.
        for (const auto& [name, length] : {std::pair{info.showAnimation, 0.4f},
                                           {info.hideAnimation, 0.35f},
                                           {info.idleWithCollectableAnimation, 0.8f},
                                           {info.hitAnimation, 0.3f},
                                           {info.hitWithCollectableAnimation, 0.3f}})
            tracks.push_back({name, length, {}});
        view->animations.push_back(std::move(info));
    }
    // The skeleton data is made on the first call and shared by later ones, whose tracks go
    // unused. That works because the tracks are the same on each call; tracks that varied per call
    // would be ignored.
    static const auto data = PowerPieceTemplates::MakeSkeleton("BirdPerch", Art::LookOf("BirdPerch"), tracks);
    view->spine = Skeleton(graphics, data);
    // The bird sits on the perch that holds it, in front of it.
    GameObject& bird = TemplateParts::ScaledSpriteChild(
        graphics, "Bird", Art::LookOf("Bird"), {0.0f, AdjacentSwitchCollectableLooks::kPerchedBirdY, -0.1f},
        AdjacentSwitchCollectableLooks::kPerchedBirdSize);
    root.AddComponent<VisualPerchedBird>()->bird = &bird;
    // One burst and one shadow per stage left standing.
    for (std::int32_t hp = 0; hp < Stages; ++hp) {
        // Here hp is the hit points left after a hit, 0 to 2, not a stage number. Both lists grow
        // together, so one index finds a burst and its shadow.
        view->hitEffects.push_back(Effect(BoardEffectTemplates::Particles));
        view->hitShadowEffects.push_back(Effect(BoardEffectTemplates::ScaledParticles));
    }
    auto* sounds = root.AddComponent<AdjacentSwitchCollectableSoundReactions>();
    sounds->hit = Tone("Bird_Hit", "6b7c8d9e0f1a2b3c4d5e6f7a8b9c0d01");
    sounds->clear = Tone("Bird_Clear", "6b7c8d9e0f1a2b3c4d5e6f7a8b9c0d02");
    sounds->collectableSwitched = Tone("Bird_Switched", "6b7c8d9e0f1a2b3c4d5e6f7a8b9c0d03");
}

std::function<void(GameObject&)> BuilderFor(const std::string& pieceId) {
    // The match is exact, and other ids get an empty function, which must be tested before it is
    // called.
    if (pieceId == "Bird") return &BuildAdjacentSwitchCollectable;
    return nullptr;
}

void Register() {
    Engine::ComponentTypes::Register<VisualAdjacentSwitchCollectable>("VisualAdjacentSwitchCollectable");
    Engine::ComponentTypes::Register<VisualPerchedBird>("VisualPerchedBird");
}

} // namespace BoardEngine::AdjacentSwitchCollectablePlaceholderTemplate
