/*
 * Counts attempts and win streaks from level events and finds attempts that an earlier run never
 * finished. The composer makes one tracker and subscribes it to level starts, results and boot
 * completion. Each handler fetches the saved record through State, changes it, saves it and only
 * then tells observers. The LevelAttemptEnded mark links one run to the next: an attempt start
 * clears it, a result normally sets it, and a boot that finds it still clear reports a lost
 * attempt.
 */
#include "liveops/level_streak/LevelStreakTracking.h"

#include "base/reflection/TypeRegistry.h"
#include "foundation/lifecycle/IApplicationLifeCycleEvents.h"
#include "liveops/level_streak/LevelStreakTrackingState.h"
#include "platform/engine/storage/WriteProbe.h"
#include "platform/system/Clock.h"
#include "platform/system/DateTime.h"
#include "services/crash_recovery/CrashRecovery.h"
#include "services/user_settings/UserSettingsGetters.h"

#include <algorithm>

namespace KorvaneModules::LevelStreakTracking {

// Turns the session's attempt starts into a signal without arguments. The handler captures this,
// so the object must stay in place while the subscription is live.
DefaultLevelAttemptStartedEventInvoker::DefaultLevelAttemptStartedEventInvoker(
    LevelAbstractions::ILevelSessionEvents& levelSessionEvents) {
    attemptStarted_ = levelSessionEvents.AddAttemptStarted(
        [this](const std::shared_ptr<LevelAbstractions::ILevelSessionData>&) {
            // Raised even when the session data is null, whereas the tracker's own start handler
            // skips null data. Such a start clears the open-attempt mark but counts no attempt.
            levelAttemptStarted_.Raise();
        });
}

// The settings getter, the settings store, the level number source and the clock may each be null;
// the methods that use them check first.
LevelStreakTracker::LevelStreakTracker(
    std::shared_ptr<Korvane::IUserSettingsGetter<LevelStreakTrackingState>> settingsGetter,
    std::shared_ptr<Korvane::IUserSettings> userSettings, std::shared_ptr<CrashRecovery::ICrashService>,
    std::shared_ptr<ILevelSessionDataForLevelStreakTracking> levelSessionDataForLevelStreakTracking,
    std::shared_ptr<const System::IClock> clock)
    : settingsGetter(std::move(settingsGetter)), userSettings(std::move(userSettings)),
      levelSessionDataForLevelStreakTracking(std::move(levelSessionDataForLevelStreakTracking)),
      clock_(std::move(clock)) {}

// Call once per tracker: a second call would add every handler again, and each attempt and result
// would be counted twice.
void LevelStreakTracker::Subscribe(
    LevelAbstractions::ILevelSessionEvents& levelSessionEvents,
    ApplicationLifeCycle::IApplicationLifeCycleEvents& applicationLifeCycleEvents,
    ILevelAttemptStartedEventInvoker& levelAttemptStartedEventInvoker) {
    subscriptions_.push_back(levelSessionEvents.AddAttemptStarted(
        [this](const std::shared_ptr<LevelAbstractions::ILevelSessionData>& data) {
            if (data) OnAttemptStarted(*data);
        }));
    subscriptions_.push_back(levelSessionEvents.AddFinalResult(
        [this](const std::shared_ptr<LevelAbstractions::ILevelSessionData>& data) {
            if (data) OnFinalResult(*data);
        }));
    subscriptions_.push_back(
        applicationLifeCycleEvents.BootCompleted().Subscribe([this] { OnBootCompleted(); }));
    // Kept apart from the counting handler above because an injected invoker may signal a start at
    // another moment than the level session does.
    subscriptions_.push_back(levelAttemptStartedEventInvoker.LevelAttemptStarted().Subscribe(
        [this] { OnLevelAttemptStartedForIncompleteLevelAttemptHandling(); }));
}

// Gives the record that all handlers and getters share. The fallback is made once and then kept,
// so counts add up between calls instead of starting from zero each time; it is mutable because
// the const getters may be the first to need it.
std::shared_ptr<LevelStreakTrackingState> LevelStreakTracker::State() const {
    std::shared_ptr<LevelStreakTrackingState> state = settingsGetter ? settingsGetter->Get() : nullptr;
    if (state) return state;
    // A store without the provider still counts, for this run only.
    if (!unsaved_) unsaved_ = std::make_shared<LevelStreakTrackingState>();
    return unsaved_;
}

// Stamps the record before storing it, because MergeFromOther picks the surviving copy by this
// time. The boot handler stores without the stamp, so merely starting the program does not make a
// copy look newer.
void LevelStreakTracker::Save(LevelStreakTrackingState& state) {
    const System::DateTime now = clock_ ? clock_->UtcNow() : System::DateTime::UtcNow();
    state.Timestamp = now.ToUnixTimeSeconds();
    if (userSettings) userSettings->SaveLocalSettings();
}

std::int32_t LevelStreakTracker::CurrentLevelAttempts() const {
    return State()->AttemptsOnCurrentLevel;
}
std::int32_t LevelStreakTracker::CurrentWinStreak() const {
    return State()->CurrentWinStreak;
}
std::int32_t LevelStreakTracker::LongestWinStreak() const {
    return State()->LongestWinStreak;
}
std::int32_t LevelStreakTracker::TotalFirstAttemptWins() const {
    return State()->TotalFirstAttemptWins;
}
std::int32_t LevelStreakTracker::CurrentFirstAttemptStreak() const {
    return State()->CurrentFirstAttemptStreak;
}
std::int32_t LevelStreakTracker::LongestFirstAttemptStreak() const {
    return State()->LongestFirstAttemptStreak;
}

// Ignores null and an observer already in the list, compared by pointer, so nobody is told twice
// about one lost attempt. The shared pointer keeps the observer alive as long as the tracker.
void LevelStreakTracker::Register(std::shared_ptr<IIncompleteLevelAttemptsObserver> observer) {
    if (!observer) return;
    if (std::find(incompleteLevelAttemptObservers.begin(), incompleteLevelAttemptObservers.end(), observer) ==
        incompleteLevelAttemptObservers.end())
        incompleteLevelAttemptObservers.push_back(std::move(observer));
}

// Follows the same rules as the overload above, with a separate list: an object that implements
// both interfaces has to register for each.
void LevelStreakTracker::Register(std::shared_ptr<ILevelStreakTrackingFinalResultObserver> observer) {
    if (!observer) return;
    if (std::find(finalResultObservers.begin(), finalResultObservers.end(), observer) ==
        finalResultObservers.end())
        finalResultObservers.push_back(std::move(observer));
}

void LevelStreakTracker::OnAttemptStarted(const LevelAbstractions::ILevelSessionData& data) {
    // Without a level number source every attempt counts as level 0, which is also the number in a
    // fresh record, so the attempts simply add up.
    const std::int32_t level = levelSessionDataForLevelStreakTracking
                                   ? levelSessionDataForLevelStreakTracking->GetHumanLevelNumber(data)
                                   : 0;
    auto state = State();
    // Two starts on level 12 give 1 and then 2 attempts, and a start on level 13 gives 1 again.
    // Going back to 12 also gives 1, since only the latest level is remembered.
    if (level == state->CurrentLevelNumber) {
        ++state->AttemptsOnCurrentLevel;
    } else {
        state->CurrentLevelNumber = level;
        state->AttemptsOnCurrentLevel = 1;
    }
    Save(*state);
}

void LevelStreakTracker::OnLevelAttemptStartedForIncompleteLevelAttemptHandling() {
    auto state = State();
    // Saved at the start rather than at the end, so that a run killed inside the level leaves the
    // open mark on disk for the next boot to find.
    state->LevelAttemptEnded = false;
    Save(*state);
}

// With a win streak of 4 and a longest of 4, a win makes both 5; a loss then sets the current one
// to 0 and leaves the longest at 5. A loss also keeps the attempt count, so the next start on that
// level makes it 2 and a win there ends the first-attempt streak.
void LevelStreakTracker::OnFinalResult(const LevelAbstractions::ILevelSessionData& data) {
    auto state = State();
    if (data.CompletedLevel()) {
        state->CurrentWinStreak += 1;
        state->LongestWinStreak = std::max(state->LongestWinStreak, state->CurrentWinStreak);
        // Exactly one: a level replayed after a win starts again from no attempts.
        if (state->AttemptsOnCurrentLevel == 1) {
            state->TotalFirstAttemptWins += 1;
            state->CurrentFirstAttemptStreak += 1;
            state->LongestFirstAttemptStreak =
                std::max(state->LongestFirstAttemptStreak, state->CurrentFirstAttemptStreak);
        } else {
            state->CurrentFirstAttemptStreak = 0;
        }
        state->AttemptsOnCurrentLevel = 0;
    } else {
        // The first-attempt run breaks only when the level is won on a later attempt.
        state->CurrentWinStreak = 0;
    }
    // Normally true. If this run's boot put off telling an older open attempt, the mark stays
    // false, so a later save that does reach the disk cannot close that attempt before a boot has
    // told it.
    state->LevelAttemptEnded = !leftForALaterStart_;
    Save(*state);
    // A copy: an observer may register another while it is told.
    const auto observers = finalResultObservers;
    for (const auto& observer : observers)
        observer->HandleFinalResult(*state);
}

// Must run before the first attempt of the run starts, since that start clears the same mark and
// would look like an attempt left open earlier.
void LevelStreakTracker::OnBootCompleted() {
    auto state = State();
    // A fresh record has LevelAttemptEnded false, which reads as an open attempt. Without this
    // branch a new player would be told of a lost level that was never played.
    if (!state->IsInitialized) {
        // The first boot with this record: nothing was left open that anyone could know of.
        state->IsInitialized = true;
        state->LevelAttemptEnded = true;
        if (userSettings) userSettings->SaveLocalSettings();
        return;
    }
    if (state->LevelAttemptEnded) return;
    // Told now, on a folder that takes no writes, the attempt would stay open on disk and be told
    // again at the next start, which loses the same runs and lives once more: that start tells it.
    if (Engine::WriteProbe::Refused()) {
        leftForALaterStart_ = true;
        return;
    }
    // However the run ended inside the level, killed or crashed (this desktop cannot tell the two
    // apart), the attempt is told now: the lives, the win streak and the level rush count it as a
    // lost level at this start too.
    state->LevelAttemptEnded = true;
    // Stored before the observers are told, so that a run that dies while telling them does not
    // report the same attempt again at the next boot.
    if (userSettings) userSettings->SaveLocalSettings();
    // Copied because a registration during the loop could reallocate the vector and invalidate its
    // iterators.
    const auto observers = incompleteLevelAttemptObservers;
    for (const auto& observer : observers)
        observer->HandleIncompleteLevelAttempt();
}

// The session events, the life cycle events and the getter factory are dereferenced unchecked, so
// they must not be null. The invoker is kept as a member because the tracker receives only a
// reference to it.
LevelStreakTrackingSystemComposer::LevelStreakTrackingSystemComposer(
    std::shared_ptr<LevelAbstractions::ILevelSessionEvents> levelSessionEvents,
    std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents> applicationLifeCycleEvents,
    std::shared_ptr<Korvane::IUserSettingsGetterFactory> userSettingsGetterFactory,
    std::shared_ptr<Korvane::IUserSettings> userSettings,
    std::shared_ptr<CrashRecovery::ICrashService> crashReporter,
    std::shared_ptr<ILevelSessionDataForLevelStreakTracking> levelSessionDataForLevelStreakTracking,
    std::shared_ptr<ILevelAttemptStartedEventInvoker> levelAttemptStartedEventInvoker)
    : invoker_(std::move(levelAttemptStartedEventInvoker)) {
    // Made first, so that it hears an attempt start before the tracker counts it.
    if (!invoker_) invoker_ = std::make_shared<DefaultLevelAttemptStartedEventInvoker>(*levelSessionEvents);
    auto tracker = std::make_shared<LevelStreakTracker>(
        userSettingsGetterFactory->GetUserSettings<LevelStreakTrackingState>(), std::move(userSettings),
        std::move(crashReporter), std::move(levelSessionDataForLevelStreakTracking));
    tracker->Subscribe(*levelSessionEvents, *applicationLifeCycleEvents, *invoker_);
    // All three fields share one tracker, so observers registered through the later two hear about
    // the same counters that the first one reads.
    levelStreakTracking = tracker;
    incompleteLevelAttemptsObserverRegisterer = tracker;
    levelStreakTrackingFinalResultObserverRegisterer = tracker;
}

// Makes the interfaces and the composer known to the registry by name. The parameter names follow
// the order of the constructor's types, so a change to one list needs the same change in the
// other.
void RegisterLevelStreakTrackingTypes(ReflectionUtilities::TypeRegistry& registry) {
    auto package = registry.Assembly("com.zarozudidado.levelstreak");
    package.Interface<ILevelStreakTracking>("KorvaneModules.LevelStreakTracking.ILevelStreakTracking");
    package.Interface<IIncompleteLevelAttemptsObserverRegisterer>(
        "KorvaneModules.LevelStreakTracking.IIncompleteLevelAttemptsObserverRegisterer");
    package.Interface<ILevelStreakTrackingFinalResultObserverRegisterer>(
        "KorvaneModules.LevelStreakTracking.ILevelStreakTrackingFinalResultObserverRegisterer");
    package.Interface<ILevelAttemptStartedEventInvoker>(
        "KorvaneModules.LevelStreakTracking.ILevelAttemptStartedEventInvoker");
    package
        .Class<LevelStreakTrackingSystemComposer>(
            "KorvaneModules.LevelStreakTracking.LevelStreakTrackingSystemComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<LevelAbstractions::ILevelSessionEvents>,
                     std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents>,
                     std::shared_ptr<Korvane::IUserSettingsGetterFactory>,
                     std::shared_ptr<Korvane::IUserSettings>, std::shared_ptr<CrashRecovery::ICrashService>,
                     std::shared_ptr<ILevelSessionDataForLevelStreakTracking>,
                     std::shared_ptr<ILevelAttemptStartedEventInvoker>>(
            {.Parameters = {"levelSessionEvents", "applicationLifeCycleEvents", "userSettingsGetterFactory",
                            "userSettings", "crashReporter", "levelSessionDataForLevelStreakTracking",
                            "levelAttemptStartedEventInvoker"}})
        .Field("levelStreakTracking", &LevelStreakTrackingSystemComposer::levelStreakTracking)
        .Field("incompleteLevelAttemptsObserverRegisterer",
               &LevelStreakTrackingSystemComposer::incompleteLevelAttemptsObserverRegisterer)
        .Field("levelStreakTrackingFinalResultObserverRegisterer",
               &LevelStreakTrackingSystemComposer::levelStreakTrackingFinalResultObserverRegisterer);
}

} // namespace KorvaneModules::LevelStreakTracking
