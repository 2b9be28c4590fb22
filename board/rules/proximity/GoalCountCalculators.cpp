/*
 * Estimates the work left for piece goals as two sums: pieces a goal needs that are not on the
 * board yet, and pieces already there. CalculateProximityValue first counts the claimed pieces
 * that have an open goal, then prices the shortfall of each goal, then prices the pieces on the
 * board, scaled down where there are more than needed. The calculators derived from it supply the
 * prices and item counts through ItemCount, NotYetSpawned, OnBoardWork and CountedOnBoard. Answers
 * about goals, types, colours and candidates are kept between estimates, and NoteOpenGoals must
 * run before the remembered goal answers are used.
 */
#include "board/rules/proximity/GoalCountCalculators.h"

#include "board/engine/board/IGameBoard.h"
#include "board/engine/level_data/LevelRecords.h"
#include "board/engine/pieces/CachedCast.h"
#include "board/engine/pieces/ColorableState.h"
#include "board/engine/pieces/Health.h"
#include "board/engine/pieces/IPiece.h"
#include "board/engine/pieces/IPieceDefinition.h"
#include "board/engine/pieces/IPieceDefinitionDatabase.h"
#include "board/engine/pieces/IPieces.h"
#include "board/engine/play/GoalItemsContainer.h"
#include "board/engine/play/GoalLogics.h"
#include "board/engine/play/GoalsTracker.h"
#include "board/engine/play/TwoStageItemsContainerState.h"
#include "board/engine/spawning/HittableSpawnerState.h"
#include "board/engine/spawning/SpawnerSystem.h"
#include "board/rules/element_support/GoalCounting.h"
#include "board/rules/mega_multi_color_blocker/MegaMultiColorBlocker.h"
#include "board/rules/proximity/ProximityTables.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <typeinfo>
#include <unordered_set>

