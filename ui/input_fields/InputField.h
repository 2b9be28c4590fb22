#pragma once

#include "platform/engine/core/Component.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Signal.h"
#include "platform/engine/ui/RichTextLabel.h"
#include "ui/input_fields/CanvasInputField.h"

#include <map>
#include <string>
#include <vector>

namespace KorvaneModules::RichText {

// A tappable label that shows its authored text as a placeholder until the player types, and
// optionally a counter (length/limit) while it is selected.
class InputField : public Engine::ScriptBehaviour {
public:
    InputField() = default;
    InputField(const InputField& other)
        : ScriptBehaviour(other), Id(other.Id), characterLimit(other.characterLimit), label(other.label),
          limitText(other.limitText) {}

    std::string Id;
    // In UTF-16 units; 0 or less: no limit.
    int characterLimit = -1;
    Engine::Ref<Engine::UI::RichTextLabel> label;
    Engine::Ref<Engine::UI::RichTextLabel> limitText;

    Engine::UI::RichTextLabel* Label() const { return label.get(); }
    const std::string& DefaultValue() const { return defaultValue_; }
    void SetDefaultValue(std::string value) { defaultValue_ = std::move(value); }

    virtual std::string Text() const;
    virtual void SetText(const std::string& value);
    void Select();
    void Deselect();
    // Bound to the tap of the field's button.
    void OnSelected() { selected_.Raise(this); }

    Engine::Signal<InputField*>& Selected() { return selected_; }

protected:
    void Awake() override;

private:
    void ShowCounter(bool shown);

    std::string defaultValue_;
    Engine::Signal<InputField*> selected_;
};

// Shows the typed text in a second label (of another look) while `label` keeps the placeholder.
class ColorChangingInputField : public InputField {
public:
    ColorChangingInputField() = default;
    ColorChangingInputField(const ColorChangingInputField& other)
        : InputField(other), populatedLabel(other.populatedLabel) {}

    Engine::Ref<Engine::UI::RichTextLabel> populatedLabel;

    void SetText(const std::string& value) override;

protected:
    void Awake() override;
};

class InputFieldAccessorBase : public Engine::ScriptBehaviour {
public:
    // Looked up on first use and kept.
    InputField* inputField();
    // The field's text, trimmed of white space at both ends; empty without a field.
    std::string Input();
    void SetInput(const std::string& value);

protected:
    InputFieldAccessorBase() = default;
    InputFieldAccessorBase(const InputFieldAccessorBase& other) : ScriptBehaviour(other) {}

private:
    Engine::Ref<InputField> field_;
};

class IInputSanitizer {
public:
    virtual ~IInputSanitizer() = default;
    virtual void Sanitize() = 0;
};

// Cleans its field's text before the form checks it; this base leaves it as it is.
class InputSanitizer : public InputFieldAccessorBase, public IInputSanitizer {
public:
    InputSanitizer() = default;
    InputSanitizer(const InputSanitizer& other) : InputFieldAccessorBase(other) {}
    void Sanitize() override {}
};

// Drops every character outside the basic multilingual plane (most emoji), and trims.
class InputEmojiSanitizer : public InputSanitizer {
public:
    InputEmojiSanitizer() = default;
    InputEmojiSanitizer(const InputEmojiSanitizer&) = default;
    void Sanitize() override;
};

class IInputValidator {
public:
    virtual ~IInputValidator() = default;
    virtual bool IsValid() = 0;
    virtual std::string GetErrorMessage() = 0;
};

// Checks the support field of its object; this base accepts everything.
class InputValidator : public UserSupport::CanvasInputFieldAccessorBase,
                       public UserSupport::ICanvasInputValidator {
public:
    InputValidator() = default;
    InputValidator(const InputValidator& other) : CanvasInputFieldAccessorBase(other) {}
    bool IsValid() override { return true; }
    std::string GetErrorMessage() override { return {}; }

protected:
    std::string FieldDefaultValue();
};

// Refuses an empty text and the placeholder itself.
class InputDefaultOrEmptyValidator : public InputValidator {
public:
    InputDefaultOrEmptyValidator() = default;
    InputDefaultOrEmptyValidator(const InputDefaultOrEmptyValidator&) = default;
    bool IsValid() override;
    std::string GetErrorMessage() override;
};

// Wants an "@" and a "." somewhere, in any order.
class InputEmailValidator : public InputValidator {
public:
    InputEmailValidator() = default;
    InputEmailValidator(const InputEmailValidator&) = default;
    bool IsValid() override;
    std::string GetErrorMessage() override;
};

class IInputFieldsForm {
public:
    virtual ~IInputFieldsForm() = default;
    virtual void SetFieldValues(const std::map<std::string, std::string>& values) = 0;
    virtual bool IsInputValid() = 0;
    virtual bool IsInputValid(const std::string& id) = 0;
    virtual std::string GetErrorMessage() = 0;
    virtual std::map<std::string, std::string> GetValues() = 0;
};

} // namespace KorvaneModules::RichText
