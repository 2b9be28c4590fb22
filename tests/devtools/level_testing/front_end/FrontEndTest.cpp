/*
 * Runs the level tester's immediate-mode screens on a headless player and checks them through the
 * GUI calls that a frame leaves behind. A test finds a call by its text, scripts a click or typed
 * text at its rectangle and steps a frame, then reads what the components drew in response. The
 * level list also needs a manually stepped fiber, because its selection is a routine that ends
 * with the chosen level. Pointers into the call list go with the frame that drew it and are looked
 * up again after a step. The list's last level and overlay switch are static and are reset between
 * tests.
 */
#include "devtools/level_testing/front_end/FrontEnd.h"

#include "devtools/fps_overlay/FPSOverlay.h"
#include "devtools/level_testing/front_end/BoostersBar.h"
#include "devtools/level_testing/front_end/TutorialVisuals.h"
#include "platform/engine/backend/HeadlessBackend.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/imgui/GUI.h"
#include "platform/engine/loop/Application.h"
#include "platform/engine/loop/Clipboard.h"
#include "platform/engine/player/Player.h"
#include "platform/engine/ui/Image.h"
#include "tests/devtools/level_testing/FrontEndDoubles.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace FrontEndTest {

namespace {

using namespace BoardEngineLevelTesting;
using namespace FrontEndDoubles;
using Engine::GUI;
using Engine::GUICall;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// Keeps the order of the recorded calls, so a test can address a button by its position as well as
// by its text. The pointers lead into GUI's own list and are meant for use before the next frame
// is stepped.
std::vector<const GUICall*> Buttons() {
    std::vector<const GUICall*> out;
    for (const auto& c : GUI::calls())
        if (c.kind == GUICall::Kind::Button) out.push_back(&c);
    return out;
}

std::vector<std::string> ButtonTexts() {
    std::vector<std::string> out;
    for (const auto* b : Buttons())
        out.push_back(b->text);
    return out;
}

// Matches a call of whatever kind, so it finds labels such as "1 - 10" as well as buttons, and
// gives the first one when a text occurs twice. A null result is how the tests state that
// something is not drawn.
const GUICall* Find(const std::string& text) {
    for (const auto& c : GUI::calls())
        if (c.text == text) return &c;
    return nullptr;
}

// Holds one open level list at a time. The raw component pointers belong to objects made under the
// current player and are replaced together with it by Open, so a test must not carry copies of
// them across a second Open.
class FrontEndTest : public ::testing::Test {
protected:
    void SetUp() override { Open(1000, 1000, 25); }
    // Both values are static and outlive the components: without the reset a following test could
    // open on the page of a level clicked here, or with the frame-rate overlay already on.
    void TearDown() override {
        BoardEngineLevelTestingIMGUIFrontEnd::lastLevelIndex = -1;
        BoardEngineLevelTestingIMGUIFrontEnd::showFPS = false;
    }

    // Can be called again within a test for another screen size or level count. When it returns,
    // the list has been drawn and its buttons can be found.
    void Open(int width, int height, std::int32_t levels) {
        // The routine in the fiber runs on a component of the old player, so it goes first. The
        // old player then goes before the new one is built; plain assignment would construct the
        // new one while the old one still lives.
        fiber.reset();
        player.reset();
        player = std::make_unique<Engine::Player>(std::make_unique<Engine::HeadlessBackend>(width, height));
        database = std::make_shared<Database>(levels);
        Getter getter(database);
        auto* object = Engine::GameObject::Create("LevelTesting");
        frontEnd = object->AddComponent<BoardEngineLevelTestingIMGUIFrontEnd>();
        mainView = object->AddComponent<BoardEngineLevelTestingMainView>();
        mainView->Initialize(getter, recorder);
        // The main view asks for a single database, by the name "main", and does so during
        // Initialize.
        EXPECT_THAT(getter.asked, ElementsAre("main"));
        result = std::make_shared<LevelAssetResult>();
        // The Manual bucket leaves the stepping to Frame(), which fixes the order of drawing and
        // selection.
        fiber = std::make_unique<Fibers::Fiber>(mainView->WaitForLevelSelected(result),
                                                Fibers::FiberBucket::Manual);
        // The selection starts after the first frame's drawing; the second draws the list.
        Frame();
        Frame();
    }
    // The player draws and handles input first and the selection routine looks afterwards, so a
    // click on a level ends the routine within the same Frame(). The check lets a frame run while
    // no selection is open.
    void Frame() {
        player->Step(1.0 / 60.0);
        if (fiber) fiber->Step();
    }
    // The rectangle comes from the last drawn frame, so the text must have been drawn there;
    // otherwise the assertion leaves this helper, though not the calling test. The one frame
    // delivers the click, and callers step another where they need the list redrawn with its
    // effect.
    void Click(const std::string& text) {
        const GUICall* call = Find(text);
        ASSERT_NE(call, nullptr) << text;
        GUI::ScriptClick(call->rect.center());
        Frame();
    }
    // Looks the field up by its kind, because its text changes with what has been typed.
    void ClickSearchField() {
        for (const auto& c : GUI::calls()) {
            if (c.kind != GUICall::Kind::TextField) continue;
            GUI::ScriptClick(c.rect.center());
            Frame();
            // The step may have replaced the calls this loop walks over, so the loop has to end
            // here.
            return;
        }
        ADD_FAILURE() << "no search field";
    }
    // A level's button reads number:name, as in "5:Level4"; the colon tells it from the arrows,
    // the FPS button and the button that clears the search.
    std::vector<std::string> LevelButtons() {
        std::vector<std::string> out;
        for (const auto& t : ButtonTexts())
            if (t.find(':') != std::string::npos) out.push_back(t);
        return out;
    }

