/*
 * Flies a cluster's bombs and rockets on a propeller's seeker and sets them off where it lands.
 * Prepare resolves the payload and takes its pieces off their cells; Run then waits out the merge,
 * spawns the carrier and runs its flight in parallel with the target choice. The two share one
 * searcher: the flight is started with it, and the choice fills it in after the lock delay. Once
 * there is a payload, paths with and without a flight both end in OnCarrierArrived, which starts
 * an inner combo, a single bomb or a single rocket. Prepare must come before Run.
 */
#include "board/rules/combos/PropellerCarryCombo.h"

#include "base/logging/Log.h"
#include "board/engine/board/BoardClock.h"
#include "board/engine/board/BoardTime.h"
#include "board/engine/board/IGameBoard.h"
#include "board/engine/board/IGameBoardSetupRepository.h"
#include "board/engine/formations/AttackFormations.h"
#include "board/engine/gravity/GravityUtility.h"
#include "board/engine/gravity/IGravitySystem.h"
#include "board/engine/grid/ICell.h"
#include "board/engine/grid/ICells.h"
#include "board/engine/pieces/IPiece.h"
#include "board/engine/pieces/IPieceDefinitionDatabase.h"
#include "board/engine/pieces/IPieces.h"
#include "board/rules/combos/CarriedComboEventInfo.h"
#include "board/rules/combos/CombosLogicFactoryMap.h"
#include "board/rules/combos/FixedTargetSearcher.h"
#include "board/rules/combos/LogCategory.h"
#include "board/rules/combos/PowerComboSystem.h"
#include "board/rules/combos/PropellerComboStates.h"
#include "board/rules/combos/RemovedByComboState.h"
#include "board/rules/power/Bomb.h"
#include "board/rules/power/PropellerNeighborDamageUtility.h"
#include "board/rules/power/Rocket.h"
#include "board/rules/power/RocketHead.h"
#include "board/rules/seekers/SeekerPropeller.h"
#include "board/rules/seekers/SeekerPropellerMovementState.h"
#include "board/rules/seekers/SeekerSystem.h"
#include "board/rules/seekers/SeekersSpawner.h"
#include "board/rules/targets/ITargetEvaluationSystem.h"
#include "core/fibers/BlockPool.h"
#include "core/fibers/FiberHelper.h"
#include "platform/system/Format.h"

