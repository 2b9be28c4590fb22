/*
 * Declares the timer store and its implementation over a JSON storage object. Callers share the
 * timer objects with the store, so a change to a timer's record is visible here at once but
 * reaches storage only with the next save.
 */
#pragma once

#include "core/signed_prefs/LocalStorageJSONObject.h"
#include "foundation/timers/Timer.h"

#include <memory>
#include <vector>

namespace KorvaneModules::TimeTracking {

class ITimerRepository {
public:
    virtual ~ITimerRepository() = default;
    // Called once, before the other methods, to bring in the stored timers.
    virtual void Load() = 0;
    virtual void Save() = 0;
    virtual bool HasTimer(const std::string& identifier) const = 0;
    // Null when the identifier is unknown.
    virtual std::shared_ptr<ITimer> GetTimer(const std::string& identifier) const = 0;
    // A copy: callers may change the store while walking it.
    virtual std::vector<std::shared_ptr<ITimer>> GetAll() const = 0;
    // The new timer wins over a stored one with the same identifier, and the result is saved.
    virtual void AddOrReplaceTimer(std::shared_ptr<ITimer> timer) = 0;
    // The opposite rule: a stored timer wins and the new one is dropped. Saves even when nothing
    // was added.
    virtual void AddTimers(const std::vector<std::shared_ptr<ITimer>>& timersToAdd) = 0;
    // By object; does not save.
    virtual void RemoveTimer(const std::shared_ptr<ITimer>& timer) = 0;
};

// The timers in insertion order; the in-memory list is the truth and each save rewrites the
// stored document whole.
class TimerRepository final : public ITimerRepository {
public:
    TimerRepository(std::shared_ptr<KorvanePrefs::ILocalStorageObject<PersistedTimersData>> storage,
                    std::shared_ptr<ITimerFactory> factory)
        : storage_(std::move(storage)), factory_(std::move(factory)) {}

    void Load() override;
    void Save() override;
    bool HasTimer(const std::string& identifier) const override { return GetTimer(identifier) != nullptr; }
    std::shared_ptr<ITimer> GetTimer(const std::string& identifier) const override;
    // Only the list is copied; the timers in it are the stored ones. This lets the updater's
    // expiry handlers add or remove timers during its loop.
    std::vector<std::shared_ptr<ITimer>> GetAll() const override { return timers_; }
    void AddOrReplaceTimer(std::shared_ptr<ITimer> timer) override;
    void AddTimers(const std::vector<std::shared_ptr<ITimer>>& timersToAdd) override;
    void RemoveTimer(const std::shared_ptr<ITimer>& timer) override;

    // The document as last loaded or saved, so it can lag behind the timers; empty after a failed
    // load.
    const PersistedTimersData& LastDocument() const { return lastDocument_; }

private:
    std::shared_ptr<KorvanePrefs::ILocalStorageObject<PersistedTimersData>> storage_;
    std::shared_ptr<ITimerFactory> factory_;
    // Both add methods keep identifiers unique; Load takes the document as it is.
    std::vector<std::shared_ptr<ITimer>> timers_;
    PersistedTimersData lastDocument_;
};

} // namespace KorvaneModules::TimeTracking