    std::shared_ptr<Recorder> recorder = std::make_shared<Recorder>();
    std::unique_ptr<Engine::Player> player;
    std::shared_ptr<Database> database;
    BoardEngineLevelTestingIMGUIFrontEnd* frontEnd = nullptr;
    BoardEngineLevelTestingMainView* mainView = nullptr;
    std::shared_ptr<LevelAssetResult> result;
    // The last member, hence the first to be destroyed: the routine it holds must go before the
    // player under which its component lives.
    std::unique_ptr<Fibers::Fiber> fiber;
};

// MaxPages() is the index of the last page, not a count: 25 levels at ten a page give the pages 0,
// 1 and 2. At either end the arrow that would lead further is not drawn at all, rather than
// greyed.
TEST_F(FrontEndTest, TwentyFiveLevelsMakeThreePagesAndThePageButtonsStopAtTheEnds) {
    EXPECT_EQ(frontEnd->MaxPages(), 2);
    EXPECT_EQ(LevelButtons().size(), 10u);
    EXPECT_EQ(LevelButtons().front(), "1:Level0");
    EXPECT_EQ(LevelButtons().back(), "10:Level9");
    EXPECT_NE(Find("1 - 10"), nullptr);
    EXPECT_EQ(Find("<"), nullptr);
    Click(">");
    Frame();
    Click(">");
    Frame();
    EXPECT_EQ(frontEnd->PageIndex(), 2);
    EXPECT_THAT(LevelButtons(),
                ElementsAre("21:Level20", "22:Level21", "23:Level22", "24:Level23", "25:Level24"));
    // The label names the page's full range of ten even though the levels end at 25.
    EXPECT_NE(Find("21 - 30"), nullptr);
    EXPECT_EQ(Find(">"), nullptr);
    EXPECT_NE(Find("<"), nullptr);
    // All five stand in the first column, one fifth of the list area apart.
    const auto buttons = Buttons();
    std::vector<const GUICall*> levels;
    for (const auto* b : buttons)
        if (b->text.find(':') != std::string::npos) levels.push_back(b);
    // List area: x 200, y 200, 600 by 600. Buttons 240 wide, 108 high, from x 200 + 300 - 240 - 30.
    for (std::size_t k = 0; k < levels.size(); ++k) {
        // The rows begin at y 200, 320, 440, 560 and 680; the last one ends at 788, inside the
        // list area's lower edge at 800.
        EXPECT_EQ(levels[k]->rect, Engine::Rect(230, 200 + 120.0f * static_cast<float>(k), 240, 108)) << k;
    }
}

// A column holds five levels, so the sixth starts again in the top row, half of the 600 wide list
// area further to the right.
TEST_F(FrontEndTest, TheSecondColumnStartsAtTheSixthLevel) {
    const auto buttons = Buttons();
    const GUICall* sixth = Find("6:Level5");
    const GUICall* first = Find("1:Level0");
    ASSERT_NE(sixth, nullptr);
    EXPECT_FLOAT_EQ(sixth->rect.x - first->rect.x, 300.0f);
    EXPECT_FLOAT_EQ(sixth->rect.y, first->rect.y);
}

TEST_F(FrontEndTest, ThePagesEndWithTheLastLevel) {
    // Twenty levels fill two pages: no third, empty page "21 - 30".
    struct Case {
        std::int32_t levels;
        std::int32_t lastPage;
    };
    // The counts sit on the boundaries of (levels - 1) / 10: 20 gives 1, 21 gives 2, 10 and 1 give
    // 0. An empty database also reports page 0, with no level to show on it.
    for (const Case& c : std::vector<Case>{{20, 1}, {21, 2}, {10, 0}, {1, 0}, {0, 0}}) {
        Open(1000, 1000, c.levels);
        EXPECT_EQ(frontEnd->MaxPages(), c.lastPage) << c.levels;
        // Turning exactly lastPage times also proves that the forward arrow stands on each page
        // before the last, since Click fails without it.
        for (int p = 0; p < c.lastPage; ++p) {
            Click(">");
            Frame();
        }
        EXPECT_EQ(frontEnd->PageIndex(), c.lastPage) << c.levels;
        EXPECT_EQ(Find(">"), nullptr) << c.levels;
        if (c.levels > 0) EXPECT_FALSE(LevelButtons().empty()) << c.levels;
    }
}

// Index 1 is the level the database does not load. Its neighbours keep their own numbers, so the
// list goes from 1 to 3 instead of closing the gap by renumbering.
TEST_F(FrontEndTest, ALevelThatDoesNotLoadHasNoButton) {
    fiber.reset();
    player.reset();
    player = std::make_unique<Engine::Player>(std::make_unique<Engine::HeadlessBackend>(1000, 1000));
    auto* object = Engine::GameObject::Create("LevelTesting");
    frontEnd = object->AddComponent<BoardEngineLevelTestingIMGUIFrontEnd>();
    // Here the front end gets its database directly and SelectLevel runs without the main view in
    // between.
    frontEnd->Initialize(std::make_shared<Database>(5, std::set<std::int32_t>{1}), recorder);
    result = std::make_shared<LevelAssetResult>();
    fiber = std::make_unique<Fibers::Fiber>(frontEnd->SelectLevel(result), Fibers::FiberBucket::Manual);
    Frame();
    Frame();
    EXPECT_THAT(LevelButtons(), ElementsAre("1:Level0", "3:Level2", "4:Level3", "5:Level4"));
}

// With ten levels a page, the reopened page is the stored index divided by ten: 37 gives 3, 0
// gives 0 and 44 gives 4. The number on the button is one higher than the index.
TEST_F(FrontEndTest, AClickedLevelEndsTheSelectionAndTheNextOneOpensOnItsPage) {
    struct Case {
        int page;
        const char* level;
        std::int32_t expectedIndex;
        std::int32_t expectedPage;
    };
    Open(1000, 1000, 45);
    for (const Case& c :
         std::vector<Case>{{3, "38:Level37", 37, 3}, {0, "1:Level0", 0, 0}, {4, "45:Level44", 44, 4}}) {
        // Counts the turns from page 0, which the freshly opened list provides for the first case
        // and the loop at the end of the body for the later ones.
        for (int p = 0; p < c.page; ++p) {
            Click(">");
            Frame();
        }
        Click(c.level);
        EXPECT_TRUE(fiber->IsTerminated()) << c.level;
        ASSERT_NE(result->value, nullptr);
        EXPECT_EQ(result->value->Name(), std::string("Level") + std::to_string(c.expectedIndex));
        EXPECT_EQ(BoardEngineLevelTestingIMGUIFrontEnd::lastLevelIndex, c.expectedIndex);
        // The closed list draws only its panel and the corner mark.
        Frame();
        EXPECT_THAT(ButtonTexts(), ElementsAre("X"));
        // A finished selection does not start again, so reopening takes a new result and a new
        // fiber on the same front end. As in Open, two frames start it and draw the list.
        result = std::make_shared<LevelAssetResult>();
        fiber = std::make_unique<Fibers::Fiber>(frontEnd->SelectLevel(result), Fibers::FiberBucket::Manual);
        Frame();
        Frame();
        EXPECT_EQ(frontEnd->PageIndex(), c.expectedPage) << c.level;
        while (frontEnd->PageIndex() > 0) {
            Click("<");
            Frame();
        }
    }
}

// The typed number is the one-based number on the button, so "5" finds index 4. It has to match as
// a whole: "1" does not bring up 10 to 19, and "5x" is not read as 5. With 25 levels, 0, 26 and -1
// lie outside the range and give no button.
TEST_F(FrontEndTest, TheSearchTakesTheLevelNumberTheListShows) {
    struct Case {
        const char* typed;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"5", {"5:Level4"}}, {"1", {"1:Level0"}}, {"25", {"25:Level24"}}, {"0", {}}, {"26", {}}, {"-1", {}},
        {"abc", {}},         {"5x", {}},
    };
    for (const Case& c : cases) {
        // Typed text goes to the field that has the focus, hence the click before it. The two
        // frames after the text make sure that the recorded calls come from a drawing that already
        // knew it.
        ClickSearchField();
        GUI::ScriptText(c.typed);
        Frame();
        Frame();
        EXPECT_EQ(frontEnd->Search(), c.typed);
        EXPECT_EQ(LevelButtons(), c.expected) << c.typed;
        // A search's one result has no pages: no arrow offers to turn one.
        EXPECT_EQ(Find(">"), nullptr) << c.typed;
        EXPECT_EQ(Find("<"), nullptr) << c.typed;
        EXPECT_NE(Find("Clear level number search"), nullptr);
        // Clearing is checked here and also prepares the next round, which has to start from the
        // full list and an empty field.
        Click("Clear level number search");
        Frame();
        EXPECT_EQ(frontEnd->Search(), "");
        // Back on the page the list was on, with its levels.
        EXPECT_NE(Find("1 - 10"), nullptr) << c.typed;
        EXPECT_EQ(LevelButtons().size(), 10u) << c.typed;
    }
    ClickSearchField();
    GUI::ScriptText("5");
    Frame();
    Frame();
    // A search result can be clicked like a button of the list; the stored index is 4, one less
    // than the number typed.
    Click("5:Level4");
    EXPECT_EQ(result->value->Name(), "Level4");
    EXPECT_EQ(BoardEngineLevelTestingIMGUIFrontEnd::lastLevelIndex, 4);
}

