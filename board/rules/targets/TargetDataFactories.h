/*
 * Turns plain serialized values into the data records that configure target evaluators and value
 * overriders. Each component holds public fields and a const Create(), which passes their values
 * in declaration order to the record's constructor and returns a shared pointer to the base data
 * type. A caller fills the fields first and then calls Create(); each call allocates a fresh
 * record, so two calls never share one. Evaluator and overrider components have different bases
 * and return types, so the two families can't be mixed. Components with plain integers mostly come
 * from macros, while those with lists or three values are written out.
 */
#pragma once

#include "board/rules/targets/TargetEvaluatorData.h"
#include "board/rules/targets/TargetSettingsDataProviders.h"
#include "board/rules/targets/TargetValueOverriders.h"

#include <cstdint>
#include <memory>
#include <vector>

// The data factory components of the two settings assets: serialized fields named after the data
// properties; Create() hands a new data record over the current values.
namespace BoardEngine::TargetValueEvaluation::Evaluators {

// The record gets its own copy of the list, because Create() is const and the record's constructor
// takes the vector by value. Editing pieceHealthScores afterwards affects later records, not those
// already handed out.
class TargetEvaluatorHpDataFactoryMono final : public EvaluatorDataFactory {
public:
    std::vector<TargetEvaluatorHpData::PieceHealthScore> pieceHealthScores;
    std::shared_ptr<ITargetEvaluatorData> Create() const override {
        return std::make_shared<TargetEvaluatorHpData>(pieceHealthScores);
    }
};

// The HealthScore used here is nested in TargetEvaluatorWateringCanData and is a different type
// from the one nested in TargetEvaluatorHpData. The two have the same fields, yet a list of one
// can't be passed where the other is expected.
class TargetEvaluatorWateringCanDataFactoryMono final : public EvaluatorDataFactory {
public:
    // An untouched component still creates a record, with a default of 0 and no health and score
    // pairs.
    std::int32_t defaultValue = 0;
    std::vector<TargetEvaluatorWateringCanData::HealthScore> healthScores;
    std::shared_ptr<ITargetEvaluatorData> Create() const override {
        return std::make_shared<TargetEvaluatorWateringCanData>(defaultValue, healthScores);
    }
};

// Keeps its own serialized form of PieceValue and converts it on each Create(), so the serialized
// layout and the type the evaluator data uses can change separately. AsPieceValue() is the one
// place that ties them together.
class TargetEvaluatorFixedWeightDataFactoryMono final : public EvaluatorDataFactory {
public:
    struct SerializedPieceValue {
        std::string pieceDefinition;
        std::int32_t value = 0;
        PieceValue AsPieceValue() const { return PieceValue{pieceDefinition, value}; }
    };
    std::vector<SerializedPieceValue> serializedValues;
    // Converts the entries one for one and in order. Nothing is filtered or merged: entries a=3,
    // b=5, a=7 give three values with both a entries kept, and an empty list gives an empty
    // result.
    std::vector<PieceValue> CreateFromSerialized() const {
        std::vector<PieceValue> values;
        // The final size is known, so one allocation is enough and push_back doesn't have to move
        // earlier elements.
        values.reserve(serializedValues.size());
        for (const auto& v : serializedValues)
            values.push_back(v.AsPieceValue());
        return values;
    }
    std::shared_ptr<ITargetEvaluatorData> Create() const override {
        // The converted list is a temporary, so it is moved into the record and not copied again.
        return std::make_shared<TargetEvaluatorFixedWeightData>(CreateFromSerialized());
    }
};

// The last parameter serves twice: it becomes the name of the public field and the argument given
// to the record's constructor. The expansion ends in its own semicolon, so the uses below have
// none. The macros are undefined after the list, so a new factory has to be added before that
// point.
#define BRISEVALE_EVALUATOR_FACTORY_1(Name, Data, a)                                                         \
    class Name final : public EvaluatorDataFactory {                                                         \
    public:                                                                                                  \
        std::int32_t a = 0;                                                                                  \
        std::shared_ptr<ITargetEvaluatorData> Create() const override {                                      \
            return std::make_shared<Data>(a);                                                                \
        }                                                                                                    \
    };
// The order of a and b must match the record's constructor. Both are int32, so swapped names would
// compile and silently exchange the values. With baseValue 5 and subGoalBaseValue 2, the bubble
// factory calls TargetEvaluatorBubbleData(5, 2), whose BaseValue() is then 5 and
// SubGoalBaseValue() 2.
#define BRISEVALE_EVALUATOR_FACTORY_2(Name, Data, a, b)                                                      \
    class Name final : public EvaluatorDataFactory {                                                         \
    public:                                                                                                  \
        std::int32_t a = 0;                                                                                  \
        std::int32_t b = 0;                                                                                  \
        std::shared_ptr<ITargetEvaluatorData> Create() const override {                                      \
            return std::make_shared<Data>(a, b);                                                             \
        }                                                                                                    \
    };

// Fields in this list start at 0 and are passed on without a range or sign check, so a penalty
// reaches its record with exactly the sign that was entered.
BRISEVALE_EVALUATOR_FACTORY_2(TargetEvaluatorBubbleDataFactoryMono, TargetEvaluatorBubbleData, baseValue,
                              subGoalBaseValue)
BRISEVALE_EVALUATOR_FACTORY_1(TargetEvaluatorAvoidBusyPieceDataFactoryMono, TargetEvaluatorAvoidBusyPieceData,
                              penalty)
BRISEVALE_EVALUATOR_FACTORY_1(TargetEvaluatorAvoidPowersDataFactoryMono, TargetEvaluatorAvoidPowersData,
                              penalty)
BRISEVALE_EVALUATOR_FACTORY_2(TargetEvaluatorContiguousBlockerDataFactoryMono,
                              TargetEvaluatorContiguousBlockerData, baseValue, penalty)
BRISEVALE_EVALUATOR_FACTORY_1(TargetEvaluatorGathererGoalsDataFactoryMono, TargetEvaluatorGathererGoalsData,
                              baseValue)
BRISEVALE_EVALUATOR_FACTORY_1(TargetEvaluatorGoalPiecesDataFactoryMono, TargetEvaluatorGoalPiecesData,
                              baseValue)
BRISEVALE_EVALUATOR_FACTORY_2(TargetEvaluatorHelpDropPiecesDataFactoryMono, TargetEvaluatorHelpDropPiecesData,
                              baseValue, searchDepth)
BRISEVALE_EVALUATOR_FACTORY_1(TargetEvaluatorHiddenCompartmentDataFactoryMono,
                              TargetEvaluatorHiddenCompartmentData, baseValue)
BRISEVALE_EVALUATOR_FACTORY_1(TargetEvaluatorHittableSpawnerDataFactoryMono,
                              TargetEvaluatorHittableSpawnerData, baseValue)
BRISEVALE_EVALUATOR_FACTORY_1(TargetEvaluatorRetractableBlockerDataFactoryMono,
                              TargetEvaluatorRetractableBlockerData, positionMultiplierValue)
BRISEVALE_EVALUATOR_FACTORY_1(TargetEvaluatorLayerHittableSpawnerDataFactoryMono,
                              TargetEvaluatorLayerHittableSpawnerData, baseValue)
BRISEVALE_EVALUATOR_FACTORY_2(TargetEvaluatorSwitchCollectibleDataFactoryMono,
                              TargetEvaluatorSwitchCollectibleData, baseValue, penaltyValue)
BRISEVALE_EVALUATOR_FACTORY_1(TargetEvaluatorUnlockableAreaDataFactoryMono, TargetEvaluatorUnlockableAreaData,
                              baseValue)
BRISEVALE_EVALUATOR_FACTORY_1(TargetEvaluatorCompassDataFactoryMono, TargetEvaluatorCompassData,
                              compassOpenValue)

#undef BRISEVALE_EVALUATOR_FACTORY_1
#undef BRISEVALE_EVALUATOR_FACTORY_2

class TargetEvaluatorHealablePiecesDataFactoryMono final : public EvaluatorDataFactory {
public:
    // Three integers are more than the macros above accept, so this class is spelled out. The same
    // rule on order holds: target first, then the value with gravity, then the one without.
    std::int32_t hpTarget = 0;
    std::int32_t baseValueForPiecesWithGravity = 0;
    std::int32_t baseValueForPiecesWithoutGravity = 0;
    std::shared_ptr<ITargetEvaluatorData> Create() const override {
        return std::make_shared<TargetEvaluatorHealablePiecesData>(hpTarget, baseValueForPiecesWithGravity,
                                                                   baseValueForPiecesWithoutGravity);
    }
};

namespace Pendant {
// The class sits in the nested Pendant namespace while its data record is declared one level up in
// Evaluators; the unqualified name is found through the enclosing namespace.
class TargetEvaluatorPendantDataFactoryMono final : public EvaluatorDataFactory {
public:
    // These starting values aren't zero, unlike the integer fields of the other factories. A
    // component left untouched creates a record of 700, 0 and -300, so clearing a field to 0 is a
    // real change here.
    std::int32_t pendantPartBaseValue = 700;
    std::int32_t untargetableGoalValueOffset = 0;
    std::int32_t targetableGoalValueOffset = -300;
    std::shared_ptr<ITargetEvaluatorData> Create() const override {
        return std::make_shared<TargetEvaluatorPendantData>(pendantPartBaseValue, untargetableGoalValueOffset,
                                                            targetableGoalValueOffset);
    }
};
} // namespace Pendant

} // namespace BoardEngine::TargetValueEvaluation::Evaluators

