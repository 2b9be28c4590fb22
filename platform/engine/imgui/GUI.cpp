/*
 * Runs an immediate-mode GUI on one shared state. RunFrame gathers the frame's pointer and
 * keyboard input, then raises the drawers, which call the controls. A control answers its caller
 * at once, taking the click or the typed text if it is due, and appends a record of what to draw.
 * The records stay readable through calls() until the next RunFrame or Reset clears them.
 */
#include "platform/engine/imgui/GUI.h"

#include "platform/engine/core/Debug.h"
#include "platform/engine/loop/Input.h"
#include "platform/engine/loop/KeyCode.h"
#include "platform/engine/loop/Screen.h"
#include "platform/engine/render/Texture2D.h"

#include <algorithm>
#include <exception>

namespace Engine {
namespace {

// pressAt and focusedField carry over between frames, as a press may be held and a field keeps the
// keyboard. The click, typing and field-count values are set afresh by RunFrame.
struct GuiState {
    Color color = Color::white;
    bool enabled = true;
    GUISkin skin;
    Signal<> drawers;
    std::vector<GUICall> calls;

    // The pointer of this frame: where the press began and, in the frame of the release, where it
    // ended. A click belongs to the first control holding both points.
    std::optional<Vector2> pressAt;
    std::optional<Vector2> releaseAt;
    bool clickTaken = false;
    bool fieldClicked = false;
    // Scripted input waits here for the next RunFrame, which uses it once in place of the real
    // mouse or keyboard.
    std::optional<Vector2> scriptedClick;
    std::optional<std::string> scriptedText;
    std::string typed;
    bool backspace = false;
    bool letGo = false;

    // Text fields are told apart by their order in the frame, as nothing else names them.
    int fieldIndex = 0;
    // The index of the field that has the keyboard, or -1 for none. Since it counts calls, drawers
    // need to issue their fields in a steady order for the focus to stay with the same one.
    int focusedField = -1;
};

GuiState& S() {
    static GuiState state;
    return state;
}

// Takes the frame's click when it lies in the rectangle.
bool TakeClick(const Rect& rect) {
    // Where controls overlap, the one called first wins. A press inside and a release outside, or
    // the reverse, clicks nothing.
    GuiState& s = S();
    if (!s.enabled || s.clickTaken || !s.releaseAt || !s.pressAt) return false;
    if (!rect.Contains(*s.pressAt) || !rect.Contains(*s.releaseAt)) return false;
    s.clickTaken = true;
    return true;
}

// Copies the current tint and enabled state, so later changes do not affect calls already
// recorded. The reference points into a vector and may dangle after the next Record; callers use
// it at once to fill in their one extra field.
GUICall& Record(GUICall::Kind kind, Rect rect, std::string text, const GUIStyle& style) {
    GuiState& s = S();
    GUICall& call = s.calls.emplace_back();
    call.kind = kind;
    call.rect = rect;
    call.color = s.color;
    call.enabled = s.enabled;
    call.text = std::move(text);
    call.style = style;
    return call;
}

// Removes the last UTF-8 character.
void PopCharacter(std::string& text) {
    while (!text.empty()) {
        const auto byte = static_cast<unsigned char>(text.back());
        text.pop_back();
        // Continuation bytes have the form 10xxxxxx, so removal goes on until a byte of another
        // form is gone. For C3 A9, A9 is dropped and the loop continues; C3 is dropped and ends
        // it.
        if ((byte & 0xC0) != 0x80) break;
    }
}

} // namespace

// Estimates the size from character counts, not from glyph widths. UTF-8 continuation bytes are
// not counted. "ab\ncde" measures 3 characters by 2 lines; an empty text has no width but still
// one line of height.
Vector2 GUIStyle::CalcSize(const std::string& text) const {
    const float em = static_cast<float>(EffectiveFontSize());
    std::size_t longest = 0;
    std::size_t lines = 1;
    std::size_t current = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (text[i] == '\n') {
            longest = std::max(longest, current);
            current = 0;
            ++lines;
        } else if ((byte & 0xC0) != 0x80) {
            ++current;
        }
    }
    longest = std::max(longest, current);
    return {static_cast<float>(longest) * em * UI::Text::kAdvancePerEm,
            static_cast<float>(lines) * em * UI::Text::kLineHeightPerEm};
}

Color GUI::color() {
    return S().color;
}
void GUI::SetColor(Color c) {
    S().color = c;
}
bool GUI::enabled() {
    return S().enabled;
}
void GUI::SetEnabled(bool value) {
    S().enabled = value;
}
GUISkin& GUI::skin() {
    return S().skin;
}

void GUI::DrawTexture(Rect rect, const std::shared_ptr<Texture2D>& texture) {
    if (!texture) return;
    Record(GUICall::Kind::Texture, rect, {}, {}).texture = texture;
}

void GUI::DrawRect(Rect rect, Color c) {
    // The tint applies to this one record; afterwards it is white, whatever it was before the
    // call.
    SetColor(c);
    DrawTexture(rect, Texture2D::whiteTexture());
    SetColor(Color::white);
}

