/*
 * Drives the immediate-mode GUI through a headless player and checks what it records, who gets
 * clicks and typing, and what reaches the draw list. A fixture test stores a lambda in draw,
 * queues scripted or Input events and steps a frame; the registered drawer then runs the lambda,
 * and the controls return their results inside that step. GUI::calls() holds the records of the
 * latest frame alone, so it is read before the next step. The last tests carry those records on
 * into DrawList::Build and, where SDL can render offscreen, into pixels.
 */
#include "platform/engine/imgui/GUI.h"

#include "platform/engine/backend/DrawList.h"
#include "platform/engine/backend/HeadlessBackend.h"
#include "platform/engine/backend/SdlSceneRenderer.h"
#include "platform/engine/loop/Input.h"
#include "platform/engine/player/Player.h"
#include "platform/engine/render/Texture2D.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace GUITest {

namespace {

using namespace Engine;

constexpr int kWidth = 200;
// The worked numbers below depend on this height: GUI rectangles count y from the top, while the
// mouse, the draw list and texture rows count from the bottom.
constexpr int kHeight = 100;

class GUITest : public ::testing::Test {
protected:
    Player player{std::make_unique<HeadlessBackend>(kWidth, kHeight)};
    // Starts as an empty lambda, because calling a std::function that holds nothing throws.
    std::function<void()> draw = [] {};
    // Declared last so that it is destroyed first, while draw and player still exist. The lambda
    // looks draw up at each call, so a test can replace draw between frames without subscribing
    // again.
    Subscription drawer = GUI::AddDrawer([this] { draw(); });

