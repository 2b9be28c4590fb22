#pragma once

#include "platform/engine/core/Component.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Signal.h"
#include "ui/input_fields/CanvasInputField.h"
#include "ui/input_fields/InputField.h"
#include "ui/keyboard/KeyboardHandler.h"

#include <map>
#include <string>
#include <vector>

namespace KorvaneModules::RichText {

// The fields of one screen and its keyboard: tapping a field selects it and opens the keyboard
// on its text; keystrokes go into the selected field; the keyboard's Done and Cancel reach the
// screen as Submit and Cancelled. `Field` is the field class, `Sanitizer` the cleaners' base on a
// field's object; validators are the fields' InputValidator components.
template <class Field, class Sanitizer>
class BasicInputFieldsForm : public Engine::ScriptBehaviour, public UserSupport::ICanvasInputFieldsForm {
public:
    BasicInputFieldsForm() = default;
    BasicInputFieldsForm(const BasicInputFieldsForm& other) : ScriptBehaviour(other), fields(other.fields) {}

    // In display order: the order of validation, messages and values.
    std::vector<Engine::Ref<Field>> fields;

    void SetFieldValues(const std::map<std::string, std::string>& values) override {
        for (const auto& ref : fields) {
            Field* field = ref.get();
            if (field == nullptr) continue;
            if (auto it = values.find(field->Id); it != values.end()) field->SetText(it->second);
        }
    }

    bool IsInputValid() override {
        for (const auto& ref : fields) {
            if (Field* field = ref.get()) SanitizeField(*field);
        }
        for (const auto& ref : fields) {
            if (Field* field = ref.get(); field != nullptr && !ValidateField(*field)) return false;
        }
        return true;
    }

    bool IsInputValid(const std::string& id) override {
        for (const auto& ref : fields) {
            Field* field = ref.get();
            if (field == nullptr || field->Id != id) continue;
            SanitizeField(*field);
            return ValidateField(*field);
        }
        return false;
    }

    // One line per failing validator; nothing is sanitized here.
    std::string GetErrorMessage() override {
        std::string message;
        for (const auto& ref : fields) {
            Field* field = ref.get();
            if (field == nullptr) continue;
            for (InputValidator* validator : field->gameObject()->template GetComponents<InputValidator>()) {
                if (!validator->IsValid()) message += validator->GetErrorMessage() + "\n";
            }
        }
        return message;
    }

    // The texts as shown: a field still showing its placeholder gives the placeholder.
    std::map<std::string, std::string> GetValues() override {
        std::map<std::string, std::string> values;
        for (const auto& ref : fields) {
            if (Field* field = ref.get()) values[field->Id] = field->Text();
        }
        return values;
    }

    // A submit from the screen's own button, which may be tapped in the frame of the last keys:
    // the selected field takes them first, so that the submit finds everything typed.
    void SubmitTypedText() {
        KeyboardHandler* keyboard = keyboardHandler_.get();
        if (keyboard != nullptr && keyboard->keyboard() && currentSelected_.get() != nullptr) {
            keyboard->TakeTypedText();
            lastKeyboardInput_ = keyboard->GetInput();
            OnKeyboardInput(keyboard->GetInput());
        }
        submit_.Raise(std::string());
    }

    // Never raised by the form itself.
    Engine::Signal<>& Selected() { return selected_; }
    Engine::Signal<std::string>& InputChanged() { return inputChanged_; }
    Engine::Signal<std::string>& Submit() { return submit_; }
    Engine::Signal<std::string>& Cancelled() { return cancelled_; }

