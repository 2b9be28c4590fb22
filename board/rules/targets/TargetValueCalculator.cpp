/*
 * Works out a target value for every enabled cell and keeps the last result for look-ups. For each
 * cell, an override of the whole cell comes first, then overriders of its pieces, and only if none
 * of these claims anything do the evaluators score the pieces. To avoid asking every rule about
 * every piece, rules are numbered by list position and kept as bits in 64-bit masks, remembered
 * per piece definition and per state class. Init fills the rule lists and resets those masks, so
 * it has to run before the first calculation.
 */
#include "board/rules/targets/TargetValueCalculator.h"

#include "board/engine/grid/ICells.h"
#include "board/engine/pieces/CachedCast.h"
#include "board/engine/pieces/IPieces.h"
#include "board/engine/play/GoalsTracker.h"
#include "board/engine/spawning/SeededShuffleUtility.h"
#include "board/rules/targets/DynamicTypeMemo.h"
#include "board/rules/targets/IAvailableTargetsCache.h"
#include "board/rules/targets/TargetValueMath.h"
#include "core/fibers/BlockPool.h"

#include <algorithm>
#include <bit>

namespace BoardEngine::TargetValueEvaluation {

// The board, pieces, cells and tracker are held by reference and must outlive the calculator. The
// settings getter may be null, in which case Init leaves the rule settings as they were.
TargetValueCalculator::TargetValueCalculator(
    IGameBoard& gameBoard, IPieces& pieces, ICells& cells,
    ICellsToTargetedCountTracker& cellsToTargetedCountTracker,
    std::shared_ptr<IValueCalculatorSettingsGetter> targetValueSettingsGetter,
    std::unique_ptr<IRandom> random)
    : gameBoard_(gameBoard), pieces_(pieces), cells_(cells),
      cellsToTargetedCountTracker_(cellsToTargetedCountTracker),
      targetValueSettingsGetter_(std::move(targetValueSettingsGetter)), random_(std::move(random)),
      gameBoardSystemProvider_(gameBoard) {}

void TargetValueCalculator::Init() {
    // Only empties the list; the next GetCellsToSearch collects the enabled cells again and
    // shuffles them anew.
    enabledCellsChangedSubscription_ =
        cells_.EnabledCellsChanged().Subscribe([this] { cellsToSearch_.clear(); });
    if (targetValueSettingsGetter_ != nullptr) {
        targetValueOverriderSettings_ = targetValueSettingsGetter_->GetTargetValueOverriderSettings();
        targetValueEvaluatorSettings_ = targetValueSettingsGetter_->GetTargetEvaluatorSettings();
    }
    // The rules are initialized before anything below questions them.
    if (targetValueEvaluatorSettings_ != nullptr)
        targetValueEvaluatorSettings_->Initialize(gameBoardSystemProvider_);
    if (targetValueOverriderSettings_ != nullptr)
        targetValueOverriderSettings_->Initialize(gameBoardSystemProvider_);
    // The remembered masks are tied to positions in the rule lists, so they are worthless once the
    // lists may have changed.
    evaluatorsByType_.clear();
    evaluatorsByState_.clear();
    overridersByType_.clear();
    // A board holds a handful of piece types and state classes: room for them at once, in one pooled block.
    evaluatorsByType_.reserve(14);
    overridersByType_.reserve(14);
    evaluatorsByState_.reserve(16);
    stateEvaluators_ = 0;
    const std::size_t evaluatorCount = targetValueEvaluatorSettings_ != nullptr
                                           ? targetValueEvaluatorSettings_->TargetEvaluators().size()
                                           : 0;
    // A mask has 64 bits, and shifting by 64 or more is undefined, so a 65th evaluator turns
    // filtering off for all of them. It is off without settings too, which keeps TypeOf and
    // EvaluatorsFor from following a null pointer.
    gatesEvaluators_ = targetValueEvaluatorSettings_ != nullptr && evaluatorCount <= 64;
    if (gatesEvaluators_)
        for (std::size_t i = 0; i < evaluatorCount; ++i)
            if (targetValueEvaluatorSettings_->TargetEvaluators()[i]->ScoresByState())
                stateEvaluators_ |= std::uint64_t{1} << i;
    cellOverriders_.clear();
    cellOverriderBits_ = 0;
    const std::size_t overriderCount = targetValueOverriderSettings_ != nullptr
                                           ? targetValueOverriderSettings_->TargetOverriders().size()
                                           : 0;
    // Stays true without overrider settings, so TypeOf has to test that pointer itself.
    gatesOverriders_ = overriderCount <= 64;
    for (std::size_t i = 0; i < overriderCount; ++i) {
        auto* overrider = targetValueOverriderSettings_->TargetOverriders()[i].get();
        // The cast gives null for a rule that handles only pieces. Those that also handle cells
        // are kept in list order as plain pointers; the settings go on owning them.
        if (auto* cellOverrider = CachedDynamicCast<Overriders::ITargetCellValueOverrider>(overrider)) {
            cellOverriders_.push_back(cellOverrider);
            if (gatesOverriders_) cellOverriderBits_ |= std::uint64_t{1} << i;
        }
    }
}

// Asks every evaluator without any filter, so the result has one entry per rule, zeros included.
EvaluatorValues
TargetValueCalculator::GetTargetEvaluatorsValuesMap(IPiece* piece,
                                                    const IGoalClassifier& goalClassifier) const {
    EvaluatorValues values;
    if (targetValueEvaluatorSettings_ == nullptr) return values;
    values.reserve(targetValueEvaluatorSettings_->TargetEvaluators().size());
    for (const auto& evaluator : targetValueEvaluatorSettings_->TargetEvaluators())
        values.emplace_back(evaluator.get(), evaluator->Evaluate(piece, goalClassifier));
    return values;
}

// Holds an entry only for overriders that claim the piece. A claim worth 0 is therefore different
// from no claim, which leaves the result empty.
OverriderValues TargetValueCalculator::GetTargetValueOverridersValuesMap(IPiece* piece) const {
    OverriderValues values;
    if (targetValueOverriderSettings_ == nullptr) return values;
    for (const auto& overrider : targetValueOverriderSettings_->TargetOverriders())
        if (overrider->ShouldOverride(piece))
            values.emplace_back(overrider.get(), overrider->GetOverrideValue(piece));
    return values;
}

// The first overrider that claims the cell wins and the rest are not asked, whereas claims on
// pieces are added together. The value is 0 when the answer is false.
bool TargetValueCalculator::TryGetTargetCellValueOverride(ICell* cell, std::int32_t& value) const {
    value = 0;
    for (auto* cellOverrider : cellOverriders_) {
        if (!cellOverrider->ShouldOverride(cell)) continue;
        value = cellOverrider->GetOverrideValue(cell);
        return true;
    }
    return false;
}

// Returns an index and not a reference, because adding a definition can move the vector's
// elements. A new definition is put to every rule once: if evaluators 0 and 3 may score it, its
// mask is binary 1001, that is 9.
std::uint32_t TargetValueCalculator::TypeOf(const IPieceDefinition* definition) {
    const auto known = std::ranges::find(evaluatorsByType_, definition, &TypeEvaluators::definition);
    if (known != evaluatorsByType_.end())
        return static_cast<std::uint32_t>(known - evaluatorsByType_.begin());
    std::uint64_t mask = 0;
    if (gatesEvaluators_) {
        const auto& evaluators = targetValueEvaluatorSettings_->TargetEvaluators();
        for (std::size_t i = 0; i < evaluators.size(); ++i)
            if (evaluators[i]->MayScore(*definition)) mask |= std::uint64_t{1} << i;
    }
    std::uint64_t overriders = 0;
    if (gatesOverriders_ && targetValueOverriderSettings_ != nullptr) {
        const auto& list = targetValueOverriderSettings_->TargetOverriders();
        for (std::size_t i = 0; i < list.size(); ++i)
            if (list[i]->MayOverride(*definition)) overriders |= std::uint64_t{1} << i;
    }
    // Both vectors grow together, so one index serves for the evaluator mask and the overrider
    // mask of a definition.
    evaluatorsByType_.push_back(TypeEvaluators{definition, mask});
    overridersByType_.push_back(overriders);
    return static_cast<std::uint32_t>(evaluatorsByType_.size() - 1);
}

// Narrows a definition's mask by the states the piece has now. Only state-filtered rules can lose
// their bit: with mask 1011, state-filtered rules 0010 and no accepted state, the result is 1001.
std::uint64_t TargetValueCalculator::EvaluatorsFor(const IPiece& piece, TypeEvaluators& entry) {
    const auto& evaluators = targetValueEvaluatorSettings_->TargetEvaluators();
    TypeEvaluators* type = &entry;
    const std::uint64_t mask = type->mask;
    // No state-filtered rule is left for this definition, so the states need not be looked at.
    if ((mask & stateEvaluators_) == 0) return mask;
    const auto& states = piece.States().IterateStates();
    // Each definition remembers the state classes of one earlier piece, in order. If this piece
    // has the same classes in the same order, the stored bits are reused; a different order merely
    // takes the longer way below.
    if (type->stateCount == states.size()) {
        std::size_t i = 0;
        while (i < states.size()) {
            const IRuntimeState& state = *states[i];
            if (&typeid(state) != type->stateTypes[i]) break;
            ++i;
        }
        if (i == states.size()) return mask & (~stateEvaluators_ | type->byStates);
    }
    std::uint64_t byStates = 0;
    for (const auto& held : states) {
        const IRuntimeState& state = *held;
        const std::type_info* stateType = &typeid(state);
        // Keyed by the address of the type_info. If one class had two such addresses it would get
        // two entries, each worked out by asking the rules, so the bits would still be right.
        const auto known = std::ranges::find(evaluatorsByState_, stateType,
                                             &decltype(evaluatorsByState_)::value_type::first);
        if (known != evaluatorsByState_.end()) {
            byStates |= known->second;
            continue;
        }
        std::uint64_t accepted = 0;
        // Only state-filtered rules are asked, and their answer for this one state is stored for
        // its whole class.
        for (std::size_t i = 0; i < evaluators.size(); ++i)
            if ((stateEvaluators_ >> i & 1) != 0 && evaluators[i]->StateCounts(state))
                accepted |= std::uint64_t{1} << i;
        evaluatorsByState_.emplace_back(stateType, accepted);
        byStates |= accepted;
    }
    // Longer state lists do not fit the fixed array and are looked up each time. What was
    // remembered before stays usable, because it describes its own list of classes.
    if (states.size() <= kRememberedStates) {
        type->stateCount = static_cast<std::uint32_t>(states.size());
        for (std::size_t i = 0; i < states.size(); ++i) {
            const IRuntimeState& state = *states[i];
            type->stateTypes[i] = &typeid(state);
        }
        type->byStates = byStates;
    }
    return mask & (~stateEvaluators_ | byStates);
}

// The shuffled order is kept between calculations, so the random source is drawn on only when the
// list is rebuilt. With no enabled cells the list stays empty and is collected again on every
// call.
const std::vector<ICell*>& TargetValueCalculator::GetCellsToSearch() {
    if (cellsToSearch_.empty()) {
        cellsToSearch_ = cells_.Iterate(CellsFilter::OnlyEnabledCells);
        // Shuffles the calculator's own list, so the random order sets the order of the results
        // too.
        SeededShuffleUtility::Shuffle(cellsToSearch_, *random_);
    }
    return cellsToSearch_;
}

std::shared_ptr<const ITargetValueCalculatorResult>
TargetValueCalculator::Calculate(const IGoalClassifier& goalClassifier) {
    const auto& order = GetCellsToSearch();
    // The rule maps of the interface are summed as they are asked, in the same order, without
    // building them: a full calculation asks every rule about every piece of the board.
    static const std::vector<std::shared_ptr<Overriders::ITargetValueOverrider>> noOverriders;
    static const std::vector<std::shared_ptr<Evaluators::ITargetEvaluator>> noEvaluators;
    const auto& overriders = targetValueOverriderSettings_ != nullptr
                                 ? targetValueOverriderSettings_->TargetOverriders()
                                 : noOverriders;
    const auto& evaluators = targetValueEvaluatorSettings_ != nullptr
                                 ? targetValueEvaluatorSettings_->TargetEvaluators()
                                 : noEvaluators;
    // The board stands still while it is valued: an evaluator that scores nothing on it is left out,
    // and the classifier may remember what it learns of the goals.
    struct HeldStill {
        explicit HeldStill(const IGoalClassifier& classifier)
            : targeted(CachedDynamicCast<const ITargetedGoalClassifier>(&classifier)) {
            if (targeted != nullptr) targeted->HoldStill(true);
        }
        HeldStill(const HeldStill&) = delete;
        HeldStill& operator=(const HeldStill&) = delete;
        ~HeldStill() {
            if (targeted != nullptr) targeted->HoldStill(false);
        }
        const ITargetedGoalClassifier* targeted;
    } const heldStill(goalClassifier);
    // Starts with all bits set and clears those of rules that cannot score on this board. Spare
    // high bits do no harm, since the definition masks it is combined with never contain them.
    std::uint64_t onBoard = ~std::uint64_t{0};
    if (gatesEvaluators_)
        for (std::size_t i = 0; i < evaluators.size(); ++i)
            if (!evaluators[i]->MayScoreOn(pieces_)) onBoard &= ~(std::uint64_t{1} << i);
    // Gets exactly one entry per searched cell, also when the value is 0, and is then handed to
    // the result.
    auto infos = Fibers::MakePooledShared<std::vector<TargetCellInfo>>();
    infos->reserve(order.size());
    for (ICell* cell : order) {
        std::int32_t value = 0;
        // An override of the cell is final: its pieces are not looked at, and nothing is added to
        // the value.
        if (TryGetTargetCellValueOverride(cell, value)) {
            infos->emplace_back(cell, value);
            continue;
        }
        // The pieces are listed once in a reused buffer, because the evaluators may need a second
        // pass over them after all overriders have been asked.
        cellPieces_.clear();
        ForEachPieceOf(*cell, [this](IPiece* piece) { cellPieces_.push_back(piece); });
        std::int32_t sum = 0;
        // Applies to the cell and not to one piece. If an overrider gives 5 for one of two pieces,
        // the cell is worth 5 and neither piece is evaluated; a claim worth 0 shuts the evaluators
        // out as well.
        bool claimed = false;
        for (IPiece* piece : cellPieces_) {
            // Without masks, every overrider is asked about every piece.
            if (!gatesOverriders_) {
                for (const auto& overrider : overriders) {
                    if (!overrider->ShouldOverride(piece)) continue;
                    sum = WrapAdd(sum, overrider->GetOverrideValue(piece));
                    claimed = true;
                }
                continue;
            }
            // A cell overrider claims a piece by its cell, and it turned this cell down above.
            std::uint64_t mask = overridersByType_[TypeOf(&piece->Definition())];
            // The bits go only if this is the piece's own cell. A piece listed here whose Cell()
            // is another one may still be claimed through that cell, so its overriders have to be
            // asked.
            if ((mask & cellOverriderBits_) != 0 && piece->Cell() == cell) mask &= ~cellOverriderBits_;
            // Visits the set bits from low to high, which keeps list order: for 10100 it takes
            // index 2, mask & (mask - 1) leaves 10000, then it takes index 4 and ends at 0.
            for (; mask != 0; mask &= mask - 1) {
                const auto& overrider = overriders[std::countr_zero(mask)];
                if (!overrider->ShouldOverride(piece)) continue;
                sum = WrapAdd(sum, overrider->GetOverrideValue(piece));
                claimed = true;
            }
        }
        // Evaluators run only after every piece has been offered to the overriders, since a claim
        // on the last piece must also stop the scoring of the first.
        if (!claimed)
            for (IPiece* piece : cellPieces_) {
                if (!gatesEvaluators_) {
                    for (const auto& evaluator : evaluators)
                        sum = WrapAdd(sum, evaluator->Evaluate(piece, goalClassifier));
                    continue;
                }
                // Adding the 0 of a skipped evaluator would change nothing.
                for (std::uint64_t mask =
                         EvaluatorsFor(*piece, evaluatorsByType_[TypeOf(&piece->Definition())]) & onBoard;
                     mask != 0; mask &= mask - 1)
                    sum = WrapAdd(sum, evaluators[std::countr_zero(mask)]->Evaluate(piece, goalClassifier));
            }
        infos->emplace_back(cell, sum);
    }
    return Fibers::MakePooledShared<TargetValueCalculatorResult>(std::move(infos));
}

// Adds with the same WrapAdd as the full pass, so the total of a map can be compared with it; an
// empty map gives 0.
std::int32_t TargetValueCalculator::Calculate(const OverriderValues& values) const {
    std::int32_t sum = 0;
    for (const auto& [overrider, value] : values)
        sum = WrapAdd(sum, value);
    return sum;
}

std::int32_t TargetValueCalculator::Calculate(const EvaluatorValues& values) const {
    std::int32_t sum = 0;
    for (const auto& [evaluator, value] : values)
        sum = WrapAdd(sum, value);
    return sum;
}

// A result without entries counts as no result, so on a board with no enabled cells every request
// calculates again and raises the version.
std::shared_ptr<const ITargetValueCalculatorResult> TargetCellInfoCache::GetValueCalculatorResult() {
    if (cachedTargetValueCalculatorResult_ == nullptr || cachedTargetValueCalculatorResult_->InfoCount() == 0)
        Recalculate();
    return cachedTargetValueCalculatorResult_;
}

// Repeats the freshness check of GetValueCalculatorResult, and the two conditions have to stay
// alike, or the two calls could answer from different results.
std::shared_ptr<const TargetCellInfo> TargetCellInfoCache::GetCachedTargetCellInfo(const ICell* cell) {
    // The result read where it is kept: a copy of its handle for one look-up would take and give
    // back a count, an atomic pair once the process has a second thread.
    if (cachedTargetValueCalculatorResult_ == nullptr || cachedTargetValueCalculatorResult_->InfoCount() == 0)
        Recalculate();
    return cachedTargetValueCalculatorResult_->GetCellInfo(cell);
}

// The version goes up before the calculation, so it has changed even if Calculate throws and the
// former result stays in place.
void TargetCellInfoCache::Recalculate() {
    cacheVersion_ += 1;
    cachedTargetValueCalculatorResult_ = targetValueCalculator_.Calculate(goalClassifier_);
}

} // namespace BoardEngine::TargetValueEvaluation
