#pragma once

#include "base/reflection/Forward.h"
#include "platform/engine/core/Signal.h"
#include "services/crash_recovery/Patch.h"
#include "services/crash_recovery/PatchSignature.h"

#include <memory>

namespace Sdk::Hotfix {
class IHotfixRuntime;
}

namespace KorvaneModules::CrashRecovery {

// How one application ended. Refused: the bundle's signature did not verify, nothing was loaded.
enum class ApplyOutcome { Applied, Failed, Refused };

class IPatchApplier {
public:
    virtual ~IPatchApplier() = default;
    virtual Engine::Signal<const PatchSuccess&>& PatchSuccessEvent() = 0;
    virtual Engine::Signal<const PatchFailed&>& PatchFailedEvent() = 0;
    virtual Engine::Signal<>& PatchRollbackSuccess() = 0;
    virtual Engine::Signal<const PatchRollbackFailed&>& PatchRollbackFailedEvent() = 0;
    virtual ApplyOutcome ApplyPatch(const Patch& patch) = 0;
    virtual void RollbackPatch() = 0;
};

// Loads a patch bundle's text assets, one code module each, into the hot-fix runtime in the
// bundle's order; the first module that fails unloads every runtime module again. The bundle's
// signature is checked first, every time: a stored patch is as much outside input as a download.
class PatchApplier final : public IPatchApplier {
public:
    PatchApplier(std::shared_ptr<ReflectionUtilities::IAssembliesScanner> scanner,
                 std::shared_ptr<Sdk::Hotfix::IHotfixRuntime> runtime, PatchSignature signature);

    Engine::Signal<const PatchSuccess&>& PatchSuccessEvent() override { return patchSuccess_; }
    Engine::Signal<const PatchFailed&>& PatchFailedEvent() override { return patchFailed_; }
    Engine::Signal<>& PatchRollbackSuccess() override { return patchRollbackSuccess_; }
    Engine::Signal<const PatchRollbackFailed&>& PatchRollbackFailedEvent() override {
        return patchRollbackFailed_;
    }
    ApplyOutcome ApplyPatch(const Patch& patch) override;
    void RollbackPatch() override;

private:
    void Fail(const Patch& patch, PatchError error);

    std::shared_ptr<ReflectionUtilities::IAssembliesScanner> scanner_;
    std::shared_ptr<Sdk::Hotfix::IHotfixRuntime> runtime_;
    PatchSignature signature_;
    Engine::Signal<const PatchSuccess&> patchSuccess_;
    Engine::Signal<const PatchFailed&> patchFailed_;
    Engine::Signal<> patchRollbackSuccess_;
    Engine::Signal<const PatchRollbackFailed&> patchRollbackFailed_;
};

} // namespace KorvaneModules::CrashRecovery
