#pragma once

#include "core/json/Record.h"
#include "economy/rewards/chest/ChestVariant.h"
#include "liveops/level_rush/LevelRushTierRecords.h"
#include "services/user_settings/IUserSettings.h"

#include <cstdint>
#include <optional>
#include <string>

namespace KorvaneModules::LevelRush {
class ILevelRushProgression;
}

namespace Client::LevelRush {

struct LevelRushClientTierVisualSettings final : KorvaneModules::LevelRush::LevelRushTierVisualSettings {
    Client::Chest::ChestVariant Chest = Client::Chest::ChestVariant::Regular;
};

// The level rush progression the player was last shown, kept in the user settings as "lrpp"; it
// belongs to the instance it names.
struct PersistentProgression final : Korvane::IPersistableState<PersistentProgression> {
    std::optional<std::string> FeatureInstanceId = std::string();
    std::int32_t AttemptsRemaining = 0;
    std::int32_t AttemptsAllowed = 0;
    std::int32_t CurrentTierIndex = 0;
    std::int32_t SuccessThisTier = 0;
    std::int32_t SuccessesRequiredThisTier = 0;
    std::int32_t CurrentStage = 0;
    bool MainViewShown = false;
    bool EndedViewShown = false;

    // Another instance's snapshot is taken over, its ended-view mark dropped.
    void Update(const std::string& featureInstanceId,
                KorvaneModules::LevelRush::ILevelRushProgression& progression);
    // Copies of one instance take the last copy's values; copies of two instances are left alone.
    void MergeFromOther(const PersistentProgression* newest, const PersistentProgression* last) override;
};

// Saved as "levelRushAttempt": the rush instance a running level attempt counts for, so that an
// attempt the app never finished (killed mid-level) costs its attempt at the next start, as quitting
// does. Absent while no attempt runs.
struct LevelRushAttemptState final : Korvane::IPersistableState<LevelRushAttemptState> {
    std::optional<std::string> FeatureInstanceId;

    // Keeps the local mark: it tells of this device's own run.
    void MergeFromOther(const LevelRushAttemptState* newest, const LevelRushAttemptState* last) override;
};

void DescribeJson(KorvaneModules::JSON::RecordBuilder<LevelRushClientTierVisualSettings>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<LevelRushAttemptState>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<PersistentProgression>& r);

} // namespace Client::LevelRush
