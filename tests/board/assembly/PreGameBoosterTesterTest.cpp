/*
 * Checks which boosters a pre-game configuration yields, and when a PreGameBoosterTester places
 * them on a running board. SmallBoardSession plays both session interfaces over a small engine
 * board and lets each test set the initialised, unboxed and stable answers by hand. Its
 * RecordingUtility stands where the booster utility would, logging each request with the session's
 * tick count and the state of the board's input. Tests set the flags, build the tester, then call
 * Frame, which runs the fibers before the board, and at the end read the log.
 */
#include "board/assembly/PreGameBoosterTester.h"

#include "board/engine/board/GameBoard.h"
#include "board/engine/level_data/LevelAsset.h"
#include "board/engine/level_data/LevelData.h"
#include "board/engine/play/BoardInput.h"
#include "board/rules/boosters/BoosterUtility.h"
#include "core/fibers/Fiber.h"
#include "core/fibers/FiberCtrl.h"
#include "platform/engine/storage/Resources.h"
#include "tests/support/board/BoardTestHarness.h"
#include "tests/support/board/ChosenBoosters.h"
#include "tests/support/board/EngineBoard.h"

#include <gtest/gtest.h>

namespace PreGameBoosterTesterTest {

using namespace BoardEngine;
using namespace BoardEngine::LevelTesting;
using BoardEngineLevelTesting::PreGameBoosterTester;
using BoardTest::ChosenBoosters;
using Ids = std::vector<std::string>;

TEST(PreGameBoosterSpawnerConfig, TheBoostersToPlaceComeFromTheStreakLevelThenTheUnlimitedOnes) {
    // One row of the table. The flag `enabled` goes to GetBoosters as an argument, while the rest
    // is copied into the configuration's fields.
    struct Case {
        const char* name;
        bool enabled;
        std::int32_t level;
        std::vector<BoosterType> streak1, streak2, streak3;
        bool rocket, bomb, magic;
        Ids expected;
    };
    using T = BoosterType;
    // Only the list of the current level counts, in its own order, and the unlimited boosters
    // follow as rocket, bomb, magic. At level 2 with unlimited magic the level 2 list gives rocket
    // and bomb, magic comes last, and the lists of levels 1 and 3 are ignored. Duplicates stay,
    // and a None entry keeps its place. Levels 0, -1 and 4 pick no list, yet the unlimited
    // boosters still count, as the row with level -1 shows.
    const Case cases[] = {
        {"switch off", false, 2, {T::Rocket}, {T::Rocket, T::Bomb}, {T::Magic}, true, true, true, {}},
        {"level 2 and unlimited magic",
         true,
         2,
         {T::Magic},
         {T::Rocket, T::Bomb},
         {T::Bomb},
         false,
         false,
         true,
         {"BoosterRocket", "BoosterBomb", "BoosterMagic"}},
        {"no streak, every unlimited one",
         true,
         0,
         {T::Magic},
         {T::Bomb},
         {T::Rocket},
         true,
         true,
         true,
         {"BoosterRocket", "BoosterBomb", "BoosterMagic"}},
        {"level 1",
         true,
         1,
         {T::Magic, T::Magic},
         {T::Bomb},
         {},
         false,
         true,
         false,
         {"BoosterMagic", "BoosterMagic", "BoosterBomb"}},
        {"level 3, an empty entry",
         true,
         3,
         {},
         {},
         {T::Bomb, T::None},
         false,
         false,
         false,
         {"BoosterBomb", ""}},
        {"a level out of range", true, 4, {T::Rocket}, {T::Rocket}, {T::Rocket}, false, false, false, {}},
        {"a negative level", true, -1, {T::Rocket}, {}, {}, true, false, false, {"BoosterRocket"}},
        {"nothing chosen", true, 0, {}, {}, {}, false, false, false, {}},
    };
    for (const Case& c : cases) {
        // Names the row in a failure message, since every row runs through the same EXPECT_EQ.
        SCOPED_TRACE(c.name);
        PreGameBoosterSpawnerConfig config;
        config.winStrikeLevel = c.level;
        config.winStreakLevel1 = c.streak1;
        config.winStreakLevel2 = c.streak2;
        config.winStreakLevel3 = c.streak3;
        config.unlimitedRocket = c.rocket;
        config.unlimitedBomb = c.bomb;
        config.unlimitedMagic = c.magic;
        EXPECT_EQ(config.GetBoosters(c.enabled), c.expected);
    }
    // All three unlimited flags are on, so an empty result can only come from the switch that
    // GetBoosters reads when it is given no argument.
    PreGameBoosterSpawnerConfig shipped = ChosenBoosters::Unlimited(true, true, true);
    EXPECT_FALSE(PreGameBoosterSpawnerToggle::EnablePGBTesting());
    EXPECT_TRUE(shipped.GetBoosters().empty()) << "the shipped switch is off";
    EXPECT_EQ(shipped.GetBoosterString(BoosterType::None), "");
    EXPECT_EQ(shipped.boosterName.size(), 4u) << "built by the use";
}

// Records when each booster was asked for, in board ticks, and whether taps were off; each run
// takes `runTicks` ticks, as a booster's own drop and cool-down do.
class RecordingUtility final : public IBoosterUtility {
public:
    // One request, as seen at the moment the run began. `inputOn` is sampled then because taps
    // come back later, so reading the input after the run would prove nothing.
    struct Call {
        std::string id;
        bool handleInput;
        int tick;
        bool inputOn;
    };
    Engine::Signal<const std::string&, Coord>& OnBoosterUsed() override { return used_; }
    Engine::Signal<const std::string&, Coord>& OnBoosterPlaced() override { return placed_; }
    // Not a coroutine itself: it hands its by-value arguments on to Run, whose frame then owns
    // them for as long as the routine lives.
    Fibers::Routine TryPlaceAndRunBooster(std::string boosterId, bool handleInput,
                                          BoosterResultBox result) override {
        return Run(this, std::move(boosterId), handleInput, std::move(result));
    }
    IBoosterDefinition* TryGetBooster(const std::string&) const override { return nullptr; }
    const std::vector<std::string>& AllBoosterTypes() const override { return none_; }
    const std::vector<std::string>& AllBoosterNames() const override { return none_; }

