#include "tests/app/journeys/Journey.h"

#include "board/assembly/GameboardSession.h"
#include "board/engine/clusters/ClusterSystem.h"
#include "board/engine/clusters/Matchable.h"
#include "board/engine/gravity/IGravitySystem.h"
#include "board/engine/grid/ICell.h"
#include "board/engine/grid/ICells.h"
#include "board/engine/pieces/IPieceDefinition.h"
#include "board/engine/pieces/IPieces.h"
#include "board/engine/play/BoardInput.h"
#include "board/engine/play/BoardInputTypes.h"
#include "board/engine/play/MovesTracker.h"
#include "board/engine/play/StabilityMonitoringSystem.h"
#include "board/visuals/board/VisualBoard.h"
#include "economy/items/catalogue/DisplayCatalogue.h"
#include "economy/items/inventory/InventoryItems.h"
#include "economy/items/items_service/IItems.h"
#include "economy/items/lives/ILives.h"
#include "game/gameboard_core/core/GameboardSessionTracking.h"
#include "game/gameboard_core/tutorial/BrisevaleGameboardGameCoreTutorialVisuals.h"
#include "liveops/home_screen_actions/HomeScreenActions.h"
#include "platform/engine/backend/DrawList.h"
#include "platform/engine/core/Scene.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/loop/Input.h"
#include "platform/engine/loop/Screen.h"
#include "platform/engine/loop/Time.h"
#include "platform/engine/render/HighlightsRenderFeature.h"
#include "platform/engine/render/Shader.h"
#include "platform/engine/render/Texture2D.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "tests/support/board/PlayerMove.h"
#include "ui/transitions/ITransitionController.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <sstream>

