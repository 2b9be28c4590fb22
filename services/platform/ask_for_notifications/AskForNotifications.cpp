/*
 * Decides when the game's notification prompt may appear, and stores and reports what came of it.
 * ViewControllerConditions combines the configured levels, the player's progress and the saved
 * answers, and it saves the level it judged, so asking has a side effect. Saved state lives in the
 * player prefs behind PersistedNotificationData. ViewShownCountInitializer seeds the shown
 * counter, which the analytics reporter later reads.
 */
#include "services/platform/ask_for_notifications/AskForNotifications.h"

#include "core/signed_prefs/KorvanePlayerPrefs.h"
#include "platform/sdk/notifications/AndroidNotificationCenter.h"

namespace KorvaneModules::AskForNotifications {

bool PersistedNotificationData::UserAcceptedNotification() {
    return ::KorvanePlayerPrefs::GetBool(AcceptedKey, false);
}
void PersistedNotificationData::SetUserAcceptedNotification(bool accepted) {
    ::KorvanePlayerPrefs::SetBool(AcceptedKey, accepted);
    ::KorvanePlayerPrefs::Save();
}
std::int32_t PersistedNotificationData::LastLevelUsedForNotification() {
    return ::KorvanePlayerPrefs::GetInt(LastLevelKey, 0);
}
void PersistedNotificationData::SetLastLevelUsedForNotification(std::int32_t level) {
    ::KorvanePlayerPrefs::SetInt(LastLevelKey, level);
    ::KorvanePlayerPrefs::Save();
}
std::int32_t PersistedNotificationData::ViewShownCount() {
    return ::KorvanePlayerPrefs::GetInt(ShownCountKey, 0);
}
void PersistedNotificationData::SetViewShownCount(std::int32_t count) {
    ::KorvanePlayerPrefs::SetInt(ShownCountKey, count);
    ::KorvanePlayerPrefs::Save();
}

std::int32_t AskForNotifications::LevelRequired() {
    auto config = config_->Get();
    return config ? config->LevelRequired : 0;
}
// Without a configuration both numbers read as 0, and ShouldShow turns a step below 1 into a
// refusal, so no configuration means no prompt.
std::int32_t AskForNotifications::RepeatStep() {
    auto config = config_->Get();
    return config ? config->RepeatStep : 0;
}
// The answer is saved before the push registration starts, so it holds whatever the registration
// leads to. From then on ShouldShow stops at the accepted check.
void AskForNotifications::UserNotificationAcceptance() {
    data_->SetUserAcceptedNotification(true);
    push_->RegisterForPush();
}

// With 10 required and a step of 5, level 15 gives (15 - 10) % 5 = 0 and shows, while level 17
// gives 2 and does not. The early exits leave the saved level alone, so a level refused there can
// still be judged later.
bool ViewControllerConditions::ShouldShow() {
    // Not on a device that never shows the player a notification: the prompt's promise would be
    // false there.
    if (!Sdk::Notifications::AndroidNotificationCenter::ShowsNotifications()) return false;
    if (askForNotifications_->HasUserAcceptedNotifications()) return false;
    if (askForNotifications_->IsRegisteredForNotifications()) return false;
    const std::int32_t level = levels_->FarthestUnlockedLevel();
    const std::int32_t required = askForNotifications_->LevelRequired();
    if (level < required) return false;
    const std::int32_t step = askForNotifications_->RepeatStep();
    // Also keeps the remainder below from dividing by zero.
    if (step < 1) return false;
    // A second check on the same level ends here, even when the first one answered yes.
    if (level == askForNotifications_->LastLevelUsedForNotification()) return false;
    // Every level that gets this far has had its one chance, shown or not.
    askForNotifications_->SetLastLevelUsedForNotification(level);
    return (level - required) % step == 0;
}

// A forced yes clears its own flag and skips the inner check, so the level is not saved as used
// and the real rule can still judge it.
bool ViewControllerConditionsCheatDecorator::ShouldShow() {
    if (forceShow_) {
        forceShow_ = false;
        return true;
    }
    return inner_->ShouldShow();
}

// Acts only while the count is 0, so a repeated call changes nothing once it has been seeded. It
// has to run before the first shown prompt is counted, or that 1 blocks the seeding.
void ViewShownCountInitializer::Initialize() {
    if (data_->ViewShownCount() != 0) return;
    const std::int32_t level = levels_->FarthestUnlockedLevel();
    const std::int32_t required = askForNotifications_->LevelRequired();
    if (level < required) return;
    // With 10 required, a step of 5 and level 22, the result is 12 / 5 + 1 = 3, for levels 10, 15
    // and 20. A step of 0 gives 1.
    const std::int32_t step = askForNotifications_->RepeatStep();
    // A player past the prompt's levels when it arrived starts with the prompts the rule would
    // have offered.
    data_->SetViewShownCount((step != 0 ? (level - required) / step : 0) + 1);
}

std::vector<KorvaneAnalytics::EventParameter> AskForNotificationsPopUpShownEvent::Parameters() const {
    return {{"Counter", JSON::Value(Counter), true}, {"CurrentLevel", JSON::Value(CurrentLevel), true}};
}
std::vector<KorvaneAnalytics::EventParameter> AskForNotificationsPopUpClosedEvent::Parameters() const {
    return {{"Output", JSON::Value(Output), true}, {"ClosedManually", JSON::Value(ClosedManually), true}};
}

// Reads the stored count as it stands, so IncreaseTimesViewShown has to come first for the event
// to include the current showing.
void AskForNotificationsAnalyticsReporter::LogViewShown() {
    analytics_->LogEvent(std::make_shared<AskForNotificationsPopUpShownEvent>(
        count_->Get(), levels_->FarthestUnlockedHumanNumber()));
}
void AskForNotificationsAnalyticsReporter::LogViewClosed(bool accepted, bool closedManually) {
    analytics_->LogEvent(std::make_shared<AskForNotificationsPopUpClosedEvent>(accepted, closedManually));
}

} // namespace KorvaneModules::AskForNotifications
