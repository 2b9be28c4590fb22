#pragma once

#include "core/fibers/Routine.h"
#include "platform/engine/core/Signal.h"

namespace KorvaneModules::AccountModule {

// What the account and its commands need of the profile's synchronization; the profile package
// provides it.
class IAccountProfileAccess {
public:
    virtual ~IAccountProfileAccess() = default;
    virtual Engine::Signal<>& ProfileSynchronized() = 0;
    // Fetches the cloud profile (creating it when needed); the outcome stays in the profile.
    virtual Fibers::Routine Synchronize() = 0;
    virtual bool HasValidLocalProfile() = 0;
    // Forgets the cloud copy, so the next synchronization fetches it.
    virtual void ClearCachedCloudProfile() = 0;
    // Forgets the local and the cloud profile.
    virtual void ClearCache() = 0;
};

// No profile package composed: nothing to synchronize or forget.
class NoAccountProfileAccess final : public IAccountProfileAccess {
public:
    Engine::Signal<>& ProfileSynchronized() override { return synchronized_; }
    Fibers::Routine Synchronize() override { co_return; }
    bool HasValidLocalProfile() override { return false; }
    void ClearCachedCloudProfile() override {}
    void ClearCache() override {}

private:
    Engine::Signal<> synchronized_;
};

} // namespace KorvaneModules::AccountModule
