#include "economy/items/catalogue/DisplayCatalogue.h"
#include "liveops/feature_buttons/FeatureButtonFlyingTokensAnimator.h"
#include "liveops/feature_buttons/FeatureSideButtonTemplate.h"
#include "liveops/feature_timers/FeatureTimers.h"
#include "liveops/template_features/TemplateFeatureClient.h"
#include "platform/engine/core/ComponentTypes.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "ui/view_templates/TemplateBuilding.h"

namespace Client::TemplateFeature {

namespace {

using Engine::Color;
using namespace Client::ViewTemplates;

// Placeholder art: a coloured panel, a title, the count, close and play buttons. Sizes are in the
// canvas's reference resolution (1284 by 2778).
void BuildIntroView(Engine::GameObject& root) {
    root.AddComponent<Engine::UI::Canvas>();
    Place(root, {0, 0}, {1, 1});
    auto* view = root.AddComponent<TemplateFeatureIntroView>();
    Backdrop(root, Color(0.04f, 0.06f, 0.12f, 0.75f));
    Engine::GameObject* frame = Child(root, "Frame", {0.5f, 0.5f}, {0.5f, 0.5f}, {1000, 1100});
    Panel(*frame, Color(0.2f, 0.45f, 0.7f));
    Label(*Child(*frame, "Header", {0.05f, 0.78f}, {0.95f, 0.95f}), "Title",
          Client::InventoryItems::FeatureDisplayName("TemplateFeature"), 84, Color(1, 0.93f, 0.6f));
    Label(*Child(*frame, "Body", {0.08f, 0.35f}, {0.92f, 0.75f}), "Text",
          "Win levels while the event runs. Every win counts!", 52, Color(1, 1, 1));
    const ButtonParts play =
        Button(*frame, "PlayButton", {480, 170}, {0, 0}, 0.14f, Color(0.22f, 0.63f, 0.3f), "Play");
    view->playButton = play.button;
    const ButtonParts close =
        Button(*frame, "CloseButton", {130, 130}, {0, 0}, 1.0f, Color(0.8f, 0.33f, 0.2f), "X");
    Place(*close.pivot, {1, 1}, {1, 1}, {130, 130}, {-40, -40});
    view->closeButton = close.button;
}

void BuildMainView(Engine::GameObject& root) {
    root.AddComponent<Engine::UI::Canvas>();
    Place(root, {0, 0}, {1, 1});
    auto* view = root.AddComponent<TemplateFeatureMainView>();
    Backdrop(root, Color(0.04f, 0.06f, 0.12f, 0.75f));
    Engine::GameObject* frame = Child(root, "Frame", {0.5f, 0.5f}, {0.5f, 0.5f}, {1000, 1200});
    Panel(*frame, Color(0.2f, 0.45f, 0.7f));
    Label(*Child(*frame, "Header", {0.05f, 0.8f}, {0.95f, 0.95f}), "Title",
          Client::InventoryItems::FeatureDisplayName("TemplateFeature"), 84, Color(1, 0.93f, 0.6f));
    Label(*Child(*frame, "Caption", {0.1f, 0.6f}, {0.9f, 0.75f}), "Text", "Levels won", 60, Color(1, 1, 1));
    Engine::GameObject* counter = Child(*frame, "Counter", {0.3f, 0.3f}, {0.7f, 0.58f});
    Panel(*counter, Color(0.1f, 0.22f, 0.4f));
    view->levelsWonText = Label(*counter, "LevelsWon", "0", 150, Color(1, 0.86f, 0.3f));
    const ButtonParts close =
        Button(*frame, "CloseButton", {130, 130}, {0, 0}, 1.0f, Color(0.8f, 0.33f, 0.2f), "X");
    Place(*close.pivot, {1, 1}, {1, 1}, {130, 130}, {-40, -40});
    view->closeButton = close.button;
}

void BuildSideButton(Engine::GameObject& root) {
    Place(root, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 200});
    auto* sideButton = root.AddComponent<TemplateFeatureSideButton>();
    root.AddComponent<Engine::UI::Image>()->SetColor(Color(0.2f, 0.45f, 0.7f));
    sideButton->button = root.AddComponent<Engine::UI::Button>();
    Client::CanvasElements::AddFeatureFace(*Child(root, "Face", {0.08f, 0.3f}, {0.92f, 0.98f}),
                                           "TemplateFeature");
    auto* bounce = root.AddComponent<Client::CanvasElements::FeatureButtonBounceAnimator>();
    bounce->buttonTransform = root.transform();
    bounce->bounceAnimationCurve = Engine::AnimationCurve(
        {Engine::Keyframe(0, 0), Engine::Keyframe(0.5f, 0.2f), Engine::Keyframe(1, 0)});
    sideButton->bounceAnimator = bounce;
    // The countdown reads the type's duration timer.
    Engine::GameObject* timer = Child(root, "Timer", {0, 0}, {1, 0}, {20, 60}, {0, 10});
    Panel(*timer, Color(0.1f, 0.1f, 0.15f, 0.85f));
    auto* widget = timer->AddComponent<Client::FeatureTimer::FeatureTimerWidget>();
    widget->featureType.featureType = FeatureTypeName;
    widget->timerText = Label(*timer, "Label", "", 36, Color(1, 1, 1));
}

} // namespace

void RegisterTemplateFeatureTemplates() {
    Engine::ComponentTypes::Register<TemplateFeatureIntroView>("TemplateFeatureIntroView");
    Engine::ComponentTypes::Register<TemplateFeatureMainView>("TemplateFeatureMainView");
    Engine::ComponentTypes::Register<TemplateFeatureSideButton>("TemplateFeatureSideButton");
    const std::pair<const char*, Engine::ObjectTemplates::Builder> templates[] = {
        {IntroViewTemplate, &BuildIntroView},
        {MainViewTemplate, &BuildMainView},
        {SideButtonTemplate, &BuildSideButton},
    };
    for (const auto& [path, builder] : templates)
        if (!Engine::ObjectTemplates::Contains(path)) Engine::ObjectTemplates::Register(path, builder);
}

} // namespace Client::TemplateFeature
