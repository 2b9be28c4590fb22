/*
 * Defines the saved record of boot completion and the store that keeps it, with a copy in memory
 * that answers queries and is written back on change.
 */
#pragma once

#include "core/json/Record.h"
#include "core/signed_prefs/LocalStorageJSONObject.h"

#include <memory>

namespace KorvaneModules::Configuration::Recovery {

// Whether the previous and the current run reached boot completion.
struct SessionDto {
    bool LastSessionCompletedBoot = false;
    // Set to false at each start by TransferSession, and to true only by SetBootCompleted.
    bool CurrentSessionCompletedBoot = false;
};
void DescribeJson(JSON::RecordBuilder<SessionDto>& r);

class IBootSessionStore {
public:
    virtual ~IBootSessionStore() = default;
    virtual void SetBootCompleted() = 0;
    virtual void TransferSession() = 0;
    // Meaningful only after TransferSession has run in this start; before that it returns the flag
    // as loaded.
    virtual bool DidCompleteBootstrappingPreviousSession() = 0;
};

// Loads the record once and saves every change at once.
class BootSessionStoreStore : public IBootSessionStore {
public:
    explicit BootSessionStoreStore(
        std::shared_ptr<KorvanePrefs::ILocalStorageObject<SessionDto>> localStorageObject);
    void SetBootCompleted() override;
    void TransferSession() override;
    bool DidCompleteBootstrappingPreviousSession() override { return sessionDto_.LastSessionCompletedBoot; }

private:
    std::shared_ptr<KorvanePrefs::ILocalStorageObject<SessionDto>> localStorageObject_;
    SessionDto sessionDto_;
};

} // namespace KorvaneModules::Configuration::Recovery
