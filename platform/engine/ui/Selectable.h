#pragma once

#include "platform/engine/core/Component.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/ui/PointerEventData.h"
#include "platform/engine/ui/UIEvent.h"

#include <memory>
#include <string>

namespace Engine::UI {

class Graphic;
class RectTransform;
class Text;

// A control that can be switched off (`interactable`), also by a canvas group above it.
class Selectable : public Behaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    bool interactable() const { return interactable_; }
    void SetInteractable(bool v) { interactable_ = v; }
    // Interactable, active and enabled, and not switched off by a canvas group.
    bool IsInteractable() const;
    Graphic* targetGraphic() const;
    bool isPressed() const { return pressed_; }
    // A pointer is over the control.
    bool isHighlighted() const { return highlighted_; }

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;

protected:
    Selectable() = default;

private:
    bool interactable_ = true;
    bool pressed_ = false;
    bool highlighted_ = false;
};

class Button : public Selectable, public IPointerClickHandler {
public:
    Button() = default;
    ~Button() override;
    UIEvent<>& onClick() { return onClick_; }
    void OnPointerClick(PointerEventData& eventData) override;

    // Starts the buttons that asked for it and are now active and enabled; the event system calls
    // it before routing each frame's input, so a button starts before it takes its first click.
    static void RunStarts();

protected:
    struct WithStart {};
    // A button whose Start runs once, as a script's does; plain buttons stay out of every list.
    explicit Button(WithStart);
    virtual void Start() {}

private:
    void AwaitStart();

    UIEvent<> onClick_;
    bool awaitsStart_ = false;
};

class ToggleGroup;

class Toggle final : public Selectable, public IPointerClickHandler {
public:
    Toggle() = default;
    bool isOn() const { return isOn_; }
    // Raises onValueChanged when the value changes.
    void SetIsOn(bool value);
    void SetIsOnWithoutNotify(bool value);
    UIEvent<bool>& onValueChanged() { return onValueChanged_; }
    ToggleGroup* group() const;
    void SetGroup(ToggleGroup* group);
    // The check mark shown while on.
    Graphic* graphic() const;
    void SetGraphic(Graphic* g);
    void OnPointerClick(PointerEventData& eventData) override;

private:
    friend class ToggleGroup;
    void Apply(bool value, bool notify);

    bool isOn_ = false;
    UIEvent<bool> onValueChanged_;
    Ref<ToggleGroup> group_;
    Ref<Graphic> graphic_;
};

// At most one toggle of the group is on (exactly one unless allowSwitchOff).
class ToggleGroup final : public Behaviour {
public:
    ToggleGroup() = default;
    bool allowSwitchOff() const { return allowSwitchOff_; }
    void SetAllowSwitchOff(bool v) { allowSwitchOff_ = v; }
    bool AnyTogglesOn() const;
    void SetAllTogglesOff(bool sendCallback = true);
    Toggle* ActiveToggle() const;

private:
    friend class Toggle;
    void Register(Toggle* toggle);
    void Unregister(Toggle* toggle);
    void NotifyOn(Toggle* toggle, bool notify);

    std::vector<Ref<Toggle>> toggles_;
    bool allowSwitchOff_ = false;
};

// A value between minValue and maxValue set by dragging along its rectangle's width.
class Slider final : public Selectable, public IDragHandler {
public:
    Slider() = default;
    float minValue() const { return min_; }
    void SetMinValue(float v) {
        min_ = v;
        SetValue(value_);
    }
    float maxValue() const { return max_; }
    void SetMaxValue(float v) {
        max_ = v;
        SetValue(value_);
    }
    bool wholeNumbers() const { return whole_; }
    void SetWholeNumbers(bool v) {
        whole_ = v;
        SetValue(value_);
    }
    float value() const { return value_; }
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;
    void SetNormalizedValue(float v);
    UIEvent<float>& onValueChanged() { return onValueChanged_; }
    void OnPointerDown(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;

private:
    float Clamp(float v) const;
    void SetFromPointer(Vector2 screen);
    float min_ = 0.0f;
    float max_ = 1.0f;
    bool whole_ = false;
    float value_ = 0.0f;
    UIEvent<float> onValueChanged_;
};

} // namespace Engine::UI
