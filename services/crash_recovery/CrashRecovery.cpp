/*
 * Keeps a hotfix patch downloaded, stored and applied around the game's start. PreBootBuild wires
 * the parts together and leaves them in per-context slots; PreBootExecute then drops a stored
 * patch of another revision and applies either a fresh or the stored one. Later, the composer's
 * constructor takes the patch service from the slots and subscribes it to boot completion and
 * foreground returns, each of which starts a check against the host on a fiber. PreBootBuild
 * therefore has to run before the composer is constructed, in the same engine context.
 */
#include "services/crash_recovery/CrashRecovery.h"

#include "base/build/DevelopmentBuild.h"
#include "base/logging/Log.h"
#include "base/reflection/AssembliesScanner.h"
#include "base/reflection/TypeRegistry.h"
#include "core/fibers/EnumeratorResult.h"
#include "core/fibers/Fiber.h"
#include "core/system_info/ISystemInfo.h"
#include "foundation/lifecycle/IApplicationLifeCycleEvents.h"
#include "platform/sdk/hotfix/HotfixRuntime.h"
#include "platform/system/Context.h"
#include "services/crash_recovery/LogCategory.h"
#include "services/crash_recovery/PatchApplier.h"
#include "services/crash_recovery/PatchRepository.h"

#include <charconv>
#include <cstdlib>