    std::vector<Call> calls;
    // Both pointers are borrowed and stay null until the session's constructor sets them. Run
    // dereferences them unchecked, so they must be set before any booster is asked for.
    const int* ticks = nullptr;
    const IBoardInput* input = nullptr;
    // Number of yields in an accepted run. The timing test adds it to the expected gap between two
    // boosters, so the two change together.
    int runTicks = 3;

private:
    // Static with an explicit `self`: the coroutine keeps a plain pointer to the utility, which
    // must outlive every routine it hands out.
    static Fibers::Routine Run(RecordingUtility* self, std::string id, bool handleInput,
                               BoosterResultBox result) {
        // Logged before the id is judged, so a refused request appears in `calls` as well; the
        // test with an empty entry counts on that.
        self->calls.push_back({id, handleInput, *self->ticks, self->input->IsBoardInteractable()});
        // An unknown id is refused at once, as the real utility does.
        result->value.resultCode = id.empty() ? BoosterActivationResult::ResultCode::Cancelled
                                              : BoosterActivationResult::ResultCode::Success;
        // A refused run ends without a single yield and so adds no ticks of its own.
        if (id.empty()) co_return;
        for (int i = 0; i < self->runTicks; ++i)
            co_yield nullptr;
    }
    Engine::Signal<const std::string&, Coord> used_;
    Engine::Signal<const std::string&, Coord> placed_;
    std::vector<std::string> none_;
};

// A session over a small engine board (ticks of 0.02 s) whose unboxing and stability the test sets.
class SmallBoardSession final : public IGameboardSession, public IGameboardSessionBoard {
public:
    // The order matters. The old resource root is saved before SetRoot replaces it, the level and
    // board are made under the new root, and BoardInput reads `board_`, so the utility can be
    // wired up only once the board exists.
    SmallBoardSession() : previousRoot_(Engine::Resources::Root()) {
        Engine::Resources::SetRoot(BRISEVALE_RESOURCE_ROOT);
        level_ = LevelAsset("play_6x6", BoardTest::ReadFixture("levels/play_6x6.json")).LevelData();
        board_ = BoardTest::LoadEngineBoard(*level_);
        utility.ticks = &ticks;
        utility.input = BoardInput();
    }
    // The resource root is shared by the whole process, so it is put back even when a failed
    // ASSERT leaves the test early. The members, the board among them, are destroyed after this
    // body, hence after the root has changed back.
    ~SmallBoardSession() override { Engine::Resources::SetRoot(previousRoot_); }
    // One step of play: fibers, then the board, then the counter. A booster asked for during the
    // fiber update is therefore stamped with the number of frames already finished, which is 0 in
    // the first frame.
    void Frame() {
        Fibers::FiberCtrl::instance().Update();
        board_->Tick();
        ++ticks;
    }