namespace BoardEngine::TargetValueEvaluation::Overriders {

// Uses PieceValue directly as the field type, so no conversion step is needed, in contrast to the
// fixed weight factory.
class TargetValueOverriderOverlayPieceDataFactoryMono final : public OverriderDataFactory {
public:
    std::vector<PieceValue> pieceValues;
    std::shared_ptr<ITargetValueOverriderData> Create() const override {
        return std::make_shared<TargetValueOverriderOverlayPieceData>(pieceValues);
    }
};

// Same scheme as the two-value evaluator macro, but with the overrider base and return type; that
// difference is why the evaluator macro can't be reused here.
#define BRISEVALE_OVERRIDER_FACTORY_2(Name, Data, a, b)                                                      \
    class Name final : public OverriderDataFactory {                                                         \
    public:                                                                                                  \
        std::int32_t a = 0;                                                                                  \
        std::int32_t b = 0;                                                                                  \
        std::shared_ptr<ITargetValueOverriderData> Create() const override {                                 \
            return std::make_shared<Data>(a, b);                                                             \
        }                                                                                                    \
    };

BRISEVALE_OVERRIDER_FACTORY_2(TargetValueOverriderBelowRetractableBlockerDataFactoryMono,
                              TargetValueOverriderBelowRetractableBlockerData, baseValue,
                              positionMultiplierValue)
BRISEVALE_OVERRIDER_FACTORY_2(TargetValueOverriderWindowDataFactoryMono, TargetValueOverriderWindowData,
                              lastHpValue, otherHpValue)
namespace Furnace {
// Expanding the macro inside the nested namespace makes the factory a member of Furnace, so code
// outside has to qualify its name.
BRISEVALE_OVERRIDER_FACTORY_2(TargetValueOverriderFurnaceDataFactoryMono, TargetValueOverriderFurnaceData,
                              valueWhenBusyOrDying, baseValue)
}
namespace FoldingPiece {
// The value for the busy or targeted case comes first and its opposite second. The names differ by
// one word only, so check the order against the record when editing.
BRISEVALE_OVERRIDER_FACTORY_2(TargetValueOverriderFoldingPieceDataFactoryMono,
                              TargetValueOverriderFoldingPieceData, valueWhenBusyOrTargeted,
                              valueWhenNotBusyOrTargeted)
}

#undef BRISEVALE_OVERRIDER_FACTORY_2

} // namespace BoardEngine::TargetValueEvaluation::Overriders
