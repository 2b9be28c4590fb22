#include "game/level_won/LevelWonFlow.h"
#include "platform/engine/animation/AnimationClip.h"
#include "platform/engine/animation/Animator.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/render/ParticleSystem.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Layout.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "ui/audio/GameSounds.h"
#include "ui/canvas_particles/CanvasParticleSystem.h"
#include "ui/view_templates/TemplateBuilding.h"

#include <string>

namespace Client::LevelWonFlow {

namespace {

using Engine::Color;
using namespace Client::ViewTemplates;

constexpr int kRows = 3;
constexpr int kSlotsPerRow = 3;
constexpr float kInLength = 0.5f;
constexpr float kOutLength = 0.3f;
constexpr Engine::Vector2 kSlotSize{240, 220};
constexpr float kSlotSpacing = 20;
constexpr int kPanelPadding = 30;

void FitToContent(Engine::GameObject& object) {
    auto* fitter = object.AddComponent<Engine::UI::ContentSizeFitter>();
    fitter->horizontalFit = Engine::UI::ContentSizeFitter::FitMode::PreferredSize;
    fitter->verticalFit = Engine::UI::ContentSizeFitter::FitMode::PreferredSize;
}

std::shared_ptr<Engine::AnimatorController> WonController() {
    auto controller = std::make_shared<Engine::AnimatorController>();
    controller->name = "LevelWonView";
    Engine::AnimatorControllerLayer layer;
    layer.states.push_back({"Idle", nullptr, 1.0f, {}});
    for (auto [state, length] : {std::pair{LevelWonView::IN_ANIMATION, kInLength},
                                 std::pair{LevelWonView::OUT_ANIMATION, kOutLength}})
        layer.states.push_back({state, std::make_shared<Engine::AnimationClip>(state, length), 1.0f, {}});
    controller->layers.push_back(std::move(layer));
    return controller;
}

// Sizes are in the canvas's reference resolution (1284 by 2778).
void BuildLevelWonView(Engine::GameObject& root) {
    root.AddComponent<Engine::UI::Canvas>();
    Place(root, {0, 0}, {1, 1});
    auto* view = root.AddComponent<LevelWonView>();
    // The win's jingle over the ducked music; it ends with the view when the player moves on.
    Client::Audio::GameSounds::AddOpeningSound(root, Client::Audio::GameSounds::LevelWonJingle(), true);
    auto* animator = root.AddComponent<Engine::Animator>();
    animator->SetRuntimeAnimatorController(WonController());
    view->viewAnimator = animator;

    // The whole screen continues on a tap; the close control stays when an ad is offered.
    Engine::GameObject* tap = Child(root, "TapToContinue", {0, 0}, {1, 1});
    tap->AddComponent<Engine::UI::Image>()->SetColor(Color(0, 0, 0, 0));
    tap->AddComponent<Engine::UI::Button>();
    // Where the offered video stands otherwise: the two never show together.
    Engine::GameObject* tapLabel = Child(*tap, "Hint", {0, 0.17f}, {1, 0.23f});
    Label(*tapLabel, "Label", "Tap to continue", 64, Color(1, 1, 1));
    view->tapToContinue = tap;

    Engine::GameObject* banner = Child(root, "Banner", {0.05f, 0.72f}, {0.95f, 0.86f});
    Panel(*banner, Color(0.95f, 0.72f, 0.2f));
    view->titleLabel = Label(*banner, "TitleLabel", "Level complete!", 110, Color(0.35f, 0.15f, 0.05f));
    Engine::GameObject* subtitle = Child(root, "Subtitle", {0.1f, 0.66f}, {0.9f, 0.71f});
    view->subtitleLabel = Label(*subtitle, "SubtitleLabel", "Well played", 60, Color(1, 1, 1));

    // The panel wraps the slots in use: rows and slots left empty are hidden and take no room.
    Engine::GameObject* rewards = Child(root, "Rewards", {0.5f, 0.47f}, {0.5f, 0.47f});
    Panel(*rewards, Color(0.2f, 0.18f, 0.35f, 0.85f));
    auto* column = rewards->AddComponent<Engine::UI::VerticalLayoutGroup>();
    column->padding = {kPanelPadding, kPanelPadding, kPanelPadding, kPanelPadding};
    column->spacing = kSlotSpacing;
    column->childAlignment = Engine::UI::TextAnchor::UpperCenter;
    column->childForceExpandWidth = column->childForceExpandHeight = false;
    FitToContent(*rewards);
    auto* effects = rewards->AddComponent<RewardSlotEffects>();
    for (int r = 0; r < kRows; ++r) {
        Engine::GameObject* row = Child(*rewards, "Row" + std::to_string(r), {0.5f, 0.5f}, {0.5f, 0.5f});
        auto* line = row->AddComponent<Engine::UI::HorizontalLayoutGroup>();
        line->spacing = kSlotSpacing;
        line->childForceExpandWidth = line->childForceExpandHeight = false;
        FitToContent(*row);
        for (int s = 0; s < kSlotsPerRow; ++s) {
            Engine::GameObject* slot =
                Child(*row, "Slot" + std::to_string(s), {0.5f, 0.5f}, {0.5f, 0.5f}, kSlotSize);
            Panel(*slot, Color(0.35f, 0.32f, 0.55f));
            // The sparkles are drawn by the canvas inside their slot: a bare particle system here
            // is drawn by the world camera at the canvas's coordinates, as large white squares.
            // They keep to the icon's part of the slot, above the count and the name: seen through
            // the count's backing, a sparkle beside a "1" still read as "-1".
            Engine::GameObject* area = Child(*slot, "SparkleArea", {0, 0.47f}, {1, 1});
            area->AddComponent<Engine::UI::RectMask2D>();
            Engine::GameObject* loop =
                Child(*area, "SlotLoop" + std::to_string(r * kSlotsPerRow + s), {0, 0}, {1, 1});
            auto* sparkles = loop->AddComponent<Engine::ParticleSystem>();
            auto& main = sparkles->main();
            main.simulationSpace = Engine::ParticleSystemSimulationSpace::Local;
            main.startLifetime = Engine::ParticleValue(0.6f, 1.2f);
            main.startSpeed = Engine::ParticleValue(20.0f, 60.0f);
            main.startSize = Engine::ParticleValue(6.0f, 14.0f);
            main.startColor =
                Engine::ParticleColorValue(Color(1, 0.9f, 0.55f, 0.5f), Color(1, 1, 0.85f, 0.9f));
            main.maxParticles = 24;
            sparkles->emission().rateOverTime = 8.0f;
            auto* drawn = loop->AddComponent<KorvaneModules::CanvasUtils::CanvasParticleSystem>();
            drawn->particleSystem = sparkles;
            drawn->setShapeToRectSize = true;
            drawn->simulatesInWorldSpace = false;
            drawn->SetRaycastTarget(false);
            effects->slotLoopEffects.push_back(loop);
        }
        view->rewardSlotRows.push_back(row);
    }

    Engine::GameObject* pivot = Child(root, "RewardedAdsWidgetPivot", {0.5f, 0.2f}, {0.5f, 0.2f}, {700, 220});
    pivot->SetActive(false);
    view->rewardedAdsWidgetPivot = pivot;
    // The way on in words under an offered video: a bare "X" over the banner left a player offered
    // a video with the video as the only way they could see. Without a video the tap hint says it.
    view->closeButton =
        Button(root, "CloseButton", {460, 150}, {0, 0}, 0.09f, Color(0.35f, 0.6f, 0.35f), "Continue").button;
}

} // namespace

void RegisterLevelWonViewTemplate() {
    if (!Engine::ObjectTemplates::Contains(AssetModel::LevelWonViewPath))
        Engine::ObjectTemplates::Register(AssetModel::LevelWonViewPath, &BuildLevelWonView);
}

} // namespace Client::LevelWonFlow