    // IGameboardSessionBoard
    GameBoard& Board() const override { return *board_; }
    bool IsInitialized() const override { return initialized; }
    // Shares ownership of whatever is attached, so it lives at least as long as the session.
    void KeepWithSession(std::shared_ptr<void> attachment) override {
        kept_.push_back(std::move(attachment));
    }

    // IGameboardSession
    Engine::Signal<std::int32_t>& MovesChanged() override { return movesChanged_; }
    Engine::Signal<const CollectedPieceInfo&>& PieceCollected() override { return collected_; }
    Engine::Signal<IGameboardSession&>& ShuffleEnded() override { return shuffleEnded_; }
    bool HasTutorial() const override { return false; }
    bool IsBoardStable() const override { return stable; }
    bool IsBoardUnboxed() const override { return unboxed; }
    std::int32_t UnboxingMovesLeft() const override { return 0; }
    // There is no generator to return a reference to, so a call ends the run at once instead of
    // going on with a bad one.
    IRandom& Random() override { std::abort(); }
    std::int32_t RandomSeed() const override { return 1; }
    GameboardGoals* Goals() const override { return nullptr; }
    IGameboardVisuals* Visuals() const override { return nullptr; }
    // The class name is qualified because inside this scope plain `BoardInput` means this method.
    IBoardInput* BoardInput() const override { return board_->GetSystem<BoardEngine::BoardInput>(); }
    IBoardInputUtility* BoardInputUtility() const override { return nullptr; }
    IPowerPieceUtility* PowerPieceUtility() const override { return nullptr; }
    IPowerComboUtility* PowerComboUtility() const override { return nullptr; }
    IBoosterUtility* BoosterUtility() const override { return &utility; }
    ILevelAttempt* LevelAttempt() const override { return nullptr; }
    IPowerHitsCommunicator* PowerHitsCommunicator() const override { return nullptr; }
    IMovesTracker* MovesTracker() const override { return nullptr; }
    ISpawnerSystem* SpawnerSystem() const override { return nullptr; }
    Engine::Signal<const TutorialDefinition&>& TutorialEnded() override { return tutorialEnded_; }
    void InitializeGameboard() override {}
    IGameboardVisuals* CreateVisuals(ICollectGoalPanel*, IDynamicTutorialVisuals*, Engine::Camera*) override {
        return nullptr;
    }
    // The lone co_return makes this a coroutine that finishes without yielding.
    Fibers::Routine PlayTutorial(std::shared_ptr<ITutorialVisuals>) override { co_return; }
    bool IsPlayingTutorial() const override { return false; }
    void AddMoves(std::int32_t, const std::string&) override {}
    std::int32_t GetMovesLeft() const override { return 10; }
    std::int32_t GetMovesAddedBySource(const std::string&) const override { return 0; }
    std::int32_t GetMovesUsed() const override { return 0; }
    void SetMovesUsed(std::int32_t) override {}
    const TutorialDefinition* GetTutorialDefinition() const override { return nullptr; }
    std::shared_ptr<TutorialBoosterHandlerSlot> TutorialBoosterHandlers() const override { return nullptr; }
    void Destroy() override {}
    IGameboardSessionBoard* SessionBoard() override { return this; }

