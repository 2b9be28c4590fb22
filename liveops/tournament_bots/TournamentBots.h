/*
 * Declares the bots service as small classes joined by constructor injection. Callers use
 * ITournamentBots, whose implementation forwards writing to the initializer, scores to the score
 * retriever and plain reading to the persistence. The initializer gets one factory per feature,
 * and the factories share a configuration provider that follows configuration and life cycle
 * events. The services hold each other through shared pointers in one direction only, so they form
 * no cycle that would keep them alive.
 */
#pragma once

#include "core/di/SystemComposition.h"
#include "liveops/tournament_bots/BotDistribution.h"
#include "liveops/tournament_bots/TournamentBotsRecords.h"
#include "platform/engine/core/Signal.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace KorvaneModules::Configuration {
// Forward declarations are enough here because the header uses these types only through shared
// pointers and references; the source file includes the full definitions.
class IConfigurationGetterFactory;
class IConfigurationRepository;
} // namespace KorvaneModules::Configuration
namespace KorvaneModules::ApplicationLifeCycle {
class IApplicationLifeCycleEvents;
}
namespace KorvaneModules::Random {
class IRandom;
}
namespace Korvane {
class IUserSettings;
}
namespace KorvaneModules::FeatureManager {
class IFeatureManager;
}

namespace KorvaneModules::TournamentBots {

using ProfileSynchronization::Avatar;

// Either part may be missing: the factory's Create turns a null avatar into the null Avatar object
// and keeps an empty name as it is.
struct BotIdentity {
    std::string name;
    std::shared_ptr<Avatar> avatar;
};

// Supplied by the game: a display name and an avatar for each new bot.
class ITournamentBotIdentityProvider {
public:
    virtual ~ITournamentBotIdentityProvider() = default;
    virtual BotIdentity CreateRandom() = 0;
};

struct BotCreationParams {
    // Compared exactly with the configured ids; an empty one matches no checked model.
    std::string BotModelId;
    // Seconds: the tournament's length.
    std::int32_t TotalScoringDuration = 0;
};

// Both lengths are in seconds. A null scoringModel gives an empty time line, and a zero block
// length gives a single block that ends where it starts.
struct TournamentBotScoreGeneratorParams {
    std::shared_ptr<const TournamentBotScoringModel> scoringModel;
    std::int32_t scoringBlockLength = 0;
    std::int32_t totalScoringDuration = 0;
    std::int32_t seed = 0;
};

// A draw from an inclusive range. MinValue exactly MaxValue + 1 draws MinValue; a larger MinValue
// is a configuration error (System::ArgumentException). Bounds are widened to 64 bits, so a range
// up to the largest 32-bit value draws it too.
class MinMaxRandom {
public:
    static std::int32_t GetRandom(const MinMaxModel& range, Random::IRandom& random);
};

// The projected score time line of one bot, fully determined by the model and the seed.
class TournamentBotScoresGenerator {
public:
    // Keeps no state between calls; each one starts its own random sequence from p.seed.
    std::vector<TournamentBotScoreEntry> GenerateScores(const TournamentBotScoreGeneratorParams& p);
};

// Keeps the last checked configuration and refreshes it when the repository reports an update,
// when boot completes and when the application is about to enter the foreground.
class TournamentBotsConfigProvider {
public:
    // Loads nothing itself: the cache stays null until an event or a direct call runs
    // UpdateCachedConfig.
    TournamentBotsConfigProvider(
        std::shared_ptr<Configuration::IConfigurationGetterFactory> configFactory,
        const std::shared_ptr<Configuration::IConfigurationRepository>& configRepository,
        const std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents>& lifeCycle);

