#pragma once

#include "board/engine/board/ISystem.h"
#include "board/engine/play/BoardProximity.h"
#include "board/engine/play/GoalsTracker.h"
#include "board/rules/hittable_spawner/HittableSpawnerSystem.h"
#include "board/rules/proximity/ProximityCalculators.h"
#include "platform/engine/core/Signal.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

namespace BoardEngine {
class IBoardInput;
class IBoardStability;
class IMovesTracker;
class StabilityMonitoringSystem;
} // namespace BoardEngine

namespace KorvaneModules::BoardProximityToCompletion {

class IProximityToCompletion {
public:
    virtual ~IProximityToCompletion() = default;
    virtual void Initialize() = 0;
    virtual float CalculateProximityToCompletion(IGameBoard& gameBoard, ProximityMap& proximityMap) = 0;
};

// Claims every piece for the first calculator, in processing order, that supports its type, then
// sums what the taking-part calculators report. Unless the map asks every calculator to walk what
// the others left, each piece goes straight to the owner of its type, found once a type.
class BoardProximityToCompletion final : public IProximityToCompletion {
public:
    BoardProximityToCompletion(IBoardProximityCalculators& boardProximityCalculators,
                               const IProximityGoalPieces& goalPieces)
        : boardProximityCalculators_(boardProximityCalculators), goalPieces_(goalPieces) {}

    void Initialize() override;
    float CalculateProximityToCompletion(IGameBoard& gameBoard, ProximityMap& proximityMap) override;
    // Where the owners found for boards whose components hold the same tables are kept (the
    // board's caches); none: each type's owner is found by this estimate alone.
    void UseTables(ProximityTables* tables) { sharedTables_ = tables; }

private:
    using Component = BoardProximityCalculatorComponent;
    // False when some calculator is not a component: then each one walks what the others left.
    bool HandOutToOwners(ProximityMap& proximityMap,
                         const std::vector<IBoardProximityCalculator*>& calculators);
    Component* OwnerOf(const BoardEngine::IPieceDefinition& definition);
    // The place of the first component to claim a type new to this board, components_.size() when
    // none does; found once for the boards sharing caches whose components hold the same id tables.
    std::size_t OwnerPlaceOf(const BoardEngine::IPieceDefinition& definition);
    // The hand-out without the walk: when the map holds the whole board, every type on it has a
    // known owner and no owner takes two of them, each owner takes its type's list as the board
    // keeps it, which is the walk's order. Finds those lists, by the components' places; false
    // otherwise.
    bool ListsByType(const ProximityMap& proximityMap);

