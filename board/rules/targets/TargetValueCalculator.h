#pragma once

#include "board/engine/board/IGameBoard.h"
#include "board/rules/targets/GameBoardSystemProvider.h"
#include "board/rules/targets/TargetCellInfo.h"
#include "board/rules/targets/TargetValueSettings.h"
#include "core/fibers/BlockPool.h"
#include "platform/engine/core/Signal.h"

#include <array>
#include <cstdint>
#include <memory>
#include <typeinfo>
#include <vector>

namespace BoardEngine {
class ICell;
class ICells;
class IPiece;
class IPieceDefinition;
class IPieces;
class IGoalClassifier;
} // namespace BoardEngine

namespace BoardEngine::TargetValueEvaluation {

class ICellsToTargetedCountTracker;

// Insertion-ordered rule -> value pairs: the order the rules were asked in.
using EvaluatorValues = std::vector<std::pair<Evaluators::ITargetEvaluator*, std::int32_t>>;
using OverriderValues = std::vector<std::pair<Overriders::ITargetValueOverrider*, std::int32_t>>;

class ITargetValueCalculator {
public:
    virtual ~ITargetValueCalculator() = default;
    virtual void Init() = 0;
    virtual EvaluatorValues GetTargetEvaluatorsValuesMap(IPiece* piece,
                                                         const IGoalClassifier& goalClassifier) const = 0;
    virtual OverriderValues GetTargetValueOverridersValuesMap(IPiece* piece) const = 0;
    virtual bool TryGetTargetCellValueOverride(ICell* cell, std::int32_t& value) const = 0;
    virtual std::shared_ptr<const ITargetValueCalculatorResult>
    Calculate(const IGoalClassifier& goalClassifier) = 0;
    virtual std::int32_t Calculate(const OverriderValues& values) const = 0;
    virtual std::int32_t Calculate(const EvaluatorValues& values) const = 0;
};

// A cell's value: its cell override, else the overriders' values of its pieces if any claims
// one, else the evaluators' values of its pieces.
class TargetValueCalculator final : public ITargetValueCalculator {
public:
    TargetValueCalculator(IGameBoard& gameBoard, IPieces& pieces, ICells& cells,
                          ICellsToTargetedCountTracker& cellsToTargetedCountTracker,
                          std::shared_ptr<IValueCalculatorSettingsGetter> targetValueSettingsGetter,
                          std::unique_ptr<IRandom> random);

    // Subscribes to the grid, then fetches (overriders first) and initialises (evaluators first) the rules.
    void Init() override;
    EvaluatorValues GetTargetEvaluatorsValuesMap(IPiece* piece,
                                                 const IGoalClassifier& goalClassifier) const override;
    OverriderValues GetTargetValueOverridersValuesMap(IPiece* piece) const override;
    bool TryGetTargetCellValueOverride(ICell* cell, std::int32_t& value) const override;
    std::shared_ptr<const ITargetValueCalculatorResult>
    Calculate(const IGoalClassifier& goalClassifier) override;
    std::int32_t Calculate(const OverriderValues& values) const override;
    std::int32_t Calculate(const EvaluatorValues& values) const override;

    // The cached calculation order (rebuilt and reshuffled after enabled cells change).
    const std::vector<ICell*>& GetCellsToSearch();

private:
    [[maybe_unused]] IGameBoard& gameBoard_;
    IPieces& pieces_;
    ICells& cells_;
    [[maybe_unused]] ICellsToTargetedCountTracker&
        cellsToTargetedCountTracker_; // held for the rules to come; the calculation never reads claims
    std::shared_ptr<IValueCalculatorSettingsGetter> targetValueSettingsGetter_;
    std::unique_ptr<IRandom> random_;
    GameBoardSystemProvider gameBoardSystemProvider_;
    std::shared_ptr<TargetValueOverriderSettings> targetValueOverriderSettings_;
    std::shared_ptr<TargetValueEvaluatorSettings> targetValueEvaluatorSettings_;
    std::vector<ICell*> cellsToSearch_;
    Engine::Subscription enabledCellsChangedSubscription_;
    // The overriders that also value whole cells, in list order (the lists never change after Init).
    std::vector<Overriders::ITargetCellValueOverrider*> cellOverriders_;
    // One cell's pieces, refilled per cell instead of a new list each time.
    std::vector<IPiece*> cellPieces_;