    void UpdateCachedConfig();
    // The configuration in force, checked: a model without an id or with a range whose minimum is
    // above its maximum is left out with a logged error.
    std::shared_ptr<const TournamentBotConfiguration> GetConfig();
    // Reads through GetConfig while the cache is null, so it can still return null when there is
    // no configuration.
    std::shared_ptr<const TournamentBotConfiguration> GetCachedConfig();

private:
    std::shared_ptr<Configuration::IConfigurationGetterFactory> configFactory;
    // Points to const and is replaced whole, so a caller holding the earlier object keeps reading
    // an unchanged configuration.
    std::shared_ptr<const TournamentBotConfiguration> cachedConfig;
    // Declared last and so destroyed first, before the members that the handlers use.
    std::vector<Engine::Subscription> subscriptions_;
};

class ITournamentBotFactory {
public:
    virtual ~ITournamentBotFactory() = default;
    // Throws System::ArgumentException for a model the configuration does not have.
    virtual std::shared_ptr<TournamentBotPersistentData>
    Create(const BotCreationParams& botCreationParams) = 0;
};

// Turns a model id into a complete bot with identity, id, seed and projected scores. The
// configuration provider, generator and random source must not be null; only the identity provider
// may be.
class TournamentBotFactory final : public ITournamentBotFactory {
public:
    TournamentBotFactory(std::shared_ptr<ITournamentBotIdentityProvider> tournamentBotIdentityProvider,
                         std::shared_ptr<TournamentBotsConfigProvider> configProvider,
                         std::shared_ptr<TournamentBotScoresGenerator> scoresGenerator,
                         std::shared_ptr<Random::IRandom> random);
    std::shared_ptr<TournamentBotPersistentData> Create(const BotCreationParams& botCreationParams) override;
    // Each call uses up a number, even if the id is then thrown away.
    std::string GenerateBotId(const std::string& botModelId);

private:
    std::shared_ptr<ITournamentBotIdentityProvider> tournamentBotIdentityProvider;
    std::shared_ptr<TournamentBotsConfigProvider> configProvider;
    std::shared_ptr<TournamentBotScoresGenerator> scoresGenerator;
    std::shared_ptr<Random::IRandom> random;
    // Not saved, so numbering starts at 0 again with a new factory; ids are unique within one
    // factory, not across runs.
    std::int32_t botCounter = 0;
};

class ITournamentBotFactoryProvider {
public:
    virtual ~ITournamentBotFactoryProvider() = default;
    virtual std::shared_ptr<ITournamentBotFactory> GetBotFactory(const std::string& featureName) = 0;
};

// One factory, and so one bot counter, per feature for the whole run.
class TournamentBotFactoryProvider final : public ITournamentBotFactoryProvider {
public:
    TournamentBotFactoryProvider(std::shared_ptr<ITournamentBotIdentityProvider> identityProvider,
                                 std::shared_ptr<TournamentBotsConfigProvider> configProvider)
        : identityProvider(std::move(identityProvider)), configProvider(std::move(configProvider)) {}
    std::shared_ptr<ITournamentBotFactory> GetBotFactory(const std::string& featureName) override;

private:
    // Filled on the first request for a feature and not emptied while the provider lives, which is
    // what keeps a feature's counter running.
    std::map<std::string, std::shared_ptr<ITournamentBotFactory>> tournamentBotFactories;
    std::shared_ptr<ITournamentBotIdentityProvider> identityProvider;
    std::shared_ptr<TournamentBotsConfigProvider> configProvider;
};

// The clock for join stamps and elapsed time, in seconds. Both uses need the same clock, or the
// difference between them means nothing.
class IServerTimeGetter {
public:
    virtual ~IServerTimeGetter() = default;
    virtual std::int32_t Get() = 0;
};

class ServerTimeGetter final : public IServerTimeGetter {
public:
    explicit ServerTimeGetter(std::shared_ptr<FeatureManager::IFeatureManager> featureManager)
        : featureManager(std::move(featureManager)) {}
    std::int32_t Get() override;

private:
    std::shared_ptr<FeatureManager::IFeatureManager> featureManager;
};

using BotList = std::vector<TournamentBotPersistentData>;

// The reading half, given to the score retriever and the facade so that neither can change the
// saved bots directly.
class ITournamentBotsPersistenceReadOnly {
public:
    virtual ~ITournamentBotsPersistenceReadOnly() = default;
    // Null without a record of the feature.
    virtual const BotList* GetBotsForFeature(const std::string& featureName) = 0;
    // Gives 0 without saved settings; the score retriever takes values below 1 as not joined.
    virtual std::int32_t GetJoinTimeStampForFeature(const std::string& featureName) = 0;
};

// Adds the writing half, which the initializer needs to store and clear bots.
class ITournamentBotsPersistence : public ITournamentBotsPersistenceReadOnly {
public:
    // Takes the list by value, so a caller can move it in without copying the bots.
    virtual void InitializeBotsForFeature(const std::string& featureName, BotList newBots) = 0;
    virtual void ClearBotsFromFeature(const std::string& featureName) = 0;
};

// The bots in the saved state "tbps", saved after every change.
class TournamentBotsPersistence final : public ITournamentBotsPersistence {
public:
    TournamentBotsPersistence(std::shared_ptr<Korvane::IUserSettings> userSettings,
                              std::shared_ptr<IServerTimeGetter> serverTime)
        : userSettings(std::move(userSettings)), serverTime(std::move(serverTime)) {}
    const BotList* GetBotsForFeature(const std::string& featureName) override;
    std::int32_t GetJoinTimeStampForFeature(const std::string& featureName) override;
    void InitializeBotsForFeature(const std::string& featureName, BotList newBots) override;
    void ClearBotsFromFeature(const std::string& featureName) override;

private:
    // Fetched anew on each call and null without user settings; readers then return null or 0, and
    // writers do nothing.
    std::shared_ptr<TournamentBotsPersistableState> State();