    IBoardProximityCalculators& boardProximityCalculators_;
    const IProximityGoalPieces& goalPieces_;
    ProximityTables* sharedTables_ = nullptr;
    // The calculators as components, in processing order, and the list they were taken from.
    // Made with every board: both lists come from the block pool.
    std::vector<Component*, Fibers::PoolAllocator<Component*>> components_;
    const IBoardProximityCalculator* const* componentsOf_ = nullptr;
    std::size_t componentsCount_ = 0;
    bool allComponents_ = false;
    // The components' id tables, by place: the key of the owners found before in the caches.
    std::vector<const BoardProximityCalculatorComponent::PieceIdTable*,
                Fibers::PoolAllocator<const BoardProximityCalculatorComponent::PieceIdTable*>>
        tables_;
    // Each type's owner, null when no calculator claims it.
    struct Owner {
        const BoardEngine::IPieceDefinition* definition = nullptr;
        Component* component = nullptr;
        // The component's place in components_.
        std::size_t place = 0;
    };
    std::vector<Owner, Fibers::PoolAllocator<Owner>> owners_;
    struct RecentOwner {
        const BoardEngine::IPieceDefinition* definition = nullptr;
        Component* owner = nullptr;
    };
    std::array<RecentOwner, 16> recentOwners_{};
    // The one type's list each component takes in a hand-out by type, by the component's place,
    // and the places given one, in the order found. Every entry is null between estimates.
    std::vector<const std::vector<IPiece*>*, Fibers::PoolAllocator<const std::vector<IPiece*>*>> ownedLists_;
    std::vector<std::uint32_t, Fibers::PoolAllocator<std::uint32_t>> ownedPlaces_;
    // A bit for each of the first components (by place) that runs in the estimate: one that holds
    // pieces or always runs. Set as each is handed out; an estimate with more components asks each.
    static constexpr std::size_t kMostRunBits = 64;
    std::uint64_t runs_ = 0;
    void NoteRun(std::size_t place);
    // The places of the components that held pieces when the last hand-out ended.
    std::vector<std::uint32_t, Fibers::PoolAllocator<std::uint32_t>> handedPlaces_;
    // The goals' version of the last hand-out, while the calculators hold what it gave them; -1
    // when none stands.
    std::int64_t handOutGoalsVersion_ = -1;
    // The goals' answers change only with the goals a tracker holds (it adds, never drops one).
    const BoardEngine::GoalsTracker* goalsTracker_ = nullptr;
    bool goalsTrackerLooked_ = false;
};

// The estimate of a board no calculator can measure: always 0.
class ZeroValueProximityToCompletionMock final : public IProximityToCompletion {
public:
    void Initialize() override {}
    float CalculateProximityToCompletion(IGameBoard&, ProximityMap&) override { return 0.0f; }
};

class IProximityToCompletionFactory {
public:
    virtual ~IProximityToCompletionFactory() = default;
    virtual bool SupportsBoardType(std::type_index boardType) const = 0;
    virtual std::unique_ptr<IProximityToCompletion>
    CreateProximityToCompletion(std::type_index boardType,
                                IBoardProximityCalculators& boardProximityCalculators,
                                const IProximityGoalPieces& goalPieces) const = 0;
};

class IProximityToCompletionFactoryRegister {
public:
    virtual ~IProximityToCompletionFactoryRegister() = default;
    virtual void Register(std::shared_ptr<const IProximityToCompletionFactory> factory) = 0;
};

// Normal boards (level assets).
class BoardProximityToCompletionFactory final : public IProximityToCompletionFactory {
public:
    bool SupportsBoardType(std::type_index boardType) const override;
    std::unique_ptr<IProximityToCompletion>
    CreateProximityToCompletion(std::type_index boardType,
                                IBoardProximityCalculators& boardProximityCalculators,
                                const IProximityGoalPieces& goalPieces) const override;
};

// Lets other board types bring their own factory; a type none supports gets the zero estimate.
class CompositeProximityToCompletionFactory final : public IProximityToCompletionFactory,
                                                    public IProximityToCompletionFactoryRegister {
public:
    void Register(std::shared_ptr<const IProximityToCompletionFactory> factory) override;
    bool SupportsBoardType(std::type_index) const override { return true; }
    std::unique_ptr<IProximityToCompletion>
    CreateProximityToCompletion(std::type_index boardType,
                                IBoardProximityCalculators& boardProximityCalculators,
                                const IProximityGoalPieces& goalPieces) const override;

private:
    std::vector<std::shared_ptr<const IProximityToCompletionFactory>> factories_;
};

// The goal answers of a board that tracks no goals: nothing is a goal, nothing is left.
class NoProximityGoalPieces final : public IProximityGoalPieces {
public:
    bool HasGoalWithId(const std::string&) const override { return false; }
    bool IsGoalPiece(IPiece*) const override { return false; }
    std::int32_t GetGoalAmountLeft(IPiece*) const override { return 0; }
    std::int32_t GetGoalAmountLeftForNoneColorablePiece(const std::string&) const override { return 0; }
};

// The board's estimate of the work left, taken at start and once per settled move, filed under
// the moves used.
class BoardProximitySystem final : public BoardEngine::ITickableSystem, public BoardEngine::IBoardProximity {
public:
    BoardProximitySystem(IGameBoard& gameBoard, const BoardEngine::IBoardStability* boardStability,
                         BoardEngine::IBoardInput* boardInput,
                         const IProximityGoalPieces& proximityGoalPieces,
                         const IProximityToCompletionFactory& proximityToCompletionFactory,
                         BoardEngine::HittableSpawnerDamaging* hittableSpawnerDamaging,
                         const BoardEngine::IMovesTracker& movesTracker);

