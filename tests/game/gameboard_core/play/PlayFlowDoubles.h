/*
 * Lets a test drive the board screen's flow without real screens, offers or saved progress. A test
 * sets public fields to choose the answers, runs the code and then reads the log, whose order
 * shows how calls to different doubles interleave. The logging doubles keep a reference to the
 * log, so it must outlive them. Many of the routines yield before they finish, so the caller has
 * to keep stepping its fibers to get a result.
 */
#pragma once

// Stand-ins for the flows around the board screen, each writing what it was asked to a shared log.

#include "board/engine/level_data/LevelAsset.h"
#include "core/fibers/EnumeratorResult.h"
#include "core/fibers/Fiber.h"
#include "core/fullscreen/FullScreenManager.h"
#include "economy/booster_services/BoosterServices.h"
#include "game/gameboard_core/core/IBrisevaleGameboardGameCoreProgression.h"
#include "game/gameboard_core/core/ILevelBoardStateReader.h"
#include "game/gameboard_core/core/ILevelCheatRequester.h"
#include "game/gameboard_core/play/BoardBoosterFlows.h"
#include "game/level_end_flow/ContinueFlow.h"
#include "game/level_flow/FailedFlow.h"
#include "game/level_flow/LevelPlacements.h"
#include "game/level_flow/QuitFlow.h"
#include "game/level_session/LevelSessionStarter.h"
#include "game/level_won/LevelWonFlow.h"
#include "levels/abstractions/LevelDatabase.h"
#include "ui/transitions/ITransitionController.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace PlayFlowTesting {

using Log = std::vector<std::string>;

// The shown state and the log entry change together, after a yield. A caller that does not wait
// for the routine still sees the old state.
class Transitions final : public KorvaneModules::Transitions::ITransitionController {
public:
    explicit Transitions(Log& log) : log_(log) {}
    Fibers::Routine HideTransition(bool) override {
        co_yield nullptr;
        shown_ = false;
        log_.push_back("hide transition");
    }
    // Completes without touching the shown state or the log; only the default view counts as shown
    // here.
    Fibers::Routine ShowTransitionView(std::shared_ptr<KorvaneModules::Transitions::ITransitionView>,
                                       bool) override {
        co_return;
    }
    Fibers::Routine ShowDefaultTransitionView(bool) override {
        co_yield nullptr;
        shown_ = true;
        log_.push_back("show transition");
    }
    bool HasActiveTransitionView() const override { return shown_; }
    bool IsAnimatingTransition() const override { return false; }
    bool IsAnimatingOut() const override { return false; }
    KorvaneModules::Transitions::TransitionViewEvent& OnTransitionViewRemoved() override { return removed_; }
    KorvaneModules::Transitions::TransitionViewEvent& OnTransitionViewShown() override { return shown; }

private:
    Log& log_;
    bool shown_ = false;
    // Nothing in this class raises these events. A test that needs one has to raise it through the
    // reference its accessor returns.
    KorvaneModules::Transitions::TransitionViewEvent removed_, shown;
};

// The full-screen manager's change, instant: screens are acquired, readied and lost for real.
class InstantScreenTransition final : public KorvaneModules::PuzzleGames::GameCore::IFullScreenTransition {
public:
    // The lone co_return makes the body a coroutine, one that ends without ever waiting for a
    // frame.
    Fibers::Routine TransitionOut() override { co_return; }
    Fibers::Routine TransitionIn() override { co_return; }
    void FullyOut() override {}
};