namespace KorvaneModules::CrashRecovery {

using KorvaneLogging::Log;

// Has to run before PreBootCommand, which may apply whatever is stored without comparing revisions
// itself. With a stored revision of 41 and an application revision of 42 the patch is deleted;
// with equal numbers it stays.
void PatchCompatibilityCommand::Execute() {
    if (repository_->HasPatch() && repository_->GetPatch().applicationRevision != applicationRevision_)
        repository_->Delete();
}

// Only a Refused outcome deletes the stored patch. After any other outcome it stays and is tried
// again at the next start.
void PreBootCommand::ApplyStored() {
    if (!repository_->HasPatch()) return;
    // A stored patch that no longer verifies was tampered with on the device: it goes.
    if (applier_->ApplyPatch(repository_->GetPatch()) == ApplyOutcome::Refused) repository_->Delete();
}

void PreBootCommand::Execute() {
    executionStarted_.Raise();
    if (crashService_->DidCrashInLastSession()) {
        Log::Info(CrashRecoveryLogCategory::Instance(),
                  [] { return std::string("The last session crashed: asking the patch host for a patch"); });
        // Blocks the start until the host has answered, so that a fix can be in place before the
        // code that crashed runs again.
        DownloadPatchResult result = downloader_->DownloadPatchSynchronous();
        switch (result.Result) {
        case ResultType::Success:
            applier_->ApplyPatch(*result.Patch);
            repository_->SetPatch(*result.Patch);
            break;
        case ResultType::NotFound:
            Log::Info(CrashRecoveryLogCategory::Instance(), [] { return std::string("No patch"); });
            // The host has answered that there is no patch, so the stored one is dropped without
            // being applied in this run.
            if (repository_->HasPatch()) repository_->Delete();
            break;
        case ResultType::Error:
            // An error says nothing about whether a patch exists, so the stored one is still used,
            // as after a run without a crash.
            ApplyStored();
            break;
        }
    } else {
        ApplyStored();
    }
    executionEnded_.Raise();
}

// Success alone changes anything: after NotFound or Error the stored and the loaded patch stay as
// they are. The result box is shared with the download routine and is read only after the yield,
// when the download has filled it.
Fibers::Routine PostBootCommand::DownloadInBackground() {
    auto result = std::make_shared<Fibers::EnumeratorResult<DownloadPatchResult>>();
    co_yield downloader_->DownloadPatchBackground(result);
    if (result->value.Result == ResultType::Success) {
        applier_->ApplyPatch(*result->value.Patch);
        repository_->SetPatch(*result->value.Patch);
    }
}

Fibers::Routine PostBootCommand::Execute() {
    executionStarted_.Raise();
    if (!repository_->HasPatch()) {
        co_yield DownloadInBackground();
    } else {
        // With a patch already stored, only its hash is requested first, which spares a full
        // download while the host still offers the same patch.
        auto hash = std::make_shared<Fibers::EnumeratorResult<DownloadHashResult>>();
        co_yield downloader_->DownloadHash(hash);
        switch (hash->value.resultType) {
        case ResultType::NotFound:
            // The patch was withdrawn on the host: deleting it keeps it from the next start, and
            // the rollback takes it out of the running game.
            repository_->Delete();
            applier_->RollbackPatch();
            break;
        case ResultType::Error:
            break;
        case ResultType::Success:
            // If the stored hash is "a1" and the host answers "a1", nothing more happens; if it
            // answers "b2", the whole patch is downloaded and replaces the stored one.
            if (hash->value.Value != repository_->GetPatch().hash) co_yield DownloadInBackground();
            break;
        }
    }
    executionEnded_.Raise();
}

// The order matters: the compatibility check removes a patch of another revision before the
// pre-boot command can apply it.
void PatchService::PreBoot() {
    compatibility_->Execute();
    preBoot_->Execute();
}

// checks_ shares ownership of each started fiber, so a check keeps an owner even when the caller
// drops the returned pointer, as the life cycle handlers do. Finished fibers are removed at the
// next start, which keeps the list from growing with each return to the foreground. A check still
// running is left to finish.
std::shared_ptr<Fibers::Fiber> PatchService::StartPostBoot() {
    std::erase_if(checks_, [](const auto& fiber) { return fiber->IsTerminated(); });
    auto fiber = std::make_shared<Fibers::Fiber>();
    fiber->Start(postBoot_->Execute());
    checks_.push_back(fiber);
    return fiber;
}

std::shared_ptr<Fibers::Fiber> PatchService::BootCompleted() {
    return StartPostBoot();
}

std::shared_ptr<Fibers::Fiber> PatchService::Resume() {
    return StartPostBoot();
}

CrashRecoveryApi::CrashRecoveryApi(std::shared_ptr<CrashRecoveryParts> parts) : parts_(std::move(parts)) {}

ICrashRecoveryEvents& CrashRecoveryApi::BootSafeEvents() {
    return *parts_->bootSafeEvents;
}

ICrashRecoveryEvents& CrashRecoveryApi::DirectEvents() {
    return *parts_->directEvents;
}

void CrashRecoveryApi::PreBootExecute() {
    parts_->patchService->PreBoot();
}

namespace {

struct Slots {
    std::shared_ptr<CrashRecovery::PatchService> patchService;
    std::shared_ptr<ICrashRecoveryApi> api;
    std::shared_ptr<CrashRecovery::BootSafeEvents> bootSafeEvents;
};

// Per engine context: a test's composed parts go with it.
Slots& ComposerSlots() {
    return System::Context::Get<Slots>();
}

// Accepts the text only if all of it is a number that fits 32 bits. "1234" gives 1234, while
// "12a", an empty text and "3000000000" give 0. With 0 as the application revision,
// PatchCompatibilityCommand deletes a stored patch of any other revision.
std::int32_t ParseVersionCode(const std::string& text) {
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() ? value : 0;
}

} // namespace

// Outside a development build the settings keep their defaults and the environment is not read. In
// a development build an unset or empty variable leaves URL_BASE at its default, but the public
// key is still set.
PatchHostSettings PatchHostSettingsOfBuild() {
    PatchHostSettings settings;
    if (!Brisevale::Build::IsDevelopmentBuild()) return settings;
    if (const char* base = std::getenv("BRISEVALE_PATCH_URL_BASE"); base != nullptr && *base != '\0') {
        settings.URL_BASE = base;
        // Ensures one trailing slash, so that "host/patches" becomes "host/patches/" and a name
        // can be appended directly.
        if (settings.URL_BASE.back() != '/') settings.URL_BASE += '/';
    }
    settings.PublicKey = Brisevale::Build::DevelopmentContentKey();
    return settings;
}

std::shared_ptr<ICrashRecoveryApi>
CrashRecoverySystemComposer::PreBootBuild(std::shared_ptr<ICrashService> crashService,
                                          std::shared_ptr<SystemInfoHelperModule::ISystemInfo> systemInfo,
                                          const ProjectData& projectData) {
    // The runtime comes from Default() by reference and is not owned here, so the shared_ptr gets
    // a deleter that does nothing.
    return PreBootBuild(std::move(crashService), std::move(systemInfo), projectData,
                        PatchHostSettingsOfBuild(),
                        std::shared_ptr<Sdk::Hotfix::IHotfixRuntime>(&Sdk::Hotfix::HotfixRuntime::Default(),
                                                                     [](Sdk::Hotfix::IHotfixRuntime*) {}));
}

std::shared_ptr<ICrashRecoveryApi>
CrashRecoverySystemComposer::PreBootBuild(std::shared_ptr<ICrashService> crashService,
                                          std::shared_ptr<SystemInfoHelperModule::ISystemInfo> systemInfo,
                                          const ProjectData& projectData, PatchHostSettings settings,
                                          std::shared_ptr<Sdk::Hotfix::IHotfixRuntime> runtime) {
    // Only composes: no patch is looked up, downloaded or applied until PreBootExecute is called
    // on the returned API. The parts are made in order of dependency, with the event relays after
    // the objects whose signals they subscribe to.
    auto parts = std::make_shared<CrashRecoveryParts>();
    parts->repository = std::make_shared<PatchRepository>();
    parts->applier =
        std::make_shared<PatchApplier>(ReflectionUtilities::RuntimeAssembliesScannerFactory::Create(),
                                       std::move(runtime), PatchSignature(settings.PublicKey));
    auto data = std::make_shared<const DownloaderData>(*systemInfo, projectData, settings.URL_BASE);
    parts->downloaderData = data;
    parts->downloader = std::make_shared<GoogleCloudStoragePatchDownloader>(settings, *data);
    parts->preBootCommand =
        std::make_shared<PreBootCommand>(crashService, parts->downloader, parts->applier, parts->repository);
    parts->postBootCommand =
        std::make_shared<PostBootCommand>(parts->repository, parts->downloader, parts->applier);
    auto compatibility = std::make_shared<PatchCompatibilityCommand>(
        parts->repository, ParseVersionCode(systemInfo->GetVersionCode()));
    parts->patchService =
        std::make_shared<PatchService>(compatibility, parts->preBootCommand, parts->postBootCommand);
    parts->directEvents =
        std::make_shared<CrashRecovery::DirectEvents>(*parts->applier, *parts->downloader, *parts->repository,
                                                      *parts->preBootCommand, *parts->postBootCommand);
    parts->bootSafeEvents = std::make_shared<CrashRecovery::BootSafeEvents>(*parts->directEvents);
    auto api = std::make_shared<CrashRecovery::CrashRecoveryApi>(parts);
    parts->logger = std::make_shared<ApiEventsKorvaneLogger>(*parts->directEvents);
    CrashRecoveryConsoleCommands::Initialize(api, data);
    // A second call in the same context overwrites the slots, so a composer constructed afterwards
    // works with the latest parts.
    auto& slots = ComposerSlots();
    slots.patchService = parts->patchService;
    slots.bootSafeEvents = parts->bootSafeEvents;
    slots.api = api;
    return api;
}

// Releases only the slots' own references; parts that a caller still holds through the API live
// on.
void CrashRecoverySystemComposer::ResetSlots() {
    ComposerSlots() = Slots{};
}

CrashRecoverySystemComposer::CrashRecoverySystemComposer(
    std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents> applicationLifeCycleEvents)
    : CrashRecoveryApi(ComposerSlots().api),
      applicationLifeCycleEvents_(std::move(applicationLifeCycleEvents)) {
    auto& slots = ComposerSlots();
    // Without an earlier PreBootBuild, or without life cycle events, nothing is subscribed and the
    // composer stays inert.
    if (!slots.patchService || !applicationLifeCycleEvents_) return;
    // The handlers capture the service by shared_ptr, so it stays alive as long as the
    // subscriptions do, even after ResetSlots.
    auto service = slots.patchService;
    bootCompleted_ =
        applicationLifeCycleEvents_->BootCompleted().Subscribe([service] { service->BootCompleted(); });
    willEnterForeground_ = applicationLifeCycleEvents_->ApplicationWillEnterForeground().Subscribe(
        [service] { service->Resume(); });
    slots.bootSafeEvents->Initialize(*applicationLifeCycleEvents_);
}

// The life cycle events are the only injected dependency, because the patch parts reach the
// composer through the slots.
void RegisterCrashRecoveryTypes(ReflectionUtilities::TypeRegistry& registry) {
    auto package = registry.Assembly("com.zarozudidado.crashrecovery");
    package.Interface<ICrashRecoveryApi>("KorvaneModules.CrashRecovery.ICrashRecoveryApi");
    package.Class<CrashRecoverySystemComposer>("KorvaneModules.CrashRecovery.CrashRecoverySystemComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents>>(
            {.Parameters = {"applicationLifeCycleEvents"}})
        .Field("CrashRecoveryApi", &CrashRecoverySystemComposer::CrashRecoveryApi);
}

} // namespace KorvaneModules::CrashRecovery
