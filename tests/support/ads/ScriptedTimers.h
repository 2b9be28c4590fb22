/*
 * Holds timers in a map by id and reads no clock, so a timer runs until the test calls Expire,
 * which removes it and raises the expiry signal. The code under test adds, finds and removes
 * timers through the tracker interface, while the test looks at the public maps. The count of adds
 * per id outlives the timers, which tells a restarted timer from one that was left alone.
 */
#pragma once

#include "foundation/timers/TimeTracker.h"

#include <map>
#include <memory>
#include <string>

namespace TestSupport {

// Persistent timers the test ends by hand.
class ScriptedTimers final : public KorvaneModules::TimeTracking::ITimeTracker {
public:
    // Frozen at its start: the time left equals the full duration, and HasExpired stays false even
    // on the timer handed to expiry subscribers.
    struct FakeTimer final : KorvaneModules::TimeTracking::ITimer {
        FakeTimer(std::string id, std::int32_t duration) : id_(std::move(id)), duration_(duration) {}
        std::string GetIdentifier() const override { return id_; }
        std::shared_ptr<KorvaneModules::TimeTracking::TimerData> GetData() const override { return nullptr; }
        void Start(std::int32_t duration) override { duration_ = duration; }
        KorvaneModules::TimeTracking::UnixSeconds GetTimeStarted() const override { return 0; }
        std::int64_t GetTimePassedInSeconds() const override { return 0; }
        std::int64_t GetTimeLeftInSeconds() const override { return duration_; }
        std::int32_t GetDuration() const override { return duration_; }
        bool HasExpired() const override { return false; }
        std::string id_;
        std::int32_t duration_;
    };

    Engine::Subscription
    SubscribeTimerExpired(KorvaneModules::TimeTracking::TimerExpiredHandler handler) override {
        return expired.Subscribe(std::move(handler));
    }
    bool HasTimer(const std::string& id) const override { return timers.contains(id); }
    std::shared_ptr<KorvaneModules::TimeTracking::ITimer> GetTimer(const std::string& id) const override {
        auto found = timers.find(id);
        return found == timers.end() ? nullptr : found->second;
    }
    // Adding an id again replaces the timer object, so a pointer fetched earlier keeps its old
    // duration; the count for that id is then 2.
    void AddTimer(const std::string& id, std::int32_t duration) override {
        timers[id] = std::make_shared<FakeTimer>(id, duration);
        ++added[id];
    }
    // Matches by identifier, not by object, so an outdated pointer also removes the timer that
    // replaced it.
    void RemoveTimer(const std::shared_ptr<KorvaneModules::TimeTracking::ITimer>& timer) override {
        if (timer) timers.erase(timer->GetIdentifier());
    }
    // The timer leaves the map before the signal is raised, so a handler sees HasTimer answer
    // false and can add the same id again without losing it. The local pointer keeps the timer
    // alive for the handlers. An unknown id raises nothing.
    void Expire(const std::string& id) {
        auto found = timers.find(id);
        if (found == timers.end()) return;
        auto timer = found->second;
        timers.erase(found);
        expired.Raise(timer);
    }
    std::int32_t Duration(const std::string& id) const {
        auto found = timers.find(id);
        return found == timers.end() ? -1 : found->second->duration_;
    }

    std::map<std::string, std::shared_ptr<FakeTimer>> timers;
    std::map<std::string, int> added;
    Engine::Signal<std::shared_ptr<KorvaneModules::TimeTracking::ITimer>> expired;
};

} // namespace TestSupport
