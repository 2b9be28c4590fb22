#pragma once

#include "platform/engine/core/Signal.h"

#include <memory>
#include <string>

namespace KorvaneModules::CrashRecovery {

// The game's answer to whether the previous run crashed.
class ICrashService {
public:
    virtual ~ICrashService() = default;
    virtual bool DidCrashInLastSession() = 0;
};

struct ProjectData {
    std::string ProjectName;
    static ProjectData Create(std::string projectName) { return ProjectData{std::move(projectName)}; }
};

class ICrashRecoveryApi {
public:
    virtual ~ICrashRecoveryApi() = default;
    // Runs before any other game code of the boot.
    virtual void PreBootExecute() = 0;
    virtual Engine::Signal<>& ExecutionStarted() = 0;
    virtual Engine::Signal<>& ExecutionEnded() = 0;
};

// Pre-boot recovery. The desktop game carries no patchable code, so the pre-boot step only asks
// whether the last run crashed and announces its start and end; patch delivery plugs in here.
class CrashRecoveryApi : public ICrashRecoveryApi {
public:
    CrashRecoveryApi(std::shared_ptr<ICrashService> crashService, ProjectData projectData)
        : crashService_(std::move(crashService)), projectData_(std::move(projectData)) {}
    void PreBootExecute() override;
    Engine::Signal<>& ExecutionStarted() override { return executionStarted_; }
    Engine::Signal<>& ExecutionEnded() override { return executionEnded_; }
    // Whether the last pre-boot step found a crash of the previous run.
    bool LastRunCrashed() const { return lastRunCrashed_; }
    const ProjectData& Project() const { return projectData_; }

private:
    std::shared_ptr<ICrashService> crashService_;
    ProjectData projectData_;
    Engine::Signal<> executionStarted_;
    Engine::Signal<> executionEnded_;
    bool lastRunCrashed_ = false;
};

class CrashRecoverySystemComposer {
public:
    static std::shared_ptr<ICrashRecoveryApi> PreBootBuild(std::shared_ptr<ICrashService> crashService,
                                                           ProjectData projectData);
};

} // namespace KorvaneModules::CrashRecovery
