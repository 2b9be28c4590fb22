/*
 * Stands in for a board session, its input and attempt, and the level testing views, so that a
 * test can drive a play flow without a real board and read back what happened. The doubles share
 * one Journal, a vector of strings held by shared pointer, and append to it in call order.
 * Outcomes and moves are scripted beforehand in deques: Attempt takes one outcome per run, and
 * ScriptedViewAssets one moves value per message view. Attempt and MessageView yield once before
 * they finish, so the flow under test has to be stepped as a fiber. Many other members return
 * null, do nothing or abort.
 */
#pragma once

#include "board/assembly/GameboardSession.h"
#include "board/engine/play/BoardInput.h"
#include "board/engine/play/LevelAttempts.h"
#include "board/engine/tutorials/ITutorialVisuals.h"
#include "core/fibers/Fiber.h"
#include "devtools/level_testing/RaviZezu.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/GameObject.h"

#include <cstdlib>
#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace LevelTestingDoubles {

using BoardEngine::BoardState;

// What happened, in order, across the doubles of one test.
using Journal = std::shared_ptr<std::vector<std::string>>;

// Keeps a single on/off flag and journals the request even when the flag doesn't change: two
// DisableInput calls in a row give two "input off" entries.
class Input final : public BoardEngine::IBoardInput {
public:
    explicit Input(Journal journal) : journal_(std::move(journal)) {}
    // Aborts because a reference can't be null and there is no events object to hand out; a test
    // whose code gets here stops at once.
    BoardEngine::IBoardInputEvents& Events() override { std::abort(); }
    BoardEngine::IBoardInputRunner& Runner() override { std::abort(); }
    bool IsBoardInteractable() const override { return enabled; }
    void DisableInput() override {
        enabled = false;
        journal_->push_back("input off");
    }
    void EnableInput() override {
        enabled = true;
        journal_->push_back("input on");
    }
    void RegisterInputBlockingSystem(BoardEngine::IInputBlockingSystem*) override {}
    void SetInputWhiteList(std::shared_ptr<const std::vector<BoardEngine::Coord>>) override {}
    bool IsWhiteListed(BoardEngine::Coord) const override { return true; }
    bool enabled = true;

private:
    Journal journal_;
};

// Each run ends with the next scripted state after one frame.
class Attempt final : public BoardEngine::BaseLevelAttempt {
public:
    explicit Attempt(Journal journal) : journal_(std::move(journal)) {}
    // Sets Running before the yield, so a caller that has stepped once sees a live attempt; the
    // next step writes the outcome to both State and the result box. With outcomes {OutOfMoves,
    // CompletedGoals} the first run ends in OutOfMoves and the second in CompletedGoals.
    Fibers::Routine RunAttempt(std::shared_ptr<BoardEngine::BoardStateResult> result) override {
        journal_->push_back("attempt");
        // Stores the bare address without owning the box, so that a test can tell whether two runs
        // were given the same one. The pointer may outlive the box: compare it, don't read through
        // it.
        results.push_back(result.get());
        State = BoardState::Running;
        co_yield nullptr;
        // An empty script gives Failed, so a flow that runs more attempts than were scripted still
        // gets an end state.
        State = outcomes.empty() ? BoardState::Failed : outcomes.front();
        if (!outcomes.empty()) outcomes.pop_front();
        result->value = State;
    }
    // Changes the state at once and leaves the outcomes queue and the result box alone. Running
    // has its own journal text because it marks an attempt that is to be continued; the other
    // states share "other".
    void EndAttempt(BoardState endState) override {
        State = endState;
        journal_->push_back(std::string("end attempt ") +
                            (endState == BoardState::Running ? "Running" : "other"));
    }
    std::deque<BoardState> outcomes;
    std::vector<const BoardEngine::BoardStateResult*> results;

private:
    Journal journal_;
};

