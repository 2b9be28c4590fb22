#pragma once

// The UI as a player meets it, read from the scene: which views are shown, bottom to top, what
// each draws and where on the screen, and the checks that hold on every screen of the game.
//
// The words the checks use, in terms of the UI toolkit:
// - drawn: a graphic that is active and enabled, on a root canvas a camera draws (an overlay
//   canvas, or a camera-space one whose enabled camera takes the graphic's layer), not faded out
//   by its colour or canvas groups, and not clipped away by the masks above it;
// - view: a root canvas, named by its object ("PauseView" for "PauseView(Clone)"); the screen is
//   the views in draw order, e.g. "GameboardCoreView > PauseView";
// - button: a drawn Button or Toggle that does not cover the whole screen (a full-screen button is
//   an input blocker behind a dialog, not something a player reads);
// - label: a drawn Text or RichTextLabel on the button or below it with visible characters;
//   icon: a drawn Image with a sprite or RawImage with a texture on the button or below it;
// - modal dialog: a view above the bottom one that asks for an answer (a drawn, interactable
//   control that does not cover the screen) and blocks the input to every view below it: it, or
//   a backdrop view right beneath it, draws a raycast target covering the screen;
// - safe area: where interactive views stay, the screen's safe area as the game's safe-area panels
//   apply it (the side insets whole, only part of the top and bottom ones: a phone's rounded
//   corners and home bar leave room the game may use).

#include "platform/engine/core/Forward.h"
#include "platform/engine/math/Rect.h"
#include "platform/engine/math/Vector2.h"
#include "platform/engine/ui/Forward.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Engine {
class Camera;
} // namespace Engine

namespace TestSupport::Journeys {

// A rectangle's place on the screen, in pixels from the bottom-left.
Engine::Rect ScreenRect(const Engine::UI::RectTransform& rect);
// Where the graphic shows after the masks above it; an empty rectangle when it does not show.
Engine::Rect VisibleScreenRect(const Engine::UI::Graphic& graphic);
bool IsDrawn(const Engine::UI::Graphic& graphic);
// The object's name without the "(Clone)" of an instantiated template.
std::string ShortName(const Engine::GameObject& object);
// From the root view down, e.g. "PauseView/Indent/ReturnHomeSettingsToggleButton".
std::string PathOf(const Engine::GameObject& object);

struct ShownView {
    Engine::GameObject* root = nullptr;
    Engine::UI::Canvas* canvas = nullptr;
    std::string name;
    bool modal = false;
    // Its own full-screen backdrop takes every tap its controls do not: what lies beneath is out of reach.
    bool blocks = false;
    // Blocks the screen with nothing to answer: the backdrop of the dialog right above it.
    bool backdrop = false;
    // Draws over the whole screen with nothing to answer: on top, a curtain of a transition.
    bool curtain = false;
};

// While one lives, what is drawn is read once a frame and kept until the engine steps the next: a
// journey asks about the screen many times a frame, and each reading of the whole tree costs more
// than the frame itself under the sanitizers. A player sees only frames, so what a test changes
// between two of them shows at the next; Forget() reads it again at once (a test that builds a
// scene by hand between frames). Without one, each question reads the tree anew.
class OncePerFrame {
public:
    OncePerFrame();
    ~OncePerFrame();
    OncePerFrame(const OncePerFrame&) = delete;
    OncePerFrame& operator=(const OncePerFrame&) = delete;
    static void Forget();

    struct Kept;
    static Kept*& Current();

private:
    std::unique_ptr<Kept> kept_;
    Kept* outer_;
};

// The views that draw something, bottom first.
std::vector<ShownView> ShownViews();
// Their names alone, read without the rectangles of everything drawn: cheap enough for a wait to
// ask on every frame.
std::vector<std::string> ShownViewNames();
// A transition's curtain hides the screen: the views under it are not what the player sees.
bool CurtainDrawn();
// "MainView > LivesView": the shown views' names, bottom first.
std::string ScreenName(const std::vector<ShownView>& views);
std::string ScreenName();

// The drawn object of that name, searched from the top view down; null when none is drawn.
Engine::GameObject* FindDrawn(const std::string& name);
// Where a player taps to hit the object: the centre of its drawn rectangle.
Engine::Vector2 TapPoint(const Engine::GameObject& object);
// The object that takes a tap at the point (the top-most raycast target), or null.
Engine::GameObject* TopTarget(Engine::Vector2 screenPoint);
bool IsInside(const Engine::GameObject& object, const Engine::GameObject& ancestor);

// The safe area as the game's safe-area panels apply it by default.
Engine::Rect InteractiveArea();

// The texts drawn on or below the object (all of them for null), without their rich-text tags.
std::vector<std::string> DrawnTexts(const Engine::GameObject* under = nullptr);
bool AnyDrawnTextContains(const std::string& part, const Engine::GameObject* under = nullptr);

// The drawn buttons and their texts, for a failure message that says what was on screen.
std::string DescribeButtons();

// One broken rule on one screen.
struct Violation {
    std::string check;  // which rule
    std::string screen; // ScreenName()
    std::string view;   // the view object the rule is about, by path
    std::string detail;
};

// The tree rules: every drawn button shows a label or an icon; every drawn graphic lies inside
// the screen (unless it covers it whole, as backgrounds do) and every interactive one inside the
// safe area; at most one modal dialog, and the top one takes the taps on its controls.
std::vector<Violation> CheckScreen();

// The drawn texts that show an internal name where a player's words belong: a text that is one of
// `ids` as a whole (an item id, a feature type, a placeholder's abbreviation), a word of it that is
// one of `ids` and reads as code (CamelCase with a second capital, or with a digit, "_" or "|"), a
// "Domain|Item" form, a snake_case id such as "avatar_fox", an object template's path, or a
// plain label's raw coin marker "[C]".
std::vector<Violation> CheckNoInternalIds(const std::set<std::string>& ids);

// A number that changes when a shown view's drawn rectangles change: equal on two frames means
// the UI stands still.
std::size_t LayoutSignature();

} // namespace TestSupport::Journeys
