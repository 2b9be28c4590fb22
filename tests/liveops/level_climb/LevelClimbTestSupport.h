/*
 * Lets a test run the level climb classes in memory through one Package: the test sets public
 * fields on the doubles, runs a routine to its end, then reads the stored state, the request calls
 * and the analytics events. The doubles are shared by pointer, so a field changed in mid-test is
 * seen at the next call. A join or refresh goes through a selector that picks the local or the
 * server side; the server side ends in ScriptedRequests, whose answers must be queued beforehand.
 * Time stands still unless the test moves the clock or marks a timer as expired.
 */
#pragma once

// In-memory doubles of what the game gives the level climb package, and the package's parts
// wired as its system builder wires them, over a scripted server cloud.

#include "base/random/RandomFactories.h"
#include "core/fibers/Fiber.h"
#include "core/json/JsonText.h"
#include "foundation/runtime_tools/EngineWrappers.h"
#include "foundation/timers/TimeTracker.h"
#include "liveops/level_climb/LevelClimbModel.h"
#include "liveops/level_climb/LevelClimbServices.h"
#include "liveops/tournament_bots/TournamentBots.h"

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace LevelClimbTesting {

// Steps the routine on the caller's thread until it has ended, so its results can be checked on
// the next line. A routine that waits for something only the test could change would keep this
// loop going for good.
inline void RunRoutine(Fibers::Routine routine) {
    Fibers::Fiber fiber(std::move(routine));
    fiber.StepUntilTerminated();
}

// Reads work with or without an instance, but a setter called while `instance` is false does
// nothing, so tests can check that code copes with lost writes. Code under test goes through the
// accessors, while tests read and set `d` directly and pass by that check.
struct MemoryState final : KorvaneModules::LevelClimb::ILevelClimbPersistedState {
    bool instance = true;
    // The three id fields are optional here, but their getters turn an unset value into empty
    // text. Code under test therefore cannot tell a missing id from an empty one.
    KorvaneModules::LevelClimb::LevelClimbFeatureInstanceData d;
    // Counts writes through the LC_FIELD setters, even when the value does not change. The setters
    // of the id texts and ResetProgression do not add to it.
    int writes = 0;

    bool HasInstance() override { return instance; }
// Makes a getter and a setter for one stored value. The accessor's name and the field's name are
// separate arguments, so the two could differ, though they match in each use below. The type must
// equal the interface's return type, or `override` will not compile.
#define LC_FIELD(T, Name, Field)                                                                             \
    T Name() override { return d.Field; }                                                                    \
    void Set##Name(T v) override {                                                                           \
        if (instance) {                                                                                      \
            d.Field = v;                                                                                     \
            ++writes;                                                                                        \
        }                                                                                                    \
    }
    LC_FIELD(std::int32_t, Progression, Progression)
    LC_FIELD(std::int32_t, DefaultProgression, DefaultProgression)
    LC_FIELD(std::int32_t, Tier, Tier)
    LC_FIELD(std::int32_t, PreviousTier, PreviousTier)
    LC_FIELD(bool, StartedNextStage, StartedNextStage)
    LC_FIELD(std::int32_t, PositionOnTournamentEnd, PositionOnTournamentEnd)
    LC_FIELD(bool, HasShownRequirementsView, HasShownRequirementsView)
    LC_FIELD(KorvaneModules::LevelClimb::LevelClimbEndState, EndState, EndState)
    LC_FIELD(bool, HasUnsubmittedProgression, HasUnsubmittedProgression)
    LC_FIELD(bool, HasClaimedParticipationRewards, HasClaimedParticipationRewards)
    LC_FIELD(bool, ShouldEnd, ShouldEnd)
    LC_FIELD(std::int32_t, LevelReachedWhenJoining, LevelReachedWhenJoining)
#undef LC_FIELD
#define LC_TEXT(Name)                                                                                        \
    std::string Name() override { return d.Name.value_or(std::string()); }                                   \
    void Set##Name(std::string v) override {                                                                 \
        if (instance) d.Name = std::move(v);                                                                 \
    }
    LC_TEXT(CurrentTournamentId)
    LC_TEXT(TournamentBucketId)
    LC_TEXT(LastClaimedTournamentID)
#undef LC_TEXT
    void ResetProgression() override {
        // Goes back to the stored default, which need not be 0: with a DefaultProgression of 3, a
        // reset leaves 3.
        if (instance) d.Progression = d.DefaultProgression;
    }
};

