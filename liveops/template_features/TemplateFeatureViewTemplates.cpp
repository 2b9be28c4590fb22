/*
 * Builds the views that the template features share, as objects placed under a given root. The
 * frame builders lay a dimmed backdrop and a coloured panel, fill them with labels and buttons,
 * and return pointers to the parts a view component must hold. The side button is filled in the
 * same way, but its parts are written straight into the component passed in. Positions inside a
 * frame are fractions of its size, so they follow when the frame's size changes.
 */
#include "liveops/template_features/TemplateFeatureViewTemplates.h"

#include "liveops/feature_buttons/FeatureButtonFlyingTokensAnimator.h"
#include "liveops/feature_buttons/FeatureSideButtonTemplate.h"
#include "liveops/feature_timers/FeatureTimers.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "ui/view_templates/TemplateBuilding.h"

namespace Client::TemplateFeatures {

using Engine::Color;
using namespace Client::ViewTemplates;

namespace {
const Color Dimmed(0.04f, 0.06f, 0.12f, 0.75f);
const Color TitleColor(1, 0.93f, 0.6f);
} // namespace

void BeginViewCanvas(Engine::GameObject& root) {
    root.AddComponent<Engine::UI::Canvas>();
    Place(root, {0, 0}, {1, 1});
}

Engine::UI::Button* AddCloseButton(Engine::GameObject& frame) {
    // The zero offset given here is provisional. The Place call below moves the button's pivot
    // object to the frame's top right corner, 40 units inwards on both axes.
    const ButtonParts close =
        Button(frame, "CloseButton", {130, 130}, {0, 0}, 1.0f, Color(0.8f, 0.33f, 0.2f), "X");
    Place(*close.pivot, {1, 1}, {1, 1}, {130, 130}, {-40, -40});
    return close.button;
}

IntroParts BuildIntroFrame(Engine::GameObject& root, const TemplateLook& look, const std::string& body) {
    Backdrop(root, Dimmed);
    Engine::GameObject* frame = Child(root, "Frame", {0.5f, 0.5f}, {0.5f, 0.5f}, {1000, 1100});
    Panel(*frame, look.frame);
    // The pairs are the lower left and upper right corners as fractions of the frame. In this
    // frame of 1000 by 1100 the header is 900 wide and 187 high, and the body is 840 by 440.
    Label(*Child(*frame, "Header", {0.05f, 0.78f}, {0.95f, 0.95f}), "Title", look.title, 84, TitleColor);
    Label(*Child(*frame, "Body", {0.08f, 0.35f}, {0.92f, 0.75f}), "Text", body, 52, Color(1, 1, 1));
    IntroParts parts;
    parts.play =
        Button(*frame, "PlayButton", {480, 170}, {0, 0}, 0.14f, Color(0.22f, 0.63f, 0.3f), "Play").button;
    parts.close = AddCloseButton(*frame);
    return parts;
}

MainViewParts BuildMainViewFrame(Engine::GameObject& root, const TemplateLook& look,
                                 const std::string& caption, Color counterColor,
                                 const std::string& countName) {
    Backdrop(root, Dimmed);
    MainViewParts parts;
    parts.frame = Child(root, "Frame", {0.5f, 0.5f}, {0.5f, 0.5f}, {1000, 1200});
    Panel(*parts.frame, look.frame);
    Label(*Child(*parts.frame, "Header", {0.05f, 0.8f}, {0.95f, 0.95f}), "Title", look.title, 84, TitleColor);
    Label(*Child(*parts.frame, "Caption", {0.1f, 0.6f}, {0.9f, 0.75f}), "Text", caption, 60, Color(1, 1, 1));
    // Takes 0.4 of the frame's width and 0.28 of its height, which is 400 by 336 in a frame of
    // 1000 by 1200.
    parts.counter = Child(*parts.frame, "Counter", {0.3f, 0.3f}, {0.7f, 0.58f});
    Panel(*parts.counter, counterColor);
    parts.count = Label(*parts.counter, countName, "0", 150, Color(1, 0.86f, 0.3f));
    return parts;
}

void AddFeatureTimer(Engine::GameObject& parent, const char* featureType) {
    Engine::GameObject* timer = Child(parent, "Timer", {0, 0}, {1, 0}, {20, 60}, {0, 10});
    Panel(*timer, Color(0.1f, 0.1f, 0.15f, 0.85f));
    auto* widget = timer->AddComponent<Client::FeatureTimer::FeatureTimerWidget>();
    widget->featureType.featureType = featureType;
    // The label starts empty, and the widget gets the pointer to it as its timerText.
    widget->timerText = Label(*timer, "Label", "", 36, Color(1, 1, 1));
}

void PlaceSideButton(Engine::GameObject& root) {
    Place(root, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 200});
}

void FillBouncingSideButton(Engine::GameObject& root, BouncingSideButton& sideButton, Color color,
                            const char* featureId, const char* featureType) {
    root.AddComponent<Engine::UI::Image>()->SetColor(color);
    sideButton.button = root.AddComponent<Engine::UI::Button>();
    Client::CanvasElements::AddFeatureFace(*Child(root, "Face", {0.08f, 0.3f}, {0.92f, 0.98f}), featureId);
    auto* bounce = root.AddComponent<Client::CanvasElements::FeatureButtonBounceAnimator>();
    bounce->buttonTransform = root.transform();
    // The curve starts and ends at 0 with a peak of 0.2 halfway, so a bounce leaves no lasting
    // offset and can be repeated.
    bounce->bounceAnimationCurve = Engine::AnimationCurve(
        {Engine::Keyframe(0, 0), Engine::Keyframe(0.5f, 0.2f), Engine::Keyframe(1, 0)});
    sideButton.bounceAnimator = bounce;
    AddFeatureTimer(root, featureType);
}

void RegisterViewTemplates(
    std::initializer_list<std::pair<const char*, Engine::ObjectTemplates::Builder>> templates) {
    // The check runs before each Register, so the first builder for a path wins, and registering
    // the same list again changes nothing.
    for (const auto& [path, builder] : templates)
        if (!Engine::ObjectTemplates::Contains(path)) Engine::ObjectTemplates::Register(path, builder);
}

} // namespace Client::TemplateFeatures
