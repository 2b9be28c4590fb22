#pragma once

#include "platform/engine/core/Component.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Signal.h"
#include "ui/input_fields/CanvasInputField.h"
#include "ui/input_fields/InputField.h"

#include <map>
#include <string>
#include <vector>

namespace KorvaneModules::RichText {

class KeyboardHandler;

// The fields of one screen and its keyboard: tapping a field selects it and opens the keyboard
// on its text; keystrokes go into the selected field; the keyboard's Done and Cancel reach the
// screen as Submit and Cancelled.
class InputFieldsForm : public Engine::ScriptBehaviour, public UserSupport::ICanvasInputFieldsForm {
public:
    InputFieldsForm() = default;
    InputFieldsForm(const InputFieldsForm& other) : ScriptBehaviour(other), fields(other.fields) {}

    // In display order.
    std::vector<Engine::Ref<InputField>> fields;

    void SetFieldValues(const std::map<std::string, std::string>& values) override;
    bool IsInputValid() override;
    bool IsInputValid(const std::string& id) override;
    std::string GetErrorMessage() override;
    std::map<std::string, std::string> GetValues() override;

    // Never raised by the form itself.
    Engine::Signal<>& Selected() { return selected_; }
    Engine::Signal<std::string>& InputChanged() { return inputChanged_; }
    Engine::Signal<std::string>& Submit() { return submit_; }
    Engine::Signal<std::string>& Cancelled() { return cancelled_; }

    InputField* currentSelected() const { return currentSelected_.get(); }

protected:
    void Start() override;

private:
    void OnFieldSelected(InputField* field);
    void OnKeyboardInput(const std::string& text);
    static void SanitizeField(InputField& field);
    static bool ValidateField(InputField& field);

    Engine::Ref<KeyboardHandler> keyboardHandler_;
    Engine::Ref<InputField> currentSelected_;
    std::vector<Engine::Subscription> subscriptions_;
    Engine::Signal<> selected_;
    Engine::Signal<std::string> inputChanged_;
    Engine::Signal<std::string> submit_;
    Engine::Signal<std::string> cancelled_;
};

} // namespace KorvaneModules::RichText
