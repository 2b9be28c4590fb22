#include "board/rules/targets/TargetValueCalculator.h"

#include "board/engine/grid/ICells.h"
#include "board/engine/pieces/IPieces.h"
#include "board/engine/play/GoalsTracker.h"
#include "board/engine/spawning/SeededShuffleUtility.h"
#include "board/rules/targets/DynamicTypeMemo.h"
#include "board/rules/targets/TargetValueMath.h"

namespace BoardEngine::TargetValueEvaluation {

TargetValueCalculator::TargetValueCalculator(IGameBoard& gameBoard, IPieces& pieces, ICells& cells,
                                             ICellsToTargetedCountTracker& cellsToTargetedCountTracker,
                                             std::shared_ptr<IValueCalculatorSettingsGetter> targetValueSettingsGetter, std::unique_ptr<IRandom> random)
    : gameBoard(gameBoard),
      pieces(pieces),
      cells(cells),
      cellsToTargetedCountTracker(cellsToTargetedCountTracker),
      targetValueSettingsGetter(std::move(targetValueSettingsGetter)),
      random(std::move(random)),
      gameBoardSystemProvider(gameBoard) {}

void TargetValueCalculator::Init() {
    enabledCellsChangedSubscription = cells.EnabledCellsChanged().Subscribe([this] { cellsToSearch.clear(); });
    if (targetValueSettingsGetter != nullptr) {
        targetValueOverriderSettings = targetValueSettingsGetter->GetTargetValueOverriderSettings();
        targetValueEvaluatorSettings = targetValueSettingsGetter->GetTargetEvaluatorSettings();
    }
    if (targetValueEvaluatorSettings != nullptr) targetValueEvaluatorSettings->Initialize(gameBoardSystemProvider);
    if (targetValueOverriderSettings != nullptr) targetValueOverriderSettings->Initialize(gameBoardSystemProvider);
    cellOverriders.clear();
    if (targetValueOverriderSettings != nullptr)
        for (const auto& overrider : targetValueOverriderSettings->TargetOverriders())
            if (auto* cellOverrider = dynamic_cast<Overriders::ITargetCellValueOverrider*>(overrider.get())) cellOverriders.push_back(cellOverrider);
}

EvaluatorValues TargetValueCalculator::GetTargetEvaluatorsValuesMap(IPiece* piece, const IGoalClassifier& goalClassifier) const {
    EvaluatorValues values;
    if (targetValueEvaluatorSettings == nullptr) return values;
    values.reserve(targetValueEvaluatorSettings->TargetEvaluators().size());
    for (const auto& evaluator : targetValueEvaluatorSettings->TargetEvaluators())
        values.emplace_back(evaluator.get(), evaluator->Evaluate(piece, goalClassifier));
    return values;
}

OverriderValues TargetValueCalculator::GetTargetValueOverridersValuesMap(IPiece* piece) const {
    OverriderValues values;
    if (targetValueOverriderSettings == nullptr) return values;
    for (const auto& overrider : targetValueOverriderSettings->TargetOverriders())
        if (overrider->ShouldOverride(piece)) values.emplace_back(overrider.get(), overrider->GetOverrideValue(piece));
    return values;
}

bool TargetValueCalculator::TryGetTargetCellValueOverride(ICell* cell, std::int32_t& value) const {
    value = 0;
    for (auto* cellOverrider : cellOverriders) {
        if (!cellOverrider->ShouldOverride(cell)) continue;
        value = cellOverrider->GetOverrideValue(cell);
        return true;
    }
    return false;
}

const std::vector<ICell*>& TargetValueCalculator::GetCellsToSearch() {
    if (cellsToSearch.empty()) {
        cellsToSearch = cells.Iterate(CellsFilter::OnlyEnabledCells);
        SeededShuffleUtility::Shuffle(cellsToSearch, *random);
    }
    return cellsToSearch;
}

std::shared_ptr<const ITargetValueCalculatorResult> TargetValueCalculator::Calculate(const IGoalClassifier& goalClassifier) {
    const auto& order = GetCellsToSearch();
    // The rule maps of the interface are summed as they are asked, in the same order, without
    // building them: a full calculation asks every rule about every piece of the board.
    static const std::vector<std::shared_ptr<Overriders::ITargetValueOverrider>> noOverriders;
    static const std::vector<std::shared_ptr<Evaluators::ITargetEvaluator>> noEvaluators;
    const auto& overriders = targetValueOverriderSettings != nullptr ? targetValueOverriderSettings->TargetOverriders() : noOverriders;
    const auto& evaluators = targetValueEvaluatorSettings != nullptr ? targetValueEvaluatorSettings->TargetEvaluators() : noEvaluators;
    auto infos = std::make_shared<std::vector<TargetCellInfo>>();
    infos->reserve(order.size());
    for (ICell* cell : order) {
        std::int32_t value = 0;
        if (TryGetTargetCellValueOverride(cell, value)) {
            infos->emplace_back(cell, value);
            continue;
        }
        cellPieces.clear();
        ForEachPieceOf(*cell, [this](IPiece* piece) { cellPieces.push_back(piece); });
        std::int32_t sum = 0;
        bool claimed = false;
        for (IPiece* piece : cellPieces)
            for (const auto& overrider : overriders) {
                if (!overrider->ShouldOverride(piece)) continue;
                sum = WrapAdd(sum, overrider->GetOverrideValue(piece));
                claimed = true;
            }
        if (!claimed)
            for (IPiece* piece : cellPieces)
                for (const auto& evaluator : evaluators) sum = WrapAdd(sum, evaluator->Evaluate(piece, goalClassifier));
        infos->emplace_back(cell, sum);
    }
    return std::make_shared<TargetValueCalculatorResult>(std::move(infos));
}

std::int32_t TargetValueCalculator::Calculate(const OverriderValues& values) const {
    std::int32_t sum = 0;
    for (const auto& [overrider, value] : values) sum = WrapAdd(sum, value);
    return sum;
}

std::int32_t TargetValueCalculator::Calculate(const EvaluatorValues& values) const {
    std::int32_t sum = 0;
    for (const auto& [evaluator, value] : values) sum = WrapAdd(sum, value);
    return sum;
}

std::shared_ptr<const ITargetValueCalculatorResult> TargetCellInfoCache::GetValueCalculatorResult() {
    if (cachedTargetValueCalculatorResult == nullptr || cachedTargetValueCalculatorResult->InfoCount() == 0) Recalculate();
    return cachedTargetValueCalculatorResult;
}

std::shared_ptr<const TargetCellInfo> TargetCellInfoCache::GetCachedTargetCellInfo(const ICell* cell) { return GetValueCalculatorResult()->GetCellInfo(cell); }

void TargetCellInfoCache::Recalculate() {
    cacheVersion += 1;
    cachedTargetValueCalculatorResult = targetValueCalculator.Calculate(goalClassifier);
}

} // namespace BoardEngine::TargetValueEvaluation
