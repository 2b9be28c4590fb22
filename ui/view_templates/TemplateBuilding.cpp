/*
 * Builds placeholder views in code from a few nested helpers. Child creates an object under a
 * parent and Place lays it out; panels, labels, buttons and scroll lists add their components on
 * top of that. The returned raw pointers refer to objects that belong to the scene hierarchy, so
 * callers use them to adjust or wire parts, not to free them. Pointer input is decided part by
 * part: labels and panels let it through, while backdrops take it.
 */
#include "ui/view_templates/TemplateBuilding.h"

#include "boot/canvas_view_presentation/CanvasViewInterfaces.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Layout.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/RichTextLabel.h"
#include "platform/engine/ui/ScrollRect.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"

namespace Client::ViewTemplates {

// The size delta is relative to the anchors. With equal anchors it is the size itself; with
// anchors {0, 0} and {1, 1} it is added to the parent's size, so the default {0, 0} fills the
// parent and {-20, -20} in a 200 by 100 parent gives 180 by 80.
Engine::UI::RectTransform* Place(Engine::GameObject& object, Engine::Vector2 anchorMin,
                                 Engine::Vector2 anchorMax, Engine::Vector2 sizeDelta,
                                 Engine::Vector2 anchoredPosition) {
    auto* rect = Engine::UI::RectTransform::Of(&object);
    rect->SetAnchorMin(anchorMin);
    rect->SetAnchorMax(anchorMax);
    rect->SetSizeDelta(sizeDelta);
    rect->SetAnchoredPosition(anchoredPosition);
    return rect;
}

Engine::GameObject* Child(Engine::GameObject& parent, const std::string& name, Engine::Vector2 anchorMin,
                          Engine::Vector2 anchorMax, Engine::Vector2 sizeDelta,
                          Engine::Vector2 anchoredPosition) {
    Engine::GameObject* object = Engine::GameObject::Create(name, parent.transform());
    Place(*object, anchorMin, anchorMax, sizeDelta, anchoredPosition);
    return object;
}

Engine::UI::Image* Panel(Engine::GameObject& object, Engine::Color color) {
    auto* image = object.AddComponent<Engine::UI::Image>();
    image->SetColor(color);
    image->SetRaycastTarget(false);
    return image;
}

Engine::UI::Image* Backdrop(Engine::GameObject& root, Engine::Color color, BackdropOf of) {
    Engine::UI::Image* image = Panel(*Child(root, "Backdrop", {0, 0}, {1, 1}), color);
    // Panel has just switched this off; without it taps would fall through to the views beneath.
    image->SetRaycastTarget(true);
    // Alpha 0.6 under a dialog adds the marker; alpha 1 does not, nor does a Background of any
    // alpha.
    if (of == BackdropOf::Dialog && color.a < 1.0f)
        image->gameObject()->AddComponent<KorvaneModules::CanvasViewPresentation::DialogMarker>();
    return image;
}

Engine::UI::Text* Label(Engine::GameObject& parent, const std::string& name, const std::string& text,
                        int fontSize, Engine::Color color) {
    Engine::GameObject* object = Child(parent, name, {0, 0}, {1, 1});
    auto* label = object->AddComponent<Engine::UI::Text>();
    label->SetText(text);
    label->SetFontSize(fontSize);
    label->SetAlignment(Engine::UI::TextAnchor::MiddleCenter);
    label->SetColor(color);
    // Lets a tap on the text reach what lies behind it, such as the face of a button.
    label->SetRaycastTarget(false);
    return label;
}

Engine::UI::RichTextLabel* RichLabel(Engine::GameObject& parent, const std::string& name,
                                     const std::string& text, int fontSize, Engine::Color color) {
    Engine::GameObject* object = Child(parent, name, {0, 0}, {1, 1});
    auto* label = object->AddComponent<Engine::UI::RichTextLabel>();
    label->SetText(text);
    label->SetFontSize(static_cast<float>(fontSize));
    label->SetAlignment(Engine::UI::TextAnchor::MiddleCenter);
    label->SetColor(color);
    label->SetRaycastTarget(false);
    return label;
}

namespace {

ButtonParts ButtonFace(Engine::GameObject& parent, const std::string& name, Engine::Vector2 size,
                       Engine::Vector2 position, float anchorY, Engine::Color face) {
    ButtonParts parts;
    // Both anchors are the same point, so `size` is the real size, whatever the parent's. The
    // object's own pivot is left at its default.
    parts.pivot = Child(parent, name, {0.5f, anchorY}, {0.5f, anchorY}, size, position);
    // Added directly and not through Panel, which would turn off the pointer input that the button
    // receives through this image.
    auto* image = parts.pivot->AddComponent<Engine::UI::Image>();
    image->SetColor(face);
    parts.button = parts.pivot->AddComponent<Engine::UI::Button>();
    return parts;
}

int ButtonFontSize(Engine::Vector2 size) {
    // Two fifths of the button's height, cut to a whole number: a height of 64 gives 25.6 and so
    // 25.
    return static_cast<int>(size.y * 0.4f);
}

} // namespace

ButtonParts Button(Engine::GameObject& parent, const std::string& name, Engine::Vector2 size,
                   Engine::Vector2 position, float anchorY, Engine::Color face, const std::string& text) {
    ButtonParts parts = ButtonFace(parent, name, size, position, anchorY, face);
    parts.label = Label(*parts.pivot, "Label", text, ButtonFontSize(size), Engine::Color(1, 1, 1));
    return parts;
}

ButtonParts RichButton(Engine::GameObject& parent, const std::string& name, Engine::Vector2 size,
                       Engine::Vector2 position, float anchorY, Engine::Color face, const std::string& text) {
    ButtonParts parts = ButtonFace(parent, name, size, position, anchorY, face);
    // Only richLabel is set here and `label` stays null; Button does the reverse.
    parts.richLabel = RichLabel(*parts.pivot, "Label", text, ButtonFontSize(size), Engine::Color(1, 1, 1));
    return parts;
}

void TintedFace::SetGradient(const Engine::Gradient& gradient) {
    // The colour at the gradient's end, 1, tints the whole face. Without an image the call has no
    // effect.
    if (Engine::UI::Image* image = face.get()) image->SetColor(gradient.Evaluate(1.0f));
}

void TintedFace::SetGradientBlend(const Engine::Gradient& from, const Engine::Gradient& to, float t) {
    // A switch at the middle, not a mix: 0.49 still shows `from`, 0.5 already shows `to`.
    SetGradient(t < 0.5f ? from : to);
}

Engine::Gradient SolidGradient(Engine::Color color) {
    Engine::Gradient gradient;
    // The same colour at both ends, so evaluating at any point gives that colour.
    gradient.SetColorKeys({Engine::GradientColorKey(color, 0.0f), Engine::GradientColorKey(color, 1.0f)});
    return gradient;
}

VerticalScroll VerticalScrollList(Engine::GameObject& parent, const std::string& name,
                                  Engine::Vector2 anchorMin, Engine::Vector2 anchorMax, float spacing) {
    VerticalScroll parts;
    Engine::GameObject* scrollObject = Child(parent, name, anchorMin, anchorMax);
    parts.scroll = scrollObject->AddComponent<Engine::UI::ScrollRect>();
    parts.scroll->SetHorizontal(false);
    Engine::GameObject* viewport = Child(*scrollObject, "Viewport", {0, 0}, {1, 1});
    viewport->AddComponent<Engine::UI::RectMask2D>();
    // Anchored to the viewport's top edge: as wide as the viewport, with a height of zero until
    // the size fitter sets it.
    parts.content = Child(*viewport, "Content", {0, 1}, {1, 1});
    auto* content = Engine::UI::RectTransform::Of(parts.content);
    // With the pivot on the top edge, a growing height extends downwards and the first entry stays
    // in place.
    content->SetPivot({0.5f, 1});
    parts.column = parts.content->AddComponent<Engine::UI::VerticalLayoutGroup>();
    parts.column->spacing = spacing;
    parts.column->childAlignment = Engine::UI::TextAnchor::UpperCenter;
    // Without forced expansion, spare room is not shared out among the entries, which keeps
    // `spacing` as the gap between them.
    parts.column->childForceExpandWidth = false;
    parts.column->childForceExpandHeight = false;
    // Takes the height from the column's preferred size, so the scroll range follows as entries
    // are added or removed.
    parts.content->AddComponent<Engine::UI::ContentSizeFitter>()->verticalFit =
        Engine::UI::ContentSizeFitter::FitMode::PreferredSize;
    parts.scroll->SetViewport(Engine::UI::RectTransform::Of(viewport));
    parts.scroll->SetContent(content);
    return parts;
}

} // namespace Client::ViewTemplates
