#include "base/reflection/TypeRegistry.h"
#include "economy/rewards/view/FloatAwayEffect.h"
#include "economy/rewards/view/InventoryTransferAnimator.h"
#include "economy/rewards/view/RewardView.h"
#include "foundation/view_framework/IViewPresenter.h"
#include "platform/engine/core/ComponentTypes.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/render/ParticleSystem.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "ui/canvas_particles/CanvasParticleSystem.h"

namespace Client::RewardGiver {

namespace {

using Engine::Vector2;
using KorvaneModules::Rewards::FlyingItemsAnimationConfig;

constexpr const char* TrailPath = "RewardGiver/LevelWinTrail";
constexpr const char* ImpactPath = "RewardGiver/LevelWinImpact";

Engine::UI::RectTransform* Place(Engine::GameObject& object, Vector2 anchorMin, Vector2 anchorMax,
                                 Vector2 size = {0, 0}, Vector2 anchored = {0, 0}) {
    auto* rect = Engine::UI::RectTransform::Of(&object);
    rect->SetAnchorMin(anchorMin);
    rect->SetAnchorMax(anchorMax);
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(anchored);
    return rect;
}

Engine::UI::Text* Label(Engine::GameObject& object, const std::string& text, int size) {
    auto* label = object.AddComponent<Engine::UI::Text>();
    label->SetText(text);
    label->SetFontSize(size);
    label->SetFontStyle(Engine::UI::FontStyle::Bold);
    label->SetAlignment(Engine::UI::TextAnchor::MiddleCenter);
    label->SetColor(Engine::Color(1.0f, 0.95f, 0.7f));
    label->SetRaycastTarget(false);
    return label;
}

std::shared_ptr<FlyingItemsAnimationConfig> Config(const char* path) {
    static std::unordered_map<std::string, std::shared_ptr<FlyingItemsAnimationConfig>> loaded;
    auto& config = loaded[path];
    if (!config) config = FlyingItemsAnimationConfig::Load(path);
    return config;
}

// The whole screen in the canvas's reference resolution: a dark backdrop, the title high up, the
// rewards around the centre, the prompt below them.
void BuildRewardView(Engine::GameObject& root) {
    root.AddComponent<Engine::UI::Canvas>();
    Place(root, {0, 0}, {1, 1});
    auto* view = root.AddComponent<RewardView>();

    Engine::GameObject* backdrop = Engine::GameObject::Create("Backdrop", root.transform());
    Place(*backdrop, {0, 0}, {1, 1});
    auto* image = backdrop->AddComponent<Engine::UI::Image>();
    image->SetColor(Engine::Color(0.02f, 0.03f, 0.08f, 0.78f));
    // The title, the rewards and the prompt stand on a card of their own: through the backdrop alone
    // the texts of the view beneath (a chat, an event's board) read as part of them.
    Engine::GameObject* card = Engine::GameObject::Create("Card", root.transform());
    Place(*card, {0.05f, 0.16f}, {0.95f, 0.8f});
    auto* cardImage = card->AddComponent<Engine::UI::Image>();
    cardImage->SetColor(Engine::Color(0.07f, 0.09f, 0.18f, 1.0f));
    cardImage->SetRaycastTarget(false);
    card->SetActive(false);
    view->card = card;
    view->fadeInSprites = {image};

    // Inside the card, tall enough for two lines about the same middle: a long title wraps there
    // in place of running past the card's edges.
    Engine::GameObject* title = Engine::GameObject::Create("Title", root.transform());
    Place(*title, {0.07f, 0.65f}, {0.93f, 0.79f});
    view->titleLabel = Label(*title, "", 96);

    Engine::GameObject* pivot = Engine::GameObject::Create("RewardPivot", root.transform());
    Place(*pivot, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 80});
    view->rewardPivot = pivot->transform();

    // The prompt's target is the whole screen: "Tap to continue" is taken wherever the tap lands,
    // not only on the words (a tap in the middle once left the view waiting for ever).
    Engine::GameObject* prompt = Engine::GameObject::Create("TapToContinue", root.transform());
    Place(*prompt, {0, 0}, {1, 1});
    auto* target = prompt->AddComponent<Engine::UI::Image>();
    target->SetColor(Engine::Color(0, 0, 0, 0));
    prompt->AddComponent<Engine::UI::Button>();
    Engine::GameObject* promptText = Engine::GameObject::Create("Text", prompt->transform());
    Place(*promptText, {0, 0.2f}, {1, 0.28f});
    Label(*promptText, "Tap to continue", 64);
    view->tapToContinue = prompt;

