#pragma once

#include "platform/engine/core/Signal.h"
#include "services/crash_recovery/Patch.h"

namespace KorvaneModules::CrashRecovery {

class IPatchRepository {
public:
    virtual ~IPatchRepository() = default;
    virtual Engine::Signal<const PatchSaved&>& OnPatchSaved() = 0;
    virtual Engine::Signal<const PatchDeleted&>& OnPatchDeleted() = 0;
    virtual void Delete() = 0;
    virtual Patch GetPatch() = 0;
    virtual bool HasPatch() = 0;
    virtual void SetPatch(const Patch& patch) = 0;
};

// The one stored patch, as plain JSON text in the player prefs under Key: "hash",
// "applicationRevision", "assetBundle" (standard Base64), "assetBundleName" and "signature", every
// key always written, absent values as null. Text that does not read as such a record is an empty
// store (logged), so a damaged entry never reaches the applier.
class PatchRepository final : public IPatchRepository {
public:
    static constexpr const char* Key = "CrashRecovery.PatchRepository";

    // Reads the store; writes nothing.
    PatchRepository();

    Engine::Signal<const PatchSaved&>& OnPatchSaved() override { return onPatchSaved_; }
    Engine::Signal<const PatchDeleted&>& OnPatchDeleted() override { return onPatchDeleted_; }
    void Delete() override;
    Patch GetPatch() override { return stored_; }
    bool HasPatch() override { return stored_.hash.has_value(); }
    void SetPatch(const Patch& patch) override;

    static std::string ToJson(const Patch& patch);
    // None for text that is not a stored patch record.
    static std::optional<Patch> FromJson(const std::string& text);

private:
    void Write();

    Patch stored_;
    Engine::Signal<const PatchSaved&> onPatchSaved_;
    Engine::Signal<const PatchDeleted&> onPatchDeleted_;
};

} // namespace KorvaneModules::CrashRecovery
