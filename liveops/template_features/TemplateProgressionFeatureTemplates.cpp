#include "liveops/feature_buttons/FeatureSideButtonTemplate.h"
#include "liveops/feature_timers/FeatureTimers.h"
#include "liveops/template_features/TemplateProgressionFeatureClient.h"
#include "platform/engine/core/ComponentTypes.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "ui/view_templates/TemplateBuilding.h"

namespace Client::TemplateProgressionFeature {

namespace {

using Engine::Color;
using namespace Client::ViewTemplates;

const Color FrameColor(0.25f, 0.55f, 0.45f);

// Placeholder art: a coloured panel, a title, the count, close and play buttons. Sizes are in the
// canvas's reference resolution (1284 by 2778).
void BuildIntroView(Engine::GameObject& root) {
    root.AddComponent<Engine::UI::Canvas>();
    Place(root, {0, 0}, {1, 1});
    auto* view = root.AddComponent<TemplateProgressionFeatureIntroView>();
    Backdrop(root, Color(0.04f, 0.06f, 0.12f, 0.75f));
    Engine::GameObject* frame = Child(root, "Frame", {0.5f, 0.5f}, {0.5f, 0.5f}, {1000, 1100});
    Panel(*frame, FrameColor);
    Label(*Child(*frame, "Header", {0.05f, 0.78f}, {0.95f, 0.95f}), "Title", "Level Progress", 84,
          Color(1, 0.93f, 0.6f));
    Label(*Child(*frame, "Body", {0.08f, 0.35f}, {0.92f, 0.75f}), "Text",
          "Unlocked! Win levels while it runs and collect the rewards at the end.", 52, Color(1, 1, 1));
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
    auto* view = root.AddComponent<TemplateProgressionFeatureMainView>();
    Backdrop(root, Color(0.04f, 0.06f, 0.12f, 0.75f));
    Engine::GameObject* frame = Child(root, "Frame", {0.5f, 0.5f}, {0.5f, 0.5f}, {1000, 1200});
    Panel(*frame, FrameColor);
    Label(*Child(*frame, "Header", {0.05f, 0.8f}, {0.95f, 0.95f}), "Title", "Level Progress", 84,
          Color(1, 0.93f, 0.6f));
    Label(*Child(*frame, "Caption", {0.1f, 0.6f}, {0.9f, 0.75f}), "Text", "Levels won", 60, Color(1, 1, 1));
    Engine::GameObject* counter = Child(*frame, "Counter", {0.3f, 0.3f}, {0.7f, 0.58f});
    Panel(*counter, Color(0.1f, 0.3f, 0.25f));
    view->levelsWonText = Label(*counter, "LevelsWon", "0", 150, Color(1, 0.86f, 0.3f));
    const ButtonParts close =
        Button(*frame, "CloseButton", {130, 130}, {0, 0}, 1.0f, Color(0.8f, 0.33f, 0.2f), "X");
    Place(*close.pivot, {1, 1}, {1, 1}, {130, 130}, {-40, -40});
    view->closeButton = close.button;
}

// The normal state shows the glyph and the countdown; the preview a grey lock panel with the
// unlock level.
void BuildButton(Engine::GameObject& root) {
    Place(root, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 200});
    auto* sideButton = root.AddComponent<TemplateProgressionFeatureButton>();
    root.AddComponent<Engine::UI::Image>()->SetColor(FrameColor);
    sideButton->button = root.AddComponent<Engine::UI::Button>();
    Engine::GameObject* normal = Child(root, "Normal", {0, 0}, {1, 1});
    sideButton->normalStateRoot = normal;
    Client::CanvasElements::AddFeatureFace(*Child(*normal, "Face", {0.08f, 0.3f}, {0.92f, 0.98f}),
                                           "TemplateProgressionFeature");
    // The countdown reads the type's duration timer.
    Engine::GameObject* timer = Child(*normal, "Timer", {0, 0}, {1, 0}, {20, 60}, {0, 10});
    Panel(*timer, Color(0.1f, 0.1f, 0.15f, 0.85f));
    auto* widget = timer->AddComponent<Client::FeatureTimer::FeatureTimerWidget>();
    widget->featureType.featureType = FeatureTypeName;
    widget->timerText = Label(*timer, "Label", "", 36, Color(1, 1, 1));
    Engine::GameObject* preview = Child(root, "Preview", {0, 0}, {1, 1});
    Panel(*preview, Color(0.3f, 0.3f, 0.35f, 0.95f));
    sideButton->previewStateRoot = preview;
    sideButton->previewUnlockText = Label(*preview, "UnlockText", "", 24, Color(1, 1, 1));
    preview->SetActive(false);
}

} // namespace

void RegisterTemplateProgressionFeatureTemplates() {
    Engine::ComponentTypes::Register<TemplateProgressionFeatureIntroView>(
        "TemplateProgressionFeatureIntroView");
    Engine::ComponentTypes::Register<TemplateProgressionFeatureMainView>(
        "TemplateProgressionFeatureMainView");
    Engine::ComponentTypes::Register<TemplateProgressionFeatureButton>("TemplateProgressionFeatureButton");
    const std::pair<const char*, Engine::ObjectTemplates::Builder> templates[] = {
        {IntroViewTemplate, &BuildIntroView},
        {MainViewTemplate, &BuildMainView},
        {ButtonTemplate, &BuildButton},
    };
    for (const auto& [path, builder] : templates)
        if (!Engine::ObjectTemplates::Contains(path)) Engine::ObjectTemplates::Register(path, builder);
}

} // namespace Client::TemplateProgressionFeature
