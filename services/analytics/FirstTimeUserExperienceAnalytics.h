#pragma once

#include "core/analytics/IAnalytics.h"
#include "core/di/SystemComposition.h"
#include "core/json/JsonSerializer.h"
#include "core/signed_prefs/LocalStorageJSONObject.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace KorvaneModules::FirstTimeUserExperienceAnalytics {

// One step of the first-session funnel as the game describes it.
struct FirstTimeUserExperienceStepInfo {
    std::int32_t stepId = 0;
    std::string stepDescription;
    std::string sourceEvent;
    bool skipped = false;
};

// "ftueFunnel": the step, the step sent before it on this installation and the player's progression.
class FirstTimeUserExperienceFunnelEvent : public KorvaneAnalytics::AnalyticsEvent {
public:
    static constexpr const char* Name = "ftueFunnel";

    explicit FirstTimeUserExperienceFunnelEvent(const FirstTimeUserExperienceStepInfo& stepInfo)
        : StepID(stepInfo.stepId), StepDescription(stepInfo.stepDescription),
          SourceEvent(stepInfo.sourceEvent), StepSkipped(stepInfo.skipped) {}

    std::string EventName() const override { return Name; }
    std::vector<KorvaneAnalytics::EventParameter> Parameters() const override;

    std::int32_t StepID;
    std::string StepDescription;
    // Filled by the funnel service when it sends the step.
    std::int32_t PreviousStepID = 0;
    std::string SourceEvent;
    bool StepSkipped;
    std::int32_t UserProgression = 0;
};

class IFirstTimeUserExperienceProgressionProvider {
public:
    virtual ~IFirstTimeUserExperienceProgressionProvider() = default;
    virtual std::int32_t Progress() = 0;
};

class IFirstTimeUserExperienceAnalytics {
public:
    virtual ~IFirstTimeUserExperienceAnalytics() = default;
    // Sends the step unless this installation sent it before; an empty description is an
    // argument error.
    virtual void Log(std::shared_ptr<FirstTimeUserExperienceFunnelEvent> funnelEvent) = 0;
};

// The steps sent on this installation, and the last one.
struct FirstTimeUserExperienceSentEvents {
    std::vector<std::string> SentEvents;
    std::int32_t LastStep = 0;
};
void DescribeJson(JSON::RecordBuilder<FirstTimeUserExperienceSentEvents>& r);

class FirstTimeUserExperienceAnalytics final : public IFirstTimeUserExperienceAnalytics {
public:
    static constexpr const char* Domain = "FirstTimeUserExperienceAnalytics";
    static constexpr const char* Key = "SentEvents";

    // The record is read on first use; an unreadable one starts the funnel anew.
    FirstTimeUserExperienceAnalytics(
        std::shared_ptr<Analytics::IAnalytics> analytics,
        std::shared_ptr<IFirstTimeUserExperienceProgressionProvider> progressionProvider,
        std::shared_ptr<KorvanePrefs::ILocalStorageObject<FirstTimeUserExperienceSentEvents>> storage);

    void Log(std::shared_ptr<FirstTimeUserExperienceFunnelEvent> funnelEvent) override;

private:
    void EnsureLoaded();
    bool WasSent(const std::string& stepId) const;

    std::shared_ptr<Analytics::IAnalytics> analytics_;
    std::shared_ptr<IFirstTimeUserExperienceProgressionProvider> progressionProvider_;
    std::shared_ptr<KorvanePrefs::ILocalStorageObject<FirstTimeUserExperienceSentEvents>> storage_;
    bool loaded_ = false;
    FirstTimeUserExperienceSentEvents state_;
};

class FirstTimeUserExperienceAnalyticsSystemComposer final : public SystemComposition::ISystemComposer {
public:
    FirstTimeUserExperienceAnalyticsSystemComposer(
        std::shared_ptr<Analytics::IAnalytics> analytics,
        std::shared_ptr<IFirstTimeUserExperienceProgressionProvider> progressionProvider);

    std::shared_ptr<IFirstTimeUserExperienceAnalytics> firstTimeUserExperienceAnalytics;
};

} // namespace KorvaneModules::FirstTimeUserExperienceAnalytics
