/*
 * Turns the events of a level session into analytics events: started, continued, and one of
 * completed, abandoned or failed. The logger subscribes in its constructor and keeps counters for
 * the running attempt, which the start of an attempt resets and later events report. Each event
 * gets its common fields from the session and its level info; the closing ones add figures from
 * the attempt record when there is one. The composer wraps the game core's boosters in a small
 * adapter and builds the logger, and the registration at the end describes the composer to the
 * container.
 */
#include "game/level_analytics/LevelAnalyticsLogger.h"

#include "base/logging/Log.h"
#include "base/reflection/TypeRegistry.h"
#include "core/analytics/IAnalytics.h"
#include "economy/booster_services/BoosterServices.h"
#include "game/attempt_record/MainLevelsAttemptCustomSessionData.h"
#include "game/gameboard_core/boosters/BoardBoosterInterfaces.h"
#include "game/gameboard_core/core/ILevelBoardStateReader.h"
#include "game/level_analytics/ILevelAnalyticsBoosters.h"
#include "game/level_analytics/LevelEvents.h"
#include "game/level_analytics/LogCategory.h"
#include "game/level_end_flow/ContinueServices.h"
#include "game/level_info/LevelInfo.h"
#include "levels/abstractions/LevelSession.h"

#include <algorithm>
#include <exception>

