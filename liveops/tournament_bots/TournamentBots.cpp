/*
 * Creates a tournament's bots with their whole score time line computed in advance, saves them,
 * and later reads a score back as a sum up to the elapsed time. The initializer asks the feature's
 * factory for each bot; the factory looks up the model in the checked configuration, takes an
 * identity and a seed, and has the generator project the scores. The finished list goes to
 * persistence together with the server time. A score query turns server time minus join time into
 * elapsed seconds and adds up the entries reached by then, so bots need no updating in between.
 */
#include "liveops/tournament_bots/TournamentBots.h"

#include "base/logging/Log.h"
#include "base/random/EngineRandom.h"
#include "base/random/SeededRandom.h"
#include "foundation/configuration/ConfigurationInterfaces.h"
#include "foundation/lifecycle/IApplicationLifeCycleEvents.h"
#include "liveops/feature_manager/IFeatureManager.h"
#include "liveops/tournament_bots/LogCategory.h"
#include "platform/system/Exceptions.h"
#include "platform/system/Format.h"
#include "services/user_settings/IUserSettings.h"

#include <limits>

namespace KorvaneModules::TournamentBots {

namespace {

const auto& Category() {
    return TournamentBotsLogCategory::Instance();
}

// The first range of the model that no draw can come from, or null.
const char* BrokenRange(const TournamentBotScoringModel& model) {
    // The keys only name the range in the log message; their order decides which one is reported
    // when several are broken.
    const std::pair<const char*, const std::shared_ptr<MinMaxModel>*> ranges[] = {
        {"id", &model.InitialDelay},
        {"spd", &model.SessionsPerScoringBlock},
        {"tbs", &model.TimeBetweenSessions},
        {"sl", &model.SessionLength},
        {"spps", &model.ScorePointsPerSession},
        {"mtbsp", &model.TimeBetweenScorePoints},
        {"pobsp", &model.PointsObtainedInScorePoint},
    };
    for (const auto& [key, range] : ranges) {
        // A missing range counts as broken too, so a model that passes has all seven.
        if (!*range) return key;
        // Adding 1 in 64 bits avoids overflow when MaxValue is the largest 32-bit value. A range
        // of 6..5 passes and 7..5 does not, matching what GetRandom accepts.
        if (static_cast<std::int64_t>((*range)->MinValue) > static_cast<std::int64_t>((*range)->MaxValue) + 1)
            return key;
    }
    return nullptr;
}

} // namespace

std::int32_t MinMaxRandom::GetRandom(const MinMaxModel& range, Random::IRandom& random) {
    const std::int64_t min = range.MinValue;
    const std::int64_t max = range.MaxValue;
    // A range of 6..5 returns 6 here without using a draw, so the random sequence does not
    // advance.
    if (min == max + 1) return range.MinValue;
    if (min > max)
        throw System::ArgumentException(
            System::Format("The range {0}..{1} has its minimum above its maximum", min, max));
    // Both ends count: 3..5 has a span of 3, Range(0, 3) yields 0 to 2, and the result is 3 to 5.
    const std::int64_t span = max - min + 1;
    if (span <= std::numeric_limits<std::int32_t>::max())
        return static_cast<std::int32_t>(min + random.Range(0, static_cast<std::int32_t>(span)));
    // Wider than a 32-bit draw: two 16-bit halves.
    const std::uint64_t wide = (static_cast<std::uint64_t>(random.Range(0, 65536)) << 16) |
                               static_cast<std::uint64_t>(random.Range(0, 65536));
    // The remainder brings the number below the span, so the sum stays between min and max and
    // fits the cast.
    return static_cast<std::int32_t>(min +
                                     static_cast<std::int64_t>(wide % static_cast<std::uint64_t>(span)));
}

// Walks a clock t, in seconds since the join, through blocks of sessions of scoring points. All
// draws come from one sequence started with the seed, so adding, removing or reordering a draw
// changes the time line a seed produces. Entries ascend in time as long as the drawn times are not
// negative, which GetScoreAtElapsedSeconds relies on.
std::vector<TournamentBotScoreEntry>
TournamentBotScoresGenerator::GenerateScores(const TournamentBotScoreGeneratorParams& p) {
    std::vector<TournamentBotScoreEntry> entries;
    if (!p.scoringModel) return entries;
    const TournamentBotScoringModel& m = *p.scoringModel;
    Random::SeededRandom random(p.seed);
    // A missing range counts as 0 and uses no draw.
    auto draw = [&](const std::shared_ptr<MinMaxModel>& range) -> std::int64_t {
        return range ? MinMaxRandom::GetRandom(*range, random) : 0;
    };
    const std::int64_t total = p.totalScoringDuration;
    const std::int64_t length = p.scoringBlockLength;
    std::int64_t t = 0;
    std::int32_t createdBlocks = 0;
    t += draw(m.InitialDelay);
    // The loop includes q, so a duration of 250 with blocks of 100 gives q = 2 and three blocks.
    // The test for length 0 avoids dividing by zero and leaves a single block; a negative q gives
    // none.
    const std::int64_t q = length == 0 ? 0 : total / length;
    for (std::int64_t block = 0; q >= 0 && block <= q; ++block) {
        const std::int64_t sessions = draw(m.SessionsPerScoringBlock);
        const std::int64_t blockEnd = t + length;
        // A block without sessions is passed over whole and does not count as created.
        if (sessions < 1) {
            t = blockEnd;
            continue;
        }
        for (std::int64_t s = 0; s < sessions; ++s) {
            // From the second created block on, every session also starts with a gap. With the gap
            // drawn after each session, two draws separate neighbouring sessions there, against
            // one in the first created block.
            if (createdBlocks >= 1) t += draw(m.TimeBetweenSessions);
            const std::int64_t sessionLength = draw(m.SessionLength);
            const std::int64_t points = draw(m.ScorePointsPerSession);
            const std::int64_t sessionEnd = t + sessionLength;
            // A session must fit the block completely. One that does not, or that has no points,
            // moves the clock to the block's end without scoring; the loop goes on, so the
            // remaining sessions still consume draws.
            if (sessionEnd > blockEnd || points < 1) {
                t = blockEnd;
            } else {
                for (std::int64_t i = 0; i < points; ++i) {
                    // In a session from 0 to 10 with five points and gaps of 4, entries land at 0,
                    // 4 and 8, and 12 ends the loop. The test against total keeps every stamp
                    // below the tournament's length.
                    if (t > sessionEnd || t >= total) break;
                    const auto score = static_cast<std::int32_t>(draw(m.PointsObtainedInScorePoint));
                    entries.push_back(TournamentBotScoreEntry{static_cast<std::int32_t>(t), score});
                    t += draw(m.TimeBetweenScorePoints);
                }
                // The session lasts its drawn length, wherever the last point fell.
                t = sessionEnd;
            }
            t += draw(m.TimeBetweenSessions);
        }
        ++createdBlocks;
        // Drops the gap drawn after the last session, so each block starts exactly one block
        // length after the one before.
        t = blockEnd;
    }
    return entries;
}

TournamentBotsConfigProvider::TournamentBotsConfigProvider(
    std::shared_ptr<Configuration::IConfigurationGetterFactory> configFactory_,
    const std::shared_ptr<Configuration::IConfigurationRepository>& configRepository,
    const std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents>& lifeCycle)
    : configFactory(std::move(configFactory_)) {
    // Either event source may be null and is then left out. The handlers capture this, so they
    // must not be called once the provider is gone.
    if (configRepository)
        subscriptions_.push_back(
            configRepository->ConfigurationUpdated().Subscribe([this] { UpdateCachedConfig(); }));
    if (lifeCycle) {
        subscriptions_.push_back(lifeCycle->BootCompleted().Subscribe([this] { UpdateCachedConfig(); }));
        subscriptions_.push_back(
            lifeCycle->ApplicationWillEnterForeground().Subscribe([this] { UpdateCachedConfig(); }));
    }
}

void TournamentBotsConfigProvider::UpdateCachedConfig() {
    // A null result replaces the cache as well, after which GetCachedConfig reads afresh.
    cachedConfig = GetConfig();
}

std::shared_ptr<const TournamentBotConfiguration> TournamentBotsConfigProvider::GetConfig() {
    std::shared_ptr<TournamentBotConfiguration> raw =
        configFactory ? configFactory->GetConfiguration<TournamentBotConfiguration>()->Get() : nullptr;
    if (!raw) return nullptr;
    // Works on a copy, so filtering the models does not change the object the getter returned.
    auto checked = std::make_shared<TournamentBotConfiguration>(*raw);
    // An absent list stays absent, whereas a list whose models all fail becomes an empty one.
    if (!checked->BotModels) return checked;
    std::vector<TournamentBotModel> models;
    for (const TournamentBotModel& model : *checked->BotModels) {
        // A model without a scoring model is reported under "sm". When both the id and a range are
        // unusable, the message names the range.
        const char* broken = model.ScoringModel ? BrokenRange(*model.ScoringModel) : "sm";
        if (!model.Id || model.Id->empty() || broken) {
            KorvaneLogging::Log::Error(Category(), [&] {
                return "The tournament bot model \"" + model.Id.value_or("") + "\" is left out: " +
                       (broken ? std::string("its range \"") + broken + "\" has no value to draw"
                               : std::string("it has no id"));
            });
            continue;
        }
        models.push_back(model);
    }
    checked->BotModels = std::move(models);
    return checked;
}

std::shared_ptr<const TournamentBotConfiguration> TournamentBotsConfigProvider::GetCachedConfig() {
    // The fallback result is not stored; only UpdateCachedConfig fills the cache.
    return cachedConfig ? cachedConfig : GetConfig();
}

TournamentBotFactory::TournamentBotFactory(std::shared_ptr<ITournamentBotIdentityProvider> identityProvider,
                                           std::shared_ptr<TournamentBotsConfigProvider> configProvider_,
                                           std::shared_ptr<TournamentBotScoresGenerator> scoresGenerator_,
                                           std::shared_ptr<Random::IRandom> random_)
    : tournamentBotIdentityProvider(std::move(identityProvider)), configProvider(std::move(configProvider_)),
      scoresGenerator(std::move(scoresGenerator_)), random(std::move(random_)) {}

std::string TournamentBotFactory::GenerateBotId(const std::string& botModelId) {
    // The first bot of a factory, made with model "easy", is "bot_0_easy" and the next
    // "bot_1_easy". The models share the counter, so the number alone tells the bots of one
    // factory apart.
    return "bot_" + std::to_string(botCounter++) + "_" + botModelId;
}

std::shared_ptr<TournamentBotPersistentData> TournamentBotFactory::Create(const BotCreationParams& params) {
    // Holding this shared pointer keeps the configuration alive for the raw model pointer below,
    // even if an update replaces the cache meanwhile.
    std::shared_ptr<const TournamentBotConfiguration> config = configProvider->GetCachedConfig();
    const TournamentBotModel* model = nullptr;
    if (config && config->BotModels)
        for (const auto& candidate : *config->BotModels)
            if (candidate.Id == params.BotModelId) {
                // The first match wins, so a later model with the same id has no effect here.
                model = &candidate;
                break;
            }
    // Thrown before an identity or a bot number is taken, so an unknown model uses up neither.
    if (!model)
        throw System::ArgumentException("The configuration has no tournament bot model \"" +
                                        params.BotModelId + "\"");
    BotIdentity identity =
        tournamentBotIdentityProvider ? tournamentBotIdentityProvider->CreateRandom() : BotIdentity{};
    auto bot = std::make_shared<TournamentBotPersistentData>();
    bot->Id = GenerateBotId(params.BotModelId);
    bot->Name = identity.name;
    bot->Avatar = identity.avatar ? identity.avatar : Avatar::Null();
    bot->BotModelId = params.BotModelId;
    bot->Seed = random->Range(0, std::numeric_limits<std::int32_t>::max());
    // The block length comes from the configuration, the duration from the caller. The result is
    // stored in the bot, so later configuration changes do not touch bots already made.
    bot->ProjectedScores = scoresGenerator->GenerateScores(
        {model->ScoringModel, config->ScoringBlockLength, params.TotalScoringDuration, bot->Seed});
    return bot;
}

std::shared_ptr<ITournamentBotFactory>
TournamentBotFactoryProvider::GetBotFactory(const std::string& featureName) {
    auto it = tournamentBotFactories.find(featureName);
    if (it != tournamentBotFactories.end()) return it->second;
    // All features share the identity provider, so their bots draw on the same names and avatars;
    // the generator and random source are new for each factory.
    auto factory = std::make_shared<TournamentBotFactory>(identityProvider, configProvider,
                                                          std::make_shared<TournamentBotScoresGenerator>(),
                                                          std::make_shared<Random::EngineRandom>());
    tournamentBotFactories.emplace(featureName, factory);
    return factory;
}

std::int32_t ServerTimeGetter::Get() {
    // Without a feature manager the time is 0, and a join time of 0 makes
    // GetElapsedSecondsSinceJoin return 0.
    return featureManager ? featureManager->ServerTime() : 0;
}

std::shared_ptr<TournamentBotsPersistableState> TournamentBotsPersistence::State() {
    return userSettings ? userSettings->GetSettings<TournamentBotsPersistableState>() : nullptr;
}

const BotList* TournamentBotsPersistence::GetBotsForFeature(const std::string& featureName) {
    auto state = State();
    // Passes on the state's raw pointer. The local shared pointer ends here, so the result is good
    // only while something else keeps the state and its list.
    return state ? state->GetBotsForFeature(featureName) : nullptr;
}

std::int32_t TournamentBotsPersistence::GetJoinTimeStampForFeature(const std::string& featureName) {
    auto state = State();
    return state ? state->GetJoinTimeStampForFeature(featureName) : 0;
}

void TournamentBotsPersistence::InitializeBotsForFeature(const std::string& featureName, BotList newBots) {
    auto state = State();
    if (!state) return;
    // The current server time goes in with the bots, as the moment from which their scores count.
    // Saving must come after this change to include it.
    state->InitializeBotsForFeature(featureName, std::move(newBots), serverTime->Get());
    userSettings->SaveLocalSettings();
}

void TournamentBotsPersistence::ClearBotsFromFeature(const std::string& featureName) {
    auto state = State();
    if (!state) return;
    state->ClearBotsFromFeature(featureName);
    userSettings->SaveLocalSettings();
}

void TournamentBotsInitializer::InitializeBotsForFeature(const std::string& featureName,
                                                         const std::vector<BotDistribution>& botsDistribution,
                                                         std::int32_t tournamentDuration) {
    auto factory = factoryProvider->GetBotFactory(featureName);
    BotList bots;
    try {
        // The list is filled completely before anything is saved. {a, 3} and {b, 2} give five
        // bots, the a ones first; a count of zero or less gives none. A missing model id becomes
        // "", which no checked model has, so Create throws.
        for (const BotDistribution& distribution : botsDistribution)
            for (std::int32_t i = 0; i < distribution.Count; ++i)
                bots.push_back(*factory->Create({distribution.BotModelId.value_or(""), tournamentDuration}));
    } catch (const System::Exception& e) {
        const std::string what = e.what();
        KorvaneLogging::Log::Error(Category(),
                                   [&] { return "The bots of " + featureName + " were not made: " + what; });
        // Names, avatars and bot numbers taken by the bots made so far are not given back.
        return;
    }
    // An empty distribution gets here too and passes on an empty list.
    persistence->InitializeBotsForFeature(featureName, std::move(bots));
}

std::int32_t BotScoreRetriever::Get(const std::string& featureName, const std::string& botId) {
    return GetScoreAtElapsedSeconds(featureName, botId, GetElapsedSecondsSinceJoin(featureName));
}

std::int32_t BotScoreRetriever::Get(const std::string& featureName, const std::string& botId,
                                    std::int32_t timeSinceTournamentJoin) {
    return GetScoreAtElapsedSeconds(featureName, botId, timeSinceTournamentJoin);
}

std::int32_t BotScoreRetriever::GetElapsedSecondsSinceJoin(const std::string& featureName) {
    const std::int64_t joined = persistence->GetJoinTimeStampForFeature(featureName);
    if (joined < 1) return 0;
    // Subtracting in 64 bits cannot overflow. Joined at 1000 and asked at 1600 gives 600; a server
    // time before the join gives 0.
    const std::int64_t elapsed = static_cast<std::int64_t>(serverTime->Get()) - joined;
    return static_cast<std::int32_t>(std::max<std::int64_t>(0, elapsed));
}

const TournamentBotPersistentData* BotScoreRetriever::GetBotData(const std::string& featureName,
                                                                 const std::string& botId) {
    const BotList* bots = persistence->GetBotsForFeature(featureName);
    if (!bots) return nullptr;
    for (const auto& bot : *bots)
        if (bot.Id == botId) return &bot;
    return nullptr;
}

std::int32_t BotScoreRetriever::GetScoreAtElapsedSeconds(const std::string& featureName,
                                                         const std::string& botId,
                                                         std::int32_t elapsedSeconds) {
    const TournamentBotPersistentData* bot = GetBotData(featureName, botId);
    // An unknown bot reads as 0, the same as one that has not scored yet.
    if (!bot || !bot->ProjectedScores) return 0;
    // Unsigned, so a sum too large for 32 bits wraps instead of being undefined.
    std::uint32_t sum = 0;
    for (const auto& entry : *bot->ProjectedScores) {
        // Stopping at the first later entry needs the entries in ascending order of time. With (0,
        // 5), (30, 7) and (60, 4), 30 elapsed seconds give 12, since an entry counts from its own
        // second on.
        if (entry.TimeStamp > elapsedSeconds) break;
        sum += static_cast<std::uint32_t>(entry.Score);
    }
    return static_cast<std::int32_t>(sum);
}

TournamentBotsSystemComposer::TournamentBotsSystemComposer(
    std::shared_ptr<ITournamentBotIdentityProvider> identityProvider,
    std::shared_ptr<Configuration::IConfigurationGetterFactory> configGetterFactory,
    std::shared_ptr<Configuration::IConfigurationRepository> configRepository,
    std::shared_ptr<Korvane::IUserSettings> userSettings,
    std::shared_ptr<FeatureManager::IFeatureManager> featureManager,
    std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents> lifeCycleEvents) {
    auto configProvider = std::make_shared<TournamentBotsConfigProvider>(std::move(configGetterFactory),
                                                                         configRepository, lifeCycleEvents);
    // One clock serves both persistence and score retriever, so the join stamp and the later
    // reading can be subtracted.
    auto serverTime = std::make_shared<ServerTimeGetter>(std::move(featureManager));
    auto factoryProvider =
        std::make_shared<TournamentBotFactoryProvider>(std::move(identityProvider), configProvider);
    auto persistence = std::make_shared<TournamentBotsPersistence>(std::move(userSettings), serverTime);
    auto initializer = std::make_shared<TournamentBotsInitializer>(factoryProvider, persistence);
    auto scoreRetriever = std::make_shared<BotScoreRetriever>(persistence, serverTime);
    // The facade's shared pointers keep the whole group alive after this constructor returns.
    facade = std::make_shared<TournamentBots>(configProvider, initializer, persistence, scoreRetriever);
}

} // namespace KorvaneModules::TournamentBots
