/*
 * Exercises the level tester's views: the message after a level, the game view with its moves,
 * goals and boosters, and the small parts around them. Views are built from registered templates,
 * or directly without the game's HUD, and the game view is given a session double whose signals
 * and booster utility the tests steer. Results are read from named objects in the view's
 * hierarchy. A view goes with DestroyView followed by a frame, and signals raised in between must
 * no longer reach it. The last test renders the level list and reads its pixels.
 */
#include "devtools/level_testing/views/TestingViews.h"

#include "board/engine/level_data/LevelAsset.h"
#include "board/engine/play/GoalsTracker.h"
#include "board/visuals/quads/TextureQuad.h"
#include "devtools/fps_overlay/FPSOverlay.h"
#include "devtools/level_testing/front_end/BoostersBar.h"
#include "devtools/level_testing/front_end/FrontEnd.h"
#include "devtools/level_testing/tester/LevelTesterScene.h"
#include "economy/boosters/BoosterButtons.h"
#include "game/gameboard_core/hud/BrisevaleGameboardGameCoreHud.h"
#include "game/gameboard_core/theming/DifficultySpriteTheme.h"
#include "game/level_playing_visuals/LevelPlayingContextComponents.h"
#include "platform/engine/backend/DrawList.h"
#include "platform/engine/backend/HeadlessBackend.h"
#include "platform/engine/backend/SdlSceneRenderer.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/imgui/GUI.h"
#include "platform/engine/player/Player.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/Texture2D.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "tests/devtools/level_testing/FrontEndDoubles.h"
#include "tests/devtools/level_testing/LevelTestingDoubles.h"
#include "tests/support/TempFolder.h"
#include "ui/view_templates/TemplateBuilding.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <limits>
#include <vector>

namespace TestingViewsTest {

namespace {

using namespace BoardEngineLevelTesting;

// Searches depth first and counts the root itself as a match, so with equal names the first one on
// that walk wins. It follows transforms without asking for the active flag, which lets tests look
// at parts that are switched off, such as the unused one of "Won" and "Lost".
Engine::GameObject* FindChild(Engine::GameObject& root, const std::string& name) {
    if (root.name() == name) return &root;
    Engine::Transform* t = root.transform();
    for (int i = 0; i < t->childCount(); ++i)
        if (auto* found = FindChild(*t->GetChild(i)->gameObject(), name)) return found;
    return nullptr;
}

class TestingViewsTest : public ::testing::Test {
protected:
    // Has to come before a view is created through assets, which builds from the registered
    // templates.
    void SetUp() override { RegisterLevelTestingViewTemplates(); }
    void Frame() { player.Step(1.0 / 60.0); }

