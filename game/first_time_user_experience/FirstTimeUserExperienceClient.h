/*
 * Declares the pieces that turn boot and level-session events into funnel events, and the provider
 * that reports the player's progress. Step and source-event enums are the keys of a catalogue,
 * which produces step infos; a level event copies such an info into optional members and writes
 * them out as parameters. The listeners share the catalogue as a const object and live as long as
 * the composer that holds them. Event sources are passed to them by reference, for subscribing
 * during construction.
 */
#pragma once

#include "base/reflection/Forward.h"
#include "core/di/SystemComposition.h"
#include "platform/engine/core/Signal.h"
#include "services/analytics/FirstTimeUserExperienceAnalytics.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace KorvaneModules::ApplicationLifeCycle {
class IApplicationLifeCycleEvents;
}
namespace KorvaneModules::LevelAbstractions {
class ILevelSessionData;
class ILevelSessionEvents;
} // namespace KorvaneModules::LevelAbstractions
namespace KorvaneModules::MainLevelsProgression {
class IMainLevelsProgression;
}

namespace Client::FirstTimeUserExperienceAnalytics {

using KorvaneModules::FirstTimeUserExperienceAnalytics::FirstTimeUserExperienceFunnelEvent;
using KorvaneModules::FirstTimeUserExperienceAnalytics::FirstTimeUserExperienceStepInfo;
using KorvaneModules::FirstTimeUserExperienceAnalytics::IFirstTimeUserExperienceAnalytics;

// These values become part of the logged ids: 101 is sent as it is, while 201 and 202 are the
// leading digits of level step ids. Renumbering a step therefore changes the ids in the analytics
// data. Equal digit counts matter too, as they keep the step and level parts of an id apart.
enum class FirstTimeUserExperienceSteps : std::int32_t {
    LoadingScreenEnded = 101,
    LevelStarted = 201,
    LevelEnded = 202
};

// Keys for sourceEventNames; the event carries the mapped text, not these numbers.
enum class FirstTimeUserExperienceSourceEventType : std::int32_t {
    LevelStarted = 0,
    LevelCompleted = 1,
    LevelFailed = 2,
    LevelAbandoned = 3
};

// Filled in two stages: CreateLevelStepInfo sets the inherited fields and levelNumber, then the
// level listener adds type, file name and result. Until then those three keep the defaults given
// here.
struct FirstTimeUserExperienceLevelStepInfo : FirstTimeUserExperienceStepInfo {
    std::int32_t levelNumber = 0;
    std::string levelType;
    bool firstAttemptWon = false;
    std::string levelFileName;
};

// "ftueFunnelLevels": a level step, with the level it is about.
class FirstTimeUserExperienceFunnelLevelEvent final : public FirstTimeUserExperienceFunnelEvent {
public:
    static constexpr const char* Name = "ftueFunnelLevels";
    static constexpr const char* Description = "Tracks the first-time user experience level steps";

    // The level fields are copied into this class's own members because the base event reports the
    // plain step alone; Parameters then adds them to the base list.
    explicit FirstTimeUserExperienceFunnelLevelEvent(const FirstTimeUserExperienceLevelStepInfo& stepInfo)
        : FirstTimeUserExperienceFunnelEvent(stepInfo), LevelNumber(stepInfo.levelNumber),
          LevelType(stepInfo.levelType), FirstAttemptWon(stepInfo.firstAttemptWon),
          LevelFileName(stepInfo.levelFileName) {}

    std::string EventName() const override { return Name; }
    std::vector<KorvaneAnalytics::EventParameter> Parameters() const override;

    // The constructor sets all four, so even an empty level type counts as present. A member that
    // is reset later is sent under its key with an empty value.
    std::optional<std::int32_t> LevelNumber;
    std::optional<std::string> LevelType;
    std::optional<bool> FirstAttemptWon;
    std::optional<std::string> LevelFileName;
};

// The funnel's steps and the ordinary events that track the same moments.
class FirstTimeUserExperienceStepsInfo {
public:
    // The description may hold {0} for the level number.
    struct StepData {
        std::string description;
        std::string sourceEvent;
    };

    FirstTimeUserExperienceStepsInfo();

    FirstTimeUserExperienceStepInfo CreateStepInfo(FirstTimeUserExperienceSteps step, bool skipped) const;
    FirstTimeUserExperienceLevelStepInfo
    CreateLevelStepInfo(FirstTimeUserExperienceSteps step,
                        FirstTimeUserExperienceSourceEventType sourceEventType, std::int32_t levelNumber,
                        bool skipped) const;
    // The step followed by the level number in at least three digits: 201 and 7 give 201007.
    static std::int32_t GetLevelStepId(FirstTimeUserExperienceSteps step, std::int32_t levelNumber);