// The search's rows are lower than the screen-sized font: their texts are fitted to them.
TEST_F(FrontEndTest, TheSearchRowsFitTheirTexts) {
    Open(540, 960, 25);
    // Measures with the style recorded for the call itself, that is with the font size after
    // fitting. A text that was not drawn counts as not fitting, so the null check has to stand
    // first.
    const auto fits = [](const GUICall* call) {
        return call != nullptr && call->style.CalcSize(call->text).y <= call->rect.height &&
               call->style.CalcSize(call->text).x <= call->rect.width;
    };
    EXPECT_TRUE(fits(Find("1 - 10")));
    // The search field is labelled on its own row.
    const GUICall* caption = Find("Level number");
    ASSERT_NE(caption, nullptr) << "the search field has no label";
    EXPECT_TRUE(fits(caption));
    for (const auto& c : GUI::calls())
        if (c.kind == GUICall::Kind::TextField) {
            EXPECT_EQ(c.rect.y, caption->rect.y);
            EXPECT_LE(caption->rect.x + caption->rect.width, c.rect.x) << "the label overlaps the field";
        }
    ClickSearchField();
    GUI::ScriptText("14");
    Frame();
    Frame();
    EXPECT_TRUE(fits(Find("Clear level number search")));
    EXPECT_NE(Find("14:Level13"), nullptr);
}

