#pragma once

#include "base/random/IRandom.h"
#include "board/engine/clusters/ClusterRewardSpawnInfo.h"
#include "board/engine/grid/Coord.h"
#include "board/engine/grid/CoordTransformation.h"

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace BoardEngine {

class IPieceDefinition;
class IPieceDefinitionDatabase;
class MatchableState;

struct ClusterReward {
    std::int32_t sizeRequired = 0;
    const IPieceDefinition* pieceToSpawn = nullptr;
};

// A named shape: the offsets of its cells besides the anchor (0, 0), checked in the listed turns.
class MergeFormation {
public:
    MergeFormation(std::string description, std::optional<std::string> rewardedPieceId,
                   std::vector<Coord> coords, std::vector<CoordAngle> angles,
                   bool canBeRemovedAsSecondaryFormation);
    std::string description;
    std::optional<std::string> rewardedPieceId;
    std::vector<Coord> coords;
    std::vector<CoordAngle> angles{CoordAngle::Angle0, CoordAngle::Angle90, CoordAngle::Angle180,
                                   CoordAngle::Angle270};
    bool canBeRemovedAsSecondaryFormation = false;

    const std::vector<Coord>& GetRotationFormation(CoordAngle angle) const;

private:
    // Every turn of `coords`, made when the shape is: one shape may serve boards on many threads
    // at once (the built-in fallback is shared), so nothing is filled in on first use.
    std::array<std::vector<Coord>, 4> rotations_;
};

// The board setup's reward table and merge shapes; the merge time is the gameboard config's.
class FormationSettings {
public:
    FormationSettings();
    std::vector<MergeFormation> formations;
    std::vector<ClusterReward> clusterRewards;
    bool waitForGravityBeforeUpdatingClusterIcon = true;

    // Stored formations never take effect: loading puts the built-in ones back.
    void OnAfterDeserialize() { formations = BuiltInFormations(); }
    void OnBeforeSerialize() {}
    static std::vector<MergeFormation> BuiltInFormations();

    // The last qualifying row wins, so the table is meant to be in ascending size order.
    ClusterRewardSpawnInfo
    CalculateRewardPowerPieceIdFromCluster(std::span<MatchableState* const> cluster,
                                           KorvaneModules::Random::IRandom& random) const;
    // The same draw as a value, for a cluster of `size` members: no piece when no row qualifies.
    ClusterRewardSpawnInfo DrawReward(std::size_t size, KorvaneModules::Random::IRandom& random) const;

    // {"clusterRewards": [{"sizeRequired", "pieceToSpawn"}], "waitForGravityBeforeUpdatingClusterIcon"}. Bad
    // values and unknown piece ids are logged and left out; the rest still loads.
    static std::shared_ptr<FormationSettings> FromJson(std::string_view json,
                                                       const IPieceDefinitionDatabase& definitions);
    // "GameBoardSettings/ClusterRewards" from the resources; an empty table when it cannot be read.
    static std::shared_ptr<FormationSettings> Load(const IPieceDefinitionDatabase& definitions);
};

} // namespace BoardEngine
