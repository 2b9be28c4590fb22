/*
 * Declares the parts that connect level results, the tiered tournament and the screens. Narrow
 * interfaces tie the shared tiered types to this tournament, and small classes implement them by
 * inheriting or forwarding. The progress count lives in the feature data provider, while each
 * signal belongs to the object that raises it. Constructing EocTournamentSystemComposer creates
 * and connects the whole set, and its public members are what other code picks up.
 */
#pragma once

// The end-of-content tournament composed on the tiered tournament: each won level while joined is
// one point, submitted on a fiber of its own; the cloud tells the screens when the board moved.

#include "core/di/SystemComposition.h"
#include "core/fibers/Fiber.h"
#include "liveops/eoc_tournament/EocTournamentRules.h"
#include "liveops/tournaments/tiered/TieredTournamentCloud.h"
#include "platform/engine/core/Signal.h"

#include <memory>

namespace Korvane {
// The types declared ahead here are used only through pointers and references in this header; code
// that calls their methods needs their full definitions.
class IUserSettings;
}
namespace KorvaneModules::Analytics {
class IAnalytics;
}
namespace KorvaneModules::Configuration {
class IConfigurationGetterFactory;
}
namespace KorvaneModules::LevelAbstractions {
class ILevelSessionData;
class ILevelSessionEvents;
} // namespace KorvaneModules::LevelAbstractions
namespace KorvaneModules::ProfileSynchronization {
class IProfileAccess;
}

namespace KorvaneModules::EocTournament {

using TieredTournament::LeaderboardResult;
using TieredTournament::StateRequestResult;

// Adds no methods, but makes this tournament's model a distinct type to depend on. Virtual
// inheritance lets a class that reaches ITieredTournamentModel by several virtual paths hold it
// once.
class IEocTournamentModel : public virtual ITieredTournamentModel {};

// Takes its behaviour and constructors from TieredTournamentModel; the second base lets it be
// passed where this tournament's own model is asked for.
class EocTournamentModel final : public TieredTournament::TieredTournamentModel, public IEocTournamentModel {
public:
    using TieredTournamentModel::TieredTournamentModel;
};

// Answers whether the tournament is running. The progressor counts a win only while IsActive is
// true and ShouldDeactivate is false.
class IEocTournamentActiveQuery {
public:
    virtual ~IEocTournamentActiveQuery() = default;
    virtual bool IsActive() = 0;
    virtual bool CanActivateFeature() = 0;
    virtual bool ShouldDeactivate() = 0;
};

// A separate type for this tournament's resolver. The same resolver goes to the score submitter
// and to the analytics, where its result is logged as the potential token reward.
class IEocTournamentScoreResolver : public virtual TieredTournament::ITieredTournamentScoreResolver {};

// Receives the bots ensurer after construction, for an object that exists before the composer has
// built the ensurer.
class IEocTournamentBotsEnsurerConsumer {
public:
    virtual ~IEocTournamentBotsEnsurerConsumer() = default;
    virtual void
    SetBotsInitializationEnsurer(std::shared_ptr<IEocTournamentBotsInitializationEnsurer> ensurer) = 0;
};

// Inherits the whole submission from the tiered base. The composer gives it the inner cloud, the
// score resolver and the model.
class EocTournamentScoreSubmitter final : public TieredTournament::TieredTournamentScoreSubmitterBase {
public:
    using TieredTournamentScoreSubmitterBase::TieredTournamentScoreSubmitterBase;
};

// Marks the cloud that belongs to this tournament, so that it can't be confused with another
// tiered cloud where one is asked for.
class IEocTournamentCloud : public virtual TieredTournament::ITieredTournamentCloud {};

// The listening side of the cloud, kept apart from the requests so that a listener needs no access
// to the calls. Both methods return a reference to a signal owned by the implementing object,
// which therefore has to outlive its use.
class IEocLeaderboardEvents {
public:
    virtual ~IEocLeaderboardEvents() = default;
    virtual Engine::Signal<>& LeaderboardUpdated() = 0;
    virtual Engine::Signal<>& Joined() = 0;
};

// Raises its events only after calls that succeeded.
class EocTournamentCloud final : public IEocTournamentCloud, public IEocLeaderboardEvents {
public:
    explicit EocTournamentCloud(
        std::shared_ptr<TieredTournament::ITieredTournamentCloud> tieredTournamentCloud)
        : tieredTournamentCloud(std::move(tieredTournamentCloud)) {}

