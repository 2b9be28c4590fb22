#pragma once

#include "base/random/IRandom.h"
#include "board/engine/grid/Coord.h"
#include "board/engine/pieces/PieceComponent.h"
#include "board/rules/seekers/SeekerFlightTypes.h"
#include "board/rules/seekers/SeekerPropellerMovementState.h"
#include "board/rules/seekers/SeekerSettings.h"
#include "board/rules/targets/TargetElementContracts.h"

#include <cstdint>
#include <memory>

namespace BoardEngine {

class IPiece;

// The component of a flying seeker piece type: it starts one seeker's flight.
class SeekerPropeller final : public PieceComponent,
                              public TargetValueEvaluation::Elements::ISeekerPropeller {
public:
    SeekerPropeller() : seekerSettings(std::make_shared<BoardEngine::SeekerSettings>()) {}
    explicit SeekerPropeller(std::shared_ptr<const BoardEngine::SeekerSettings> settings)
        : seekerSettings(std::move(settings)) {}

    std::shared_ptr<const BoardEngine::SeekerSettings> seekerSettings;
    const BoardEngine::SeekerSettings& SeekerSettings() const { return *seekerSettings; }

    // Used when the seeker type has no movement component of its own.
    static const HomingSeekerMovement& DefaultMovement();

    // Prepares the flight at once (movement state with its launch jitters, the attack scope with
    // the launch-cell hit) and returns the routine that flies it. Without a searcher the board's
    // target evaluation hands out the targets.
    Fibers::Routine Run(IPiece* piece, Coord pieceCoord,
                        std::shared_ptr<KorvaneModules::Random::IRandom> random, SeekerAttackCallback attack,
                        std::int32_t seekerIndex,
                        TargetValueEvaluation::ITargetSearcher* seekerTargetSearcher = nullptr,
                        bool dealLaunchCellHit = true) const;

    void AppendKeyTypes(std::vector<std::type_index>& keys) const override {
        PieceComponent::AppendKeyTypes(keys);
        keys.emplace_back(typeid(TargetValueEvaluation::Elements::ISeekerPropeller));
    }
};

// A seeker that first steers into the middle columns of the board, then homes.
class PropellerSeekerMovement final : public PieceComponent, public ISeekerMovement {
public:
    Fibers::Routine Launch(std::shared_ptr<SeekerPropellerMovementState> state) const override;
    bool IsReadyToAttack(SeekerPropellerMovementState& state) const override;
    Fibers::Routine UpdateStep(std::shared_ptr<SeekerPropellerMovementState> state) const override;
    // The point to steer at in this update; marks the band entered the first time it is reached.
    static Engine::Vector2 SteeringPoint(SeekerPropellerMovementState& state, std::int32_t columns);

    void AppendKeyTypes(std::vector<std::type_index>& keys) const override {
        PieceComponent::AppendKeyTypes(keys);
        keys.emplace_back(typeid(ISeekerMovement));
    }
};

} // namespace BoardEngine
