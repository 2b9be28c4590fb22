/*
 * Keeps the player's settings document in the cloud in step with the local copy. The runners each
 * send one request and write a typed outcome into a result box that the synchronizer reads once
 * their routine has ended. A sync run either patches local changes or, if there are none,
 * downloads the document to compare versions; when versions differ, the cloud document becomes the
 * cached base and the local differences are sent on top of it. The cached document is the shared
 * state: its version goes out with a patch and decides whether a download counts as a mismatch.
 * Dependencies have to be injected before a login download is run.
 */
#include "services/user_settings/UserSettingsCloudSynchronizer.h"

#include "base/logging/Log.h"
#include "core/fibers/Fiber.h"
#include "core/json/JsonText.h"
#include "services/user_settings/LogCategory.h"

namespace Korvane {

namespace {

namespace Api = KorvaneModules::KorvaneCloud::Api;
using KorvaneModules::JSON::Hashtable;
using KorvaneModules::JSON::JsonText;
using KorvaneModules::JSON::Value;
using KorvaneModules::KorvaneCloud::RequestManagement::ICloudResponseGeneric;
using KorvaneModules::KorvaneLogging::Log;
using Logging::UserSettingsLogCategory;

// The finished text is moved into the lambda, which hands it over when the log asks for it.
void Info(std::string message) {
    Log::Info(UserSettingsLogCategory::Instance(), [message = std::move(message)] { return message; });
}

// A missing response leaves the result at its defaults, Successful false and ReturnCode
// UnexpectedError, so the callers take their failure branch without a null check of their own.
template <class R>
void Fill(R& result, const std::shared_ptr<ICloudResponseGeneric<Api::UserSettingsResult>>& response) {
    if (!response) return;
    result.ReturnCode = response->GetReturnCode();
    result.ResponseBody = response->Body();
    result.Successful = response->WasSuccessful();
    result.UserSettingsContainer = response->GetResult();
    result.ErrorInfo = response->GetErrorInfo();
}

} // namespace

// Absent settings tables become empty tables, while an absent _id or userId is left out
// altogether. The keys written here are the ones DocumentVersion and DocumentUserId look up, so
// the two sides must change together.
std::optional<Hashtable> CloudDataResult::Document() const {
    if (!UserSettingsContainer || !UserSettingsContainer->UserSettings) return std::nullopt;
    const Api::UserSettingsDTO& dto = *UserSettingsContainer->UserSettings;
    Hashtable document;
    if (dto.Id) document.Set("_id", Value(*dto.Id));
    document.Set("privateSettings", Value(dto.PrivateSettings.value_or(Hashtable())));
    document.Set("publicSettings", Value(dto.PublicSettings.value_or(Hashtable())));
    if (dto.UserId) document.Set("userId", Value(*dto.UserId));
    document.Set("version", Value(dto.Version));
    return document;
}

// A missing, non-numeric or non-finite version reads as 0, the same number a newly created
// document is sent with.
std::int32_t DocumentVersion(const Hashtable& document) {
    if (const auto* version = document.Find("version"))
        if (auto number = version->AsFiniteNumber()) return static_cast<std::int32_t>(*number);
    return 0;
}

// An empty string stands for a missing or non-text userId; DownloadOnLogin treats an empty
// attached id as no user at all.
std::string DocumentUserId(const Hashtable& document) {
    if (const auto* id = document.Find("userId"))
        if (const auto* text = id->AsString()) return *text;
    return {};
}

// ---- runners -----------------------------------------------------------------------------------

CreateRequestRunner::CreateRequestRunner(ILocalDataCache& localDataCache, ICloudDataCache& cloudDataCache,
                                         std::shared_ptr<Api::IRequestFactory> requestFactory)
    : localDataCache_(localDataCache), cloudDataCache_(cloudDataCache),
      requestFactory_(std::move(requestFactory)) {}

// The cache is written only on success, so after a failure it holds what it held before. The
// outcome goes into the box last, after the log lines have read it.
Fibers::Routine CreateRequestRunner::CreateCloudData(ResultBox<CreateCloudDataResult> result) {
    Api::UserSettingsParameters parameters;
    parameters.UserSettings = std::make_shared<Api::UserSettingsDTO>();
    parameters.UserSettings->PrivateSettings = localDataCache_.GetPrivateSettings();
    parameters.UserSettings->PublicSettings = localDataCache_.GetPublicSettings();
    parameters.UserSettings->Version = 0;
    auto request = requestFactory_->CreateUserSettingsCreateRequest(std::move(parameters),
                                                                    Api::RequestPriority::Default);
    co_yield request->Execute();
    CreateCloudDataResult created;
    Fill(created, request->GetResponse());
    if (created.Successful) {
        Info("Successfully created user settings in the cloud.");
        cloudDataCache_.Set(created.Document());
    } else {
        Info("Failed creating user settings in the cloud. Return code " +
             KorvaneModules::KorvaneCloud::RequestManagement::ToString(created.ReturnCode) +
             ", Error Info: " + created.ErrorInfo);
    }
    result->value = std::move(created);
}

GetRequestRunner::GetRequestRunner(ICloudDataCache& cloudDataCache,
                                   KorvaneModules::ApplicationLifeCycle::IApplicationLifeCycleEvents& events,
                                   std::shared_ptr<Api::IRequestFactory> requestFactory)
    : cloudDataCache_(cloudDataCache), requestFactory_(std::move(requestFactory)) {
    HearForeground(events);
}

GetRequestRunner::GetRequestRunner(
    ICloudDataCache& cloudDataCache,
    std::shared_ptr<KorvaneModules::ApplicationLifeCycle::IApplicationLifeCycleEvents> events,
    std::shared_ptr<Api::IRequestFactory> requestFactory)
    : cloudDataCache_(cloudDataCache), requestFactory_(std::move(requestFactory)),
      events_(std::move(events)) {
    // With null events there is no subscription, so once a download has succeeded this runner
    // reports no further one as due.
    if (events_) HearForeground(*events_);
}

// Coming back to the foreground makes the next Synchronize eligible for a download again. The
// handler captures this, and its subscription is kept in foreground_.
void GetRequestRunner::HearForeground(
    KorvaneModules::ApplicationLifeCycle::IApplicationLifeCycleEvents& events) {
    foreground_ = events.ApplicationWillEnterForeground().Subscribe(
        [this] { hasDownloadedUserSettingsThisSession_ = false; });
}

// Success is reported only when the answer also carries a document, and DownloadStep and
// DownloadOnLogin rely on that when they dereference Document() unchecked. A failed or empty
// answer leaves the session flag alone, so a later run may try again.
Fibers::Routine GetRequestRunner::GetCloudData(ResultBox<GetCloudDataResult> result) {
    auto request = requestFactory_->CreateUserSettingsGetRequest({}, Api::RequestPriority::Default);
    co_yield request->Execute();
    GetCloudDataResult got;
    Fill(got, request->GetResponse());
    if (got.Successful && got.Document()) {
        got.DownloadState = CloudDataDownloadState::Success;
        // Set for a login download too, which spares the next Synchronize a second download in the
        // same foreground period.
        hasDownloadedUserSettingsThisSession_ = true;
    } else if (got.Successful) {
        Info("No data in cloud, creating...");
        got.DownloadState = CloudDataDownloadState::NoDataInCloud;
    } else {
        Info("Failed downloading cloud data. Return code " +
             KorvaneModules::KorvaneCloud::RequestManagement::ToString(got.ReturnCode) +
             ", Error info: " + got.ErrorInfo);
        got.DownloadState = CloudDataDownloadState::Failed;
    }
    result->value = std::move(got);
}

PatchRequestRunner::PatchRequestRunner(IChangeDetector& changeDetector, ICloudDataCache& cloudDataCache,
                                       std::shared_ptr<Api::IRequestFactory> requestFactory)
    : changeDetector_(changeDetector), cloudDataCache_(cloudDataCache),
      requestFactory_(std::move(requestFactory)) {}

// Keeps the differences it finds in collected_, with the version they were computed against, for
// the PatchCloudData call that follows. Without a cached document there is no base to compare
// with, so the answer is false.
bool PatchRequestRunner::ShouldPatch() {
    // Differences from an earlier check are dropped first, so a false answer leaves nothing behind
    // to be sent.
    collected_.reset();
    if (!cloudDataCache_.HasCachedData()) return false;
    Changes changes;
    if (!changeDetector_.CollectLocalChanges(changes.set, changes.unset)) return false;
    const auto cached = cloudDataCache_.Get();
    changes.version = cached ? DocumentVersion(*cached) : 0;
    collected_ = std::move(changes);
    return true;
}

// Reports three outcomes: accepted, refused because the cloud has moved on, or failed. The cache
// is left untouched here; the synchronizer updates it from the answer.
Fibers::Routine PatchRequestRunner::PatchCloudData(ResultBox<PatchCloudDataResult> result) {
    const auto cached = cloudDataCache_.Get();
    const std::int32_t version = cached ? DocumentVersion(*cached) : 0;
    Hashtable set, unset;
    // Taken only against the document they were collected from.
    if (collected_ && collected_->version == version) {
        // Differences collected at version 4 are used while the cache is still at 4; if it has
        // moved to 5, they are collected again against the new document.
        set = std::move(collected_->set);
        unset = std::move(collected_->unset);
    } else {
        changeDetector_.GetChanges(set, unset);
    }
    // Moving the tables out leaves the optional engaged, so without this reset a second patch at
    // the same version could take the emptied tables for collected changes.
    collected_.reset();
    // Pretty-printed only when the line is written.
    Log::Info(UserSettingsLogCategory::Instance(),
              [&set] { return "PATCH SET: " + JsonText::Write(Value(set), true); });
    Log::Info(UserSettingsLogCategory::Instance(),
              [&unset] { return "PATCH UNSET: " + JsonText::Write(Value(unset), true); });
    Api::UserSettingsPatchParameters parameters;
    parameters.Version = version;
    // Moved only after both log calls, whose lambdas read the tables by reference.
    parameters.Set = std::move(set);
    parameters.Unset = std::move(unset);
    auto request = requestFactory_->CreateUserSettingsPatchV3Request(std::move(parameters),
                                                                     Api::RequestPriority::Default);
    co_yield request->Execute();
    PatchCloudDataResult patched;
    Fill(patched, request->GetResponse());
    if (patched.Successful) {
        Info("Received latest version of cloud settings.");
        patched.State = PatchCloudDataState::Success;
    } else if (patched.ReturnCode == CloudReturnCode::NotLatestVersion) {
        Info("Did not have most recent version of cloud settings");
        patched.State = PatchCloudDataState::NotLatestVersion;
    } else {
        Info("Failed patching cloud settings. Return code " +
             KorvaneModules::KorvaneCloud::RequestManagement::ToString(patched.ReturnCode));
        patched.State = PatchCloudDataState::Failed;
    }
    result->value = std::move(patched);
}

// ---- interrupted patch ---------------------------------------------------------------------------

void InterruptedUserSettingsPatch::Initialize() {
    wasPatchingInterruptedInPreviousSession_ = storage_.GetBool(IsPatchingKey);
    if (wasPatchingInterruptedInPreviousSession_) storage_.SetBool(IsPatchingKey, false);
}

// With the cache at version 7, a cloud document at 8 fits a patch that was applied but whose
// answer was never cached; one at 9 does not. The cache must still hold the old document when this
// is called.
bool InterruptedUserSettingsPatch::WasPreviousPatchInterrupted(const Hashtable& cloudUserSettings) {
    const auto cached = cloudDataCache_.Get();
    return wasPatchingInterruptedInPreviousSession_ && cached &&
           DocumentVersion(cloudUserSettings) == DocumentVersion(*cached) + 1;
}

// Saved at once, before the request goes out, so the flag is already stored if the process ends
// while waiting.
void InterruptedUserSettingsPatch::BeginPatching() {
    storage_.SetBool(IsPatchingKey, true);
    storage_.Save();
}

// Called whatever the answer was: a refused or failed patch has still been answered and is not an
// interruption.
void InterruptedUserSettingsPatch::EndPatching() {
    storage_.SetBool(IsPatchingKey, false);
    storage_.Save();
}

// ---- synchronizer --------------------------------------------------------------------------------

void UserSettingsCloudSynchronizer::InjectDependencies(
    std::shared_ptr<PatchRequestRunner> patchRequestRunner,
    std::shared_ptr<CreateRequestRunner> createRequestRunner,
    std::shared_ptr<GetRequestRunner> getRequestRunner, std::shared_ptr<IUserStore> userStore,
    std::shared_ptr<IUserSettingsSelector> userSettingsSelector, ICloudDataCache* cloudDataCache,
    std::shared_ptr<InterruptedUserSettingsPatch> interruptedUserSettingsPatch,
    std::shared_ptr<IAnalyticsReporter> analyticsReporter) {
    patchRequestRunner_ = std::move(patchRequestRunner);
    createRequestRunner_ = std::move(createRequestRunner);
    getRequestRunner_ = std::move(getRequestRunner);
    userStore_ = std::move(userStore);
    userSettingsSelector_ = std::move(userSettingsSelector);
    // A plain pointer, not owned here, so the cache has to outlive the routines that use it.
    cloudDataCache_ = cloudDataCache;
    interruptedUserSettingsPatch_ = std::move(interruptedUserSettingsPatch);
    analyticsReporter_ = std::move(analyticsReporter);
}

Fibers::Routine UserSettingsCloudSynchronizer::Synchronize() {
    // A waiting caller returns without a run of its own, so changes made after the running one
    // collected its differences are left for a later call.
    if (syncInProgress_) {
        while (syncInProgress_)
            co_yield nullptr;
        co_return;
    }
    // Set before the first yield, so a caller that gets its turn in between sees the run and
    // waits.
    syncInProgress_ = true;
    // Cleared however the run ends, a failed request included.
    co_yield Fibers::Fiber::OnExit{[this] { syncInProgress_ = false; }};
    co_yield Steps();
    syncInProgress_ = false;
}

Fibers::Routine UserSettingsCloudSynchronizer::Steps() {
    co_yield nullptr;
    // Until InjectDependencies has supplied the runners, a run ends here without doing anything.
    if (patchRequestRunner_ == nullptr) co_return;
    // Local changes go first, and a patch needs no download before it: an outdated version shows
    // in its answer. The session flag is not set by a patch, so the download is still due on a
    // later run without changes.
    if (patchRequestRunner_->ShouldPatch()) {
        co_yield PatchStep();
    } else if (getRequestRunner_->ShouldPerformDownloadForThisSession()) {
        co_yield DownloadStep();
    }
}

// Brackets the request with the stored flag, then caches the document the cloud answered with,
// which becomes the base for the next comparison. On any other outcome the cache keeps the old
// base, so the local changes still show as differences.
Fibers::Routine UserSettingsCloudSynchronizer::Patch(ResultBox<PatchCloudDataResult> result) {
    interruptedUserSettingsPatch_->BeginPatching();
    co_yield patchRequestRunner_->PatchCloudData(result);
    interruptedUserSettingsPatch_->EndPatching();
    if (result->value.State == PatchCloudDataState::Success) {
        if (auto document = result->value.Document()) {
            cloudDataCache_->Set(document);
            Attach(*document);
        }
    }
}

// A document without a userId attaches an empty id.
void UserSettingsCloudSynchronizer::Attach(const Hashtable& document) {
    if (userStore_) userStore_->SetAttachedUserId(DocumentUserId(document));
}

// Say the cache is at 7 and the cloud at 8: the patch is refused, document 8 is cached, the
// differences are collected again and sent on version 8. This is tried once, not in a loop.
Fibers::Routine UserSettingsCloudSynchronizer::PatchStep() {
    auto result = std::make_shared<Fibers::EnumeratorResult<PatchCloudDataResult>>();
    co_yield Patch(result);
    if (result->value.State == PatchCloudDataState::NotLatestVersion) {
        if (auto document = result->value.Document()) {
            // Asked before ReplaceCloudWithLocal overwrites the cache, since the check compares
            // the cloud version with the cached one.
            const bool interrupted = interruptedUserSettingsPatch_->WasPreviousPatchInterrupted(*document);
            if (analyticsReporter_)
                analyticsReporter_->LogUserSettingsVersionMismatch(interrupted ? PatchInterruptedSource
                                                                               : PatchingSource);
            co_yield ReplaceCloudWithLocal(*document);
        }
    }
    // Raised whatever the state of the patch, so listeners cannot take it as proof that the cloud
    // accepted the changes.
    settingsSynced_.Raise();
}

// The document is taken by value, so the routine has its own copy across its yields.
Fibers::Routine UserSettingsCloudSynchronizer::ReplaceCloudWithLocal(Hashtable cloudDocument) {
    Attach(cloudDocument);
    // Must come before Patch, which takes both the version to send and the base for the
    // differences from the cache.
    cloudDataCache_->Set(cloudDocument);
    // Its outcome is not examined: a failure leaves the difference for the next run.
    co_yield Patch(std::make_shared<Fibers::EnumeratorResult<PatchCloudDataResult>>());
}

Fibers::Routine UserSettingsCloudSynchronizer::DownloadStep() {
    Info("Downloading cloud data for this session...");
    auto result = std::make_shared<Fibers::EnumeratorResult<GetCloudDataResult>>();
    co_yield getRequestRunner_->GetCloudData(result);
    // A failure or an empty cloud ends the step without raising SettingsSynced; creating a
    // document is left to DownloadOnLogin.
    if (result->value.DownloadState != CloudDataDownloadState::Success) co_return;
    const Hashtable downloaded = *result->value.Document();
    const auto cached = cloudDataCache_->Get();
    // With 3 cached and 5 downloaded, document 5 becomes the base and the local differences are
    // patched onto it. With 5 on both sides, only the user id is attached.
    if (!cached || DocumentVersion(*cached) != DocumentVersion(downloaded)) {
        if (analyticsReporter_) analyticsReporter_->LogUserSettingsVersionMismatch(DownloadSource);
        co_yield ReplaceCloudWithLocal(downloaded);
    } else {
        Attach(downloaded);
    }
    settingsSynced_.Raise();
}

Fibers::Routine UserSettingsCloudSynchronizer::DownloadOnLogin(
    std::string loggedInAccountType,
    std::shared_ptr<Fibers::EnumeratorResult<UserSettingsSyncResult>> result) {
    // Reset first, so the early returns below leave the default result and not an earlier one.
    result->value = UserSettingsSyncResult{};
    Info("No cached cloud data, downloading first time data...");
    auto got = std::make_shared<Fibers::EnumeratorResult<GetCloudDataResult>>();
    co_yield getRequestRunner_->GetCloudData(got);
    switch (got->value.DownloadState) {
    case CloudDataDownloadState::Failed:
        co_return;
    case CloudDataDownloadState::NoDataInCloud: {
        Info("Data for this user does not yet exist in the cloud, creating data in cloud");
        auto created = std::make_shared<Fibers::EnumeratorResult<CreateCloudDataResult>>();
        co_yield createRequestRunner_->CreateCloudData(created);
        if (created->value.Successful)
            if (auto document = created->value.Document()) Attach(*document);
        co_return;
    }
    case CloudDataDownloadState::Success:
        break;
    default:
        throw System::ArgumentOutOfRangeException("Unexpected download state");
    }
    const Hashtable document = *got->value.Document();
    const auto attached = userStore_ ? userStore_->GetAttachedUserId() : std::nullopt;
    auto pick = std::make_shared<Fibers::EnumeratorResult<LoginPickResult>>();
    // With "a" attached and a document of "b", the player is switching users. With "a" on both
    // sides, or nobody attached, the question is only whether to keep local or cloud data.
    if (attached && !attached->empty() && *attached != DocumentUserId(document)) {
        Info("User switching on login.");
        co_yield userSettingsSelector_->HandleSwitchingUser(std::move(loggedInAccountType), document, pick);
        if (pick->value == LoginPickResult::Continue) {
            Attach(document);
        } else {
            // The attached user id stays as it was, so the next login with the other account is
            // seen as a switch again.
            result->value.UserSwitchCanceled = true;
        }
    } else {
        co_yield userSettingsSelector_->HandleSelectingLocalOrCloud(document, pick);
        // Cancel here means the cloud data was not chosen, so the local data is patched over it;
        // in the switching branch the same value abandons the switch.
        if (pick->value == LoginPickResult::Cancel) co_yield ReplaceCloudWithLocal(document);
    }
    // Reached after a canceled switch as well, but not when the download failed or the cloud was
    // empty.
    settingsSynced_.Raise();
}

// The object must already be owned by a shared_ptr, as shared_from_this requires, so this cannot
// be called from the constructor. If the registry is gone, nothing is registered.
void UserSettingsSynchronizer::Register() {
    if (auto synchronizer = cloudSynchronizer_.lock())
        synchronizer->RegisterCloudSynchronizable(shared_from_this(), 0);
}

// The result box is left unwritten; the outcome shows only through the inner synchronizer.
Fibers::Routine
UserSettingsSynchronizer::Synchronize(std::shared_ptr<Fibers::EnumeratorResult<std::shared_ptr<void>>>) {
    co_yield userSettingsCloudSynchronizer_->Synchronize();
}

} // namespace Korvane