namespace KorvaneModules::BoardProximityToCompletion {

using namespace BoardEngine;

namespace {

// Continues from the largest value passed in, so a caller can carry one maximum across several
// state lists. A null state or one of another kind fails the cast and is skipped.
template <class States> std::int32_t LargestHealth(const States& states, std::int32_t largest) {
    for (const auto& state : states)
        if (const auto* health = dynamic_cast<const HealthState*>(state.get()))
            largest = std::max(largest, health->HitPoints());
    return largest;
}

} // namespace

// Hit points a piece would have if it arrived now. Sources are tried in order: the spawners'
// states, the pre-determined pieces, the definition's Health, and last a plain 1. If two spawners
// release the id with 2 and 3 hit points, the answer is 3, so the estimate takes the harder one.
std::int32_t GoalCountProximityCalculator::NewPieceHitPoints(const TopSpawnerSystem* spawners,
                                                             const std::string& pieceId,
                                                             const IPieceDefinition* definition) {
    const SpawningConfiguration* configuration =
        spawners != nullptr ? spawners->GetSpawningConfiguration() : nullptr;
    if (configuration != nullptr) {
        std::int32_t fromSpawners = 0;
        for (const auto& spawner : configuration->Spawners)
            if (spawner && spawner->PieceId == pieceId)
                fromSpawners = LargestHealth(spawner->PieceStates, fromSpawners);
        // A largest value below 1 means no spawner of this id states a health, so the next source
        // is asked.
        if (fromSpawners >= 1) return fromSpawners;
        std::int32_t placed = 0;
        for (const PieceData& record : configuration->PreDeterminedPieces)
            if (record.Id == pieceId) placed = LargestHealth(record.States, placed);
        if (placed >= 1) return placed;
    }
    const Health* health = definition != nullptr ? definition->GetComponent<Health>() : nullptr;
    return health != nullptr ? health->HitPoints() : 1;
}

// Remembers the answer of NewPieceHitPoints in the candidate, for as long as the spawner system
// and its configuration are the same objects.
std::int32_t GoalCountProximityCalculator::NewPieceHitPointsOf(Candidate& candidate,
                                                               const TopSpawnerSystem* spawners) {
    const void* settings = spawners != nullptr ? spawners->GetSpawningConfiguration() : nullptr;
    // A remembered value below 1 counts as not found yet and is worked out again.
    if (candidate.hitPoints < 1 || candidate.hitPointsFrom != spawners ||
        candidate.hitPointsSettings != settings) {
        candidate.hitPoints = NewPieceHitPoints(spawners, candidate.pieceId, candidate.definition);
        candidate.hitPointsFrom = spawners;
        candidate.hitPointsSettings = settings;
    }
    return candidate.hitPoints;
}

// A piece without a health state counts as one hit, the same fallback NewPieceHitPoints ends with.
std::int32_t GoalCountProximityCalculator::HitPointsOf(const IPiece& piece) {
    const IHealthState* health = HealthStateOf(piece);
    return health != nullptr ? health->HitPoints() : 1;
}

std::vector<GoalCountProximityCalculator::Candidate>
GoalCountProximityCalculator::Candidates(const IPieceDefinitionDatabase&) const {
    // Index positions in this list matter: CandidatesOfGoal keeps indices into it, not copies.
    std::vector<Candidate> candidates;
    candidates.reserve(supportedPieceDefinitions.size());
    // Looked up in the board's database only when a goal first takes one, as the catch-all's are.
    for (const ProximityPieceDefinition& definition : supportedPieceDefinitions)
        candidates.push_back({definition.pieceId, nullptr, false});
    return candidates;
}

// The base rule: a piece on the board counts when it has an open goal. An override may let in
// others, which also affects which pieces CalculateProximityValue must walk.
bool GoalCountProximityCalculator::CountedOnBoard(IPiece&, bool activeGoal, const GoalsTracker&) const {
    return activeGoal;
}

namespace {

// The goal kinds whose match asks first for the piece's own id: a piece of another type is never
// theirs. A goal of any other kind may take a piece of any type.
bool MatchesOnlyItsOwnId(const IGoalData& goal) {
    // typeid compares the exact class, so a goal derived from one of these four counts as one that
    // may take any id. That errs on the side of asking more, never of missing a match.
    const std::type_info& type = typeid(goal);
    return type == typeid(DefaultGoalLogicFixedAmount) || type == typeid(DefaultGoalLogicClearAll) ||
           type == typeid(ItemsContainerClearAllGoalLogic) || type == typeid(CollectItemGoalLogic);
}

} // namespace

// Brings the remembered goal answers up to date before the pieces are walked. A changed list drops
// everything learnt from it, while a goal that changes its completion drops just the answers that
// depend on it.
void GoalCountProximityCalculator::NoteOpenGoals(const GoalsTracker& goals) {
    const auto& list = goals.CollectGoals();
    bool answersStand = answersKept_;
    // The list is recognised by its tracker, its storage address and its length; a difference in
    // one of them is enough to start over.
    if (goalsOfKindsTracker_ != &goals || goalsOfKindsList_ != list.data() ||
        goalsOfKindsCount_ != list.size()) {
        goalsOfKinds_.clear();
        goalsOfKindsTracker_ = &goals;
        goalsOfKindsList_ = list.data();
        goalsOfKindsCount_ = list.size();
        // Kept in step with the list by index, as goalsComplete_ is. ListOpenGoals reads these
        // flags by the same index.
        goalsMatchOwnIdOnly_.clear();
        for (const auto& goal : list)
            goalsMatchOwnIdOnly_.push_back(goal != nullptr && MatchesOnlyItsOwnId(*goal) ? 1 : 0);
        // Starting from 0 is harmless, since the answers are already marked as fallen and the loop
        // below fills in the real values.
        goalsComplete_.assign(list.size(), 0);
        answersStand = false;
    }
    // Each answer follows from the goals a kind matches, which stay while the list does, and from
    // which of them are complete: while none completes, the last estimate's answers stand.
    for (std::size_t g = 0; g < list.size(); ++g) {
        const std::uint8_t complete = list[g] != nullptr && list[g]->IsGoalComplete() ? 1 : 0;
        // Both directions count as a change: a goal that is open again also makes the kept answers
        // fall.
        if (goalsComplete_[g] == complete) continue;
        goalsComplete_[g] = complete;
        answersStand = false;
    }
    answersKept_ = true;
    if (answersStand) {
        ++answersReused_;
        return;
    }
    // goalsOfKinds_ is left alone here: which goal a kind matches does not depend on completion,
    // so those look-ups survive.
    openGoalsListed_ = false;
    typeAnswers_.clear();
    activeGoalsByKind_.clear();
    // It points into typeAnswers_, just cleared, so it must be reset before HasActiveGoal reads
    // it.
    lastType_ = nullptr;
}

// Sums up the open goals for MayHaveActiveGoal: either one flag that says any id may be wanted, or
// the list of ids that are. It runs when a type is first noted after the answers were dropped.
void GoalCountProximityCalculator::ListOpenGoals(const GoalsTracker& goals) {
    openGoalsListed_ = true;
    openGoalIds_.clear();
    anyIdMayBeOpen_ = false;
    const auto& list = goals.CollectGoals();
    // One open goal that may match any id settles every type: the ids need not be listed.
    for (std::size_t g = 0; g < list.size(); ++g)
        if (goalsMatchOwnIdOnly_[g] == 0 && list[g] != nullptr && !list[g]->IsGoalComplete()) {
            anyIdMayBeOpen_ = true;
            return;
        }
    // A flag of 1 was given to non-null goals only, so this pass needs no null test. The ids are
    // kept as pointers into the goals and not copied.
    for (std::size_t g = 0; g < list.size(); ++g)
        if (goalsMatchOwnIdOnly_[g] != 0 && !list[g]->IsGoalComplete())
            openGoalIds_.push_back(&list[g]->PieceId());
}

// A true answer is only a maybe, as the colours are still to be checked. A false one is final for
// the whole type until NoteOpenGoals drops the answers.
bool GoalCountProximityCalculator::MayHaveActiveGoal(const IPieceDefinition& definition) const {
    if (anyIdMayBeOpen_) return true;
    const std::string& id = definition.Id();
    return std::ranges::any_of(openGoalIds_, [&](const std::string* open) { return *open == id; });
}

// Finds the goal for a definition and colour pair, asking the tracker once per pair. A null result
// is remembered too, so a kind without a goal is not searched for again.
const IGoalData* GoalCountProximityCalculator::GoalOfKind(const IPieceDefinition& definition,
                                                          MatchColors colors, const GoalsTracker& goals) {
    for (const GoalOfKindEntry& entry : goalsOfKinds_)
        if (entry.definition == &definition && entry.colors == colors) {
            ++kindsRemembered_;
            return entry.goal;
        }
    const IGoalData* goal = goals.FindGoalData(definition.Id(), colors);
    goalsOfKinds_.push_back({&definition, colors, goal});
    return goal;
}

namespace {

// GetState by a slot found once for the walk. The board's pieces keep their states in a
// PieceStateCollection, whose look-up is then made without the virtual call.
inline IRuntimeState* StateInSlotOf(const IPieceStateCollection& states, std::uint32_t slot) {
    // The cheap test comes first: when the slot cannot be held, no look-up is made and the piece
    // counts as having no such state.
    if (!states.MayHoldSlot(slot)) return nullptr;
    if (typeid(states) == typeid(PieceStateCollection))
        return static_cast<const PieceStateCollection&>(states).GetStateInSlot(slot);
    return states.GetStateInSlot(slot);
}

} // namespace

// Asks the tracker directly and touches none of the remembered answers, so a plain estimate
// neither relies on them nor changes them.
bool GoalCountProximityCalculator::HasActiveGoalPlain(IPiece& piece, const GoalsTracker& goals) {
    return goals.HasActiveGoal(&piece);
}

// Makes lastType_ point at the answers for this definition, adding an entry when the type is new.
// HasActiveGoal calls it when the type differs from the previous piece's, so a run of equal pieces
// pays for one search.
[[gnu::noinline]] void GoalCountProximityCalculator::NoteType(const IPieceDefinition* definition,
                                                              const GoalsTracker& goals) {
    for (TypeAnswers& answers : typeAnswers_)
        if (answers.definition == definition) {
            lastType_ = &answers;
            return;
        }
    // Adding an entry may move the others, so lastType_ is set again below instead of being kept
    // across this step.
    TypeAnswers& answers = typeAnswers_.emplace_back();
    answers.definition = definition;
    if (!openGoalsListed_) ListOpenGoals(goals);
    answers.mayHaveActiveGoal = MayHaveActiveGoal(*definition);
    // In this table -1 stands for not asked yet, 0 for no open goal and 1 for an open one, indexed
    // by colour value.
    answers.kinds.fill(-1);
    lastType_ = &answers;
}

// Asked for every claimed piece: the common answers take no call.
[[gnu::always_inline]] inline bool GoalCountProximityCalculator::HasActiveGoal(IPiece& piece,
                                                                               const GoalsTracker& goals,
                                                                               std::uint32_t colourSlot) {
    const IPieceDefinition* definition = &piece.Definition();
    if (lastType_ == nullptr || lastType_->definition != definition) NoteType(definition, goals);
    // The first goal to match would be a completed one or none, whatever the colours.
    if (!lastType_->mayHaveActiveGoal) {
        ++piecesPassedOver_;
        return false;
    }
    // The cast relies on colourSlot being the slot of ColorableState, which the caller gets from
    // TypeSlot. A piece without that state is matched as having no colours.
    const auto* colorable = static_cast<const ColorableState*>(StateInSlotOf(piece.States(), colourSlot));
    const MatchColors colors = colorable != nullptr ? colorable->Colors : MatchColors::None;
    const auto index = static_cast<std::uint32_t>(colors);
    // Colour values beyond the table still get a right answer, through the list LookUpKind
    // searches.
    if (index >= lastType_->kinds.size()) return LookUpKind(definition, colors, goals);
    std::int8_t& known = lastType_->kinds[index];
    if (known < 0) known = LookUpKind(definition, colors, goals) ? 1 : 0;
    return known != 0;
}

// Returns the first index at or after from whose answer is not already known to be false, or the
// size of the span. It works from lastType_, so it is meant to follow a HasActiveGoal call, and it
// asks the goals nothing itself.
[[gnu::noinline]] std::size_t GoalCountProximityCalculator::PassKnownInactive(std::span<IPiece* const> pieces,
                                                                              std::size_t from,
                                                                              std::uint32_t colourSlot) {
    // What HasActiveGoal answers false for without a call, in a loop of its own: it keeps its few
    // values in registers, where the estimate's loop spills them.
    const TypeAnswers* type = lastType_;
    if (type == nullptr) return from;
    const IPieceDefinition* definition = type->definition;
    std::size_t i = from;
    // The whole type is ruled out, so colours need no look: the run ends at the first piece of
    // another definition.
    if (!type->mayHaveActiveGoal) {
        while (i < pieces.size() && &pieces[i]->Definition() == definition)
            ++i;
        piecesPassedOver_ += static_cast<std::int64_t>(i - from);
        return i;
    }
    for (; i < pieces.size(); ++i) {
        const IPiece& piece = *pieces[i];
        if (&piece.Definition() != definition) break;
        const IPieceStateCollection& states = piece.States();
        auto colors = MatchColors::None;
        if (states.MayHoldSlot(colourSlot)) {
            // Another collection class would need the virtual look-up, so the piece is handed back
            // to HasActiveGoal.
            if (typeid(states) != typeid(PieceStateCollection)) break;
            if (const auto* colorable = static_cast<const ColorableState*>(
                    static_cast<const PieceStateCollection&>(states).GetStateInSlot(colourSlot)))
                colors = colorable->Colors;
        }
        const auto index = static_cast<std::uint32_t>(colors);
        // Stops at 1, an open goal, and also at -1, a colour not asked about yet: both need the
        // main loop. If the known answers along a run are 0, 0, -1, the third piece's index is
        // returned.
        if (index >= type->kinds.size() || type->kinds[index] != 0) break;
    }
    return i;
}

// Answers whether a kind has an open goal, from two stores: activeGoalsByKind_, dropped when a
// goal's completion changes, and behind it GoalOfKind, which lasts as long as the goal list. After
// a completion the goal is found again without asking the tracker, and only its state is read
// afresh.
bool GoalCountProximityCalculator::LookUpKind(const IPieceDefinition* definition, MatchColors colors,
                                              const GoalsTracker& goals) {
    const auto known = std::ranges::find_if(activeGoalsByKind_, [&](const ActiveGoalOfKind& kind) {
        return kind.definition == definition && kind.colors == colors;
    });
    if (known != activeGoalsByKind_.end()) return known->active;
    const IGoalData* goal = GoalOfKind(*definition, colors, goals);
    const bool active = goal != nullptr && !goal->IsGoalComplete();
    activeGoalsByKind_.push_back({definition, colors, active});
    return active;
}

// Most estimates find each goal's entry as the last one left it: that takes no call.
inline const GoalCountProximityCalculator::GoalCandidates&
GoalCountProximityCalculator::CandidatesOfGoal(std::size_t index, const IGoalData& goal,
                                               const IPieceDefinitionDatabase& database) {
    if (index < candidatesByGoal_.size()) {
        const GoalCandidates& entry = candidatesByGoal_[index];
        // The id is compared besides the address, so another goal at the same address is noticed
        // when its id differs.
        if (entry.goal == &goal && entry.pieceId == goal.PieceId()) return entry;
    }
    return RefreshCandidatesOfGoal(index, goal, database);
}

// Fills the entry of one goal with the indices of the candidates that share its id. An entry may
// stay empty, which is a valid answer: such a goal adds nothing to the value of pieces still to
// come.
[[gnu::noinline]] const GoalCountProximityCalculator::GoalCandidates&
GoalCountProximityCalculator::RefreshCandidatesOfGoal(std::size_t index, const IGoalData& goal,
                                                      const IPieceDefinitionDatabase& database) {
    // Growing the list may move its entries, so a returned reference should not be held across a
    // call for another goal.
    if (index >= candidatesByGoal_.size()) candidatesByGoal_.resize(index + 1);
    GoalCandidates& entry = candidatesByGoal_[index];
    entry.goal = &goal;
    entry.pieceId = goal.PieceId();
    entry.candidates.clear();
    // A goal of an id another calculator claims is none of the catch-all's hundreds of candidates.
    if (!MayHaveCandidate(entry.pieceId)) return entry;
    // The full candidate list is built here, on the first goal that passes the test above, and
    // then serves the goals after it.
    if (!candidatesMade_) {
        candidates_ = Candidates(database);
        candidatesMade_ = true;
    }
    for (std::size_t i = 0; i < candidates_.size(); ++i)
        if (candidates_[i].pieceId == entry.pieceId) {
            entry.candidates.push_back(static_cast<std::uint32_t>(i));
            // Without unique ids the search goes on to the end, and each candidate of the id then
            // adds its own contribution.
            if (candidatesUnique_) break;
        }
    return entry;
}

// The order of the three passes matters. The shortfall of a goal needs the finished count of
// pieces on the board, and the share of each piece needs both that count and the goal amounts
// gathered in the second pass.
float GoalCountProximityCalculator::CalculateProximityValue(IGameBoard& gameBoard, ProximityMap& proximityMap,
                                                            const IProximityGoalPieces&) {
    // Cleared ahead of the early return, so a board without goals does not leave the previous
    // estimate's counts behind.
    pieceIdToOnBoardCount_.Clear();
    pieceIdToGoalCount_.Clear();
    // A board that tracks no goals has nothing left to collect.
    const auto* goals = gameBoard.GetSystem<GoalsTracker>();
    if (goals == nullptr) return 0.0f;
    const auto* spawners = gameBoard.GetSystem<TopSpawnerSystem>();

    // The plain estimate looks each piece's goal up afresh and asks about every piece.
    const bool plain = !proximityMap.SkipsByDefinition();
    const std::span<IPiece* const> pieces = PiecesToIterateOn();
    // Every piece's answer is kept only when every piece is counted; otherwise only the active ones are.
    const bool countsEveryPiece = plain || CountsPiecesWithoutActiveGoal();
    // Resizing does not reset old flags, so both walks below must write every index.
    if (countsEveryPiece) activeGoals_.resize(pieces.size());
    activePieces_.clear();
    // Pieces of a type come together: its count is found once for each run of them. Only a new
    // type's first piece adds an entry, so the one found stays in place while the run lasts.
    const IPieceDefinition* countedType = nullptr;
    std::int32_t* countedOfType = nullptr;
    // Adds a piece with an open goal to the count of its id. A container adds its items, so one
    // holding 4 covers 4 of the goal's amount.
    const auto noteActive = [&](std::size_t i) {
        activePieces_.push_back(static_cast<std::uint32_t>(i));
        const IPieceDefinition& definition = pieces[i]->Definition();
        if (&definition != countedType) {
            countedOfType = &pieceIdToOnBoardCount_[definition.Id()];
            countedType = &definition;
        }
        *countedOfType += ItemCount(*pieces[i]);
    };
    if (plain) {
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            const bool active = HasActiveGoalPlain(*pieces[i], *goals);
            activeGoals_[i] = active ? 1 : 0;
            if (active) noteActive(i);
        }
    } else {
        // Must precede the HasActiveGoal calls, which trust the answers it has kept or dropped.
        NoteOpenGoals(*goals);
        const std::uint32_t colourSlot = TypeSlot<ColorableState>();
        for (std::size_t i = 0; i < pieces.size();) {
            const bool active = HasActiveGoal(*pieces[i], *goals, colourSlot);
            if (countsEveryPiece) activeGoals_[i] = active ? 1 : 0;
            // Stepping past the piece before skipping ahead guarantees progress, even when
            // PassKnownInactive returns the index it was given.
            ++i;
            if (active) {
                noteActive(i - 1);
                continue;
            }
            // The pieces after one without an open goal are mostly of its type and kind.
            const std::size_t next = PassKnownInactive(pieces, i, colourSlot);
            // The skipped pieces would otherwise keep flags from an earlier estimate and be
            // counted as active.
            if (countsEveryPiece)
                std::fill(activeGoals_.begin() + static_cast<std::ptrdiff_t>(i),
                          activeGoals_.begin() + static_cast<std::ptrdiff_t>(next), std::uint8_t{0});
            i = next;
        }
    }