// The size is a twentieth of the height: 1000 gives 50 and 960 gives 48, while 200 would give 10
// and is raised to 15. The width stays at 540 throughout, so it plays no part in the differences.
TEST_F(FrontEndTest, TheButtonFontFollowsTheScreenHeightButNeverBelowFifteen) {
    for (const auto& [height, size] : std::vector<std::pair<int, int>>{{200, 15}, {1000, 50}, {960, 48}}) {
        Open(540, height, 3);
        EXPECT_EQ(Find("FPS")->style.fontSize, size) << height;
    }
}

// The screen-sized font is far too big for the level buttons of a phone-shaped window; each label
// shrinks just enough to fit its button, and short labels keep the screen's size.
TEST_F(FrontEndTest, LevelLabelsShrinkToFitTheirButtons) {
    Open(540, 960, 25);
    Click(">");
    ASSERT_EQ(LevelButtons().size(), 10U);
    for (const auto* b : Buttons()) {
        if (b->text.find(':') == std::string::npos) continue;
        EXPECT_LE(b->style.CalcSize(b->text).x, b->rect.width) << b->text;
        EXPECT_LE(b->style.CalcSize(b->text).y, b->rect.height) << b->text;
        // The screen's own size would be 960 / 20 = 48. A level label has to end up below that to
        // fit, yet not under 15.
        EXPECT_LT(b->style.fontSize, 48) << b->text;
        EXPECT_GE(b->style.fontSize, 15) << b->text << ": still readable";
    }
    EXPECT_EQ(Find(">")->style.fontSize, 48);

    // A found level is drawn through the search rather than as part of a page, so its label is
    // measured as well.
    ClickSearchField();
    GUI::ScriptText("19");
    Frame();
    Frame();
    const GUICall* found = Find("19:Level18");
    ASSERT_NE(found, nullptr);
    EXPECT_LE(found->style.CalcSize(found->text).x, found->rect.width);
}