class Session final : public BoardEngine::IGameboardSession {
public:
    // The shared pointer is copied, not moved, because the session, the input and the attempt each
    // need a handle on the same vector. Their entries then interleave in call order.
    explicit Session(Journal journal) : journal_(journal), input(journal), attempt(journal) {}
    Engine::Signal<std::int32_t>& MovesChanged() override { return movesChanged_; }
    Engine::Signal<const BoardEngine::CollectedPieceInfo&>& PieceCollected() override { return collected_; }
    Engine::Signal<IGameboardSession&>& ShuffleEnded() override { return shuffleEnded_; }
    bool HasTutorial() const override { return true; }
    bool IsBoardStable() const override { return true; }
    bool IsBoardUnboxed() const override { return true; }
    std::int32_t UnboxingMovesLeft() const override { return 0; }
    BoardEngine::IRandom& Random() override { std::abort(); }
    std::int32_t RandomSeed() const override { return 1; }
    BoardEngine::GameboardGoals* Goals() const override { return nullptr; }
    BoardEngine::IGameboardVisuals* Visuals() const override { return nullptr; }
    // A const method has to give out a non-const pointer here, which is why input and attempt are
    // mutable. The pointer leads into this session and is valid no longer than the session is.
    BoardEngine::IBoardInput* BoardInput() const override { return &input; }
    BoardEngine::IBoardInputUtility* BoardInputUtility() const override { return nullptr; }
    BoardEngine::IPowerPieceUtility* PowerPieceUtility() const override { return nullptr; }
    BoardEngine::IPowerComboUtility* PowerComboUtility() const override { return nullptr; }
    BoardEngine::ILevelAttempt* LevelAttempt() const override { return &attempt; }
    BoardEngine::IPowerHitsCommunicator* PowerHitsCommunicator() const override { return nullptr; }
    BoardEngine::IMovesTracker* MovesTracker() const override { return nullptr; }
    BoardEngine::ISpawnerSystem* SpawnerSystem() const override { return nullptr; }
    BoardEngine::IBoosterUtility* BoosterUtility() const override { return boosterUtility; }
    Engine::Signal<const BoardEngine::TutorialDefinition&>& TutorialEnded() override {
        return tutorialEnded_;
    }
    void InitializeGameboard() override {}
    BoardEngine::IGameboardVisuals* CreateVisuals(BoardEngine::ICollectGoalPanel*,
                                                  BoardEngine::IDynamicTutorialVisuals*,
                                                  Engine::Camera*) override {
        return nullptr;
    }
    // Finishes without yielding, so the tutorial adds no frames of its own to a flow. The journal
    // text tells whether the caller found any visuals to pass.
    Fibers::Routine PlayTutorial(std::shared_ptr<BoardEngine::ITutorialVisuals> visuals) override {
        journal_->push_back(visuals ? "tutorial with visuals" : "tutorial without visuals");
        co_return;
    }
    bool IsPlayingTutorial() const override { return false; }
    // AddMoves(5, "test") writes "add 5 test" and takes movesLeft from 0 to 5. MovesChanged isn't
    // raised here; a test that needs the signal raises it itself.
    void AddMoves(std::int32_t addMoves, const std::string& continueType) override {
        journal_->push_back("add " + std::to_string(addMoves) + " " + continueType);
        movesLeft += addMoves;
    }
    std::int32_t GetMovesLeft() const override { return movesLeft; }
    std::int32_t GetMovesAddedBySource(const std::string&) const override { return 0; }
    std::int32_t GetMovesUsed() const override { return 0; }
    void SetMovesUsed(std::int32_t) override {}
    const BoardEngine::TutorialDefinition* GetTutorialDefinition() const override { return nullptr; }
    std::shared_ptr<BoardEngine::TutorialBoosterHandlerSlot> TutorialBoosterHandlers() const override {
        return nullptr;
    }
    // Leaves an entry and frees nothing, so a test can still read the session, or play it again,
    // after a flow has destroyed it.
    void Destroy() override { journal_->push_back("session destroyed"); }
    BoardEngine::IGameboardSessionBoard* SessionBoard() override { return nullptr; }

    Journal journal_;
    mutable Input input;
    mutable Attempt attempt;
    // Not owned: a test that sets this keeps the utility alive for as long as the session may hand
    // it out.
    BoardEngine::IBoosterUtility* boosterUtility = nullptr;
    std::int32_t movesLeft = 0;

private:
    Engine::Signal<std::int32_t> movesChanged_;
    Engine::Signal<const BoardEngine::CollectedPieceInfo&> collected_;
    Engine::Signal<IGameboardSession&> shuffleEnded_;
    Engine::Signal<const BoardEngine::TutorialDefinition&> tutorialEnded_;
};