    float value = 0.0f;
    const IPieceDefinitionDatabase& database = gameBoard.Pieces().Definitions();
    // A change of database or of the number of supported definitions makes the candidates stale.
    // candidatesByGoal_ holds indices into them and has to go at the same time.
    if (candidatesOf_ != &database || candidatesFromDefinitions_ != supportedPieceDefinitions.size()) {
        // Made when a goal first may take one of them: the catch-all's often none does.
        candidates_.clear();
        candidatesMade_ = false;
        candidatesOf_ = &database;
        candidatesFromDefinitions_ = supportedPieceDefinitions.size();
        candidatesUnique_ = CandidateIdsAreUnique();
        candidatesByGoal_.clear();
    }
    const auto& goalList = goals->CollectGoals();
    for (std::size_t g = 0; g < goalList.size(); ++g) {
        const auto& goal = goalList[g];
        for (const std::uint32_t c : CandidatesOfGoal(g, *goal, database).candidates) {
            Candidate& candidate = candidates_[c];
            // The definition serves as the fallback source of hit points, so it is looked up
            // before they are. A null one is tolerated and leads to 1 hit point.
            if (!candidate.resolved) {
                candidate.definition = database.Get(candidate.pieceId);
                candidate.resolved = true;
            }
            const std::int32_t hitPoints =
                plain ? NewPieceHitPoints(spawners, candidate.pieceId, candidate.definition)
                      : NewPieceHitPointsOf(candidate, spawners);
            pieceIdToGoalCount_.TryEmplace(goal->PieceId(), goal->GoalAmountLeft());
            // With 10 left and 4 on the board, 6 are still to come. With 3 left and 5 on the board
            // the difference is held at 0, and the surplus is dealt with by the ratio further
            // down.
            const std::int32_t left =
                std::max(0, goal->GoalAmountLeft() - pieceIdToOnBoardCount_.Find(goal->PieceId()));
            const float contribution = NotYetSpawned(candidate.pieceId, hitPoints, left);
            value += contribution;
            proximityMap.AddValueInfo(goal->PieceId(), contribution);
        }
    }