// Width 120 leaves 108 after the free tenth, and 40 * 108 / 220 = 19.6 is cut to 19. Height 24 is
// used in full: 40 * 24 / 46 = 20.9 is cut to 20. The 5 by 5 box would ask for less than one pixel
// and stops at 8, so at the minimum a text can still be larger than its rectangle.
TEST(FitToRectTest, ShrinksByTheTighterSideWithinItsBounds) {
    Engine::GUIStyle style;
    style.fontSize = 40;
    // 10 characters at 40 px are 220 px wide and 46 px high.
    const std::string text = "0123456789";
    EXPECT_EQ(FitToRect(style, text, {0, 0, 500, 100}).fontSize, 40) << "fits already";
    EXPECT_EQ(FitToRect(style, text, {0, 0, 120, 100}).fontSize, 19) << "by the width, a tenth kept free";
    EXPECT_EQ(FitToRect(style, text, {0, 0, 500, 24}).fontSize, 20) << "by the height";
    EXPECT_EQ(FitToRect(style, text, {0, 0, 5, 5}).fontSize, 8) << "never below the minimum";
    EXPECT_EQ(FitToRect(style, "", {0, 0, 5, 5}).fontSize, 40) << "nothing to fit";
}

// The button's state follows the recorder at drawing time: setting lastRecording and stepping one
// frame is enough to enable it. Copying reads that finished text, which is why the recorder's stop
// count stays at zero.
TEST_F(FrontEndTest, TheRecordingButtonIsGreyedUntilThereIsARecordingAndCopiesItWithoutStoppingIt) {
    const GUICall* copy = Find("Copy last recording");
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(copy->enabled);
    // The button keeps 15 pixels from the right and the bottom edge, which puts its corner at x
    // 485, y 915.
    EXPECT_EQ(copy->rect, Engine::Rect(1000 - 500 - 15, 1000 - 70 - 15, 500, 70));
    // A known text in the clipboard would reveal a copy made by the greyed button.
    Engine::Clipboard::SetText("before");
    Click("Copy last recording");
    EXPECT_EQ(Engine::Clipboard::GetText(), "before");
    recorder->lastRecording = "{\"moves\":[]}";
    Frame();
    EXPECT_TRUE(Find("Copy last recording")->enabled);
    EXPECT_TRUE(Find("1 - 10")->enabled) << "the state is set back for the controls after it";
    Click("Copy last recording");
    EXPECT_EQ(Engine::Clipboard::GetText(), "{\"moves\":[]}");
    EXPECT_EQ(recorder->stops, 0);
}

TEST_F(FrontEndTest, TheFpsButtonTogglesTheOverlayAndItsStateOutlivesTheFrontEnd) {
    auto& overlay = BoardEngine::FPSOverlay::FPSOverlay::Instance();
    EXPECT_FALSE(overlay.Visible());
    EXPECT_EQ(overlay.InfoString(), Engine::Application::version()) << "the overlay shows the version";
    Click("FPS");
    EXPECT_TRUE(overlay.Visible());
    EXPECT_TRUE(BoardEngineLevelTestingIMGUIFrontEnd::showFPS);
    // Builds a new player and new components, so the new front end has to take the overlay's state
    // from the static showFPS. The instance is fetched again because the reference above dates
    // from the previous player.
    Open(1000, 1000, 3);
    EXPECT_TRUE(BoardEngine::FPSOverlay::FPSOverlay::Instance().Visible());
}

// A disabled control is still drawn, so Click finds it and really delivers the click; what must
// not happen is that the selection ends. After Enable() a frame redraws the buttons before the
// second click, which then has to work.
TEST_F(FrontEndTest, ADisabledDrawerGreysItsControlsAndIgnoresClicks) {
    frontEnd->Disable();
    Frame();
    EXPECT_FALSE(Find("FPS")->enabled);
    Click("1:Level0");
    EXPECT_FALSE(fiber->IsTerminated());
    frontEnd->Enable();
    Frame();
    Click("1:Level0");
    EXPECT_TRUE(fiber->IsTerminated());
}

