#pragma once

#include <memory>
#include <string>

namespace Engine::UI {

// The on-screen keyboard. One is open at a time: opening another replaces it. On the desktop it
// is fed from the window's text input (typed text, Backspace, Return); tests script it through
// Type, Submit, Cancel and LoseFocus.
class TouchScreenKeyboard {
public:
    enum class Status { Visible = 0, Done = 1, Canceled = 2, LostFocus = 3 };
    enum class KeyboardType { Default = 0, ASCIICapable = 1, NumbersAndPunctuation = 2, EmailAddress = 7 };

    static std::shared_ptr<TouchScreenKeyboard> Open(std::string text,
                                                     KeyboardType type = KeyboardType::Default,
                                                     bool autocorrection = true, bool multiline = false);
    // The keyboard opened last, or nothing.
    static std::shared_ptr<TouchScreenKeyboard> current();
    // Whether the line above the keyboard that echoes the text is hidden.
    static bool hideInput();
    static void SetHideInput(bool hide);
    // Feeds the frame's typed text to the open keyboard; the player calls it each frame.
    static void ProcessFrameInput();
    // Closes and forgets the current keyboard (between tests).
    static void Reset();

    const std::string& text() const { return text_; }
    // Cut to the character limit when it is positive.
    void SetText(std::string text);
    bool active() const { return active_; }
    // Closing a visible keyboard by code reports Done, what was typed kept; opening it again makes
    // it Visible. Escape in a frame's input cancels it.
    void SetActive(bool active);
    Status status() const { return status_; }
    int characterLimit() const { return characterLimit_; }
    void SetCharacterLimit(int limit);
    KeyboardType type() const { return type_; }
    bool autocorrection() const { return autocorrection_; }
    bool multiline() const { return multiline_; }

    // What the player does, on the device or in a test. Each is ignored unless the keyboard is
    // visible. Type appends (a "\b" removes the last character; a line feed submits when single
    // line).
    void Type(const std::string& typed);
    void Submit();
    void Cancel();
    void LoseFocus();

    TouchScreenKeyboard(std::string text, KeyboardType type, bool autocorrection, bool multiline);

private:
    void Close(Status status);

    std::string text_;
    KeyboardType type_;
    bool autocorrection_;
    bool multiline_;
    bool active_ = true;
    Status status_ = Status::Visible;
    int characterLimit_ = 0;
};

} // namespace Engine::UI