    // The evaluators that may score a piece, as bits in list order: by the piece's type, and for
    // those that score only with some state, by its states' classes. The others would give 0, so
    // a calculation skips them. Remembered until the next Init; with more than 64 evaluators every
    // one is asked.
    struct TypeEvaluators;
    std::uint64_t EvaluatorsFor(const IPiece& piece, TypeEvaluators& type);
    // The place of the type's entry, made when first asked about.
    std::uint32_t TypeOf(const IPieceDefinition* definition);
    bool gatesEvaluators_ = false;
    // Likewise the overriders that may claim a piece of the type, and those that also value whole
    // cells (they have said no for the cell when its pieces are asked), with at most 64 of them.
    bool gatesOverriders_ = false;
    std::uint64_t cellOverriderBits_ = 0;
    std::uint64_t stateEvaluators_ = 0;
    // Pieces of one type mostly hold the same state classes in the same order, so each type also
    // keeps the classes of the last piece whose states were walked (up to kRememberedStates) and the
    // evaluators they let through.
    static constexpr std::uint32_t kRememberedStates = 5;
    static constexpr std::uint32_t kNoStates = ~std::uint32_t{0};
    struct TypeEvaluators {
        const IPieceDefinition* definition;
        std::uint64_t mask;
        std::uint64_t byStates = 0;
        std::uint32_t stateCount = kNoStates;
        std::array<const std::type_info*, kRememberedStates> stateTypes{};
    };
    using StateEvaluators = std::pair<const std::type_info*, std::uint64_t>;
    std::vector<TypeEvaluators, Fibers::PoolAllocator<TypeEvaluators>> evaluatorsByType_;
    // The overriders that may claim each type, by the type's place in evaluatorsByType_ (kept apart
    // so that a board's room for the types stays one pooled block).
    std::vector<std::uint64_t, Fibers::PoolAllocator<std::uint64_t>> overridersByType_;
    std::vector<StateEvaluators, Fibers::PoolAllocator<StateEvaluators>> evaluatorsByState_;
};

class ITargetCellInfoCache {
public:
    virtual ~ITargetCellInfoCache() = default;
    virtual std::int32_t CacheVersion() const = 0;
    virtual std::shared_ptr<const ITargetValueCalculatorResult> GetValueCalculatorResult() = 0;
    virtual std::shared_ptr<const TargetCellInfo> GetCachedTargetCellInfo(const ICell* cell) = 0;
    virtual void Recalculate() = 0;
};

// The last full calculation: readers between two recalculations all see the same values.
class TargetCellInfoCache final : public ITargetCellInfoCache {
public:
    TargetCellInfoCache(const IGoalClassifier& goalClassifier, ITargetValueCalculator& targetValueCalculator)
        : goalClassifier_(goalClassifier), targetValueCalculator_(targetValueCalculator) {}

    std::int32_t CacheVersion() const override { return cacheVersion_; }
    // Recalculates first when there is no result or it holds no cell.
    std::shared_ptr<const ITargetValueCalculatorResult> GetValueCalculatorResult() override;
    std::shared_ptr<const TargetCellInfo> GetCachedTargetCellInfo(const ICell* cell) override;
    void Recalculate() override;

private:
    std::int32_t cacheVersion_ = 0;
    std::shared_ptr<const ITargetValueCalculatorResult> cachedTargetValueCalculatorResult_;
    const IGoalClassifier& goalClassifier_;
    ITargetValueCalculator& targetValueCalculator_;
};

} // namespace BoardEngine::TargetValueEvaluation
