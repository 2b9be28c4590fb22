#pragma once

#include "core/fibers/EnumeratorResult.h"
#include "core/fibers/Routine.h"
#include "foundation/lifecycle/IApplicationLifeCycleEvents.h"
#include "services/cloud/api/IRequestFactory.h"
#include "services/cloud/sync/ICloudSynchronizer.h"
#include "services/user_settings/UserSettingsManager.h"
#include "services/user_settings/UserSettingsSelection.h"

#include <memory>
#include <optional>
#include <string>

namespace Korvane {

using CloudReturnCode = KorvaneModules::KorvaneCloud::RequestManagement::ReturnCode;

// One answer of the back end to a create, get or patch.
struct CloudDataResult {
    CloudReturnCode ReturnCode = CloudReturnCode::UnexpectedError;
    std::string ResponseBody;
    bool Successful = false;
    std::shared_ptr<KorvaneModules::KorvaneCloud::Api::UserSettingsResult> UserSettingsContainer;
    std::string ErrorInfo;
    // The answer's document in the cached form; none when it carried none.
    std::optional<KorvaneModules::JSON::Hashtable> Document() const;
};
enum class CloudDataDownloadState : std::int32_t { Failed = 0, NoDataInCloud = 1, Success = 2 };
enum class PatchCloudDataState : std::int32_t { Failed = 0, NotLatestVersion = 1, Success = 2 };
struct CreateCloudDataResult : CloudDataResult {};
struct GetCloudDataResult : CloudDataResult {
    CloudDataDownloadState DownloadState = CloudDataDownloadState::Failed;
};
struct PatchCloudDataResult : CloudDataResult {
    PatchCloudDataState State = PatchCloudDataState::Failed;
};

// The cached document's members.
std::int32_t DocumentVersion(const KorvaneModules::JSON::Hashtable& document);
std::string DocumentUserId(const KorvaneModules::JSON::Hashtable& document);

template <class T> using ResultBox = std::shared_ptr<Fibers::EnumeratorResult<T>>;

class CreateRequestRunner {
public:
    CreateRequestRunner(ILocalDataCache& localDataCache, ICloudDataCache& cloudDataCache,
                        std::shared_ptr<KorvaneModules::KorvaneCloud::Api::IRequestFactory> requestFactory);
    // Creates the document from the local tables at version 0 and caches the answer's.
    Fibers::Routine CreateCloudData(ResultBox<CreateCloudDataResult> result);

private:
    ILocalDataCache& localDataCache_;
    ICloudDataCache& cloudDataCache_;
    std::shared_ptr<KorvaneModules::KorvaneCloud::Api::IRequestFactory> requestFactory_;
};

class GetRequestRunner {
public:
    GetRequestRunner(
        ICloudDataCache& cloudDataCache,
        KorvaneModules::ApplicationLifeCycle::IApplicationLifeCycleEvents& applicationLifeCycleEvents,
        std::shared_ptr<KorvaneModules::KorvaneCloud::Api::IRequestFactory> requestFactory);
    // Held, as the composition has no other owner of them to outlive the runner; without them a
    // return to the foreground goes unheard.
    GetRequestRunner(ICloudDataCache& cloudDataCache,
                     std::shared_ptr<KorvaneModules::ApplicationLifeCycle::IApplicationLifeCycleEvents>
                         applicationLifeCycleEvents,
                     std::shared_ptr<KorvaneModules::KorvaneCloud::Api::IRequestFactory> requestFactory);
    Fibers::Routine GetCloudData(ResultBox<GetCloudDataResult> result);
    bool ShouldPerformFirstTimeDownload() { return !cloudDataCache_.HasCachedData(); }
    // Once per foreground period, once a document is cached.
    bool ShouldPerformDownloadForThisSession() {
        return cloudDataCache_.HasCachedData() && !hasDownloadedUserSettingsThisSession_;
    }

private:
    void HearForeground(KorvaneModules::ApplicationLifeCycle::IApplicationLifeCycleEvents& events);

