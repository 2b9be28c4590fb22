#pragma once

// The end-of-content tournament's own rules on the tiered tournament: which tier the next join asks
// for, what a final rank pays (late entrants by their own table), and the bots in its leaderboard.

#include "economy/game_items/GameItemsPackage.h"
#include "foundation/configuration/ConfigurationInterfaces.h"
#include "liveops/eoc_tournament/EocTournamentConfig.h"
#include "liveops/eoc_tournament/EocTournamentRankRewards.h"
#include "liveops/tournament_bots/BotDistribution.h"
#include "liveops/tournaments/tiered/TieredTournamentLeaderboard.h"
#include "liveops/tournaments/tiered/TieredTournamentModel.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace KorvaneModules::TournamentBots {
class ITournamentBots;
}

namespace KorvaneModules::EocTournament {

using TieredTournament::ITieredTournamentFeatureDataProvider;
using TieredTournament::ITieredTournamentLeaderboardFactory;
using TieredTournament::ITieredTournamentModel;
using TieredTournament::ITournamentLeaderboard;

struct EocTournamentFeatureName {
    static constexpr const char* Name = "EocTournament";
    static constexpr const char* FeatureTypeName = "eoc-tournament";
};

using RankRewardsTable = std::vector<EocTournamentRankRewardsConfig>;

// What the game keeps for the feature: the instance's meta data and the reward flags.
class IEocTournamentFeatureDataProvider : public virtual ITieredTournamentFeatureDataProvider {
public:
    virtual std::int32_t MinLevelProgress() = 0;
    // None when the instance's meta data holds no table.
    virtual std::optional<RankRewardsTable> RankRewards() = 0;
    virtual std::optional<RankRewardsTable> RankRewardsLateEntry() = 0;
    virtual std::int32_t LateEntryHours() = 0;
    virtual std::vector<TournamentBots::BotDistribution> BotsDistribution() = 0;
    virtual std::int32_t Progress() = 0;
    virtual void SetProgress(std::int32_t value) = 0;
    virtual bool IsLateEntry() = 0;
    virtual void SetIsLateEntry(bool value) = 0;
    virtual bool RankRewardClaimed() = 0;
    virtual void SetRankRewardClaimed(bool value) = 0;
};

// The median of the final ranks: the mean of the two middle ones rounds half to even; none is 0.
std::int32_t MedianRank(std::vector<std::int32_t> ranks);

// New players (fewer than two joins) ask for the last band, the next two joins for tier 0, then the
// band of the median of the last final ranks (the last band when none holds it).
class EocTournamentTierResolver final : public TieredTournament::ITieredTournamentTierResolver {
public:
    EocTournamentTierResolver(std::shared_ptr<ITieredTournamentFeatureDataProvider> featureDataProvider,
                              std::shared_ptr<Configuration::IConfigGetter<EocTournamentConfig>> configGetter)
        : featureDataProvider(std::move(featureDataProvider)), configGetter(std::move(configGetter)) {}
    std::int32_t Resolve() override;

private:
    std::shared_ptr<ITieredTournamentFeatureDataProvider> featureDataProvider;
    std::shared_ptr<Configuration::IConfigGetter<EocTournamentConfig>> configGetter;
};

class IEocTournamentRewardModel {
public:
    virtual ~IEocTournamentRewardModel() = default;
    virtual bool RankRewardClaimed() = 0;
    virtual void SetRankRewardClaimed(bool value) = 0;
    virtual bool IsLateEntry() = 0;
    virtual GameItems::GameItemsPackage GetRankReward(std::int32_t rank) = 0;
    virtual void InitializeLateEntry() = 0;
};

class EocTournamentRewardModel final : public IEocTournamentRewardModel {
public:
    explicit EocTournamentRewardModel(std::shared_ptr<IEocTournamentFeatureDataProvider> featureDataProvider)
        : featureDataProvider(std::move(featureDataProvider)) {}
    bool RankRewardClaimed() override { return featureDataProvider->RankRewardClaimed(); }
    void SetRankRewardClaimed(bool value) override { featureDataProvider->SetRankRewardClaimed(value); }
    bool IsLateEntry() override { return featureDataProvider->IsLateEntry(); }
    GameItems::GameItemsPackage GetRankReward(std::int32_t rank) override;
    // A join within the last LateEntryHours of the tournament (the bound included) is late.
    void InitializeLateEntry() override;

private:
    std::shared_ptr<IEocTournamentFeatureDataProvider> featureDataProvider;
};

// The seconds from `from` to the feature's end as a bot duration: 64-bit and clamped to 32 bits;
// none for a feature without an end, which has no bots.
std::optional<std::int32_t> BotDuration(std::int64_t endTimestamp, std::int64_t from);

class IEocTournamentBotsDataInitializer {
public:
    virtual ~IEocTournamentBotsDataInitializer() = default;
    virtual void Initialize() = 0;
};

// Bots for a fresh join, timed from now.
class EocTournamentBotsDataInitializer final : public IEocTournamentBotsDataInitializer {
public:
    EocTournamentBotsDataInitializer(std::shared_ptr<IEocTournamentFeatureDataProvider> featureDataProvider,
                                     std::shared_ptr<TournamentBots::ITournamentBots> tournamentBots)
        : featureDataProvider(std::move(featureDataProvider)), tournamentBots(std::move(tournamentBots)) {}
    void Initialize() override;

private:
    std::shared_ptr<IEocTournamentFeatureDataProvider> featureDataProvider;
    std::shared_ptr<TournamentBots::ITournamentBots> tournamentBots;
};

class IEocTournamentBotsInitializationEnsurer {
public:
    virtual ~IEocTournamentBotsInitializationEnsurer() = default;
    virtual void EnsureProperBotsInitialization() = 0;
};

// Bots again when they went missing while a joined tournament runs, timed from the join.
class EocTournamentBotsInitializationEnsurer final : public IEocTournamentBotsInitializationEnsurer {
public:
    EocTournamentBotsInitializationEnsurer(
        std::shared_ptr<IEocTournamentFeatureDataProvider> featureDataProvider,
        std::shared_ptr<ITieredTournamentModel> tournamentModel,
        std::shared_ptr<TournamentBots::ITournamentBots> tournamentBots)
        : featureDataProvider(std::move(featureDataProvider)), tournamentModel(std::move(tournamentModel)),
          tournamentBots(std::move(tournamentBots)) {}
    void EnsureProperBotsInitialization() override;

private:
    std::shared_ptr<IEocTournamentFeatureDataProvider> featureDataProvider;
    std::shared_ptr<ITieredTournamentModel> tournamentModel;
    std::shared_ptr<TournamentBots::ITournamentBots> tournamentBots;
};

class IEocTournamentBotsLeaderboardInjector {
public:
    virtual ~IEocTournamentBotsLeaderboardInjector() = default;
    virtual void Inject(const std::shared_ptr<ITournamentLeaderboard>& leaderboard) = 0;
};

class EocTournamentBotsLeaderboardInjector final : public IEocTournamentBotsLeaderboardInjector {
public:
    explicit EocTournamentBotsLeaderboardInjector(
        std::shared_ptr<TournamentBots::ITournamentBots> tournamentBots)
        : tournamentBots(std::move(tournamentBots)) {}
    void Inject(const std::shared_ptr<ITournamentLeaderboard>& leaderboard) override;

private:
    std::shared_ptr<TournamentBots::ITournamentBots> tournamentBots;
};

// Bots join a board built from an answer only: a restored board already holds them.
class EocTournamentLeaderboardFactoryWithBots final : public ITieredTournamentLeaderboardFactory {
public:
    EocTournamentLeaderboardFactoryWithBots(
        std::shared_ptr<ITieredTournamentLeaderboardFactory> inner,
        std::shared_ptr<IEocTournamentBotsLeaderboardInjector> botsInjector)
        : inner(std::move(inner)), botsInjector(std::move(botsInjector)) {}
    std::shared_ptr<ITournamentLeaderboard>
    CreateLeaderboard(const TieredTournament::ITournamentStateRequest& requestResult) override;
    std::shared_ptr<ITournamentLeaderboard>
    CreateLeaderboard(TieredTournament::LeaderboardEntries entries) override {
        return inner->CreateLeaderboard(std::move(entries));
    }
    std::shared_ptr<ITournamentLeaderboard> CreateMinimalLeaderboard() override {
        return inner->CreateMinimalLeaderboard();
    }

private:
    std::shared_ptr<ITieredTournamentLeaderboardFactory> inner;
    std::shared_ptr<IEocTournamentBotsLeaderboardInjector> botsInjector;
};

} // namespace KorvaneModules::EocTournament