// Keeps one number, the level counted from 1, and derives the index from it: level 1 has index 0.
// Moving on changes the number and the log but does not call the change callback.
class Progression final : public BrisevaleGameboardGameCore::IBrisevaleGameboardGameCoreProgression {
public:
    explicit Progression(Log& log) : log_(log) {}
    std::function<void()>& ProgressionChanged() override { return changed_; }
    std::int32_t CurrentLevelIndex() override { return level - 1; }
    std::int32_t CurrentLevelNumber() override { return level; }
    bool CompletedAllAvailableLevels() override { return false; }
    std::int32_t NumAvailableLevels() override { return 20; }
    void ProgressToNextLevel() override {
        ++level;
        log_.push_back("progress");
    }
    void SetLevelNumber(std::int32_t number) override { level = number; }
    std::int32_t level = 1;

private:
    Log& log_;
    // Starts as an empty lambda because calling an unset std::function throws.
    std::function<void()> changed_ = [] {};
};

class BoardState final : public BrisevaleGameboardGameCore::ILevelBoardStateReader {
public:
    std::int32_t GetMovesLeft() override { return movesLeft; }
    std::int32_t GetMovesUsed() override { return movesUsed; }
    // Looks up with find, so asking about an unknown source gives 0 and leaves the map as the test
    // filled it.
    std::int32_t GetMovesAddedBySource(const std::string& source) override {
        auto at = added.find(source);
        return at != added.end() ? at->second : 0;
    }
    std::int32_t GetBoostersLeftOnBoard() override { return boostersLeft; }
    std::int32_t movesLeft = 0, movesUsed = 0, boostersLeft = 0;
    std::map<std::string, std::int32_t> added;
};

class Cheats final : public BrisevaleGameboardGameCore::ILevelCheatRequester {
public:
    explicit Cheats(Log& log) : log_(log) {}
    void RequestWin() override { log_.push_back("cheat win"); }
    void RequestLose() override { log_.push_back("cheat lose"); }

private:
    Log& log_;
};

// Answers each continue offer with the next of `answers` (declined when none is left).
class ContinueFlow final : public Client::LevelEndFlow::IContinueFlowRunner {
public:
    explicit ContinueFlow(Log& log) : log_(log) {}
    // The data is taken by value, so the coroutine frame keeps its own copy across the yields. The
    // answer goes out through Results.
    Fibers::Routine Run(Client::LevelEndFlow::ContinueFlowData data) override {
        log_.push_back("continue offer: " + data.AskForContinueReason);
        // While hold is set the offer stays open, already logged but unanswered. Once it is
        // cleared, one more yield passes before the answer is written.
        while (hold)
            co_yield nullptr;
        co_yield nullptr;
        // With answers {true, false}, the first offer is accepted and the second refused, both
        // with MovesToAdd at 5. A third finds the list empty and leaves Results as the caller made
        // it.
        if (!answers.empty()) {
            data.Results->value.ShouldContinue = answers.front();
            data.Results->value.MovesToAdd = 5;
            answers.erase(answers.begin());
        }
    }
    std::vector<bool> answers;
    bool hold = false;

private:
    Log& log_;
};

// One object plays four runners so that their entries share a log. Run belongs to the post-level
// placement and logs "PostLevel".
class EndFlows final : public Client::LevelEndFlow::IFailedFlowRunner,
                       public Client::LevelEndFlow::IQuitFlowRunner,
                       public Client::LevelWonFlow::ILevelWonFlowRunner,
                       public Client::Placements::IPostLevelPlacementRunner {
public:
    explicit EndFlows(Log& log) : log_(log) {}
    Fibers::Routine RunFailedFlow(
        std::shared_ptr<Fibers::EnumeratorResult<Client::LevelEndFlow::FailedFlowResults>> result) override {
        log_.push_back("failed flow");
        // The hook runs inside the failed flow, after its log entry and before the yield, so a
        // test can act while the flow is still open. It is optional, hence the check.
        if (duringFailedFlow) duringFailedFlow();
        co_yield nullptr;
        // Read only after the yield, so a value of retry set by the hook or between steps still
        // counts.
        result->value.ShouldRetry = retry;
    }
    Fibers::Routine RunQuitFlow(std::shared_ptr<Fibers::EnumeratorResult<bool>> quitConfirmed) override {
        log_.push_back("quit flow");
        co_yield nullptr;
        quitConfirmed->value = confirmQuit;
    }
    Fibers::Routine RunLevelWonFlow() override {
        log_.push_back("won flow");
        co_yield nullptr;
    }
    Fibers::Routine Run() override {
        log_.push_back("PostLevel");
        co_return;
    }
    bool retry = false;
    bool confirmQuit = true;
    std::function<void()> duringFailedFlow;

private:
    Log& log_;
};