class BoostersBarTest : public ::testing::Test {
protected:
    // Declared before bar, whose initialiser creates an object and needs a player for it. Swapping
    // the two members would swap the order of construction.
    Engine::Player player{std::make_unique<Engine::HeadlessBackend>(1000, 1000)};
    // Ids first, then the names on the buttons, matched by position: the button "Bomb" runs
    // "bomb". Tests hand the bar this member's address, so a bar knows no boosters until they do.
    BoosterUtility utility{{"hammer", "bomb", "shuffle"}, {"Hammer", "Bomb", "Shuffle"}};
    BoardEngineLevelTestingIMGUIBoosters* bar =
        Engine::GameObject::Create("Boosters")->AddComponent<BoardEngineLevelTestingIMGUIBoosters>();

    void Frame() { player.Step(1.0 / 60.0); }
    void Click(const std::string& text) {
        const GUICall* call = Find(text);
        ASSERT_NE(call, nullptr) << text;
        GUI::ScriptClick(call->rect.center());
        Frame();
    }
};

// Checks the two conditions one after the other: first a bar that is on but has no utility, then
// one that has a utility but is switched off.
TEST_F(BoostersBarTest, DrawsNothingWithoutAUtilityOrWhileSwitchedOff) {
    Frame();
    EXPECT_TRUE(GUI::calls().empty());
    bar->SetBoosterUtility(&utility);
    bar->SetIsDisabled(true);
    Frame();
    EXPECT_TRUE(GUI::calls().empty());
}

TEST_F(BoostersBarTest, ThreeBoostersShareTheBarAlongTheBottom) {
    bar->SetBoosterUtility(&utility);
    // Read before the first frame. The skin is shared with the other drawers, so the bar has to
    // leave its font sizes as they were, although its own buttons use another size.
    const int labelSize = GUI::skin().label.fontSize;
    const int buttonSize = GUI::skin().button.fontSize;
    Frame();
    // The level list drawn after a level keeps its own sizes.
    EXPECT_EQ(GUI::skin().label.fontSize, labelSize);
    EXPECT_EQ(GUI::skin().button.fontSize, buttonSize);
    EXPECT_THAT(ButtonTexts(), ElementsAre("Hide boosters", "Hammer", "Bomb", "Shuffle"));
    EXPECT_EQ(Find("Hide boosters")->rect, Engine::Rect(1000 - 180 - 20, 20, 180, 50));
    const float bh = 130;
    // The bar is the screen less 50 on both sides, 900 wide, with two gaps of 10 between three
    // buttons. That makes c 293.33, so the buttons start at 50, 353.33 and 656.67 and the last
    // ends at 950.
    const float c = (900.0f - 20.0f) / 3.0f;
    const auto buttons = Buttons();
    for (int k = 0; k < 3; ++k) {
        // Entry 0 is the button that hides the bar, so booster k is entry k + 1.
        const GUICall& b = *buttons[static_cast<std::size_t>(k + 1)];
        EXPECT_FLOAT_EQ(b.rect.x, 50 + (c + 10) * static_cast<float>(k));
        EXPECT_FLOAT_EQ(b.rect.y, 1000 - bh - 20);
        EXPECT_FLOAT_EQ(b.rect.width, c);
        EXPECT_FLOAT_EQ(b.rect.height, bh);
        EXPECT_TRUE(b.style.wordWrap);
        // 39 is 3.9 percent of the 1000 high screen; on a 960 high one the same share is 37.44,
        // cut to 37.
        EXPECT_EQ(b.style.fontSize, 39);
    }
    // Hiding takes the boosters away but leaves the toggle, whose changed text is then the way
    // back.
    Click("Hide boosters");
    Frame();
    EXPECT_THAT(ButtonTexts(), ElementsAre("Show boosters"));
}

// Has its own player because the fixture's screen is 1000 wide. Ten boosters on 540 pixels leave
// so little room that the longer names need a smaller font than the bar's, while a one-letter name
// does not.
TEST(BoostersBarFitTest, ManyBoostersOnANarrowScreenKeepTheirNamesWhole) {
    Engine::Player player{std::make_unique<Engine::HeadlessBackend>(540, 960)};
    BoosterUtility many{{"a", "b", "c", "d", "e", "f", "g", "h", "i", "j"},
                        {"Shuffle", "Hammer", "Moves +", "Rocket", "A", "B", "C", "D", "E", "F"}};
    auto* bar = Engine::GameObject::Create("Boosters")->AddComponent<BoardEngineLevelTestingIMGUIBoosters>();
    bar->SetBoosterUtility(&many);
    player.Step(1.0 / 60.0);
    for (const char* name : {"Shuffle", "Rocket", "Hide boosters"}) {
        const GUICall* b = Find(name);
        ASSERT_NE(b, nullptr) << name;
        EXPECT_LE(b->style.CalcSize(b->text).x, b->rect.width) << name;
    }
    EXPECT_EQ(Find("A")->style.fontSize, 37) << "a short name keeps the bar's font";
}

