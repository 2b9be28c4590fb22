#pragma once

namespace BoardEngine {

class IPieceDefinition;

// The power piece one cluster would earn; every state of the cluster holds the same object.
struct ClusterRewardSpawnInfo {
    const IPieceDefinition* pieceToSpawn = nullptr;
    bool isHorizontal = false;
};

} // namespace BoardEngine
