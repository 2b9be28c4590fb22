#include "social/user_support/backup/BackupStatus.h"

#include "core/analytics/ClientErrorEvent.h"
#include "core/fibers/FiberCtrl.h"
#include "core/fibers/StackTrace.h"
#include "foundation/lifecycle/IApplicationLifeCycleEvents.h"
#include "platform/engine/storage/PlayerPrefs.h"
#include "social/user_support/wrapper/IWrapperUserSupportService.h"

#include <source_location>

namespace KorvaneModules::UserSupport::Analytics {

BackupAnalyticsEventBase::BackupAnalyticsEventBase(const Model::Message& message)
    : MessageId(message.Id.value_or("")),
      LastModified(message.Backup ? message.Backup->LastModifiedAsString.value_or("") : std::string()) {}

std::vector<KorvaneAnalytics::EventParameter> BackupAnalyticsEventBase::Parameters() const {
    return {{"MessageId", JSON::Value(MessageId.paramValue), true},
            {"LastModified", JSON::Value(LastModified.paramValue), true}};
}

std::vector<KorvaneAnalytics::EventParameter> BackupStatusRequestSentEvent::Parameters() const {
    auto parameters = BackupAnalyticsEventBase::Parameters();
    parameters.push_back({"Status", JSON::Value(Status.paramValue), true});
    return parameters;
}

} // namespace KorvaneModules::UserSupport::Analytics

namespace KorvaneModules::UserSupport::BackupLogging {

void DescribeJson(KorvaneModules::JSON::RecordBuilder<BackupRestoreStatus>& r) {
    r.Name("KorvaneModules.UserSupport.BackupLogging.BackupRestoreStatus")
        .Field("status", &BackupRestoreStatus::Status)
        .Field("message", &BackupRestoreStatus::Message);
}

void DescribeJsonEnum(KorvaneModules::JSON::EnumBuilder<BackupRestoreStatus::StatusFlag>& e) {
    e.Name("KorvaneModules.UserSupport.BackupLogging.BackupRestoreStatus.StatusFlag")
        .Member("Default", BackupRestoreStatus::StatusFlag::Default)
        .Member("Success", BackupRestoreStatus::StatusFlag::Success)
        .Member("Failed", BackupRestoreStatus::StatusFlag::Failed);
}

std::string StatusName(BackupRestoreStatus::StatusFlag status) {
    switch (status) {
    case BackupRestoreStatus::StatusFlag::Success:
        return "Success";
    case BackupRestoreStatus::StatusFlag::Failed:
        return "Failed";
    case BackupRestoreStatus::StatusFlag::Default:
        break;
    }
    return "Default";
}

namespace {

// The call stack as text, without the file the capture was made in.
std::string StackWithoutFiles(const std::source_location& where) {
    std::string text = Fibers::StackTrace::Capture(where).ToString();
    const std::size_t firstLineEnd = text.find('\n');
    return std::string("  at ") + where.function_name() +
           (firstLineEnd == std::string::npos ? std::string("\n") : text.substr(firstLineEnd));
}

using Report = void (Service::IWrapperUserSupportService::*)(const Model::Message&, Service::SuccessCallback,
                                                             Service::ErrorTextCallback);

Fibers::Routine Run(std::shared_ptr<Service::IWrapperUserSupportService> service, Report report,
                    Model::Message message, std::function<void()> onSuccess, std::function<void()> onError) {
    auto finished = std::make_shared<bool>(false);
    if (service == nullptr) co_return;
    ((*service).*report)(
        message,
        [finished, onSuccess] {
            *finished = true;
            if (onSuccess) onSuccess();
        },
        [finished, onError](const std::string&) {
            *finished = true;
            if (onError) onError();
        });
    while (!*finished)
        co_yield nullptr;
}

} // namespace

Fibers::Routine BackupRequests::BackupApplied(Model::Message message, std::function<void()> onSuccess,
                                              std::function<void()> onError) {
    return Run(service_, &Service::IWrapperUserSupportService::ApplyBackup, std::move(message),
               std::move(onSuccess), std::move(onError));
}

Fibers::Routine BackupRequests::BackupDismissed(Model::Message message, std::function<void()> onSuccess,
                                                std::function<void()> onError) {
    return Run(service_, &Service::IWrapperUserSupportService::DismissBackup, std::move(message),
               std::move(onSuccess), std::move(onError));
}

BackupStatusLogger::BackupStatusLogger(
    std::shared_ptr<KorvanePrefs::ILocalStorageObject<BackupRestoreStatus>> persistedStatusStorage,
    std::shared_ptr<IBackupRequests> backupRequests,
    std::shared_ptr<KorvaneModules::Analytics::IAnalytics> analytics,
    std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents> applicationLifeCycleEvents)
    : persistedStatusStorage_(std::move(persistedStatusStorage)), backupRequests_(std::move(backupRequests)),
      analytics_(std::move(analytics)), applicationLifeCycleEvents_(std::move(applicationLifeCycleEvents)) {
    if (applicationLifeCycleEvents_ != nullptr)
        bootCompleted_ = applicationLifeCycleEvents_->BootCompleted().Subscribe([this] { SubmitStatus(); });
}

void BackupStatusLogger::Log(std::shared_ptr<const KorvaneAnalytics::AnalyticsEvent> event) {
    if (analytics_ != nullptr) analytics_->LogEvent(std::move(event));
}

void BackupStatusLogger::StoreStatus(bool success, const Model::Message& message) {
    BackupRestoreStatus status;
    status.Status =
        success ? BackupRestoreStatus::StatusFlag::Success : BackupRestoreStatus::StatusFlag::Failed;
    status.Message = std::make_shared<Model::Message>(message);
    persistedStatusStorage_->Save(status);
    Engine::PlayerPrefs::Save();
    if (!success)
        Log(std::make_shared<KorvaneAnalytics::ClientErrorEvent>(
            ApplyBackupFailed, StackWithoutFiles(std::source_location::current())));
}

void BackupStatusLogger::SubmitStatus() {
    const BackupRestoreStatus stored = persistedStatusStorage_->Load();
    if (stored.Status == BackupRestoreStatus::StatusFlag::Default || stored.Message == nullptr) return;
    const Model::Message message = *stored.Message;
    Log(std::make_shared<Analytics::BackupStatusRequestSentEvent>(message, StatusName(stored.Status)));
    // The record goes only once the server has it: a failed report is repeated at the next start.
    std::weak_ptr<KorvanePrefs::ILocalStorageObject<BackupRestoreStatus>> storage = persistedStatusStorage_;
    auto accepted = [storage] {
        if (auto store = storage.lock()) store->Delete();
    };
    Fibers::Routine report = stored.Status == BackupRestoreStatus::StatusFlag::Failed
                                 ? backupRequests_->BackupDismissed(message, accepted, nullptr)
                                 : backupRequests_->BackupApplied(message, accepted, nullptr);
    Fibers::FiberCtrl::Pool().Run(std::move(report), false);
}

} // namespace KorvaneModules::UserSupport::BackupLogging