    // The counts stand from here on, so each type's share is found once for each run of its pieces.
    const IPieceDefinition* ratioType = nullptr;
    const std::string* ratioId = nullptr;
    float ratio = 1.0f;
    // Adds one piece's work, scaled by the share of its type that the goal needs. With 3 needed
    // and 5 on the board the ratio is 0.6, so five pieces of work 1 add 3 together.
    const auto countOnBoard = [&](std::size_t i, bool active) {
        IPiece* piece = pieces[i];
        if (!CountedOnBoard(*piece, active, *goals)) return;
        if (&piece->Definition() != ratioType) {
            ratioType = &piece->Definition();
            ratioId = &ratioType->Id();
            const std::int32_t goalCount = pieceIdToGoalCount_.Find(*ratioId);
            const std::int32_t onBoard = pieceIdToOnBoardCount_.Find(*ratioId);
            // More on the board than the goal still needs: each counts by its share.
            ratio = goalCount < onBoard
                        ? static_cast<float>(goalCount) / static_cast<float>(std::max(onBoard, 1))
                        : 1.0f;
        }
        const std::string& id = *ratioId;
        bool reported = true;
        const float work = OnBoardWork(*piece, reported);
        // OnBoardWork clears this flag for a piece it cannot price, which then leaves no entry in
        // the map at all, not even a zero.
        if (!reported) return;
        value += ratio * work;
        proximityMap.AddValueInfo(id, ratio * work);
    };
    // In the claimed order either way, so the sum is the same.
    if (countsEveryPiece) {
        for (std::size_t i = 0; i < pieces.size(); ++i)
            countOnBoard(i, activeGoals_[i] != 0);
    } else {
        // Pieces without an open goal do not get here, so a calculator whose CountedOnBoard may
        // accept them must answer true from CountsPiecesWithoutActiveGoal.
        for (const std::uint32_t i : activePieces_)
            countOnBoard(i, true);
    }
    return value;
}

