#include "services/crash_recovery/PatchApplier.h"

#include "base/logging/Log.h"
#include "base/reflection/AssembliesScanner.h"
#include "platform/engine/assets/AssetBundle.h"
#include "platform/sdk/hotfix/HotfixRuntime.h"
#include "platform/system/Format.h"
#include "services/crash_recovery/LogCategory.h"

namespace KorvaneModules::CrashRecovery {

using KorvaneLogging::Log;

namespace {

const CrashRecoveryLogCategory& Category() {
    return CrashRecoveryLogCategory::Instance();
}

// The module part of an assembly's full name ("Name, 1.0.0.0").
std::string ModuleName(const std::string& assemblyName) {
    return assemblyName.substr(0, assemblyName.find(','));
}

class PatchRefused : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace

PatchApplier::PatchApplier(std::shared_ptr<ReflectionUtilities::IAssembliesScanner> scanner,
                           std::shared_ptr<Sdk::Hotfix::IHotfixRuntime> runtime, PatchSignature signature)
    : scanner_(std::move(scanner)), runtime_(std::move(runtime)), signature_(std::move(signature)) {}

void PatchApplier::Fail(const Patch& patch, PatchError error) {
    patchFailed_.Raise(PatchFailed{std::move(error), patch.hash, patch.assetBundleName});
}

ApplyOutcome PatchApplier::ApplyPatch(const Patch& patch) {
    static const std::vector<std::uint8_t> none;
    const auto& bytes = patch.assetBundle ? *patch.assetBundle : none;
    if (!signature_.Verify(bytes, patch.signature)) {
        const std::string reason =
            patch.signature ? "The patch's signature does not verify" : "The patch carries no signature";
        Log::Error(Category(), [&] { return reason + ": " + patch.assetBundleName.value_or(""); });
        Fail(patch, PatchError::From(PatchRefused(reason), "PatchRefused"));
        return ApplyOutcome::Refused;
    }
    auto bundle = Engine::AssetBundle::LoadFromMemory(bytes, patch.assetBundleName.value_or(""));
    if (!bundle) {
        Fail(patch, PatchError::From(PatchRefused("The patch is not an asset bundle"), "PatchRefused"));
        return ApplyOutcome::Failed;
    }
    const auto names = bundle->GetAllAssetNames();
    Log::Info(Category(), [&] { return System::Format("Loaded {0} assembly patches", names.size()); });
    for (const std::string& name : names) {
        try {
            Log::Info(Category(), [&] { return "Applying patch for " + name; });
            const std::string text = bundle->LoadAssetText(name).value_or(std::string());
            runtime_->Load({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}, true);
            Log::Info(Category(), [&] { return "Patch applied for " + name; });
        } catch (const std::exception& error) {
            PatchError failure = PatchError::From(error, "HotfixLoadException");
            Log::Error(Category(), [&] {
                return System::Format("Failed to apply patch for {0}:{1}{2}", name, "\n", failure.ToString());
            });
            Fail(patch, std::move(failure));
            RollbackPatch();
            bundle->Unload(true);
            return ApplyOutcome::Failed;
        }
    }
    patchSuccess_.Raise(PatchSuccess{patch.hash, patch.assetBundleName});
    Log::Info(Category(), [] { return std::string("All patches applied, unloading asset bundle"); });
    bundle->Unload(true);
    return ApplyOutcome::Applied;
}

void PatchApplier::RollbackPatch() {
    const auto assemblies =
        scanner_->GetAssemblies(ReflectionUtilities::AssemblyFilter::Runtime, false).ToVector();
    for (const auto& assembly : assemblies) {
        try {
            runtime_->Unload(ModuleName(assembly->Name()));
        } catch (const std::exception& error) {
            patchRollbackFailed_.Raise(
                PatchRollbackFailed{assembly->Name(), PatchError::From(error, "HotfixLoadException")});
            return;
        }
    }
    patchRollbackSuccess_.Raise();
}

} // namespace KorvaneModules::CrashRecovery
