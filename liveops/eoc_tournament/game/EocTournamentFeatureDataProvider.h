/*
 * Gives the tournament's rules their settings and the player's state without tying them to the
 * feature manager. Settings are looked up in the meta data on each call, so a new instance takes
 * effect at once, while progress, late entry and the claim mark live in the saved instance record.
 * The tiered base supplies the instance, and the user settings held here save the changes.
 */
#pragma once

// The end-of-content tournament's saved data and meta data, over the feature manager.

#include "liveops/eoc_tournament/EocTournamentFeatureRecords.h"
#include "liveops/eoc_tournament/EocTournamentRules.h"
#include "liveops/tournaments/tiered/TieredTournamentModel.h"

#include <memory>

namespace Korvane {
// A declaration is enough for the shared pointer below; the source file includes the full type for
// its save call.
class IUserSettings;
}

namespace Client::EocTournament {

class EocTournamentFeatureDataProvider final
    : public KorvaneModules::TieredTournament::TieredTournamentFeatureDataProvider<
          EocTournamentInstanceCustomData, EocTournamentTypeCustomData>,
      public KorvaneModules::EocTournament::IEocTournamentFeatureDataProvider {
public:
    // The clock is optional and defaults to the ordinary one. The base keeps the manager, the
    // handler and the clock, so only the settings are stored here.
    EocTournamentFeatureDataProvider(
        std::shared_ptr<KorvaneModules::FeatureManager::IFeatureManager> featureManager,
        std::shared_ptr<KorvaneModules::FeatureManager::IFeatureTypeHandler> featureHandler,
        std::shared_ptr<Korvane::IUserSettings> userSettings,
        std::shared_ptr<KorvaneModules::RuntimeTools::IKorvaneDateTime> clock =
            std::make_shared<KorvaneModules::RuntimeTools::KorvaneDateTime>())
        : TieredTournamentFeatureDataProvider(std::move(featureManager), std::move(featureHandler),
                                              std::move(clock)),
          userSettings(std::move(userSettings)) {}

    std::int32_t MinLevelProgress() override { return MetaData()->MinLevelProgress; }
    // Returns a copy because the record may be a temporary empty one that is gone when the
    // statement ends.
    std::optional<KorvaneModules::EocTournament::RankRewardsTable> RankRewards() override {
        return MetaData()->RankRewards;
    }
    std::optional<KorvaneModules::EocTournament::RankRewardsTable> RankRewardsLateEntry() override {
        return MetaData()->RankRewardsLateEntry;
    }
    std::int32_t LateEntryHours() override { return MetaData()->LateEntryHours; }
    std::vector<KorvaneModules::TournamentBots::BotDistribution> BotsDistribution() override {
        return MetaData()->BotsDistribution;
    }
    std::int32_t Progress() override;
    void SetProgress(std::int32_t value) override;
    bool IsLateEntry() override;
    void SetIsLateEntry(bool value) override;
    bool RankRewardClaimed() override;
    void SetRankRewardClaimed(bool value) override;

private:
    // The active instance's meta data, or an empty record without one.
    std::shared_ptr<EocTournamentMetaData> MetaData();
    void Save();

    std::shared_ptr<Korvane::IUserSettings> userSettings;
};

} // namespace Client::EocTournament
