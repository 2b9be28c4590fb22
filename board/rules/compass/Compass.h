#pragma once

#include "board/engine/board/AttackTypes.h"
#include "board/engine/board/ISystem.h"
#include "board/engine/pieces/Health.h"
#include "board/engine/pieces/PieceComponent.h"
#include "board/engine/pieces/RuntimeState.h"
#include "board/engine/play/GoalItemsContainer.h"
#include "board/engine/play/GoalLogics.h"
#include "board/rules/element_support/ClearAllGoalData.h"
#include "board/rules/element_support/TrackingGoalLogicFactory.h"
#include "board/rules/targets/TargetElementContracts.h"
#include "platform/engine/core/Signal.h"

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace BoardEngine {

class ICell;
class IPiece;
class IPieces;

struct CompassConstants {
    static constexpr const char* COMPASS_ID = "comp";
    static constexpr const char* SPECIFIC_GOAL_LOGIC_ID = "Compass";
    // Level data may not close a compass with more hits than this.
    static constexpr std::int32_t MaxStoredHitPoints = 1000;
};

// A compass's box: hits still needed to open it, and whether it is open. Level data stores it as
// "CompassState": "hp" hit points, "io" open.
class CompassState final : public RuntimeState,
                           public IHealthState,
                           public IGoalItemsContainerState,
                           public TargetValueEvaluation::Elements::ICompassState {
public:
    Engine::Signal<>& HitTaken() { return hitTaken_; }
    Engine::Signal<>& BoxOpened() { return boxOpened_; }

    std::int32_t HitPoints() const override { return hitPoints_; }
    void SetHitPoints(std::int32_t value) { hitPoints_ = value; }
    bool IsOpen() const override { return isOpen_; }
    void SetIsOpen(bool value) { isOpen_ = value; }
    std::int32_t GoalItems() const override { return 1; }

    // The scope of the hit that opened the box; compared by identity only, never followed.
    const AttackScope* OpenAttackScope = nullptr;

    void OpenBox() {
        isOpen_ = true;
        boxOpened_.Raise();
    }
    void TakeHit() {
        --hitPoints_;
        hitTaken_.Raise();
    }
    bool NotYetHitByScopeId(const AttackScope* scope) const { return !attackIds_.contains(scope); }
    void AddHit(const AttackScope* scope) { attackIds_.insert(scope); }

    std::shared_ptr<IRuntimeState> CreateCopy() const override;
    bool CompareValues(const IRuntimeState* other) const override;

private:
    Engine::Signal<> hitTaken_;
    Engine::Signal<> boxOpened_;
    std::int32_t hitPoints_ = 0;
    bool isOpen_ = false;
    std::set<const AttackScope*> attackIds_;
};

// A closed box that takes one hit per action and, once its hits are spent, opens and can be
// collected at the bottom of the board.
class Compass final : public PieceComponentOf<CompassState>,
                      public IAttackHitFilter,
                      public IGoalItemsContainer,
                      public IAllowDamageWhileBusy {
public:
    static constexpr const char* Description =
        "A closed compass: opens after its hits and is then collected at the bottom of the board.";
    // Only the view reads it, to tell the first hit on a full compass from the others.
    std::int32_t maxHitPoints = 3;
    std::int32_t MaxHitPoints() const { return maxHitPoints; }

    static bool ShouldBeOpen(const CompassState& state) { return state.IsOpen() || state.HitPoints() < 1; }

    void PieceInitialized(IPiece& piece) const override;
    bool IsAttackAllowed(IPiece* piece, const CellAttackInfo& attackInfo) const override;
    bool IsBusyDamageAllowed(const HitInfo& hitInfo, std::int32_t& allowedDamage) const override;
    void AppendKeyTypes(std::vector<std::type_index>& keys) const override {
        PieceComponentOf<CompassState>::AppendKeyTypes(keys);
        keys.emplace_back(typeid(IAttackHitFilter));
        keys.emplace_back(typeid(IGoalItemsContainer));
        keys.emplace_back(typeid(IAllowDamageWhileBusy));
    }

protected:
    // The hit points come from the level's record.
    void SetInitialState(CompassState&) const override {}

private:
    static void OnBoxOpened(IPiece& piece);
    static void OnPieceWasHit(IPiece& piece, const HitInfo& hitInfo);
};

// A clear-all goal of compasses: the compasses on the board when the goal is made, each
// collected one counted off.
class CompassGoalLogic final : public ClearAllGoalData {
public:
    CompassGoalLogic(IPieces& pieces, IPieceTrackingListFactory& pieceTrackingListFactory,
                     std::shared_ptr<const LevelGoal> levelGoal);

    // Recounted on every call: compasses added later change the distance, not the amount.
    std::int32_t GoalDistanceLeft() const override { return CountCompasses(); }
    bool IsMatch(const std::string& pieceId, MatchColors colors) const override;
    bool CellContributesTowardsActiveGoal(const ICell* cell) const override;

private:
    std::int32_t CountCompasses() const;
    void HandlePieceCollected(IPiece* piece);

    IPieces& pieces_;
    std::shared_ptr<IPieceTrackingList> compassPieces_;
    std::vector<Engine::Subscription> subscriptions_;
};

class CompassGoalLogicFactory final : public TrackingGoalLogicFactory {
public:
    CompassGoalLogicFactory(IPieces& pieces, IPieceTrackingListFactory& pieceTrackingListFactory)
        : TrackingGoalLogicFactory(pieces, pieceTrackingListFactory,
                                   CompassConstants::SPECIFIC_GOAL_LOGIC_ID) {}
    std::shared_ptr<IGoalData>
    CreateGoalDataFromDefinition(std::shared_ptr<const LevelGoal> assetGoal,
                                 const SpawningConfiguration* spawningConfiguration) override;
};

// Only registers the compass goal factory.
class CompassSystem final : public SystemNoStart {
public:
    CompassSystem(IPieces& pieces, IGoalLogicFactoryRegistry& goalLogicFactoryRegistry,
                  IPieceTrackingListFactory& pieceTrackingListFactory);
};

} // namespace BoardEngine