    // Declared before the player, so the listed files are in place when it starts and stay until
    // it is gone. A test that loads another resource has to add it to this list.
    TestSupport::ResourceRoot resources{
        "testing-views",
        {"BrisevaleGameboardGameCore/Boosters/BoostersDatabase.json", "UI/Sprites/GreyDisc.png"}};
    Engine::Player player{std::make_unique<Engine::HeadlessBackend>(540, 960)};
    ViewAssets assets;
};

// Won or lost decides which part is visible, and the button decides the extra moves:
// ContinueButton grants 5, OkButton none.
TEST_F(TestingViewsTest, TheMessageViewShowsTheResultAndEndsOnDismissOrContinue) {
    struct Case {
        const char* name;
        bool won;
        const char* button;
        std::int32_t expectedMoves;
    };
    for (const Case& c : std::vector<Case>{{"lost, continued", false, "ContinueButton", 5},
                                           {"lost, dismissed", false, "OkButton", 0},
                                           {"won, dismissed", true, "OkButton", 0}}) {
        ITestingMessageView* view = assets.CreateMessageView();
        ASSERT_NE(view, nullptr);
        // The first step fills the view and leaves the routine waiting. The click by itself does
        // not end it; it takes another step for the routine to notice.
        Fibers::Fiber show(view->ShowMessage(c.won ? "CompletedGoals" : "OutOfMoves", c.won),
                           Fibers::FiberBucket::Manual);
        show.Step();
        Engine::GameObject& root = *view->gameObject();
        EXPECT_EQ(FindChild(root, "Won")->activeSelf(), c.won) << c.name;
        EXPECT_EQ(FindChild(root, "Lost")->activeSelf(), !c.won) << c.name;
        EXPECT_EQ(FindChild(root, "Text")->GetComponent<Engine::UI::Text>()->text(),
                  c.won ? "CompletedGoals" : "OutOfMoves");
        EXPECT_FALSE(show.IsTerminated());
        FindChild(root, c.button)->GetComponent<Engine::UI::Button>()->onClick().Invoke();
        show.Step();
        EXPECT_TRUE(show.IsTerminated()) << c.name;
        EXPECT_EQ(view->AddMovesToAttemptResult(), c.expectedMoves) << c.name;
        // Shown again after the dismissal, it ends at once.
        Fibers::Fiber again(view->ShowMessage("x", false), Fibers::FiberBucket::Manual);
        EXPECT_FALSE(again.Step());
        // The Ref turns false once its object is destroyed, which a raw pointer could not tell. It
        // is asked after a frame, since DestroyView need not remove the object at once.
        Engine::Ref<Engine::GameObject> object(&root);
        view->DestroyView();
        Frame();
        EXPECT_FALSE(object) << c.name;
    }
}

// Gives the object's rectangle in screen pixels, spanned by corner 0, the low one, and corner 2,
// the high one. The object has to sit under a canvas, because the canvas is used without a check.
Engine::Rect ScreenRect(Engine::GameObject& object) {
    auto* rect = Engine::UI::RectTransform::Of(&object);
    auto* root = object.GetComponentInParent<Engine::UI::Canvas>()->rootCanvas();
    // Brings the root canvas up to date before the conversion, which depends on its size and
    // scale. In the test below no frame has been stepped since the view was made, so nothing else
    // would have done it.
    root->UpdateRoot();
    const auto corners = rect->GetWorldCorners();
    const Engine::Vector2 low = root->CanvasWorldToScreen(corners[0]);
    const Engine::Vector2 high = root->CanvasWorldToScreen(corners[2]);
    return Engine::Rect::MinMaxRect(low.x, low.y, high.x, high.y);
}

// On a phone-sized window the panel, its buttons and their labels stay on the screen and inside
// the panel: sized in screen pixels they ran off both sides.
TEST_F(TestingViewsTest, TheMessageViewFitsAPhoneSizedScreen) {
    ITestingMessageView* view = assets.CreateMessageView();
    ASSERT_NE(view, nullptr);
    Fibers::Fiber show(view->ShowMessage("OutOfMoves", false), Fibers::FiberBucket::Manual);
    show.Step();
    Engine::GameObject& root = *view->gameObject();
    const Engine::Rect panel = ScreenRect(*FindChild(root, "Panel"));
    EXPECT_GE(panel.xMin(), 0.0f);
    EXPECT_LE(panel.xMax(), 540.0f);
    for (const char* name : {"OkButton", "ContinueButton"}) {
        const Engine::Rect button = ScreenRect(*FindChild(root, name));
        EXPECT_GE(button.xMin(), panel.xMin()) << name;
        EXPECT_LE(button.xMax(), panel.xMax()) << name;
        const auto* label = FindChild(*FindChild(root, name), "Label")->GetComponent<Engine::UI::Text>();
        // The label's font size is in canvas units; the button's screen width over its own local
        // width is the factor that turns them into pixels.
        const float scale = button.width / Engine::UI::RectTransform::Of(FindChild(root, name))->rect().width;
        // Estimates the text's width from its length. For example, 8 characters of size 20 at a
        // scale of 0.5 take 80 pixels times the advance per em, and that has to stay within the
        // button.
        EXPECT_LE(static_cast<float>(label->text().size()) * label->fontSize() * scale *
                      Engine::UI::Text::kAdvancePerEm,
                  button.width)
            << name;
    }
    EXPECT_FALSE(
        ScreenRect(*FindChild(root, "OkButton")).Overlaps(ScreenRect(*FindChild(root, "ContinueButton"))));
    view->DestroyView();
    Frame();
}

// A game view built without the game's HUD: it shows the moves and the goals itself.
BoardEngineLevelTestingGameView& FallbackGameView() {
    // The object belongs to the engine, so a test ends the returned view with DestroyView and a
    // frame instead of deleting it.
    Engine::GameObject* root = Engine::GameObject::Create("GameView");
    BuildTestingGameView(*root, /*withGameHud=*/false);
    return *root->GetComponent<BoardEngineLevelTestingGameView>();
}

TEST_F(TestingViewsTest, WithoutAHudTheGameViewShowsTheMovesAndHandsTheBoosterUtilityToTheBar) {
    auto journal = std::make_shared<std::vector<std::string>>();
    auto session = std::make_shared<LevelTestingDoubles::Session>(journal);
    // Set before Init, because the view shows the session's moves as soon as it is initialised,
    // without waiting for the first signal.
    session->movesLeft = 7;
    FrontEndDoubles::BoosterUtility utility({"hammer"}, {"Hammer"});
    session->boosterUtility = &utility;
    // Another listener of the session's moves, there before the view, hears them throughout.
    std::vector<std::int32_t> heard;
    auto listening =
        session->MovesChanged().Subscribe([&heard](std::int32_t moves) { heard.push_back(moves); });
    BoardEngineLevelTestingGameView& view = FallbackGameView();
    // A null level is accepted; the moves and the boosters come from the session.
    view.Init(session, nullptr);
    EXPECT_EQ(view.ProductionHud(), nullptr);
    // Without a HUD the view itself serves as the panel that collected pieces fly to.
    EXPECT_EQ(view.CollectGoalPanelInUse(), &view);
    Engine::GameObject& root = *view.gameObject();
    auto* moves = FindChild(root, "Moves")->GetComponent<Engine::UI::Text>();
    EXPECT_EQ(moves->text(), "Moves: 7");
    session->MovesChanged().Raise(6);
    EXPECT_EQ(moves->text(), "Moves: 6");
    EXPECT_EQ(root.GetComponent<BoardEngineLevelTestingIMGUIBoosters>()->BoosterUtility(), &utility);
    Frame();
    EXPECT_NE(Engine::GUI::calls().size(), 0u) << "the boosters bar draws";

    Engine::Ref<Engine::GameObject> object(&root);
    view.DestroyView();
    // Raised before the frame after which the object is gone, so DestroyView itself must have
    // ended the view's subscription. That heard still receives the 5 shows that it ended its own
    // subscription and did not empty the whole signal.
    session->MovesChanged().Raise(5); // must not reach the destroyed view
    EXPECT_EQ(heard, (std::vector<std::int32_t>{6, 5}));
    Frame();
    EXPECT_FALSE(object);
    EXPECT_TRUE(Engine::GUI::calls().empty());
}

// The tester's template carries the game's own HUD: its goal panel takes the flying pieces and
// its counter the moves, and the view's own moves and goal row stay hidden.
TEST_F(TestingViewsTest, TheTemplateHooksTheGamesHudUpToTheBoard) {
    Engine::GameObject* cameraObject = Engine::GameObject::Create("Main Camera");
    // The HUD's canvas takes the camera with this tag as its world camera, as checked further
    // down, so the camera is created and tagged before the view.
    cameraObject->SetTag("MainCamera");
    auto* camera = cameraObject->AddComponent<Engine::Camera>();
    camera->SetOrthographic(true);
    auto journal = std::make_shared<std::vector<std::string>>();
    auto session = std::make_shared<LevelTestingDoubles::Session>(journal);
    session->movesLeft = 12;
    ITestingGameView* created = assets.CreateGameView();
    ASSERT_NE(created, nullptr);
    auto& view = dynamic_cast<BoardEngineLevelTestingGameView&>(*created);
    view.Init(session, nullptr);
    // The cast gives null both when there is no HUD and when it is of another kind, so the one
    // assertion after it covers both.
    auto* hud =
        dynamic_cast<BrisevaleGameboardGameCore::BrisevaleGameboardGameCoreHud*>(view.ProductionHud());
    ASSERT_NE(hud, nullptr);
    EXPECT_EQ(view.CollectGoalPanelInUse(), hud->CollectGoalPanel());
    Engine::GameObject& root = *view.gameObject();
    auto* hudMoves = FindChild(*hud->gameObject(), "MovesLabel")->GetComponent<Engine::UI::Text>();
    // The HUD's label carries the bare number, unlike the "Moves: 7" of the view's own counter.
    EXPECT_EQ(hudMoves->text(), "12");
    session->MovesChanged().Raise(11);
    EXPECT_EQ(hudMoves->text(), "11");
    EXPECT_FALSE(FindChild(root, "Fallback")->activeSelf());
    EXPECT_FALSE(FindChild(*hud->gameObject(), "PauseButton")->activeSelf())
        << "the tester has no pause menu";
    auto* canvas = FindChild(root, "Hud")->GetComponent<Engine::UI::Canvas>();
    EXPECT_EQ(canvas->renderMode(), Engine::UI::RenderMode::ScreenSpaceCamera);
    EXPECT_EQ(canvas->worldCamera(), camera);
    view.DestroyView();
    Frame();
    // The camera is not part of the view, so DestroyView leaves it alone and the test removes it
    // itself.
    Engine::Object::DestroyImmediate(cameraObject);
}

// Goals with pieces the player collects count down, never below nothing; goals of items the
// player gathers count up by one per update. A goal without a slot changes nothing.
TEST_F(TestingViewsTest, TheFallbackGoalRowCountsEachGoalOnItsOwnSlot) {
    // A goal whose amount and kind come from the constructor, while most of the interface gives
    // fixed answers. Its amount does not change during the test, so the numbers the slots show
    // later come from the view's own counting and not from asking the goal again.
    struct Goal final : BoardEngine::IGoalData {
        Goal(std::int32_t left, bool collectItem) : left_(left), collectItem_(collectItem) {}
        Engine::Signal<BoardEngine::IPiece*>& PieceCollected() override { return piece_; }
        Engine::Signal<BoardEngine::IPiece*>& PieceAdded() override { return piece_; }
        Engine::Signal<>& GoalStateChanged() override { return changed_; }
        const std::string& PieceId() const override { return id_; }
        BoardEngine::MatchColors Colors() const override { return {}; }
        std::int32_t GoalAmountLeft() const override { return left_; }
        std::int32_t GoalDistanceLeft() const override { return left_; }
        bool IsCollectItemGoal() const override { return collectItem_; }
        bool IsGoalComplete() const override { return left_ <= 0; }
        bool IsMatch(const std::string&, BoardEngine::MatchColors) const override { return false; }
        bool CellContributesTowardsActiveGoal(const BoardEngine::ICell*) const override { return false; }
        std::int32_t left_;
        bool collectItem_;
        std::string id_ = "n";
        Engine::Signal<BoardEngine::IPiece*> piece_;
        Engine::Signal<> changed_;
    };
    // The third goal is not given a slot; it stands for a goal the view knows nothing about.
    Goal clear(3, false), items(2, true), unknown(4, false);
    BoardEngineLevelTestingGameView& view = FallbackGameView();
    view.Init(std::make_shared<LevelTestingDoubles::Session>(std::make_shared<std::vector<std::string>>()),
              nullptr);
    auto* pieceObject = Engine::GameObject::Create("GoalPiece");
    struct Piece final : BoardEngine::VisualGoalPiece {
        void Initialize(BoardEngine::MatchColors) override {}
    };
    auto* piece = pieceObject->AddComponent<Piece>();
    BoardEngineLevelTestingGoalSlot* clearSlot = view.AddGoalSlot(clear, piece);
    // A goal may come without a piece for its picture; it gets a slot and an amount all the same.
    BoardEngineLevelTestingGoalSlot* itemSlot = view.AddGoalSlot(items, nullptr);
    ASSERT_NE(clearSlot, nullptr);
    ASSERT_NE(itemSlot, nullptr);
    auto shown = [](BoardEngineLevelTestingGoalSlot* slot) { return slot->amountLabel->text(); };
    EXPECT_EQ(shown(clearSlot), "3");
    EXPECT_EQ(shown(itemSlot), "2");
    EXPECT_EQ(piece->transform()->parent(), clearSlot->iconPivot.get())
        << "the goal's picture sits in its slot";

    // The first goal goes from 3 down by 2 to 1. The second goes from 2 up to 3, not to 7: for
    // goals of gathered items the amount passed in does not count.
    view.UpdateGoalNumber(clear, 2);
    view.UpdateGoalNumber(items, 5);
    EXPECT_EQ(shown(clearSlot), "1");
    EXPECT_EQ(shown(itemSlot), "3");
    // 1 - 5 would be -4, and the slot stops at 0. The update for the goal without a slot, a few
    // lines on, has nothing to change and simply has to return.
    view.UpdateGoalNumber(clear, 5);
    EXPECT_EQ(shown(clearSlot), "0") << "more than is left shows nothing left";
    view.UpdateGoalNumber(unknown, 1);

    // The two slots stand side by side; pieces land on their goal's own slot.
    const Engine::Vector3 first = view.GetFinalPosition(clear);
    const Engine::Vector3 second = view.GetFinalPosition(items);
    EXPECT_EQ(first, clearSlot->transform()->position());
    EXPECT_EQ(second, itemSlot->transform()->position());
    EXPECT_NE(first.x, second.x);
    // A goal without a slot still gets usable answers: the panel's own position to fly to and, for
    // the icon size, the neutral scale of 1.
    EXPECT_EQ(view.GetFinalPosition(unknown), view.goalPanel->position());
    EXPECT_EQ(view.GetGoalIconSize(clear), piece->transform()->localScale());
    EXPECT_EQ(view.GetGoalIconSize(unknown), Engine::Vector3(1, 1, 1));

    // A flying piece moves into the panel, on the view's layer, flat on its plane.
    auto* flying = Engine::GameObject::Create("Flying");
    // The z of 3 puts the piece off the panel's plane, so that the flattening to 0 can be seen.
    // The view's layer is changed before the transfer, because the piece is to take it from there.
    flying->transform()->SetPosition({1, 2, 3});
    view.gameObject()->SetLayer(5);
    view.TransferFlyingPieceToPanelLayer(*flying, clear);
    EXPECT_EQ(flying->transform()->parent(), view.goalPanel.get());
    EXPECT_EQ(flying->layer(), 5);
    EXPECT_FLOAT_EQ(flying->transform()->localPosition().z, 0.0f);
    view.DestroyView();
    Frame();
}

// The level's difficulty reaches the view's difficulty theme as the value itself and the
// level-playing context visuals as the game's identifier.
TEST_F(TestingViewsTest, TheLevelsDifficultyThemesTheViewAndItsPlayingContext) {
    using namespace Client::LevelPlayingContext;
    using KorvaneModules::LevelAbstractions::LevelPlayingContext;
    // Wraps one difficulty into a context; the game and the kind of level are the same for the
    // entries, so the difficulty is what tells them apart.
    struct Data final : ILevelPlayingContextVisualData {
        explicit Data(std::string difficulty) : context("BrisevaleGameboard", "any", std::move(difficulty)) {}
        const LevelPlayingContext& Context() const override { return context; }
        LevelPlayingContext context;
    };
    // Offers one entry for normal and one for hard, and records the difficulty of each refresh.
    // That lets the test check both which entry was chosen and how often it was applied.
    struct Visuals final : Client::LevelPlayingContext::LevelPlayingContextVisuals {
        const char* TypeName() const override { return "Visuals"; }
        std::vector<std::shared_ptr<ILevelPlayingContextVisualData>> Entries() const override {
            return {std::make_shared<Data>("normal"), std::make_shared<Data>("hard")};
        }
        void Refresh(const std::shared_ptr<ILevelPlayingContextVisualData>& data) override {
            shown.push_back(data ? data->Context().Difficulty() : "none");
        }
        std::vector<std::string> shown;
    };
    // The two raw strings join into one level: a board of a single cell with an empty goal list,
    // the little this test needs to get a difficulty.
    const std::string level = R"({"sd":{"b":{"_type_":"b","m":10,"d":1},"Goals":{"_type_":"Goals","gl":[]}},)"
                              R"("bd":{"width":1,"height":1,"cells":[{"x":0,"y":0}]}})";
    BoardEngineLevelTestingGameView& view = FallbackGameView();
    // The theme sits under the view and the visuals under the theme, so Init has to reach them by
    // going down its own hierarchy.
    Engine::GameObject* themed = Engine::GameObject::Create("Themed", view.transform());
    themed->AddComponent<LevelPlayingContextTheme>();
    auto* visuals = Engine::GameObject::Create("Visuals", themed->transform())->AddComponent<Visuals>();
    // Switched off before Init: a search through active objects alone would leave the recorded
    // list empty.
    themed->SetActive(false);
    view.Init(std::make_shared<LevelTestingDoubles::Session>(std::make_shared<std::vector<std::string>>()),
              std::make_shared<BoardEngine::LevelAsset>("hard", level));
    EXPECT_EQ(view.GetComponent<BrisevaleGameboardGameCore::DifficultySpriteTheme>()->difficulty,
              BoardEngine::LevelDifficulty::Hard);
    // Once through the theme, once through its controller: inactive parts included.
    EXPECT_EQ(visuals->shown, (std::vector<std::string>{"hard", "hard"}));
    view.DestroyView();
    Frame();
}

// The booster row offers the database's in-level boosters, each free and in stock; a click runs
// a booster from the next frame, and only one runs at a time.
TEST_F(TestingViewsTest, TheBoosterRowRunsOneClickedBoosterAtATime) {
    using Code = BoardEngine::BoosterActivationResult::ResultCode;
    // A case is a small script. A click toggles the selection, a frame starts a selected booster
    // if none is running, and the end of a run deselects it. So "A", "A", "|" selects and
    // deselects before a frame can start anything, while in "A", "|", "A" the second click falls
    // into the run and cancels it.
    struct Case {
        const char* name;
        // "A" or "B": a click on that button; "|": a frame; "+" or "-": the tester's tap places
        // the running booster, or the run fails.
        std::vector<std::string> steps;
        std::vector<std::string> runs;
        std::vector<std::string> selected;
        std::vector<std::string> events;
    };
    // The longest script in steps: A runs from the first frame. B's first click selects it, but
    // the next frame starts nothing because A still runs, and its second click deselects it. The
    // tap then places A, which leaves one run, no selection and one event.
    const std::vector<Case> cases{
        {"a click runs the booster, placing it deselects it",
         {"A", "|", "+", "|"},
         {"A"},
         {},
         {"activated A"}},
        {"a run that fails deselects it too", {"A", "|", "-", "|"}, {"A"}, {}, {"cancelled A"}},
        {"two clicks in one frame run nothing", {"A", "A", "|", "|"}, {}, {}, {}},
        {"a click while one runs is dropped, and a second click deselects it",
         {"A", "|", "B", "|", "B", "|", "+", "|"},
         {"A"},
         {},
         {"activated A"}},
        {"the dropped booster stays selected", {"A", "|", "B", "|"}, {"A"}, {"A", "B"}, {}},
        {"the running booster's own button cancels it",
         {"A", "|", "A", "|", "+", "|"},
         {"A"},
         {},
         {"cancelled A"}},
    };
    for (const Case& c : cases) {
        auto journal = std::make_shared<std::vector<std::string>>();
        auto session = std::make_shared<LevelTestingDoubles::Session>(journal);
        // Has no boosters of its own, as the row takes them from the database. The utility is
        // there to record the runs and to hold one open until it is released.
        FrontEndDoubles::BoosterUtility utility({}, {});
        session->boosterUtility = &utility;
        ITestingGameView* created = assets.CreateGameView();
        ASSERT_NE(created, nullptr);
        auto& view = dynamic_cast<BoardEngineLevelTestingGameView&>(*created);
        view.Init(session, nullptr);
        std::vector<std::string> events;
        std::vector<Engine::Subscription> heard;
        // Both handlers write into the same list, so the order of activations and cancellations is
        // compared as well.
        heard.push_back(view.TestingBoosterEvents()->BoosterActivated().Subscribe(
            [&](const auto& booster) { events.push_back("activated " + booster->Id()); }));
        heard.push_back(view.TestingBoosterEvents()->BoosterRunCancelled().Subscribe(
            [&](const auto& booster) { events.push_back("cancelled " + booster->Id()); }));

        auto* bar = view.GetComponent<BoardEngineLevelTestingIMGUIBoosters>();
        auto* row = FindChild(*view.gameObject(), "BoostersContainer");
        ASSERT_NE(row, nullptr);
        std::vector<KorvaneModules::Boosters::GameCore::GameCoreBoosterButton*> buttons =
            row->GetComponentsInChildren<KorvaneModules::Boosters::GameCore::GameCoreBoosterButton>();
        ASSERT_EQ(buttons.size(), 5u) << "the shipped database's in-level boosters";
        EXPECT_TRUE(buttons[0]->freePivot->activeSelf()) << "free for the tester";
        // The first two buttons stand for A and B.
        const std::string ids[] = {"BoosterClearSingle", "BoosterClearRow"};
        auto name = [&](const std::string& id) { return id == ids[0] ? "A" : id == ids[1] ? "B" : id; };
        for (const std::string& step : c.steps) {
            if (step == "|") {
                Frame();
                // The row and the immediate-mode bar work on the same utility, so the bar has to
                // be off exactly while a booster of the row runs. This is compared after each
                // frame of a script.
                EXPECT_EQ(bar->IsDisabled(), view.IsBoosterRunning()) << c.name << ": one run at a time";
            } else if (step == "+" || step == "-") {
                // The code goes in together with the release, so that the waiting run ends with
                // it. Nothing is stepped here; the effect shows at the script's next "|".
                utility.code = step == "+" ? Code::Success : Code::Cancelled;
                utility.release = true;
            } else {
                buttons[step == "A" ? 0 : 1]->button->onClick().Invoke();
            }
        }
        std::vector<std::string> runs;
        for (const std::string& id : utility.runs)
            runs.push_back(name(id));
        EXPECT_EQ(runs, c.runs) << c.name;
        EXPECT_TRUE(
            std::all_of(utility.handledInput.begin(), utility.handledInput.end(), [](bool on) { return on; }))
            << c.name << ": the tester's tap places the booster";
        std::vector<std::string> selected;
        for (const std::string& id : view.TestingBoosterSelector()->GetSelectedBoosters())
            selected.push_back(name(id));
        EXPECT_EQ(selected, c.selected) << c.name;
        std::vector<std::string> heardEvents;
        // Splits at the first space: "activated BoosterClearSingle" keeps "activated " and has its
        // id replaced, which gives "activated A".
        for (const std::string& event : events)
            heardEvents.push_back(event.substr(0, event.find(' ') + 1) +
                                  name(event.substr(event.find(' ') + 1)));
        EXPECT_EQ(heardEvents, c.events) << c.name;
        // Ends the subscriptions before the view that hands out these events goes. In the case
        // that leaves A running, the view is then taken down in the middle of a run.
        heard.clear();
        view.DestroyView();
        Frame();
    }
}

// No 32-bit value is smaller than this sort order, so another layer can at best tie with it,
// whatever order it picks.
TEST_F(TestingViewsTest, TheWorldCameraLayerSortsBelowEveryOtherAndSwitchesItsCamera) {
    auto* camera = Engine::GameObject::Create("World")->AddComponent<Engine::Camera>();
    WorldCameraLayer layer(camera);
    EXPECT_EQ(layer.SortOrder(), std::numeric_limits<std::int32_t>::min());
    std::vector<Engine::Camera*> cameras;
    layer.Cameras(cameras);
    EXPECT_EQ(cameras, std::vector<Engine::Camera*>{camera});
    layer.SetCameraEnabled(false);
    EXPECT_FALSE(camera->enabled());
    layer.SetCameraEnabled(true);
    EXPECT_TRUE(camera->enabled());
    Engine::Object::DestroyImmediate(camera->gameObject());
    // Emptied by hand, so that an entry found after the next call can only come from that call.
    cameras.clear();
    layer.Cameras(cameras);
    EXPECT_TRUE(cameras.empty()) << "a destroyed camera is left out";
    // Carries no expectation: it is enough that the call returns on a layer whose camera is gone.
    layer.SetCameraEnabled(true);
}

TEST_F(TestingViewsTest, TheSpriteLoaderShowsItsTextureAtTheScalersSize) {
    using namespace Client::ViewTemplates;
    Engine::GameObject* canvas = Engine::GameObject::Create("Canvas");
    canvas->AddComponent<Engine::UI::Canvas>();
    // The last pair is the frame's size, which the loader has to copy to the quad's scale: 30 by
    // 20 in x and y, with z at 1.
    Engine::GameObject* frame = Child(*canvas, "Frame", {0.5f, 0.5f}, {0.5f, 0.5f}, {30, 20});
    Engine::GameObject* object = Engine::GameObject::Create("Background");
    auto* quad = object->AddComponent<BoardEngine::ResourceQuad>();
    auto* loader = object->AddComponent<LevelTestingLoadSprite>();
    loader->spriteRenderer = quad;
    // The path carries no extension; the file behind it is the GreyDisc.png among the fixture's
    // resources.
    loader->resourcesPath = "UI/Sprites/GreyDisc";
    loader->scaler = Engine::UI::RectTransform::Of(frame);
    // One frame is enough for the loader to give the quad its texture and size, provided its three
    // fields are set beforehand.
    Frame();
    EXPECT_EQ(quad->TextureResource(), "UI/Sprites/GreyDisc");
    EXPECT_NE(quad->LoadedTexture(), nullptr);
    EXPECT_EQ(object->transform()->localScale(), Engine::Vector3(30, 20, 1));
}

TEST(GoalSlotTest, TheAmountNeverGoesBelowNothing) {
    // Not used by name, but the slot's object needs a player to be created in.
    Engine::Player player;
    auto* slot = Engine::GameObject::Create("Slot")->AddComponent<BoardEngineLevelTestingGoalSlot>();
    struct Case {
        std::int32_t start;
        std::int32_t collected;
        std::int32_t expected;
    };
    // 5 - 2 gives 3, while 2 - 5 stops at 0. A negative count is not refused: 3 - (-1) raises the
    // amount to 4.
    for (const Case& c : std::vector<Case>{{5, 2, 3}, {2, 5, 0}, {0, 1, 0}, {3, -1, 4}}) {
        slot->amount = c.start;
        slot->DecreaseAmount(c.collected);
        EXPECT_EQ(slot->amount, c.expected) << c.start << " - " << c.collected;
    }
}

// The tester's first screen as a player sees it: the level list over the dark panel, with the
// frame-rate overlay in the top left corner.
TEST(LevelTesterScreenshotTest, TheLevelListAndTheOverlayRenderOffscreen) {
    // The final 0 keeps a driver that the environment already names; the offscreen one is a
    // default that needs no display.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    constexpr int kWidth = 540;
    constexpr int kHeight = 960;
    Engine::Player player{std::make_unique<Engine::HeadlessBackend>(kWidth, kHeight)};
    // Set before the main view is created, so that the overlay is on from the start without a
    // click on the FPS button.
    BoardEngineLevelTestingIMGUIFrontEnd::showFPS = true;
    LevelTesterServices services;
    services.levelDatabases =
        std::make_shared<FrontEndDoubles::Getter>(std::make_shared<FrontEndDoubles::Database>(25));
    services.levelRecorder = std::make_shared<FrontEndDoubles::Recorder>();
    BoardEngineLevelTestingMainView& mainView = LevelTesterScene::CreateMainView(services);
    Fibers::Fiber select(mainView.WaitForLevelSelected(std::make_shared<LevelAssetResult>()),
                         Fibers::FiberBucket::Manual);
    // Two frames would do for the list; the others give the overlay frame times of a sixtieth for
    // the bars checked at the end. The routine is stepped after the player, so it sees what the
    // frame has done.
    for (int i = 0; i < 40; ++i) {
        player.Step(1.0 / 60.0);
        select.Step();
    }
    // The flag is static, so it is put back before the skip and the assertion below, either of
    // which can leave the test early.
    BoardEngineLevelTestingIMGUIFrontEnd::showFPS = false;
    std::string error;
    auto shot = Engine::SdlSceneRenderer::RenderToTexture(Engine::DrawList::Build(), kWidth, kHeight, error);
    // A machine on which SDL cannot render says nothing about the list, so the test is skipped
    // with SDL's own reason instead of failing.
    if (!shot) GTEST_SKIP() << "SDL cannot render offscreen: " << error;
    const auto artefacts = std::filesystem::current_path() / "screenshots";
    std::filesystem::create_directories(artefacts);
    // Kept under the working directory for people to look at; none of the checks reads it back.
    std::ofstream(artefacts / "level_tester_list.png", std::ios::binary) << shot->EncodeToPNG();

    // Texture rows count from the bottom; these points are from the top.
    auto at = [&](int x, int y) { return shot->GetPixel32(x, kHeight - 1 - y); };
    const Engine::GUICall* first = nullptr;
    // The calls are those of the last stepped frame, the same state the picture was rendered from,
    // so their rectangles can be used to pick pixels.
    for (const auto& c : Engine::GUI::calls())
        if (c.text == "1:Level0") first = &c;
    ASSERT_NE(first, nullptr);
    // Inside the first level button, left of its label, against the panel between the columns.
    const Engine::Color32 button =
        at(static_cast<int>(first->rect.x) + 4, static_cast<int>(first->rect.center().y));
    const Engine::Color32 panel = at(kWidth / 2, static_cast<int>(first->rect.center().y));
    EXPECT_NE(button, panel);
    // The panel has to be a neutral grey: neighbouring channels differ by at most 8, whatever the
    // brightness.
    EXPECT_NEAR(panel.r, panel.g, 8);
    EXPECT_NEAR(panel.g, panel.b, 8);
    // The overlay's last bar stands green on its box's bottom edge (0.075 W + 0.24 W, 15 + 0.06 H).
    const int barX = static_cast<int>(0.075f * kWidth + 0.24f * kWidth) - 2;
    const int barY = static_cast<int>(15 + 0.06f * kHeight) - 2;
    const Engine::Color32 bar = at(barX, barY);
    // A lead of more than 60 over red and blue tells green from a grey or white pixel without
    // tying the test to an exact shade.
    EXPECT_GT(bar.g, bar.r + 60) << "a frame of a sixtieth is green";
    EXPECT_GT(bar.g, bar.b + 60);
}

} // namespace

} // namespace TestingViewsTest
