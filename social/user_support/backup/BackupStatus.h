#pragma once

#include "core/analytics/IAnalytics.h"
#include "core/fibers/Routine.h"
#include "core/json/Record.h"
#include "core/signed_prefs/LocalStorageJSONObject.h"
#include "platform/engine/core/Signal.h"
#include "social/user_support/model/SupportModel.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace KorvaneModules::ApplicationLifeCycle {
class IApplicationLifeCycleEvents;
}
namespace KorvaneModules::UserSupport::Service {
class IWrapperUserSupportService;
}

namespace KorvaneModules::UserSupport::Analytics {

// The two parameters every backup event carries, read from the message that carried the backup.
class BackupAnalyticsEventBase : public KorvaneAnalytics::AnalyticsEvent {
public:
    explicit BackupAnalyticsEventBase(const Model::Message& message);
    std::vector<KorvaneAnalytics::EventParameter> Parameters() const override;

    // The id of the message that carried the backup.
    KorvaneAnalytics::RequiredParam<std::string> MessageId;
    // The 'lastModified' property of the backup in the message.
    KorvaneAnalytics::RequiredParam<std::string> LastModified;
};

// Sent when the sent backup was applied by the user.
class BackupAppliedEvent final : public BackupAnalyticsEventBase {
public:
    using BackupAnalyticsEventBase::BackupAnalyticsEventBase;
    std::string EventName() const override { return "userSupportBackupApplied"; }
};

// Sent when the sent backup was dismissed by the user.
class BackupDismissedEvent final : public BackupAnalyticsEventBase {
public:
    using BackupAnalyticsEventBase::BackupAnalyticsEventBase;
    std::string EventName() const override { return "userSupportBackupDismissed"; }
};

// When a backup is applied we reboot the game, and send this subsequently when reboot is complete.
// This is the point in time where we notify the server about applying the backup.
class BackupStatusRequestSentEvent final : public BackupAnalyticsEventBase {
public:
    BackupStatusRequestSentEvent(const Model::Message& message, std::string status)
        : BackupAnalyticsEventBase(message), Status(std::move(status)) {}
    std::string EventName() const override { return "userSupportBackupStatusRequestSent"; }
    std::vector<KorvaneAnalytics::EventParameter> Parameters() const override;

    // The status of applying of the backup, can by either 'Success' or 'Failed'.
    KorvaneAnalytics::RequiredParam<std::string> Status;
};

} // namespace KorvaneModules::UserSupport::Analytics

namespace KorvaneModules::UserSupport::BackupLogging {

// The outcome of a restore, kept from just before the app quits until the server has heard of it.
struct BackupRestoreStatus {
    enum class StatusFlag : std::int32_t { Default = 0, Success = 1, Failed = 2 };

    StatusFlag Status = StatusFlag::Default;
    std::shared_ptr<Model::Message> Message;
};

void DescribeJson(KorvaneModules::JSON::RecordBuilder<BackupRestoreStatus>& r);
void DescribeJsonEnum(KorvaneModules::JSON::EnumBuilder<BackupRestoreStatus::StatusFlag>& e);
std::string StatusName(BackupRestoreStatus::StatusFlag status);

class IBackupRequests {
public:
    virtual ~IBackupRequests() = default;
    virtual Fibers::Routine BackupApplied(Model::Message message, std::function<void()> onSuccess,
                                          std::function<void()> onError) = 0;
    virtual Fibers::Routine BackupDismissed(Model::Message message, std::function<void()> onSuccess,
                                            std::function<void()> onError) = 0;
};

// The wrapper service's backup reports as routines that end once the server has answered.
class BackupRequests final : public IBackupRequests {
public:
    explicit BackupRequests(std::shared_ptr<Service::IWrapperUserSupportService> service)
        : service_(std::move(service)) {}
    Fibers::Routine BackupApplied(Model::Message message, std::function<void()> onSuccess,
                                  std::function<void()> onError) override;
    Fibers::Routine BackupDismissed(Model::Message message, std::function<void()> onSuccess,
                                    std::function<void()> onError) override;

private:
    std::shared_ptr<Service::IWrapperUserSupportService> service_;
};

class IBackupStatusLogger {
public:
    virtual ~IBackupStatusLogger() = default;
    virtual void StoreStatus(bool success, const Model::Message& message) = 0;
    virtual BackupRestoreStatus GetStoredStatus() = 0;
    virtual void SubmitStatus() = 0;
};

// Stores the outcome of a restore and reports it to the server once the next boot completes;
// the record stays, and the report repeats at each start, until the server accepts it.
class BackupStatusLogger final : public IBackupStatusLogger {
public:
    static constexpr const char* ApplyBackupFailed = "UserSupport.ApplyBackupFailed";

    BackupStatusLogger(
        std::shared_ptr<KorvanePrefs::ILocalStorageObject<BackupRestoreStatus>> persistedStatusStorage,
        std::shared_ptr<IBackupRequests> backupRequests,
        std::shared_ptr<KorvaneModules::Analytics::IAnalytics> analytics,
        std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents> applicationLifeCycleEvents);

    // Written through to the prefs on disk at once: the app quits right after.
    void StoreStatus(bool success, const Model::Message& message) override;
    BackupRestoreStatus GetStoredStatus() override { return persistedStatusStorage_->Load(); }
    void SubmitStatus() override;

private:
    void Log(std::shared_ptr<const KorvaneAnalytics::AnalyticsEvent> event);

    std::shared_ptr<KorvanePrefs::ILocalStorageObject<BackupRestoreStatus>> persistedStatusStorage_;
    std::shared_ptr<IBackupRequests> backupRequests_;
    std::shared_ptr<KorvaneModules::Analytics::IAnalytics> analytics_;
    std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents> applicationLifeCycleEvents_;
    Engine::Subscription bootCompleted_;
};

} // namespace KorvaneModules::UserSupport::BackupLogging