// A tier of `levels` levels with the given reward sets and bots.
inline KorvaneModules::LevelClimb::LevelClimbTierData
MakeTier(std::int32_t index, std::int32_t levels,
         std::vector<KorvaneModules::LevelClimb::RewardSet> sets = {},
         std::vector<KorvaneModules::LevelClimb::LevelClimbBotsDistribution> bots = {}) {
    KorvaneModules::LevelClimb::LevelClimbTierData tier;
    // The index is only stored in the tier; its place in the list is up to the caller. The tests
    // here keep the two equal, so tier 0 comes first.
    tier.Tier = index;
    tier.Levels = levels;
    // With the default empty list there is nothing to draw from, so the tier gives no rank
    // rewards; likewise an empty bot list means a local climb without bots.
    tier.RewardSets = std::move(sets);
    tier.BotsDistribution = std::move(bots);
    return tier;
}

struct FeatureData final : KorvaneModules::LevelClimb::ILevelClimbFeatureDataRetriever {
    // With 3 winners, positions 0, 1 and 2 win and position 3 loses.
    std::int32_t winners = 3;
    std::vector<KorvaneModules::LevelClimb::LevelClimbTierData> tiers;
    // Chooses between the local and the server side. It is handed out anew at each call, so a test
    // can switch sides after the Package has been built.
    bool local = false;
    std::int32_t NumberOfWinners() override { return winners; }
    std::vector<KorvaneModules::LevelClimb::LevelClimbTierData> Tiers() override { return tiers; }
    bool LocalMode() override { return local; }
};

struct Config final : KorvaneModules::LevelClimb::ILevelClimbConfigProvider {
    bool enabled = true;
    std::int32_t progressToJoin = 0;
    // Empty by default, so the schedule's tiers from FeatureData are used. These matter only once
    // that list has been cleared.
    std::vector<KorvaneModules::LevelClimb::LevelClimbTierData> tiers;
    // Seconds between two server refreshes; it becomes the duration of the leaderboard's timer.
    std::int32_t minimumTime = 10;
    bool FeatureEnabled() override { return enabled; }
    std::int32_t ProgressRequiredToJoin() override { return progressToJoin; }
    std::vector<KorvaneModules::LevelClimb::LevelClimbTierData> Tiers() override { return tiers; }
    std::int32_t MinimumTimeBetweenUpdates() override { return minimumTime; }
    std::shared_ptr<KorvaneModules::TournamentCloud::TournamentRequestCachingSettings>
    TournamentRequestCachingSettings() override {
        return nullptr;
    }
};

struct Activation final : KorvaneModules::LevelClimb::ILevelClimbActiveFeatureQuerier {
    std::string id = "climb-7";
    bool active = true;
    // Set by hand and not worked out from `end` or the clock, so a test can have the feature close
    // before its end time or stay open after it.
    bool deactivate = false;
    // 10'000 seconds after the clock double's start. An answer ending at this same moment leaves
    // the climb running until the feature closes, while one ending a second earlier ends it.
    std::int64_t end = 1'700'010'000;
    // An inactive feature has an empty id, not a null or a stale one.
    std::string FeatureID() override { return active ? id : std::string(); }
    bool HasActiveFeature() override { return active; }
    bool ShouldDeactivateFeature() override { return deactivate; }
    std::int64_t GetEndTime() override { return end; }
};

struct MainLevels final : KorvaneModules::LevelClimb::ILevelClimbMainLevelsProgression {
    // Index 20 of 600 keeps clear of both edges used by the code under test: it is below 500, so
    // the level group is 0, and there is ample room for a 10-level tier before the last level.
    std::int32_t index = 20;
    std::int32_t total = 600;
    std::int32_t GetCurrentLevelIndex() override { return index; }
    std::int32_t GetTotalLevelCount() override { return total; }
};

struct Clock final : KorvaneModules::RuntimeTools::IKorvaneDateTime {
    // Moves only when a test adds to it, which makes time differences exact, such as the bots'
    // duration of 10'000.
    std::int64_t now = 1'700'000'000;
    System::DateTime UtcNow() const override { return System::DateTime::FromUnixTimeSeconds(now); }
};

struct Timer final : KorvaneModules::TimeTracking::ITimer {
    std::string id;
    std::int32_t duration = 0;
    // The one thing that ends this timer. Neither the clock nor the duration affects it, so a test
    // sets it to true to let the waiting time pass.
    bool expired = false;
    std::string GetIdentifier() const override { return id; }
    std::shared_ptr<KorvaneModules::TimeTracking::TimerData> GetData() const override { return nullptr; }
    // Takes over the new duration but leaves `expired` as it is, so a timer marked as expired
    // stays so after a restart.
    void Start(std::int32_t d) override { duration = d; }
    KorvaneModules::TimeTracking::UnixSeconds GetTimeStarted() const override { return {}; }
    std::int64_t GetTimePassedInSeconds() const override { return 0; }
    // There is nothing between the two ends: the time left is the whole duration or 0.
    std::int64_t GetTimeLeftInSeconds() const override { return expired ? 0 : duration; }
    std::int32_t GetDuration() const override { return duration; }
    bool HasExpired() const override { return expired; }
};

