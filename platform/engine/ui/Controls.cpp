/*
 * Turns pointer events and typed text into the state of buttons, toggles, sliders, scroll views
 * and text fields. Selectable::IsInteractable guards the pointer paths of buttons, toggles,
 * sliders and text fields; scroll views don't ask it. A change then runs through one method per
 * control (Toggle::Apply, Slider::SetValue, InputField::Apply), which stores the new state before
 * invoking listeners, so a listener reads the new value. A toggle and its group refer to each
 * other, and SetGroup keeps both sides in step. Scroll views store no scroll position: they
 * measure where the content lies, and LateUpdate continues the speed a drag leaves behind.
 */
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/loop/Time.h"
#include "platform/engine/math/Mathf.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/InputField.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/ScrollRect.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"

#include <algorithm>
#include <cmath>

namespace Engine::UI {

// The control's own flag and active state are tested first, so the climb through the parent groups
// is skipped for a control that is already off.
bool Selectable::IsInteractable() const {
    return interactable_ && isActiveAndEnabled() && CanvasGroup::EffectOn(gameObject()).interactable;
}

Graphic* Selectable::targetGraphic() const {
    return GetComponent<Graphic>();
}

// Records whether the press was accepted, not just that it happened: pressing a control that is
// not interactable leaves pressed_ false.
void Selectable::OnPointerDown(PointerEventData&) {
    pressed_ = IsInteractable();
}
void Selectable::OnPointerUp(PointerEventData&) {
    pressed_ = false;
}
void Selectable::OnPointerEnter(PointerEventData&) {
    highlighted_ = true;
}
void Selectable::OnPointerExit(PointerEventData&) {
    highlighted_ = false;
}

// Interactability is asked again at click time, because a group above may have been switched off
// between press and release.
void Button::OnPointerClick(PointerEventData& eventData) {
    if (!IsInteractable() || eventData.button != PointerEventData::InputButton::Left) return;
    onClick_.Invoke();
}

namespace {
// The buttons waiting for their Start; each leaves the list when started or destroyed. Never freed:
// a button still waiting at exit may go after the statics.
std::vector<Button*>& AwaitingStart() {
    // Built on first use, so a button constructed during another file's static initialisation
    // still finds the list ready.
    static auto* buttons = new std::vector<Button*>();
    return *buttons;
}
} // namespace

Button::Button(WithStart) {
    AwaitStart();
}

Button::~Button() {
    // awaitsStart_ tells whether the button is on the list, which spares other buttons the search.
    // A waiting button must remove itself, or RunStarts would follow a dangling pointer.
    if (awaitsStart_) std::erase(AwaitingStart(), this);
}

void Button::AwaitStart() {
    awaitsStart_ = true;
    AwaitingStart().push_back(this);
}

void Button::RunStarts() {
    auto& list = AwaitingStart();
    // A Start may make or destroy buttons: walk a copy and check each is still waiting.
    const std::vector<Button*> waiting = list;
    for (Button* button : waiting) {
        // Compares addresses without following them: an earlier Start may have destroyed this
        // button, and its destructor then took it off the list.
        if (std::find(list.begin(), list.end(), button) == list.end()) continue;
        // A button that has no object yet or is inactive stays on the list and is tried again at
        // the next call.
        if (!button->IsAlive() || button->gameObject() == nullptr || !button->isActiveAndEnabled()) continue;
        // Taken off the list and unflagged before Start runs, so a Start that calls RunStarts
        // again, or destroys its own button, does not meet it here twice. The button is not
        // touched after Start for the same reason.
        std::erase(list, button);
        button->awaitsStart_ = false;
        button->Start();
    }
}

// ---- Toggle ----------------------------------------------------------------------------------

ToggleGroup* Toggle::group() const {
    return group_.get();
}
Graphic* Toggle::graphic() const {
    return graphic_.get();
}
// The graphic's enabled flag is the check mark, so a newly set graphic is brought in line with the
// current state at once.
void Toggle::SetGraphic(Graphic* g) {
    graphic_ = g;
    if (g != nullptr) g->SetEnabled(isOn_);
}

// Leaves the old group before joining the new one, so no group goes on switching a toggle that has
// left it.
void Toggle::SetGroup(ToggleGroup* group) {
    if (auto* old = group_.get()) old->Unregister(this);
    group_ = group;
    if (group != nullptr) {
        group->Register(this);
        // A toggle that joins while on wins: if A is on in the group and B joins on, A goes off
        // and its listeners hear of it. B's value did not change, so B's listeners are not called.
        if (isOn_) group->NotifyOn(this, true);
    }
}

void Toggle::Apply(bool value, bool notify) {
    if (value == isOn_) return;
    ToggleGroup* g = group_.get();
    // The last toggle on in a group that must keep one stays on.
    if (!value && g != nullptr && !g->allowSwitchOff() && g->ActiveToggle() == this) return;
    // Set before the group and the listeners are told, so a listener that sets the same value
    // again returns at the first test instead of recursing. The group's other toggles go off
    // before this one's listeners run.
    isOn_ = value;
    if (auto* check = graphic_.get()) check->SetEnabled(value);
    if (value && g != nullptr) g->NotifyOn(this, notify);
    if (notify) onValueChanged_.Invoke(value);
}

void Toggle::SetIsOn(bool value) {
    Apply(value, true);
}
void Toggle::SetIsOnWithoutNotify(bool value) {
    Apply(value, false);
}

void Toggle::OnPointerClick(PointerEventData& eventData) {
    if (!IsInteractable() || eventData.button != PointerEventData::InputButton::Left) return;
    SetIsOn(!isOn_);
}

// Unregistering first keeps a toggle from being listed twice.
void ToggleGroup::Register(Toggle* toggle) {
    Unregister(toggle);
    toggles_.emplace_back(toggle);
}

// Also sweeps out the empty handles of toggles that have been destroyed.
void ToggleGroup::Unregister(Toggle* toggle) {
    std::erase_if(toggles_, [toggle](const Ref<Toggle>& t) { return !t || t.get() == toggle; });
}

// Switches the others off directly rather than through Toggle::Apply, which could refuse. With A
// and B listed in that order, A on and B just turned on, ActiveToggle would still find A first,
// and a group that must keep one would leave both on.
void ToggleGroup::NotifyOn(Toggle* toggle, bool notify) {
    // Listeners may register or unregister toggles, so the loop walks a copy.
    const auto toggles = toggles_;
    for (const auto& t : toggles) {
        Toggle* other = t.get();
        if (other == nullptr || other == toggle || !other->isOn_) continue;
        other->isOn_ = false;
        if (auto* check = other->graphic_.get()) check->SetEnabled(false);
        if (notify) other->onValueChanged_.Invoke(false);
    }
}

bool ToggleGroup::AnyTogglesOn() const {
    return ActiveToggle() != nullptr;
}

// The first toggle found on in registration order, or null when none is.
Toggle* ToggleGroup::ActiveToggle() const {
    for (const auto& t : toggles_) {
        if (Toggle* toggle = t.get(); toggle != nullptr && toggle->isOn()) return toggle;
    }
    return nullptr;
}

// Writes the state directly, so it leaves no toggle on even in a group that does not allow
// switching off.
void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
    const auto toggles = toggles_;
    for (const auto& t : toggles) {
        Toggle* toggle = t.get();
        if (toggle == nullptr || !toggle->isOn_) continue;
        toggle->isOn_ = false;
        if (auto* check = toggle->graphic_.get()) check->SetEnabled(false);
        if (sendCallback) toggle->onValueChanged_.Invoke(false);
    }
}

