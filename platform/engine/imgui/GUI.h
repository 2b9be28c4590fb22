#pragma once

#include "platform/engine/core/Signal.h"
#include "platform/engine/math/Color.h"
#include "platform/engine/math/Rect.h"
#include "platform/engine/math/Vector2.h"
#include "platform/engine/ui/Text.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine {

class Texture2D;

// How a control draws its text. A font size of 0 means the default size.
struct GUIStyle {
    static constexpr int kDefaultFontSize = 14;

    int fontSize = 0;
    UI::FontStyle fontStyle = UI::FontStyle::Normal;
    UI::TextAnchor alignment = UI::TextAnchor::UpperLeft;
    bool wordWrap = false;

    int EffectiveFontSize() const { return fontSize > 0 ? fontSize : kDefaultFontSize; }
    // The text's size with this style: the same fixed metric as canvas text, so a layout is the
    // same headless and in a window.
    Vector2 CalcSize(const std::string& text) const;
};

// The styles controls use when given none; tools change them for the controls that follow.
struct GUISkin {
    GUIStyle label;
    GUIStyle button{.alignment = UI::TextAnchor::MiddleCenter};
    GUIStyle textField{.alignment = UI::TextAnchor::MiddleLeft};
};

// One control drawn this frame, as the game asked for it. Rectangles are in screen pixels with the
// origin at the top left and y running down.
struct GUICall {
    enum class Kind { Texture, Label, Button, TextField };

    Kind kind = Kind::Texture;
    Rect rect;
    Color color = Color::white; // the GUI colour when it was drawn
    bool enabled = true;
    std::string text;
    GUIStyle style;
    std::shared_ptr<Texture2D> texture; // Texture only
    bool clicked = false;               // Button: the pointer clicked it this frame
    bool focused = false;               // TextField: it has the keyboard
};

// The engine's immediate-mode GUI: drawers registered with AddDrawer run once per frame, after the
// late updates and before the frame is drawn; each control they call is recorded (what the frame
// shows, and what tests read) and answers the pointer at once. A click is a press and a release
// inside the same control; the first enabled control under it in drawing order takes it. While the
// GUI is disabled controls draw greyed and ignore the pointer and the keyboard.
class GUI {
public:
    static Color color();
    static void SetColor(Color c);
    static bool enabled();
    static void SetEnabled(bool value);
    static GUISkin& skin();

    // The texture over the rectangle, tinted by the GUI colour.
    static void DrawTexture(Rect rect, const std::shared_ptr<Texture2D>& texture);
    // A rectangle of one colour: the GUI colour set to it, the white texture, the colour back to
    // opaque white.
    static void DrawRect(Rect rect, Color c);
    static void Label(Rect rect, const std::string& text);
    static void Label(Rect rect, const std::string& text, const GUIStyle& style);
    // True in the frame the control is clicked.
    static bool Button(Rect rect, const std::string& text);
    static bool Button(Rect rect, const std::string& text, const GUIStyle& style);
    // The text as edited this frame: a click gives the field the keyboard, typed text appends,
    // Backspace removes the last character, Return, Escape or a click elsewhere lets go.
    static std::string TextField(Rect rect, const std::string& text);
    static std::string TextField(Rect rect, const std::string& text, const GUIStyle& style);

    // Drawers run in (order, registration) order; the subscription owns the registration.
    [[nodiscard]] static Subscription AddDrawer(std::function<void()> onGUI, int order = 0);
    // One GUI frame: reads the pointer (the scripted click first, else the mouse), forgets the last
    // frame's controls and runs the drawers. The Player calls it every frame.
    static void RunFrame();
    // The controls of the last frame, in drawing order.
    static const std::vector<GUICall>& calls();

    // A click at a point (top-left origin) that the next frame sees in place of the mouse.
    static void ScriptClick(Vector2 position);
    // Text typed into the focused field in the next frame, in place of the keyboard.
    static void ScriptText(std::string text);

    // Forgets the drawers' state: colour, enabled state, skin, focus, pending scripts and calls.
    // The drawers stay registered.
    static void Reset();
};

} // namespace Engine