    ICloudDataCache& cloudDataCache_;
    std::shared_ptr<KorvaneModules::KorvaneCloud::Api::IRequestFactory> requestFactory_;
    std::shared_ptr<KorvaneModules::ApplicationLifeCycle::IApplicationLifeCycleEvents> events_;
    Engine::Subscription foreground_;
    bool hasDownloadedUserSettingsThisSession_ = false;
};

class PatchRequestRunner {
public:
    PatchRequestRunner(IChangeDetector& changeDetector, ICloudDataCache& cloudDataCache,
                       std::shared_ptr<KorvaneModules::KorvaneCloud::Api::IRequestFactory> requestFactory);
    // Sends the local differences against the cached document, on its version: those ShouldPatch
    // found when it ran just before, else collected anew.
    Fibers::Routine PatchCloudData(ResultBox<PatchCloudDataResult> result);
    // Collecting the differences is the costly part of the check, so the patch that follows in the
    // same step takes them as they are.
    bool ShouldPatch();

private:
    struct Changes {
        KorvaneModules::JSON::Hashtable set, unset;
        std::int32_t version = 0;
    };
    IChangeDetector& changeDetector_;
    std::optional<Changes> collected_;
    ICloudDataCache& cloudDataCache_;
    std::shared_ptr<KorvaneModules::KorvaneCloud::Api::IRequestFactory> requestFactory_;
};

// A stored flag that is true from the sending of a patch to its answer: found true at start, the
// previous run ended in between.
class InterruptedUserSettingsPatch {
public:
    static constexpr const char* IsPatchingKey = "UserSettingsIsPatchingCloud";

    InterruptedUserSettingsPatch(IStorage& storage, ICloudDataCache& cloudDataCache)
        : storage_(storage), cloudDataCache_(cloudDataCache) {}
    void Initialize();
    // The flag was found set and the given document is exactly one version past the cached one.
    bool WasPreviousPatchInterrupted(const KorvaneModules::JSON::Hashtable& cloudUserSettings);
    void BeginPatching();
    void EndPatching();

private:
    IStorage& storage_;
    ICloudDataCache& cloudDataCache_;
    bool wasPatchingInterruptedInPreviousSession_ = false;
};

class IAnalyticsReporter {
public:
    virtual ~IAnalyticsReporter() = default;
    virtual void LogRestartGameAfterUserSwitchEvent(const std::string& newUserId) = 0;
    virtual void LogLoginCancelledEvent(const std::string& newUserId) = 0;
    virtual void LogUserPickedCloudUserSettingsEvent() = 0;
    virtual void LogUserPickedLocalUserSettingsEvent() = 0;
    // "this is not supposed to happen. Please investigate", with where it was found.
    virtual void LogUserSettingsVersionMismatch(const std::string& source) = 0;
};

class IUserSettingsCloudSynchronizer {
public:
    virtual ~IUserSettingsCloudSynchronizer() = default;
    virtual Engine::Signal<>& SettingsSynced() = 0;
    // The first download for a logged-in user: creates the document from the local data when the
    // cloud has none, else asks the player which data to keep.
    virtual Fibers::Routine
    DownloadOnLogin(std::string loggedInAccountType,
                    std::shared_ptr<Fibers::EnumeratorResult<UserSettingsSyncResult>> result) = 0;
    // Patches the local changes, or checks the document's version once per foreground period;
    // does nothing until a document is cached. One run at a time: a second caller waits for the
    // running one and ends with it.
    virtual Fibers::Routine Synchronize() = 0;
};

class UserSettingsCloudSynchronizer final : public IUserSettingsCloudSynchronizer {
public:
    static constexpr const char* PatchInterruptedSource = "patchInterrupted";
    static constexpr const char* PatchingSource = "patching";
    static constexpr const char* DownloadSource = "downloadForThisSession";

