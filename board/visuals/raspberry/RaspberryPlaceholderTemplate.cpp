/*
 * Builds the placeholder raspberry and its mud ball flight as object trees in code, and makes both
 * available to the board. BuilderFor hands out the raspberry's builder for its piece id, while
 * Register stores the flight's builder under RaspberryFlightPath, the same key with which
 * BuildRaspberry asks for the flight. The lists filled here are indexed by hit points in the
 * raspberry's view components, so their lengths and order have to follow RaspberryMaxHitPoints.
 */
#include "board/visuals/raspberry/RaspberryPlaceholderTemplate.h"

#include "board/visuals/board/VisualPiece.h"
#include "board/visuals/flying_objects/FlyingObjects.h"
#include "board/visuals/mud_overlay/VisualMudOverlay.h"
#include "board/visuals/placeholder_art/BoardEffectTemplates.h"
#include "board/visuals/placeholder_art/PlaceholderPieceArt.h"
#include "board/visuals/placeholder_art/PowerPieceTemplates.h"
#include "board/visuals/placeholder_art/TemplateParts.h"
#include "board/visuals/raspberry/VisualRaspberry.h"
#include "board/visuals/sprites/VisualSprite.h"
#include "foundation/audio/SoundAsset.h"
#include "platform/engine/animation/SkeletonBehaviour.h"
#include "platform/engine/core/ComponentTypes.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/core/Transform.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace BoardEngine::RaspberryPlaceholderTemplate {

namespace {

namespace Art = PlaceholderArt;
using Engine::Color;
using Engine::GameObject;

using TemplateParts::AddSprite;
using TemplateParts::Child;
using TemplateParts::Effect;
using TemplateParts::Skeleton;
using TemplateParts::Tone;

} // namespace

// The effect sits on the root and the visible ball is a child, so the ball can travel while the
// effect's own object stays the starting point.
void BuildRaspberryFlight(GameObject& root) {
    auto* effect = root.AddComponent<RaspberryBoardEffect>();
    GameObject& ball = Child(root, "MudBall", {0.0f, 0.0f, -2.0f});
    ball.transform()->SetLocalScale({0.5f, 0.5f, 1.0f});
    AddSprite(ball, {Art::Shape::Circle, Color(0.45f, 0.3f, 0.15f), "", Color::white}, "RaspberryMudBall");
    ball.AddComponent<MudBallAlignWithTrajectory>()->rotationSpeed = 10.0f;
    // AnimationLogic ends at once without this link, and then there is no flight, sound or
    // particle.
    effect->flyingObject = ball.AddComponent<FlyingObjectToObject>();
    auto configuration = std::make_shared<FlyingObjectConfiguration>();
    configuration->moveDuration = 0.45f;
    // The ball starts at 0.6, swells to 1.2 at the middle key and ends at 1.0.
    configuration->scaleCurve = {{0.0f, 0.6f}, {0.5f, 1.2f}, {1.0f, 1.0f}};
    effect->flyingObjectConfiguration = configuration;
    effect->startPointOffSet = {0.0f, 0.2f, 0.0f};
    effect->flyingStartSoundEffectAsset = Tone("Raspberry_FlightStart", "c5d6e7f8091a4b2c9d0e5f6071829304");
    effect->normalPieceReachedSoundEffectAsset =
        Tone("Raspberry_MudLands", "d6e7f8091a2b4c3d0e1f607182930415");
    effect->flyingStartSoundDelay = 0.1f;
    effect->spawnEndBoardParticleEffect = Effect(BoardEffectTemplates::BlowApart);
}

void BuildRaspberry(GameObject& root) {
    root.AddComponent<VisualPiece>("mbx");
    GameObject& graphics = Child(root, "graphics");
    std::vector<PowerPieceTemplates::AnimationTrack> tracks;
    // Counts 0 to 3 give four shakes, but spawns exist only for 1 to 3, because a spawn is named
    // after the count shown before the last hit. That makes seven tracks, from 0HP_Shake to
    // 3HP_Spawn. The 0 shake is needed since a piece without health is shown at 0.
    for (std::int32_t hp = 0; hp <= RaspberryMaxHitPoints; ++hp) {
        tracks.push_back({VisualRaspberry::GetHitAnimation(hp), 0.4f, {}});
        if (hp >= 1) tracks.push_back({VisualRaspberry::GetSpawnAnimation(hp), 0.6f, {{"spawn", 0.3f}}});
    }
    // Made on the first call and shared by later raspberries, whose freshly filled tracks are then
    // ignored. This holds only while the tracks are the same on each call.
    static const auto skeleton = PowerPieceTemplates::MakeSkeleton("Raspberry", Art::LookOf("mbx"), tracks);
    auto* vfx = graphics.AddComponent<VisualRaspberryVFX>();
    const GameObject* crumbs = Effect(BoardEffectTemplates::Particles);
    const GameObject* burst = Effect(BoardEffectTemplates::BlowApart);
    // Hit effects are indexed by the hit points left, 0 to 3, hence four entries. Destroy effects
    // are indexed by the count shown minus one, 0 to 2, hence three.
    vfx->hitBoardParticleEffect.assign(static_cast<std::size_t>(RaspberryMaxHitPoints) + 1, crumbs);
    vfx->destroyParticleEffects.assign(static_cast<std::size_t>(RaspberryMaxHitPoints), burst);
    vfx->raspberryBoardEffect = Effect(RaspberryFlightPath);
    vfx->hitBoardParticleOffset = {0.0f, 0.0f, -1.0f};
    vfx->destroyParticlesDelay = 0.3f;
    auto* view = root.AddComponent<VisualRaspberry>();
    view->visualRaspberryVFX = vfx;
    view->spine = Skeleton(graphics, skeleton);
    TemplateParts::AddHitsLeftBadge(root, graphics, "mbx");
    auto* sfx = root.AddComponent<VisualRaspberrySFX>();
    // The push order sets the index: entry 0 is the last hit's sound and entry 3 belongs to a full
    // raspberry.
    for (std::int32_t hp = 0; hp <= RaspberryMaxHitPoints; ++hp)
        sfx->hitSounds.push_back(
            Tone("Raspberry_Hit" + std::to_string(hp), "e7f8091a2b3c4d5e1f20718293041526"));
    sfx->mudSpawnSound = Tone("Raspberry_MudSpawn", "f8091a2b3c4d4e5f2031829304152637");
    sfx->lastHitDelay = 0.2f;
    // Counted from the end of lastHitDelay, so the mud is heard 0.2 + 0.4 = 0.6 seconds after the
    // last hit.
    sfx->mudSpawnSoundDelay = 0.4f;
}

// For another id the result is an empty function, which throws when called, so test it first.
std::function<void(GameObject&)> BuilderFor(const std::string& pieceId) {
    if (pieceId == "mbx") return &BuildRaspberry;
    return nullptr;
}

// The type registrations run on each call. The flight is added only when its path is free, so a
// template already registered there is kept.
void Register() {
    Engine::ComponentTypes::Register<RaspberryBoardEffect>("RaspberryBoardEffect");
    Engine::ComponentTypes::Register<VisualRaspberryVFX>("VisualRaspberryVFX");
    Engine::ComponentTypes::Register<VisualRaspberry>("VisualRaspberry");
    Engine::ComponentTypes::Register<VisualRaspberrySFX>("VisualRaspberrySFX");
    if (!Engine::ObjectTemplates::Contains(RaspberryFlightPath))
        Engine::ObjectTemplates::Register(RaspberryFlightPath, &BuildRaspberryFlight);
}

} // namespace BoardEngine::RaspberryPlaceholderTemplate
