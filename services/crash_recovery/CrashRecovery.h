#pragma once

#include "base/reflection/Forward.h"
#include "core/di/SystemComposition.h"
#include "core/fibers/Routine.h"
#include "platform/engine/core/Signal.h"
#include "services/crash_recovery/CrashRecoveryEvents.h"
#include "services/crash_recovery/PatchDownloader.h"

#include <memory>
#include <string>

namespace KorvaneModules::SystemInfoHelperModule {
class ISystemInfo;
}
namespace Sdk::Hotfix {
class IHotfixRuntime;
}
namespace Fibers {
class Fiber;
}

namespace KorvaneModules::CrashRecovery {

class IPatchApplier;
class IPatchRepository;

// The game's answer to whether the previous run crashed.
class ICrashService {
public:
    virtual ~ICrashService() = default;
    virtual bool DidCrashInLastSession() = 0;
};

class ICrashRecoveryApi {
public:
    virtual ~ICrashRecoveryApi() = default;
    virtual ICrashRecoveryEvents& BootSafeEvents() = 0;
    virtual ICrashRecoveryEvents& DirectEvents() = 0;
    // Runs before any other game code of the boot.
    virtual void PreBootExecute() = 0;
};

class CommandBase : public ICommand {
public:
    Engine::Signal<>& ExecutionStarted() override { return executionStarted_; }
    Engine::Signal<>& ExecutionEnded() override { return executionEnded_; }

protected:
    Engine::Signal<> executionStarted_;
    Engine::Signal<> executionEnded_;
};

// Drops a stored patch made for another version code.
class PatchCompatibilityCommand {
public:
    PatchCompatibilityCommand(std::shared_ptr<IPatchRepository> repository, std::int32_t applicationRevision)
        : repository_(std::move(repository)), applicationRevision_(applicationRevision) {}
    void Execute();

private:
    std::shared_ptr<IPatchRepository> repository_;
    std::int32_t applicationRevision_;
};

// Before start-up: after a crash, a fresh patch from the host (blocking); otherwise the stored one.
class PreBootCommand final : public CommandBase {
public:
    PreBootCommand(std::shared_ptr<ICrashService> crashService, std::shared_ptr<IPatchDownloader> downloader,
                   std::shared_ptr<IPatchApplier> applier, std::shared_ptr<IPatchRepository> repository)
        : crashService_(std::move(crashService)), downloader_(std::move(downloader)),
          applier_(std::move(applier)), repository_(std::move(repository)) {}
    void Execute();

private:
    void ApplyStored();

    std::shared_ptr<ICrashService> crashService_;
    std::shared_ptr<IPatchDownloader> downloader_;
    std::shared_ptr<IPatchApplier> applier_;
    std::shared_ptr<IPatchRepository> repository_;
};

// After start-up, without blocking: a new patch id on the host is fetched and applied over what is
// loaded; a host without a patch unloads it.
class PostBootCommand final : public CommandBase {
public:
    PostBootCommand(std::shared_ptr<IPatchRepository> repository,
                    std::shared_ptr<IPatchDownloader> downloader, std::shared_ptr<IPatchApplier> applier)
        : repository_(std::move(repository)), downloader_(std::move(downloader)),
          applier_(std::move(applier)) {}
    Fibers::Routine Execute();

private:
    Fibers::Routine DownloadInBackground();

    std::shared_ptr<IPatchRepository> repository_;
    std::shared_ptr<IPatchDownloader> downloader_;
    std::shared_ptr<IPatchApplier> applier_;
};

class PatchService {
public:
    PatchService(std::shared_ptr<PatchCompatibilityCommand> compatibility,
                 std::shared_ptr<PreBootCommand> preBoot, std::shared_ptr<PostBootCommand> postBoot)
        : compatibility_(std::move(compatibility)), preBoot_(std::move(preBoot)),
          postBoot_(std::move(postBoot)) {}
    void PreBoot();
    // Each starts the post-boot check on a fiber of the Update bucket and hands the fiber back.
    std::shared_ptr<Fibers::Fiber> BootCompleted();
    std::shared_ptr<Fibers::Fiber> Resume();

private:
    std::shared_ptr<Fibers::Fiber> StartPostBoot();

    std::shared_ptr<PatchCompatibilityCommand> compatibility_;
    std::shared_ptr<PreBootCommand> preBoot_;
    std::shared_ptr<PostBootCommand> postBoot_;
    std::vector<std::shared_ptr<Fibers::Fiber>> checks_;
};

// Everything the pre-boot composition makes, kept for the run.
struct CrashRecoveryParts;

class CrashRecoveryApi final : public ICrashRecoveryApi {
public:
    explicit CrashRecoveryApi(std::shared_ptr<CrashRecoveryParts> parts);
    ICrashRecoveryEvents& BootSafeEvents() override;
    ICrashRecoveryEvents& DirectEvents() override;
    void PreBootExecute() override;
    const CrashRecoveryParts& Parts() const { return *parts_; }

private:
    std::shared_ptr<CrashRecoveryParts> parts_;
};

struct CrashRecoveryParts {
    std::shared_ptr<IPatchRepository> repository;
    std::shared_ptr<IPatchApplier> applier;
    std::shared_ptr<GoogleCloudStoragePatchDownloader> downloader;
    std::shared_ptr<const DownloaderData> downloaderData;
    std::shared_ptr<PreBootCommand> preBootCommand;
    std::shared_ptr<PostBootCommand> postBootCommand;
    std::shared_ptr<PatchService> patchService;
    std::shared_ptr<CrashRecovery::DirectEvents> directEvents;
    std::shared_ptr<CrashRecovery::BootSafeEvents> bootSafeEvents;
    std::shared_ptr<ApiEventsKorvaneLogger> logger;
};

// The patch host of this build: the setting BRISEVALE_PATCH_URL_BASE (a development server's
// "/patches/" path; none in a release build here) and the public key, which in a development build
// is the development server's content key.
PatchHostSettings PatchHostSettingsOfBuild();

// Builds the package before start-up; as composed, the container never builds it (the game's list
// does not name it), so the post-boot check is built and tested but not hooked.
class CrashRecoverySystemComposer final : public SystemComposition::ISystemComposer {
public:
    static std::shared_ptr<ICrashRecoveryApi>
    PreBootBuild(std::shared_ptr<ICrashService> crashService,
                 std::shared_ptr<SystemInfoHelperModule::ISystemInfo> systemInfo,
                 const ProjectData& projectData);
    static std::shared_ptr<ICrashRecoveryApi>
    PreBootBuild(std::shared_ptr<ICrashService> crashService,
                 std::shared_ptr<SystemInfoHelperModule::ISystemInfo> systemInfo,
                 const ProjectData& projectData, PatchHostSettings settings,
                 std::shared_ptr<Sdk::Hotfix::IHotfixRuntime> runtime);

    // Hooks the post-boot check to start-up's completion and every return to the foreground, then
    // the boot-safe flush.
    explicit CrashRecoverySystemComposer(
        std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents> applicationLifeCycleEvents);

    std::shared_ptr<ICrashRecoveryApi> CrashRecoveryApi;

    // The slots PreBootBuild fills; cleared for a test's fresh run.
    static void ResetSlots();

private:
    std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents> applicationLifeCycleEvents_;
    Engine::Subscription bootCompleted_;
    Engine::Subscription willEnterForeground_;
};

void RegisterCrashRecoveryTypes(ReflectionUtilities::TypeRegistry& registry);

} // namespace KorvaneModules::CrashRecovery
