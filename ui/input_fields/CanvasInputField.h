#pragma once

#include "platform/engine/core/Component.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Signal.h"
#include "platform/engine/ui/RichTextLabel.h"

#include <map>
#include <string>

namespace KorvaneModules::UserSupport {

// A text field of the support forms: its label shows the text; the label's authored text,
// translated, is the field's default value.
class CanvasInputField : public Engine::ScriptBehaviour {
public:
    CanvasInputField() = default;
    CanvasInputField(const CanvasInputField& other)
        : ScriptBehaviour(other), Id(other.Id), characterLimit(other.characterLimit) {}

    // The key the form reads and writes the field by.
    std::string Id;
    // 0 or less: no limit; counted in UTF-16 units.
    int characterLimit = -1;

    std::string Text() const;
    void SetText(const std::string& value);
    const std::string& DefaultValue() const { return defaultValue_; }
    void SetDefaultValue(std::string value) { defaultValue_ = std::move(value); }
    Engine::UI::RichTextLabel* label() const { return label_.get(); }
    // The placeholder gives way to typing and comes back when the field is left empty.
    void Select();
    void Deselect();

    // Raised with the field when the player taps it, or when code acts as if they had.
    Engine::Signal<CanvasInputField*>& Selected() { return selected_; }
    void OnSelected() { selected_.Raise(this); }

protected:
    void Awake() override;

private:
    Engine::Ref<Engine::UI::RichTextLabel> label_;
    std::string defaultValue_;
    Engine::Signal<CanvasInputField*> selected_;
};

// Works on the support field of its own object.
class CanvasInputFieldAccessorBase : public Engine::ScriptBehaviour {
public:
    // Looked up on first use and kept.
    CanvasInputField* canvasInputField();
    // The field's text, trimmed of white space at both ends; empty without a field.
    std::string Input();
    void SetInput(const std::string& value);

protected:
    CanvasInputFieldAccessorBase() = default;
    CanvasInputFieldAccessorBase(const CanvasInputFieldAccessorBase& other) : ScriptBehaviour(other) {}

private:
    Engine::Ref<CanvasInputField> field_;
};

class ICanvasInputValidator {
public:
    virtual ~ICanvasInputValidator() = default;
    virtual bool IsValid() = 0;
    virtual std::string GetErrorMessage() = 0;
};

class ICanvasInputSanitizer {
public:
    virtual ~ICanvasInputSanitizer() = default;
    virtual void Sanitize() = 0;
};

// Cleans its field's text before the form checks it; this base leaves it as it is.
class CanvasInputSanitizer : public CanvasInputFieldAccessorBase, public ICanvasInputSanitizer {
public:
    CanvasInputSanitizer() = default;
    CanvasInputSanitizer(const CanvasInputSanitizer& other) : CanvasInputFieldAccessorBase(other) {}
    void Sanitize() override {}
};

// Drops every character outside the basic multilingual plane (most emoji), and trims.
class CanvasInputEmojiSanitizer : public CanvasInputSanitizer {
public:
    CanvasInputEmojiSanitizer() = default;
    CanvasInputEmojiSanitizer(const CanvasInputEmojiSanitizer&) = default;
    void Sanitize() override;
};

class ICanvasInputFieldsForm {
public:
    virtual ~ICanvasInputFieldsForm() = default;
    virtual void SetFieldValues(const std::map<std::string, std::string>& values) = 0;
    virtual bool IsInputValid() = 0;
    virtual bool IsInputValid(const std::string& id) = 0;
    virtual std::string GetErrorMessage() = 0;
    virtual std::map<std::string, std::string> GetValues() = 0;
};

// Trims white space (ASCII and the Unicode spaces of the Latin-1 and general punctuation
// blocks) at both ends.
std::string TrimWhiteSpace(const std::string& text);
// The first `limit` UTF-16 units of the text; a surrogate pair is never cut in half.
std::string CutToUtf16Units(const std::string& text, int limit);

} // namespace KorvaneModules::UserSupport
