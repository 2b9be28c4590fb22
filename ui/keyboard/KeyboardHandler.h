#pragma once

#include "platform/engine/core/Component.h"
#include "platform/engine/core/Forward.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Signal.h"
#include "platform/engine/ui/Forward.h"

#include <memory>
#include <string>

namespace KorvaneModules::RichText {

// Opens the on-screen keyboard on a text, reports its text every frame while it is open, then
// Done once or Cancelled, and closes it when the player taps elsewhere or presses Escape.
class KeyboardHandler : public Engine::ScriptBehaviour {
public:
    KeyboardHandler() = default;
    KeyboardHandler(const KeyboardHandler& other)
        : ScriptBehaviour(other), multiline_(other.multiline_), characterLimit_(other.characterLimit_),
          keepsTextOnCancel_(other.keepsTextOnCancel_) {}

    void Show(const std::string& input);
    void Hide();
    const std::string& GetInput() const { return inputText_; }
    // The keyboard's text now: the keys of this frame reach the keyboard before any update, but
    // reach Input only at this handler's next update.
    void TakeTypedText();

    // Both apply to the next Show.
    bool Multiline() const { return multiline_; }
    void SetMultiline(bool value) { multiline_ = value; }
    int CharacterLimit() const { return characterLimit_; }
    void SetCharacterLimit(int value) { characterLimit_ = value; }

    Engine::Signal<std::string>& Done() { return done_; }
    Engine::Signal<std::string>& Input() { return input_; }
    Engine::Signal<std::string>& Cancelled() { return cancelled_; }

    const std::shared_ptr<Engine::UI::TouchScreenKeyboard>& keyboard() const { return keyboard_; }

protected:
    void Update() override;
    // After the frame's updates, as the engine's interface events: the text as the keyboard has it.
    void LateUpdate() override;

    // A cancelled keyboard reports what was typed instead of emptying it.
    void KeepTextOnCancel() { keepsTextOnCancel_ = true; }

private:
    Engine::Signal<std::string> done_;
    Engine::Signal<std::string> input_;
    Engine::Signal<std::string> cancelled_;
    std::string inputText_;
    std::shared_ptr<Engine::UI::TouchScreenKeyboard> keyboard_;
    bool isDone_ = false;
    bool multiline_ = true;
    int characterLimit_ = 0;
    bool keepsTextOnCancel_ = false;
};

} // namespace KorvaneModules::RichText

// The support screens' keyboard: a cancelled or unfocused keyboard keeps the typed text and reports
// it, every frame, until the next Show.
class CanvasKeyboardHandler : public KorvaneModules::RichText::KeyboardHandler {
public:
    CanvasKeyboardHandler() { KeepTextOnCancel(); }
    CanvasKeyboardHandler(const CanvasKeyboardHandler&) = default;
};

// The line a phone's keyboard shows above its keys, for the desktop, which has no on-screen
// keyboard: while the keyboard opened last is active and its input line is not hidden, `line` is
// shown with the keyboard's text (or `placeholder` while it is empty); with a `handler`, only for
// the keyboard that handler opened. Without it the player types into a keyboard nobody sees.
class KeyboardInputLine : public Engine::ScriptBehaviour {
public:
    KeyboardInputLine() = default;
    KeyboardInputLine(const KeyboardInputLine& other)
        : ScriptBehaviour(other), handler(other.handler), line(other.line), label(other.label),
          placeholder(other.placeholder) {}

    Engine::Ref<KorvaneModules::RichText::KeyboardHandler> handler;
    Engine::Ref<Engine::GameObject> line;
    Engine::Ref<Engine::UI::Text> label;
    std::string placeholder;

protected:
    void Start() override { Refresh(); }
    // After the handlers' updates, so a keyboard closed by this frame's tap is hidden at once.
    void LateUpdate() override { Refresh(); }

private:
    void Refresh();
};
