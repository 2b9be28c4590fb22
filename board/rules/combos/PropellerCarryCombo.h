#pragma once

#include "base/random/IRandom.h"
#include "board/engine/pieces/IBusyState.h"
#include "board/rules/combos/ComboTypes.h"
#include "board/rules/combos/PropellerCarryFootprint.h"
#include "board/rules/combos/PropellerCarryPayload.h"
#include "board/rules/combos/PropellerCarryTargetPicker.h"
#include "board/rules/combos/PropellerComboSettings.h"

#include <memory>
#include <vector>

namespace BoardEngine {

class CombosLogicFactoryMap;
class FixedTargetSearcher;
class IGameBoard;
class SeekerPropellerMovementState;
class SeekersSpawner;

// On a piece that rides with a carrier, from the carry's preparation until the carrier arrives;
// views move the piece with the carrier's flight.
class CarriedByPropellerBusyState final : public IBusyState {
public:
    // Owned by the carrier piece, which the board keeps until it dies; null until the flight starts.
    SeekerPropellerMovementState* CarrierState() const { return carrierState_; }
    void SetCarrierState(SeekerPropellerMovementState* state) { carrierState_ = state; }

private:
    SeekerPropellerMovementState* carrierState_ = nullptr;
};

// A propeller lifts the group's bombs and rockets off the tapped cell, flies them to where they do
// the most good and sets them off there, alone or as the combo they make together; the group's
// other propellers ride along and launch their own seekers on arrival.
class PropellerCarryCombo final : public IComboLogic,
                                  public std::enable_shared_from_this<PropellerCarryCombo> {
public:
    PropellerCarryCombo(IGameBoard& gameBoard, CombosLogicFactoryMap& combosLogicFactoryMap,
                        std::shared_ptr<const PropellerCarryPayloadResolver> payloadResolver,
                        std::shared_ptr<KorvaneModules::Random::IRandom> random);

    void Prepare(std::shared_ptr<ComboLogicInput> input) override;
    Fibers::Routine Run() override;

    const std::shared_ptr<ComboLogicInput>& Input() const { return input_; }
    const std::shared_ptr<const PropellerCarryPayload>& Payload() const { return payload_; }
    IPiece* CarrierPiece() const { return carrierPiece_; }
    SeekerPropellerMovementState* CarrierState() const { return carrierState_; }
    void SetCarrierState(SeekerPropellerMovementState* state) { carrierState_ = state; }
    // The payload pieces, then the extra propellers.
    std::vector<IPiece*> CarriedPieces() const;
    const std::vector<IPiece*>& CarriedExtraPropellers() const { return carriedExtraPropellers_; }
    // The destination picked after the lock delay; null before, or when no cell qualified.
    const std::shared_ptr<const PropellerCarryTarget>& Destination() const { return destination_; }

private:
    static Fibers::Routine RunRoutine(std::shared_ptr<PropellerCarryCombo> self);
    static Fibers::Routine SelectTargetAfterLockDelay(std::shared_ptr<PropellerCarryCombo> self,
                                                      IPiece* owner,
                                                      std::shared_ptr<FixedTargetSearcher> searcher);
    static Fibers::Routine OnCarrierArrived(std::shared_ptr<PropellerCarryCombo> self, Coord destination,
                                            IPiece* seekerPiece);
    static Fibers::Routine ActivateInnerCombo(std::shared_ptr<PropellerCarryCombo> self, Coord destination);
    static Fibers::Routine ActivateSingleBomb(std::shared_ptr<PropellerCarryCombo> self, Coord destination);
    static Fibers::Routine ActivateSingleRocket(std::shared_ptr<PropellerCarryCombo> self, Coord destination);
    static Fibers::Routine LaunchExtraPropellerSeekers(IPiece* propeller, Coord destination,
                                                       std::int32_t seekerCount);
    static Fibers::Routine RemoveCarrierAfter(float seconds, IPiece* carrier);

    void DetachCarriedPiece(IPiece* piece);
    void LaunchExtraPropellers(Coord destination);
    IPiece* SpawnCarrier();
    static void Consume(IPiece* piece);

    IGameBoard& gameBoard_;
    CombosLogicFactoryMap& combosLogicFactoryMap_;
    std::shared_ptr<const PropellerCarryPayloadResolver> payloadResolver_;
    PropellerComboSettings settings_;
    std::shared_ptr<KorvaneModules::Random::IRandom> random_;
    std::vector<IPiece*> carriedExtraPropellers_;
    std::shared_ptr<ComboLogicInput> input_;
    std::shared_ptr<const PropellerCarryPayload> payload_;
    IPiece* carrierSourcePropeller_ = nullptr;
    const SeekersSpawner* carrierSeekersSpawner_ = nullptr;
    IPiece* carrierPiece_ = nullptr;
    SeekerPropellerMovementState* carrierState_ = nullptr;
    std::unique_ptr<IPropellerCarryFootprint> footprint_;
    std::unique_ptr<PropellerCarryTargetPicker> picker_;
    std::shared_ptr<const PropellerCarryTarget> destination_;
};

class PropellerCarryComboFactory final : public IComboLogicFactory {
public:
    PropellerCarryComboFactory(IGameBoard& gameBoard, CombosLogicFactoryMap& combosLogicFactoryMap,
                               std::shared_ptr<const PropellerCarryPayloadResolver> payloadResolver,
                               std::shared_ptr<KorvaneModules::Random::IRandom> random)
        : gameBoard_(gameBoard), combosLogicFactoryMap_(combosLogicFactoryMap),
          payloadResolver_(std::move(payloadResolver)), random_(std::move(random)) {}
    std::shared_ptr<IComboLogic> CreateLogic() override {
        return std::make_shared<PropellerCarryCombo>(gameBoard_, combosLogicFactoryMap_, payloadResolver_,
                                                     random_);
    }

private:
    IGameBoard& gameBoard_;
    CombosLogicFactoryMap& combosLogicFactoryMap_;
    std::shared_ptr<const PropellerCarryPayloadResolver> payloadResolver_;
    std::shared_ptr<KorvaneModules::Random::IRandom> random_;
};

} // namespace BoardEngine
