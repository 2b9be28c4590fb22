/*
 * Coordinates a group of input fields with one on-screen keyboard and offers their values and
 * validation as a form. Start subscribes to the fields and the keyboard; a tap selects a field and
 * opens the keyboard, whose input then goes to the selected field. Validation sanitizes first,
 * which rewrites the fields' text, and then asks the validators found on each field's object.
 */
#include "ui/input_fields/InputFieldsForm.h"

#include "platform/engine/core/GameObject.h"
#include "ui/keyboard/KeyboardHandler.h"

namespace KorvaneModules::RichText {

void InputFieldsForm::Start() {
    subscriptions_.clear();
    for (const auto& ref : fields) {
        if (auto* field = ref.get()) {
            subscriptions_.push_back(
                field->Selected().Subscribe([this](InputField* f) { OnFieldSelected(f); }));
        }
    }
    keyboardHandler_ = Engine::Ref<KeyboardHandler>(GetComponent<KeyboardHandler>());
    auto* keyboard = keyboardHandler_.get();
    // The field subscriptions are already in place, so selecting fields works without a keyboard.
    if (keyboard == nullptr) return;
    keyboard->SetMultiline(false);
    subscriptions_.push_back(
        keyboard->Done().Subscribe([this](const std::string& text) { submit_.Raise(text); }));
    subscriptions_.push_back(
        keyboard->Input().Subscribe([this](const std::string& text) { OnKeyboardInput(text); }));
    subscriptions_.push_back(keyboard->Cancelled().Subscribe([this](const std::string& text) {
        // Listeners hear of the cancellation before the selected field is emptied, so they can
        // still read its text.
        cancelled_.Raise(text);
        OnKeyboardInput("");
    }));
}

void InputFieldsForm::OnFieldSelected(InputField* field) {
    // Deselecting comes first, even when the same field is tapped again: if empty, it gets its
    // placeholder back and Select then clears it.
    if (auto* current = currentSelected_.get()) current->Deselect();
    currentSelected_ = Engine::Ref<InputField>(field);
    if (field == nullptr) return;
    field->Select();
    const std::string text = field->Text();
    if (auto* keyboard = keyboardHandler_.get())
        keyboard->Show(text != field->DefaultValue() ? text : std::string());
}

void InputFieldsForm::OnKeyboardInput(const std::string& text) {
    auto* field = currentSelected_.get();
    if (field == nullptr) return;
    // Compared before SetText overwrites the old text; repeated input raises no change event.
    const bool changed = field->Text() != text;
    field->SetText(text);
    if (changed) inputChanged_.Raise(text);
}

void InputFieldsForm::SetFieldValues(const std::map<std::string, std::string>& values) {
    for (const auto& ref : fields) {
        auto* field = ref.get();
        if (field == nullptr) continue;
        // Fields whose Id is not in the map keep their text; fields sharing an Id receive the same
        // value.
        if (auto it = values.find(field->Id); it != values.end()) field->SetText(it->second);
    }
}

void InputFieldsForm::SanitizeField(InputField& field) {
    // Sanitizers run one after another, each working on the text the previous one left.
    for (InputSanitizer* sanitizer : field.gameObject()->GetComponents<InputSanitizer>())
        sanitizer->Sanitize();
}

bool InputFieldsForm::ValidateField(InputField& field) {
    for (InputValidator* validator : field.gameObject()->GetComponents<InputValidator>()) {
        if (!validator->IsValid()) return false;
    }
    return true;
}

bool InputFieldsForm::IsInputValid() {
    // Sanitizing finishes for the whole form before validation starts, so an early refusal below
    // does not leave later fields uncleaned. A form without fields is valid.
    for (const auto& ref : fields) {
        if (auto* field = ref.get()) SanitizeField(*field);
    }
    for (const auto& ref : fields) {
        if (auto* field = ref.get(); field != nullptr && !ValidateField(*field)) return false;
    }
    return true;
}

bool InputFieldsForm::IsInputValid(const std::string& id) {
    for (const auto& ref : fields) {
        auto* field = ref.get();
        if (field == nullptr || field->Id != id) continue;
        SanitizeField(*field);
        // The first field with this Id decides; an unknown Id gives false.
        return ValidateField(*field);
    }
    return false;
}

std::string InputFieldsForm::GetErrorMessage() {
    std::string message;
    for (const auto& ref : fields) {
        auto* field = ref.get();
        if (field == nullptr) continue;
        for (InputValidator* validator : field->gameObject()->GetComponents<InputValidator>()) {
            // Unlike ValidateField, this does not stop at the first refusal: each refusing
            // validator adds a line. Nothing is sanitized here, so the text is checked as it
            // stands.
            if (!validator->IsValid()) message += validator->GetErrorMessage() + "\n";
        }
    }
    return message;
}

std::map<std::string, std::string> InputFieldsForm::GetValues() {
    std::map<std::string, std::string> values;
    for (const auto& ref : fields) {
        // When fields share an Id, the last one in the list wins.
        if (auto* field = ref.get()) values[field->Id] = field->Text();
    }
    return values;
}

} // namespace KorvaneModules::RichText
