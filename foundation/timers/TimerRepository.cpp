/*
 * Keeps the timers in a list in memory and writes them out as one document. Load fills the list
 * through the factory, lookups scan it, and both add methods save once at the end. Removal alone
 * leaves saving to the caller, so several changes can share one write.
 */
#include "foundation/timers/TimerRepository.h"

#include "base/logging/Log.h"
#include "foundation/timers/LogCategory.h"

#include <algorithm>
#include <exception>

namespace KorvaneModules::TimeTracking {

void TimerRepository::Load() {
    try {
        lastDocument_ = storage_->Load();
    } catch (const std::exception& e) {
        // A stored document of the wrong shape is outside data: start empty rather than fail.
        const std::string what = e.what();
        KorvaneLogging::Log::Error(Logging::LogCategory::Instance(),
                                   [&] { return "Persisted timers could not be read: " + what; });
        lastDocument_ = PersistedTimersData();
    }
    // Each record is copied, so changes to a timer do not reach lastDocument_ before the next
    // Save. The list is appended to, not cleared, so Load expects it to be empty.
    for (const auto& data : lastDocument_.TimerData)
        timers_.push_back(factory_->CreateTimer(std::make_shared<TimerData>(data)));
}

void TimerRepository::Save() {
    PersistedTimersData document;
    // Reads the live records, so starts changed through GetData are saved too.
    for (const auto& timer : timers_)
        document.TimerData.push_back(*timer->GetData());
    lastDocument_ = document;
    storage_->Save(lastDocument_);
}

std::shared_ptr<ITimer> TimerRepository::GetTimer(const std::string& identifier) const {
    for (const auto& timer : timers_)
        if (timer->GetIdentifier() == identifier) return timer;
    return nullptr;
}

void TimerRepository::AddOrReplaceTimer(std::shared_ptr<ITimer> timer) {
    // The replacement goes to the end of the list, and the single Save below covers both steps.
    if (auto existing = GetTimer(timer->GetIdentifier())) RemoveTimer(existing);
    timers_.push_back(std::move(timer));
    Save();
}

void TimerRepository::AddTimers(const std::vector<std::shared_ptr<ITimer>>& timersToAdd) {
    // The check sees timers added earlier in this loop, so a repeated identifier within
    // timersToAdd is skipped as well.
    for (const auto& timer : timersToAdd)
        if (!HasTimer(timer->GetIdentifier())) timers_.push_back(timer);
    Save();
}

void TimerRepository::RemoveTimer(const std::shared_ptr<ITimer>& timer) {
    // Compares pointers: a different timer with the same identifier is left alone, and an absent
    // one is ignored.
    auto it = std::find(timers_.begin(), timers_.end(), timer);
    if (it != timers_.end()) timers_.erase(it);
}

} // namespace KorvaneModules::TimeTracking