// ---- Slider ----------------------------------------------------------------------------------

float Slider::Clamp(float v) const {
    // NaN would pass through std::clamp unchanged, so it becomes the minimum; so does either
    // infinity.
    if (!std::isfinite(v)) v = min_;
    // The ends may be given in reverse, such as 10 to 0. They are ordered first because std::clamp
    // is undefined when its low bound exceeds its high one.
    float out = std::clamp(v, std::min(min_, max_), std::max(min_, max_));
    if (whole_) out = std::round(out);
    return out;
}

// Compares after clamping and rounding, so dragging on past the end of the slider raises no
// further events.
void Slider::SetValue(float v) {
    const float next = Clamp(v);
    if (next == value_) return;
    value_ = next;
    onValueChanged_.Invoke(value_);
}

void Slider::SetValueWithoutNotify(float v) {
    value_ = Clamp(v);
}

// A range with equal ends has no meaningful fraction and reads as 0. Otherwise 2.5 in 0 to 10
// gives 0.25.
float Slider::normalizedValue() const {
    return Mathf::Approximately(min_, max_) ? 0.0f : Mathf::InverseLerp(min_, max_, value_);
}

void Slider::SetNormalizedValue(float v) {
    SetValue(Mathf::Lerp(min_, max_, v));
}

// Takes the screen point through the canvas's world space into the slider's own space, then as a
// fraction of its width. With a rect starting at -50 and 200 wide, local x 0 gives 50 / 200 =
// 0.25. The vertical position plays no part.
void Slider::SetFromPointer(Vector2 screen) {
    auto* rect = RectTransform::Of(gameObject());
    const Canvas* c = GetComponentInParent<Canvas>();
    if (rect == nullptr || c == nullptr) return;
    const Vector3 local = transform()->InverseTransformPoint(c->ScreenToCanvasWorld(screen));
    const Rect r = rect->rect();
    if (r.width <= 0.0f) return;
    SetNormalizedValue((local.x - r.x) / r.width);
}