struct TimeTracker final : KorvaneModules::TimeTracking::ITimeTracker {
    std::map<std::string, std::shared_ptr<Timer>> timers;
    // The handler is dropped and the subscription is empty, so no one is told when a timer
    // expires. Code run over this double has to look at the timer itself.
    Engine::Subscription SubscribeTimerExpired(KorvaneModules::TimeTracking::TimerExpiredHandler) override {
        return {};
    }
    // Tells whether the timer is registered, not whether it is still running: an expired timer
    // counts until it is removed.
    bool HasTimer(const std::string& i) const override { return timers.count(i) != 0; }
    std::shared_ptr<KorvaneModules::TimeTracking::ITimer> GetTimer(const std::string& i) const override {
        auto it = timers.find(i);
        return it == timers.end() ? nullptr : it->second;
    }
    // Adding under an id in use replaces the timer with a fresh one that has not expired. A
    // pointer taken earlier then refers to the old object, so tests look the timer up again before
    // changing it.
    void AddTimer(const std::string& i, std::int32_t seconds) override {
        auto timer = std::make_shared<Timer>();
        timer->id = i;
        timer->duration = seconds;
        timers[i] = timer;
    }
    void RemoveTimer(const std::shared_ptr<KorvaneModules::TimeTracking::ITimer>& t) override {
        // Removal goes by the identifier, not by the object, so an outdated pointer also removes
        // the current timer of that name. The pointer must not be null.
        timers.erase(t->GetIdentifier());
    }
};

struct Bots final : KorvaneModules::TournamentBots::ITournamentBots {
    KorvaneModules::TournamentBots::BotList bots;
    // Keyed by the full bot id, such as "bot_0_steady". A bot without an entry scores 0, and the
    // scores stay when the bots are set up again.
    std::map<std::string, std::int32_t> scores;
    // Setup and score lookups share one list, so a test can check their order, for instance that
    // the bots exist before the first score is asked for.
    std::vector<std::string> journal;
    // -1 shows that no bots have been set up yet, as a real duration could be 0.
    std::int32_t lastDuration = -1;
    std::vector<KorvaneModules::TournamentBots::BotDistribution> lastDistribution;

    std::shared_ptr<const KorvaneModules::TournamentBots::TournamentBotConfiguration>
    GetCachedConfig() override {
        return nullptr;
    }
    void
    InitializeBotsForFeature(const std::string& feature,
                             const std::vector<KorvaneModules::TournamentBots::BotDistribution>& distribution,
                             std::int32_t duration) override {
        journal.push_back("init " + feature);
        lastDistribution = distribution;
        lastDuration = duration;
        // A new setup replaces the old bots and does not add to them. There is one list for all
        // features; the feature's name is used only in the journal.
        bots.clear();
        int n = 0;
        for (const auto& d : distribution)
            for (int i = 0; i < d.Count; ++i) {
                KorvaneModules::TournamentBots::TournamentBotPersistentData bot;
                // `n` runs on across the distributions, so ids stay unique within one setup. It is
                // raised here, between the id and the name: {"steady", 2} gives "bot_0_steady"
                // named "Bot 1" and "bot_1_steady" named "Bot 2".
                bot.Id = "bot_" + std::to_string(n++) + "_" + d.BotModelId.value_or("");
                bot.Name = "Bot " + std::to_string(n);
                bots.push_back(bot);
            }
    }
    void ClearBots(const std::string&) override { bots.clear(); }
    const KorvaneModules::TournamentBots::BotList* GetBotsForFeature(const std::string&) override {
        // No bots is reported as null and not as an empty list, so callers must check. The pointer
        // leads to the member itself, and its contents change with the next setup or clear.
        return bots.empty() ? nullptr : &bots;
    }
    std::int32_t GetJoinTimeStampForFeature(const std::string&) override { return 0; }
    std::int32_t GetBotScore(const std::string&, const std::string& botId) override {
        journal.push_back("score " + botId);
        // The count is checked first because operator[] would add an entry for each bot that was
        // merely asked about.
        return scores.count(botId) != 0 ? scores[botId] : 0;
    }
};

struct Connection final : KorvaneModules::RuntimeTools::IInternetConnectionStatus {
    // Online by default; when false, a join is refused with "Not online" before a request is
    // built.
    bool connected = true;
    bool IsConnected() const override { return connected; }
};

struct Skin final : KorvaneModules::LevelClimb::ILevelClimbSkinNameGetter {
    std::string GetSkinName() override { return "Default"; }
};

struct RecordingLogger final : KorvaneModules::LevelClimb::ILogger {
    // One list for all levels, which keeps their order, with a word in front to tell them apart. A
    // client error event becomes "client", its type and its message, parted by spaces, and tests
    // match on the start of that line.
    std::vector<std::string> lines;
    void Log(const std::string& m) override { lines.push_back("log " + m); }
    void Error(const std::string& m) override { lines.push_back("error " + m); }
    void Warning(const std::string& m) override { lines.push_back("warning " + m); }
    void LogClientErrorEvent(const std::string& t, const std::string& m) override {
        lines.push_back("client " + t + " " + m);
    }
};

