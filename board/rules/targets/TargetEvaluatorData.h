/*
 * Defines the records that carry an evaluator's tuning values and tie them to the evaluator class
 * that reads them. Each record derives from TargetEvaluatorDataOf<E>, which reports E as a type
 * index and as text, so code holding only the base data type can find the matching evaluator.
 * Values enter through the constructor and leave through const accessors; there are no setters, so
 * a change means building a new record. Evaluator classes are only declared at first, and their
 * definitions are included at the very end, after the records they may need.
 */
#pragma once

#include "board/rules/targets/ITargetEvaluator.h"
#include "board/rules/targets/PieceValue.h"

#include <cstdint>
#include <string>
#include <typeindex>
#include <vector>

namespace BoardEngine::TargetValueEvaluation::Evaluators {

// A declaration is enough to use these as template arguments. Taking typeid of one needs the
// complete class, which limits where EvaluatorType() can be instantiated.
class TargetEvaluatorHp;
class TargetEvaluatorWateringCan;
class TargetEvaluatorBubble;
class TargetEvaluatorFixedWeight;
class TargetEvaluatorAvoidBusyPiece;
class TargetEvaluatorAvoidPowers;
class TargetEvaluatorContiguousBlocker;
class TargetEvaluatorGathererGoals;
class TargetEvaluatorGoalPieces;
class TargetEvaluatorHealablePieces;
class TargetEvaluatorHelpDropPieces;
class TargetEvaluatorHiddenCompartment;
class TargetEvaluatorHittableSpawner;
class TargetEvaluatorRetractableBlocker;
class TargetEvaluatorLayerHittableSpawner;
class TargetEvaluatorSwitchCollectible;
class TargetEvaluatorUnlockableArea;
class TargetEvaluatorPendant;
class TargetEvaluatorCompass;

// The primary template is left undefined on purpose of lookup: an evaluator without a
// specialisation fails to compile when its record asks for a name. A new evaluator therefore needs
// a declaration above, a specialisation here and a data record below.
template <class E> struct EvaluatorClassName;
template <> struct EvaluatorClassName<TargetEvaluatorHp> {
    // The text is written by hand and doesn't follow a rename of the class, so both have to be
    // changed together. A string literal lives for the whole program, so the pointer may be stored
    // freely.
    static constexpr const char* value = "TargetEvaluatorHp";
};
template <> struct EvaluatorClassName<TargetEvaluatorWateringCan> {
    static constexpr const char* value = "TargetEvaluatorWateringCan";
};
template <> struct EvaluatorClassName<TargetEvaluatorBubble> {
    static constexpr const char* value = "TargetEvaluatorBubble";
};
template <> struct EvaluatorClassName<TargetEvaluatorFixedWeight> {
    static constexpr const char* value = "TargetEvaluatorFixedWeight";
};
template <> struct EvaluatorClassName<TargetEvaluatorAvoidBusyPiece> {
    static constexpr const char* value = "TargetEvaluatorAvoidBusyPiece";
};
template <> struct EvaluatorClassName<TargetEvaluatorAvoidPowers> {
    static constexpr const char* value = "TargetEvaluatorAvoidPowers";
};
template <> struct EvaluatorClassName<TargetEvaluatorContiguousBlocker> {
    static constexpr const char* value = "TargetEvaluatorContiguousBlocker";
};
template <> struct EvaluatorClassName<TargetEvaluatorGathererGoals> {
    static constexpr const char* value = "TargetEvaluatorGathererGoals";
};
template <> struct EvaluatorClassName<TargetEvaluatorGoalPieces> {
    static constexpr const char* value = "TargetEvaluatorGoalPieces";
};
template <> struct EvaluatorClassName<TargetEvaluatorHealablePieces> {
    static constexpr const char* value = "TargetEvaluatorHealablePieces";
};
template <> struct EvaluatorClassName<TargetEvaluatorHelpDropPieces> {
    static constexpr const char* value = "TargetEvaluatorHelpDropPieces";
};
template <> struct EvaluatorClassName<TargetEvaluatorHiddenCompartment> {
    static constexpr const char* value = "TargetEvaluatorHiddenCompartment";
};
template <> struct EvaluatorClassName<TargetEvaluatorHittableSpawner> {
    static constexpr const char* value = "TargetEvaluatorHittableSpawner";
};
template <> struct EvaluatorClassName<TargetEvaluatorRetractableBlocker> {
    static constexpr const char* value = "TargetEvaluatorRetractableBlocker";
};
template <> struct EvaluatorClassName<TargetEvaluatorLayerHittableSpawner> {
    static constexpr const char* value = "TargetEvaluatorLayerHittableSpawner";
};
template <> struct EvaluatorClassName<TargetEvaluatorSwitchCollectible> {
    static constexpr const char* value = "TargetEvaluatorSwitchCollectible";
};
template <> struct EvaluatorClassName<TargetEvaluatorUnlockableArea> {
    static constexpr const char* value = "TargetEvaluatorUnlockableArea";
};
// Evaluator and record both live directly in Evaluators, although the factory for this data is in
// the nested Pendant namespace.
template <> struct EvaluatorClassName<TargetEvaluatorPendant> {
    static constexpr const char* value = "TargetEvaluatorPendant";
};
template <> struct EvaluatorClassName<TargetEvaluatorCompass> {
    static constexpr const char* value = "TargetEvaluatorCompass";
};

// The data of evaluator E: EvaluatorType is E.
template <class E> class TargetEvaluatorDataOf : public ITargetEvaluatorData {
public:
    // typeid is applied to the type, so no evaluator object has to exist. The resulting type_index
    // can be compared, ordered and hashed, which makes it usable as a map key.
    std::type_index EvaluatorType() const override { return typeid(E); }
    // Uses the table above because the text of type_info::name() differs between compilers and
    // can't serve as a stable name.
    const char* EvaluatorTypeName() const override { return EvaluatorClassName<E>::value; }
};

// Holds a separate table of health and score pairs for each piece. The record does no lookup and
// no checking: order, repeated pieces and repeated health values stay as they were given, and it
// is up to the reader to deal with them.
class TargetEvaluatorHpData final : public TargetEvaluatorDataOf<TargetEvaluatorHp> {
public:
    // Names the record itself, while EvaluatorTypeName() names the evaluator it belongs to. Being
    // static, it can be read without a record.
    static constexpr const char* ClassName = "TargetEvaluatorHpData";
    struct HealthScore {
        std::int32_t health = 0;
        std::int32_t score = 0;
    };
    // For example, a piece that scores 50 at health 1 and 20 at health 2 is one entry with the
    // pairs {1, 50} and {2, 20}.
    struct PieceHealthScore {
        std::string pieceDefinition;
        std::vector<HealthScore> healthScores;
    };
    // Taking the vector by value and moving it costs one copy for a caller that keeps its list and
    // none for a caller that passes a temporary. The nested lists go along with it.
    explicit TargetEvaluatorHpData(std::vector<PieceHealthScore> pieceHealthScores)
        : pieceHealthScores_(std::move(pieceHealthScores)) {}
    // Returned by reference to avoid copying the nested tables, so the record must stay alive as
    // long as the result is used.
    const std::vector<PieceHealthScore>& PieceHealthScores() const { return pieceHealthScores_; }

private:
    std::vector<PieceHealthScore> pieceHealthScores_;
};

// Has a single table without a piece name, in contrast to the per-piece tables of
// TargetEvaluatorHpData, and a default value beside it.
class TargetEvaluatorWateringCanData final : public TargetEvaluatorDataOf<TargetEvaluatorWateringCan> {
public:
    static constexpr const char* ClassName = "TargetEvaluatorWateringCanData";
    struct HealthScore {
        std::int32_t health = 0;
        std::int32_t score = 0;
    };
    TargetEvaluatorWateringCanData(std::int32_t defaultValue, std::vector<HealthScore> healthScores)
        : defaultValue_(defaultValue), healthScores_(std::move(healthScores)) {}
    // Kept apart from the table; the record itself never decides between the default and a table
    // score.
    std::int32_t DefaultValue() const { return defaultValue_; }
    const std::vector<HealthScore>& HealthScores() const { return healthScores_; }

private:
    std::int32_t defaultValue_;
    std::vector<HealthScore> healthScores_;
};

// Stores the list as delivered by the fixed weight factory, including repeated pieces, so a reader
// that stops at the first match and one that stops at the last can get different values.
class TargetEvaluatorFixedWeightData final : public TargetEvaluatorDataOf<TargetEvaluatorFixedWeight> {
public:
    static constexpr const char* ClassName = "TargetEvaluatorFixedWeightData";
    using PieceValue = TargetValueEvaluation::PieceValue;
    // Explicit, so a plain list of piece values doesn't turn into evaluator data by accident.
    explicit TargetEvaluatorFixedWeightData(std::vector<PieceValue> values) : values_(std::move(values)) {}
    const std::vector<PieceValue>& values() const { return values_; }

private:
    std::vector<PieceValue> values_;
};

// Data records whose values are plain integers, in constructor order.
#define BRISEVALE_TARGET_DATA_1(Name, Evaluator, A)                                                          \
    class Name final : public TargetEvaluatorDataOf<Evaluator> {                                             \
    public:                                                                                                  \
        static constexpr const char* ClassName = #Name;                                                      \
        explicit Name(std::int32_t a) : a_(a) {}                                                             \
        std::int32_t A() const {                                                                             \
            return a_;                                                                                       \
        }                                                                                                    \
                                                                                                             \
    private:                                                                                                 \
        std::int32_t a_;                                                                                     \
    };
// The capital parameters A and B become accessor names, while the lowercase a, b, a_ and b_ are
// ordinary identifiers and stay as written. This differs from the factory macros, where lowercase
// a and b are the parameters. #Name turns the class name into text, so ClassName follows a rename
// by itself. For TargetEvaluatorHelpDropPiecesData(10, 3), BaseValue() returns 10 and
// SearchDepth() returns 3.
#define BRISEVALE_TARGET_DATA_2(Name, Evaluator, A, B)                                                       \
    class Name final : public TargetEvaluatorDataOf<Evaluator> {                                             \
    public:                                                                                                  \
        static constexpr const char* ClassName = #Name;                                                      \
        Name(std::int32_t a, std::int32_t b) : a_(a), b_(b) {}                                               \
        std::int32_t A() const {                                                                             \
            return a_;                                                                                       \
        }                                                                                                    \
        std::int32_t B() const {                                                                             \
            return b_;                                                                                       \
        }                                                                                                    \
                                                                                                             \
    private:                                                                                                 \
        std::int32_t a_;                                                                                     \
        std::int32_t b_;                                                                                     \
    };
// All three arguments have the same type, so the compiler can't detect a wrong order; the accessor
// names must be listed in the order in which the factory passes its fields. With the starting
// values of the pendant factory, the call is (700, 0, -300), which gives PendantPartBaseValue()
// 700, UntargetableGoalValueOffset() 0 and TargetableGoalValueOffset() -300.
#define BRISEVALE_TARGET_DATA_3(Name, Evaluator, A, B, C)                                                    \
    class Name final : public TargetEvaluatorDataOf<Evaluator> {                                             \
    public:                                                                                                  \
        static constexpr const char* ClassName = #Name;                                                      \
        Name(std::int32_t a, std::int32_t b, std::int32_t c) : a_(a), b_(b), c_(c) {}                        \
        std::int32_t A() const {                                                                             \
            return a_;                                                                                       \
        }                                                                                                    \
        std::int32_t B() const {                                                                             \
            return b_;                                                                                       \
        }                                                                                                    \
        std::int32_t C() const {                                                                             \
            return c_;                                                                                       \
        }                                                                                                    \
                                                                                                             \
    private:                                                                                                 \
        std::int32_t a_;                                                                                     \
        std::int32_t b_;                                                                                     \
        std::int32_t c_;                                                                                     \
    };

// Each line binds one record to one evaluator and fixes the order of its constructor arguments.
// Changing that order here means changing the factory as well, since both sides would still
// compile. Numbers are stored unchecked, so zero and negative values are kept as given.
BRISEVALE_TARGET_DATA_2(TargetEvaluatorBubbleData, TargetEvaluatorBubble, BaseValue, SubGoalBaseValue)
BRISEVALE_TARGET_DATA_1(TargetEvaluatorAvoidBusyPieceData, TargetEvaluatorAvoidBusyPiece, Penalty)
BRISEVALE_TARGET_DATA_1(TargetEvaluatorAvoidPowersData, TargetEvaluatorAvoidPowers, Penalty)
BRISEVALE_TARGET_DATA_2(TargetEvaluatorContiguousBlockerData, TargetEvaluatorContiguousBlocker, BaseValue,
                        Penalty)
BRISEVALE_TARGET_DATA_1(TargetEvaluatorGathererGoalsData, TargetEvaluatorGathererGoals, BaseValue)
BRISEVALE_TARGET_DATA_1(TargetEvaluatorGoalPiecesData, TargetEvaluatorGoalPieces, BaseValue)
BRISEVALE_TARGET_DATA_3(TargetEvaluatorHealablePiecesData, TargetEvaluatorHealablePieces, HpTarget,
                        BaseValueForPiecesWithGravity, BaseValueForPiecesWithoutGravity)
BRISEVALE_TARGET_DATA_2(TargetEvaluatorHelpDropPiecesData, TargetEvaluatorHelpDropPieces, BaseValue,
                        SearchDepth)
BRISEVALE_TARGET_DATA_1(TargetEvaluatorHiddenCompartmentData, TargetEvaluatorHiddenCompartment, BaseValue)
BRISEVALE_TARGET_DATA_1(TargetEvaluatorHittableSpawnerData, TargetEvaluatorHittableSpawner, BaseValue)
BRISEVALE_TARGET_DATA_1(TargetEvaluatorRetractableBlockerData, TargetEvaluatorRetractableBlocker,
                        PositionMultiplierValue)
BRISEVALE_TARGET_DATA_1(TargetEvaluatorLayerHittableSpawnerData, TargetEvaluatorLayerHittableSpawner,
                        BaseValue)
BRISEVALE_TARGET_DATA_2(TargetEvaluatorSwitchCollectibleData, TargetEvaluatorSwitchCollectible, BaseValue,
                        PenaltyValue)
BRISEVALE_TARGET_DATA_1(TargetEvaluatorUnlockableAreaData, TargetEvaluatorUnlockableArea, BaseValue)
BRISEVALE_TARGET_DATA_3(TargetEvaluatorPendantData, TargetEvaluatorPendant, PendantPartBaseValue,
                        UntargetableGoalValueOffset, TargetableGoalValueOffset)
BRISEVALE_TARGET_DATA_1(TargetEvaluatorCompassData, TargetEvaluatorCompass, CompassOpenValue)

} // namespace BoardEngine::TargetValueEvaluation::Evaluators

// EvaluatorType names the evaluator class: wherever a data record is made, its class is complete.
#include "board/rules/targets/TargetEvaluators.h"
