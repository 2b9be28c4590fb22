/*
 * Builds the nest, the owl piece and the flying owl in code, from generated skeletons, tones and
 * sprites. BuilderFor hands out the two piece builders by id, while the flying owl is reached by
 * its path among the object templates. BuildOwlNest looks that path up as it runs, so Register has
 * to come before it. The nest's lists are filled in order of hit points, because the view and its
 * sounds find their entries by count and not by name.
 */
#include "board/visuals/owl_nest/OwlNestPlaceholderTemplate.h"

#include "board/visuals/board/VisualPiece.h"
#include "board/visuals/flying_objects/FlyingObjects.h"
#include "board/visuals/hidden_compartment/VisualHiddenCompartment.h"
#include "board/visuals/owl_nest/VisualOwlNest.h"
#include "board/visuals/placeholder_art/BoardEffectTemplates.h"
#include "board/visuals/placeholder_art/PlaceholderPieceArt.h"
#include "board/visuals/placeholder_art/PowerPieceTemplates.h"
#include "board/visuals/placeholder_art/TemplateParts.h"
#include "foundation/audio/SoundAsset.h"
#include "platform/engine/animation/SkeletonBehaviour.h"
#include "platform/engine/core/ComponentTypes.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplates.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace BoardEngine::OwlNestPlaceholderTemplate {

namespace {

namespace Art = PlaceholderArt;
using Engine::Color;
using Engine::GameObject;
using Track = PowerPieceTemplates::AnimationTrack;

using TemplateParts::Child;
using TemplateParts::Effect;
using TemplateParts::Skeleton;
using TemplateParts::Tone;

} // namespace

void BuildOwlNest(GameObject& root) {
    root.AddComponent<VisualPiece>("on");
    GameObject& graphics = Child(root, "graphics");
    auto* view = root.AddComponent<VisualOwlNest>();
    auto* sfx = root.AddComponent<OwlNestSFX>();
    auto* effects = graphics.AddComponent<VisualOwlNestEffects>();
    std::vector<Track> tracks{{"maxHp", 0.8f, {{"settle", 0.5f}}}};
    // Entry hp - 1 belongs to count hp: with 3 hit points left the view plays hitAnimations[2],
    // which is "hit3". The names given to the view have to match the tracks, or the skeleton has
    // nothing to play for them.
    for (std::int32_t hp = 1; hp <= OwlNestMaxHitPoints; ++hp) {
        const std::string n = std::to_string(hp);
        tracks.push_back({"hit" + n, 0.4f, {{"shake", 0.1f}}});
        tracks.push_back({"idle" + n, 0.9f, {}});
        view->hitAnimations.push_back("hit" + n);
        view->idleAnimations.push_back("idle" + n);
        effects->hitEffects.push_back(Effect(BoardEffectTemplates::Particles));
    }
    // Sounds start at 0 because the blow that takes the last hit point is heard too. A maximum of
    // 5 gives six tones, and the count itself is the index.
    for (std::int32_t hp = 0; hp <= OwlNestMaxHitPoints; ++hp)
        sfx->hitSounds.push_back(
            Tone("OwlNest_Hit" + std::to_string(hp), "7e1c2a3b4d5e46f7a8b9c0d1e2f3a4b5"));
    view->maxHpAnimation = "maxHp";
    // The look's own figure is cleared, since the sprites below draw the count; left in, it would
    // show at every count.
    Art::PieceLook nest = Art::LookOf("on");
    nest.glyph.clear();
    // Made on the first build and shared by later nests, so only the first call's tracks are used.
    // They must not come to depend on the root being built.
    static const auto skeleton = PowerPieceTemplates::MakeSkeleton("OwlNest", nest, tracks);
    view->spine = Skeleton(graphics, skeleton);
    // The hits it has left, in the nest's hole: its idles and shakes alone look the same at every
    // count.
    auto* stages = root.AddComponent<VisualHardBlockerNoGravity>();
    for (std::int32_t hp = 1; hp <= OwlNestMaxHitPoints; ++hp) {
        Art::PieceLook left = Art::LookOf("on");
        left.glyph = std::to_string(hp);
        GameObject& look =
            TemplateParts::SpriteChild(graphics, "Hp" + std::to_string(hp), left, {0.0f, 0.0f, -0.1f});
        // Stages start switched off, and they are added in rising order, so index 0 is the look
        // for one hit point left.
        look.SetActive(false);
        stages->healthSprites.emplace_back(&look);
    }
    view->idleAnimationCooldownMin = 3.0f;
    view->idleAnimationCooldownMax = 6.0f;
    effects->effectOffset = {0.0f, 0.1f, -1.0f};
    effects->destroyEffect = Effect(BoardEffectTemplates::BlowApart);
    view->owlNestEffects = effects;
    auto* dispenser = graphics.AddComponent<OwlNestFlyingObjectDispenser>();
    // Without a template the dispenser makes no pool, and the nest then launches no owls.
    if (const GameObject* owl = Effect(OwlFlightPath))
        dispenser->flyingObjectTemplate = owl->GetComponent<OwlNestFlyingObject>();
    auto configuration = std::make_shared<FlyingObjectConfiguration>();
    configuration->moveDuration = 0.5f;
    configuration->scaleCurve = {{0.0f, 0.7f}, {0.5f, 1.2f}, {1.0f, 1.0f}};
    dispenser->configuration = configuration;
    // The dispenser takes 0.2 off this depth for each step of the target's X and Y: a target at
    // (3, 4) is flown to at -5 - 1.4 = -6.4.
    dispenser->flyingObjectsPositionZ = -5.0f;
    view->owlNestFlyingObjectDispenser = dispenser;
    // The checks read the filled lists, so they come last. A short list is logged and the nest is
    // still built.
    view->Validate(OwlNestMaxHitPoints);
    sfx->Validate(OwlNestMaxHitPoints);
}

