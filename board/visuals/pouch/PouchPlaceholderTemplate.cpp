#include "board/visuals/pouch/PouchPlaceholderTemplate.h"

#include "board/visuals/board/VisualPiece.h"
#include "board/visuals/hidden_compartment/VisualHiddenCompartment.h"
#include "board/visuals/placeholder_art/BoardEffectTemplates.h"
#include "board/visuals/placeholder_art/PlaceholderPieceArt.h"
#include "board/visuals/placeholder_art/PowerPieceTemplates.h"
#include "board/visuals/placeholder_art/TemplateParts.h"
#include "board/visuals/pouch/PouchLooks.h"
#include "board/visuals/pouch/VisualPouch.h"
#include "foundation/audio/SoundAsset.h"
#include "platform/engine/animation/SkeletonBehaviour.h"
#include "platform/engine/core/ComponentTypes.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/render/ParticleSystem.h"

#include <functional>
#include <string>
#include <vector>

namespace BoardEngine::PouchPlaceholderTemplate {

namespace {

namespace Art = PlaceholderArt;
using Engine::Color;
using Engine::GameObject;

using TemplateParts::Child;
using TemplateParts::Effect;
using TemplateParts::Shade;
using TemplateParts::SpriteChild;
using TemplateParts::Tone;

const Color Pouch(0.6f, 0.4f, 0.75f);

// The pouch: a skeleton of its stages' idles, bounces and hits, a looping idle with a glow at its
// last hit point, and a drawn look per hit-point count (its count as the glyph).
void BuildPouch(GameObject& root) {
    root.AddComponent<VisualPiece>("pch");
    GameObject& graphics = Child(root, "graphics");
    auto* view = root.AddComponent<VisualPouch>();
    auto* effects = root.AddComponent<VisualPouchEffects>();
    auto* sounds = root.AddComponent<PouchSoundReactions>();
    std::vector<PowerPieceTemplates::AnimationTrack> tracks;
    for (int hp = 1; hp <= PouchHitPoints; ++hp) {
        const std::string stage = std::to_string(hp);
        view->animations.push_back({hp, PouchAnimations::Idle + stage, PouchAnimations::Bounce + stage,
                                    PouchAnimations::Hit + stage, hp == 1});
        tracks.push_back({PouchAnimations::Idle + stage, 0.8f, {}});
        tracks.push_back({PouchAnimations::Bounce + stage, 0.3f, {}});
        tracks.push_back({PouchAnimations::Hit + stage, 0.35f, {{"burst", 0.1f}}});
        effects->effects.push_back(
            {hp, Effect(BoardEffectTemplates::Particles), 0.05f * static_cast<float>(hp)});
    }
    static const auto data =
        PowerPieceTemplates::MakeSkeleton("Pouch", {Art::Shape::Circle, Pouch, "$", Color::white}, tracks);
    view->spine = TemplateParts::Skeleton(graphics, data);
    auto* stages = root.AddComponent<VisualHardBlockerNoGravity>();
    for (int hp = 1; hp <= PouchHitPoints; ++hp) {
        GameObject& look =
            SpriteChild(graphics, "Hp" + std::to_string(hp), PouchLooks::PouchLook(hp), {0.0f, 0.0f, -0.1f});
        look.SetActive(false);
        stages->healthSprites.emplace_back(&look);
    }
    GameObject& glow = Child(graphics, "Glow", {0.0f, 0.0f, -0.5f});
    effects->glowParticles = glow.AddComponent<Engine::ParticleSystem>();
    // A damage look stays inside its cell (a cell is one unit): small sparks that drift a little
    // and fade within the pouch, where the emitter's defaults rose as a plume over the columns
    // beside it and the goal bar for as long as the pouch stood.
    auto& shimmer = effects->glowParticles->main();
    shimmer.duration = 1.0f;
    shimmer.startLifetime = Engine::ParticleValue(0.5f, 0.8f);
    shimmer.startSpeed = Engine::ParticleValue(0.05f, 0.15f);
    shimmer.startSize = Engine::ParticleValue(0.06f, 0.12f);
    shimmer.startColor = Shade(Pouch, 1.4f);
    effects->glowParticles->emission().rateOverTime = 12.0f;
    effects->glowParticles->shape().scale = {0.4f, 0.4f, 0.0f};
    effects->glowDelay = 0.2f;
    sounds->hitSounds = {{Tone("Pouch_Hit0", "9f42a6cbe5b7430c46e8fabcd4e5f719"), 0.0f},
                         {Tone("Pouch_Hit1", "a053b7dcf6c8441d57f9abcde5f6a82a"), 0.0f},
                         {Tone("Pouch_Hit2", "b164c8ed07d9452e68abcdef06a7b93b"), 0.1f}};
}

} // namespace

std::function<void(GameObject&)> BuilderFor(const std::string& pieceId) {
    if (pieceId == "pch") return &BuildPouch;
    return nullptr;
}

void Register() {
    Engine::ComponentTypes::Register<VisualPouch>("VisualPouch");
    Engine::ComponentTypes::Register<VisualPouchEffects>("VisualPouchEffects");
    Engine::ComponentTypes::Register<PouchSoundReactions>("PouchSoundReactions");
}

} // namespace BoardEngine::PouchPlaceholderTemplate