// The items a piece holds, not its hit points, are what the goal loses when it is cleared. A piece
// with neither state is a single item.
std::int32_t ColoredPiecesProximityCalculatorComponent::ItemCount(IPiece& piece) const {
    if (const auto* mega = piece.GetState<MegaMultiColorBlockerState>()) return mega->GoalItems();
    if (const auto* container = piece.GetState<GoalItemsContainerState>()) return container->GoalItems();
    return 1;
}

// Prices pieces still to come by hits times weight times the colour multiplier. A butterfly with
// more than one hit point pays the multiplier for one hit and its bare weight once more. With
// multiplier 2, weight 1 and 4 left, a butterfly of 3 hit points costs 8 + 4 = 12, another piece
// 24.
float ColoredPiecesProximityCalculatorComponent::NotYetSpawned(const std::string& pieceId,
                                                               std::int32_t hitPoints,
                                                               std::int32_t left) const {
    const float w = GetIdWeight(pieceId);
    const bool butterfly = !butterflyDefinition.empty() && pieceId == butterflyDefinition && hitPoints > 1;
    const std::int32_t hp = butterfly ? 1 : hitPoints;
    float value = colorWeightMultiplier * static_cast<float>(hp * left) * w;
    if (butterfly) value += static_cast<float>(left) * w;
    return value;
}