    void Start() override;
    void Tick() override;

    void UpdateProximity() override;
    float GetFirstProximityValue() const override;
    float GetCurrentProximityValue() override;
    // The stored estimates, by ascending moves used.
    std::vector<float> GetProximityValues() const;
    bool ShouldUpdateProximity() const { return shouldUpdateProximity_; }
    // This board's own calculators; null when their template is missing.
    IBoardProximityCalculators* Calculators() const { return calculators_.get(); }
    // With the cross-check on, every estimate is also made again with every calculator walking
    // every piece left, and each estimate that differs is counted. The plain estimate is made by
    // a set of calculators of its own, so that the board's set keeps, from one estimate to the
    // next, just what it keeps without the check.
    void SetCrossCheck(bool value) { crossCheck_ = value; }
    std::int64_t EstimatesMissed() const { return estimatesMissed_; }
    // An estimate made now and not filed, checked as the filed ones are while the cross-check is
    // on: the shortcuts must hold whenever the board is read, not only once it settles.
    float EstimateNow() { return Compute(); }
    // Calculators that walked no piece, none of the types left being theirs.
    std::int64_t WalksSkipped() const { return walksSkipped_; }
    // Estimates whose pieces went to their owners by the board's lists of each type, not by a walk.
    std::int64_t HandOutsByType() const { return handOutsByType_; }

private:
    void RequestUpdate() {
        shouldUpdateProximity_ = true;
        WakeTicks();
    }
    float Compute();
    float PlainEstimate();
    void UseBoardTables(IBoardProximityCalculators& calculators);

    IGameBoard& gameBoard_;
    const BoardEngine::IBoardStability* boardStability_;
    // The same object when it is the board's own monitor, asked without a virtual call: after a
    // move every tick asks until the board settles.
    const BoardEngine::StabilityMonitoringSystem* stabilityMonitor_ = nullptr;
    const BoardEngine::IMovesTracker& movesTracker_;
    // The id tables and owners shared with the maker's other boards; the calculators find theirs
    // there. Declared before the calculators, so it outlives them.
    std::shared_ptr<ProximityTables> tables_;
    // Declared before the estimate that reads them, so they outlive it.
    std::shared_ptr<IBoardProximityCalculators> calculators_;
    std::unique_ptr<IProximityToCompletion> proximityToCompletion_;
    // The goal answers the estimates read: the board's goals, which outlive its systems' ticks.
    const IProximityGoalPieces& goalPieces_;
    // The cross-check's own calculators and estimate, made at its first estimate; null when the
    // board's estimate is not the normal one (the plain estimate is then made by the board's).
    std::shared_ptr<IBoardProximityCalculators> plainCalculators_;
    std::unique_ptr<IProximityToCompletion> plainEstimate_;
    bool plainLooked_ = false;
    // The estimates by moves used, ascending: one a move, so a list with room for them.
    std::vector<std::pair<std::int32_t, float>> proximityValues_;
    // The board's estimate, made again in place each time so that its lists keep their room.
    ProximityMap map_;
    bool shouldUpdateProximity_ = false;
    bool crossCheck_ = false;
    std::int64_t estimatesMissed_ = 0;
    std::int64_t walksSkipped_ = 0;
    std::int64_t handOutsByType_ = 0;
    Engine::Subscription willMakeMove_;
    Engine::Subscription madeMove_;
    Engine::Subscription replaceActionEnd_;
};

} // namespace KorvaneModules::BoardProximityToCompletion