    UserSettingsCloudSynchronizer() = default;
    // The store that serves as the cache needs the synchronizer first, hence the late injection.
    void InjectDependencies(std::shared_ptr<PatchRequestRunner> patchRequestRunner,
                            std::shared_ptr<CreateRequestRunner> createRequestRunner,
                            std::shared_ptr<GetRequestRunner> getRequestRunner,
                            std::shared_ptr<IUserStore> userStore,
                            std::shared_ptr<IUserSettingsSelector> userSettingsSelector,
                            ICloudDataCache* cloudDataCache,
                            std::shared_ptr<InterruptedUserSettingsPatch> interruptedUserSettingsPatch,
                            std::shared_ptr<IAnalyticsReporter> analyticsReporter);

    Engine::Signal<>& SettingsSynced() override { return settingsSynced_; }
    Fibers::Routine Synchronize() override;
    Fibers::Routine
    DownloadOnLogin(std::string loggedInAccountType,
                    std::shared_ptr<Fibers::EnumeratorResult<UserSettingsSyncResult>> result) override;
    bool SyncInProgress() const { return syncInProgress_; }

private:
    Fibers::Routine Steps();
    Fibers::Routine PatchStep();
    Fibers::Routine DownloadStep();
    Fibers::Routine Patch(ResultBox<PatchCloudDataResult> result);
    Fibers::Routine ReplaceCloudWithLocal(KorvaneModules::JSON::Hashtable cloudDocument);
    void Attach(const KorvaneModules::JSON::Hashtable& document);

    Engine::Signal<> settingsSynced_;
    bool syncInProgress_ = false;
    std::shared_ptr<IUserStore> userStore_;
    ICloudDataCache* cloudDataCache_ = nullptr;
    std::shared_ptr<IUserSettingsSelector> userSettingsSelector_;
    std::shared_ptr<PatchRequestRunner> patchRequestRunner_;
    std::shared_ptr<CreateRequestRunner> createRequestRunner_;
    std::shared_ptr<GetRequestRunner> getRequestRunner_;
    std::shared_ptr<InterruptedUserSettingsPatch> interruptedUserSettingsPatch_;
    std::shared_ptr<IAnalyticsReporter> analyticsReporter_;
};

// The store's part of every cloud synchronization pass (user mode, also on return to the
// foreground).
class UserSettingsSynchronizer final
    : public KorvaneModules::KorvaneCloud::Synchronization::ICloudSynchronizable,
      public std::enable_shared_from_this<UserSettingsSynchronizer> {
public:
    UserSettingsSynchronizer(
        std::shared_ptr<IUserSettingsCloudSynchronizer> userSettingsCloudSynchronizer,
        std::shared_ptr<KorvaneModules::KorvaneCloud::Synchronization::ICloudSynchronizer> cloudSynchronizer)
        : userSettingsCloudSynchronizer_(std::move(userSettingsCloudSynchronizer)),
          cloudSynchronizer_(std::move(cloudSynchronizer)) {}
    // With priority 0.
    void Register();

    KorvaneModules::KorvaneCloud::RequestManagement::AuthenticationMode GetAuthenticationMode() override {
        return KorvaneModules::KorvaneCloud::RequestManagement::AuthenticationMode::User;
    }
    KorvaneModules::KorvaneCloud::Synchronization::SynchronizationFrequency
    GetSynchronizationFrequency() override {
        return KorvaneModules::KorvaneCloud::Synchronization::SynchronizationFrequency::Resume;
    }
    Fibers::Routine
    Synchronize(std::shared_ptr<Fibers::EnumeratorResult<std::shared_ptr<void>>> result) override;
    void OnNewData(std::shared_ptr<void>) override {}

private:
    std::shared_ptr<IUserSettingsCloudSynchronizer> userSettingsCloudSynchronizer_;
    // Held weakly: the registry it registers with holds it.
    std::weak_ptr<KorvaneModules::KorvaneCloud::Synchronization::ICloudSynchronizer> cloudSynchronizer_;
};

} // namespace Korvane