float ColoredPiecesProximityCalculatorComponent::OnBoardWork(IPiece& piece, bool&) const {
    const std::string& id = piece.Definition().Id();
    const float w = GetIdWeight(piece.Definition());
    const std::int32_t h = HitPointsOf(piece);
    // The same split as in NotYetSpawned: one multiplied hit plus one at the bare weight, however
    // many hits above 1 remain.
    if (!butterflyDefinition.empty() && id == butterflyDefinition && h > 1)
        return colorWeightMultiplier * w + GetIdWeight(butterflyDefinition);
    return colorWeightMultiplier * w * static_cast<float>(h);
}

// An unset definition matches nothing, so a piece is not taken for a container by accident.
bool HardPiecesProximityCalculatorComponent::IsTwoStageContainer(const std::string& pieceId) const {
    return (!appleBoxDefinition.empty() && pieceId == appleBoxDefinition) ||
           (!popsiclesDefinition.empty() && pieceId == popsiclesDefinition);
}

// Keeps the answer for the last definition asked about, which spares the string comparisons along
// a run of equal pieces. The returned reference is to that one slot, and a call with another
// definition overwrites it.
const HardPiecesProximityCalculatorComponent::KindOfType&
HardPiecesProximityCalculatorComponent::KindOf(const IPieceDefinition& definition) const {
    if (lastKind_.definition != &definition) {
        const std::string& id = definition.Id();
        lastKind_ = {&definition, IsTwoStageContainer(id),
                     !diamondDefinition.empty() && id == diamondDefinition};
    }
    return lastKind_;
}

