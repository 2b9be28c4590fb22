#pragma once

// A player's journey through the whole composed game: taps go into the engine's input queue as a
// player's fingers would, frames are stepped, and what is on screen is read from the UI tree.
//
// What is checked, and when:
// - every frame: the log (no error line, no line more than a few times a second);
// - every frame the journey visits: the screen rules of UiTree.h and the tutorial highlight. A
//   journey visits a frame after each tap once the UI stands still (or after kSettleFrames), at
//   each Visit(), and every kVisitEvery frames of a wait while the UI stands still, unless a
//   transition's curtain covers the screen. Checking the
//   tree on every frame would cost more than the frames themselves under the sanitizers, and a
//   view half-way through its entry animation may lie outside the screen by design.
// Each broken rule fails the test once per journey, naming the check, the screen and the view;
// the journey goes on, so one run shows every fault it meets. Screenshots land in
// journeys/<test name>/NN.png under the test build's folder.
//
// The screen is read once a frame (UiTree.h's OncePerFrame), and read again at each of the
// journey's own calls that may change it between frames (a service asked for, an amount set, a
// wait or a visit begun): a test that changes the views through a pointer it holds steps a frame,
// or calls ForgetTheScreen(), before it asks about them.

#include "board/engine/grid/Coord.h"
#include "platform/engine/core/Ref.h"
#include "tests/app/composition/ComposedGame.h"
#include "tests/support/journeys/LogWatch.h"
#include "tests/support/journeys/ShotFolder.h"
#include "tests/support/journeys/UiTree.h"

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace BoardEngine {
class GameboardSession;
class VisualBoard;
} // namespace BoardEngine

namespace Journeys {

class Journey : public ComposedGameTest::ComposedGame {
protected:
    // Frames a tap may take to settle; frames between visits while waiting.
    static constexpr int kSettleFrames = 120;
    static constexpr int kVisitEvery = 30;
    // How long a journey on its way to a level waits for the daily wheel to open by itself.
    static constexpr int kWheelWaitFrames = 240;
    // A wait for what opens by itself ends sooner once home has stood this many frames on top at
    // rest (see HomeAtRest): the home screen starts its actions in the first frame it owns the
    // screen again, and what they open (the day's gift and wheel, offers, features' intros) is
    // opened while they run.
    static constexpr int kHomeAtRestFrames = 30;

    // Named after the test, as its screenshots' folder is.
    Journey();

    // A 540 × 960 phone, the size of the game's window, with a notch at the top and a home bar at
    // the bottom that interactive views keep clear of.
    static ComposedGameTest::ScreenShape Phone();

    // The game started on the test's data folder (fresh on the first start).
    void StartFresh();
    // Quits as the executable does and starts again on the same folder.
    void Restart();
    // A player past the first levels: the current level set, then a new start, on the home screen.
    // `past`, when given, makes the rest of such a player's past through the game's services (what
    // an earlier part of a journey left behind) before the new start.
    void StartAt(std::int32_t level, const std::function<void()>& past = {});

    // Taps the drawn object of that name, top view first; fails naming the screen when nothing of
    // that name is drawn or something else takes the tap. Then lets the UI settle.
    bool TapView(const std::string& name);
    void TapObject(const Engine::GameObject& object);
    // Taps the board's cell (board coordinates) where it is drawn on screen, then lets it settle.
    bool TapCell(int x, int y);
    // Where the board's cell is drawn on screen; none while no board is drawn.
    std::optional<Engine::Vector2> CellOnScreen(int x, int y) const;
    void TapAt(Engine::Vector2 screenPoint);
    // Steps until `done`, at most `frames`; false (and a failure naming `what` and the screen) when
    // it never came.
    bool StepUntil(const std::function<bool()>& done, int frames, const std::string& what);
    // Steps until the UI stands still for a few frames, at most kSettleFrames.
    void Settle();
    // A wait where nothing is asked of the frames: `frames` frames of the game's time in a
    // `speedUp`-th of the frames, through the engine's time scale. Only for what runs on the game's
    // scaled time; what runs on unscaled time gets just the frames stepped.
    void StepFastForward(int frames, int speedUp);
    // Checks the screen as it is now and takes a shot of it.
    void Visit(const std::string& caption);
    void Shot(const std::string& caption);

