/*
 * Shares out a board's pieces among calculators, so that a piece one calculator claims is gone
 * from the list the next one walks. The map holds the unclaimed pieces and their types;
 * ResetCalculator takes from it what the calculator's id table supports, and its outcome tells
 * whether there is anything to compute. Id tables are built from the settings on first need and
 * shared between calculators with equal settings. The order of turns comes from sorting the
 * components of one game object by processing order, and the loader returns a pointer that keeps
 * that object alive.
 */
#include "board/rules/proximity/ProximityCalculators.h"

#include "base/logging/Log.h"
#include "board/engine/pieces/CachedCast.h"
#include "board/engine/pieces/ColorableState.h"
#include "board/engine/pieces/Health.h"
#include "board/engine/pieces/IPiece.h"
#include "board/engine/pieces/IPieceDefinition.h"
#include "board/engine/pieces/IPieces.h"
#include "board/engine/play/GoalsTracker.h"
#include "board/rules/proximity/LogCategory.h"
#include "board/rules/proximity/ProximityTables.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplates.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <iterator>
#include <type_traits>
#include <typeinfo>

namespace KorvaneModules::BoardProximityToCompletion {

const BoardEngine::IHealthState* HealthStateOf(const IPiece& piece) {
    // The first state that is a health, which the piece's own collection keeps tagged.
    return piece.States().GetStateImplementing<BoardEngine::IHealthState>();
}

ProximityMap::ProximityMap(const BoardEngine::IPieces& pieces)
    : noneIteratedPieces_(pieces.IteratePieces(BoardEngine::CellsFilter::AllCells)), wholeBoardOf_(&pieces) {
    // Calculators claim most pieces before the next hand-out: one list of room, not a regrowth per claim.
    piecesToStopIterating_.reserve(noneIteratedPieces_.size());
}

// Takes the list as given and, unlike the constructor above, notes no board in wholeBoardOf_.
ProximityMap::ProximityMap(std::vector<IPiece*> pieces) : noneIteratedPieces_(std::move(pieces)) {}

// Readies the map for another estimate while its vectors keep their room. The pieces are not
// listed here but when first needed, so the board's collection must outlive that moment, and the
// list shows the board as it is then.
void ProximityMap::Restart(const BoardEngine::IPieces& pieces) {
    noneIteratedPieces_.clear();
    unlisted_ = &pieces;
    wholeBoardOf_ = &pieces;
    piecesToStopIterating_.clear();
    unclaimedDefinitions_.clear();
    definitionsListed_ = false;
    skipsByDefinition_ = true;
    skippedWalks_ = 0;
    handedOutByType_ = false;
    pieceValues_.clear();
    proximityValue_ = 0.0f;
}

void ProximityMap::ListPieces() {
    noneIteratedPieces_ = unlisted_->IteratePieces(BoardEngine::CellsFilter::AllCells);
    unlisted_ = nullptr;
    piecesToStopIterating_.reserve(noneIteratedPieces_.size());
}

// Before the listing this is the collection's own count. After it, claims still waiting in
// piecesToStopIterating_ are counted too, as they leave the list only in PiecesToIterate.
std::size_t ProximityMap::PiecesLeftCount() const {
    return unlisted_ != nullptr ? static_cast<std::size_t>(unlisted_->Count()) : noneIteratedPieces_.size();
}

// Collects each type once, in order of first appearance: pieces of types A, A, B, A give A, B. The
// second A is passed by the comparison with the last type, the final one by the search.
void ProximityMap::ListDefinitions() {
    if (unlisted_ != nullptr) ListPieces();
    definitionsListed_ = true;
    // A board holds a handful of types, so a list beats a set; neighbours often share their type.
    const BoardEngine::IPieceDefinition* last = nullptr;
    for (const IPiece* piece : noneIteratedPieces_) {
        const BoardEngine::IPieceDefinition* definition = &piece->Definition();
        if (definition == last) continue;
        last = definition;
        if (std::ranges::find(unclaimedDefinitions_, definition) == unclaimedDefinitions_.end())
            unclaimedDefinitions_.push_back(definition);
    }
}

// Claims made since the last call are taken out here, not when they are made, so a caller can
// claim pieces while walking the returned list. Calling this again during such a walk would shift
// the elements under it.
const std::vector<IPiece*>& ProximityMap::PiecesToIterate() {
    if (unlisted_ != nullptr) ListPieces();
    if (!piecesToStopIterating_.empty()) {
        // Every piece is listed once and claims come in list order, so one merge pass removes them.
        std::size_t claim = 0;
        // With pieces a, b, c, d and claims b, d, one pass leaves a, c. The position is captured
        // by reference, so it stays right even if the algorithm copies the predicate. With claims
        // d, b the pass removes only d, and the loop below finds b.
        std::erase_if(noneIteratedPieces_, [&](IPiece* piece) {
            if (claim < piecesToStopIterating_.size() && piecesToStopIterating_[claim] == piece) {
                ++claim;
                return true;
            }
            return false;
        });
        // A claim out of list order (never made by the base claiming) still leaves the map.
        for (; claim < piecesToStopIterating_.size(); ++claim) {
            auto it = std::ranges::find(noneIteratedPieces_, piecesToStopIterating_[claim]);
            if (it != noneIteratedPieces_.end()) noneIteratedPieces_.erase(it);
        }
        piecesToStopIterating_.clear();
    }
    return noneIteratedPieces_;
}

void ProximityMap::AddValueInfo(const std::string&, float value) {
    proximityValue_ += value;
}

// Starts the calculator's turn: drops the pieces of the previous one, then claims every piece left
// whose type it supports. When none of the types left is supported and the map allows skipping by
// type, the pieces are not walked at all.
void BoardProximityCalculatorComponent::ResetCalculator(ProximityMap& proximityMap,
                                                        const IProximityGoalPieces& goalPieces) {
    piecesToIterateOn_.clear();
    handedList_ = nullptr;
    // The walk never touches the types left, so the claimed ones can leave the list first.
    const bool claimsAny =
        std::erase_if(proximityMap.UnclaimedDefinitions(),
                      [this](const BoardEngine::IPieceDefinition* d) { return Claims(*d); }) > 0;
    if (claimsAny || !proximityMap.SkipsByDefinition()) {
        // Neighbours often share their type: its answer is asked once a run.
        const BoardEngine::IPieceDefinition* last = nullptr;
        bool claimsLast = false;
        for (IPiece* piece : proximityMap.PiecesToIterate()) {
            const BoardEngine::IPieceDefinition* definition = &piece->Definition();
            if (definition != last) {
                last = definition;
                claimsLast = Claims(*definition);
            }
            if (!claimsLast) continue;
            piecesToIterateOn_.push_back(piece);
            proximityMap.RemovePieceFromMap(piece);
        }
    } else {
        proximityMap.NoteSkippedWalk();
    }
    handedPieces_ = !piecesToIterateOn_.empty();
    // Goal pieces alone are enough to give the calculator work, even when the board handed it
    // nothing; handedPieces_ keeps the two cases apart.
    hasPiecesToIterateOn_ = handedPieces_ || HasGoalPieceInSupportedDefinitions(goalPieces);
}

// Answers from the goals alone, without touching the pieces handed out earlier. The answer is
// stored with the goals object and version it was found for, so that it can be matched to them
// later.
void BoardProximityCalculatorComponent::AskGoals(const IProximityGoalPieces& goalPieces,
                                                 std::int64_t goalsVersion) {
    goalAnswer_ = HasGoalPieceInSupportedDefinitions(goalPieces);
    goalAnswerOf_ = &goalPieces;
    goalAnswerVersion_ = goalsVersion;
    hasPiecesToIterateOn_ = goalAnswer_;
}

// Looks in three places, cheapest first: a small table indexed by address, the list of types
// already asked about, then the id table. Answers are kept by address, so a definition must stay
// alive with the same id, and the supported ids must not change once asked about.
bool BoardProximityCalculatorComponent::Claims(const BoardEngine::IPieceDefinition& definition) {
    const std::uint64_t address = reinterpret_cast<std::uintptr_t>(&definition);
    // The shift leaves the top 4 bits, a slot from 0 to 15. Two types may share a slot; the full
    // address is compared, so a clash costs another search but never gives the wrong answer.
    RecentClaim& recent = recentClaims_[(address * 0x9E3779B97F4A7C15ull) >> 60];
    if (recent.definition == &definition) return recent.claims;
    bool claims = false;
    const auto known = std::ranges::find(claimsByDefinition_, &definition,
                                         &decltype(claimsByDefinition_)::value_type::first);
    if (known != claimsByDefinition_.end()) {
        claims = known->second;
    } else {
        claims = SupportsPieceId(definition.Id());
        // A board asks about a handful of types: room for them at once, not a regrowth per type.
        if (claimsByDefinition_.capacity() == 0) claimsByDefinition_.reserve(8);
        claimsByDefinition_.emplace_back(&definition, claims);
    }
    recent = {&definition, claims};
    return claims;
}

// The table must be made before it is read: until then it holds no ids and every type would be
// refused.
bool BoardProximityCalculatorComponent::SupportsPieceId(const std::string& pieceId) {
    EnsureSupportedPieceIds();
    return Table().ids.contains(pieceId);
}

float BoardProximityCalculatorComponent::GetIdWeight(const std::string& pieceId) const {
    const PieceIdWeights& weights = Table().weights;
    const auto it = weights.find(pieceId);
    // An id without a weight of its own gets 1, which leaves a product unchanged.
    return it != weights.end() ? it->second : 1.0f;
}

float BoardProximityCalculatorComponent::GetIdWeight(const BoardEngine::IPieceDefinition& definition) const {
    // Before the weights are made an answer could not stand.
    if (Table().weights.empty()) return GetIdWeight(definition.Id());
    const std::uint64_t address = reinterpret_cast<std::uintptr_t>(&definition);
    // Here the top 3 bits remain, a slot from 0 to 7. A clash replaces the older entry, whose
    // weight is looked up again at its next use.
    RecentWeight& recent = recentWeights_[(address * 0x9E3779B97F4A7C15ull) >> 61];
    if (recent.definition != &definition) recent = {&definition, GetIdWeight(definition.Id())};
    return recent.weight;
}

bool BoardProximityCalculatorComponent::HasGoalPieceInSupportedDefinitions(
    const IProximityGoalPieces& goalPieces) const {
    // Reads the settings rather than the id table, so it also works before the table is made.
    // Without supported definitions the answer is false.
    return std::ranges::any_of(supportedPieceDefinitions, [&](const ProximityPieceDefinition& definition) {
        return goalPieces.HasGoalWithId(definition.pieceId);
    });
}

namespace {

using PieceIdTable = BoardProximityCalculatorComponent::PieceIdTable;

template <class A, class B> bool SameDefinitions(const A& a, const B& b) {
    return std::ranges::equal(a, b, [](const ProximityPieceDefinition& x, const ProximityPieceDefinition& y) {
        return x.pieceId == y.pieceId &&
               std::bit_cast<std::uint32_t>(x.weight) == std::bit_cast<std::uint32_t>(y.weight);
    });
}

} // namespace

const BoardProximityCalculatorComponent::PieceIdTable& BoardProximityCalculatorComponent::EmptyTable() {
    static const PieceIdTable empty;
    return empty;
}

void BoardProximityCalculatorComponent::EnsureSupportedPieceIds() {
    // Runs on every SupportsPieceId call, so a finished table returns at once. With empty settings
    // there is nothing to build.
    if (!Table().ids.empty() || supportedPieceDefinitions.empty()) return;
    ProximityTables::Own* ownTables = sharedTables_ != nullptr ? &sharedTables_->own : nullptr;
    const std::size_t count = ownTables != nullptr ? ownTables->entries.size() : 0;
    for (std::size_t i = 0; i < count; ++i) {
        // The search starts just after the last table found, which hits at once when calculators
        // ask in the same order as before. With 3 entries and next at 2, the places tried are 2,
        // 0, 1. As next is at most the count, one subtraction is enough to wrap.
        std::size_t at = ownTables->next + i;
        if (at >= count) at -= count;
        const ProximityTables::Own::Entry& entry = ownTables->entries[at];
        if (!SameDefinitions(entry.definitions, supportedPieceDefinitions)) continue;
        idTable_ = entry.table;
        ownTables->next = at + 1;
        return;
    }
    auto table = std::make_shared<PieceIdTable>();
    bool repeated = false;
    for (const ProximityPieceDefinition& definition : supportedPieceDefinitions) {
        if (!table->ids.insert(definition.pieceId).second) {
            repeated = true;
            KorvaneLogging::Log::Error(Logging::ProximityLogCategory::Instance(), [&] {
                return "Already added piece id: " + definition.pieceId +
                       " in calculator: " + CalculatorName();
            });
        }
        // A repeated id keeps its first weight: the same id with 2 and then 3 stays at 2.
        table->weights.try_emplace(definition.pieceId, definition.weight);
    }
    // This calculator takes its share before the pointer is moved into the shared list below.
    idTable_ = table;
    // Settings that name an id twice are reported by every calculator made from them.
    if (repeated || ownTables == nullptr) return;
    // A full list is emptied rather than trimmed. Calculators already holding one of its tables
    // keep it through their shared pointer.
    if (ownTables->entries.size() >= ProximityTables::Own::kMost) ownTables->entries.clear();
    ownTables->entries.push_back(
        {{supportedPieceDefinitions.begin(), supportedPieceDefinitions.end()}, std::move(table)});
    ownTables->next = ownTables->entries.size();
}

std::vector<IBoardProximityCalculator*> BoardProximityCalculatorSorter::SortCalculators(
    const std::vector<IBoardProximityCalculator*>& calculators) const {
    // Stable by processing order. The lists come nearly in order and hold a couple of dozen
    // calculators: an insertion sort asks few orders and needs no buffer, as a merge would.
    std::vector<IBoardProximityCalculator*> sorted;
    sorted.reserve(calculators.size());
    for (IBoardProximityCalculator* calculator : calculators) {
        const std::int32_t order = calculator->ProcessingOrder();
        auto at = sorted.end();
        // Only a strictly greater order is stepped over, which keeps equals as they came: orders
        // 3, 1, 3, 2 become 1, 2, 3, 3 with the first 3 still ahead of the second.
        while (at != sorted.begin() && (*std::prev(at))->ProcessingOrder() > order)
            --at;
        sorted.insert(at, calculator);
    }
    return sorted;
}

const std::vector<IBoardProximityCalculator*>&
BoardProximityComponentCalculators::GetProcessOrderSortedCalculators() {
    // The list is made once and then kept, so components added afterwards do not join it. An
    // object without calculators is searched again at each call, as its list stays empty.
    if (!sortedCalculators_.empty() || gameObject() == nullptr) return sortedCalculators_;
    // The object's components are asked by their class, once per class and thread.
    std::vector<IBoardProximityCalculator*> calculators;
    calculators.reserve(gameObject()->components().size());
    for (const auto& component : gameObject()->components())
        if (auto* calculator =
                BoardEngine::CachedDynamicCast<BoardProximityCalculatorComponent>(component.get()))
            calculators.push_back(calculator);
    sortedCalculators_ = BoardProximityCalculatorSorter{}.SortCalculators(calculators);
    return sortedCalculators_;
}

// Gives null when the template yields no object or the object lacks the component. The calculators
// in the sorted list are plain pointers to components of this object, so they last only while it
// does.
std::shared_ptr<IBoardProximityCalculators> BoardProximityComponentCalculatorsLoader::Load() {
    std::shared_ptr<Engine::GameObject> root = Engine::ObjectTemplates::Build(PATH);
    auto* calculators = root != nullptr ? root->GetComponent<BoardProximityComponentCalculators>() : nullptr;
    if (calculators == nullptr) return nullptr;
    // Shares the ownership of the object the calculators live on.
    return std::shared_ptr<IBoardProximityCalculators>(std::move(root), calculators);
}

} // namespace KorvaneModules::BoardProximityToCompletion
