/*
 * Runs one on-screen keyboard session by polling: Show opens the keyboard, and later updates turn
 * its text and status into the Input, Cancelled and Done signals. Update reports the copy of the
 * text that LateUpdate took in the frame before, so Input trails the keyboard by a frame unless
 * TakeTypedText refreshes the copy first. The input line at the end polls the current keyboard
 * itself and asks the handler only which keyboard it opened.
 */
#include "ui/keyboard/KeyboardHandler.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/loop/Input.h"
#include "platform/engine/loop/KeyCode.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/TouchScreenKeyboard.h"

namespace KorvaneModules::RichText {

using Engine::UI::TouchScreenKeyboard;

void KeyboardHandler::Show(const std::string& input) {
    isDone_ = false;
    inputText_ = input;
    TouchScreenKeyboard::SetHideInput(false);
    keyboard_ =
        TouchScreenKeyboard::Open(inputText_, TouchScreenKeyboard::KeyboardType::Default, true, multiline_);
    keyboard_->SetCharacterLimit(characterLimit_);
}

void KeyboardHandler::Hide() {
    if (keyboard_ && keyboard_->active()) keyboard_->SetActive(false);
}

void KeyboardHandler::TakeTypedText() {
    if (keyboard_ && !isDone_) inputText_ = keyboard_->text();
}

void KeyboardHandler::Update() {
    if (keyboard_ && !isDone_) {
        // Raised before the status is read: if "ab" was copied last frame and "abc" is there when
        // Done arrives, Input carries "ab" and only Done carries "abc".
        input_.Raise(inputText_);
        switch (keyboard_->status()) {
        case TouchScreenKeyboard::Status::Visible:
            break;
        case TouchScreenKeyboard::Status::Canceled:
        case TouchScreenKeyboard::Status::LostFocus:
            // Stays reporting: a cancelled keyboard repeats Input and Cancelled each frame.
            if (keepsTextOnCancel_) {
                inputText_ = keyboard_->text();
            } else {
                // The keyboard is emptied along with the copy, since LateUpdate would otherwise
                // bring the old text back.
                keyboard_->SetText("");
                inputText_.clear();
            }
            cancelled_.Raise(inputText_);
            break;
        case TouchScreenKeyboard::Status::Done:
            inputText_ = keyboard_->text();
            done_.Raise(keyboard_->text());
            // Stops Update and TakeTypedText for this keyboard until the next Show, so Done is
            // raised once.
            isDone_ = true;
            break;
        }
    }
    // Comes after the status switch, so a status changed by this closing is reported at the next
    // update.
    if (Engine::Input::GetMouseButtonDown(0) || Engine::Input::GetKeyDown(Engine::KeyCode::Escape)) Hide();
}

void KeyboardHandler::LateUpdate() {
    if (keyboard_) inputText_ = keyboard_->text();
}

} // namespace KorvaneModules::RichText

void KeyboardInputLine::Refresh() {
    using Engine::UI::TouchScreenKeyboard;
    const std::shared_ptr<TouchScreenKeyboard> keyboard = TouchScreenKeyboard::current();
    const KorvaneModules::RichText::KeyboardHandler* owner = handler.get();
    const bool open = keyboard && keyboard->active() && !TouchScreenKeyboard::hideInput() &&
                      (owner == nullptr || owner->keyboard() == keyboard);
    if (Engine::UI::Text* shown = label.get(); shown != nullptr && open)
        shown->SetText(keyboard->text().empty() ? placeholder : keyboard->text());
    if (Engine::GameObject* shownLine = line.get(); shownLine != nullptr && shownLine->activeSelf() != open)
        shownLine->SetActive(open);
}