    bool initialized = true;
    // The defaults describe a board that is unboxed but not yet stable, which lets a tester start
    // in its first frame. Tests about waiting must change them before they build the tester.
    bool unboxed = true;
    bool stable = false;
    int ticks = 0;
    // Mutable because BoosterUtility() is const in the interface but has to return a pointer
    // through which calls are recorded.
    mutable RecordingUtility utility;

private:
    std::filesystem::path previousRoot_;
    std::shared_ptr<LevelData> level_;
    std::unique_ptr<GameBoard> board_;
    // Declared after `board_`, so it is destroyed first and the attachments are released while the
    // board still exists.
    std::vector<std::shared_ptr<void>> kept_;
    Engine::Signal<std::int32_t> movesChanged_;
    Engine::Signal<const CollectedPieceInfo&> collected_;
    Engine::Signal<IGameboardSession&> shuffleEnded_;
    Engine::Signal<const TutorialDefinition&> tutorialEnded_;
};

// Yields rocket and bomb from the level 2 list, then magic from the unlimited flag: three boosters
// from both sources, in a known order.
PreGameBoosterSpawnerConfig StreakTwoAndMagic() {
    PreGameBoosterSpawnerConfig config = ChosenBoosters::Unlimited(false, false, true);
    config.winStrikeLevel = 2;
    config.winStreakLevel2 = {BoosterType::Rocket, BoosterType::Bomb};
    return config;
}

TEST(PreGameBoosterTester, PlacesEachBoosterAfterASecondThenAFifthOfASecondApartWithTapsOff) {
    SmallBoardSession session;
    ASSERT_NE(session.BoardInput(), nullptr);
    std::vector<std::int32_t> heardLevels;
    // Subscribed before the tester is built and the first frame runs, since the signal is raised
    // just once and a later listener would miss it.
    auto heard = PreGameBoosterTester::WillSpawnPGBs(session.Board())
                     .Subscribe([&](const IGameBoard& board, const PreGameBoosterSpawnerConfig& config) {
                         // Both sides are compared as IGameBoard pointers, so the check is about
                         // the identity of the object.
                         EXPECT_EQ(&board, static_cast<const IGameBoard*>(&session.Board()));
                         heardLevels.push_back(config.winStrikeLevel);
                     });
    // The one session object is passed twice, once for each interface it implements.
    PreGameBoosterTester tester(session, session, std::make_shared<ChosenBoosters>(StreakTwoAndMagic()));
    EXPECT_EQ(tester.Boosters(), (Ids{"BoosterRocket", "BoosterBomb", "BoosterMagic"}));
    // Already unboxed: the boosters start at the first frame, though the board is not stable.
    session.Frame();
    EXPECT_TRUE(tester.HasStartedPlacing());
    EXPECT_EQ(heardLevels, (std::vector<std::int32_t>{2}));
    // Read after the first frame, so it is 1 here; the delays below are measured from the frame in
    // which placing began.
    const int started = session.ticks;
    // The whole sequence takes about 50 + 3 + 10 + 3 + 10 + 3 = 79 ticks, so 200 frames leave
    // ample room for a wrong fourth booster or a second signal to show up.
    for (int i = 0; i < 200; ++i)
        session.Frame();
    EXPECT_EQ(heardLevels.size(), 1u) << "raised once";

    const auto& calls = session.utility.calls;
    ASSERT_EQ(calls.size(), 3u);
    // The cast cuts off the fraction, so 0.5 is added to round to the nearest tick: a delay of 0.2
    // s is 10 ticks even if the float division gives 9.99.
    const int second = static_cast<int>(PreGameBoosterTester::FIRST_SPAWN_DELAY / 0.02f + 0.5f);
    const int fifth = static_cast<int>(PreGameBoosterTester::REGULAR_SPAWN_DELAY / 0.02f + 0.5f);
    const Ids order = {"BoosterRocket", "BoosterBomb", "BoosterMagic"};
    for (std::size_t i = 0; i < calls.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(calls[i].id, order[i]);
        EXPECT_FALSE(calls[i].handleInput) << "no tap is waited for";
        EXPECT_FALSE(calls[i].inputOn) << "the player cannot tap while the boosters drop";
    }
    EXPECT_NEAR(calls[0].tick - started, second, 1) << "a second of board time first";
    // Board time adds up in float steps of 0.02 s: a wait may take one tick more.
    EXPECT_NEAR(calls[1].tick - calls[0].tick, session.utility.runTicks + fifth, 1) << "each run, then 0.2 s";
    EXPECT_NEAR(calls[2].tick - calls[1].tick, session.utility.runTicks + fifth, 1);
    EXPECT_TRUE(session.BoardInput()->IsBoardInteractable()) << "taps come back after the last one";
}

// The first entry is None, whose id the recorder refuses. Two logged calls show that the refusal
// neither ends the queue nor leaves the input off.
TEST(PreGameBoosterTester, AnEmptyIdIsRefusedAndTheNextBoosterFollows) {
    SmallBoardSession session;
    PreGameBoosterSpawnerConfig config;
    config.winStrikeLevel = 1;
    config.winStreakLevel1 = {BoosterType::None, BoosterType::Magic};
    PreGameBoosterTester tester(session, session, std::make_shared<ChosenBoosters>(config));
    for (int i = 0; i < 200; ++i)
        session.Frame();
    ASSERT_EQ(session.utility.calls.size(), 2u);
    EXPECT_EQ(session.utility.calls[0].id, "");
    EXPECT_EQ(session.utility.calls[1].id, "BoosterMagic");
    EXPECT_TRUE(session.BoardInput()->IsBoardInteractable());
}

// Walks through the conditions one at a time, each time making sure that a later one being met
// does not stand in for an earlier one.
TEST(PreGameBoosterTester, WaitsForInitialisationThenUnboxingThenAStableBoard) {
    SmallBoardSession session;
    session.initialized = false;
    session.unboxed = false;
    PreGameBoosterTester tester(session, session, std::make_shared<ChosenBoosters>(StreakTwoAndMagic()));
    const auto frames = [&](int n) {
        for (int i = 0; i < n; ++i)
            session.Frame();
    };
    frames(3);
    session.initialized = true;
    session.stable = true; // stable, but still unboxing
    frames(3);
    EXPECT_FALSE(tester.HasStartedPlacing());
    session.unboxed = true;
    // Stability is taken away as unboxing ends, to separate the two waits. A tester that finds the
    // board already unboxed starts without a stable board, but one that had to wait for unboxing
    // also waits for it to settle.
    session.stable = false;
    frames(3);
    EXPECT_FALSE(tester.HasStartedPlacing()) << "unboxed, then it waits for the board to settle";
    session.stable = true;
    session.Frame();
    EXPECT_TRUE(tester.HasStartedPlacing());
}

// Three ways to have nothing to place: no configuration at all, boosters chosen with the switch
// off, and the switch on with nothing chosen.
TEST(PreGameBoosterTester, WithTheSwitchOffOrNothingChosenNothingStartsOrIsHeard) {
    const std::shared_ptr<ChosenBoosters> configurations[] = {
        nullptr, std::make_shared<ChosenBoosters>(StreakTwoAndMagic(), /*enabled=*/false),
        std::make_shared<ChosenBoosters>(PreGameBoosterSpawnerConfig{})};
    for (const auto& configuration : configurations) {
        // A new session for each configuration, so no calls or listeners carry over from the one
        // before.
        SmallBoardSession session;
        int heard = 0;
        auto heardSub =
            PreGameBoosterTester::WillSpawnPGBs(session.Board())
                .Subscribe([&](const IGameBoard&, const PreGameBoosterSpawnerConfig&) { ++heard; });
        PreGameBoosterTester tester(session, session, configuration);
        // Every board condition is now met, so only the configuration can be what holds the tester
        // back. The 100 frames make two seconds, twice the first delay.
        session.stable = true;
        for (int i = 0; i < 100; ++i)
            session.Frame();
        EXPECT_TRUE(tester.Boosters().empty());
        EXPECT_FALSE(tester.HasStartedPlacing());
        EXPECT_EQ(heard, 0);
        EXPECT_TRUE(session.utility.calls.empty());
    }
}

} // namespace PreGameBoosterTesterTest