void BuildOwl(GameObject& root) {
    root.AddComponent<VisualPiece>("o");
    GameObject& graphics = Child(root, "graphics");
    auto* view = root.AddComponent<VisualOwl>();
    // The three names set on the view below have to match these tracks.
    static const auto skeleton = PowerPieceTemplates::MakeSkeleton(
        "Owl", Art::LookOf("o"),
        {{"initial", 0.2f, {}}, {"idle", 0.8f, {{"blink", 0.4f}}}, {"land", 0.3f, {{"thud", 0.05f}}}});
    view->spine = Skeleton(graphics, skeleton);
    view->initialAnimation = "initial";
    view->idleAnimation = "idle";
    view->landAnimation = "land";
    view->idleAnimationCooldownMin = 3.0f;
    view->idleAnimationCooldownMax = 7.0f;
    root.AddComponent<OwlSFX>()->collectionSound = Tone("Owl_Collect", "8f2d3b4c5e6f4708b9c0d1e2f3a4b5c6");
}

void BuildOwlFlight(GameObject& root) {
    auto* owl = root.AddComponent<OwlNestFlyingObject>();
    // The track is shorter than the 0.5 the nest sets for a flight, so PlayCollectAnimation
    // repeats it.
    static const auto skeleton =
        PowerPieceTemplates::MakeSkeleton("OwlFlight", Art::LookOf("o"), {{"fly", 0.3f, {{"flap", 0.15f}}}});
    owl->spine = Skeleton(root, skeleton);
    owl->collectAnimation = "fly";
}

std::function<void(GameObject&)> BuilderFor(const std::string& pieceId) {
    // An id other than these two gets an empty function, which must be tested before use: calling
    // an empty std::function throws.
    if (pieceId == "on") return &BuildOwlNest;
    if (pieceId == "o") return &BuildOwl;
    return nullptr;
}

void Register() {
    Engine::ComponentTypes::Register<VisualOwlNest>("VisualOwlNest");
    Engine::ComponentTypes::Register<VisualOwlNestEffects>("VisualOwlNestEffects");
    Engine::ComponentTypes::Register<OwlNestFlyingObjectDispenser>("OwlNestFlyingObjectDispenser");
    Engine::ComponentTypes::Register<OwlNestFlyingObject>("OwlNestFlyingObject");
    Engine::ComponentTypes::Register<OwlNestSFX>("OwlNestSFX");
    Engine::ComponentTypes::Register<VisualOwl>("VisualOwl");
    Engine::ComponentTypes::Register<OwlSFX>("OwlSFX");
    // Before the nest views that refer to it are built.
    if (!Engine::ObjectTemplates::Contains(OwlFlightPath))
        Engine::ObjectTemplates::Register(OwlFlightPath, &BuildOwlFlight);
}

} // namespace BoardEngine::OwlNestPlaceholderTemplate