struct NoProfiles final : KorvaneModules::TournamentCommon::ILeaderboardUserFactory {
    std::shared_ptr<KorvaneModules::TournamentCommon::ILeaderboardUser> MakeFromCachedLocalUser() override {
        // Fixed names without a profile: the local user is "Me" and anyone built from a profile is
        // "Them", whichever profile is passed in.
        return std::make_shared<KorvaneModules::TournamentCommon::LeaderboardUser>(nullptr, "Me");
    }
    std::shared_ptr<KorvaneModules::TournamentCommon::ILeaderboardUser>
    MakeFromProfile(const std::shared_ptr<KorvaneModules::TournamentCommon::IProfile>&) override {
        return std::make_shared<KorvaneModules::TournamentCommon::LeaderboardUser>(nullptr, "Them");
    }
    std::shared_ptr<KorvaneModules::TournamentCommon::ILeaderboardUser>
    MakeRandomNamedUser(const std::optional<std::string>& id) override {
        // The id itself is used as the name, so the result is predictable and a row's name can be
        // traced back to its id. Without an id it is "?".
        return std::make_shared<KorvaneModules::TournamentCommon::LeaderboardUser>(nullptr, id.value_or("?"));
    }
    std::shared_ptr<KorvaneModules::TournamentCommon::ILeaderboardUser> MakeFromCachedLocalTeam() override {
        // The climb is played by single users here, so this and the other two team methods have no
        // team to offer and return null.
        return nullptr;
    }
    std::shared_ptr<KorvaneModules::TournamentCommon::ILeaderboardUser>
    MakeFromTeam(const KorvaneModules::TournamentCloud::TournamentResponseTeam&) override {
        return nullptr;
    }
    std::shared_ptr<KorvaneModules::TournamentCommon::ILeaderboardUser>
    MakeRandomNamedTeam(const std::optional<std::string>&) override {
        return nullptr;
    }
};

// A server answer: rows of (profile, maxLevel, totalLevels, timestamp); the row of `own` is the
// player's.
class Answer final : public KorvaneModules::TournamentCloud::ITournamentResponse {
public:
    // Written in the order used by the tests: {"me", 7, 10, 9} is the player at 7 of 10 levels
    // with timestamp 9. The player has finished when the two level numbers are equal.
    struct Row {
        std::string profile;
        std::int32_t maxLevel, totalLevels;
        std::int64_t timestamp;
    };
    Answer(std::vector<Row> rows, const std::string& own, std::int32_t endAt,
           std::string tournamentId = "bucket-1",
           KorvaneModules::TournamentCloud::ReturnCode code =
               KorvaneModules::TournamentCloud::ReturnCode::NoError,
           std::optional<std::string> info = std::nullopt)
        : endAt_(endAt), tournamentId_(std::move(tournamentId)), code_(code), info_(std::move(info)) {
        // Filled through a pointer that can be changed and published at the end as a pointer to
        // const, so readers of the answer cannot alter the list.
        auto list = std::make_shared<KorvaneModules::TournamentCloud::EntryList>();
        for (const Row& r : rows) {
            auto row = std::make_shared<KorvaneModules::TournamentCloud::TournamentResponseEntry>();
            row->ProfileId = r.profile;
            (*row->ScoreObject)["maxLevel"] = r.maxLevel;
            (*row->ScoreObject)["totalLevels"] = r.totalLevels;
            (*row->ScoreObject)["timestamp"] = r.timestamp;
            // The own entry and the one in the list are the same object, so a change through one
            // shows in the other. If no profile matches, entry_ stays null, which is how tests
            // describe a player missing from the answer; if several match, the last one wins.
            if (r.profile == own) entry_ = row;
            list->push_back(row);
        }
        entries_ = list;
    }
    std::shared_ptr<const KorvaneModules::TournamentCloud::EntryList> Entries() const override {
        return entries_;
    }
    std::shared_ptr<const KorvaneModules::TournamentCloud::ProfileList> Profiles() const override {
        // Null, while the request wrapped around an answer gives an empty list instead. Code that
        // reads profiles from the raw answer has to expect this.
        return nullptr;
    }
    std::shared_ptr<KorvaneModules::TournamentCloud::TournamentResponseEntry> Entry() const override {
        return entry_;
    }
    std::optional<std::string> FeatureId() const override { return std::nullopt; }
    std::optional<std::string> ErrorInfo() const override { return info_; }
    KorvaneModules::TournamentCloud::ReturnCode GetReturnCode() const override { return code_; }
    // Unix seconds in 32 bits, to be compared with the feature's end, which is held in 64 bits.
    std::int32_t EndAt() const override { return endAt_; }
    // Zero and positive codes count as success and negative ones as failure. This is separate from
    // the request's own error, so a failed request can hold an answer that calls itself
    // successful.
    bool Success() const override { return static_cast<int>(code_) >= 0; }
    std::optional<std::string> TournamentId() const override { return tournamentId_; }
    std::shared_ptr<const KorvaneModules::TournamentCloud::EntryList> TeamsEntries() const override {
        return nullptr;
    }
    std::shared_ptr<const KorvaneModules::TournamentCloud::TeamList> Teams() const override {
        return nullptr;
    }
    std::optional<std::string> TeamTournamentId() const override { return std::nullopt; }
    KorvaneModules::TournamentCloud::PresentResponseResult PresentResult() const override {
        return KorvaneModules::TournamentCloud::PresentResponseResult::Presented;
    }

private:
    std::shared_ptr<const KorvaneModules::TournamentCloud::EntryList> entries_;
    std::shared_ptr<KorvaneModules::TournamentCloud::TournamentResponseEntry> entry_;
    std::int32_t endAt_;
    // The constructor fills this from a plain string, so it always holds a value. A missing
    // tournament is therefore shown by empty text and not by an unset optional.
    std::optional<std::string> tournamentId_;
    KorvaneModules::TournamentCloud::ReturnCode code_;
    std::optional<std::string> info_;
};