namespace Journeys {

using namespace BoardEngine;
using namespace TestSupport::Journeys;

namespace {

// At most this many shots of faults per journey, so a fault met on every frame does not bury the
// journey's own shots.
constexpr int kMostFaultShots = 8;

KorvaneModules::GameItems::GameItemId InventoryItem(const std::string& item) {
    return KorvaneModules::GameItems::GameItemId(KorvaneModules::InventoryItems::InventoryGameItems::DOMAIN,
                                                 item);
}

template <class T> std::vector<T*> AllInScene() {
    std::vector<T*> out;
    for (Engine::GameObject* root : Engine::Scene::GetRootGameObjects())
        for (T* found : root->GetComponentsInChildren<T>())
            out.push_back(found);
    return out;
}

// What a screen must not show: every item and feature id of the display table (an item also by
// its bare name), the avatars' ids, and the abbreviations the placeholder side buttons once drew,
// less the words that are a display name themselves ("Shuffle", "Teams").
const std::set<std::string>& InternalIds() {
    static const std::set<std::string> ids = [] {
        std::set<std::string> all{"TC", "TP", "TF", "MG", "LC", "BR", "LR", "EOC", "EOC League"};
        std::set<std::string> names;
        const auto& catalogue = Client::InventoryItems::DisplayCatalogue::Shipped();
        for (const auto* list : {&catalogue.Items(), &catalogue.Features()}) {
            for (const auto& entry : *list) {
                all.insert(entry.Id);
                if (const auto bar = entry.Id.find('|'); bar != std::string::npos)
                    all.insert(entry.Id.substr(bar + 1));
                names.insert(entry.DisplayName);
            }
        }
        for (const std::string& name : names)
            all.erase(name);
        return all;
    }();
    return ids;
}

} // namespace

namespace {

// A folder's name: a parameterised test's "Name/0" becomes "Name_" and its value.
std::string TestName() {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    if (test == nullptr) return "journey";
    std::string name = test->name();
    if (const char* value = test->value_param(); value != nullptr) {
        name = name.substr(0, name.find('/')) + "_";
        for (const char* c = value; *c != '\0'; ++c)
            if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
    }
    return name;
}

} // namespace

Journey::Journey() : ComposedGame("journey", Phone()), name(TestName()), shots(name) {}

ComposedGameTest::ScreenShape Journey::Phone() {
    return {540, 960, Engine::Rect(0, 20, 540, 904)};
}

void Journey::StartFresh() {
    ForgetTheScreen();
    logWatch_.Restart();
    Start();
    Settle();
    Visit("started");
}

void Journey::Restart() {
    session_.reset();
    Stop();
    StartFresh();
}

void Journey::StartAt(std::int32_t level, const std::function<void()>& past) {
    ForgetTheScreen();
    logWatch_.Restart();
    Start();
    Get<KorvaneModules::MainLevelsProgression::IMainLevelsProgressor>()->SetLevelNumber(level);
    // Such a player has seen the first-time tutorials and the cards of the levels before.
    MarkFirstTimeTutorialsSeen();
    if (past) past();
    Step(2);
    // Such a player met the story's opening task at their first home-screen show, a session ago;
    // while it plays the home screen runs none of its actions (the daily wheel among them).
    Restart();
    Restart();
}

void Journey::AfterFrame() {
    ++frame_;
    if (logs) {
        for (const std::string& problem : logWatch_.Check(*logs, frame_))
            Report({"log", ScreenName(), "", problem});
    }
}

void Journey::Report(const Violation& violation) {
    if (violation.check == "log" &&
        std::any_of(expectedLogProblems.begin(), expectedLogProblems.end(), [&](const std::string& text) {
            return violation.detail.find(text) != std::string::npos;
        }))
        return;
    // A log line's numbers change from frame to frame; its text up to them says which one it is.
    // Told once per journey: the first screen it shows on is named.
    const std::string key = violation.check + "|" + violation.view + "|" +
                            (violation.check == "log" ? violation.detail.substr(0, 60) : std::string());
    if (!reported_.insert(key).second) return;
    std::string shot;
    if (violation.check != "log" && shotsOfFaults_ < kMostFaultShots) {
        ++shotsOfFaults_;
        shot = shots.Take(violation.screen, "fault: " + violation.check + " at " + violation.view).string();
    }
    ADD_FAILURE() << "[" << violation.check << "] on screen \"" << violation.screen << "\""
                  << (violation.view.empty() ? "" : ", view \"" + violation.view + "\"") << ": "
                  << violation.detail << " (frame " << frame_ << (shot.empty() ? "" : ", see " + shot) << ")";
}

void Journey::CheckVisit() {
    // Under a transition's curtain the player sees none of the screen; it is checked once open.
    if (CurtainDrawn()) return;
    auto found = CheckScreen();
    CheckTutorialHighlight(found);
    for (Violation& violation : CheckNoInternalIds(InternalIds()))
        found.push_back(std::move(violation));
    for (const Violation& violation : found)
        Report(violation);
}

void Journey::Settle() {
    ForgetTheScreen();
    std::size_t previous = LayoutSignature();
    int still = 0;
    // A curtain that stands still is a transition waiting for what comes next.
    for (int i = 0; i < kSettleFrames && (still < 5 || CurtainDrawn()); ++i) {
        Step();
        const std::size_t now = LayoutSignature();
        still = now == previous ? still + 1 : 0;
        previous = now;
    }
    lastSignature_ = previous;
    CheckVisit();
}

void Journey::StepFastForward(int frames, int speedUp) {
    ForgetTheScreen();
    const float scale = Engine::Time::timeScale();
    Engine::Time::SetTimeScale(scale * static_cast<float>(speedUp));
    Step((frames + speedUp - 1) / speedUp);
    Engine::Time::SetTimeScale(scale);
}

void Journey::Visit(const std::string& caption) {
    ForgetTheScreen();
    CheckVisit();
    Shot(caption);
}

void Journey::Shot(const std::string& caption) {
    shots.Take(ScreenName(), caption);
}

void Journey::TapAt(Engine::Vector2 screenPoint) {
    StepUntilTheTapWouldBeTaken(screenPoint);
    ForgetTheScreen();
    Engine::Input::QueueTap(screenPoint);
    Step(2);
    Settle();
}

bool Journey::TapView(const std::string& object) {
    ForgetTheScreen();
    Engine::GameObject* target = FindDrawn(object);
    if (target == nullptr) {
        ADD_FAILURE() << "no \"" << object << "\" to tap on screen \"" << ScreenName()
                      << "\"; the buttons drawn are:" << DescribeButtons();
        Shot("no " + object + " to tap");
        return false;
    }
    TapObject(*target);
    return true;
}

void Journey::TapObject(const Engine::GameObject& target) {
    const Engine::Vector2 at = TapPoint(target);
    if (const Engine::GameObject* hit = TopTarget(at); hit == nullptr || !IsInside(*hit, target)) {
        ADD_FAILURE() << "a tap on \"" << PathOf(target) << "\" on screen \"" << ScreenName() << "\" reaches "
                      << (hit != nullptr ? "\"" + PathOf(*hit) + "\"" : std::string("nothing"));
    }
    TapAt(at);
}

bool Journey::WonViewWaits() const {
    return IsShown("LevelWonView") && (IsDrawn("CloseButton") || IsDrawn("TapToContinue"));
}

bool Journey::LeaveWonView() {
    if (!IsDrawn("TapToContinue")) return TapView("CloseButton");
    // The whole view takes the tap; the words say where a player puts a finger.
    const Engine::GameObject* view = FindDrawn("TapToContinue");
    const Engine::Transform* words = view->transform()->Find("Hint");
    if (words == nullptr) return TapView("TapToContinue");
    ForgetTheScreen();
    const Engine::Vector2 at = TapPoint(*words->gameObject());
    if (const Engine::GameObject* hit = TopTarget(at); hit == nullptr || !IsInside(*hit, *view))
        ADD_FAILURE() << "a tap on the level-won view's words reaches "
                      << (hit != nullptr ? "\"" + PathOf(*hit) + "\"" : std::string("nothing"));
    TapAt(at);
    return true;
}

VisualBoard* Journey::FindVisualBoard() const {
    // Asked several times a frame while a level is played: the scene is walked again only once the
    // board found last is gone or put away.
    if (VisualBoard* known = board_.get(); known != nullptr && known->isActiveAndEnabled()) return known;
    for (VisualBoard* board : AllInScene<VisualBoard>()) {
        if (board->isActiveAndEnabled()) {
            board_ = Engine::Ref<VisualBoard>(board);
            return board;
        }
    }
    return nullptr;
}

std::optional<Engine::Vector2> Journey::CellOnScreen(int x, int y) const {
    VisualBoard* board = FindVisualBoard();
    if (board == nullptr) return std::nullopt;
    const Engine::Vector2 viewport = board->CoordToViewportPoint(Coord(x, y));
    return Engine::Vector2{viewport.x * static_cast<float>(Engine::Screen::width()),
                           viewport.y * static_cast<float>(Engine::Screen::height())};
}

bool Journey::TapCell(int x, int y) {
    const std::optional<Engine::Vector2> at = CellOnScreen(x, y);
    if (!at) {
        ADD_FAILURE() << "no board to tap cell (" << x << ", " << y << ") on screen \"" << ScreenName()
                      << "\"";
        return false;
    }
    TapAt(*at);
    return true;
}

bool Journey::StepUntil(const std::function<bool()>& done, int frames, const std::string& what) {
    ForgetTheScreen();
    for (int i = 0; i < frames; ++i) {
        if (done()) return true;
        Step();
        if (i % kVisitEvery == 0) lastSignature_ = LayoutSignature();
        if (i % kVisitEvery == 1 && LayoutSignature() == lastSignature_) CheckVisit();
    }
    if (done()) return true;
    ADD_FAILURE() << "waited " << frames << " frames in vain for " << what << "; the screen is \""
                  << ScreenName() << "\" with the buttons:" << DescribeButtons();
    Shot("waited in vain for " + what);
    return false;
}

bool Journey::OnTop(const std::string& view) const {
    const auto views = ShownViewNames();
    return !views.empty() && views.back() == view;
}

bool Journey::IsShown(const std::string& view) const {
    const auto views = ShownViewNames();
    return std::ranges::find(views, view) != views.end();
}

void Journey::ExpectScreen(const std::string& view) {
    EXPECT_TRUE(OnTop(view)) << "expected " << view << " on top; the screen is \"" << ScreenName() << "\"";
}

GameboardSession* Journey::Board() {
    auto reader = std::dynamic_pointer_cast<BrisevaleGameboardGameCore::GameboardSessionBoardStateReader>(
        Get<BrisevaleGameboardGameCore::ILevelBoardStateReader>());
    session_ = reader ? std::dynamic_pointer_cast<GameboardSession>(reader->TrackedSession()) : nullptr;
    if (!session_ || FindVisualBoard() == nullptr) return nullptr;
    return session_.get();
}

bool Journey::BoardTakesATap() {
    GameboardSession* session = Board();
    if (session == nullptr) return false;
    auto* input = dynamic_cast<BoardInput*>(session->BoardInput());
    auto* stability = session->Board().GetSystem<StabilityMonitoringSystem>();
    auto* gravity = session->Board().GetSystemFromInterfaceType<IGravitySystem>();
    return input != nullptr && stability != nullptr && gravity != nullptr && stability->IsBoardStable() &&
           !gravity->AnyFalling() && input->IsBoardInteractable();
}

std::optional<Coord> Journey::ChooseMove() {
    GameboardSession* session = Board();
    if (session == nullptr) return std::nullopt;
    auto* input = dynamic_cast<BoardInput*>(session->BoardInput());
    auto* clusters = session->Board().GetSystem<ClusterSystem>();
    if (input == nullptr || clusters == nullptr) return std::nullopt;
    return TestSupport::ChoosePlayerMove(session->Board(), *input, *clusters);
}

int Journey::PlayUntil(const std::function<bool()>& done, int taps, int frames) {
    int made = 0;
    for (int i = 0; i < frames && made < taps && !done(); ++i) {
        if (!BoardTakesATap()) {
            Step();
            continue;
        }
        const auto move = ChooseMove();
        if (!move) {
            Step();
            continue;
        }
        if (TapCell(move->x, move->y)) ++made;
    }
    return made;
}

Engine::GameObject* Journey::BoosterButtonToBuy() {
    for (Engine::GameObject* root : Engine::Scene::GetRootGameObjects())
        for (auto* button : root->GetComponentsInChildren<Engine::UI::Selectable>())
            if (TestSupport::Journeys::ShortName(*button->gameObject()) == "InGameBoosterButton" &&
                TestSupport::Journeys::AnyDrawnTextContains("+", button->gameObject()))
                return button->gameObject();
    return nullptr;
}

int Journey::MovesLeft() {
    return Get<BrisevaleGameboardGameCore::ILevelBoardStateReader>()->GetMovesLeft();
}

std::int32_t Journey::Level() {
    return Get<KorvaneModules::MainLevelsProgression::IMainLevelsProgression>()->CurrentLevelNumber();
}

std::int32_t Journey::Lives() {
    return Get<KorvaneModules::Lives::ILives>()->GetLivesCount();
}

std::int32_t Journey::Amount(const std::string& item) {
    return Get<KorvaneModules::Items::IItems>()->GetAmount(InventoryItem(item));
}

std::string Journey::CounterShows(const std::string& counter) {
    const Engine::GameObject* drawn = TestSupport::Journeys::FindDrawn(counter);
    if (drawn == nullptr) return "";
    const Engine::Transform* amount = drawn->transform()->Find("Amount/Label");
    if (amount == nullptr) return "";
    const auto* label = amount->gameObject()->GetComponent<Engine::UI::Text>();
    return label != nullptr ? label->text() : "";
}

void Journey::SetAmount(const std::string& item, std::int32_t amount) {
    using KorvaneModules::GameItems::GameItemAmount;
    ForgetTheScreen();
    auto items = Get<KorvaneModules::Items::IItems>();
    const std::int32_t now = items->GetAmount(InventoryItem(item));
    if (amount > now) items->Give({GameItemAmount(InventoryItem(item), amount - now)}, {});
    if (amount < now) items->Spend(GameItemAmount(InventoryItem(item), now - amount), {});
}

void Journey::SpendAllMoves() {
    if (const auto move = ChooseMove()) TapCell(move->x, move->y);
    GameboardSession* session = Board();
    auto* modifier = session != nullptr ? dynamic_cast<IMovesModifier*>(session->MovesTracker()) : nullptr;
    ASSERT_NE(modifier, nullptr) << "no moves counter on screen \"" << ScreenName() << "\"";
    modifier->DepleteMoves();
}

void Journey::VisitFailedView(const std::string& caption) {
    Visit(caption);
    // The embedded pre-level view lends its boosters, not a second button that starts the level.
    EXPECT_FALSE(IsDrawn("PlayButton") && IsDrawn("RetryButton"))
        << "the failed view shows a Play button beside its Try Again on screen \"" << ScreenName()
        << "\":" << DescribeButtons();
    // A lost attempt pays nothing, so the level's rewards show as what a win would earn.
    const Engine::GameObject* failed = TestSupport::Journeys::FindDrawn("FailedView");
    EXPECT_TRUE(TestSupport::Journeys::AnyDrawnTextContains("Win to earn", failed))
        << "the failed view heads the level's rewards as if the loss had paid them";
}

bool Journey::PlayFromHome() {
    if (!StepUntil([&] { return IsDrawn("LevelButton"); }, 600, "level button on the home screen"))
        return false;
    if (!CloseTheDaysGifts()) return false;
    TapView("LevelButton");
    // Whether the pre-level view comes first is the level's to say.
    auto ready = [&] { return Board() != nullptr && BoardTakesATap(); };
    if (!StepUntil([&] { return IsDrawn("PlayButton") || ready(); }, 900, "pre-level view or board"))
        return false;
    if (!ready()) {
        Visit("pre-level view");
        TapView("PlayButton");
    }
    return StepUntil(ready, 900, "board ready for a tap");
}

bool Journey::HomeAtRest() {
    if (Get<KorvaneModules::HomeScreenActions::IHomeScreenActionsFacade>()
            ->HomeScreenActionsRunnerHandler()
            ->IsAnyActionRunning())
        return false;
    // The home screen waits for a transition to end before it starts its actions, one that draws
    // nothing any more among them. Asked of the game, not read off the screen: a curtain is only
    // seen in a reading of every drawn graphic, many times a view's.
    const auto transitions = Get<KorvaneModules::Transitions::ITransitionRunner>();
    return !transitions->HasActiveTransitionView() && !transitions->IsAnimatingTransition() &&
           OnTop("MainView");
}

void Journey::WaitForWhatOpensByItself(const std::function<bool()>& opened, int frames) {
    for (int i = 0, atRest = 0; i < frames && atRest < kHomeAtRestFrames && !opened(); ++i) {
        Step();
        atRest = HomeAtRest() ? atRest + 1 : 0;
    }
}

bool Journey::CloseTheDaysGifts() {
    // The daily login's gift (from level 4) comes first on the first home visit of a day: its
    // presentation ends at a tap.
    const int wait = homeStoodAloneAt_ == frame_ ? 0 : kWheelWaitFrames;
    WaitForWhatOpensByItself([&] { return IsShown("DailyRewardsMainView") || IsShown("DailySpinWheelView"); },
                             wait);
    const bool gift = IsShown("DailyRewardsMainView");
    if (gift) {
        Visit("the daily gift on the way to the level");
        const Engine::Vector2 centre{static_cast<float>(Engine::Screen::width()) / 2,
                                     static_cast<float>(Engine::Screen::height()) / 2};
        for (int i = 0; i < 1200 && IsShown("DailyRewardsMainView"); ++i) {
            if (i % 30 == 29) TapAt(centre);
            Step();
        }
        if (!StepUntil([&] { return !IsShown("DailyRewardsMainView"); }, 60, "the daily gift closed"))
            return false;
    }
    // Then the daily wheel opens by itself: a player closes it too. Without a gift the wait above
    // was the wheel's own.
    if (gift) WaitForWhatOpensByItself([&] { return IsShown("DailySpinWheelView"); });
    if (IsShown("DailySpinWheelView")) {
        Visit("the daily wheel on the way to the level");
        TapView("CloseButton");
        if (!StepUntil([&] { return !IsShown("DailySpinWheelView"); }, 600, "the daily wheel closed"))
            return false;
    }
    return true;
}

// While a step's darkening is up, the cells it lets the player tap (or the control its finger
// points at) show through the cut-outs of the highlights mask the overlay draws with.
void Journey::CheckTutorialHighlight(std::vector<Violation>& found) {
    using BrisevaleGameboardGameCore::BrisevaleGameboardGameCoreTutorialVisuals;
    for (BrisevaleGameboardGameCoreTutorialVisuals* visuals :
         AllInScene<BrisevaleGameboardGameCoreTutorialVisuals>()) {
        const auto* overlay = visuals->highlightOverlay.get();
        if (overlay == nullptr || !overlay->isActiveAndEnabled() || overlay->FadeProgress() < 0.5f ||
            overlay->Blobs().empty())
            continue;
        std::vector<std::pair<std::string, Engine::Vector2>> targets;
        GameboardSession* session = Board();
        VisualBoard* board = FindVisualBoard();
        auto* input = session != nullptr ? dynamic_cast<BoardInput*>(session->BoardInput()) : nullptr;
        if (input != nullptr && board != nullptr) {
            std::vector<Coord> allowed;
            std::size_t cells = 0;
            for (const ICell* cell : session->Board().Cells().Iterate()) {
                if (cell->GetPiece() == nullptr) continue;
                ++cells;
                if (input->IsInputAllowed(DetectedInput(cell->coord()))) allowed.push_back(cell->coord());
            }
            // A step that lets every cell be tapped targets no cell.
            if (allowed.size() < cells) {
                for (const Coord c : allowed) {
                    const Engine::Vector2 viewport = board->CoordToViewportPoint(c);
                    targets.push_back({"cell (" + std::to_string(c.x) + ", " + std::to_string(c.y) + ")",
                                       {viewport.x * static_cast<float>(Engine::Screen::width()),
                                        viewport.y * static_cast<float>(Engine::Screen::height())}});
                }
            }
        }
        if (const auto* rect = visuals->PendingFingerRect())
            targets.push_back({PathOf(*rect->gameObject()), ScreenRect(*rect).center()});
        if (targets.empty()) continue;

        (void)Engine::DrawList::Build();
        const auto mask = Engine::Shader::GetGlobalTexture(Engine::HighlightConstants::HighlightsTextureName);
        const float scale = Engine::HighlightsRenderPassSettings::renderScale;
        // Where the cut-outs are, for the message: the middle of the lit part of the mask.
        std::string litAt = "nothing";
        if (mask) {
            double sumX = 0, sumY = 0;
            long count = 0;
            for (int y = 0; y < mask->height(); y += 2)
                for (int x = 0; x < mask->width(); x += 2)
                    if (mask->GetPixel32(x, y).a >= 128) sumX += x, sumY += y, ++count;
            if (count > 0)
                litAt = "around (" + std::to_string(std::lround(sumX / count / scale)) + ", " +
                        std::to_string(std::lround(sumY / count / scale)) + ")";
        }
        for (const auto& [what, at] : targets) {
            bool lit = false;
            if (mask) {
                const int x = static_cast<int>(at.x * scale);
                const int y = static_cast<int>(at.y * scale);
                lit = x >= 0 && y >= 0 && x < mask->width() && y < mask->height() &&
                      mask->GetPixel32(x, y).a >= 128;
            }
            if (!lit) {
                std::ostringstream detail;
                detail << "the step targets " << what << " at (" << std::lround(at.x) << ", "
                       << std::lround(at.y) << ") but the highlight does not light it; it lights " << litAt;
                found.push_back({"tutorial highlight covers its target", ScreenName(),
                                 PathOf(*overlay->gameObject()), detail.str()});
            }
        }
    }
}

} // namespace Journeys
