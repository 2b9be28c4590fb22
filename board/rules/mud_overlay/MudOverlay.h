#pragma once

#include "board/engine/board/ISystem.h"
#include "board/engine/pieces/PieceComponent.h"
#include "board/engine/pieces/RuntimeState.h"
#include "board/engine/play/GoalLogics.h"
#include "board/engine/play/PieceTrackingList.h"
#include "board/rules/element_support/ClearAllGoalData.h"
#include "board/rules/hittable_spawner/HittableSpawner.h"
#include "board/rules/hittable_spawner/HittableSpawnerSystem.h"
#include "platform/engine/core/Signal.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace BoardEngine {

class IPiece;
class IPieces;
class PortalSystem;

// The piece a mud covers. Not level data: a mud covers the main piece of the cell it is placed in.
class MudOverlayState final : public RuntimeState {
public:
    IPiece* NormalPiece = nullptr;

    // Raised with the covered piece as it was before it went through a portal.
    Engine::Signal<IPiece*>& OnPortalEntry() { return onPortalEntry_; }
    void NotifyPortalEntry(IPiece* oldPiece) { onPortalEntry_.Raise(oldPiece); }

    std::shared_ptr<IRuntimeState> CreateCopy() const override;
    bool CompareValues(const IRuntimeState* other) const override;

private:
    Engine::Signal<IPiece*> onPortalEntry_;
};

// Mud over a normal piece: it moves with the piece and goes when the piece dies or is merged.
class MudOverlay final : public PieceComponentOf<MudOverlayState> {
public:
    static constexpr const char* Description = "Mud over a piece: it goes when the piece under it goes.";

protected:
    void SetInitialState(MudOverlayState&) const override {}
};

// A hittable spawner that covers pieces with mud once its health is used up.
class Raspberry final : public HittableSpawner {
public:
    static constexpr const char* Description = "Covers pieces with mud when its last hit point goes.";
    std::int32_t SpawnAmount() const { return SpawningSettings().SpawnAmountAtRandomPositions(); }
    void AppendKeyTypes(std::vector<std::type_index>& keys) const override {
        HittableSpawner::AppendKeyTypes(keys);
        keys.emplace_back(typeid(Raspberry));
    }
};

// Covered piece to its mud; a piece carries at most one mud.
class MudPiecesMap final {
public:
    // Keeps the covered piece in place in shuffles and out of the spawners' target picks.
    void Add(IPiece* normalPiece, IPiece* mudPiece);
    void Remove(IPiece* normalPiece);
    IPiece* Get(IPiece* normalPiece) const;
    bool ContainsKey(IPiece* normalPiece) const { return normalPiecesMap_.contains(normalPiece); }
    std::size_t Count() const { return normalPiecesMap_.size(); }

private:
    std::map<IPiece*, IPiece*> normalPiecesMap_;
};

// Keeps each mud on its piece through falls and portals and ends it with the piece.
class MudPiecesSystem final : public ISystem {
public:
    MudPiecesSystem(IPieces& pieces, HittableSpawnerSystem* hittableSpawnerSystem, PortalSystem* portalSystem,
                    IPieceTrackingListFactory& pieceTrackingListFactory,
                    IGoalLogicFactoryRegistry& goalLogicFactoryRegistry);
    ~MudPiecesSystem() override;

    // Mud read from the level before the piece it covers is covered now; mud over nothing goes.
    void Start() override;

    const MudPiecesMap& Map() const { return mudPiecesMap_; }
    // How many muds a raspberry could not place.
    Engine::Signal<std::int32_t>& OnFailToAddMudToBoard() { return onFailToAddMudToBoard_; }

private:
    void OnPieceAdded(IPiece* piece);
    bool TryCover(IPiece* mudPiece);
    void AddToMap(IPiece* mudPiece, MudOverlayState& state, IPiece* normalPiece);
    void OnPrimaryCellChanged(IPiece* normal);
    void OnBusyStateChanged(IPiece* normal);
    void OnNormalPieceRemoved(IPiece* normal);
    void DestroyMudPiece(IPiece* normal);
    void OnPieceCloned(IPiece* newPiece, IPiece* oldPiece);
    void OnReplaceActionEnd(const HittableSpawnerDamaging::ReplaceActionEndEventParameters& parameters);

    MudPiecesMap mudPiecesMap_;
    // The subscriptions on each covered piece, dropped with the piece.
    std::map<IPiece*, std::vector<Engine::Subscription>> watches_;
    std::vector<IPiece*> uncovered_;
    Engine::Signal<std::int32_t> onFailToAddMudToBoard_;
    std::vector<Engine::Subscription> subscriptions_;
};

// Clears all mud: the mud on the board and the mud the raspberries will still release.
class MudOverlayGoalLogic final : public ClearAllGoalData {
public:
    static constexpr const char* RASPBERRY_ID = "mbx";

    MudOverlayGoalLogic(IPieces& pieces, MudPiecesSystem& mudPiecesSystem,
                        std::shared_ptr<const LevelGoal> levelGoal);

    std::int32_t GoalDistanceLeft() const override { return GetGoalDistance(); }
    // Colours are ignored.
    bool IsMatch(const std::string& pieceId, MatchColors colors) const override;
    bool CellContributesTowardsActiveGoal(const ICell* cell) const override;
    std::int32_t GetGoalDistance() const;
    std::int32_t SpawnAmount() const { return spawnAmount_; }

private:
    // Never below 0: extra mud struck off after the goal is met must not reopen it.
    void OnMudOverlayRemoved(IPiece* piece);
    void OnFailToAddMudToBoard(std::int32_t count);

    PieceTrackingList raspberryPieces_;
    PieceTrackingList mudOverlays_;
    std::int32_t spawnAmount_ = 0;
    std::vector<Engine::Subscription> subscriptions_;
};

// Serves level goals whose piece names the goal logic "MudOverlay".
class MudOverlayGoalLogicFactory final : public IGoalLogicFactory {
public:
    MudOverlayGoalLogicFactory(IPieces& pieces, IPieceTrackingListFactory& pieceTrackingListFactory,
                               MudPiecesSystem& mudPiecesSystem)
        : pieces_(pieces), pieceTrackingListFactory_(pieceTrackingListFactory),
          mudPiecesSystem_(mudPiecesSystem) {}
    const std::string& ID() const override { return id_; }
    std::shared_ptr<IGoalData>
    CreateGoalDataFromDefinition(std::shared_ptr<const LevelGoal> assetGoal,
                                 const SpawningConfiguration* spawningConfiguration) override;

private:
    IPieces& pieces_;
    IPieceTrackingListFactory& pieceTrackingListFactory_;
    MudPiecesSystem& mudPiecesSystem_;
    std::string id_ = "MudOverlay";
};

} // namespace BoardEngine