// The base call comes first so that pressed_ is set; the value then jumps to the pressed point
// without waiting for a drag.
void Slider::OnPointerDown(PointerEventData& eventData) {
    Selectable::OnPointerDown(eventData);
    if (IsInteractable()) SetFromPointer(eventData.position);
}

void Slider::OnDrag(PointerEventData& eventData) {
    if (IsInteractable()) SetFromPointer(eventData.position);
}

// ---- ScrollRect ------------------------------------------------------------------------------

RectTransform* ScrollRect::content() const {
    return content_.get();
}
void ScrollRect::SetContent(RectTransform* c) {
    content_ = c;
}
// Falls back to the scroll view's own rect when no viewport is set or the one set is gone.
RectTransform* ScrollRect::viewport() const {
    if (auto* v = viewport_.get()) return v;
    return GetComponent<RectTransform>();
}
void ScrollRect::SetViewport(RectTransform* v) {
    viewport_ = v;
}

// How far the content can travel along an axis (0 = x, otherwise y): content 500 wide in a
// viewport 200 wide gives 300, and content that fits gives 0.
float ScrollRect::Range(int axis) const {
    const RectTransform* c = content();
    const RectTransform* v = viewport();
    if (c == nullptr || v == nullptr) return 0.0f;
    const float cs = axis == 0 ? c->rect().width : c->rect().height;
    const float vs = axis == 0 ? v->rect().width : v->rect().height;
    return std::max(0.0f, cs - vs);
}

// The content's low edge relative to the viewport's low edge, in the viewport's space.
float ScrollRect::Offset(int axis) const {
    const RectTransform* c = content();
    const RectTransform* v = viewport();
    if (c == nullptr || v == nullptr) return 0.0f;
    // Corner 0 serves as the low corner on both axes. Measuring in the viewport's space takes the
    // canvas's own scale and position out of the result.
    const Vector3 contentMin = v->transform()->InverseTransformPoint(c->GetWorldCorners()[0]);
    const float viewMin = axis == 0 ? v->rect().xMin() : v->rect().yMin();
    return (axis == 0 ? contentMin.x : contentMin.y) - viewMin;
}

float ScrollRect::horizontalNormalizedPosition() const {
    const float range = Range(0);
    if (range <= 0.0f) return 0.0f;
    // The offset runs from 0 (low edges flush) down to -range (high edges flush), hence the sign:
    // with a range of 300, an offset of -150 reads as 0.5.
    const float position = -Offset(0) / range;
    return movementType_ == MovementType::Unrestricted ? position : Mathf::Clamp01(position);
}

float ScrollRect::verticalNormalizedPosition() const {
    const float range = Range(1);
    if (range <= 0.0f) return 0.0f;
    const float position = -Offset(1) / range;
    return movementType_ == MovementType::Unrestricted ? position : Mathf::Clamp01(position);
}

void ScrollRect::SetNormalized(int axis, float value) {
    RectTransform* c = content();
    const float range = Range(axis);
    if (c == nullptr) return;
    // Only an unrestricted view may be set, and read, past its ends.
    const float wanted =
        -(movementType_ == MovementType::Unrestricted ? value : Mathf::Clamp01(value)) * range;
    // Moves by the difference between the wanted and the measured offset, so the content's anchors
    // and pivot need not be known. With a range of 300, value 0.5 wants -150; if the content is at
    // -100, it moves by -50.
    const float delta = wanted - Offset(axis);
    Vector2 p = c->anchoredPosition();
    (axis == 0 ? p.x : p.y) += delta;
    c->SetAnchoredPosition(p);
    onValueChanged_.Invoke(normalizedPosition());
}

void ScrollRect::SetHorizontalNormalizedPosition(float v) {
    SetNormalized(0, v);
}
void ScrollRect::SetVerticalNormalizedPosition(float v) {
    SetNormalized(1, v);
}
// Goes one axis at a time, so listeners hear of it twice, first with the new x and the old y.
void ScrollRect::SetNormalizedPosition(Vector2 p) {
    SetNormalized(0, p.x);
    SetNormalized(1, p.y);
}