// A request that has run, with the error class it reports.
class Ran final : public KorvaneModules::TournamentCloud::ITournamentPresentRequest {
public:
    // The error is independent of the answer. Even a failed request needs an answer that is not
    // null, because the entry, entries and id methods read through it without a check.
    Ran(std::shared_ptr<Answer> answer, KorvaneModules::TournamentCloud::TournamentRequestError error =
                                            KorvaneModules::TournamentCloud::TournamentRequestError::NoError)
        : answer_(std::move(answer)), error_(error) {}
    std::string AnalyticsId() const override { return "req-1"; }
    // Looks at the request's error alone and ignores the return code inside the answer.
    bool HasError() const override {
        return error_ != KorvaneModules::TournamentCloud::TournamentRequestError::NoError;
    }
    KorvaneModules::TournamentCloud::TournamentRequestError Error() const override { return error_; }
    std::shared_ptr<KorvaneModules::TournamentCloud::ITournamentResponse> GetRawResponse() const override {
        return answer_;
    }
    // The outcome is fixed at construction and running changes nothing, so the same object can be
    // handed out and run many times.
    Fibers::Routine Run() override { co_return; }
    void OnExit() override {}
    std::shared_ptr<const KorvaneModules::TournamentCloud::ProfileList> Profiles() const override {
        // An empty list, so code can go through the profiles without a null check.
        return std::make_shared<const KorvaneModules::TournamentCloud::ProfileList>();
    }
    std::shared_ptr<const KorvaneModules::TournamentCloud::EntryList> Entries() const override {
        return answer_->Entries();
    }
    std::shared_ptr<KorvaneModules::TournamentCloud::TournamentResponseEntry> Entry() const override {
        return answer_->Entry();
    }
    std::optional<std::string> TournamentId() const override { return answer_->TournamentId(); }
    std::shared_ptr<const KorvaneModules::TournamentCloud::EntryList> TeamsEntries() const override {
        return nullptr;
    }
    std::shared_ptr<const KorvaneModules::TournamentCloud::TeamList> Teams() const override {
        return nullptr;
    }
    std::optional<std::string> TeamTournamentId() const override { return std::nullopt; }
    KorvaneModules::TournamentCloud::PresentResponseResult PresentResult() const override {
        return KorvaneModules::TournamentCloud::PresentResponseResult::Presented;
    }

private:
    std::shared_ptr<Answer> answer_;
    KorvaneModules::TournamentCloud::TournamentRequestError error_;
};

// The server's request factory, answering each kind from a queue (the last answer repeats).
struct ScriptedRequests final : KorvaneModules::TournamentCloud::ITournamentRequestFactory {
    // Keyed by the words passed to Next below, such as "join", "submit", "status" or "present". A
    // misspelt key is not reported: its queue is never read, and the intended kind gets the
    // default answer.
    std::map<std::string, std::deque<std::shared_ptr<Ran>>> answers;
    // Records a request when it is built, not when it is run, so a request that is built and then
    // dropped is listed too.
    std::vector<std::string> calls;
    // A join adds to both lists and a score submit to scoreParams only. The score of a combined
    // submit and status request is not kept, so positions in scoreParams do not match positions in
    // `calls`.
    std::vector<KorvaneModules::JSON::Hashtable> joinParams, scoreParams;

