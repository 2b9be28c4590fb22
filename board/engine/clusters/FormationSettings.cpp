/*
 * Holds the merge shapes and the table that turns a cluster's size into a power piece. Load
 * fetches the settings asset and passes its text to FromJson, which starts from default settings
 * and adds each usable reward row. Bad input is reported and left out, so callers get a settings
 * object even when the asset is absent or cannot be parsed; it then has the built-in formations
 * and no rewards. During play DrawReward is the one place that reads the rows, for the cluster
 * system and for CalculateRewardPowerPieceIdFromCluster alike.
 */
#include "board/engine/clusters/FormationSettings.h"

#include "board/engine/clusters/LogCategory.h"
#include "board/engine/clusters/Matchable.h"
#include "board/engine/formations/AttackFormations.h"
#include "board/engine/pieces/IPieceDefinition.h"
#include "board/engine/pieces/IPieceDefinitionDatabase.h"
#include "board/engine/settings/SettingsReader.h"
#include "core/json/Value.h"
#include "platform/engine/storage/TextAsset.h"

namespace BoardEngine {
namespace {

using KorvaneModules::JSON::Hashtable;
using KorvaneModules::JSON::Value;

constexpr const char* kOwner = "ClusterRewards";
constexpr const char* kNoRewards = "no cluster earns a power piece";

} // namespace

MergeFormation::MergeFormation(std::string description_, std::optional<std::string> rewardedPieceId_,
                               std::vector<Coord> coords_, std::vector<CoordAngle> angles_,
                               bool canBeRemovedAsSecondaryFormation_)
    : description(std::move(description_)), rewardedPieceId(std::move(rewardedPieceId_)),
      coords(std::move(coords_)), angles(std::move(angles_)),
      canBeRemovedAsSecondaryFormation(canBeRemovedAsSecondaryFormation_) {
    // All four turns are worked out once here, whatever `angles` lists, so a formation check only
    // looks them up. The index is the angle divided by 90: slot 3 holds the 270 degree turn.
    // Changing `coords` afterwards would leave these copies behind.
    for (std::size_t turn = 0; turn < rotations_.size(); ++turn) {
        const auto transformation =
            CoordTransformation::GetFromAngle(static_cast<CoordAngle>(static_cast<std::int32_t>(turn) * 90));
        rotations_[turn].reserve(coords.size());
        for (Coord c : coords)
            rotations_[turn].push_back(CoordTransformation::Rotate(c, transformation));
    }
}

const std::vector<Coord>& MergeFormation::GetRotationFormation(CoordAngle angle) const {
    const std::int32_t degrees = static_cast<std::int32_t>(angle);
    // Checked before the division is used as an index: 45 is no quarter turn, and 360 would give
    // slot 4, one past the end.
    if (degrees < 0 || degrees % 90 != 0 || degrees / 90 >= static_cast<std::int32_t>(rotations_.size()))
        (void)CoordTransformation::GetFromAngle(angle); // refuses a turn it does not know
    return rotations_[static_cast<std::size_t>(degrees / 90)];
}

FormationSettings::FormationSettings() : formations(BuiltInFormations()) {}

// Offsets are counted from an anchor cell that is itself part of the shape but not listed, which
// is why the row of five has four offsets. ClusterContainsFormation tries every cluster cell as
// the anchor.
std::vector<MergeFormation> FormationSettings::BuiltInFormations() {
    using A = CoordAngle;
    const std::vector<A> all{A::Angle0, A::Angle90, A::Angle180, A::Angle270};
    // Two turns are enough for a line: turned by 180 degrees it covers the same cells, only
    // anchored at its other end, and every anchor is tried anyway.
    const std::vector<A> straight{A::Angle0, A::Angle90};
    // For shapes that must not turn. A quarter turn would make the vertical four a horizontal one,
    // and the two name different pieces; the square looks the same after any turn.
    const std::vector<A> none{A::Angle0};
    std::vector<MergeFormation> list;
    list.emplace_back("Row Of Five", "m", std::vector<Coord>{{1, 0}, {2, 0}, {3, 0}, {4, 0}}, straight, true);
    list.emplace_back("Big L", "b", std::vector<Coord>{{1, 0}, {2, 0}, {0, 1}, {0, 2}}, all, false);
    list.emplace_back("Big T", "b", std::vector<Coord>{{1, 0}, {2, 0}, {0, 1}, {0, -1}}, all, false);
    list.emplace_back("+", "b", std::vector<Coord>{{0, 1}, {0, -1}, {-1, 0}, {1, 0}}, all, false);
    list.emplace_back("Vertical Of Four", "h", std::vector<Coord>{{0, 1}, {0, 2}, {0, 3}}, none, true);
    list.emplace_back("Horizontal Of Four", "v", std::vector<Coord>{{1, 0}, {2, 0}, {3, 0}}, none, true);
    list.emplace_back("Square", "s", std::vector<Coord>{{1, 0}, {1, 1}, {0, 1}}, none, false);
    // Without a piece id: the shape counts as a formation but names no reward.
    list.emplace_back("Row of Three", std::nullopt, std::vector<Coord>{{1, 0}, {2, 0}}, straight, true);
    return list;
}

ClusterRewardSpawnInfo
FormationSettings::CalculateRewardPowerPieceIdFromCluster(std::span<MatchableState* const> cluster,
                                                          KorvaneModules::Random::IRandom& random) const {
    // Only the number of members matters here; their colours and places are not read.
    const ClusterRewardSpawnInfo drawn = DrawReward(cluster.size(), random);
    return drawn.Earns() ? drawn : ClusterRewardSpawnInfo{};
}

ClusterRewardSpawnInfo FormationSettings::DrawReward(std::size_t clusterSize,
                                                     KorvaneModules::Random::IRandom& random) const {
    ClusterRewardSpawnInfo drawn;
    const auto size = static_cast<std::int32_t>(clusterSize);
    // The last row that fits wins, not the one with the largest size, so rows should go from small
    // to large. With rows for 5, 7 and 9, a cluster of 8 gets the piece of the 7 row; were the 5
    // row listed last, it would get that one.
    for (const ClusterReward& row : clusterRewards)
        if (size >= row.sizeRequired) drawn.pieceToSpawn = row.pieceToSpawn;
    // A number is drawn only for a piece with a line attack. Drawing for other pieces too would
    // shift the random sequence and change every later result from the same seed.
    if (drawn.pieceToSpawn != nullptr && drawn.pieceToSpawn->HasComponent<LineAttackFormation>())
        drawn.isHorizontal = random.GetNextFloat() > 0.5f;
    return drawn;
}

std::shared_ptr<FormationSettings> FormationSettings::FromJson(std::string_view json,
                                                               const IPieceDefinitionDatabase& definitions) {
    auto settings = std::make_shared<FormationSettings>();
    const auto read =
        SettingsReader::Parse(json, kOwner, Logging::ClustersLogCategory::Instance(), kNoRewards);
    if (!read) return settings;
    if (const Value* rows = read->Find("clusterRewards"); rows != nullptr) {
        const auto* list = rows->AsArray();
        if (list == nullptr) read->Error("\"clusterRewards\" is not a list");
        for (std::size_t i = 0; list != nullptr && i < list->size(); ++i) {
            const Hashtable* row = (*list)[i].AsObject();
            const Value* sizeValue = row ? row->Find("sizeRequired") : nullptr;
            const auto size = sizeValue ? sizeValue->AsFiniteNumber() : std::nullopt;
            const Value* idValue = row ? row->Find("pieceToSpawn") : nullptr;
            const std::string* id = idValue ? idValue->AsString() : nullptr;
            // The bounds keep the size well inside 32 bits, so the cast further down is defined. A
            // row that is not an object ends here too, as both its values stay null.
            if (!size || *size < -1.0e6 || *size > 1.0e6 || id == nullptr) {
                read->Error("row " + std::to_string(i) +
                            " needs a whole \"sizeRequired\" and a \"pieceToSpawn\" id; skipped");
                continue;
            }
            // The database is asked whether it has the id before the piece is fetched, so an
            // unknown name costs one row and not the whole table.
            const IPieceDefinition* definition = definitions.Contains(*id) ? definitions.Get(*id) : nullptr;
            if (definition == nullptr) {
                read->Error("row " + std::to_string(i) + " names unknown piece \"" + *id + "\"; skipped");
                continue;
            }
            // Rows keep the order of the file, which DrawReward depends on.
            settings->clusterRewards.push_back(ClusterReward{static_cast<std::int32_t>(*size), definition});
        }
    }
    read->Bool("waitForGravityBeforeUpdatingClusterIcon", settings->waitForGravityBeforeUpdatingClusterIcon,
               "is not a boolean");
    settings->OnAfterDeserialize();
    return settings;
}

std::shared_ptr<FormationSettings> FormationSettings::Load(const IPieceDefinitionDatabase& definitions) {
    auto asset = SettingsReader::LoadAsset("ClusterRewards", kOwner, Logging::ClustersLogCategory::Instance(),
                                           kNoRewards);
    // Default settings instead of null, so callers need no check of their own.
    if (asset == nullptr) return std::make_shared<FormationSettings>();
    return FromJson(asset->text(), definitions);
}

} // namespace BoardEngine
