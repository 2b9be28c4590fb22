#pragma once

#include "base/random/EngineRandom.h"
#include "board/engine/play/GoalsTracker.h"
#include "board/visuals/board/VisualSystem.h"
#include "board/visuals/goals/GoalPanel.h"
#include "core/fibers/FiberRunner.h"
#include "foundation/audio/ISoundAsset.h"
#include "platform/engine/core/Signal.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace BoardEngine {

class IGoalsTracker;
class IPiece;

// Shows the progress on the level's goals: each piece collected for a goal flies from its view
// to the goal's slot, whose number changes when it lands; a piece the goal gains shows at once.
class VisualCollectGoalsSystem final : public VisualSystem,
                                       public IVisualCollectGoalsSystem,
                                       public IGoalObjectsPoolUser {
public:
    using PersistentPool = KorvaneModules::PersistentObjectPooling::IPersistentObjectPool;

    VisualCollectGoalsSystem() = default;
    VisualCollectGoalsSystem(const VisualCollectGoalsSystem& other);

    // Template settings.
    std::shared_ptr<const AudioCore::ISoundEffectAsset> startCollect;
    std::shared_ptr<const AudioCore::ISoundEffectAsset> endCollect;
    VisualGoalsPrefabDatabase database;
    float delayPerClusterPiece = 0.05f;
    float maxDelayPerCluster = 0.3f;
    float offsetPerClusterPiece = 0.1f;
    float maxOffsetPerClusterPiece = 0.3f;
    const Engine::GameObject* pieceGoalTrailEffect = nullptr;

    void Initialize(GameBoard& gameBoard, VisualBoard& visualBoard) override;
    void CleanUp() override { fiberRunner_.Terminate(); }

    void InjectPool(std::shared_ptr<PersistentPool> persistedPool) override;
    void InjectCollectGoalPanel(ICollectGoalPanel* collectGoalPanel) { collectGoalPanel_ = collectGoalPanel; }
    VisualGoalPiece* CreateGoalPiece(const std::string& pieceId) override;
    bool HasAnimatingGoalPiece(IPiece* piece) const;

    float DelayPerClusterPiece() const { return delayPerClusterPiece; }
    VisualCollectGoalPool* Pool() const { return pool_.get(); }
    bool AnyGoalsAnimating() const { return !fiberRunner_.IsDone(); }
    float CurrentZOffset() const { return currentZOffset_; }

protected:
    void Update() override;
    void LateUpdate() override;

private:
    void OnPieceCollected(IGoalData* goalData, IPiece* piece);
    void OnPieceAdded(IGoalData* goalData, IPiece* piece);
    void SetInitialPositionOfAnimatingPiece(VisualAnimatingGoalPiece& flyingPiece, IPiece& piece,
                                            const Engine::Transform& view, IGoalData& goalData);
    void CountDownGoal(const VisualGoalInfo& info);
    void OnAnimatingGoalPieceDone(const VisualGoalInfo& info);
    // A flight that ends without reporting its landing still lands.
    static Fibers::Routine Fly(Fibers::Routine flight, VisualAnimatingGoalPieceParams parameters,
                               std::shared_ptr<bool> landed);

    std::int32_t nonMatchableGoalsThisFrame_ = 0;
    float currentZOffset_ = 0.0f;
    // Pieces of each cluster collected this frame, by cluster id: a few a frame, kept in a list
    // whose storage stays between frames.
    std::vector<std::pair<std::int32_t, std::int32_t>> clusterIdCounter_;
    Fibers::FiberRunner fiberRunner_{Fibers::FiberBucket::Manual};
    std::unique_ptr<VisualCollectGoalPool> pool_;
    ICollectGoalPanel* collectGoalPanel_ = nullptr;
    IGoalsTracker* goalsTracker_ = nullptr;
    VisualBoard* visualBoard_ = nullptr;
    std::vector<Engine::Subscription> subscriptions_;
    KorvaneModules::Random::EngineRandom random_;
};

} // namespace BoardEngine
