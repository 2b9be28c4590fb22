#pragma once

#include "base/random/IRandom.h"
#include "board/engine/board/ISystem.h"
#include "board/engine/clusters/ClusterCalculator.h"
#include "board/engine/play/BoardInputTypes.h"
#include "platform/engine/core/Signal.h"

#include <memory>
#include <optional>
#include <vector>

namespace BoardEngine {

class FormationSettings;
class ICells;
class IGameBoard;
class IGravitySystem;

class IClusterSystem {
public:
    virtual ~IClusterSystem() = default;
    // The map's list for the id (possibly empty), or null for an id never used (always 0 and -1).
    virtual const ClusterMembers* GetCluster(std::int32_t clusterId) const = 0;
    virtual void MarkDirty() = 0;
};

// What the cluster system asks of the board's shuffle: it holds recalculations while one runs.
class IShuffleRunningState : public virtual ISystem {
public:
    virtual bool ShuffleRunning() const = 0;
    virtual Engine::Signal<>& ShuffleEnded() = 0;
};

// Keeps the board's clusters: recalculated on the tick after any change, never during a shuffle.
class ClusterSystem final : public ITickableSystem, public IClusterSystem {
public:
    ClusterSystem(IGameBoard& gameBoard, IGravitySystem* gravitySystem);

    Engine::Signal<> ClustersChanged;

    void Start() override;
    void Tick() override;
    const ClusterMembers* GetCluster(std::int32_t clusterId) const override;
    void MarkDirty() override {
        isDirty_ = true;
        WakeTicks();
    }
    // The cluster as a tap reads it: its members in cluster order, none for an unknown id.
    bool GetClusterForInput(std::int32_t clusterId, std::vector<IBoardInputMatchable*>& members) const;
    bool HasInteractableCluster() const;
    bool IsDirty() const { return isDirty_; }

    ClusterCalculator& GetClusterCalculator() { return clusterCalculator_; }
    const ClusterCalculator& GetClusterCalculator() const { return clusterCalculator_; }
    // The formation settings in use, or null before the first recalculation.
    const FormationSettings* GetFormationSettings() const { return formationSettings_; }

private:
    void UpdateClusterInfo();

    bool isDirty_ = false;
    IGameBoard& gameBoard_;
    ICells& cells_;
    IShuffleRunningState* shuffleSystem_ = nullptr;
    std::unique_ptr<KorvaneModules::Random::IRandom> random_;
    const FormationSettings* formationSettings_ = nullptr;
    ClusterCalculator clusterCalculator_;
    std::vector<Engine::Subscription> subscriptions_;
};

} // namespace BoardEngine
