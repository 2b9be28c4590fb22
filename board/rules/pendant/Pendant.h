#pragma once

#include "board/engine/board/ISystem.h"
#include "board/engine/gravity/GravityComponents.h"
#include "board/engine/pieces/IBusyState.h"
#include "board/engine/pieces/PieceComponent.h"
#include "board/engine/pieces/RuntimeState.h"
#include "board/engine/spawning/PendantState.h"
#include "board/rules/hittable_spawner/HittableSpawnerSystem.h"
#include "board/rules/targets/TargetElementContracts.h"
#include "platform/engine/core/Signal.h"

#include <map>
#include <memory>
#include <utility>

namespace BoardEngine {

class IPieceTrackingList;
class IPieceTrackingListFactory;
class PortalSystem;

// Keeps the single-cell hit booster off a pendant that has taken its hit.
class BlockBoosterHitSingleState final : public MarkerState<BlockBoosterHitSingleState> {};

// The pendant is busy with it from its first part's appearance until both have appeared.
class PendantSpawningBusyState final : public IBusyState {};

// Can only be hit once; the hit makes it spawn two reward pieces.
class Pendant final : public PieceComponentOf<PendantState>,
                      public TargetValueEvaluation::Elements::IPendant {
public:
    static constexpr std::int32_t SPAWN_COUNT = 2;
    // Needs the definition's hittable spawner before it in the component list. A level-intro
    // trigger on the definition hears the pendant's id whenever a part appears.
    void PieceInitialized(IPiece& piece) const override;
    void AppendKeyTypes(std::vector<std::type_index>& keys) const override {
        PieceComponentOf<PendantState>::AppendKeyTypes(keys);
        keys.emplace_back(typeid(Pendant));
        keys.emplace_back(typeid(TargetValueEvaluation::Elements::IPendant));
    }

protected:
    void SetInitialState(PendantState&) const override {}
};

// Marks a piece as one of the rewards spawned by a pendant and remembers its parent pendant.
class PendantPart final : public PieceComponentOf<PendantPartState>,
                          public TargetValueEvaluation::Elements::IPendantPart {
public:
    void AppendKeyTypes(std::vector<std::type_index>& keys) const override {
        PieceComponentOf<PendantPartState>::AppendKeyTypes(keys);
        keys.emplace_back(typeid(PendantPart));
        keys.emplace_back(typeid(TargetValueEvaluation::Elements::IPendantPart));
    }

protected:
    void SetInitialState(PendantPartState&) const override {}
};

// Links pendants to their parts and collects a pendant once no part is left.
class PendantSystem final : public ISystem {
public:
    PendantSystem(IPieceTrackingListFactory& pieceTrackingFactory, PortalSystem* portalSystem,
                  HittableSpawnerSystem* hittableSpawnerSystem);
    ~PendantSystem() override;

    void Start() override;

private:
    struct Watch {
        Engine::Subscription spawned, hits;
    };

    void InitializePendant(IPiece* pendant);
    bool InitializeAlreadyHitPendant(IPiece* pendant, PendantState& state);
    void OnPendantHit(IPiece* pendant);
    void OnPieceSpawned(IPiece* pendant, IPiece* spawned);
    void RegisterPieceToSpawner(IPiece* pendant, IPiece* spawned);
    void UnregisterPieceFromSpawner(IPiece* pendant, IPiece* spawned);
    void OnPieceCollected(IPiece* pendant, IPiece* piece);
    void CollectPendant(IPiece* pendant);
    void OnPieceClonedForPortal(IPiece* clonePiece, IPiece* oldPiece);
    void OnReplaceActionEnd(const HittableSpawnerDamaging::ReplaceActionEndEventParameters& parameters);
    void HandleFailedToSpawnAll(IPiece* spawnerPiece);

    IPieceTrackingListFactory& pieceTrackingFactory_;
    PortalSystem* portalSystem_;
    HittableSpawnerSystem* hittableSpawnerSystem_;
    std::shared_ptr<IPieceTrackingList> pieceTracking_;
    std::map<IPiece*, Watch> watches_;
    std::map<std::pair<IPiece*, IPiece*>, Engine::Subscription> partRemoved_;
    std::map<IPiece*, std::pair<Engine::Subscription, Engine::Subscription>> waitingForRelease_;
    std::vector<Engine::Subscription> subscriptions_;
};

} // namespace BoardEngine
