/*
 * Builds the floating message object in code and registers the builder under a template path.
 * Registration only hands over the builder's address; the builder itself fills in whatever root
 * object it is given, adding the component and a child label and then wiring the two together.
 */
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/math/AnimationCurve.h"
#include "platform/engine/math/Color.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "ui/canvas_elements/CanvasElements.h"

namespace Client::CanvasElements {

namespace {

// A short message 600 x 120 that rises 160 units in 1.2 s, fully visible for its first half.
void BuildFloatAwayText(Engine::GameObject& root) {
    Engine::UI::RectTransform::Of(&root)->SetSizeDelta({600, 120});
    auto* floating = root.AddComponent<FloatAwayText>();
    Engine::GameObject* label = Engine::GameObject::Create("Text", root.transform());
    auto* rect = Engine::UI::RectTransform::Of(label);
    // With the anchors on the parent's corners, a zero size delta makes the label exactly as large
    // as the root.
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    rect->SetSizeDelta({0, 0});
    auto* text = label->AddComponent<Engine::UI::Text>();
    text->SetFontSize(56);
    text->SetFontStyle(Engine::UI::FontStyle::Bold);
    text->SetAlignment(Engine::UI::TextAnchor::MiddleCenter);
    text->SetColor(Engine::Color(1.0f, 0.96f, 0.85f));
    text->SetRaycastTarget(false);
    floating->text = text;
    floating->movement = {0, 160};
    floating->movementCurve = Engine::AnimationCurve::EaseInOut(0, 0, 1.2f, 1);
    // The last key sits at 1.2, where the movement curve also ends, so fade and drift run out
    // together; change both when retiming.
    floating->opacityCurve = Engine::AnimationCurve({{0.0f, 1.0f}, {0.6f, 1.0f}, {1.2f, 0.0f}});
}

} // namespace

void RegisterFloatAwayTextTemplate() {
    if (!Engine::ObjectTemplates::Contains(FloatAwayText::TemplatePath))
        Engine::ObjectTemplates::Register(FloatAwayText::TemplatePath, &BuildFloatAwayText);
}

} // namespace Client::CanvasElements
