/*
 * Sends first-session funnel steps and skips those that the stored record lists as sent. Log loads
 * the record on first use, completes the event, hands it to analytics and then saves the updated
 * record. The loaded state is kept in memory without a lock, so calls must not overlap across
 * threads.
 */
#include "services/analytics/FirstTimeUserExperienceAnalytics.h"

#include "base/logging/Log.h"
#include "core/signed_prefs/PlayerPrefsSignedString.h"
#include "platform/system/Exceptions.h"
#include "platform/system/Format.h"
#include "services/analytics/LogCategory.h"

#include <algorithm>
#include <exception>

namespace KorvaneModules::FirstTimeUserExperienceAnalytics {

using KorvaneLogging::Log;

std::vector<KorvaneAnalytics::EventParameter> FirstTimeUserExperienceFunnelEvent::Parameters() const {
    return {{"StepID", JSON::Value(StepID), true},
            {"StepDescription", JSON::Value(StepDescription), true},
            {"PreviousStepID", JSON::Value(PreviousStepID), true},
            {"SourceEvent", JSON::Value(SourceEvent), true},
            {"StepSkipped", JSON::Value(StepSkipped), true},
            {"UserProgression", JSON::Value(UserProgression), true}};
}

void DescribeJson(JSON::RecordBuilder<FirstTimeUserExperienceSentEvents>& r) {
    r.Name("KorvaneModules.FirstTimeUserExperienceAnalytics.FirstTimeUserExperienceSentEvents")
        .Field("SentEvents", &FirstTimeUserExperienceSentEvents::SentEvents)
        .Field("LastStep", &FirstTimeUserExperienceSentEvents::LastStep);
}

FirstTimeUserExperienceAnalytics::FirstTimeUserExperienceAnalytics(
    std::shared_ptr<Analytics::IAnalytics> analytics,
    std::shared_ptr<IFirstTimeUserExperienceProgressionProvider> progressionProvider,
    std::shared_ptr<KorvanePrefs::ILocalStorageObject<FirstTimeUserExperienceSentEvents>> storage)
    : analytics_(std::move(analytics)), progressionProvider_(std::move(progressionProvider)),
      storage_(std::move(storage)) {}

void FirstTimeUserExperienceAnalytics::EnsureLoaded() {
    if (loaded_) return;
    // Set before loading, so a failed load is not tried again by later calls.
    loaded_ = true;
    try {
        state_ = storage_->Load();
    } catch (const std::exception& failure) {
        Log::Error(Analytics::Logging::LogCategory::Instance(), [&] {
            return std::string("Unreadable first-time funnel record, starting anew: ") + failure.what();
        });
        // Steps sent earlier now count as unsent, and the next save replaces the unreadable
        // record.
        state_ = {};
    }
}

bool FirstTimeUserExperienceAnalytics::WasSent(const std::string& stepId) const {
    return std::find(state_.SentEvents.begin(), state_.SentEvents.end(), stepId) != state_.SentEvents.end();
}

void FirstTimeUserExperienceAnalytics::Log(std::shared_ptr<FirstTimeUserExperienceFunnelEvent> funnelEvent) {
    if (funnelEvent == nullptr) throw System::ArgumentNullException("funnelEvent");
    EnsureLoaded();
    const std::string stepId = std::to_string(funnelEvent->StepID);
    // Comes before the description check, so repeating a sent step returns quietly even when its
    // description is empty.
    if (WasSent(stepId)) return;
    if (funnelEvent->StepDescription.empty())
        throw System::ArgumentException(System::Format(
            "FirstTimeUserExperience step description missing for stepId {0}.", funnelEvent->StepID));
    // Both values are written into the caller's event and must be set before LogEvent, because
    // Parameters reads them from there.
    funnelEvent->PreviousStepID = state_.LastStep;
    funnelEvent->UserProgression = progressionProvider_ != nullptr ? progressionProvider_->Progress() : 0;
    analytics_->LogEvent(funnelEvent);
    // Recorded only after LogEvent returns; if that throws, the step stays unsent and can be
    // logged again.
    state_.SentEvents.push_back(stepId);
    // A negative step is remembered as sent but never becomes the last step. After steps 3, -1 and
    // 4, both -1 and 4 carry PreviousStepID 3. The first step on an installation carries 0.
    if (funnelEvent->StepID >= 0) state_.LastStep = funnelEvent->StepID;
    storage_->Save(state_);
}

FirstTimeUserExperienceAnalyticsSystemComposer::FirstTimeUserExperienceAnalyticsSystemComposer(
    std::shared_ptr<Analytics::IAnalytics> analytics,
    std::shared_ptr<IFirstTimeUserExperienceProgressionProvider> progressionProvider)
    : firstTimeUserExperienceAnalytics(std::make_shared<FirstTimeUserExperienceAnalytics>(
          std::move(analytics), std::move(progressionProvider),
          std::make_shared<KorvanePrefs::LocalStorageJSONObject<FirstTimeUserExperienceSentEvents>>(
              std::make_shared<KorvanePrefs::PlayerPrefsSignedString>(
                  FirstTimeUserExperienceAnalytics::Domain, FirstTimeUserExperienceAnalytics::Key)))) {}

} // namespace KorvaneModules::FirstTimeUserExperienceAnalytics
