#pragma once

#include "boot/chain/BootBase.h"
#include "boot/composition/BootPlugins.h"
#include "boot/constants/BuildSecrets.h"
#include "platform/engine/storage/PlayerPrefs.h"
#include "services/crash_recovery/CrashRecovery.h"
#include "services/crash_reporting/CrashReporting.h"

#include <optional>

namespace KorvaneModules::PlayerConsent {
class IPlayerConsentsPresenter;
}
namespace KorvaneModules::PuzzleGames::GameCore {
class IFlowStack;
}
namespace KorvaneModules::Transitions {
class ITransitionController;
}
namespace Client::MainFlow {
class IMainFlowFactory;
}

namespace Code::CrashRecovery {

// Answers from crash reporting; without a reporter the previous run counts as clean.
class CrashRecoveryEmbraceCrashService : public KorvaneModules::CrashRecovery::ICrashService {
public:
    explicit CrashRecoveryEmbraceCrashService(
        std::shared_ptr<KorvaneModules::CrashReporting::ICrashReporter> crashReporter)
        : crashReporter_(std::move(crashReporter)) {}
    bool DidCrashInLastSession() override {
        return crashReporter_ != nullptr && crashReporter_->DidCrashInLastSession();
    }

private:
    std::shared_ptr<KorvaneModules::CrashReporting::ICrashReporter> crashReporter_;
    // The boot's saves, written once when it completes.
    std::optional<Engine::PlayerPrefs::SaveHold> bootSaves_;
};

} // namespace Code::CrashRecovery

namespace Code::BootStrapping {

// The game's boot component, placed on the boot object of the first scene.
class Boot : public BootBaseForBootFramework {
public:
    explicit Boot(KorvaneModules::ReflectionUtilities::TypeRegistry* registry =
                      &KorvaneModules::ReflectionUtilities::TypeRegistry::Default(),
                  std::string sharedGameSecret = {});

    std::shared_ptr<KorvaneModules::CrashRecovery::ICrashRecoveryApi> CrashRecoveryApi() const {
        return crashRecoveryApi_;
    }

protected:
    // A boot whose start-up step throws never runs: the run ends with exit code 1 instead of
    // idling on an empty scene (the engine logs the exception).
    void Awake() override;
    void SetApplicationProperties() override { BootBaseForBootFramework::SetApplicationProperties(); }
    void InitializeCrashReporter() override;
    std::vector<const TypeInfo*> GetTypesForDI() override;
    void ConfigureDI(KorvaneModules::DI::IDIConfiguration& configuration) override;
    void ResolveObjects(KorvaneModules::DI::IDIResolver& resolver) override;
    TypeList GetTypesToResolveForBootFlow() override;
    TypeList GetTypesToResolveForFullGame() override;
    void CustomResolveForFullGame(KorvaneModules::DI::DIContainer& /*diContainer*/) override {}
    void SetPhysicsProperties() override;
    Fibers::Routine StartGame(KorvaneModules::DI::IDIInstanceLocator& instanceLocator) override;
    void RegisterJsonEncoders() override;
    void BootCompleted() override;

private:
    // The settings file and environment, read once.
    const BuildSecrets& Settings();

    BootPlugins bootPlugins_;
    std::string sharedGameSecret_;
    std::optional<BuildSecrets> settings_;
    std::shared_ptr<KorvaneModules::CrashRecovery::ICrashRecoveryApi> crashRecoveryApi_;
    // What recovery was told about the last run; the features that ask get the same answer.
    std::shared_ptr<KorvaneModules::CrashRecovery::ICrashService> crashService_;
    std::shared_ptr<KorvaneModules::CrashReporting::ICrashReporter> crashReporter_;
    // The boot's saves, written once when it completes.
    std::optional<Engine::PlayerPrefs::SaveHold> bootSaves_;
};

} // namespace Code::BootStrapping