    // Serves each request kind the same way: note the call, then take the next answer. With
    // answers A and B queued, the calls get A, B, B and so on.
    std::shared_ptr<Ran> Next(const std::string& kind) {
        calls.push_back(kind);
        auto& queue = answers[kind];
        // A kind without a script still succeeds: no error, no rows, end time 0 and the default id
        // "bucket-1". A test that expects a failure has to queue it, and one that expects no call
        // has to check `calls`.
        if (queue.empty())
            return std::make_shared<Ran>(std::make_shared<Answer>(std::vector<Answer::Row>{}, "", 0));
        auto next = queue.front();
        // The last answer stays in the queue to be repeated. It is the same object each time, not
        // a copy.
        if (queue.size() > 1) queue.pop_front();
        return next;
    }
    std::shared_ptr<KorvaneModules::TournamentCloud::ITournamentStateRequest>
    BuildJoinRequest(std::string, KorvaneModules::JSON::Hashtable join, KorvaneModules::JSON::Hashtable score,
                     KorvaneModules::TournamentCloud::RequestPriority,
                     KorvaneModules::TournamentCloud::TournamentCloudApiVersion) override {
        joinParams.push_back(join);
        scoreParams.push_back(score);
        return Next("join");
    }
    std::shared_ptr<KorvaneModules::TournamentCloud::ITournamentStateRequest>
    BuildSubmitThenGetStatusRequest(std::string, KorvaneModules::JSON::Hashtable,
                                    KorvaneModules::TournamentCloud::RequestPriority,
                                    KorvaneModules::TournamentCloud::TournamentCloudApiVersion) override {
        return Next("submit-status");
    }
    std::shared_ptr<KorvaneModules::TournamentCloud::ITournamentRequest>
    BuildSubmitScoreRequest(std::string, KorvaneModules::JSON::Hashtable score,
                            KorvaneModules::TournamentCloud::RequestPriority,
                            KorvaneModules::TournamentCloud::TournamentCloudApiVersion) override {
        scoreParams.push_back(score);
        return Next("submit");
    }
    std::shared_ptr<KorvaneModules::TournamentCloud::ITournamentStateRequest>
    BuildStatusRequest(std::string, KorvaneModules::TournamentCloud::RequestPriority,
                       KorvaneModules::TournamentCloud::TournamentCloudApiVersion) override {
        return Next("status");
    }
    std::shared_ptr<KorvaneModules::TournamentCloud::ITournamentStateRequest>
    BuildTeamStatusRequest(std::string, KorvaneModules::TournamentCloud::RequestPriority,
                           KorvaneModules::TournamentCloud::TournamentCloudApiVersion) override {
        return Next("team-status");
    }
    std::shared_ptr<KorvaneModules::TournamentCloud::ITournamentPresentRequest>
    BuildPresentRequest(std::string, KorvaneModules::TournamentCloud::RequestPriority,
                        KorvaneModules::TournamentCloud::TournamentCloudApiVersion) override {
        return Next("present");
    }
    std::shared_ptr<KorvaneModules::TournamentCloud::ITournamentStateRequest>
    BuildUnclaimedRequest(std::string, KorvaneModules::TournamentCloud::RequestPriority,
                          KorvaneModules::TournamentCloud::TournamentCloudApiVersion) override {
        return Next("unclaimed");
    }
};

// The package's parts, wired as the builder wires them, over the doubles above.
struct Package {
    // Members are initialised in the order they are declared, and the later ones take the earlier
    // ones as constructor arguments. Moving one above something it uses would pass on a pointer
    // that has not been built yet.
    std::shared_ptr<MemoryState> state = std::make_shared<MemoryState>();
    std::shared_ptr<FeatureData> data = std::make_shared<FeatureData>();
    std::shared_ptr<Config> config = std::make_shared<Config>();
    std::shared_ptr<Activation> activation = std::make_shared<Activation>();
    std::shared_ptr<MainLevels> mainLevels = std::make_shared<MainLevels>();
    std::shared_ptr<Clock> clock = std::make_shared<Clock>();
    std::shared_ptr<TimeTracker> timers = std::make_shared<TimeTracker>();
    std::shared_ptr<Bots> botService = std::make_shared<Bots>();
    std::shared_ptr<Connection> connection = std::make_shared<Connection>();
    std::shared_ptr<RecordingLogger> logger = std::make_shared<RecordingLogger>();
    std::shared_ptr<ScriptedRequests> requests = std::make_shared<ScriptedRequests>();
    std::shared_ptr<KorvaneModules::Analytics::RecordingAnalytics> analytics =
        std::make_shared<KorvaneModules::Analytics::RecordingAnalytics>();