    std::shared_ptr<Korvane::IUserSettings> userSettings;
    std::shared_ptr<IServerTimeGetter> serverTime;
};

// Makes all the bots of a feature first and hands them to persistence in one step. Neither
// injected pointer may be null.
class TournamentBotsInitializer {
public:
    TournamentBotsInitializer(std::shared_ptr<ITournamentBotFactoryProvider> factoryProvider,
                              std::shared_ptr<ITournamentBotsPersistence> persistence)
        : factoryProvider(std::move(factoryProvider)), persistence(std::move(persistence)) {}
    // A bot that cannot be made leaves the saved bots as they were.
    void InitializeBotsForFeature(const std::string& featureName,
                                  const std::vector<BotDistribution>& botsDistribution,
                                  std::int32_t tournamentDuration);
    // Clears only the saved bots. The factory and its counter stay, so after bots 0 to 4 are
    // cleared the next one made in the same run is number 5.
    void ClearBots(const std::string& featureName) { persistence->ClearBotsFromFeature(featureName); }

private:
    std::shared_ptr<ITournamentBotFactoryProvider> factoryProvider;
    std::shared_ptr<ITournamentBotsPersistence> persistence;
};

// Computes scores from the saved time lines without changing them. Results are not cached, so each
// query searches the bots and adds up the entries again.
class BotScoreRetriever {
public:
    BotScoreRetriever(std::shared_ptr<ITournamentBotsPersistenceReadOnly> persistence,
                      std::shared_ptr<IServerTimeGetter> serverTime)
        : persistence(std::move(persistence)), serverTime(std::move(serverTime)) {}
    std::int32_t Get(const std::string& featureName, const std::string& botId);
    // Bypasses the join stamp and the clock. Passing the tournament's duration gives the final
    // score, because the projected entries all lie before it.
    std::int32_t Get(const std::string& featureName, const std::string& botId,
                     std::int32_t timeSinceTournamentJoin);
    std::int32_t GetElapsedSecondsSinceJoin(const std::string& featureName);
    // Null for an unknown feature or bot. The pointer leads into the list from persistence and is
    // not owned by the caller.
    const TournamentBotPersistentData* GetBotData(const std::string& featureName, const std::string& botId);
    std::int32_t GetScoreAtElapsedSeconds(const std::string& featureName, const std::string& botId,
                                          std::int32_t elapsedSeconds);

private:
    std::shared_ptr<ITournamentBotsPersistenceReadOnly> persistence;
    std::shared_ptr<IServerTimeGetter> serverTime;
};

// Entry point for users of the bots. InitializeBotsForFeature reports a bot that could not be made
// only in the log, so its return does not prove that new bots were saved.
class ITournamentBots {
public:
    virtual ~ITournamentBots() = default;
    virtual std::shared_ptr<const TournamentBotConfiguration> GetCachedConfig() = 0;
    virtual void InitializeBotsForFeature(const std::string& featureName,
                                          const std::vector<BotDistribution>& botsDistribution,
                                          std::int32_t tournamentDuration) = 0;
    virtual void ClearBots(const std::string& featureName) = 0;
    // The list is borrowed: finish reading it before the feature's bots are initialized or cleared
    // again.
    virtual const BotList* GetBotsForFeature(const std::string& featureName) = 0;
    virtual std::int32_t GetJoinTimeStampForFeature(const std::string& featureName) = 0;
    // Depends on the server time since the join, so two calls can give different scores with no
    // update in between.
    virtual std::int32_t GetBotScore(const std::string& featureName, const std::string& botId) = 0;
};

// Holds no bot data of its own; each call goes straight to the service responsible for it.
class TournamentBots final : public ITournamentBots {
public:
    TournamentBots(std::shared_ptr<TournamentBotsConfigProvider> configProvider,
                   std::shared_ptr<TournamentBotsInitializer> initializer,
                   std::shared_ptr<ITournamentBotsPersistenceReadOnly> persistence,
                   std::shared_ptr<BotScoreRetriever> scoreRetriever)
        : configProvider(std::move(configProvider)), initializer(std::move(initializer)),
          persistence(std::move(persistence)), scoreRetriever(std::move(scoreRetriever)) {}

