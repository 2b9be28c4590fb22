#pragma once

#include "board/engine/grid/Coord.h"
#include "board/engine/pieces/IPiece.h"
#include "board/engine/pieces/IPieceDefinition.h"
#include "board/engine/pieces/PieceComponent.h"
#include "core/fibers/BlockPool.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace BoardEngine {

class AttackScope;
class IPieces;
class IPieceFactory;

// The attack a rocket head makes on one cell of its path.
class IRocketHeadAttackStrategy {
public:
    virtual ~IRocketHeadAttackStrategy() = default;
    virtual void ExecuteAttack(AttackScope& scope, Coord targetCoord, IPieces& pieces,
                               IPiece* attacker) const = 0;
};

// Marker: a head that hits a cell whose main piece carries this stops after that cell.
class RocketBlocker final : public PieceComponent {};

// A head that goes through chosen piece types, hitting every layer of their cell.
class PiercingRocketHeadAttackStrategy final : public PieceComponent, public IRocketHeadAttackStrategy {
public:
    std::vector<const IPieceDefinition*> serializedPieceDefinitions;
    // The pierced types as a definition file names them; looked up on the board of the first
    // attack, and pierced beside serializedPieceDefinitions.
    std::vector<std::string> pieceDefinitionIds;

    bool IsPierceablePiece(const IPieceDefinition* definition) const;
    void ExecuteAttack(AttackScope& scope, Coord targetCoord, IPieces& pieces,
                       IPiece* attacker) const override;
    void AppendKeyTypes(std::vector<std::type_index>& keys) const override {
        PieceComponent::AppendKeyTypes(keys);
        keys.emplace_back(typeid(IRocketHeadAttackStrategy));
    }

private:
    void ResolveDefinitions(const IPieces& pieces) const;
    mutable bool resolved_ = false;
    mutable std::vector<const IPieceDefinition*> named_;
};

// The flying hitter of rocket-like attacks: a piece that is never placed on a cell. It forwards
// the piece contract to a piece of its own dummy type, so it can be an attacker and hold states.
class RocketHead final : public IPiece {
public:
    class DummyDefinition final : public IPieceDefinition {
    public:
        // Filed through the board's copy of the look-up table: a blast makes heads by the dozen.
        DummyDefinition(std::vector<std::shared_ptr<PieceComponent>> components,
                        ComponentClassLookups& lookups);
        // Pooled: every rocket head of a blast makes one and drops it as it lands.
        static void* operator new(std::size_t size) { return Fibers::BlockPool::Allocate(size); }
        static void operator delete(void* block, std::size_t size) noexcept {
            Fibers::BlockPool::Release(block, size);
        }
        const std::string& Id() const override { return empty_; }
        std::int32_t BoardLayer() const override { return 0; }
        const std::string& Name() const override { return empty_; }
        HitType HitFlags() const override { return HitType::None; }
        bool MultipleHitsPerScope() const override { return false; }
        bool AllowMultipleDeathSequences() const override { return false; }
        const std::string& ReadableName() const override { return empty_; }
        const std::vector<IPieceComponent*>& GetComponents() const override { return components_; }
        bool HasComponentForStateType(std::type_index) const override { return false; }
        const std::vector<IPieceComponent*>* ComponentsUnder(std::type_index type) const override;

    private:
        std::string empty_;
        std::vector<std::shared_ptr<PieceComponent>> owned_;
        std::vector<IPieceComponent*> components_;
        // Filled on demand: a dummy type belongs to one rocket head of one board.
        mutable std::unordered_map<std::type_index, std::vector<IPieceComponent*>> byKey_;
    };

    RocketHead(Coord dir, Coord origin, IGameBoard& board,
               std::vector<std::shared_ptr<PieceComponent>> components, float delay);
    ~RocketHead() override;

    Coord Origin() const { return origin_; }
    Coord Dir() const { return dir_; }
    float Delay = 0.0f;
    bool IsActivated = false;
    bool IsStopped = false;
    std::int32_t CellNumber = 0;
    float TraveledDistance = 0.0f;

    Engine::Signal<>& DeathSequenceStarted() override { return piece_->DeathSequenceStarted(); }
    Engine::Signal<>& Removed() override { return piece_->Removed(); }
    Engine::Signal<const HitInfo&>& WasHit() override { return piece_->WasHit(); }
    IGameBoard& GameBoard() const override { return piece_->GameBoard(); }
    IPieceBusyness& Busyness() const override { return piece_->Busyness(); }
    bool IsBusy() const override { return piece_->IsBusy(); }
    bool IsDying() const override { return piece_->IsDying(); }
    ICellOccupancy* CellOccupancy() const override { return piece_->CellOccupancy(); }
    ICell* Cell() const override { return piece_->Cell(); }
    void SetCell(ICell* cell) override { piece_->SetCell(cell); }
    void InstallDeathSequence(PieceDeathSequence sequence) override {
        piece_->InstallDeathSequence(std::move(sequence));
    }
    void RemoveAllDeathSequences() override { piece_->RemoveAllDeathSequences(); }
    void InstallCustomHitFilter(CustomHitFilter filter) override {
        piece_->InstallCustomHitFilter(std::move(filter));
    }
    void Die() override { piece_->Die(); }
    bool CanBeHit(const HitInfo& info) const override { return piece_->CanBeHit(info); }
    void Own(Engine::Subscription subscription) override { piece_->Own(std::move(subscription)); }

private:
    Coord dir_;
    Coord origin_;
    std::unique_ptr<DummyDefinition> definition_;
    std::unique_ptr<IPieceFactory> factory_;
    std::unique_ptr<IPiece> piece_;
};

} // namespace BoardEngine