namespace Client::LevelAnalytics {

using KorvaneModules::KorvaneLogging::Log;
using KorvaneModules::LevelSessionRunner::LevelSessionResult;
using LevelSessionClient::LevelInfo;

namespace {

// Seconds come from the clock of the attempt; a clock set back never makes them negative.
std::int32_t Seconds(std::int32_t seconds) {
    return std::max<std::int32_t>(seconds, 0);
}

// Shared by the three closing events. Time and moves come from the attempt record, including the
// moves added by continues, while the booster and continue counts are passed in because the logger
// and the count reader hold them.
void FillEnded(LevelEndedEventBase& event, const MainLevelsAttemptCustomSessionData& record,
               std::int32_t inGameBoostersUsed, std::int32_t continuesUsed) {
    event.LevelSecondsPlayed = Seconds(record.TotalTimeInSeconds());
    event.MovesUsed = record.MovesUsed();
    event.MovesLeft = record.MovesLeft();
    event.InGameBoostersUsed = inGameBoostersUsed;
    event.MovesAddedByContinue = record.MovesAddedByContinue();
    event.ContinuesUsed = continuesUsed;
}

} // namespace

// The session events and the analytics are used without a check and must not be null. The other
// dependencies may be null, and what they would have supplied is then left out or counted as zero.
LevelAnalyticsLogger::LevelAnalyticsLogger(LevelAnalyticsDependencies dependencies)
    : d_(std::move(dependencies)) {
    auto& events = *d_.levelSessionEvents;
    // The handlers capture a bare this, so each returned handle is kept in a member and shares the
    // logger's lifetime.
    finalResult_ = events.AddFinalResult([this](const SessionData& data) { OnFinalResult(data); });
    attemptStarted_ = events.AddAttemptStarted([this](const SessionData& data) { OnAttemptStarted(data); });
    continue_ = events.AddContinue([this](const SessionData& data) { OnContinue(data); });
    // Only closes the counting window. The counters keep their values until the next attempt
    // starts, and OnFinalResult does not look at the flag, so the final event is complete whether
    // it comes before or after this one.
    sessionEnded_ = events.AddSessionEnded([this](const SessionData&) { attemptActive_ = false; });
    if (d_.continueEvents != nullptr)
        continuePurchased_ = d_.continueEvents->SubscribeContinuePurchased([this] { OnContinuePurchased(); });
    if (d_.boosters != nullptr) {
        // The booster events are fetched once, here, unlike the selector, which is asked for anew
        // at each attempt.
        if (auto boosterEvents = d_.boosters->Events()) {
            boosterActivated_ = boosterEvents->BoosterActivated().Subscribe([this](const auto&) {
                // Each activation counts as one, whatever booster it was; those outside an attempt
                // are ignored.
                if (attemptActive_) ++inGameBoostersUsed_;
            });
        }
    }
}

// Expects a session that is not null, which the handlers check first. It also reads
// preGameBoostersUsed_, so that has to be set for the attempt before the first event is filled.
void LevelAnalyticsLogger::FillCommon(LevelEventBase& event, const SessionData& data) const {
    event.LevelSessionId = data->SessionId();
    const auto& context = data->Context();
    event.LevelType = context.LevelType();
    event.Difficulty = context.Difficulty();
    event.FlowContext = context.FlowContext();
    auto info = data->GetCustomData<LevelInfo>();
    if (info == nullptr) {
        Log::Error(Logging::LogCategory::Instance(), [&] {
            return "Level session " + data->SessionId() + " carries no level info: logged without it";
        });
        info = std::make_shared<LevelInfo>(LevelInfo::Values{});
    }
    event.LevelNumber = info->HumanLevelNumber();
    event.LevelFilename = info->LevelFilename();
    event.IsLooping = info->IsLooping();
    event.LevelDatabaseRevision = info->DatabaseRevision();
    event.ConsecutiveWinsAtLevelStart = info->ConsecutiveWinsAtLevelStart();
    event.ExpectedAttempts = static_cast<double>(info->ExpectedAttempts());
    event.AttemptNumber = info->AttemptNumber();
    event.PreGameBoostersUsed = preGameBoostersUsed_;
    event.TrackId = info->TrackId();
    event.SuperMagicEnabled = info->SuperMagicEnabled();
    event.MovesAdjusted = info->MovesAdjusted();
}

// Starts the counting for an attempt. The state is reset before the event is built, since
// FillCommon reports the number of boosters chosen before the level.
void LevelAnalyticsLogger::OnAttemptStarted(const SessionData& data) {
    if (data == nullptr) return;
    std::shared_ptr<KorvaneModules::Boosters::IBoosterSelector> selector =
        d_.boosters != nullptr ? d_.boosters->Selector() : nullptr;
    // Taken once at the start and kept for the attempt's later events, so a selection that changes
    // afterwards does not alter them. Three selected boosters give 3; no selector gives 0.
    preGameBoostersUsed_ =
        selector != nullptr ? static_cast<std::int32_t>(selector->GetSelectedBoosters().size()) : 0;
    movesAddedByContinue_ = 0;
    inGameBoostersUsed_ = 0;
    // From here on, booster activations and continue purchases are counted.
    attemptActive_ = true;

    auto event = std::make_shared<LevelStartedEvent>();
    FillCommon(*event, data);
    // Looked up again because FillCommon does not return the info it used. Without info the field
    // keeps its default.
    if (auto info = data->GetCustomData<LevelInfo>())
        event->MovesAdjustmentPerId = info->MovesAdjustmentPerId();
    d_.analytics->LogEvent(std::move(event));
}

// Adds up the moves bought during the attempt. Two purchases worth 5 moves each bring the sum to
// 10, which the next continued event reports. Does nothing outside an attempt or when the reason
// or the reward cannot be looked up.
void LevelAnalyticsLogger::OnContinuePurchased() {
    if (!attemptActive_ || d_.askForContinueReasonState == nullptr || d_.continueRewardDataGetter == nullptr)
        return;
    // Read before the try block so that the error message can still name the reason.
    const std::string reason = d_.askForContinueReasonState->GetReason();
    try {
        auto reward = d_.continueRewardDataGetter->GetForReason(reason);
        // A null reward adds nothing and is not logged as an error; only an exception is.
        if (reward != nullptr) movesAddedByContinue_ += reward->GetMovesToAdd();
    } catch (const std::exception& failure) {
        // The continue goes on; only its moves stay out of the count.
        Log::Error(Logging::LogCategory::Instance(), [&] {
            return "No continue reward for reason '" + reason +
                   "', its moves are not counted: " + failure.what();
        });
    }
}

// Reports the state at the moment of the continue. The added moves are the sum so far, so a
// purchase is included only if its handler ran before this one.
void LevelAnalyticsLogger::OnContinue(const SessionData& data) {
    if (data == nullptr) return;
    auto event = std::make_shared<LevelContinuedEvent>();
    FillCommon(*event, data);
    // Moves are read from the live board here, whereas the closing events take them from the
    // attempt record. Without a reader both fields keep their defaults.
    if (d_.boardStateReader != nullptr) {
        event->MovesUsed = d_.boardStateReader->GetMovesUsed();
        event->MovesLeft = d_.boardStateReader->GetMovesLeft();
    }
    event->InGameBoostersUsed = inGameBoostersUsed_;
    event->MovesAddedByContinue = movesAddedByContinue_;
    event->ContinuesUsed = d_.continueCountReader != nullptr ? d_.continueCountReader->GetContinueCount() : 0;
    d_.analytics->LogEvent(std::move(event));
}

// Picks exactly one closing event. Completion is tested first and wins over whatever the record
// says; abandonment needs a record with that result; everything else is a failure, including a
// session that was not completed and has no record.
void LevelAnalyticsLogger::OnFinalResult(const SessionData& data) {
    if (data == nullptr) return;
    const auto record = data->GetCustomData<MainLevelsAttemptCustomSessionData>();
    const std::int32_t continuesUsed =
        d_.continueCountReader != nullptr ? d_.continueCountReader->GetContinueCount() : 0;
    if (data->CompletedLevel()) {
        auto event = std::make_shared<LevelCompletedEvent>();
        FillCommon(*event, data);
        // Without a record the event still goes out, with its common fields only.
        if (record != nullptr) {
            FillEnded(*event, *record, inGameBoostersUsed_, continuesUsed);
            // The same clamped value that FillEnded has put into LevelSecondsPlayed: a record of
            // 90 seconds gives 90 in both, one of -5 gives 0 in both.
            event->TotalTimeInSeconds = Seconds(record->TotalTimeInSeconds());
            event->TimeLeftInSeconds = 0;
        }
        d_.analytics->LogEvent(std::move(event));
    } else if (record != nullptr && record->Result() == LevelSessionResult::AbandonedInAttempt) {
        auto event = std::make_shared<LevelAbandonedEvent>();
        FillCommon(*event, data);
        // The record was tested in the condition above, so it can be dereferenced here without
        // another check.
        FillEnded(*event, *record, inGameBoostersUsed_, continuesUsed);
        d_.analytics->LogEvent(std::move(event));
    } else {
        auto event = std::make_shared<LevelFailedEvent>();
        FillCommon(*event, data);
        if (record != nullptr) {
            FillEnded(*event, *record, inGameBoostersUsed_, continuesUsed);
            // The reason exists only in the record, so a failure without one is logged with the
            // field at its default.
            event->FailedReason = record->FailedReason();
        }
        d_.analytics->LogEvent(std::move(event));
    }
}

namespace {

// The game core's boosters as the logger reads them.
class GameCoreLevelAnalyticsBoosters final : public ILevelAnalyticsBoosters {
public:
    // Expects boosters that are not null; AdaptBoosters sees to that.
    explicit GameCoreLevelAnalyticsBoosters(
        std::shared_ptr<BrisevaleGameboardGameCore::IBrisevaleGameboardGameCoreBoosters> boosters)
        : boosters_(std::move(boosters)) {}
    // Forwards on each call and caches nothing, so the logger gets the selector that the game core
    // has at that moment.
    std::shared_ptr<KorvaneModules::Boosters::IBoosterSelector> Selector() override {
        return boosters_->Selector();
    }
    std::shared_ptr<KorvaneModules::Boosters::IBoosterEvents> Events() override {
        return boosters_->Events();
    }

private:
    std::shared_ptr<BrisevaleGameboardGameCore::IBrisevaleGameboardGameCoreBoosters> boosters_;
};

std::shared_ptr<ILevelAnalyticsBoosters>
AdaptBoosters(std::shared_ptr<BrisevaleGameboardGameCore::IBrisevaleGameboardGameCoreBoosters> boosters) {
    // Null stays null, because the logger tests the adapter's pointer. A wrapper around null would
    // pass that test and then fail on the first call.
    if (!boosters) return nullptr;
    return std::make_shared<GameCoreLevelAnalyticsBoosters>(std::move(boosters));
}

} // namespace

// The dependencies are filled by position, so this order must follow the fields of
// LevelAnalyticsDependencies. Creating the logger subscribes it, and logger_ keeps it alive.
LevelAnalyticsSystemComposer::LevelAnalyticsSystemComposer(
    std::shared_ptr<KorvaneModules::LevelAbstractions::ILevelSessionEvents> levelSessionEvents,
    std::shared_ptr<KorvaneModules::Analytics::IAnalytics> analytics,
    std::shared_ptr<BrisevaleGameboardGameCore::IBrisevaleGameboardGameCoreBoosters> boosters,
    std::shared_ptr<BrisevaleGameboardGameCore::ILevelBoardStateReader> boardStateReader,
    std::shared_ptr<LevelEndFlow::IContinueEvents> continueEvents,
    std::shared_ptr<LevelEndFlow::IContinueRewardDataGetter> continueRewardDataGetter,
    std::shared_ptr<LevelEndFlow::IAskForContinueReasonState> askForContinueReasonState,
    std::shared_ptr<LevelEndFlow::IContinueCountReader> continueCountReader)
    : logger_(std::make_shared<LevelAnalyticsLogger>(LevelAnalyticsDependencies{
          std::move(levelSessionEvents), std::move(analytics), AdaptBoosters(std::move(boosters)),
          std::move(boardStateReader), std::move(continueEvents), std::move(continueRewardDataGetter),
          std::move(askForContinueReasonState), std::move(continueCountReader)})) {}

void RegisterLevelAnalyticsTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry) {
    using namespace KorvaneModules;
    // The constructor's types and the parameter names must stay in the same order as the
    // composer's signature. The mock composer is registered beside it with a constructor that
    // takes nothing.
    auto package = registry.Assembly("LevelAnalytics");
    package.Interface<BrisevaleGameboardGameCore::ILevelBoardStateReader>(
        "BrisevaleGameboardGameCore.ILevelBoardStateReader");
    package.Class<LevelAnalyticsSystemComposer>("Client.LevelAnalytics.LevelAnalyticsSystemComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<LevelAbstractions::ILevelSessionEvents>,
                     std::shared_ptr<Analytics::IAnalytics>,
                     std::shared_ptr<BrisevaleGameboardGameCore::IBrisevaleGameboardGameCoreBoosters>,
                     std::shared_ptr<BrisevaleGameboardGameCore::ILevelBoardStateReader>,
                     std::shared_ptr<LevelEndFlow::IContinueEvents>,
                     std::shared_ptr<LevelEndFlow::IContinueRewardDataGetter>,
                     std::shared_ptr<LevelEndFlow::IAskForContinueReasonState>,
                     std::shared_ptr<LevelEndFlow::IContinueCountReader>>(
            {.Parameters = {"levelSessionEvents", "analytics", "boosters", "boardStateReader",
                            "continueEvents", "continueRewardDataGetter", "askForContinueReasonState",
                            "continueCountReader"}});
    package
        .Class<TemplateMockLevelAnalyticsSystemComposer>(
            "Client.LevelAnalytics.TemplateMockLevelAnalyticsSystemComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor();
}

} // namespace Client::LevelAnalytics