    std::shared_ptr<const TournamentBotConfiguration> GetCachedConfig() override {
        return configProvider->GetCachedConfig();
    }
    void InitializeBotsForFeature(const std::string& featureName,
                                  const std::vector<BotDistribution>& distribution,
                                  std::int32_t tournamentDuration) override {
        initializer->InitializeBotsForFeature(featureName, distribution, tournamentDuration);
    }
    void ClearBots(const std::string& featureName) override { initializer->ClearBots(featureName); }
    const BotList* GetBotsForFeature(const std::string& featureName) override {
        return persistence->GetBotsForFeature(featureName);
    }
    std::int32_t GetJoinTimeStampForFeature(const std::string& featureName) override {
        return persistence->GetJoinTimeStampForFeature(featureName);
    }
    std::int32_t GetBotScore(const std::string& featureName, const std::string& botId) override {
        return scoreRetriever->Get(featureName, botId);
    }

private:
    std::shared_ptr<TournamentBotsConfigProvider> configProvider;
    std::shared_ptr<TournamentBotsInitializer> initializer;
    // In the composer's wiring this is the same object the initializer writes through, so both
    // work on the same saved state.
    std::shared_ptr<ITournamentBotsPersistenceReadOnly> persistence;
    std::shared_ptr<BotScoreRetriever> scoreRetriever;
};

// Wires the services once, in its constructor, and exposes only the facade.
class TournamentBotsSystemComposer : public SystemComposition::ISystemComposer {
public:
    TournamentBotsSystemComposer(
        std::shared_ptr<ITournamentBotIdentityProvider> tournamentBotIdentityProvider,
        std::shared_ptr<Configuration::IConfigurationGetterFactory> configGetterFactory,
        std::shared_ptr<Configuration::IConfigurationRepository> configRepository,
        std::shared_ptr<Korvane::IUserSettings> userSettings,
        std::shared_ptr<FeatureManager::IFeatureManager> featureManager,
        std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents> lifeCycleEvents);

    // Registered by name in RegisterTournamentBotsTypes, so renaming this field needs a change
    // there too.
    std::shared_ptr<ITournamentBots> facade;
};

} // namespace KorvaneModules::TournamentBots