    std::shared_ptr<KorvaneModules::LevelClimb::LevelClimbEvents> events =
        std::make_shared<KorvaneModules::LevelClimb::LevelClimbEvents>();
    // Shares `state` and `events` with the other parts, so progress added here is visible in
    // state->d and raises the event that tests subscribe to.
    std::shared_ptr<KorvaneModules::LevelClimb::LevelClimbProgression> progression =
        std::make_shared<KorvaneModules::LevelClimb::LevelClimbProgression>(state, events);
    // Takes both sources of tiers; the schedule's list in `data` comes first and the
    // configuration's is used when that one is empty.
    std::shared_ptr<KorvaneModules::LevelClimb::LevelClimbTier> tier =
        std::make_shared<KorvaneModules::LevelClimb::LevelClimbTier>(state, config, data);
    std::shared_ptr<KorvaneModules::LevelClimb::LevelClimbTournamentLevel> level =
        std::make_shared<KorvaneModules::LevelClimb::LevelClimbTournamentLevel>(state, mainLevels, tier);
    // Holds the current leaderboard and, through `timers` and `config`, the wait between
    // refreshes. Both updaters share this one object, so tests find the result here whichever side
    // produced it.
    std::shared_ptr<KorvaneModules::LevelClimb::LevelClimbLeaderboard> leaderboard =
        std::make_shared<KorvaneModules::LevelClimb::LevelClimbLeaderboard>(timers, config);
    std::shared_ptr<KorvaneModules::LevelClimb::LevelClimbTournament> tournament =
        std::make_shared<KorvaneModules::LevelClimb::LevelClimbTournament>(activation, state, progression,
                                                                           tier, level, leaderboard, data);
    std::shared_ptr<KorvaneModules::LevelClimb::LevelClimbRequirements> requirements =
        std::make_shared<KorvaneModules::LevelClimb::LevelClimbRequirements>(state);
    // Uses the package's own seeded random source and not a double, so the set drawn for a given
    // tournament id is the same on each run.
    std::shared_ptr<KorvaneModules::LevelClimb::LevelClimbRewards> rewards =
        std::make_shared<KorvaneModules::LevelClimb::LevelClimbRewards>(
            state, tournament, tier, std::make_shared<KorvaneModules::Random::SeededRandomFactory>(), data);
    std::shared_ptr<KorvaneModules::LevelClimb::LevelClimbCloudParameterFactory> parameters =
        std::make_shared<KorvaneModules::LevelClimb::LevelClimbCloudParameterFactory>(progression, mainLevels,
                                                                                      tier);
    std::shared_ptr<NoProfiles> users = std::make_shared<NoProfiles>();
    std::shared_ptr<KorvaneModules::LevelClimb::LevelClimbJoinedEventJoinSource> joinSource =
        std::make_shared<KorvaneModules::LevelClimb::LevelClimbJoinedEventJoinSource>();
    // "level-climb" is the feature type sent with the plain joined event. Events about failed
    // requests carry "level-climb-tournament" instead, so the two must not be mixed up in
    // expectations.
    std::shared_ptr<KorvaneModules::LevelClimb::LevelClimbAnalytics> climbAnalytics =
        std::make_shared<KorvaneModules::LevelClimb::LevelClimbAnalytics>(
            analytics, activation, tournament, progression, tier, leaderboard, std::make_shared<Skin>(),
            joinSource, "level-climb", rewards);
    // Takes the analytics because a failed request is reported from here, once, and not by the
    // code that asked for it.
    std::shared_ptr<KorvaneModules::LevelClimb::LevelClimbTournamentCloud> serverCloud =
        std::make_shared<KorvaneModules::LevelClimb::LevelClimbTournamentCloud>(activation, requests,
                                                                                parameters, climbAnalytics);
    // Tied to serverCloud and not to the selector, as the choice of side is made one step earlier,
    // by the selector for updaters. No clock is passed, so the end of a server climb rests on the
    // answer's end time and the feature's state.
    std::shared_ptr<KorvaneModules::LevelClimb::LevelClimbLeaderboardUpdater> serverUpdater =
        std::make_shared<KorvaneModules::LevelClimb::LevelClimbLeaderboardUpdater>(
            tournament,
            std::make_shared<KorvaneModules::TournamentCommon::TournamentLeaderboardFactory>(
                std::make_shared<KorvaneModules::LevelClimb::LevelClimbLeaderboardEntryFactory>(), users,
                std::make_shared<KorvaneModules::LevelClimb::LevelClimbRankResolver>()),
            serverCloud, rewards, std::make_shared<KorvaneModules::LevelClimb::LevelClimbPositionResolver>(),
            std::make_shared<KorvaneModules::LevelClimb::LevelClimbCommandHandlerFakeUsersDummy>(),
            progression, leaderboard, config, logger);
    std::shared_ptr<KorvaneModules::LevelClimb::LevelClimbBots> bots =
        std::make_shared<KorvaneModules::LevelClimb::LevelClimbBots>(
            botService, activation, tier, clock,
            std::make_shared<KorvaneModules::LevelClimb::LevelClimbBotEntryBuilder>());
    std::shared_ptr<KorvaneModules::LevelClimb::LevelClimbMode> mode =
        std::make_shared<KorvaneModules::LevelClimb::LevelClimbMode>(data);
    // The local cloud is wrapped together with the bots. After a local join the bots are already
    // set up when the leaderboard is first built, so they appear in it from the start.
    std::shared_ptr<KorvaneModules::LevelClimb::LevelClimbBotsTournamentCloudDecorator> localCloud =
        std::make_shared<KorvaneModules::LevelClimb::LevelClimbBotsTournamentCloudDecorator>(
            std::make_shared<KorvaneModules::LevelClimb::LevelClimbLocalTournamentCloud>(parameters,
                                                                                         tournament, clock),
            bots);
    // Gets the clock, tier and bots because a local leaderboard is put together on the device from
    // the player's progress and the bots' scores, not read from a server.
    std::shared_ptr<KorvaneModules::LevelClimb::LevelClimbLocalLeaderboardUpdater> localUpdater =
        std::make_shared<KorvaneModules::LevelClimb::LevelClimbLocalLeaderboardUpdater>(
            localCloud, progression, tier, bots, leaderboard, tournament, rewards, users, clock);
    // The local side comes before the server side in the arguments, here and in the selector
    // below. Both selectors share one `mode`, so clouds and updaters change sides together.
    std::shared_ptr<KorvaneModules::LevelClimb::LevelClimbTournamentCloudSelector> cloud =
        std::make_shared<KorvaneModules::LevelClimb::LevelClimbTournamentCloudSelector>(mode, localCloud,
                                                                                        serverCloud);
    std::shared_ptr<KorvaneModules::LevelClimb::LevelClimbLeaderboardUpdaterSelector> updater =
        std::make_shared<KorvaneModules::LevelClimb::LevelClimbLeaderboardUpdaterSelector>(mode, localUpdater,
                                                                                           serverUpdater);
    // Gets the selectors and not one fixed side, so a join follows the local flag as it stands at
    // that moment. The references are filled by position, so their order has to match the
    // struct's.
    std::shared_ptr<KorvaneModules::LevelClimb::LevelClimbCloudControllerFactory> controllers =
        std::make_shared<KorvaneModules::LevelClimb::LevelClimbCloudControllerFactory>(
            KorvaneModules::LevelClimb::LevelClimbControllerReferences{
                activation, requirements, tournament, cloud, climbAnalytics, updater, connection, mode});
    std::shared_ptr<KorvaneModules::LevelClimb::LevelClimbSubmitController> submit =
        std::make_shared<KorvaneModules::LevelClimb::LevelClimbSubmitController>(activation, cloud, updater,
                                                                                 progression);

