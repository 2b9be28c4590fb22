#pragma once

#include "base/random/IRandom.h"
#include "board/engine/grid/Coord.h"
#include "board/engine/pieces/PieceComponent.h"
#include "board/rules/seekers/SeekerFlightTypes.h"
#include "board/rules/seekers/SeekerSettings.h"
#include "board/rules/targets/TargetElementContracts.h"
#include "core/fibers/Routine.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace BoardEngine {

class AttackScope;
class IPiece;

// A rule of a seeker-releasing piece type that adds to every strike of its seekers.
class ICustomSeekerAttackRule {
public:
    virtual ~ICustomSeekerAttackRule() = default;
    virtual void Handle(IPiece* seekerPiece, Coord coord, AttackScope* attackScope) const = 0;
};

// A piece type that releases a swarm of seekers when it dies (the propeller, among others).
class SeekersSpawner final : public PieceComponent, public TargetValueEvaluation::Elements::ISeekersSpawner {
public:
    SeekersSpawner() : seekerSettings(std::make_shared<BoardEngine::SeekerSettings>()) {}

    std::shared_ptr<const BoardEngine::SeekerSettings> seekerSettings;
    // The piece type id of the seekers it creates.
    std::string seekerPropellerDefinition;

    const BoardEngine::SeekerSettings& SeekerSettings() const { return *seekerSettings; }
    const std::string& SeekerPropellerDefinition() const { return seekerPropellerDefinition; }

    void PieceInitialized(IPiece& piece) const override;
    Fibers::Routine DeathSequence(IPiece* piece) const;
    // Exactly `seekerCount` seekers from `coord`, without a hit on the launch cell.
    Fibers::Routine LaunchSeekersAt(IPiece* piece, Coord coord, std::int32_t seekerCount) const;
    Fibers::Routine LaunchSeekers(IPiece* piece, Coord pieceCoord, bool dealLaunchCellHit,
                                  std::optional<std::int32_t> seekerCountOverride) const;
    std::vector<IPiece*> SpawnSeekerPropeller(IPiece* piece, Coord pieceCoord,
                                              std::optional<std::int32_t> seekerCountOverride) const;
    std::int32_t GetSeekerCount(IPiece* piece) const;
    float GetExtraLaunchDelay(IPiece* piece, std::int32_t seekerIndex) const;
    std::vector<Fibers::Routine> RunSeekers(IPiece* piece, const std::vector<IPiece*>& seekers,
                                            Coord pieceCoord,
                                            std::shared_ptr<KorvaneModules::Random::IRandom> random,
                                            SeekerAttackCallback attack, bool dealLaunchCellHit) const;
    // The strike of one seeker: its hit, the custom rules, and its removal after the delay.
    Fibers::Routine SeekerAttackAction(Coord coord, IPiece* seekerPiece, AttackScope* attackScope) const;
    static void TryDealNeighborDamage(IPiece* piece, Coord pieceCoord);

    void AppendKeyTypes(std::vector<std::type_index>& keys) const override {
        PieceComponent::AppendKeyTypes(keys);
        keys.emplace_back(typeid(TargetValueEvaluation::Elements::ISeekersSpawner));
    }

private:
    static Fibers::Routine DeathSequenceRoutine(const SeekersSpawner* self, IPiece* piece);
    static Fibers::Routine LaunchSeekersRoutine(const SeekersSpawner* self, IPiece* piece, Coord pieceCoord,
                                                bool dealLaunchCellHit,
                                                std::optional<std::int32_t> seekerCountOverride);
    static Fibers::Routine SeekerAttackRoutine(const SeekersSpawner* self, Coord coord, IPiece* seekerPiece,
                                               AttackScope* attackScope);
};

// Aims seekers at the piece's own cell plus this offset, e.g. the middle of a piece on several cells.
class SeekerTargetOffset final : public PieceComponent,
                                 public TargetValueEvaluation::Elements::ISeekerTargetOffset {
public:
    Engine::Vector2 offset;
    Engine::Vector2 Offset() const override { return offset; }

    void AppendKeyTypes(std::vector<std::type_index>& keys) const override {
        PieceComponent::AppendKeyTypes(keys);
        keys.emplace_back(typeid(TargetValueEvaluation::Elements::ISeekerTargetOffset));
    }
};

// A two-hit box that holds up the pieces above it until it is damaged.
class SeekerBox final : public PieceComponent {
public:
    static constexpr std::int32_t FullHitPoints = 2;
    void PieceInitialized(IPiece& piece) const override;
    static void UpdateGravityBlocking(IPiece* piece, std::int32_t hitPoints);
};

} // namespace BoardEngine
