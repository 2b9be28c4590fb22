/*
 * Splits the notification prompt into small interfaces, each with one implementation here except
 * the level progress provider. AskForNotifications is the hub: it joins the configuration, the
 * saved data and the push service, and ViewControllerConditions asks it and the level provider
 * whether to show. The cheat decorator wraps that check behind the same interface.
 * IPersistedNotificationData is shared state: the hub, the count initializer and the count getter
 * all go through it, so they should be given the same store.
 */
#pragma once

#include "core/analytics/IAnalytics.h"
#include "foundation/configuration/ConfigurationInterfaces.h"
#include "services/platform/ask_for_notifications/AskForNotificationsConfig.h"
#include "services/platform/push_notifications/PushNotificationInterfaces.h"

#include <cstdint>
#include <memory>
#include <string>

// The game's own invitation to turn notifications on, shown before the system's permission request.
namespace KorvaneModules::AskForNotifications {

// What the show rule and the prompt need to know or record, gathered in one place so that neither
// deals with the configuration, the prefs or the push service directly.
class IAskForNotifications {
public:
    virtual ~IAskForNotifications() = default;
    virtual std::int32_t LevelRequired() = 0;
    virtual std::int32_t RepeatStep() = 0;
    virtual std::int32_t LastLevelUsedForNotification() = 0;
    // Marks a level as judged. The show rule calls this for levels that pass its earlier checks,
    // whether or not the prompt then appears.
    virtual void SetLastLevelUsedForNotification(std::int32_t level) = 0;
    virtual bool HasUserAcceptedNotifications() = 0;
    virtual bool IsRegisteredForNotifications() = 0;
    virtual void UserNotificationAcceptance() = 0;
    // Belongs to each showing of the prompt, ahead of LogViewShown, which reports the stored
    // number.
    virtual void IncreaseTimesViewShown() = 0;
};

class IPersistedNotificationData {
public:
    virtual ~IPersistedNotificationData() = default;
    virtual bool UserAcceptedNotification() = 0;
    virtual void SetUserAcceptedNotification(bool accepted) = 0;
    virtual std::int32_t LastLevelUsedForNotification() = 0;
    virtual void SetLastLevelUsedForNotification(std::int32_t level) = 0;
    virtual std::int32_t ViewShownCount() = 0;
    virtual void SetViewShownCount(std::int32_t count) = 0;
};

// ShouldShow is a question with a consequence: the real implementation saves the level it judged,
// so a second call on that level answers no. Call it once, when the prompt could really be shown.
class IViewControllerConditions {
public:
    virtual ~IViewControllerConditions() = default;
    virtual bool ShouldShow() = 0;
};

// The switch is separate from ShouldShow, so that a cheat menu can set it without seeing the
// condition, and code asking the condition need not know about the cheat.
class IViewControllerConditionsCheatDecorator {
public:
    virtual ~IViewControllerConditionsCheatDecorator() = default;
    virtual bool ForceShow() = 0;
    virtual void SetForceShow(bool force) = 0;
};

class IViewShownCountInitializer {
public:
    virtual ~IViewShownCountInitializer() = default;
    virtual void Initialize() = 0;
};

// The two numbers serve different ends: the show rule and the count seeding calculate with
// FarthestUnlockedLevel, while analytics reports FarthestUnlockedHumanNumber. Do not swap them, as
// the configured levels are compared with the first.
class IAskForNotificationsLevelProgressProvider {
public:
    virtual ~IAskForNotificationsLevelProgressProvider() = default;
    virtual std::int32_t FarthestUnlockedLevel() = 0;
    virtual std::int32_t FarthestUnlockedHumanNumber() = 0;
};

// A read-only view of the shown count, so that the analytics reporter cannot change it.
class IAskForNotificationsViewShownCountGetter {
public:
    virtual ~IAskForNotificationsViewShownCountGetter() = default;
    virtual std::int32_t Get() = 0;
};

class IAskForNotificationsAnalyticsReporter {
public:
    virtual ~IAskForNotificationsAnalyticsReporter() = default;
    virtual void LogViewShown() = 0;
    virtual void LogViewClosed(bool accepted, bool closedManually) = 0;
};

// Straight to the player prefs on every read and write: nothing is cached. Each write asks for a
// save: a level's one chance kept only in memory was asked again after the game was killed.
class PersistedNotificationData final : public IPersistedNotificationData {
public:
    // The first key's prefix differs from the others'; it is the stored one.
    static constexpr const char* AcceptedKey = "AskForNotificationManager|AcceptedNotification";
    // These strings are the storage format. A changed key leaves the old value behind, and the
    // getter returns its default of 0, which would offer a judged level again or let the count be
    // seeded anew.
    static constexpr const char* LastLevelKey = "AskForNotifications|LastLevelUsedForNotification";
    static constexpr const char* ShownCountKey = "AskForNotifications|ViewShownCount";

