/*
 * Scores pieces as targets: each rule reads a constant data record and answers Evaluate with a
 * number for one piece, and the value calculator adds those numbers up per cell. A rule can also
 * offer cheap filters by piece definition, by whole board or by the class of a piece's states, so
 * that the calculator skips rules that would only add 0. A filter that wrongly says no changes the
 * cell's value, while one that wrongly says yes only costs time. Rules that need systems of the
 * board get them through Initialize, which has to come before the first Evaluate.
 */
#pragma once

#include "board/rules/targets/DynamicTypeMemo.h"
#include "board/rules/targets/TargetElementContracts.h"
#include "board/rules/targets/TargetEvaluatorData.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace BoardEngine {
// Incomplete types are enough in this header, which uses them only as pointers, references and
// memo arguments. A source that calls through them needs their full headers.
class UnlockableAreasSystem;
class ICell;
class IPieceDefinition;
} // namespace BoardEngine
namespace BoardEngine::TargetValueEvaluation::Elements {
class IGathererSystem;
class IGathererState;
} // namespace BoardEngine::TargetValueEvaluation::Elements
namespace BoardEngine {
class IPowerPieceComponent;
class Gravity;
class GravityBlocker;
class Cage;
} // namespace BoardEngine

namespace BoardEngine::TargetValueEvaluation::Evaluators {

// An evaluator over its data record D, which it keeps unchanged.
template <class D> class TargetEvaluatorWith : public ITargetEvaluator {
public:
    using Data = D;
    // The record is shared, not copied, and must not be null, since GetData dereferences it
    // unchecked. The settings provider keeps to this by throwing instead of handing out null. The
    // Data alias above is what the settings factory reads to know which record class to ask for.
    explicit TargetEvaluatorWith(std::shared_ptr<const D> data) : data(std::move(data)) {}
    // Does nothing by default, for rules that can score from the piece and their record alone.
    void Initialize(const IGameBoardSystemProvider&) override {}
    const D& GetData() const { return *data; }

protected:
    // A class template deriving from this one has to write this->data, because the base depends on
    // its parameter; the non-template rules below can use the plain name.
    std::shared_ptr<const D> data;
};

// Evaluators that ask about the still-locked unlockable areas.
template <class D> class TargetEvaluatorWithAreas : public TargetEvaluatorWith<D> {
public:
    using TargetEvaluatorWith<D>::TargetEvaluatorWith;
    // A subclass that overrides Initialize again, as the gatherer rule does, replaces this version
    // and has to call it itself, or the areas pointer below stays null.
    void Initialize(const IGameBoardSystemProvider& gameBoardSystemProvider) override;

protected:
    // TargetEvaluatorHelper::IsSpawnerOfSubGoalPiece with this evaluator's look-ups.
    bool IsSpawnerOfSubGoalPiece(IPiece* piece) const;

    // Borrowed from the board, not owned, and null before Initialize.
    const UnlockableAreasSystem* unlockableAreasSystem = nullptr;
    DynamicTypeMemo<const Elements::IHittableSpawner> hittableSpawners;
    DynamicTypeMemo<const Elements::ILayerHittableSpawner> layerHittableSpawners;
};

// Scores by piece type and hit points together, so the same hit points can be worth different
// amounts on two piece types.
class TargetEvaluatorHp final : public TargetEvaluatorWith<TargetEvaluatorHpData> {
public:
    explicit TargetEvaluatorHp(std::shared_ptr<const TargetEvaluatorHpData> data)
        : TargetEvaluatorWith(std::move(data)) {}
    void Initialize(const IGameBoardSystemProvider& gameBoardSystemProvider) override;
    std::int32_t Evaluate(IPiece* piece, const IGoalClassifier& goalClassifier) const override;
    // False promises that Evaluate gives 0 for every piece of this definition, whatever its state.
    // The calculator asks once per definition and remembers the answer until its next Init, so it
    // must not depend on anything that changes during play.
    bool MayScore(const IPieceDefinition& definition) const override;

private:
    // piece type id -> (hit points -> score); the first entry of a repeat wins.
    std::unordered_map<std::string, std::unordered_map<std::int32_t, std::int32_t>> pieceScoresCache_;
};

// Filters by state class instead of by definition: it overrides ScoresByState and StateCounts but
// not MayScore.
class TargetEvaluatorWateringCan final : public TargetEvaluatorWith<TargetEvaluatorWateringCanData> {
public:
    explicit TargetEvaluatorWateringCan(std::shared_ptr<const TargetEvaluatorWateringCanData> data)
        : TargetEvaluatorWith(std::move(data)) {}
    void Initialize(const IGameBoardSystemProvider& gameBoardSystemProvider) override;
    std::int32_t Evaluate(IPiece* piece, const IGoalClassifier& goalClassifier) const override;
    // Read once, in the calculator's Init, to set this rule's bit among the state-filtered rules;
    // the answer must therefore be constant.
    bool ScoresByState() const override { return true; }
    // Asked once per state class, with whichever state of that class comes first, and the answer
    // then holds for all states of the class. It must look at the class and not at current values:
    // a false given because one state is empty at that moment would shut the rule off for its
    // whole class.
    bool StateCounts(const IRuntimeState& state) const override;

private:
    // Keyed by hit points alone, where the Hp rule needs the piece type as well.
    std::unordered_map<std::int32_t, std::int32_t> scoreByHp_;
    DynamicTypeMemo<const Elements::IWateringCanState> wateringCanStates_;
};

// Takes the spawner and area look-ups from its base and adds only the bubble memo.
class TargetEvaluatorBubble final : public TargetEvaluatorWithAreas<TargetEvaluatorBubbleData> {
public:
    using TargetEvaluatorWithAreas::TargetEvaluatorWithAreas;
    std::int32_t Evaluate(IPiece* piece, const IGoalClassifier& goalClassifier) const override;
    bool MayScore(const IPieceDefinition& definition) const override;

private:
    DynamicTypeMemo<const Elements::IBubble> bubbles_;
};

// Gives a value per piece type from a flat map, so hit points and states have no part in the key.
class TargetEvaluatorFixedWeight final : public TargetEvaluatorWith<TargetEvaluatorFixedWeightData> {
public:
    using TargetEvaluatorWith::TargetEvaluatorWith;
    // A piece type listed twice is a configuration error.
    void Initialize(const IGameBoardSystemProvider& gameBoardSystemProvider) override;
    std::int32_t Evaluate(IPiece* piece, const IGoalClassifier& goalClassifier) const override;
    bool MayScore(const IPieceDefinition& definition) const override;

private:
    std::unordered_map<std::string, std::int32_t> valuesMap_;
};

// Declares no filter of its own, so how often it is asked rests on the defaults of
// ITargetEvaluator.
class TargetEvaluatorAvoidBusyPiece final : public TargetEvaluatorWith<TargetEvaluatorAvoidBusyPieceData> {
public:
    using TargetEvaluatorWith::TargetEvaluatorWith;
    std::int32_t Evaluate(IPiece* piece, const IGoalClassifier& goalClassifier) const override;
};

// Recognises a power piece through a memo of the component interface, so no concrete power class
// has to be named here.
class TargetEvaluatorAvoidPowers final : public TargetEvaluatorWith<TargetEvaluatorAvoidPowersData> {
public:
    using TargetEvaluatorWith::TargetEvaluatorWith;
    std::int32_t Evaluate(IPiece* piece, const IGoalClassifier& goalClassifier) const override;
    bool MayScore(const IPieceDefinition& definition) const override;

private:
    // Power pieces by the interface their component gives: targeting sits below the power rules.
    DynamicTypeMemo<const IPowerPieceComponent> powers_;
};

// Works with two views of a blocker, its type and its runtime state. MayScore receives only the
// definition, so whatever depends on the state can be decided in Evaluate alone.
class TargetEvaluatorContiguousBlocker final
    : public TargetEvaluatorWith<TargetEvaluatorContiguousBlockerData> {
public:
    using TargetEvaluatorWith::TargetEvaluatorWith;
    std::int32_t Evaluate(IPiece* piece, const IGoalClassifier& goalClassifier) const override;
    bool MayScore(const IPieceDefinition& definition) const override;

private:
    DynamicTypeMemo<const Elements::IContiguousBlocker> blockers_;
    DynamicTypeMemo<const Elements::IContiguousBlockerState> blockerStates_;
};

// Has two filters that both must pass: MayScore for the piece's definition and MayScoreOn for the
// board as a whole.
class TargetEvaluatorGathererGoals final : public TargetEvaluatorWithAreas<TargetEvaluatorGathererGoalsData> {
public:
    using TargetEvaluatorWithAreas::TargetEvaluatorWithAreas;
    void Initialize(const IGameBoardSystemProvider& gameBoardSystemProvider) override;
    std::int32_t Evaluate(IPiece* piece, const IGoalClassifier& goalClassifier) const override;
    bool MayScore(const IPieceDefinition& definition) const override;
    // Asked at the start of every full calculation, before any cell is valued, and not remembered
    // afterwards. Unlike MayScore it may therefore depend on the pieces now on the board; false
    // drops the rule for that whole pass.
    bool MayScoreOn(const IPieces& pieces) const override;

private:
    bool CanBeGathered(IPiece* piece, const IPieceDefinition* spawnedType) const;
    // Borrowed like the areas system, and null before Initialize.
    const Elements::IGathererSystem* gathererSystem_ = nullptr;
    DynamicTypeMemo<const Elements::IHittableSpawner> spawners_;
    DynamicTypeMemo<const Elements::IGatherer> gatherers_;
};

// The goals arrive with each Evaluate call and MayScore gets no classifier, so MayScore may refuse
// only definitions that would score 0 under any goals.
class TargetEvaluatorGoalPieces final : public TargetEvaluatorWithAreas<TargetEvaluatorGoalPiecesData> {
public:
    using TargetEvaluatorWithAreas::TargetEvaluatorWithAreas;
    std::int32_t Evaluate(IPiece* piece, const IGoalClassifier& goalClassifier) const override;
    bool MayScore(const IPieceDefinition& definition) const override;
};

// Keeps memos for both healing and gravity, as the two are separate interfaces that a type can
// have independently of each other.
class TargetEvaluatorHealablePieces final : public TargetEvaluatorWith<TargetEvaluatorHealablePiecesData> {
public:
    using TargetEvaluatorWith::TargetEvaluatorWith;
    std::int32_t Evaluate(IPiece* piece, const IGoalClassifier& goalClassifier) const override;
    bool MayScore(const IPieceDefinition& definition) const override;

private:
    DynamicTypeMemo<const Elements::IHealable> healables_;
    DynamicTypeMemo<const Gravity> gravities_;
};

// Judges a piece by the cells around the drop problem as well as by its type, hence the helpers
// that take a cell and the extra filter over the whole board.
class TargetEvaluatorHelpDropPieces final : public TargetEvaluatorWith<TargetEvaluatorHelpDropPiecesData> {
public:
    using TargetEvaluatorWith::TargetEvaluatorWith;
    std::int32_t Evaluate(IPiece* piece, const IGoalClassifier& goalClassifier) const override;
    bool MayScore(const IPieceDefinition& definition) const override;
    bool MayScoreOn(const IPieces& pieces) const override;
    // Static, so it can be asked without a rule object; for the same reason it cannot use the
    // memos below, which the private HoldsUncagedDrop can.
    static bool HoldsUncagedDropCollectable(const ICell& cell);

private:
    bool HoldsUncagedDrop(const ICell& cell) const;
    DynamicTypeMemo<const GravityBlocker> gravityBlockers_;
    DynamicTypeMemo<const Elements::IDropCollectible> dropCollectibles_;
    DynamicTypeMemo<const Cage> cages_;
};

// Filtered by state class: a piece none of whose states is accepted by StateCounts never reaches
// Evaluate while the calculator's filters are on.
class TargetEvaluatorHiddenCompartment final
    : public TargetEvaluatorWith<TargetEvaluatorHiddenCompartmentData> {
public:
    using TargetEvaluatorWith::TargetEvaluatorWith;
    std::int32_t Evaluate(IPiece* piece, const IGoalClassifier& goalClassifier) const override;
    bool ScoresByState() const override { return true; }
    bool StateCounts(const IRuntimeState& state) const override;

private:
    DynamicTypeMemo<const Elements::IHiddenCompartmentState> compartments_;
};

// Has no memos of its own, since the two spawner memos and the areas pointer of the base are open
// to it.
class TargetEvaluatorHittableSpawner final
    : public TargetEvaluatorWithAreas<TargetEvaluatorHittableSpawnerData> {
public:
    using TargetEvaluatorWithAreas::TargetEvaluatorWithAreas;
    std::int32_t Evaluate(IPiece* piece, const IGoalClassifier& goalClassifier) const override;
    bool MayScore(const IPieceDefinition& definition) const override;
};

// Another rule filtered by state class; its single memo is for the blocker's state, not for the
// piece type.
class TargetEvaluatorRetractableBlocker final
    : public TargetEvaluatorWith<TargetEvaluatorRetractableBlockerData> {
public:
    using TargetEvaluatorWith::TargetEvaluatorWith;
    std::int32_t Evaluate(IPiece* piece, const IGoalClassifier& goalClassifier) const override;
    bool ScoresByState() const override { return true; }
    bool StateCounts(const IRuntimeState& state) const override;

private:
    DynamicTypeMemo<const Elements::IRetractableBlockerState> blockerStates_;
};

// Adds a bubble memo to the inherited spawner look-ups, so it can tell bubbles from other pieces.
class TargetEvaluatorLayerHittableSpawner final
    : public TargetEvaluatorWithAreas<TargetEvaluatorLayerHittableSpawnerData> {
public:
    using TargetEvaluatorWithAreas::TargetEvaluatorWithAreas;
    std::int32_t Evaluate(IPiece* piece, const IGoalClassifier& goalClassifier) const override;
    bool MayScore(const IPieceDefinition& definition) const override;

private:
    DynamicTypeMemo<const Elements::IBubble> bubbles_;
};

// Also filtered by state class, so StateCounts has to accept every class of state from which
// Evaluate could score.
class TargetEvaluatorSwitchCollectible final
    : public TargetEvaluatorWith<TargetEvaluatorSwitchCollectibleData> {
public:
    using TargetEvaluatorWith::TargetEvaluatorWith;
    std::int32_t Evaluate(IPiece* piece, const IGoalClassifier& goalClassifier) const override;
    bool ScoresByState() const override { return true; }
    bool StateCounts(const IRuntimeState& state) const override;

private:
    DynamicTypeMemo<const Elements::ISwitchCollectableState> switches_;
};

// Relies wholly on the inherited areas pointer and spawner memos, and so on the base's Initialize
// having run.
class TargetEvaluatorUnlockableArea final
    : public TargetEvaluatorWithAreas<TargetEvaluatorUnlockableAreaData> {
public:
    using TargetEvaluatorWithAreas::TargetEvaluatorWithAreas;
    std::int32_t Evaluate(IPiece* piece, const IGoalClassifier& goalClassifier) const override;
    bool MayScore(const IPieceDefinition& definition) const override;
};

// Tells a whole pendant from a part, each by type and by state, which makes four memos. It filters
// by definition only, so the state is left to Evaluate.
class TargetEvaluatorPendant final : public TargetEvaluatorWithAreas<TargetEvaluatorPendantData> {
public:
    using TargetEvaluatorWithAreas::TargetEvaluatorWithAreas;
    std::int32_t Evaluate(IPiece* piece, const IGoalClassifier& goalClassifier) const override;
    bool MayScore(const IPieceDefinition& definition) const override;

private:
    DynamicTypeMemo<const Elements::IPendant> pendants_;
    DynamicTypeMemo<const Elements::IPendantPart> pendantParts_;
    DynamicTypeMemo<const Elements::IPendantState> pendantStates_;
    DynamicTypeMemo<const Elements::IPendantPartState> pendantPartStates_;
};

// Filtered by state class. The factory appends it last, at index 18, which makes it bit 18 in the
// calculator's masks when the settings keep that order.
class TargetEvaluatorCompass final : public TargetEvaluatorWith<TargetEvaluatorCompassData> {
public:
    using TargetEvaluatorWith::TargetEvaluatorWith;
    std::int32_t Evaluate(IPiece* piece, const IGoalClassifier& goalClassifier) const override;
    bool ScoresByState() const override { return true; }
    bool StateCounts(const IRuntimeState& state) const override;

private:
    DynamicTypeMemo<const Elements::ICompassState> compasses_;
};

} // namespace BoardEngine::TargetValueEvaluation::Evaluators
