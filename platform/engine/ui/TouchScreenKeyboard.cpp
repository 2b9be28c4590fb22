/*
 * Keeps one current on-screen keyboard in the engine's context and turns a frame's input into
 * edits of its text. ProcessFrameInput reads the input and calls Type, Submit or Cancel, which act
 * only while the status is Visible and end in Close. Text is stored as UTF-8 bytes, but limits and
 * deletions count code points. A closed keyboard stays current, so its text and final status can
 * still be read.
 */
#include "platform/engine/ui/TouchScreenKeyboard.h"

#include "platform/engine/loop/Input.h"
#include "platform/engine/loop/KeyCode.h"
#include "platform/engine/ui/Text.h"
#include "platform/system/Context.h"

namespace Engine::UI {

namespace {

// In the engine's context: each test's context starts with no keyboard open.
struct Shown {
    std::shared_ptr<TouchScreenKeyboard> keyboard;
    bool hideInput = false;
};

std::shared_ptr<TouchScreenKeyboard>& Current() {
    return System::Context::Get<Shown>().keyboard;
}

bool& HideInputFlag() {
    return System::Context::Get<Shown>().hideInput;
}

// Code points, not bytes, are cut and deleted.
void PopCodePoint(std::string& s) {
    // Continuation bytes have the form 10xxxxxx, so bytes are removed until one of another form,
    // the first byte of the code point, is gone. For "é" (C3 A9), A9 goes and the loop continues,
    // then C3 goes and it stops.
    while (!s.empty()) {
        const auto c = static_cast<unsigned char>(s.back());
        s.pop_back();
        if ((c & 0xC0) != 0x80) break;
    }
}

std::string CutToCodePoints(const std::string& s, std::size_t limit) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        // The count moves only on the first byte of a code point. For "aéb" with limit 2 those
        // bytes are at 0, 1 and 3; at 3 the count is already 2, so the first three bytes, "aé",
        // are returned.
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80 && n++ == limit) return s.substr(0, i);
    }
    return s;
}

} // namespace

TouchScreenKeyboard::TouchScreenKeyboard(std::string text, KeyboardType type, bool autocorrection,
                                         bool multiline)
    : text_(std::move(text)), type_(type), autocorrection_(autocorrection), multiline_(multiline) {}

std::shared_ptr<TouchScreenKeyboard> TouchScreenKeyboard::Open(std::string text, KeyboardType type,
                                                               bool autocorrection, bool multiline) {
    // A caller may still hold the replaced keyboard, so it is marked inactive before the slot is
    // overwritten.
    if (auto& previous = Current(); previous && previous->active_) previous->active_ = false;
    Current() = std::make_shared<TouchScreenKeyboard>(std::move(text), type, autocorrection, multiline);
    return Current();
}

std::shared_ptr<TouchScreenKeyboard> TouchScreenKeyboard::current() {
    return Current();
}
bool TouchScreenKeyboard::hideInput() {
    return HideInputFlag();
}
void TouchScreenKeyboard::SetHideInput(bool hide) {
    HideInputFlag() = hide;
}

void TouchScreenKeyboard::Reset() {
    Current().reset();
    HideInputFlag() = false;
}

void TouchScreenKeyboard::ProcessFrameInput() {
    const auto& keyboard = Current();
    if (!keyboard || keyboard->status_ != Status::Visible) return;
    // Escape backs out of the typing; a click elsewhere (the screen closing it by code) keeps it.
    if (Input::GetKeyDown(KeyCode::Escape)) {
        keyboard->Cancel();
        return;
    }
    // Typed text goes in before Backspace and Return are looked at, so text from the frame of a
    // Return is part of what is submitted. If the text itself held a line feed, the keyboard is
    // already closed and the later calls do nothing.
    if (!Input::inputString().empty()) keyboard->Type(Input::inputString());
    if (Input::GetKeyDown(KeyCode::Backspace)) keyboard->Type("\b");
    if (!keyboard->multiline_ &&
        (Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::KeypadEnter)))
        keyboard->Submit();
}

void TouchScreenKeyboard::SetText(std::string text) {
    text_ = characterLimit_ > 0 ? CutToCodePoints(text, static_cast<std::size_t>(characterLimit_))
                                : std::move(text);
}

void TouchScreenKeyboard::SetActive(bool active) {
    // Because of this check, SetActive(false) after Cancel leaves the status Canceled instead of
    // turning it into Done.
    if (active == active_) return;
    if (active) {
        active_ = true;
        status_ = Status::Visible;
    } else {
        // A desktop text entry closed by a click elsewhere keeps what was typed, as a text box
        // does: the player's next click (a confirm button) must find the text still there.
        Close(status_ == Status::Visible ? Status::Done : status_);
    }
}

void TouchScreenKeyboard::SetCharacterLimit(int limit) {
    characterLimit_ = limit;
    // Setting the text again applies a lower limit at once. Raising the limit later does not bring
    // the cut text back.
    SetText(text_);
}

void TouchScreenKeyboard::Type(const std::string& typed) {
    if (status_ != Status::Visible) return;
    for (std::size_t i = 0; i < typed.size(); ++i) {
        const char c = typed[i];
        if (c == '\b') {
            PopCodePoint(text_);
        } else if ((c == '\n' || c == '\r') && !multiline_) {
            // What follows the line break is dropped: "ab\ncd" on a single-line keyboard ends as
            // "ab" with Done.
            Submit();
            return;
        } else {
            std::size_t end = i + 1;
            // The bytes of one code point are gathered and appended together, so the limit cannot
            // split a character.
            while (end < typed.size() && (static_cast<unsigned char>(typed[end]) & 0xC0) == 0x80)
                ++end;
            // A full text skips the character but the loop goes on, as a later "\b" can make room:
            // with limit 2, "abc\bd" gives "ad".
            if (characterLimit_ <= 0 || Text::CodePointCount(text_) < characterLimit_)
                text_.append(typed, i, end - i);
            i = end - 1;
        }
    }
}

void TouchScreenKeyboard::Submit() {
    if (status_ == Status::Visible) Close(Status::Done);
}

void TouchScreenKeyboard::Cancel() {
    if (status_ == Status::Visible) Close(Status::Canceled);
}

void TouchScreenKeyboard::LoseFocus() {
    if (status_ == Status::Visible) Close(Status::LostFocus);
}

void TouchScreenKeyboard::Close(Status status) {
    status_ = status;
    active_ = false;
}

} // namespace Engine::UI
