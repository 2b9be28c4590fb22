#pragma once

#include "board/engine/board/ISystem.h"
#include "board/engine/play/GoalLogics.h"
#include "platform/engine/core/Component.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace BoardEngine {

class IGoalsTrackerEvents {
public:
    virtual ~IGoalsTrackerEvents() = default;
    virtual Engine::Signal<IGoalData*, IPiece*>& PieceCollected() = 0;
    virtual Engine::Signal<IGoalData*, IPiece*>& PieceAdded() = 0;
};

class GoalsTrackerEvents final : public IGoalsTrackerEvents {
public:
    Engine::Signal<IGoalData*, IPiece*>& PieceCollected() override { return pieceCollected_; }
    Engine::Signal<IGoalData*, IPiece*>& PieceAdded() override { return pieceAdded_; }
    void TriggerPieceCollected(IGoalData* goal, IPiece* piece) { pieceCollected_.Raise(goal, piece); }
    void TriggerPieceAdded(IGoalData* goal, IPiece* piece) { pieceAdded_.Raise(goal, piece); }

private:
    Engine::Signal<IGoalData*, IPiece*> pieceCollected_;
    Engine::Signal<IGoalData*, IPiece*> pieceAdded_;
};

class IGoalCompletedChecker {
public:
    virtual ~IGoalCompletedChecker() = default;
    virtual bool AreGoalsComplete() const = 0;
};

class IGoalClassifier {
public:
    virtual ~IGoalClassifier() = default;
    virtual bool IsGoalPiece(IPiece* piece) const = 0;
};

// What the proximity-to-completion estimate asks of the goals.
class IProximityGoalPieces {
public:
    virtual ~IProximityGoalPieces() = default;
    virtual bool HasGoalWithId(const std::string& pieceId) const = 0;
    virtual bool IsGoalPiece(IPiece* piece) const = 0;
    virtual std::int32_t GetGoalAmountLeft(IPiece* piece) const = 0;
    virtual std::int32_t GetGoalAmountLeftForNoneColorablePiece(const std::string& pieceId) const = 0;
};

class IGoalsTracker : public virtual ISystem {
public:
    virtual IGoalsTrackerEvents& Events() = 0;
    // The tracker's own list, in level order.
    virtual const std::vector<std::shared_ptr<IGoalData>>& CollectGoals() const = 0;
    virtual bool AreAllGoalsComplete() const = 0;
    virtual bool IsGoalReached(const std::string& pieceId, MatchColors matchColors) const = 0;
    virtual bool HasActiveGoal(IPiece* piece) const = 0;
    virtual IGoalData* FindGoalData(IPiece* piece) const = 0;
    virtual IGoalData* FindGoalData(const std::string& spawnerPieceId, MatchColors spawnerColors) const = 0;
    virtual bool IsCellHoldingGoalPiece(const ICell* cell) const = 0;
    // Consumers and checkers are referred to; their owners keep them for the board's life.
    virtual void RegisterSecondaryGoalConsumer(IGoalConsumer* goalConsumer) = 0;
    // The caller owns the goal: it is not wired to the tracker.
    virtual std::shared_ptr<IGoalData>
    CreateGoalDataFromDefinition(std::shared_ptr<const LevelGoal> assetGoal, bool allowSpecificGoalLogic,
                                 const SpawningConfiguration* spawningConfiguration) = 0;
    virtual void RegisterGoalCompletedChecker(IGoalCompletedChecker* secondaryGoalCompletedChecker) = 0;
};

// Marks a piece with health the first time it is collected for a primary goal.
class PieceCollectedForGoalState final : public RuntimeState {
public:
    std::shared_ptr<IRuntimeState> CreateCopy() const override {
        return std::make_shared<PieceCollectedForGoalState>();
    }
    bool CompareValues(const IRuntimeState*) const override { return true; }
};

class GoalDataFactory {
public:
    GoalDataFactory(IPieces& pieces, IGoalLogicFactoryRegistry& registry,
                    IPieceTrackingListFactory& trackingListFactory)
        : pieces_(pieces), goalLogicFactoryRegistry_(registry),
          pieceTrackingListFactory_(trackingListFactory) {}
    std::shared_ptr<IGoalData>
    CreateGoalDataFromDefinition(std::shared_ptr<const LevelGoal> assetGoal, bool allowSpecificGoalLogic,
                                 const SpawningConfiguration* spawningConfiguration);

private:
    IPieces& pieces_;
    IGoalLogicFactoryRegistry& goalLogicFactoryRegistry_;
    IPieceTrackingListFactory& pieceTrackingListFactory_;
};