void GUI::Label(Rect rect, const std::string& text) {
    Label(rect, text, S().skin.label);
}
void GUI::Label(Rect rect, const std::string& text, const GUIStyle& style) {
    Record(GUICall::Kind::Label, rect, text, style);
}

bool GUI::Button(Rect rect, const std::string& text) {
    return Button(rect, text, S().skin.button);
}
bool GUI::Button(Rect rect, const std::string& text, const GUIStyle& style) {
    // A disabled button is still recorded, but TakeClick refuses it, so it answers false and
    // leaves the click to others.
    const bool clicked = TakeClick(rect);
    Record(GUICall::Kind::Button, rect, text, style).clicked = clicked;
    return clicked;
}

std::string GUI::TextField(Rect rect, const std::string& text) {
    return TextField(rect, text, S().skin.textField);
}
// Keeps no text of its own: the caller stores the answer and passes it back next frame, or the
// edit is lost.
std::string GUI::TextField(Rect rect, const std::string& text, const GUIStyle& style) {
    GuiState& s = S();
    // Counted even when the GUI is disabled, so that the fields after this one keep their numbers.
    const int index = s.fieldIndex++;
    if (TakeClick(rect)) {
        s.focusedField = index;
        s.fieldClicked = true;
    }
    std::string edited = text;
    // Evaluated after the click, so a field clicked in this frame already receives this frame's
    // typing.
    const bool focused = s.enabled && s.focusedField == index;
    if (focused) {
        if (s.backspace) PopCharacter(edited);
        for (const char c : s.typed) {
            if (c == '\b') {
                PopCharacter(edited);
            } else if (c != '\n' && c != '\r') {
                edited += c;
            }
        }
        // Focus is dropped after the edits, so text typed in the same frame as Return or Escape is
        // kept.
        if (s.letGo) s.focusedField = -1;
    }
    Record(GUICall::Kind::TextField, rect, edited, style).focused = focused;
    return edited;
}

// The drawer runs for as long as the returned subscription is held; lower orders draw first.
Subscription GUI::AddDrawer(std::function<void()> onGUI, int order) {
    return S().drawers.Subscribe(std::move(onGUI), order);
}

void GUI::RunFrame() {
    GuiState& s = S();
    s.calls.clear();
    s.clickTaken = false;
    s.fieldClicked = false;
    s.releaseAt.reset();
    s.fieldIndex = 0;
    const auto height = static_cast<float>(Screen::height());
    if (s.scriptedClick) {
        // Press and release in the same frame at the same point make a complete click.
        s.pressAt = s.scriptedClick;
        s.releaseAt = s.scriptedClick;
        s.scriptedClick.reset();
    } else {
        const Vector3 mouse = Input::mousePosition();
        // Mouse y grows upwards while GUI y grows downwards: at a height of 600, a mouse y of 590
        // becomes 10.
        const Vector2 at(mouse.x, height - mouse.y);
        if (Input::GetMouseButtonDown(0)) s.pressAt = at;
        if (Input::GetMouseButtonUp(0)) s.releaseAt = at;
    }
    if (s.scriptedText) {
        s.typed = std::move(*s.scriptedText);
        s.scriptedText.reset();
        s.backspace = false;
        s.letGo = false;
    } else {
        s.typed = Input::inputString();
        s.backspace = Input::GetKeyDown(KeyCode::Backspace);
        s.letGo = Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::Escape);
    }
    // An exception ends the raise, so the drawers after the one that threw are skipped for this
    // frame. Calls recorded up to then remain, and catching here lets the clean-up below still
    // run.
    try {
        s.drawers.Raise();
    } catch (const std::exception& e) {
        Debug::LogError(std::string("A GUI drawer threw: ") + e.what());
    }
    // A click anywhere but on a field moves the keyboard away from the field that had it.
    if (s.releaseAt && !s.fieldClicked) s.focusedField = -1;
    // The press is forgotten only on release, so a button held over many frames still remembers
    // where it went down.
    if (s.releaseAt) s.pressAt.reset();
    // A drawer that left the GUI disabled or tinted must not grey out the next frame's first one.
    s.enabled = true;
    s.color = Color::white;
}

const std::vector<GUICall>& GUI::calls() {
    return S().calls;
}

void GUI::ScriptClick(Vector2 position) {
    S().scriptedClick = position;
}

void GUI::ScriptText(std::string text) {
    S().scriptedText = std::move(text);
}

// Returns everything but the drawers to its initial state; those belong to whoever holds their
// subscriptions.
void GUI::Reset() {
    GuiState& s = S();
    s.color = Color::white;
    s.enabled = true;
    s.skin = GUISkin{};
    s.calls.clear();
    s.pressAt.reset();
    s.releaseAt.reset();
    s.clickTaken = false;
    s.fieldClicked = false;
    s.scriptedClick.reset();
    s.scriptedText.reset();
    s.typed.clear();
    s.backspace = false;
    s.letGo = false;
    s.fieldIndex = 0;
    s.focusedField = -1;
}

} // namespace Engine