    Field* currentSelected() const { return currentSelected_.get(); }

protected:
    void Start() override {
        subscriptions_.clear();
        for (const auto& ref : fields) {
            if (Field* field = ref.get()) {
                subscriptions_.push_back(
                    field->Selected().Subscribe([this](Field* f) { OnFieldSelected(f); }));
            }
        }
        keyboardHandler_ = Engine::Ref<KeyboardHandler>(GetComponent<KeyboardHandler>());
        KeyboardHandler* keyboard = keyboardHandler_.get();
        if (keyboard == nullptr) return;
        keyboard->SetMultiline(false);
        // Done carries the keys of its own frame, which the frame's Input has not brought yet: the
        // field takes them first, so that a submit reading the fields finds all that was typed.
        subscriptions_.push_back(keyboard->Done().Subscribe([this](const std::string& text) {
            if (text != lastKeyboardInput_) OnKeyboardInput(text);
            submit_.Raise(text);
        }));
        subscriptions_.push_back(keyboard->Input().Subscribe([this](const std::string& text) {
            lastKeyboardInput_ = text;
            OnKeyboardInput(text);
        }));
        // The game's keyboard reports a cancel with the empty text; the support keyboard with what
        // was typed, which the field keeps.
        subscriptions_.push_back(keyboard->Cancelled().Subscribe([this](const std::string& text) {
            cancelled_.Raise(text);
            OnKeyboardInput(text);
        }));
    }

private:
    void OnFieldSelected(Field* field) {
        if (Field* current = currentSelected_.get()) current->Deselect();
        currentSelected_ = Engine::Ref<Field>(field);
        if (field == nullptr) return;
        field->Select();
        const std::string text = field->Text();
        // The keyboard never starts on the placeholder.
        if (KeyboardHandler* keyboard = keyboardHandler_.get())
            keyboard->Show(text != field->DefaultValue() ? text : std::string());
    }

    void OnKeyboardInput(const std::string& text) {
        Field* field = currentSelected_.get();
        if (field == nullptr) return;
        const bool changed = field->Text() != text;
        field->SetText(text);
        if (changed) inputChanged_.Raise(text);
    }

    static void SanitizeField(Field& field) {
        for (Sanitizer* sanitizer : field.gameObject()->template GetComponents<Sanitizer>())
            sanitizer->Sanitize();
    }

    // The first failing validator decides; a field without validators is valid.
    static bool ValidateField(Field& field) {
        for (InputValidator* validator : field.gameObject()->template GetComponents<InputValidator>()) {
            if (!validator->IsValid()) return false;
        }
        return true;
    }

    Engine::Ref<KeyboardHandler> keyboardHandler_;
    Engine::Ref<Field> currentSelected_;
    std::string lastKeyboardInput_;
    std::vector<Engine::Subscription> subscriptions_;
    Engine::Signal<> selected_;
    Engine::Signal<std::string> inputChanged_;
    Engine::Signal<std::string> submit_;
    Engine::Signal<std::string> cancelled_;
};

// The game's own forms, over its counter-showing fields.
class InputFieldsForm : public BasicInputFieldsForm<InputField, InputSanitizer> {
public:
    InputFieldsForm() = default;
    InputFieldsForm(const InputFieldsForm&) = default;
};

} // namespace KorvaneModules::RichText

namespace KorvaneModules::UserSupportForCanvas::View {

using UserSupport::CanvasInputEmojiSanitizer;
using UserSupport::CanvasInputField;
using UserSupport::CanvasInputFieldAccessorBase;
using UserSupport::CanvasInputSanitizer;
using UserSupport::ICanvasInputFieldsForm;
using UserSupport::ICanvasInputSanitizer;
using UserSupport::ICanvasInputValidator;
// The game's validators already read the support field of their object.
using CanvasInputValidator = RichText::InputValidator;
using CanvasInputDefaultOrEmptyValidator = RichText::InputDefaultOrEmptyValidator;
using CanvasInputEmailValidator = RichText::InputEmailValidator;

// The support screens' forms: their fields are support fields, their keyboard the support keyboard
// on the form's own object.
class CanvasInputFieldsForm : public RichText::BasicInputFieldsForm<CanvasInputField, CanvasInputSanitizer> {
public:
    CanvasInputFieldsForm() = default;
    CanvasInputFieldsForm(const CanvasInputFieldsForm&) = default;
};

// The label of a form's submit control.
class SubmitButton : public Engine::ScriptBehaviour {
public:
    SubmitButton() = default;
    SubmitButton(const SubmitButton& other) : ScriptBehaviour(other), title(other.title) {}

    Engine::Ref<Engine::UI::RichTextLabel> title;
    std::string Title() const { return title.get() != nullptr ? title.get()->text() : std::string(); }
    void SetTitle(const std::string& value) {
        if (auto* label = title.get()) label->SetText(value);
    }
};

} // namespace KorvaneModules::UserSupportForCanvas::View