    Fibers::Routine JoinTournament(StateRequestResult requestResult) override;
    Fibers::Routine SubmitScore(std::int32_t score, StateRequestResult requestResult) override;
    Fibers::Routine GetLeaderboard(LeaderboardResult requestResult) override;
    Fibers::Routine EndTournament(StateRequestResult requestResult) override;
    Engine::Signal<>& LeaderboardUpdated() override { return leaderboardUpdated_; }
    Engine::Signal<>& Joined() override { return joined_; }

private:
    // The cloud that does the work. Calls made on it directly bypass the signals below.
    std::shared_ptr<TieredTournament::ITieredTournamentCloud> tieredTournamentCloud;
    Engine::Signal<> leaderboardUpdated_, joined_;
};

// Counts progress and announces it. Progressed carries the amount added, so a listener that wants
// the total has to ask GetCurrentProgress.
class IEocTournamentLevelProgress {
public:
    virtual ~IEocTournamentLevelProgress() = default;
    virtual Engine::Signal<std::int32_t>& Progressed() = 0;
    virtual std::int32_t GetCurrentProgress() = 0;
    virtual void IncreaseProgress() = 0;
};

class EocTournamentLevelProgress final : public IEocTournamentLevelProgress {
public:
    explicit EocTournamentLevelProgress(
        std::shared_ptr<IEocTournamentFeatureDataProvider> featureDataProvider)
        : featureDataProvider(std::move(featureDataProvider)) {}
    Engine::Signal<std::int32_t>& Progressed() override { return progressed_; }
    // Reads the provider each time instead of keeping a copy, so changes made to the provider
    // elsewhere show up too.
    std::int32_t GetCurrentProgress() override { return featureDataProvider->Progress(); }
    void IncreaseProgress() override;

private:
    std::shared_ptr<IEocTournamentFeatureDataProvider> featureDataProvider;
    Engine::Signal<std::int32_t> progressed_;
};

// A won level of a joined, running tournament counts and is submitted; a win while the last
// submission still runs changes nothing.
class EocTournamentLevelCompleteProgressor final {
public:
    EocTournamentLevelCompleteProgressor(
        LevelAbstractions::ILevelSessionEvents& levelSessionEvents,
        std::shared_ptr<IEocTournamentActiveQuery> activeQuery,
        std::shared_ptr<TieredTournament::ITieredTournamentScoreSubmitter> scoreSubmitter,
        std::shared_ptr<IEocTournamentLevelProgress> eocTournamentLevelProgress,
        std::shared_ptr<IEocTournamentModel> eocTournamentModel,
        Fibers::FiberBucket bucket = Fibers::FiberBucket::Update);
    // Handles one final result. Results that are null, lost or outside a joined, running
    // tournament are ignored.
    void OnFinalResult(const std::shared_ptr<LevelAbstractions::ILevelSessionData>& levelSessionData);
    // Exposes the submission fiber. While anything runs on it, OnFinalResult ignores wins, so
    // other work started here would hold back progress.
    Fibers::Fiber& SubmissionFiber() { return fiber; }

private:
    bool ShouldProgress();

    std::shared_ptr<IEocTournamentActiveQuery> activeQuery;
    std::shared_ptr<TieredTournament::ITieredTournamentScoreSubmitter> scoreSubmitter;
    std::shared_ptr<IEocTournamentLevelProgress> eocTournamentLevelProgress;
    std::shared_ptr<IEocTournamentModel> eocTournamentModel;
    // Reused for each submission, and also serves as the busy flag: a new win needs it to be
    // terminated.
    Fibers::Fiber fiber;
    // Declared last and so destroyed first, before the fiber and the pointers that the handler
    // uses.
    Engine::Subscription finalResult_;
};

// The analytics event for a finished level. Its values are copied in at construction, so later
// changes to the model or the progress don't alter an event already created.
class EocTournamentLevelEndedEvent final : public TournamentCommon::TournamentBaseEvent {
public:
    static constexpr const char* Name = "eocTournamentLevelEnded";
    EocTournamentLevelEndedEvent(std::optional<std::string> tournamentId, std::string featureInstanceId,
                                 std::string levelSessionId, std::string result, std::int32_t progression,
                                 std::int32_t potentialTokenReward, std::int32_t tokenInventoryTotal,
                                 std::int32_t rewardSegment);
    std::string EventName() const override { return Name; }
    std::vector<KorvaneAnalytics::EventParameter> Parameters() const override;