    view->flyingItemsConfig = Config("RewardGiver/FlyingItemsDefault");
    view->levelWinFlyingItemsConfig = Config("RewardGiver/FlyingItemsLevelWin");
    view->levelWinTrailTemplate = TrailPath;
    view->levelWinImpactTemplate = ImpactPath;
}

// Rises 250 canvas units, grows a little and fades.
void BuildFloatAwayEffect(Engine::GameObject& root) {
    Place(root, {0.5f, 0.5f}, {0.5f, 0.5f});
    auto* effect = root.AddComponent<FloatAwayEffect>();
    effect->canvasGroup = root.AddComponent<Engine::UI::CanvasGroup>();
    Engine::GameObject* content = Engine::GameObject::Create("Content", root.transform());
    Place(*content, {0.5f, 0.5f}, {0.5f, 0.5f});
    Engine::GameObject* destination = Engine::GameObject::Create("Destination", root.transform());
    Place(*destination, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 250});
    destination->transform()->SetLocalScale({1.2f, 1.2f, 1.0f});
    effect->content = content->transform();
    effect->destination = destination->transform();
    effect->fadeAnimationCurve =
        Engine::AnimationCurve({Engine::Keyframe(0, 1), Engine::Keyframe(0.6f, 1), Engine::Keyframe(1, 0)});
}

// The sparks are drawn by the canvas they fly in, in its units: a bare particle system is drawn
// by the world camera at the canvas's coordinates, one spark as large as the screen.
void Particles(Engine::GameObject& root, float duration, float lifetime, float rate, int burst,
               Engine::Color color) {
    Place(root, {0.5f, 0.5f}, {0.5f, 0.5f}, {40, 40});
    auto* system = root.AddComponent<Engine::ParticleSystem>();
    system->main().duration = duration;
    system->main().loop = false;
    system->main().simulationSpace = Engine::ParticleSystemSimulationSpace::Local;
    system->main().startLifetime = lifetime;
    system->main().startSpeed = 120.0f;
    system->main().startSize = 24.0f;
    system->main().startColor = color;
    system->emission().rateOverTime = rate;
    if (burst > 0) system->emission().bursts = {{0.0f, burst}};
    system->SetRandomSeed(7);
    auto* drawn = root.AddComponent<KorvaneModules::CanvasUtils::CanvasParticleSystem>();
    drawn->particleSystem = system;
    drawn->simulatesInWorldSpace = false;
    drawn->SetRaycastTarget(false);
}

void BuildTrail(Engine::GameObject& root) {
    Particles(root, 0.6f, 0.35f, 40.0f, 0, Engine::Color(1.0f, 0.9f, 0.5f, 0.8f));
}

void BuildImpact(Engine::GameObject& root) {
    Particles(root, 0.2f, 0.4f, 0.0f, 12, Engine::Color(1.0f, 0.95f, 0.7f, 1.0f));
}

} // namespace

void RegisterRewardViewTemplates() {
    Engine::ComponentTypes::Register<RewardView>("RewardView");
    Engine::ComponentTypes::Register<FloatAwayEffect>("FloatAwayEffect");
    Engine::ComponentTypes::Register<RewardIcon>("RewardIcon");
    Engine::ComponentTypes::Register<InventoryTransferAnimator>("InventoryTransferAnimator");
    const std::pair<const char*, Engine::ObjectTemplates::Builder> templates[] = {
        {RewardViewPath, &BuildRewardView},
        {FloatAwayRewardPath, &BuildFloatAwayEffect},
        {TrailPath, &BuildTrail},
        {ImpactPath, &BuildImpact},
    };
    for (const auto& [path, builder] : templates) {
        if (!Engine::ObjectTemplates::Contains(path)) Engine::ObjectTemplates::Register(path, builder);
    }
}

void RegisterRewardViewTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry) {
    auto assembly = registry.Assembly("com.zarozudidado.rewardsgiverclient");
    assembly.Interface<IStyledRewardFlowFactory>("Client.RewardGiver.IStyledRewardFlowFactory");
    assembly.Interface<KorvaneModules::Rewards::IRewardTargetHolds>(
        "KorvaneModules.Rewards.IRewardTargetHolds");
    assembly.Class<KorvaneModules::Rewards::RewardTargets>("KorvaneModules.Rewards.RewardTargets");
    assembly.Class<RewardsGiverClientSystemComposer>("Client.RewardGiver.RewardsGiverClientSystemComposer")
        .Implements<KorvaneModules::SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter>,
                     std::shared_ptr<Rewards::IRewardWidgetFactory>>(
            {.Parameters = {"viewPresenter", "rewardWidgetFactory"}})
        .Field("rewardFlowFactory", &RewardsGiverClientSystemComposer::rewardFlowFactory)
        .Field("styledRewardFlowFactory", &RewardsGiverClientSystemComposer::styledRewardFlowFactory)
        .Field("rewardTargetHolds", &RewardsGiverClientSystemComposer::rewardTargetHolds)
        .Field("rewardTargets", &RewardsGiverClientSystemComposer::rewardTargets);
}

} // namespace Client::RewardGiver
