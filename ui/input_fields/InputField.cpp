/*
 * Implements the rich-text input field, its two-label variant, and the accessors, sanitizer and
 * validators that work on fields. The base field keeps its text in `label` and remembers the text
 * found there at Awake as the placeholder. Selecting clears a placeholder, and deselecting an
 * empty field restores it. Validators read trimmed input through their accessor and build their
 * messages from it or from the default value.
 */
#include "ui/input_fields/InputField.h"

#include "core/localization/L.h"
#include "foundation/runtime_tools/TextHelpers.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/ui/RichTextLabel.h"
#include "platform/system/Utf16.h"

namespace KorvaneModules::RichText {

void InputField::Awake() {
    if (const auto* shown = label.get()) defaultValue_ = shown->text();
    // The counter stays hidden until a field with a limit is selected.
    ShowCounter(false);
}

std::string InputField::Text() const {
    const auto* shown = label.get();
    return shown != nullptr ? shown->text() : std::string();
}

void InputField::SetText(const std::string& value) {
    const std::string cut = UserSupport::CutToUtf16Units(value, characterLimit);
    if (auto* shown = label.get()) shown->SetText(cut);
    if (auto* counter = limitText.get(); counter != nullptr && characterLimit > 0) {
        // Counts the text after the cut, so the first number cannot exceed the limit: "hello" with
        // limit 10 shows "5/10".
        counter->SetText(std::to_string(System::Utf16::CodeUnitCount(cut)) + "/" +
                         std::to_string(characterLimit));
    }
}

void InputField::Select() {
    if (auto* shown = label.get(); shown != nullptr && shown->text() == defaultValue_) shown->SetText("");
    if (characterLimit > 0) ShowCounter(true);
}

void InputField::Deselect() {
    if (auto* shown = label.get(); shown != nullptr && shown->text().empty()) shown->SetText(defaultValue_);
    ShowCounter(false);
}

void InputField::ShowCounter(bool shown) {
    if (auto* counter = limitText.get()) counter->SetEnabled(shown);
}

void ColorChangingInputField::Awake() {
    // The base must run first to take the placeholder from `label`; the second label then stays
    // hidden until SetText receives something else.
    InputField::Awake();
    if (auto* populated = populatedLabel.get()) populated->SetEnabled(false);
}

void ColorChangingInputField::SetText(const std::string& value) {
    // The base still writes to `label`, because Text() reads from there even while that label is
    // hidden.
    InputField::SetText(value);
    auto* populated = populatedLabel.get();
    if (populated != nullptr) populated->SetText(value);
    // Decides which label is visible: the default value shows `label`, other text shows the
    // populated one.
    const bool placeholder = value == DefaultValue();
    if (auto* shown = label.get()) shown->SetEnabled(placeholder);
    if (populated != nullptr) populated->SetEnabled(!placeholder);
}

InputField* InputFieldAccessorBase::inputField() {
    if (field_.get() == nullptr) field_ = Engine::Ref<InputField>(GetComponent<InputField>());
    return field_.get();
}

std::string InputFieldAccessorBase::Input() {
    const auto* field = inputField();
    return field != nullptr ? UserSupport::TrimWhiteSpace(field->Text()) : std::string();
}

void InputFieldAccessorBase::SetInput(const std::string& value) {
    if (auto* field = inputField()) field->SetText(value);
}

void InputEmojiSanitizer::Sanitize() {
    SetInput(RuntimeTools::StringUtils::StripEmojis(Input()));
}

std::string InputValidator::FieldDefaultValue() {
    const auto* field = canvasInputField();
    // Without a field both this and Input() are empty, so the default-or-empty check refuses.
    return field != nullptr ? field->DefaultValue() : std::string();
}

bool InputDefaultOrEmptyValidator::IsValid() {
    const std::string input = Input();
    return !input.empty() && input != FieldDefaultValue();
}

std::string InputDefaultOrEmptyValidator::GetErrorMessage() {
    // The placeholder doubles as the field's name: a default of "Subject" gives "Subject cannot be
    // empty" before translation.
    return FieldDefaultValue() + L::Get(" cannot be empty");
}

bool InputEmailValidator::IsValid() {
    const std::string input = Input();
    // "a.b@c" passes, while "ab@c" fails for lack of a dot.
    return input.find('@') != std::string::npos && input.find('.') != std::string::npos;
}

std::string InputEmailValidator::GetErrorMessage() {
    return "'" + Input() + "' " + L::Get("Is not a valid email address");
}

} // namespace KorvaneModules::RichText
