#pragma once

#include "platform/engine/core/Signal.h"
#include "platform/system/DateTime.h"
#include "social/teams/TeamEvents.h"

#include <memory>
#include <optional>
#include <string>

namespace KorvaneModules::KorvanePrefs {
class ILocalStorageString;
}

namespace KorvaneModules::Teams {

class ICooldownDurationGetter {
public:
    virtual ~ICooldownDurationGetter() = default;
    // Seconds; read at every use, so a new configuration counts from the next start or load.
    virtual double GetCooldownDuration() const = 0;
};

class ICooldownStorage {
public:
    virtual ~ICooldownStorage() = default;
    virtual Engine::Signal<>& CooldownLoaded() = 0;
    virtual System::DateTime LoadCooldownEndTime() = 0;
    virtual void SaveCooldownEndTime(System::DateTime endTime) = 0;
};

// The end time as its tick count in decimal digits ("Team"/"LifeRequestCooldown").
class CooldownStorage final : public ICooldownStorage {
public:
    static constexpr const char* Domain = "Team";
    static constexpr const char* Key = "LifeRequestCooldown";

    CooldownStorage(std::shared_ptr<KorvanePrefs::ILocalStorageString> storedCooldown,
                    std::shared_ptr<ITime> time)
        : storedCooldown(std::move(storedCooldown)), time(std::move(time)) {}
    Engine::Signal<>& CooldownLoaded() override { return cooldownLoaded_; }
    // A missing, empty, unreadable or out-of-range value is no cool-down (the minimum date).
    System::DateTime LoadCooldownEndTime() override;
    void SaveCooldownEndTime(System::DateTime endTime) override;
    // The tick count a stored text names, when it is a whole decimal number of 64 bits.
    static std::optional<std::int64_t> ParseTicks(const std::string& text);

private:
    Engine::Signal<> cooldownLoaded_;
    std::shared_ptr<KorvanePrefs::ILocalStorageString> storedCooldown;
    std::shared_ptr<ITime> time;
};

class ICooldown {
public:
    virtual ~ICooldown() = default;
    virtual void Begin() = 0;
    virtual void Clear() = 0;
    virtual bool IsActive() = 0;
    virtual double GetRemainingSeconds() = 0;
};

// One cool-down for every help request of the chat. Inactive until the first TeamsInitialized of
// a run, which loads it; a stored end beyond the current duration is pulled in to it.
class Cooldown final : public ICooldown {
public:
    Cooldown(std::shared_ptr<ICooldownDurationGetter> cooldownDurationGetter,
             std::shared_ptr<ICooldownStorage> cooldownStorage, std::shared_ptr<ITime> time,
             ITeamEvents& teamEvents);
    void Begin() override;
    void Clear() override;
    bool IsActive() override { return GetRemainingSeconds() > 0; }
    double GetRemainingSeconds() override;
    // The countdown a request button shows: whole seconds, counted up.
    static std::int64_t RemainingLabel(double remainingSeconds) {
        return static_cast<std::int64_t>(remainingSeconds) + 1;
    }

private:
    void Load();
    void Save() { cooldownStorage->SaveCooldownEndTime(cooldownEnd); }
    std::shared_ptr<ICooldownDurationGetter> cooldownDurationGetter;
    std::shared_ptr<ICooldownStorage> cooldownStorage;
    std::shared_ptr<ITime> time;
    System::DateTime cooldownEnd;
    Engine::Subscription teamsInitialized_;
};

} // namespace KorvaneModules::Teams