namespace BoardEngine {

namespace {
constexpr const char* kLog = "PropellerCarryCombo: ";
}

PropellerCarryCombo::PropellerCarryCombo(IGameBoard& gameBoard, CombosLogicFactoryMap& combosLogicFactoryMap,
                                         std::shared_ptr<const PropellerCarryPayloadResolver> payloadResolver,
                                         std::shared_ptr<KorvaneModules::Random::IRandom> random)
    : gameBoard_(gameBoard), combosLogicFactoryMap_(combosLogicFactoryMap),
      payloadResolver_(std::move(payloadResolver)), random_(std::move(random)) {
    // Copies the board's settings; a board that stores none leaves `settings_` at its defaults.
    if (const auto* stored = gameBoard.Setup().Get<PropellerComboSettings>()) settings_ = *stored;
}

// Builds a new vector on each call. It is empty when Prepare found no payload, because Prepare
// returns before it adds extra propellers.
std::vector<IPiece*> PropellerCarryCombo::CarriedPieces() const {
    std::vector<IPiece*> pieces;
    if (payload_ != nullptr) pieces = payload_->PayloadPieces();
    pieces.insert(pieces.end(), carriedExtraPropellers_.begin(), carriedExtraPropellers_.end());
    return pieces;
}

// Static, and finds the board through the piece, so routines and callbacks that hold no combo can
// use it too.
void PropellerCarryCombo::Consume(IPiece* piece) {
    RemoveByCombo(piece->GameBoard().Pieces(), piece);
}

// A piece that is already busy keeps its own busy state, so later steps check for the carried
// state before they touch it.
void PropellerCarryCombo::DetachCarriedPiece(IPiece* piece) {
    if (piece->IsBusy())
        KorvaneModules::KorvaneLogging::Log::Error(Logging::CombosLogCategory::Instance(), [&] {
            return std::string(kLog) + "carried piece " + piece->Definition().Id() +
                   " is already busy with " + piece->Busyness().GetBusyReason();
        });
    else
        piece->Busyness().Set(Fibers::MakePooledShared<CarriedByPropellerBusyState>());
    // The cell is cleared for busy pieces too. From here on the piece has no position of its own,
    // which is why the activations are handed the destination explicitly.
    piece->SetCell(nullptr);
}

// Without a payload the cluster's pieces are left untouched and `payload_` stays null, which makes
// RunRoutine end at once.
void PropellerCarryCombo::Prepare(std::shared_ptr<ComboLogicInput> input) {
    input_ = std::move(input);
    payload_ = payloadResolver_ != nullptr ? payloadResolver_->Resolve(input_->Cluster) : nullptr;
    if (payload_ == nullptr) {
        KorvaneModules::KorvaneLogging::Log::Error(Logging::CombosLogCategory::Instance(), [&] {
            return std::string("PropellerCarryCombo prepared with a non-carryable cluster");
        });
        return;
    }
    // The first propeller becomes the carrier's source and the others are extras. With a bomb and
    // three propellers, the first propeller is consumed, the other two ride along, and
    // CarriedPieces returns the bomb followed by those two.
    const auto& propellers = payload_->PropellerPieces();
    carrierSourcePropeller_ = propellers.front();
    // Taken from the definition because it is needed long after the piece is consumed: for the
    // carrier's type, the lock delay and the delay before the carrier is removed.
    carrierSeekersSpawner_ = carrierSourcePropeller_->Definition().GetComponent<SeekersSpawner>();
    Consume(carrierSourcePropeller_);
    for (std::size_t i = 1; i < propellers.size(); ++i) {
        IPiece* propeller = propellers[i];
        // With the extras switched off they are consumed right here, so `carriedExtraPropellers_`
        // stays empty and none of them flies or launches seekers.
        if (!settings_.IsCarryExtraSeekersEnabled()) {
            Consume(propeller);
            continue;
        }
        // Stores the tapped cell on the propeller before DetachCarriedPiece takes its own cell
        // away.
        propeller->States().AddState(
            std::make_shared<PropellerComboNeighborDamageState>(ComboType::PropellerCarry, input_->Origin));
        DetachCarriedPiece(propeller);
        carriedExtraPropellers_.push_back(propeller);
    }
    for (IPiece* piece : payload_->PayloadPieces())
        DetachCarriedPiece(piece);
}

// The routine receives a shared pointer and so keeps the combo alive while it is suspended. This
// needs a combo that a shared_ptr already owns, as the factory creates it; otherwise
// shared_from_this throws.
Fibers::Routine PropellerCarryCombo::Run() {
    return RunRoutine(shared_from_this());
}

// Returns null when the source propeller has no spawner or names an unknown type; RunRoutine then
// sets the payload off at the tapped cell.
IPiece* PropellerCarryCombo::SpawnCarrier() {
    if (carrierSeekersSpawner_ == nullptr) {
        KorvaneModules::KorvaneLogging::Log::Error(Logging::CombosLogCategory::Instance(), [&] {
            return std::string(kLog) + "the carrying propeller " +
                   carrierSourcePropeller_->Definition().Id() +
                   " has no SeekersSpawner; the payload goes off at the tapped cell";
        });
        return nullptr;
    }
    const Coord origin = input_->Origin;
    // Holds gravity off the tapped cell for the launcher's block time. It needs both systems, and
    // it runs before the type check, so the cell is blocked even if no carrier can be created.
    if (auto* gravity = gameBoard_.GetSystem<IGravitySystem>())
        if (auto* seekerSystem = gameBoard_.GetSystem<SeekerSystem>())
            gravity->BlockCellForSeconds(origin, seekerSystem->SeekersLauncher().GetCellBlockTime(
                                                     carrierSeekersSpawner_->SeekerSettings()));
    IPieces& pieces = gameBoard_.Pieces();
    const std::string& type = carrierSeekersSpawner_->SeekerPropellerDefinition();
    if (!pieces.Definitions().Contains(type)) {
        KorvaneModules::KorvaneLogging::Log::Error(Logging::CombosLogCategory::Instance(), [&] {
            return std::string(kLog) + "unknown carrier type \"" + type +
                   "\"; the payload goes off at the tapped cell";
        });
        return nullptr;
    }
    return pieces.CreatePieceWithNoPosition(type);
}

Fibers::Routine PropellerCarryCombo::RunRoutine(std::shared_ptr<PropellerCarryCombo> self) {
    if (self->payload_ == nullptr) co_return;
    const float merge = self->input_->MergeAnimationDuration();
    // A merge length of zero skips the wait, so the launch follows without yielding first.
    if (merge > 0.0f) co_yield BoardTime::WaitFrameTime(self->gameBoard_.Clock(), merge);
    IGameBoard& board = self->gameBoard_;
    const Coord origin = self->input_->Origin;
    // One bomb is enough to choose the bomb type: a bomb with a rocket counts as PropellerBomb,
    // and only a payload without bombs counts as PropellerRocket.
    const ComboType damageType =
        self->payload_->ContainsBomb() ? ComboType::PropellerBomb : ComboType::PropellerRocket;
    if (self->settings_.ShouldDealNeighborDamage(damageType, false))
        PropellerNeighborDamageUtility::DealNeighborDamage(board, origin);

    self->carrierPiece_ = self->SpawnCarrier();
    self->footprint_ = PropellerCarryFootprintFactory::Create(*self->payload_, board);
    // Without a picker `destination_` stays null, and SelectTargetAfterLockDelay aims the carrier
    // back at the tapped cell.
    if (auto* evaluation = board.GetSystem<TargetValueEvaluation::ITargetEvaluationSystem>())
        self->picker_ =
            std::make_unique<PropellerCarryTargetPicker>(board.Cells(), *evaluation, self->random_);
    else
        KorvaneModules::KorvaneLogging::Log::Warning(Logging::CombosLogCategory::Instance(), [&] {
            return std::string(kLog) +
                   "the board has no target evaluation; the carrier returns to the tapped cell";
        });
    // Starts with no target cell and the tapped coordinate, which stand until
    // SelectTargetAfterLockDelay sets the final target.
    auto searcher = std::make_shared<FixedTargetSearcher>(nullptr, origin);

    const SeekerPropeller* flightComponent =
        self->carrierPiece_ != nullptr ? self->carrierPiece_->Definition().GetComponent<SeekerPropeller>()
                                       : nullptr;
    // A carrier that cannot fly is taken off the board again, and the pointer is cleared so that
    // the check below treats it like a carrier that was never spawned.
    if (self->carrierPiece_ != nullptr && flightComponent == nullptr) {
        KorvaneModules::KorvaneLogging::Log::Error(Logging::CombosLogCategory::Instance(), [&] {
            return std::string(kLog) + "carrier type \"" + self->carrierPiece_->Definition().Id() +
                   "\" has no SeekerPropeller; the payload goes off at the tapped cell";
        });
        board.Pieces().Remove(self->carrierPiece_);
        self->carrierPiece_ = nullptr;
    }
    if (flightComponent == nullptr) {
        // Nothing can fly: the payload still goes off, where it was tapped, so no piece is left hanging.
        co_yield OnCarrierArrived(self, origin, nullptr);
        co_return;
    }

    // Captures `self` by value, so the combo lives as long as the flight holds the callback.
    SeekerAttackCallback attack = [self](Coord destination, IPiece* seekerPiece, AttackScope*) {
        return OnCarrierArrived(self, destination, seekerPiece);
    };
    Fibers::Routine flight = flightComponent->Run(self->carrierPiece_, origin, self->random_,
                                                  std::move(attack), 0, searcher.get());
    // Read before the flight is awaited, so the flight component has to set the movement state
    // within Run itself. A missing state is taken as a refused start.
    self->carrierState_ = self->carrierPiece_->Busyness().Get<SeekerPropellerMovementState>();
    if (self->carrierState_ == nullptr) {
        // The flight refused to start (and took the carrier off the board, with the reason logged).
        co_yield std::move(flight);
        self->carrierPiece_ = nullptr;
        co_yield OnCarrierArrived(self, origin, nullptr);
        co_return;
    }
    // Gives the carried pieces the flight's state to follow. Pieces that were already busy when
    // detached have no carried state and are skipped.
    for (IPiece* piece : self->CarriedPieces())
        if (auto* carried = piece->Busyness().Get<CarriedByPropellerBusyState>())
            carried->SetCarrierState(self->carrierState_);

    // The first payload piece stands for the whole payload towards the picker: the target is
    // picked and its span released under the same owner.
    IPiece* owner = self->payload_->PayloadPieces().front();
    // Continues only when both the flight and the target choice have ended, so the picked span
    // stays held until then.
    co_yield Fibers::FiberHelper::RunParallel(std::move(flight),
                                              SelectTargetAfterLockDelay(self, owner, searcher));
    if (self->picker_ != nullptr) self->picker_->ReleaseSpan(owner, self->destination_);
}

Fibers::Routine
PropellerCarryCombo::SelectTargetAfterLockDelay(std::shared_ptr<PropellerCarryCombo> self, IPiece* owner,
                                                std::shared_ptr<FixedTargetSearcher> searcher) {
    // The target is picked after the lock delay and not at launch, so the choice reflects the
    // board as it is at that moment.
    co_yield BoardTime::Wait(self->gameBoard_.Clock(),
                             self->carrierSeekersSpawner_->SeekerSettings().TimeBeforeLockingTarget());
    if (self->picker_ != nullptr) self->destination_ = self->picker_->PickTarget(owner, *self->footprint_);
    // When there is no picker, or it found no target, the carrier is sent back to the tapped cell.
    if (self->destination_ != nullptr)
        searcher->SetTarget(self->destination_->PrimaryCell(), self->destination_->PrimaryCell()->coord());
    else
        searcher->SetTarget(nullptr, self->input_->Origin);
}

// Takes only the carrier and reaches the clock and the pieces through it, so the wait does not
// keep the combo alive.
Fibers::Routine PropellerCarryCombo::RemoveCarrierAfter(float seconds, IPiece* carrier) {
    co_yield BoardTime::Wait(carrier->GameBoard().Clock(), seconds);
    carrier->GameBoard().Pieces().Remove(carrier);
}

// `seekerPiece` is null when there was no flight; then there is no carrier to remove and
// `destination` is the tapped cell.
Fibers::Routine PropellerCarryCombo::OnCarrierArrived(std::shared_ptr<PropellerCarryCombo> self,
                                                      Coord destination, IPiece* seekerPiece) {
    IGameBoard& board = self->gameBoard_;
    // On the board's own runner, so a board destroyed before the delay ends takes the wait with it.
    if (seekerPiece != nullptr)
        board.RunLogic(RemoveCarrierAfter(self->carrierSeekersSpawner_->SeekerSettings().RemovePieceDelay(),
                                          seekerPiece));
    // Must happen before the activations: ActivateSingleRocket rejects a busy piece and would
    // remove the rocket without firing it. Only the carried state is cleared; a piece busy for
    // another reason stays so.
    for (IPiece* piece : self->CarriedPieces())
        if (piece->Busyness().IsBusyWith<CarriedByPropellerBusyState>())
            piece->Busyness().Clear<CarriedByPropellerBusyState>();
    // The extras run on the board's own runner, so the payload goes off without waiting for their
    // seekers.
    self->LaunchExtraPropellers(destination);
    if (self->payload_->HasInnerCombo()) {
        co_yield ActivateInnerCombo(self, destination);
        co_return;
    }
    // There is no combo logic for a single piece, hence the null. ActivateInnerCombo raises this
    // signal itself, with its logic.
    if (auto* combos = board.GetSystem<PowerComboSystem>())
        combos->RaiseCarriedComboActivated(CarriedComboEventInfo{self->payload_, nullptr, destination});
    if (self->payload_->Kind() != PropellerCarryPayloadKind::Bomb)
        co_yield ActivateSingleRocket(self, destination);
    else
        co_yield ActivateSingleBomb(self, destination);
}

// Each propeller's count is asked for with the number of seekers already granted. If the first
// gets 2 and the second 1, the calls receive 0, then 2, and a third propeller would be asked with
// 3.
void PropellerCarryCombo::LaunchExtraPropellers(Coord destination) {
    if (!settings_.IsCarryExtraSeekersEnabled()) return;
    std::int32_t total = 0;
    for (IPiece* propeller : carriedExtraPropellers_) {
        const std::int32_t count = settings_.GetCarrySeekerCount(total);
        gameBoard_.RunLogic(LaunchExtraPropellerSeekers(propeller, destination, count));
        total += count;
    }
}

Fibers::Routine PropellerCarryCombo::LaunchExtraPropellerSeekers(IPiece* propeller, Coord destination,
                                                                 std::int32_t seekerCount) {
    if (seekerCount > 0) {
        if (const auto* spawner = propeller->Definition().GetComponent<SeekersSpawner>())
            co_yield spawner->LaunchSeekersAt(propeller, destination, seekerCount);
        else
            KorvaneModules::KorvaneLogging::Log::Error(Logging::CombosLogCategory::Instance(), [&] {
                return std::string(kLog) + "extra propeller " + propeller->Definition().Id() +
                       " has no SeekersSpawner";
            });
    }
    // Reached on every path, also with a count of zero or no spawner, so an extra propeller is not
    // left without a cell. It comes after the launch, which still uses the piece.
    Consume(propeller);
}

Fibers::Routine PropellerCarryCombo::ActivateInnerCombo(std::shared_ptr<PropellerCarryCombo> self,
                                                        Coord destination) {
    const IComboDefinition& inner = *self->payload_->InnerDefinition();
    const ComboType type = inner.GetComboType();
    const std::vector<IPiece*>& payloadPieces = self->payload_->PayloadPieces();
    // The payload pieces have already lost their cells, so they are consumed here when no logic
    // can take them over.
    if (!self->combosLogicFactoryMap_.Contains(type)) {
        KorvaneModules::KorvaneLogging::Log::Error(Logging::CombosLogCategory::Instance(), [&] {
            return System::Format("No combo logic found for combo type '{0}'.", ComboTypeName(type));
        });
        for (IPiece* piece : payloadPieces)
            Consume(piece);
        co_return;
    }
    std::shared_ptr<IComboLogic> logic = self->combosLogicFactoryMap_.Get(type).CreateLogic();
    // The active piece is the first one the inner definition contains; the front piece is the
    // fallback when none matches.
    IPiece* active = payloadPieces.front();
    for (IPiece* piece : payloadPieces)
        if (inner.Contains(piece)) {
            active = piece;
            break;
        }
    // Carried pieces have no cells to read a position from, so each one is entered at the
    // destination. A bomb and a rocket landing on (4, 3) both map to (4, 3).
    std::unordered_map<const IPiece*, Coord> coords;
    for (IPiece* piece : payloadPieces)
        coords.emplace(piece, destination);
    auto input = std::make_shared<ComboLogicInput>(payloadPieces, active, destination, std::move(coords));
    // Set before Prepare, so the inner logic can already tell a carried activation from a tapped
    // one while it prepares.
    input->MarkAsCarriedActivation();
    logic->Prepare(input);
    // Raised after Prepare, so listeners get a logic that is ready to run. ComboStarted also
    // reaches the subscribers of PowerComboUtility, which therefore see the inner combo as a start
    // of its own.
    if (auto* combos = self->gameBoard_.GetSystem<PowerComboSystem>()) {
        combos->RaiseComboStarted(ComboEventInfo{logic, input, type});
        combos->RaiseCarriedComboActivated(CarriedComboEventInfo{self->payload_, logic, destination});
    }
    co_yield logic->Run();
}

Fibers::Routine PropellerCarryCombo::ActivateSingleBomb(std::shared_ptr<PropellerCarryCombo> self,
                                                        Coord destination) {
    IGameBoard& board = self->gameBoard_;
    IPiece* piece = self->payload_->PayloadPieces().front();
    const auto* bomb = piece->Definition().GetComponent<Bomb>();
    const auto* formationComponent = piece->Definition().GetComponent<CustomAttackFormation>();
    // Both components are required: Bomb gives the timings and CustomAttackFormation gives the
    // cells to hit.
    if (bomb == nullptr || formationComponent == nullptr) {
        KorvaneModules::KorvaneLogging::Log::Error(Logging::CombosLogCategory::Instance(), [&] {
            return std::string(kLog) + "carried bomb " + piece->Definition().Id() + " has no " +
                   (bomb == nullptr ? "Bomb" : "CustomAttackFormation") +
                   " component; it is removed without a blast";
        });
        Consume(piece);
        co_return;
    }
    std::vector<Coord> formation = formationComponent->GetFormation(piece);
    // Blocks gravity around the destination for the bomb's own duration before the blast starts.
    // This has to come before BombUtility::Run, because the formation is moved into that call.
    if (auto* gravity = board.GetSystem<IGravitySystem>())
        GravityUtility::BlockCellsForSeconds(*gravity, destination, formation,
                                             bomb->BlockGravityForDuration());
    // The piece is consumed through the callback, so nothing here may use it afterwards.
    co_yield BombUtility::Run(
        piece, destination, bomb->BuildUpTime(), bomb->BlastUnitPerSecond(), &board,
        [](IPiece* p) { Consume(p); }, std::move(formation));
}

Fibers::Routine PropellerCarryCombo::ActivateSingleRocket(std::shared_ptr<PropellerCarryCombo> self,
                                                          Coord destination) {
    IGameBoard& board = self->gameBoard_;
    IPiece* piece = self->payload_->PayloadPieces().front();
    const auto* rocket = piece->Definition().GetComponent<Rocket>();
    // The busy check relies on OnCarrierArrived having cleared the carried state; what remains is
    // a piece occupied by something else.
    if (rocket == nullptr || piece->IsBusy()) {
        KorvaneModules::KorvaneLogging::Log::Error(Logging::CombosLogCategory::Instance(), [&] {
            return std::string(kLog) + "carried rocket " + piece->Definition().Id() +
                   (rocket == nullptr ? " has no Rocket component"
                                      : " is busy with " + piece->Busyness().GetBusyReason()) +
                   "; it is removed without firing";
        });
        Consume(piece);
        co_return;
    }
    // A rocket without a line state fires vertically.
    const auto* line = piece->GetState<LineAttackFormation::State>();
    const bool horizontal =
        line != nullptr && line->GetDirection() == LineAttackFormation::Direction::Horizontal;
    // The second head uses the negated direction, so both leave the destination in opposite ways:
    // (-1, 0) and (1, 0) for a horizontal rocket, (0, -1) and (0, 1) for a vertical one.
    const Coord direction = horizontal ? Coord(-1, 0) : Coord(0, -1);
    const RocketConfiguration& configuration = rocket->GetRocketConfiguration();
    auto state = std::make_shared<ActiveRocketState>(configuration, false);
    state->Origin = destination;
    state->AddHead(std::make_shared<RocketHead>(direction, destination, board,
                                                std::vector<std::shared_ptr<PieceComponent>>{}, 0.0f));
    state->AddHead(std::make_shared<RocketHead>(-direction, destination, board,
                                                std::vector<std::shared_ptr<PieceComponent>>{}, 0.0f));
    // Set once the origin and both heads are in place, so whoever reads the busy state finds it
    // complete.
    piece->Busyness().Set(state);
    co_yield RocketHeadUtility::RunRocketHeads(piece, state, configuration.UnitsPerSec(),
                                               configuration.AttackDelay(), &board);
    // Waits for the heads to finish, since they run on this piece and its busy state.
    Consume(piece);
}

} // namespace BoardEngine