// The level's goals: collected pieces become goal progress with events.
class GoalsTracker final : public SystemNoStart,
                           public IGoalsTracker,
                           public ILevelDataLoadingSystem,
                           public IGoalClassifier,
                           public IProximityGoalPieces {
public:
    GoalsTracker(IPieces& pieces, IPieceTrackingListFactory& pieceTrackingListFactory,
                 IGoalLogicFactoryRegistry& goalLogicFactoryRegistry);

    IGoalsTrackerEvents& Events() override { return events_; }
    const std::vector<std::shared_ptr<IGoalData>>& CollectGoals() const override { return goals_; }
    bool AreAllGoalsComplete() const override;
    bool IsGoalReached(const std::string& pieceId, MatchColors matchColors) const override;
    bool HasActiveGoal(IPiece* piece) const override;
    IGoalData* FindGoalData(IPiece* piece) const override;
    IGoalData* FindGoalData(const std::string& spawnerPieceId, MatchColors spawnerColors) const override;
    bool IsCellHoldingGoalPiece(const ICell* cell) const override;
    void RegisterSecondaryGoalConsumer(IGoalConsumer* goalConsumer) override {
        secondaryConsumers_.push_back(goalConsumer);
    }
    std::shared_ptr<IGoalData>
    CreateGoalDataFromDefinition(std::shared_ptr<const LevelGoal> assetGoal, bool allowSpecificGoalLogic,
                                 const SpawningConfiguration* spawningConfiguration) override;
    void RegisterGoalCompletedChecker(IGoalCompletedChecker* checker) override {
        secondaryCheckers_.push_back(checker);
    }

    void LoadLevelData(const LevelData& levelData) override;
    bool HasGoalWithId(const std::string& pieceId) const override;
    bool IsGoalPiece(IPiece* piece) const override { return FindGoalData(piece) != nullptr; }
    std::int32_t GetGoalAmountLeft(IPiece* piece) const override;
    std::int32_t GetGoalAmountLeftForNoneColorablePiece(const std::string& pieceId) const override;

private:
    void ConsumePieceToGoal(IPiece* piece);
    static void SetPieceCollectedForGoalState(IPiece* piece);

    GoalsTrackerEvents events_;
    GoalDataFactory goalDataFactory_;
    std::vector<IGoalCompletedChecker*> secondaryCheckers_;
    std::vector<IGoalConsumer*> secondaryConsumers_;
    std::vector<IGoalConsumer*> primaryConsumers_;
    std::vector<std::shared_ptr<IGoalData>> goals_;
    // A level has a few goals, and the estimate asks after them by id on every tick: a short list,
    // each id once, compared by length first.
    std::vector<std::string> goalIds_;
    std::vector<Engine::Subscription> subscriptions_;
};

// The goal panel's view of a board's goals, and the count of pieces collected for them.
class VisualGoalPiece;
class IVisualCollectGoalsSystem {
public:
    virtual ~IVisualCollectGoalsSystem() = default;
    virtual VisualGoalPiece* CreateGoalPiece(const std::string& pieceId) = 0;
};
// The picture of a goal's piece: the goal panel shows one per goal, and flying goal pieces are
// ones too. A scene component configured on its template.
class VisualGoalPiece : public Engine::ScriptBehaviour {
public:
    // The id of the piece definition it shows (template setting).
    std::string pieceReference;
    const std::string& Id() const { return pieceReference; }
    // Shows the goal piece in the given colours; runs again before every reuse.
    virtual void Initialize(MatchColors matchColors) = 0;

protected:
    VisualGoalPiece() = default;
    VisualGoalPiece(const VisualGoalPiece& other)
        : ScriptBehaviour(other), pieceReference(other.pieceReference) {}
};

class GameboardGoals {
public:
    explicit GameboardGoals(IGoalsTracker& goalsTracker);
    // The visuals hand over their collect-goals system once they exist.
    void OnVisualsCreated(IVisualCollectGoalsSystem* visualCollectGoalsSystem) {
        visualCollectGoalsSystem_ = visualCollectGoalsSystem;
    }
    VisualGoalPiece* CreateVisualGoalPiece(const IGoalData& goalData);
    std::vector<std::shared_ptr<IGoalData>> GetRemainingGoals() const { return goalsTracker_.CollectGoals(); }
    std::int32_t GoalPiecesCollected() const { return goalPiecesCollected_; }

private:
    IGoalsTracker& goalsTracker_;
    IVisualCollectGoalsSystem* visualCollectGoalsSystem_ = nullptr;
    std::int32_t goalPiecesCollected_ = 0;
    Engine::Subscription onCollected_;
};

} // namespace BoardEngine