    // Both maps are filled in the constructor and looked up with find, so an unknown key adds
    // nothing and leaves the matching text at its default.
    std::map<FirstTimeUserExperienceSteps, StepData> steps;
    std::map<FirstTimeUserExperienceSourceEventType, std::string> sourceEventNames;
};

// Step 101 when the first loading screen ends.
class FirstTimeUserExperienceBootAnalytics final {
public:
    FirstTimeUserExperienceBootAnalytics(
        std::shared_ptr<const FirstTimeUserExperienceStepsInfo> stepsInfo,
        std::shared_ptr<IFirstTimeUserExperienceAnalytics> analytics,
        KorvaneModules::ApplicationLifeCycle::IApplicationLifeCycleEvents& lifeCycleEvents);

private:
    std::shared_ptr<const FirstTimeUserExperienceStepsInfo> stepsInfo_;
    std::shared_ptr<IFirstTimeUserExperienceAnalytics> analytics_;
    // Declared last and so destroyed first, while the catalogue and the analytics service that its
    // handler uses still exist.
    Engine::Subscription bootCompleted_;
};

// Steps 201nnn and 202nnn at the start and the end of level nnn's attempts.
class FirstTimeUserExperienceLevelAnalytics final {
public:
    FirstTimeUserExperienceLevelAnalytics(
        std::shared_ptr<const FirstTimeUserExperienceStepsInfo> stepsInfo,
        std::shared_ptr<IFirstTimeUserExperienceAnalytics> analytics,
        KorvaneModules::LevelAbstractions::ILevelSessionEvents& levelSessionEvents);

private:
    using SessionData = std::shared_ptr<KorvaneModules::LevelAbstractions::ILevelSessionData>;
    // Shared handler for both subscriptions; the step tells it whether the attempt began or ended.
    // A null session is ignored.
    void Send(const SessionData& data, FirstTimeUserExperienceSteps step);

    std::shared_ptr<const FirstTimeUserExperienceStepsInfo> stepsInfo_;
    std::shared_ptr<IFirstTimeUserExperienceAnalytics> analytics_;
    // The handlers capture this, so the subscriptions belong to the object and come after the
    // members they use: destruction runs in reverse order and drops them first.
    Engine::Subscription attemptStarted_;
    Engine::Subscription finalResult_;
};

// Construction does all the work: once it returns, both listeners are subscribed and nothing else
// has to be called.
class FirstTimeUserExperienceClientSystemComposer final
    : public KorvaneModules::SystemComposition::ISystemComposer {
public:
    FirstTimeUserExperienceClientSystemComposer(
        std::shared_ptr<IFirstTimeUserExperienceAnalytics> firstTimeUserExperienceAnalytics,
        std::shared_ptr<KorvaneModules::ApplicationLifeCycle::IApplicationLifeCycleEvents>
            applicationLifeCycleEvents,
        std::shared_ptr<KorvaneModules::LevelAbstractions::ILevelSessionEvents> levelSessionEvents);

private:
    // Holding the listeners here keeps their subscriptions in place for the composer's lifetime.
    std::shared_ptr<FirstTimeUserExperienceBootAnalytics> boot_;
    std::shared_ptr<FirstTimeUserExperienceLevelAnalytics> levels_;
};

// The number of the level to be played next.
class FirstTimeUserExperienceProgressionProvider final
    : public KorvaneModules::FirstTimeUserExperienceAnalytics::IFirstTimeUserExperienceProgressionProvider {
public:
    // The progression is kept as a shared owner and used without a null test in Progress, so a
    // real object must be passed.
    explicit FirstTimeUserExperienceProgressionProvider(
        std::shared_ptr<KorvaneModules::MainLevelsProgression::IMainLevelsProgression> progression)
        : progression_(std::move(progression)) {}
    std::int32_t Progress() override;

private:
    std::shared_ptr<KorvaneModules::MainLevelsProgression::IMainLevelsProgression> progression_;
};

class FirstTimeUserExperienceProgressionProviderSystemComposer final
    : public KorvaneModules::SystemComposition::ISystemComposer {
public:
    // The provider is made in the initializer list, so the public field is set as soon as the
    // composer exists.
    explicit FirstTimeUserExperienceProgressionProviderSystemComposer(
        std::shared_ptr<KorvaneModules::MainLevelsProgression::IMainLevelsProgression> mainLevelsProgression)
        : firstTimeUserExperienceProgressionProvider(
              std::make_shared<FirstTimeUserExperienceProgressionProvider>(
                  std::move(mainLevelsProgression))) {}

    // Typed as the interface, so users of the field depend on Progress and not on the main
    // progression behind it. It is registered by name as a field, which ties that string to this
    // member.
    std::shared_ptr<
        KorvaneModules::FirstTimeUserExperienceAnalytics::IFirstTimeUserExperienceProgressionProvider>
        firstTimeUserExperienceProgressionProvider;
};

void RegisterFirstTimeUserExperienceClientTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry);

} // namespace Client::FirstTimeUserExperienceAnalytics
