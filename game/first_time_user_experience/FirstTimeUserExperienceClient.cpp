/*
 * Logs the first session's funnel: a step when boot completes, then steps for the start and the
 * final result of level attempts. The composer builds one step catalogue and hands it to both
 * listeners, and from then on their event subscriptions drive the code. A listener asks the
 * catalogue for a step info with id, text and source event name, wraps it in a funnel event and
 * passes that to the analytics service. The level listener first drops sessions without level info
 * and looping levels. Apart from this path, a provider reads the current level number from the
 * main progression.
 */
#include "game/first_time_user_experience/FirstTimeUserExperienceClient.h"

#include "base/reflection/TypeRegistry.h"
#include "foundation/lifecycle/IApplicationLifeCycleEvents.h"
#include "game/level_info/LevelInfo.h"
#include "levels/abstractions/LevelSession.h"
#include "levels/main_progression/MainLevelsProgression.h"
#include "platform/system/Format.h"

#include <cstdint>

namespace Client::FirstTimeUserExperienceAnalytics {

using namespace KorvaneModules;
using JSON::Value;
using KorvaneAnalytics::EventParameter;

namespace {

// An empty optional becomes a default-constructed Value, so its parameter stays in the list under
// its key instead of dropping out.
template <class T> Value Optional(const std::optional<T>& value) {
    return value ? Value(*value) : Value();
}

} // namespace

// The base event's parameters come first and the four level ones are appended to that list, so a
// change to the base set reaches level events too.
std::vector<EventParameter> FirstTimeUserExperienceFunnelLevelEvent::Parameters() const {
    auto parameters = FirstTimeUserExperienceFunnelEvent::Parameters();
    parameters.push_back({"LevelNumber", Optional(LevelNumber), false});
    parameters.push_back({"LevelType", Optional(LevelType), false});
    parameters.push_back({"FirstAttemptWon", Optional(FirstAttemptWon), false});
    parameters.push_back({"LevelFileName", Optional(LevelFileName), false});
    return parameters;
}

// CreateLevelStepInfo fills the {0} in the two level descriptions. CreateStepInfo copies a
// description as it stands, so a step with a placeholder has to go through the level variant.
FirstTimeUserExperienceStepsInfo::FirstTimeUserExperienceStepsInfo()
    : steps{{FirstTimeUserExperienceSteps::LoadingScreenEnded, {"First load screen ended", ""}},
            {FirstTimeUserExperienceSteps::LevelStarted, {"Start level #{0}", ""}},
            {FirstTimeUserExperienceSteps::LevelEnded, {"End level #{0}", ""}}},
      sourceEventNames{{FirstTimeUserExperienceSourceEventType::LevelStarted, "levelStarted"},
                       {FirstTimeUserExperienceSourceEventType::LevelCompleted, "levelCompleted"},
                       {FirstTimeUserExperienceSourceEventType::LevelFailed, "levelFailed"},
                       {FirstTimeUserExperienceSourceEventType::LevelAbandoned, "levelAbandoned"}} {}

// The id does not depend on the lookup: a step missing from the map still gets its number, while
// description and source event keep their defaults. LoadingScreenEnded gives id 101 and "First
// load screen ended".
FirstTimeUserExperienceStepInfo
FirstTimeUserExperienceStepsInfo::CreateStepInfo(FirstTimeUserExperienceSteps step, bool skipped) const {
    FirstTimeUserExperienceStepInfo info;
    info.stepId = static_cast<std::int32_t>(step);
    if (auto found = steps.find(step); found != steps.end()) {
        info.stepDescription = found->second.description;
        info.sourceEvent = found->second.sourceEvent;
    }
    info.skipped = skipped;
    return info;
}

// The source event name comes from sourceEventType, not from the step's own entry, because one
// step can match several events: LevelEnded goes with levelCompleted or levelFailed. A negative
// level number stays as given in the text and in levelNumber; the id alone reads it as 0.
FirstTimeUserExperienceLevelStepInfo
FirstTimeUserExperienceStepsInfo::CreateLevelStepInfo(FirstTimeUserExperienceSteps step,
                                                      FirstTimeUserExperienceSourceEventType sourceEventType,
                                                      std::int32_t levelNumber, bool skipped) const {
    FirstTimeUserExperienceLevelStepInfo info;
    info.stepId = GetLevelStepId(step, levelNumber);
    if (auto found = steps.find(step); found != steps.end())
        info.stepDescription = System::Format(found->second.description, levelNumber);
    if (auto found = sourceEventNames.find(sourceEventType); found != sourceEventNames.end())
        info.sourceEvent = found->second;
    info.skipped = skipped;
    info.levelNumber = levelNumber;
    return info;
}

std::int32_t FirstTimeUserExperienceStepsInfo::GetLevelStepId(FirstTimeUserExperienceSteps step,
                                                              std::int32_t levelNumber) {
    // No level has a negative number; one would read as level 0. An id past the 32-bit range
    // (level numbers of eight digits) reads as the largest id rather than wrapping.
    const std::int64_t level = levelNumber < 0 ? 0 : levelNumber;
    // The scale ends as the smallest power of ten, from 1000 up, that exceeds the level. Levels 7
    // and 999 keep 1000; level 1000 moves to 10000, and step 201 gives 2011000. If the loop let
    // 1000 through, the id would be 202000, the same as step 202 at level 0.
    std::int64_t scale = 1000;
    while (level >= scale)
        scale *= 10;
    // The product needs 64 bits: level 10000000 has scale 100000000, and 201 times that is
    // 20100000000, which the next line caps. Level 9999999 still fits, as 2019999999.
    const std::int64_t id = static_cast<std::int64_t>(step) * scale + level;
    return id > INT32_MAX ? INT32_MAX : static_cast<std::int32_t>(id);
}

FirstTimeUserExperienceBootAnalytics::FirstTimeUserExperienceBootAnalytics(
    std::shared_ptr<const FirstTimeUserExperienceStepsInfo> stepsInfo,
    std::shared_ptr<IFirstTimeUserExperienceAnalytics> analytics,
    ApplicationLifeCycle::IApplicationLifeCycleEvents& lifeCycleEvents)
    : stepsInfo_(std::move(stepsInfo)), analytics_(std::move(analytics)) {
    // Subscribing waits for the constructor body because the handler reads both pointers through
    // this. The handler keeps no "already sent" flag, so a step is logged each time the signal
    // reaches it.
    bootCompleted_ = lifeCycleEvents.BootCompleted().Subscribe([this] {
        analytics_->Log(std::make_shared<FirstTimeUserExperienceFunnelEvent>(
            stepsInfo_->CreateStepInfo(FirstTimeUserExperienceSteps::LoadingScreenEnded, false)));
    });
}

FirstTimeUserExperienceLevelAnalytics::FirstTimeUserExperienceLevelAnalytics(
    std::shared_ptr<const FirstTimeUserExperienceStepsInfo> stepsInfo,
    std::shared_ptr<IFirstTimeUserExperienceAnalytics> analytics,
    LevelAbstractions::ILevelSessionEvents& levelSessionEvents)
    : stepsInfo_(std::move(stepsInfo)), analytics_(std::move(analytics)) {
    // Both handlers lead to Send and differ just in the step they pass, so the filtering there
    // applies equally to starts and ends.
    attemptStarted_ = levelSessionEvents.AddAttemptStarted(
        [this](const SessionData& data) { Send(data, FirstTimeUserExperienceSteps::LevelStarted); });
    finalResult_ = levelSessionEvents.AddFinalResult(
        [this](const SessionData& data) { Send(data, FirstTimeUserExperienceSteps::LevelEnded); });
}

// A completed attempt at human level number 7 logs id 202007, "End level #7", source event
// levelCompleted and firstAttemptWon true. Without completion the same end carries levelFailed and
// false.
void FirstTimeUserExperienceLevelAnalytics::Send(const SessionData& data, FirstTimeUserExperienceSteps step) {
    if (data == nullptr) return;
    // The level's number and file name come from this custom data, so a session without it has
    // nothing to report and is skipped.
    const auto info = data->GetCustomData<LevelSessionClient::LevelInfo>();
    // Levels replayed in the end-of-content loop are past the first session's funnel.
    if (info == nullptr || info->IsLooping()) return;
    const bool ended = step == FirstTimeUserExperienceSteps::LevelEnded;
    // CompletedLevel is consulted for an end step alone; a start maps to LevelStarted whatever the
    // session says.
    const auto sourceEventType = !ended ? FirstTimeUserExperienceSourceEventType::LevelStarted
                                 : data->CompletedLevel()
                                     ? FirstTimeUserExperienceSourceEventType::LevelCompleted
                                     : FirstTimeUserExperienceSourceEventType::LevelFailed;
    FirstTimeUserExperienceLevelStepInfo stepInfo =
        stepsInfo_->CreateLevelStepInfo(step, sourceEventType, info->HumanLevelNumber(), false);
    // The catalogue knows just the step and the number, so the remaining level fields are filled
    // from the session before the event copies them.
    stepInfo.levelType = data->Context().LevelType();
    stepInfo.levelFileName = info->LevelFilename();
    stepInfo.firstAttemptWon = ended && data->CompletedLevel();
    analytics_->Log(std::make_shared<FirstTimeUserExperienceFunnelLevelEvent>(stepInfo));
}

FirstTimeUserExperienceClientSystemComposer::FirstTimeUserExperienceClientSystemComposer(
    std::shared_ptr<IFirstTimeUserExperienceAnalytics> firstTimeUserExperienceAnalytics,
    std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents> applicationLifeCycleEvents,
    std::shared_ptr<LevelAbstractions::ILevelSessionEvents> levelSessionEvents) {
    auto stepsInfo = std::make_shared<const FirstTimeUserExperienceStepsInfo>();
    // The analytics pointer is copied here and moved in the next call; swapping the two forms
    // would leave the second listener with an empty pointer. Both event sources are dereferenced
    // unchecked and must not be null.
    boot_ = std::make_shared<FirstTimeUserExperienceBootAnalytics>(
        stepsInfo, firstTimeUserExperienceAnalytics, *applicationLifeCycleEvents);
    levels_ = std::make_shared<FirstTimeUserExperienceLevelAnalytics>(
        stepsInfo, std::move(firstTimeUserExperienceAnalytics), *levelSessionEvents);
}

// Read from the progression at each call and not cached, so the answer follows the player's
// advance.
std::int32_t FirstTimeUserExperienceProgressionProvider::Progress() {
    return progression_->CurrentLevelNumber();
}

void RegisterFirstTimeUserExperienceClientTypes(ReflectionUtilities::TypeRegistry& registry) {
    // The parameter names are listed in the order of the constructor's arguments. The first
    // composer exposes no field, since its two listeners work through their subscriptions alone.
    auto package = registry.Assembly("FirstTimeUserExperienceClient");
    package
        .Class<FirstTimeUserExperienceClientSystemComposer>(
            "Client.FirstTimeUserExperienceAnalytics.FirstTimeUserExperienceClientSystemComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<IFirstTimeUserExperienceAnalytics>,
                     std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents>,
                     std::shared_ptr<LevelAbstractions::ILevelSessionEvents>>(
            {.Parameters = {"firstTimeUserExperienceAnalytics", "applicationLifeCycleEvents",
                            "levelSessionEvents"}});
    package
        .Class<FirstTimeUserExperienceProgressionProviderSystemComposer>(
            "Client.FirstTimeUserExperienceAnalytics."
            "FirstTimeUserExperienceProgressionProviderSystemComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<MainLevelsProgression::IMainLevelsProgression>>(
            {.Parameters = {"mainLevelsProgression"}})
        .Field("firstTimeUserExperienceProgressionProvider",
               &FirstTimeUserExperienceProgressionProviderSystemComposer::
                   firstTimeUserExperienceProgressionProvider);
}

} // namespace Client::FirstTimeUserExperienceAnalytics