// A tutorial visuals component the flow finds on the game view's object.
class TutorialVisualsComponent final : public Engine::Component, public BoardEngine::ITutorialVisuals {
public:
    void Initialize(const BoardEngine::TutorialVisualsData&) override {}
    void Clear() override {}
    Fibers::Routine ShowDialog(std::string, BoardEngine::DialogPosition,
                               BoardEngine::TutorialTextAlignment) override {
        co_return;
    }
    Fibers::Routine HideDialog() override { co_return; }
    Fibers::Routine ShowHighlightOverlay(std::vector<BoardEngine::Coord>) override { co_return; }
    Fibers::Routine HideHighlightOverlay() override { co_return; }
    Fibers::Routine WaitForMessageCompletion() override { co_return; }
    std::function<void(const std::string&)>& ExternalTutorialRequested() override { return requested_; }
    void ShowFinger(BoardEngine::Coord) override {}
    void HideFinger() override {}
    void HideMessage() override {}

private:
    std::function<void(const std::string&)> requested_;
};

class GameView final : public Engine::Component, public BoardEngineLevelTesting::ITestingGameView {
public:
    // Assigned after AddComponent, which takes no arguments here. Init and DestroyView dereference
    // it, so it has to be set before either is called.
    Journal journal;
    // Answers the view interface with the component's own object. The qualified name matters: a
    // plain gameObject() would call this override again without end.
    Engine::GameObject* gameObject() const override { return Engine::Component::gameObject(); }
    void Init(std::shared_ptr<BoardEngine::IGameboardSession>,
              std::shared_ptr<BoardEngine::LevelAsset>) override {
        journal->push_back("game view init");
    }
    void DestroyView() override {
        // Written before the object is given up, while this component and its journal can still be
        // used.
        journal->push_back("game view destroyed");
        Engine::Object::Destroy(gameObject());
    }
};

// Dismissed after one frame, with the moves scripted for it.
class MessageView final : public Engine::Component, public BoardEngineLevelTesting::ITestingMessageView {
public:
    Journal journal;
    // Zero means the message is just dismissed; a positive number is asked for when ShowMessage
    // resumes.
    std::int32_t movesToAsk = 0;
    std::int32_t AddMovesToAttemptResult() const override { return added_; }
    Engine::GameObject* gameObject() const override { return Engine::Component::gameObject(); }
    void DestroyView() override {
        journal->push_back("message destroyed");
        Engine::Object::Destroy(gameObject());
    }
    // Journals the message on the first step and ends on the second. With movesToAsk 5 the second
    // step calls ContinueAttempt(5), and AddMovesToAttemptResult then returns 5; until then it
    // returns 0.
    Fibers::Routine ShowMessage(std::string message, bool wonLevel) override {
        journal->push_back("message " + message + (wonLevel ? " won" : " lost"));
        co_yield nullptr;
        if (movesToAsk > 0) ContinueAttempt(movesToAsk);
    }
    // Overwrites instead of adding up, so the last call decides the result.
    void ContinueAttempt(std::int32_t moves) override { added_ = moves; }

private:
    std::int32_t added_ = 0;
};

// Views made as plain objects; each message view asks for the next scripted moves.
class ScriptedViewAssets final : public BoardEngineLevelTesting::IViewAssets {
public:
    explicit ScriptedViewAssets(Journal journal) : journal_(std::move(journal)) {}
    // The tutorial visuals sit on the same object as the view, so a flow can reach them from the
    // view's gameObject(). The returned pointer doesn't own the object; DestroyView is what gives
    // it up.
    BoardEngineLevelTesting::ITestingGameView* CreateGameView() override {
        auto* object = Engine::GameObject::Create("GameView");
        object->AddComponent<TutorialVisualsComponent>();
        auto* view = object->AddComponent<GameView>();
        view->journal = journal_;
        return view;
    }
    // Uses up one scripted value per view. With moves {5} the first message view asks for 5 and a
    // second one, finding the queue empty, keeps 0 and is only dismissed.
    BoardEngineLevelTesting::ITestingMessageView* CreateMessageView() override {
        auto* view = Engine::GameObject::Create("MessageView")->AddComponent<MessageView>();
        view->journal = journal_;
        if (!moves.empty()) {
            view->movesToAsk = moves.front();
            moves.pop_front();
        }
        return view;
    }
    std::deque<std::int32_t> moves;

private:
    Journal journal_;
};

} // namespace LevelTestingDoubles