// One level, as the session runner hands it over.
class LevelProxy final : public KorvaneModules::LevelAbstractions::ILevelProxy {
public:
    // The asset may be null: its name then reads as an empty string and LoadLevelAsset returns
    // null. Otherwise every load hands out the same shared asset.
    explicit LevelProxy(std::shared_ptr<BoardEngine::ILevelAsset> asset) : asset_(std::move(asset)) {}
    std::string ContentHash() const override { return "hash"; }
    std::int32_t Index() const override { return 0; }
    std::int32_t HumanNumber() const override { return 1; }
    std::string LevelAssetName() const override { return asset_ ? asset_->Name() : ""; }
    std::string LevelType() const override { return "regular"; }
    std::string Difficulty() const override { return "normal"; }
    std::string TrackId() const override { return "main"; }
    std::string DisplayName() const override { return "Level 1"; }
    bool HasTutorial() const override { return false; }
    std::shared_ptr<KorvaneModules::LevelAbstractions::ILevelLocationData> LocationData() const override {
        return nullptr;
    }
    std::int32_t GetLevelEnumValue(std::type_index) const override { return 0; }
    std::shared_ptr<BoardEngine::ILevelAsset> LoadLevelAsset() override { return asset_; }

private:
    std::shared_ptr<BoardEngine::ILevelAsset> asset_;
};

// Records booster runs and the utility it was given. While hold is set a run stays open, and
// running tells how many are.
class InGameBoosterFlow final : public BrisevaleGameboardGameCore::IBoardInGameBoosterActivationFlow {
public:
    explicit InGameBoosterFlow(Log& log) : log_(log) {}
    Fibers::Routine Run(std::shared_ptr<KorvaneModules::Boosters::IBooster> booster) override {
        log_.push_back("booster run " + booster->Id());
        ++running;
        // The count is lowered only by this exit callback, which is handed over before the loop so
        // that it is in place while the run is held. It captures this, so the double must outlive
        // the fiber.
        co_yield Fibers::Fiber::OnExit{[this] { --running; }};
        while (hold)
            co_yield nullptr;
        // Reached only when a run gets to its end; one stopped while held leaves its "booster run"
        // entry without a matching "booster done".
        log_.push_back("booster done " + booster->Id());
    }
    bool hold = false;
    // Setting a null utility and clearing it both leave the pointer null, but they log different
    // texts so a test can tell them apart.
    void SetBoosterUtility(BoardEngine::IBoosterUtility* boosterUtility) override {
        utility = boosterUtility;
        log_.push_back(boosterUtility != nullptr ? "booster utility set" : "booster utility none");
    }
    void ClearBoosterUtility() override {
        utility = nullptr;
        log_.push_back("booster utility cleared");
    }
    Engine::Signal<>& BoosterAnimationStarted() override { return started; }
    Engine::Signal<>& BoosterAnimationEnded() override { return ended; }
    Engine::Signal<const std::string&>& BoosterAwaitsPlacement() override { return awaits; }
    // Not owned; it holds whatever was set last, until it is cleared.
    BoardEngine::IBoosterUtility* utility = nullptr;
    // The run does not raise these signals itself; a test raises them when it wants listeners to
    // react.
    Engine::Signal<> started, ended;
    Engine::Signal<const std::string&> awaits;
    int running = 0;

private:
    Log& log_;
};

} // namespace PlayFlowTesting