void ScrollRect::MoveContent(Vector2 delta) {
    RectTransform* c = content();
    if (c == nullptr) return;
    if (!horizontal_) delta.x = 0.0f;
    if (!vertical_) delta.y = 0.0f;
    Vector2 p = c->anchoredPosition() + delta;
    // Placed unclamped first, because Offset measures the content where it actually is; the loop
    // below then corrects any overshoot.
    c->SetAnchoredPosition(p);
    if (movementType_ != MovementType::Unrestricted) {
        for (int axis = 0; axis < 2; ++axis) {
            const float offset = Offset(axis);
            // Allowed offsets are -range to 0. Content dragged to 20 is clamped to 0 and so moved
            // back by 20.
            const float clamped = std::clamp(offset, -Range(axis), 0.0f);
            (axis == 0 ? p.x : p.y) += clamped - offset;
        }
        c->SetAnchoredPosition(p);
    }
    onValueChanged_.Invoke(normalizedPosition());
}

void ScrollRect::OnBeginDrag(PointerEventData&) {
    dragging_ = true;
    velocity_ = Vector2::zero;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
    const Canvas* c = GetComponentInParent<Canvas>();
    // Pointer deltas are in screen pixels and positions in canvas units: at scale 2, a drag of 30
    // pixels moves the content by 15.
    const float scale = c ? c->rootCanvas()->scaleFactor() : 1.0f;
    const Vector2 delta = eventData.delta / scale;
    MoveContent(delta);
    const float dt = Time::unscaledDeltaTime();
    // Blends towards the latest speed so that one jerky frame does not set the glide: a frame of
    // 0.02 s counts for a fifth, one of 0.1 s or more replaces the speed. A zero frame time would
    // divide by zero.
    if (dt > 0.0f) velocity_ = Vector2::Lerp(velocity_, delta / dt, std::min(1.0f, dt * 10.0f));
}

// The speed is kept on purpose: LateUpdate carries the content on from it.
void ScrollRect::OnEndDrag(PointerEventData&) {
    dragging_ = false;
}

// Forgets the earlier layout, so the next TakeLayoutChange reports a change even if the sizes are
// the same.
void ScrollRect::OnEnable() {
    laidOut_ = false;
    gameObject()->NoteLayoutChange();
}

// Flattens the sizes and child positions into a row of numbers and compares it with the last one,
// so a change is reported once. The content's own position is left out, and scrolling alone is
// therefore no layout change.
bool ScrollRect::TakeLayoutChange() {
    scratchShape_.clear();
    const auto add = [this](Vector2 v) { scratchShape_.insert(scratchShape_.end(), {v.x, v.y}); };
    if (const RectTransform* own = viewport()) add(own->rect().size());
    if (const RectTransform* c = content()) {
        add(c->rect().size());
        const Transform* t = c->transform();
        for (int i = 0; i < t->childCount(); ++i) {
            const GameObject* child = t->GetChild(i)->gameObject();
            const auto* rect = child->GetComponent<RectTransform>();
            // An inactive child adds just this flag, so hiding or showing one alters the row.
            scratchShape_.push_back(child->activeSelf() ? 1.0f : 0.0f);
            if (rect == nullptr || !child->activeSelf()) continue;
            add(rect->anchoredPosition());
            add(rect->rect().size());
        }
    }
    const bool changed = !laidOut_ || scratchShape_ != layoutShape_;
    laidOut_ = true;
    // Swapping keeps the room of both buffers for the next call.
    std::swap(scratchShape_, layoutShape_);
    return changed;
}

void ScrollRect::LateUpdate() {
    const float dt = Time::unscaledDeltaTime();
    // Below one unit per second the glide counts as over.
    if (dragging_ || !inertia_ || dt <= 0.0f || velocity_.sqrMagnitude() < 1.0f) {
        if (!dragging_ && !inertia_) velocity_ = Vector2::zero;
        return;
    }
    // Raising the rate to the elapsed time makes the slowing independent of frame rate: at rate
    // 0.25, half a second halves the speed, in one frame or in thirty.
    velocity_ = velocity_ * std::pow(decelerationRate_, dt);
    MoveContent(velocity_ * dt);
}

// ---- InputField ------------------------------------------------------------------------------

