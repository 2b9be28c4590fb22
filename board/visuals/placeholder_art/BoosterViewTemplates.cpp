/*
 * Builds the views of two boosters, a shovel that strikes a single spot and a storm of three
 * clouds, along with the lightning bolt the storm uses. The views are wired with sounds, haptic
 * patterns and timings, and they refer to other templates by path: the bolt registered here, and
 * the burst effects of BoardEffectTemplates, which Register does not register itself. The skeleton
 * and the cloud controller are made once and shared by every view built later.
 */
#include "board/visuals/placeholder_art/BoosterViewTemplates.h"

#include "board/visuals/boosters/StormLightningBolt.h"
#include "board/visuals/boosters/VisualBoosterHitSingle.h"
#include "board/visuals/boosters/VisualBoosterLightning.h"
#include "board/visuals/placeholder_art/BoardEffectTemplates.h"
#include "board/visuals/placeholder_art/PlaceholderPieceArt.h"
#include "board/visuals/placeholder_art/PowerPieceTemplates.h"
#include "board/visuals/placeholder_art/TemplateParts.h"
#include "foundation/audio/SoundAsset.h"
#include "platform/engine/animation/AnimationClip.h"
#include "platform/engine/animation/Animator.h"
#include "platform/engine/animation/AnimatorController.h"
#include "platform/engine/animation/SkeletonBehaviour.h"
#include "platform/engine/core/ComponentTypes.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/render/LineRenderer.h"
#include "platform/engine/render/SpriteRenderer.h"
#include "services/platform/haptics/HapticFeedbackAssets.h"