    bool UserAcceptedNotification() override;
    void SetUserAcceptedNotification(bool accepted) override;
    std::int32_t LastLevelUsedForNotification() override;
    void SetLastLevelUsedForNotification(std::int32_t level) override;
    std::int32_t ViewShownCount() override;
    void SetViewShownCount(std::int32_t count) override;
};

class AskForNotifications final : public IAskForNotifications {
public:
    // None of the methods checks these pointers, so all three must be set. The configuration
    // itself may be missing: the getter is asked on each call, and an empty answer reads as 0.
    AskForNotifications(std::shared_ptr<Configuration::IConfigGetter<AskForNotificationsConfig>> config,
                        std::shared_ptr<IPersistedNotificationData> data,
                        std::shared_ptr<PushNotifications::IPushNotification> push)
        : config_(std::move(config)), data_(std::move(data)), push_(std::move(push)) {}
    std::int32_t LevelRequired() override;
    std::int32_t RepeatStep() override;
    std::int32_t LastLevelUsedForNotification() override { return data_->LastLevelUsedForNotification(); }
    void SetLastLevelUsedForNotification(std::int32_t level) override {
        data_->SetLastLevelUsedForNotification(level);
    }
    bool HasUserAcceptedNotifications() override { return data_->UserAcceptedNotification(); }
    // There is no registration flag of its own: the player counts as registered once the push
    // service sees no need to ask for permission.
    bool IsRegisteredForNotifications() override { return !push_->ShouldAskForPermission(); }
    void UserNotificationAcceptance() override;
    // Reads the stored count and writes it back one higher, so 2 becomes 3 and is saved at once.
    // The two steps are not one atomic operation.
    void IncreaseTimesViewShown() override { data_->SetViewShownCount(data_->ViewShownCount() + 1); }

private:
    std::shared_ptr<Configuration::IConfigGetter<AskForNotificationsConfig>> config_;
    std::shared_ptr<IPersistedNotificationData> data_;
    std::shared_ptr<PushNotifications::IPushNotification> push_;
};

// Holds no state of its own. What it remembers between checks, the last judged level, goes through
// the hub into the saved data, so a new instance continues where the old one stopped.
class ViewControllerConditions final : public IViewControllerConditions {
public:
    ViewControllerConditions(std::shared_ptr<IAskForNotifications> askForNotifications,
                             std::shared_ptr<IAskForNotificationsLevelProgressProvider> levels)
        : askForNotifications_(std::move(askForNotifications)), levels_(std::move(levels)) {}
    bool ShouldShow() override;

private:
    std::shared_ptr<IAskForNotifications> askForNotifications_;
    std::shared_ptr<IAskForNotificationsLevelProgressProvider> levels_;
};

// For developer set-ups: the next check answers yes once.
class ViewControllerConditionsCheatDecorator final : public IViewControllerConditions,
                                                     public IViewControllerConditionsCheatDecorator {
public:
    // The inner condition must be set, since an unforced check is passed straight to it.
    explicit ViewControllerConditionsCheatDecorator(std::shared_ptr<IViewControllerConditions> inner)
        : inner_(std::move(inner)) {}
    bool ShouldShow() override;
    bool ForceShow() override { return forceShow_; }
    void SetForceShow(bool force) override { forceShow_ = force; }

private:
    std::shared_ptr<IViewControllerConditions> inner_;
    // Kept in memory only, so a forced showing that was not used is gone after a restart.
    bool forceShow_ = false;
};

// Gives players who were already past the required level a starting count, so that the counter
// sent to analytics matches their progress instead of starting at 1.
class ViewShownCountInitializer final : public IViewShownCountInitializer {
public:
    ViewShownCountInitializer(std::shared_ptr<IAskForNotifications> askForNotifications,
                              std::shared_ptr<IPersistedNotificationData> data,
                              std::shared_ptr<IAskForNotificationsLevelProgressProvider> levels)
        : askForNotifications_(std::move(askForNotifications)), data_(std::move(data)),
          levels_(std::move(levels)) {}
    void Initialize() override;

private:
    std::shared_ptr<IAskForNotifications> askForNotifications_;
    std::shared_ptr<IPersistedNotificationData> data_;
    std::shared_ptr<IAskForNotificationsLevelProgressProvider> levels_;
};

// Reads through to the store on each call, so a count raised just before is already seen.
class AskForNotificationsViewShownCountGetter final : public IAskForNotificationsViewShownCountGetter {
public:
    explicit AskForNotificationsViewShownCountGetter(std::shared_ptr<IPersistedNotificationData> data)
        : data_(std::move(data)) {}
    std::int32_t Get() override { return data_->ViewShownCount(); }

private:
    std::shared_ptr<IPersistedNotificationData> data_;
};

// Takes its numbers when it is built, so later changes to the count or the level do not alter an
// event already handed to analytics.
class AskForNotificationsPopUpShownEvent final : public KorvaneAnalytics::AnalyticsEvent {
public:
    static constexpr const char* Name = "askForNotificationPopUpShown";
    static constexpr const char* Category = "AskForNotification";
    std::string EventCategory() const override { return Category; }
    AskForNotificationsPopUpShownEvent(std::int32_t counter, std::int32_t currentLevel)
        : Counter(counter), CurrentLevel(currentLevel) {}
    std::string EventName() const override { return Name; }
    std::vector<KorvaneAnalytics::EventParameter> Parameters() const override;
    // Counts how many time the popup has been shown to the user including this time.
    std::int32_t Counter;
    // Level at which the popup was shown (human-readable index).
    std::int32_t CurrentLevel;
};

// The two flags overlap: closing with the X gives false for both acceptance and 'Not now', and
// ClosedManually tells those two apart.
class AskForNotificationsPopUpClosedEvent final : public KorvaneAnalytics::AnalyticsEvent {
public:
    static constexpr const char* Name = "askForNotificationPopUpClosed";
    static constexpr const char* Category = "AskForNotification";
    std::string EventCategory() const override { return Category; }
    AskForNotificationsPopUpClosedEvent(bool output, bool closedManually)
        : Output(output), ClosedManually(closedManually) {}
    std::string EventName() const override { return Name; }
    std::vector<KorvaneAnalytics::EventParameter> Parameters() const override;
    // True if user clicked on 'Turn ON', False if user clicked on 'Not now' or closed the popup.
    bool Output;
    // True if user closed the popup by clicking on the 'X' button.
    bool ClosedManually;
};

// Collects the count and the level itself, so the prompt only has to say that it was shown; for a
// closing it passes on the two flags it is given.
class AskForNotificationsAnalyticsReporter final : public IAskForNotificationsAnalyticsReporter {
public:
    AskForNotificationsAnalyticsReporter(std::shared_ptr<Analytics::IAnalytics> analytics,
                                         std::shared_ptr<IAskForNotificationsViewShownCountGetter> count,
                                         std::shared_ptr<IAskForNotificationsLevelProgressProvider> levels)
        : analytics_(std::move(analytics)), count_(std::move(count)), levels_(std::move(levels)) {}
    void LogViewShown() override;
    void LogViewClosed(bool accepted, bool closedManually) override;

private:
    std::shared_ptr<Analytics::IAnalytics> analytics_;
    std::shared_ptr<IAskForNotificationsViewShownCountGetter> count_;
    std::shared_ptr<IAskForNotificationsLevelProgressProvider> levels_;
};

} // namespace KorvaneModules::AskForNotifications