// For a two-stage container the state's HitPoints is read as its number of items, as OnBoardWork
// does, so counts and work stay on the same scale.
std::int32_t HardPiecesProximityCalculatorComponent::ItemCount(IPiece& piece) const {
    if (!KindOf(piece.Definition()).twoStage) return 1;
    const auto* container = piece.GetState<TwoStageItemsContainerState>();
    return container != nullptr ? container->HitPoints() : 1;
}

float HardPiecesProximityCalculatorComponent::NotYetSpawned(const std::string& pieceId,
                                                            std::int32_t hitPoints, std::int32_t left) const {
    const float w = GetIdWeight(pieceId);
    // A diamond to come pays the multiplier on all hits but one, and the bare weight for that one.
    // With 4 hit points, 2 left, multiplier 2 and weight 1 that is 6 * 2 + 2 = 14.
    const bool diamond = !diamondDefinition.empty() && pieceId == diamondDefinition && hitPoints > 1;
    const std::int32_t multiplied = diamond ? hitPoints - 1 : hitPoints;
    const std::int32_t plain = diamond ? 1 : 0;
    return static_cast<float>(multiplied * left) * hardWeightMultiplier * w +
           static_cast<float>(plain * left) * w;
}

float HardPiecesProximityCalculatorComponent::OnBoardWork(IPiece& piece, bool& reported) const {
    // Copied, so that a later KindOf call for another type cannot change it.
    const KindOfType kind = KindOf(piece.Definition());
    const float w = GetIdWeight(piece.Definition());
    if (kind.twoStage) {
        const auto* container = piece.GetState<TwoStageItemsContainerState>();
        // A container without its state has no known contents. It is left out of the report, not
        // entered as zero.
        if (container == nullptr) {
            reported = false;
            return 0.0f;
        }
        const float items = w * static_cast<float>(container->HitPoints());
        // While closed, opening it costs one multiplied hit on top of the items. With 5 items,
        // weight 1 and multiplier 2 a closed one is worth 7, an open one 5.
        return container->IsOpen() ? items : items + hardWeightMultiplier * w;
    }
    const std::int32_t h = HitPointsOf(piece);
    if (kind.diamond) return h > 1 ? w + hardWeightMultiplier * w : w;
    return hardWeightMultiplier * w * static_cast<float>(h);
}

namespace {

using PieceIdTable = BoardProximityCalculatorComponent::PieceIdTable;

// Weights are compared by their bits, so a table is shared between exactly equal settings and a
// NaN still equals itself. Order matters as well.
bool SameOwn(const std::vector<ProximityPieceDefinition>& a, const ProximityPieceDefinitions& b) {
    return std::ranges::equal(a, b, [](const ProximityPieceDefinition& x, const ProximityPieceDefinition& y) {
        return x.pieceId == y.pieceId &&
               std::bit_cast<std::uint32_t>(x.weight) == std::bit_cast<std::uint32_t>(y.weight);
    });
}

} // namespace