    // The view of that name (without "(Clone)") is on top of the shown views.
    bool OnTop(const std::string& view) const;
    bool IsShown(const std::string& view) const;
    bool IsDrawn(const std::string& object) const {
        return TestSupport::Journeys::FindDrawn(object) != nullptr;
    }
    void ExpectScreen(const std::string& view);
    std::string Screen() const { return TestSupport::Journeys::ScreenName(); }

    // The board of the level being played, once its session exists; null elsewhere.
    BoardEngine::GameboardSession* Board();
    bool BoardTakesATap();
    // A move a player would make: a power piece, else the largest group the board takes a tap on.
    std::optional<BoardEngine::Coord> ChooseMove();
    // Taps moves until `done` or `taps` moves were made; the number of taps made.
    int PlayUntil(const std::function<bool()>& done, int taps, int frames = 20000);
    // The first in-level booster button that offers to buy (its "+": the player has none).
    Engine::GameObject* BoosterButtonToBuy();
    // The moves left on the board's counter.
    int MovesLeft();
    // The player's last move: one tap, then the rest of the moves are spent at once (a real
    // player's losing taps would take a minute of frames and show nothing more).
    void SpendAllMoves();
    // The level-won view waits for the player: its Continue button while a video is offered, its
    // tap-to-continue words otherwise.
    bool WonViewWaits() const;
    // Leaves the level-won view by what it shows.
    bool LeaveWonView();
    // From the home screen: the level button, the pre-level view's play button, the board.
    bool PlayFromHome();
    // What opens by itself on the first home visit of a day (the daily gift, then the wheel),
    // closed as a player would; false when one did not close.
    bool CloseTheDaysGifts();
    // The home screen has just stood alone on top for kWheelWaitFrames, or at rest for
    // kHomeAtRestFrames: what opens by itself did not open, and the way to the next level need not
    // wait for it again.
    void HomeStoodAlone() { homeStoodAloneAt_ = frame_; }
    // Home on top, no transition over it and none of its actions running: a frame in which nothing
    // opens by itself, nor starts to.
    bool HomeAtRest();
    // Frames stepped until `opened` holds, for `frames` at most, and no longer once home has stood
    // kHomeAtRestFrames at rest.
    void WaitForWhatOpensByItself(const std::function<bool()>& opened, int frames = kWheelWaitFrames);
    // The failed view once it is up: visited, and offering one way to retry, its own.
    void VisitFailedView(const std::string& caption);

    template <class T> std::shared_ptr<T> Service() {
        TestSupport::Journeys::OncePerFrame::Forget();
        return Get<T>();
    }
    static void ForgetTheScreen() { TestSupport::Journeys::OncePerFrame::Forget(); }
    std::int32_t Level();
    std::int32_t Lives();
    // Inventory items by name ("Coin", "BoosterShuffle", ...).
    std::int32_t Amount(const std::string& item);
    void SetAmount(const std::string& item, std::int32_t amount);
    // The amount drawn on a home-screen counter ("CoinCounter", "LivesCounter", "StarBankButton");
    // empty when none is drawn.
    static std::string CounterShows(const std::string& counter);

    void AfterFrame() override;

    std::string name;
    TestSupport::Journeys::ShotFolder shots;
    // Log lines a journey causes on purpose (a command that needs the back end, run offline):
    // a logged problem holding one of these texts is not a fault of the screen.
    std::vector<std::string> expectedLogProblems;

private:
    void Report(const TestSupport::Journeys::Violation& violation);
    void CheckVisit();
    void CheckTutorialHighlight(std::vector<TestSupport::Journeys::Violation>& found);
    BoardEngine::VisualBoard* FindVisualBoard() const;

    TestSupport::Journeys::OncePerFrame onceAFrame_;
    TestSupport::Journeys::LogWatch logWatch_;
    std::set<std::string> reported_;
    int frame_ = 0;
    int homeStoodAloneAt_ = -1;
    int shotsOfFaults_ = 0;
    std::size_t lastSignature_ = 0;
    std::shared_ptr<BoardEngine::GameboardSession> session_;
    mutable Engine::Ref<BoardEngine::VisualBoard> board_;
};

} // namespace Journeys