    // Runs after all parts are wired, which is fine because they read these values when called.
    // For the same reason tests change fields inside `state` or `data`: putting a new object into
    // the pointer would not reach the parts, which hold the old one.
    Package() {
        state->d.PositionOnTournamentEnd = -1;
        // Three tiers of 10 levels, so there is room to move up twice from tier 0, and no reward
        // sets or bots until a test adds them.
        data->tiers = {MakeTier(0, 10), MakeTier(1, 10), MakeTier(2, 10)};
    }

    // Joins; the join's text or "joined".
    std::string Join() {
        // The routine hands its results back through these two boxes: whether the join went
        // through and, if not, the text of the cause. "(no text)" stands for a refusal that gave
        // none, so a test does not mistake it for success.
        auto joined = std::make_shared<Fibers::EnumeratorResult<bool>>();
        auto error = std::make_shared<Fibers::EnumeratorResult<std::optional<std::string>>>();
        RunRoutine(controllers->CreateJoinController()->JoinIfNeeded(joined, error));
        return joined->value ? std::string("joined") : error->value.value_or("(no text)");
    }
    std::shared_ptr<KorvaneModules::TournamentCloud::ITournamentStateRequest> Refresh() {
        // The box stays empty when the updater asks for nothing, as within the minimum time
        // between refreshes. A null result therefore means that no status was fetched, while a
        // request that failed is not the same as null.
        auto box = std::make_shared<Fibers::EnumeratorResult<
            std::shared_ptr<KorvaneModules::TournamentCloud::ITournamentStateRequest>>>();
        RunRoutine(updater->UpdateLeaderboard(box));
        return box->value;
    }
    // Names in the order the events were recorded, with repeats kept, so comparing the whole list
    // also catches an event sent twice.
    std::vector<std::string> EventNames() const {
        std::vector<std::string> names;
        for (const auto& e : analytics->events)
            names.push_back(e->EventName());
        return names;
    }
    // Returns the value as JSON text, so a string comes with its quotes, "\"Submit\"", and a
    // number without them, "-1". The first event of that name having the parameter wins; clear the
    // recorded events before reading a later one.
    std::string Param(const std::string& eventName, const std::string& param) const {
        for (const auto& e : analytics->events)
            if (e->EventName() == eventName)
                for (const auto& p : e->Parameters())
                    if (p.name == param) return KorvaneModules::JSON::JsonText::Write(p.value);
        // A missing event and an event without the parameter give the same text. It has no quotes
        // around it, so it cannot be confused with a string value.
        return "(absent)";
    }
};

} // namespace LevelClimbTesting