    void Frame() { player.Step(1.0 / 60.0); }
};

TEST_F(GUITest, RecordsEachControlWithTheColourEnabledStateAndStyleItWasDrawnWith) {
    draw = [] {
        GUI::DrawRect({0, 0, 200, 100}, Color(0.3f, 0.3f, 0.3f, 0.8f));
        // A copy, so the larger bold font does not change the skin's own label style.
        GUIStyle big = GUI::skin().label;
        big.fontSize = 20;
        big.fontStyle = UI::FontStyle::Bold;
        GUI::Label({10, 10, 50, 20}, "hello", big);
        // Stays in force for the controls drawn after it, so the button is recorded as disabled
        // and the label before it is not.
        GUI::SetEnabled(false);
        GUI::Button({10, 40, 50, 20}, "grey");
    };
    Frame();
    const auto& calls = GUI::calls();
    ASSERT_EQ(calls.size(), 3u);
    // DrawRect is recorded as a texture call: the white texture tinted with the given colour.
    EXPECT_EQ(calls[0].kind, GUICall::Kind::Texture);
    EXPECT_FLOAT_EQ(calls[0].color.a, 0.8f);
    EXPECT_EQ(calls[0].texture, Texture2D::whiteTexture());
    // The panel sets the colour back, so the label is drawn in white.
    EXPECT_EQ(calls[1].kind, GUICall::Kind::Label);
    EXPECT_EQ(calls[1].color, Color::white);
    EXPECT_EQ(calls[1].style.fontSize, 20);
    EXPECT_EQ(calls[1].style.fontStyle, UI::FontStyle::Bold);
    EXPECT_TRUE(calls[1].enabled);
    EXPECT_EQ(calls[2].kind, GUICall::Kind::Button);
    EXPECT_FALSE(calls[2].enabled);
    EXPECT_EQ(calls[2].style.alignment, UI::TextAnchor::MiddleCenter);
    // The next frame starts enabled again whatever the last drawer left.
    draw = [] { GUI::Label({0, 0, 1, 1}, "x"); };
    Frame();
    ASSERT_EQ(GUI::calls().size(), 1u);
    EXPECT_TRUE(GUI::calls()[0].enabled);
}

TEST_F(GUITest, AScriptedClickGoesToTheFirstEnabledButtonUnderItForOneFrame) {
    struct Case {
        const char* name;
        Vector2 at;
        bool firstEnabled;
        std::vector<bool> expected; // first, second (overlapping at x 40..60), third
    };
    // The first button spans x 10 to 60 and the second x 40 to 90, both at y 10 to 30, so (50, 15)
    // lies in both. The last case tells the two origins apart: (15, 75) is in the third button,
    // but counted from the bottom it would be 25 from the top, inside the first.
    const std::vector<Case> cases = {
        {"inside the first only", {15, 15}, true, {true, false, false}},
        {"where two overlap: the first drawn", {50, 15}, true, {true, false, false}},
        {"where two overlap, the first disabled", {50, 15}, false, {false, true, false}},
        {"outside every button", {150, 90}, true, {false, false, false}},
        {"top-left origin: y counts down", {15, 75}, true, {false, false, true}},
    };
    for (const Case& c : cases) {
        std::vector<bool> clicked;
        const bool firstEnabled = c.firstEnabled;
        // Holds a reference to this pass's clicked, so no frame may run after the pass ends until
        // draw has been replaced.
        draw = [&clicked, firstEnabled] {
            GUI::SetEnabled(firstEnabled);
            clicked.push_back(GUI::Button({10, 10, 50, 20}, "first"));
            GUI::SetEnabled(true);
            clicked.push_back(GUI::Button({40, 10, 50, 20}, "second"));
            clicked.push_back(GUI::Button({10, 70, 50, 20}, "third"));
        };
        GUI::ScriptClick(c.at);
        Frame();
        EXPECT_EQ(clicked, c.expected) << c.name;
        clicked.clear();
        Frame();
        EXPECT_EQ(clicked, (std::vector<bool>{false, false, false})) << c.name << ": the next frame";
    }
}

TEST_F(GUITest, AMouseClickCountsOnlyWhenPressedAndReleasedInsideTheButton) {
    int clicks = 0;
    // Adds up over all frames, so a click reported in two frames would show as one too many.
    draw = [&clicks] { clicks += GUI::Button({10, 10, 50, 20}, "b") ? 1 : 0; };
    // The mouse counts from the bottom left: y 80 is 20 pixels from the top.
    Input::QueueMousePosition({20, 80});
    Input::QueueMouseButton(0, true);
    Frame();
    EXPECT_EQ(clicks, 0) << "a press alone is no click";
    Input::QueueMouseButton(0, false);
    Frame();
    EXPECT_EQ(clicks, 1);
    // Pressed inside, dragged out and released: no click.
    Input::QueueMouseButton(0, true);
    Frame();
    Input::QueueMousePosition({150, 10});
    Input::QueueMouseButton(0, false);
    Frame();
    EXPECT_EQ(clicks, 1);
    // A quick tap, press and release queued together: Input hands the release to the next frame.
    Input::QueueMousePosition({20, 80});
    Input::QueueMouseButton(0, true);
    Input::QueueMouseButton(0, false);
    // The first frame sees only the press and the second the release, so the click counts after
    // the second.
    Frame();
    Frame();
    EXPECT_EQ(clicks, 2);
}

TEST_F(GUITest, ATextFieldTakesTheKeyboardOnAClickAndLetsGoOnAClickElsewhere) {
    std::string a = "12";
    std::string b;
    // Each field's result is stored and passed back in on the next frame, which is how an edit
    // lasts.
    draw = [&] {
        a = GUI::TextField({10, 10, 80, 20}, a);
        b = GUI::TextField({10, 40, 80, 20}, b);
        GUI::Button({100, 70, 50, 20}, "elsewhere");
    };
    GUI::ScriptText("3");
    Frame();
    EXPECT_EQ(a, "12") << "typing reaches no field before one is clicked";
    GUI::ScriptClick({20, 20});
    Frame();
    EXPECT_TRUE(GUI::calls()[0].focused);
    EXPECT_FALSE(GUI::calls()[1].focused);
    // From "12": 3 and 4 give "1234", the backspace takes the 4 away, and 5 gives "1235".
    GUI::ScriptText("34\b5");
    Frame();
    EXPECT_EQ(a, "1235");
    EXPECT_EQ(b, "");
    // A button's click is a click elsewhere too.
    GUI::ScriptClick({120, 80});
    Frame();
    GUI::ScriptText("9");
    Frame();
    EXPECT_EQ(a, "1235");
    EXPECT_FALSE(GUI::calls()[0].focused);
    // The keyboard through Input: text, then Backspace, then Return lets go.
    GUI::ScriptClick({20, 50});
    Frame();
    // The second field goes from "xy" to "x" on Backspace; Return then drops the focus, so the "z"
    // is lost.
    Input::QueueText("xy");
    Frame();
    Input::QueueKey(KeyCode::Backspace, true);
    Frame();
    Input::QueueKey(KeyCode::Backspace, false);
    Input::QueueKey(KeyCode::Return, true);
    Frame();
    Input::QueueText("z");
    Frame();
    EXPECT_EQ(b, "x");
}

TEST_F(GUITest, ADisabledTextFieldIgnoresClicksAndTyping) {
    std::string text = "5";
    draw = [&] {
        // Has to be set in every frame, since each frame starts enabled again. The click at (20,
        // 20) is inside the field, so only this keeps the field from taking the keyboard.
        GUI::SetEnabled(false);
        text = GUI::TextField({10, 10, 80, 20}, text);
    };
    GUI::ScriptClick({20, 20});
    Frame();
    GUI::ScriptText("6");
    Frame();
    EXPECT_EQ(text, "5");
    EXPECT_FALSE(GUI::calls()[0].focused);
}

TEST_F(GUITest, TheDrawListDrawsTheControlsLastWithTheGuiRectanglesTurnedUpsideDown) {
    draw = [] {
        GUI::DrawRect({10, 20, 30, 40}, Color::red);
        GUI::SetEnabled(false);
        GUI::Label({10, 20, 30, 40}, "faded");
    };
    Frame();
    const DrawList list = DrawList::Build();
    // The GUI's commands come last, so they are found by counting from the back; other commands
    // may stand before them.
    ASSERT_GE(list.commands.size(), 2u);
    const DrawCommand& text = list.commands.back();
    const DrawCommand& rect = list.commands[list.commands.size() - 2];
    EXPECT_EQ(rect.source, "GUI");
    ASSERT_EQ(rect.vertices.size(), 4u);
    // 20 from the top of a 100-high screen, 40 high: from 40 to 80 counted from the bottom.
    EXPECT_FLOAT_EQ(rect.vertices[0].position.y, 40.0f);
    EXPECT_FLOAT_EQ(rect.vertices[1].position.y, 80.0f);
    EXPECT_EQ(rect.vertices[0].color, Color::red);
    EXPECT_EQ(text.kind, DrawCommand::Kind::Text);
    EXPECT_EQ(text.lines, std::vector<std::string>{"faded"});
    // The label was drawn while disabled, which shows as half opacity.
    EXPECT_FLOAT_EQ(text.color.a, 0.5f);
}

TEST(GUIStyleTest, MeasuresTextByTheFixedMetricAndWrapsWordsToTheRectangle) {
    GUIStyle style{.fontSize = 20};
    const Vector2 size = style.CalcSize("abcd");
    EXPECT_FLOAT_EQ(size.x, 4 * 20 * UI::Text::kAdvancePerEm);
    EXPECT_FLOAT_EQ(size.y, 20 * UI::Text::kLineHeightPerEm);
    // The newline starts a second line, so the height doubles.
    EXPECT_FLOAT_EQ(style.CalcSize("ab\nabc").y, 2 * 20 * UI::Text::kLineHeightPerEm);

    Player player{std::make_unique<HeadlessBackend>(kWidth, kHeight)};
    style.wordWrap = true;
    // Each character is 11 pixels wide: 70 pixels hold "Hammer" but not "Hammer Bomb".
    Subscription drawer = GUI::AddDrawer([&] { GUI::Label({0, 0, 70, 50}, "Hammer Bomb", style); });
    player.Step(0.016);
    const DrawList list = DrawList::Build();
    const DrawCommand& text = list.commands.back();
    // "Hammer" takes 66 pixels and the whole text 121, so it breaks at the space, which belongs to
    // neither line.
    EXPECT_EQ(text.lines, (std::vector<std::string>{"Hammer", "Bomb"}));
}

TEST_F(GUITest, RendersOffscreenWithThePanelAtTheTopLeft) {
    // The last argument 0 keeps a video driver that the environment has already chosen.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    draw = [] { GUI::DrawRect({0, 0, 50, 25}, Color::red); };
    Frame();
    std::string error;
    auto shot = SdlSceneRenderer::RenderToTexture(DrawList::Build(), kWidth, kHeight, error);
    if (!shot) GTEST_SKIP() << "SDL cannot render offscreen: " << error;
    // Texture rows count from the bottom.
    EXPECT_EQ(shot->GetPixel32(10, kHeight - 5), Color32(255, 0, 0, 255));
    // Row 5 would be red if the picture came out upside down, and x 100 lies to the right of the
    // 50-pixel panel.
    EXPECT_NE(shot->GetPixel32(10, 5), Color32(255, 0, 0, 255));
    EXPECT_NE(shot->GetPixel32(100, kHeight - 5), Color32(255, 0, 0, 255));
}

} // namespace

} // namespace GUITest