Text* InputField::textComponent() const {
    return textComponent_.get();
}
void InputField::SetTextComponent(Text* t) {
    textComponent_ = t;
    Refresh();
}
Text* InputField::placeholder() const {
    return placeholder_.get();
}
void InputField::SetPlaceholder(Text* t) {
    placeholder_ = t;
    Refresh();
}

// Zero or less means no limit. Text already there is cut to the new limit, with a change event if
// that shortens it.
void InputField::SetCharacterLimit(int limit) {
    characterLimit_ = std::max(0, limit);
    Apply(text_, true);
}

std::string InputField::Limited(std::string value) const {
    if (characterLimit_ <= 0) return value;
    int count = 0;
    for (std::size_t i = 0; i < value.size(); ++i) {
        // Counts characters, not bytes: UTF-8 continuation bytes (10xxxxxx) are skipped, and the
        // cut falls on a start byte. With limit 2, "aéb" is four bytes; "b" at index 3 is one too
        // many, leaving "aé".
        if ((static_cast<unsigned char>(value[i]) & 0xC0) != 0x80 && count++ == characterLimit_) {
            value.resize(i);
            break;
        }
    }
    return value;
}

// The limit is applied before the comparison, so typing into a full field changes nothing and
// raises no event. The labels are refreshed before listeners run.
void InputField::Apply(std::string value, bool notify) {
    value = Limited(std::move(value));
    if (value == text_) return;
    text_ = std::move(value);
    Refresh();
    if (notify) onValueChanged_.Invoke(text_);
}

void InputField::SetText(std::string value) {
    Apply(std::move(value), true);
}
void InputField::SetTextWithoutNotify(std::string value) {
    Apply(std::move(value), false);
}

void InputField::Refresh() {
    if (auto* t = textComponent_.get()) {
        // Shows one asterisk per character rather than per byte; text_ itself keeps what was
        // typed.
        t->SetText(contentType_ == ContentType::Password || contentType_ == ContentType::Pin
                       ? std::string(static_cast<std::size_t>(Text::CodePointCount(text_)), '*')
                       : text_);
    }
    if (auto* p = placeholder_.get()) p->SetEnabled(text_.empty());
}

// Filters typed ASCII characters for ProcessText. Text set from code does not pass through here.
bool InputField::Accepts(char32_t c) const {
    switch (contentType_) {
    case ContentType::IntegerNumber:
    case ContentType::Pin:
        return (c >= '0' && c <= '9') || (c == '-' && text_.empty());
    case ContentType::DecimalNumber:
        return (c >= '0' && c <= '9') || c == '.' || (c == '-' && text_.empty());
    case ContentType::Alphanumeric:
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    default:
        return c >= 0x20;
    }
}

void InputField::ActivateInputField() {
    if (IsInteractable() && !readOnly_) focused_ = true;
}

// Runs from both a typed line end and a change of selection. The focus test and the early clearing
// make onEndEdit_ fire once per focus, even if its listener deselects the field.
void InputField::DeactivateInputField() {
    if (!focused_) return;
    focused_ = false;
    onEndEdit_.Invoke(text_);
}

void InputField::ProcessText(const std::string& typed) {
    if (!focused_) return;
    // Edits a copy, so a batch of typed characters raises at most one change event.
    std::string next = text_;
    for (std::size_t i = 0; i < typed.size(); ++i) {
        const char c = typed[i];
        if (c == '\b') {
            // Drop the whole last UTF-8 character.
            while (!next.empty() && (static_cast<unsigned char>(next.back()) & 0xC0) == 0x80)
                next.pop_back();
            // Removes the lead byte, or the whole of a one-byte character.
            if (!next.empty()) next.pop_back();
        } else if (c == '\n' || c == '\r') {
            // A line end commits what came before it, submits, ends the editing and drops the
            // rest: "ab\ncd" leaves "ab".
            Apply(next, true);
            onSubmit_.Invoke(text_);
            DeactivateInputField();
            return;
        } else if ((static_cast<unsigned char>(c) & 0x80) != 0) {
            // Bytes of a multi-byte character arrive here one by one. The test depends on the
            // content type alone, so a character goes in whole or not at all.
            if (contentType_ == ContentType::Standard || contentType_ == ContentType::Password ||
                contentType_ == ContentType::EmailAddress) {
                next += c;
            }
        } else if (Accepts(static_cast<char32_t>(c))) {
            next += c;
        }
    }
    Apply(next, true);
}

void InputField::OnPointerClick(PointerEventData&) {
    ActivateInputField();
}

} // namespace Engine::UI