    // The member names match the parameter names sent, but Parameters spells those out as
    // literals, so a new field must be added there as well.
    KorvaneAnalytics::RequiredParam<std::string> LevelSessionId;
    KorvaneAnalytics::RequiredParam<std::string> Result;
    KorvaneAnalytics::RequiredParam<std::int32_t> EocLevelProgression;
    KorvaneAnalytics::RequiredParam<std::int32_t> PotentialTokenReward;
    KorvaneAnalytics::RequiredParam<std::int32_t> TokenInventoryTotal;
    KorvaneAnalytics::RequiredParam<std::int32_t> RewardSegment;
};

class IEocTournamentAnalytics {
public:
    virtual ~IEocTournamentAnalytics() = default;
    // Logs whatever result it is given; choosing which levels to report is left to the caller,
    // here EocTournamentLevelAnalyticsLogger.
    virtual void LogLevelEnded(const LevelAbstractions::ILevelSessionData& data) = 0;
};

class EocTournamentAnalytics final : public IEocTournamentAnalytics {
public:
    EocTournamentAnalytics(std::shared_ptr<Analytics::IAnalytics> analytics,
                           std::shared_ptr<IEocTournamentModel> tournamentModel,
                           std::shared_ptr<IEocTournamentScoreResolver> scoreResolver,
                           std::shared_ptr<IEocTournamentRewardModel> rewardModel,
                           std::shared_ptr<IEocTournamentLevelProgress> eocTournamentLevelProgress)
        : analytics(std::move(analytics)), tournamentModel(std::move(tournamentModel)),
          scoreResolver(std::move(scoreResolver)), rewardModel(std::move(rewardModel)),
          eocTournamentLevelProgress(std::move(eocTournamentLevelProgress)) {}
    void LogLevelEnded(const LevelAbstractions::ILevelSessionData& data) override;

private:
    std::shared_ptr<Analytics::IAnalytics> analytics;
    std::shared_ptr<IEocTournamentModel> tournamentModel;
    std::shared_ptr<IEocTournamentScoreResolver> scoreResolver;
    std::shared_ptr<IEocTournamentRewardModel> rewardModel;
    std::shared_ptr<IEocTournamentLevelProgress> eocTournamentLevelProgress;
};

// Won levels of a joined player only.
class EocTournamentLevelAnalyticsLogger final {
public:
    // Subscribes during construction, so reporting starts as soon as the object exists. Its filter
    // differs from the progressor's: it tests neither the active state nor a running submission,
    // so a win can be logged without being counted.
    EocTournamentLevelAnalyticsLogger(LevelAbstractions::ILevelSessionEvents& levelSessionEvents,
                                      std::shared_ptr<IEocTournamentAnalytics> analytics,
                                      std::shared_ptr<IEocTournamentModel> eocTournamentModel);

private:
    std::shared_ptr<IEocTournamentAnalytics> analytics;
    std::shared_ptr<IEocTournamentModel> eocTournamentModel;
    // Destroyed before the two pointers above, which its handler reads.
    Engine::Subscription finalResult_;
};

// Does all its work in the constructor and leaves the results in its members. The two level
// handlers are owned here alone, so the composer has to be kept for as long as wins should be
// counted and reported.
class EocTournamentSystemComposer final : public SystemComposition::ISystemComposer {
public:
    EocTournamentSystemComposer(
        std::shared_ptr<TieredTournament::ITieredTournamentCloudRequestProvider> cloudRequestProvider,
        std::shared_ptr<Configuration::IConfigurationGetterFactory> configGetterFactory,
        std::shared_ptr<Korvane::IUserSettings> userSettings,
        std::shared_ptr<RuntimeTools::IInternetConnectionStatus> connectionStatus,
        std::shared_ptr<Analytics::IAnalytics> analytics,
        std::shared_ptr<ProfileSynchronization::IProfileAccess> account,
        std::shared_ptr<LevelAbstractions::ILevelSessionEvents> levelSessionEvents,
        std::shared_ptr<IEocTournamentActiveQuery> eocTournamentActiveQuery,
        std::shared_ptr<IEocTournamentFeatureDataProvider> featureDataProvider,
        std::shared_ptr<IEocTournamentScoreResolver> scoreResolver,
        std::shared_ptr<TournamentBots::ITournamentBots> tournamentBots,
        std::shared_ptr<IEocTournamentBotsEnsurerConsumer> eocTournamentBotsEnsurerConsumer);

    // Declared as interfaces, so users don't depend on the concrete classes chosen in the
    // constructor. The cloud and the leaderboard events are the same object behind two pointers.
    std::shared_ptr<IEocTournamentLevelProgress> eocTournamentLevelProgress;
    std::shared_ptr<IEocTournamentModel> eocTournamentModel;
    std::shared_ptr<IEocTournamentRewardModel> eocTournamentRewardModel;
    std::shared_ptr<IEocTournamentCloud> eocTournamentCloud;
    std::shared_ptr<IEocLeaderboardEvents> eocLeaderboardEvents;
    std::shared_ptr<IEocTournamentBotsDataInitializer> eocTournamentBotsDataInitializer;
    std::shared_ptr<IEocTournamentBotsInitializationEnsurer> eocTournamentBotsInitializationEnsurer;
    // What only the level-session subscriptions would keep alive.
    std::shared_ptr<TieredTournament::ITieredTournamentLeaderboardCache> leaderboardCache;
    std::unique_ptr<EocTournamentLevelCompleteProgressor> levelCompleteProgressor;
    std::unique_ptr<EocTournamentLevelAnalyticsLogger> levelAnalyticsLogger;

private:
    std::shared_ptr<LevelAbstractions::ILevelSessionEvents> levelSessionEvents_;
};

} // namespace KorvaneModules::EocTournament