// A click first makes the booster pending under its display name; the next frame starts the run
// under its id, with input handling on. The run holds until the test sets release, which gives
// time to look at the hint. Success and Cancelled must both bring the bar back, and the two rounds
// make two runs.
TEST_F(BoostersBarTest, AClickPlacesTheBoosterWithInputOnAndTheBarReturnsWhateverTheResult) {
    bar->SetBoosterUtility(&utility);
    for (const auto code : {BoosterUtility::Code::Success, BoosterUtility::Code::Cancelled}) {
        utility.code = code;
        Frame();
        Click("Bomb");
        EXPECT_EQ(bar->PendingBooster(), "Bomb");
        Frame();
        EXPECT_EQ(utility.runs.back(), "bomb");
        EXPECT_TRUE(utility.handledInput.back());
        // While it runs only the hint is drawn, in the bar's place at the bottom: up top it hid
        // the goals and the board's first rows.
        EXPECT_THAT(ButtonTexts(), ElementsAre("Hide boosters"));
        const GUICall* hint = Find("Tap a piece to use Bomb");
        ASSERT_NE(hint, nullptr);
        EXPECT_EQ(hint->rect, Engine::Rect(50, 1000 - 130 - 20, 900, 130));
        utility.release = true;
        Frame();
        Frame();
        EXPECT_EQ(bar->PendingBooster(), "");
        EXPECT_THAT(ButtonTexts(), ElementsAre("Hide boosters", "Hammer", "Bomb", "Shuffle"));
    }
    EXPECT_EQ(utility.runs.size(), 2u);
}

class TutorialVisualsTest : public ::testing::Test {
protected:
    Engine::Player player{std::make_unique<Engine::HeadlessBackend>(1000, 1000)};
    Visuals visuals;
    BoardEngineLevelTestingIMGUITutorialVisuals* tutorial =
        Engine::GameObject::Create("Tutorial")->AddComponent<BoardEngineLevelTestingIMGUITutorialVisuals>();

    // Drives a routine to its end without stepping the player, so the tests step a frame of their
    // own before they read the calls. It suits routines that can finish without a player frame in
    // between.
    void Run(Fibers::Routine routine) {
        Fibers::Fiber fiber(std::move(routine), Fibers::FiberBucket::Manual);
        fiber.StepUntilTerminated();
    }
};

// Three calls make up a dialog without a focused cell: the half-transparent grey over the screen,
// the box, then the text. The box is 800 by 200 with 100 free on both sides, and Middle puts it at
// (1000 - 200) / 2 = 400. The text is expected centred although the dialog is shown with TopLeft.
TEST_F(TutorialVisualsTest, TheDialogStandsAtItsPositionOverAGreyScreenWhenNoCellIsFocused) {
    const int labelSize = GUI::skin().label.fontSize;
    struct Case {
        BoardEngine::DialogPosition position;
        float top;
    };
    for (const Case& c : std::vector<Case>{{BoardEngine::DialogPosition::Top, 50},
                                           {BoardEngine::DialogPosition::Middle, 400},
                                           {BoardEngine::DialogPosition::Bottom, 700}}) {
        Run(tutorial->ShowDialog("Tap the rockets", c.position, BoardEngine::TutorialTextAlignment::TopLeft));
        player.Step(1.0 / 60.0);
        const auto& calls = GUI::calls();
        // An assertion rather than an expectation, since the entries are then read by index.
        ASSERT_EQ(calls.size(), 3u);
        EXPECT_EQ(calls[0].rect, Engine::Rect(0, 0, 1000, 1000));
        EXPECT_EQ(calls[0].color, Engine::Color(0.5f, 0.5f, 0.5f, 0.5f));
        EXPECT_EQ(calls[1].rect, Engine::Rect(100, c.top, 800, 200));
        EXPECT_EQ(calls[2].text, "Tap the rockets");
        EXPECT_EQ(calls[2].style.fontSize, 20);
        EXPECT_EQ(calls[2].style.alignment, Engine::UI::TextAnchor::MiddleCenter);
    }
    EXPECT_EQ(GUI::skin().label.fontSize, labelSize) << "the level list's labels keep their size";
    // The dialog from the last case is still showing at this point, so Off has to take it away
    // together with the grey screen. HideDialog is then held to the same result.
    Run(tutorial->ShowDialog("x", BoardEngine::DialogPosition::Off,
                             BoardEngine::TutorialTextAlignment::Center));
    player.Step(1.0 / 60.0);
    EXPECT_TRUE(GUI::calls().empty());
    Run(tutorial->ShowDialog("x", BoardEngine::DialogPosition::Top,
                             BoardEngine::TutorialTextAlignment::Center));
    Run(tutorial->HideDialog());
    player.Step(1.0 / 60.0);
    EXPECT_TRUE(GUI::calls().empty());
}