namespace BoardEngine::BoosterViewTemplates {

namespace {

namespace Haptics = KorvaneModules::HapticFeedback;
using Engine::Color;
using Engine::GameObject;

using TemplateParts::Effect;

// The position is local to the parent; without one the child sits at the parent's origin.
GameObject& Child(GameObject& parent, const char* name, Engine::Vector3 at = {}) {
    GameObject* child = GameObject::Create(name, parent.transform());
    child->transform()->SetLocalPosition(at);
    return *child;
}

// Wraps a single haptic type as a sequence of one step, since the views take sequences.
HapticSequence Pattern(const char* id, Haptics::HapticFeedbackType type) {
    return std::make_shared<Haptics::HapticFeedbackSequence>(
        id, std::vector<Haptics::HapticFeedbackSequenceStep>{
                Haptics::HapticFeedbackSequenceStep::SetHapticFeedback(type)});
}

// Generated tones of the clip database, as the power pieces' sounds are.
std::shared_ptr<const AudioCore::SoundEffectAsset> Tone(const char* name, const char* guid) {
    auto sound = std::make_shared<AudioCore::SoundEffectAsset>();
    sound->name = name;
    sound->audioData.push_back({guid, 1.0f, 1.0f});
    sound->cooldown = 0.05f;
    return sound;
}

// The tool swings for longer than the shovel's logic waits for its blow.
constexpr float ShovelDigLength = 1.3f;

// The cloud's states, with the lengths the storm is paced by.
std::shared_ptr<Engine::AnimatorController> CloudController() {
    // The lambda runs on the first call only; later calls return the same controller, so a change
    // made to it through one cloud would reach all of them.
    static const auto controller = [] {
        auto made = std::make_shared<Engine::AnimatorController>();
        made->name = "LightningCloud";
        Engine::AnimatorControllerLayer layer;
        const auto state = [](const char* name, float length, bool loop) {
            auto clip = std::make_shared<Engine::AnimationClip>(
                name, length, loop ? Engine::WrapMode::Loop : Engine::WrapMode::Default);
            return Engine::AnimatorState{name, std::move(clip), 1.0f, {}};
        };
        // Idle has no clip, so a cloud in this state animates nothing.
        layer.states.push_back({"Idle", nullptr, 1.0f, {}});
        layer.states.push_back(state("Intro", 0.6f, false));
        // The one looping state: it can be held for any length of time, while Intro, Strike and
        // Outro run out after their own lengths.
        layer.states.push_back(state("PreStrike", 0.8f, true));
        layer.states.push_back(state("Strike", 0.35f, false));
        layer.states.push_back(state("Outro", 0.5f, false));
        made->layers.push_back(std::move(layer));
        return made;
    }();
    return controller;
}

} // namespace

void BuildHitSingleView(GameObject& root) {
    auto* view = root.AddComponent<VisualBoosterHitSingle>();
    // Well in front of the board by depth, and nearer than the storm's clouds at -20.
    GameObject& tool = Child(root, "Shovel", {0.0f, 0.0f, -30.0f});
    PlaceholderArt::PieceLook look{PlaceholderArt::Shape::Triangle, Color(0.62f, 0.5f, 0.36f), "S",
                                   Color(0.2f, 0.15f, 0.1f)};
    // Made when the first view is built and shared afterwards, so the look above has an effect
    // only that first time.
    static const auto skeleton =
        PowerPieceTemplates::MakeSkeleton("Shovel", look, {{"dig", ShovelDigLength, {}}});
    auto* spine = tool.AddComponent<Engine::Skeletal::SkeletonAnimation>();
    // The data asset is set before Initialize, which sets the skeleton up from it.
    spine->SetSkeletonDataAsset(skeleton);
    spine->Initialize();
    view->spine = spine;
    // Has to match the animation name given to the skeleton above.
    view->animationName = "dig";
    view->hapticFeedbackSequence = Pattern("BoosterShovelHit", Haptics::HapticFeedbackType::Heavy);
    view->smokeParticlesEffect = Effect(BoardEffectTemplates::BlowApart);
    view->spawnParticlesEffect = Effect(BoardEffectTemplates::Particles);
    // Falls inside the dig of 1.3, 0.2 before the swing ends. Shortening ShovelDigLength below
    // this value would put the vibration after the swing.
    view->vibrationDelay = 1.1f;
}

void BuildLightningBolt(GameObject& root) {
    auto* line = root.AddComponent<Engine::LineRenderer>();
    // The view hands the bolt points in its own space; the bolt stands at its origin.
    line->SetUseWorldSpace(false);
    line->SetStartColor(Color(0.85f, 0.95f, 1.0f));
    line->SetEndColor(Color(1.0f, 1.0f, 0.7f));
    // Only colours and space are set here; the line gets its points later, through this component.
    root.AddComponent<Lightning::StormLightningBolt>()->lineRenderer = line;
}

void BuildLightningView(GameObject& root) {
    auto* view = root.AddComponent<VisualBoosterLightning>();
    // Three slots spread evenly across x, the middle one entering from the other side. The offsets
    // grow by 0.15 from left to right, so the clouds are staggered.
    const struct {
        float x;
        bool fromRight;
        float offset;
    } clouds[] = {{-2.5f, false, 0.0f}, {0.0f, true, 0.15f}, {2.5f, false, 0.3f}};
    int n = 0;
    for (const auto& c : clouds) {
        const std::string name = "CloudSlot" + std::to_string(n++);
        GameObject& slot = Child(root, name.c_str(), {c.x, 0.0f, -20.0f});
        // The animator sits on the slot and the sprite on a child, so the cloud's stretched scale
        // stays apart from the slot's own transform.
        auto* animator = slot.AddComponent<Engine::Animator>();
        animator->SetRuntimeAnimatorController(CloudController());
        GameObject& cloud = Child(slot, "Cloud");
        cloud.transform()->SetLocalScale({2.2f, 1.2f, 1.0f});
        cloud.AddComponent<Engine::SpriteRenderer>()->SetSprite(PlaceholderArt::MakeSprite(
            {PlaceholderArt::Shape::Capsule, Color(0.45f, 0.48f, 0.58f), "", Color::white},
            "LightningCloud"));
        // The slots are hidden in the template and appear only once they are activated.
        slot.SetActive(false);
        view->cloudSlots.push_back({&slot, c.fromRight, c.offset});
    }
    // Each path lists two points, at about one third and two thirds of the way in x, and no start
    // or end point. The entrance swings up and then down, the exit the other way round.
    view->cloudEntrancePath = {{0.33f, 0.6f}, {0.66f, -0.3f}};
    view->cloudExitPath = {{0.33f, -0.4f}, {0.66f, 0.5f}};
    // The pairs add up to 0.35, 0.3 and 0.2, so the beats get shorter as the storm goes on.
    view->strikeBeats = {{0.15f, 0.2f}, {0.1f, 0.2f}, {0.05f, 0.15f}};
    view->boltTemplate = Effect(LightningBoltPath);
    view->hitEffect = Effect(BoardEffectTemplates::BlowApart);
    view->cloudsAppearAudio = Tone("Lightning_Clouds", "0b7f3a5d9c2e4b8f91a6d2c4e7f0a813");
    view->strikeAudio = Tone("Lightning_Strike", "6e2d94b1f8a34c07b5d1e9a2c3f48d60");
    view->strikeHapticFeedback = Pattern("BoosterLightningStrike", Haptics::HapticFeedbackType::Heavy);
}

void Register() {
    Engine::ComponentTypes::Register<VisualBoosterHitSingle>("VisualBoosterHitSingle");
    Engine::ComponentTypes::Register<VisualBoosterLightning>("VisualBoosterLightning");
    Engine::ComponentTypes::Register<Lightning::StormLightningBolt>("StormLightningBolt");
    // The path tested is the one registered last, so finding it means the other two are registered
    // as well. Keep it last when adding templates.
    if (Engine::ObjectTemplates::Contains(LightningViewPath)) return;
    Engine::ObjectTemplates::Register(HitSingleViewPath, BuildHitSingleView);
    Engine::ObjectTemplates::Register(LightningBoltPath, BuildLightningBolt);
    Engine::ObjectTemplates::Register(LightningViewPath, BuildLightningView);
}

} // namespace BoardEngine::BoosterViewTemplates
