#pragma once

namespace BoardEngine {

class IPieceDefinition;

// The power piece one cluster would earn, none when no piece is named. Every state of the cluster
// holds its own copy: two words, where a shared object cost an atomic count taken and given back
// for each state at every recalculation once the process has a second thread.
struct ClusterRewardSpawnInfo {
    const IPieceDefinition* pieceToSpawn = nullptr;
    bool isHorizontal = false;

    bool Earns() const { return pieceToSpawn != nullptr; }
    friend bool operator==(const ClusterRewardSpawnInfo&, const ClusterRewardSpawnInfo&) = default;
};

} // namespace BoardEngine