// Cell (2, 3) covers y 2.5 to 3.5 on the board, and the offset of 0.5 lowers that to 2 to 3. One
// board unit is 50 pixels here. The highlight takes the grey screen's place as the first call, so
// a dialog with a focus makes three calls as well.
TEST_F(TutorialVisualsTest, FocusedCellsAreHighlightedFromTheirLowerEdgeUpAndTheScreenIsNotGreyed) {
    tutorial->SetDependencies(&visuals, nullptr);
    tutorial->yOffsetInBoardSpace = 0.5f;
    Run(tutorial->ShowHighlightOverlay({BoardEngine::Coord(2, 3)}));
    Run(tutorial->ShowDialog("Here", BoardEngine::DialogPosition::Top,
                             BoardEngine::TutorialTextAlignment::Center));
    player.Step(1.0 / 60.0);
    const auto& calls = GUI::calls();
    ASSERT_EQ(calls.size(), 3u);
    // Board (1.5, 2) to (2.5, 3): screen (175, 300) to (225, 350) from the bottom; the GUI's y runs
    // down, so the rectangle starts at y 700 with a height of -50, spanning the cell upwards.
    EXPECT_EQ(calls[0].kind, GUICall::Kind::Texture);
    EXPECT_EQ(calls[0].rect, Engine::Rect(175, 700, 50, -50));
    EXPECT_EQ(calls[1].rect, Engine::Rect(100, 50, 800, 200));
    Run(tutorial->HideHighlightOverlay());
    EXPECT_FALSE(tutorial->FocusedCells().has_value());
}

// Step() tells whether the routine goes on: true at the wait, false once it has finished.
TEST_F(TutorialVisualsTest, WaitingForTheMessageTakesOneFrame) {
    Fibers::Fiber fiber(tutorial->WaitForMessageCompletion(), Fibers::FiberBucket::Manual);
    EXPECT_TRUE(fiber.Step());
    EXPECT_FALSE(fiber.Step());
}

} // namespace

namespace {

// One flash runs at a time, so with both marks set the moves win over the goals. The way to blue
// takes 0.5 s: after ten steps of 0.02 s red has fallen from 1 to 0.6 and blue has risen to 0.4.
// Twenty more steps reach 0.6 s, by which time the flash is over and the old colour is back.
TEST_F(TutorialVisualsTest, AHighlightStepFlashesOneHudPartToBlueAndPutsItsColourBack) {
    auto* goals = Engine::GameObject::Create("Goals")->AddComponent<Engine::UI::Image>();
    auto* moves = Engine::GameObject::Create("Moves")->AddComponent<Engine::UI::Image>();
    const Engine::Color red(1, 0, 0, 1);
    goals->SetColor(red);
    moves->SetColor(red);
    tutorial->goalPanel = goals;
    tutorial->movesLabel = moves;
    auto step = std::make_shared<BoardEngine::TutorialStepHighlightUI>();
    step->HighlightGoals = true;
    step->HighlightMoves = true;
    tutorial->Initialize(step);
    // 0.2 s in, the moves are two fifths of the way to blue; the goals' flash was replaced.
    for (int i = 0; i < 10; ++i)
        player.Step(0.02);
    EXPECT_EQ(goals->color(), red);
    EXPECT_NEAR(moves->color().b, 0.4f, 0.05f);
    EXPECT_NEAR(moves->color().r, 0.6f, 0.05f);
    for (int i = 0; i < 20; ++i)
        player.Step(0.02);
    EXPECT_FALSE(tutorial->IsFlashing());
    EXPECT_EQ(moves->color(), red);
    // Cleared halfway, the colour comes back at once.
    step->HighlightMoves = false;
    // The same step goes in again with one mark taken off, so now the goals are the part that
    // flashes. The tenth of a second that follows gives Clear() a changed colour to put back.
    tutorial->Initialize(step);
    player.Step(0.1);
    EXPECT_NE(goals->color(), red);
    tutorial->Clear();
    EXPECT_EQ(goals->color(), red);
    // Other steps flash nothing.
    tutorial->Initialize(std::make_shared<BoardEngine::TutorialStepDialog>());
    EXPECT_FALSE(tutorial->IsFlashing());
}

} // namespace

} // namespace FrontEndTest