// Builds the table of ids this calculator claims: those in the database that no sibling has
// claimed. Siblings need their tables first, as one without a table is passed over and its ids are
// not held back. With ids a, b and c in the database and b taken by a sibling, a and c remain.
void SimpleGoalDistanceProximityCalculatorComponent::UsePieceDefinitions(
    const IPieceDefinitionDatabase& definitions) {
    if (!Table().ids.empty()) return;
    // Candidates are made from the table's ids, so those from before must not outlive the change.
    ForgetCandidates();
    // The siblings' tables stand for the ids they claim: a table is made from them once.
    std::vector<const PieceIdTable*, Fibers::PoolAllocator<const PieceIdTable*>> others;
    others.reserve(otherComponents.size());
    for (BoardProximityCalculatorComponent* other : otherComponents)
        if (other != nullptr && other != this)
            if (const auto& table = other->SharedIdTable()) others.push_back(table.get());
    const auto all = definitions.IterateDefinitions();
    ProximityTables::CatchAll* catchAllTables = sharedTables_ != nullptr ? &sharedTables_->catchAll : nullptr;
    if (catchAllTables != nullptr)
        for (const ProximityTables::CatchAll::Entry& entry : catchAllTables->entries) {
            // A stored table fits when the sibling tables are the same objects in the same order,
            // and the own definitions and the database's ids are equal too. These are the inputs
            // the table is built from.
            if (!std::ranges::equal(entry.others, others, {}, &std::shared_ptr<const PieceIdTable>::get) ||
                !SameOwn(entry.own, supportedPieceDefinitions) ||
                !std::ranges::equal(entry.databaseIds, all, {}, {}, &IPieceDefinition::Id))
                continue;
            idTable_ = entry.table;
            return;
        }
    // The ids the others claim, gathered once: each type is then looked up once, not per sibling.
    std::unordered_set<std::string_view> takenByOthers;
    // Stored with the new entry to keep the sibling tables alive. Their addresses then cannot be
    // taken over by other tables and wrongly match the comparison above.
    std::vector<std::shared_ptr<const PieceIdTable>> keptOthers;
    keptOthers.reserve(others.size());
    for (BoardProximityCalculatorComponent* other : otherComponents)
        if (other != nullptr && other != this)
            if (const auto& table = other->SharedIdTable()) {
                keptOthers.push_back(table);
                for (const std::string& id : table->ids)
                    takenByOthers.insert(id);
            }
    auto table = std::make_shared<PieceIdTable>();
    table->inOrder.reserve(all.size());
    // Room for every type at once: the set would otherwise spread its nodes again as it grows.
    table->ids.reserve(all.size());
    std::vector<std::string> databaseIds;
    databaseIds.reserve(all.size());
    for (const IPieceDefinition* definition : all) {
        const std::string& id = definition->Id();
        databaseIds.push_back(id);
        if (takenByOthers.contains(id)) continue;
        // An id the database lists twice is taken once, so inOrder holds no duplicates and keeps
        // the database's order.
        if (!table->ids.insert(id).second) continue;
        table->inOrder.push_back(id);
        // An id without a weight of its own weighs 1, as an unlisted one does: only the own ones are kept.
        const auto own = std::ranges::find(supportedPieceDefinitions, id, &ProximityPieceDefinition::pieceId);
        if (own != supportedPieceDefinitions.end()) table->weights.try_emplace(id, own->weight);
    }
    // Takes its share of the table before the entry below moves the local pointer away.
    idTable_ = table;
    if (catchAllTables == nullptr) return;
    // A full store is emptied as a whole. Tables in use live on, since each calculator shares
    // ownership of its own.
    if (catchAllTables->entries.size() >= ProximityTables::CatchAll::kMost) catchAllTables->entries.clear();
    catchAllTables->entries.push_back({std::move(keptOthers),
                                       {supportedPieceDefinitions.begin(), supportedPieceDefinitions.end()},
                                       std::move(databaseIds),
                                       std::move(table)});
}

// The candidates are the claimed ids in database order, not the supported definitions the base
// class uses.
std::vector<GoalCountProximityCalculator::Candidate>
SimpleGoalDistanceProximityCalculatorComponent::Candidates(const IPieceDefinitionDatabase&) const {
    std::vector<Candidate> candidates;
    candidates.reserve(Table().inOrder.size());
    // The ids are the database's own, so each is found there: only those a goal takes are looked up.
    for (const std::string& id : Table().inOrder)
        candidates.push_back({id, nullptr, false});
    return candidates;
}

// Also accepts pieces without an open goal of their own, provided they release pieces of an id
// some goal asks for.
bool SimpleGoalDistanceProximityCalculatorComponent::CountedOnBoard(IPiece& piece, bool activeGoal,
                                                                    const GoalsTracker& goals) const {
    if (activeGoal) return true;
    // A spawner of goal pieces stands for the pieces it still has to release.
    const auto* spawner = piece.Definition().GetComponent<LimitedHittableSpawner>();
    return spawner != nullptr && goals.HasGoalWithId(spawner->SpawnablePieceId());
}

// A container with 4 items lowers the shortfall of a goal with 10 left to 6, where a plain piece
// would lower it to 9.
std::int32_t SimpleGoalDistanceProximityCalculatorComponent::ItemCount(IPiece& piece) const {
    if (const auto* container = piece.GetState<GoalItemsContainerState>()) return container->GoalItems();
    return 1;
}

float SimpleGoalDistanceProximityCalculatorComponent::NotYetSpawned(const std::string& pieceId,
                                                                    std::int32_t hitPoints,
                                                                    std::int32_t left) const {
    // With weight 1.5, 3 left and 2 hit points each, the value is 9.
    return GetIdWeight(pieceId) * static_cast<float>(left * hitPoints);
}

// Health takes precedence: the spawner's remaining hits are read just for a piece without a health
// state, and a piece with neither counts one hit. A spawner with 2 hits left and weight 1.5 gives
// 3.
float SimpleGoalDistanceProximityCalculatorComponent::OnBoardWork(IPiece& piece, bool&) const {
    // Without health, a spawner of goal pieces takes the hits it needs before its next release.
    std::int32_t h = 1;
    const auto* spawnerState = piece.GetState<HittableSpawnerState>();
    if (const IHealthState* health = HealthStateOf(piece))
        h = health->HitPoints();
    else if (piece.Definition().HasComponent<LimitedHittableSpawner>() && spawnerState != nullptr)
        h = spawnerState->HitsLeftToSpawn();
    return static_cast<float>(h) * GetIdWeight(piece.Definition());
}

} // namespace KorvaneModules::BoardProximityToCompletion
