#pragma once

#include "base/random/IRandom.h"
#include "board/engine/board/ISystem.h"
#include "board/engine/pieces/IPiece.h"
#include "board/engine/pieces/PieceComponent.h"
#include "board/engine/pieces/RuntimeState.h"
#include "board/engine/play/GoalLogics.h"
#include "board/rules/element_support/TrackingGoalLogicFactory.h"

#include <memory>
#include <string>

namespace BoardEngine {

class IGoalsTracker;

class HiddenCompartmentState final : public RuntimeState {
public:
    bool WantsHiddenObject() const { return hasHiddenObject_; }
    void SetWantsHiddenObject(bool value) { hasHiddenObject_ = value; }
    bool HasHiddenObject() const { return hasHiddenObject_; }
    void SetHiddenObject(bool hasIt) { hasHiddenObject_ = hasIt; }

    std::shared_ptr<IRuntimeState> CreateCopy() const override;
    bool CompareValues(const IRuntimeState* other) const override;

private:
    bool hasHiddenObject_ = false;
};

// A blocker that counts for its goal only when it holds a hidden object.
class HiddenCompartment final : public PieceComponentOf<HiddenCompartmentState>,
                                public ICustomGoalCollectable {
public:
    static constexpr const char* Description =
        "A blocker that may hide an object; only compartments holding one count for the goal.";
    // Every compartment of the definition holds an object from the start.
    bool wantsHiddenObject = false;

    bool CanCollect(IPiece* piece) const override;
    void AppendKeyTypes(std::vector<std::type_index>& keys) const override {
        PieceComponentOf<HiddenCompartmentState>::AppendKeyTypes(keys);
        keys.emplace_back(typeid(ICustomGoalCollectable));
    }

protected:
    void SetInitialState(HiddenCompartmentState& state) const override {
        state.SetWantsHiddenObject(wantsHiddenObject);
    }
};

// Estimates the work left from the compartments' hit points, or from the amount alone once enough
// objects are one hit from being revealed.
class HiddenCompartmentGoalLogic final : public DefaultGoalLogicFixedAmount {
public:
    using DefaultGoalLogicFixedAmount::DefaultGoalLogicFixedAmount;
    std::int32_t GetGoalDistance() const override;
};

class HiddenCompartmentGoalLogicFactory final : public TrackingGoalLogicFactory {
public:
    HiddenCompartmentGoalLogicFactory(IPieces& pieces, IPieceTrackingListFactory& pieceTrackingListFactory)
        : TrackingGoalLogicFactory(pieces, pieceTrackingListFactory, "HiddenCompartment") {}
    std::shared_ptr<IGoalData>
    CreateGoalDataFromDefinition(std::shared_ptr<const LevelGoal> assetGoal,
                                 const SpawningConfiguration* spawningConfiguration) override;
};

// Places the goal's missing hidden objects among the empty compartments when the level starts,
// drawing from a stream of its own so that other systems' draws do not move them.
class HiddenCompartmentSystem final : public ISystem {
public:
    // A null goals tracker is a board that tracks no goals: nothing is placed.
    HiddenCompartmentSystem(IPieces& pieces, std::unique_ptr<KorvaneModules::Random::IRandom> random,
                            IPieceTrackingListFactory& pieceTrackingListFactory,
                            IGoalLogicFactoryRegistry& goalLogicFactoryRegistry, IGoalsTracker* goalsTracker);

    void Start() override;

private:
    IPieces& pieces_;
    std::unique_ptr<KorvaneModules::Random::IRandom> random_;
    IGoalsTracker* goalsTracker_;
};

} // namespace BoardEngine
