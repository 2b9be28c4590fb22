#pragma once

#include "core/signed_prefs/ILocalStorageString.h"
#include "foundation/timers/TimerRepository.h"

#include <memory>
#include <vector>

namespace KorvaneModules::TimeTracking {

// The old document: one signed text under the prefs name "PersistedTimeStampManager".
class LegacyTimerStorage {
public:
    explicit LegacyTimerStorage(std::shared_ptr<KorvanePrefs::ILocalStorageString> securedString)
        : securedString_(std::move(securedString)) {}
    // Empty when nothing is stored; malformed text is logged and reads as empty.
    PersistedLegacyTimersData Load();
    void Save(const PersistedLegacyTimersData& data);

private:
    std::shared_ptr<KorvanePrefs::ILocalStorageString> securedString_;
};

class LegacyTimerConverter {
public:
    // Loads the old document at once.
    LegacyTimerConverter(std::shared_ptr<LegacyTimerStorage> storage, std::shared_ptr<ITimerFactory> factory,
                         std::shared_ptr<ITime> time);
    std::vector<std::shared_ptr<ITimer>> GetConvertedTimers();
    void ClearLegacyStorage();

private:
    std::shared_ptr<LegacyTimerStorage> storage_;
    std::shared_ptr<ITimerFactory> factory_;
    std::shared_ptr<ITime> time_;
    PersistedLegacyTimersData data_;
};

class TimerUpgrader {
public:
    TimerUpgrader(std::shared_ptr<LegacyTimerConverter> converter,
                  std::shared_ptr<ITimerRepository> repository)
        : converter_(std::move(converter)), repository_(std::move(repository)) {}
    // Existing identifiers win; the old document is left empty.
    void Upgrade();

private:
    std::shared_ptr<LegacyTimerConverter> converter_;
    std::shared_ptr<ITimerRepository> repository_;
};

} // namespace KorvaneModules::TimeTracking
