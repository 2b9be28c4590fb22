#pragma once

#include "core/analytics/IAnalytics.h"
#include "core/fibers/Fiber.h"
#include "platform/engine/core/Signal.h"
#include "platform/system/Clock.h"
#include "platform/system/DateTime.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace KorvaneModules::ApplicationLifeCycle {
class IApplicationLifeCycleEvents;
}
namespace KorvaneModules::GameItems {
class IGameItemsDistributor;
}

namespace KorvaneModules::Purchasing {

struct GameItemBalance {
    std::string Domain;
    std::string Id;
    std::int32_t Amount = 0;
};

// "gameItemsBalance": every item the player holds, once per UTC day.
class GameItemBalanceEvent final : public KorvaneAnalytics::AnalyticsEvent {
public:
    static constexpr const char* Name = "gameItemsBalance";
    static constexpr const char* Category = "GameItems";
    std::string EventCategory() const override { return Category; }
    std::string EventName() const override { return Name; }
    std::vector<KorvaneAnalytics::EventParameter> Parameters() const override;

    std::optional<std::string> GameItems;
};

class IGameItemsBalanceProvider {
public:
    virtual ~IGameItemsBalanceProvider() = default;
    virtual std::vector<GameItemBalance> GetGameItemsBalance() = 0;
};

class GameItemsBalanceProvider final : public IGameItemsBalanceProvider {
public:
    explicit GameItemsBalanceProvider(std::shared_ptr<GameItems::IGameItemsDistributor> distributor)
        : distributor_(std::move(distributor)) {}
    std::vector<GameItemBalance> GetGameItemsBalance() override;

private:
    std::shared_ptr<GameItems::IGameItemsDistributor> distributor_;
};

class IGameItemsBalanceSerializer {
public:
    virtual ~IGameItemsBalanceSerializer() = default;
    virtual std::string Serialize(const std::vector<GameItemBalance>* balances) = 0;
};

// [{"d":"Inventory","i":"Coin","a":120}], texts as they are.
class JsonGameItemsBalanceSerializer final : public IGameItemsBalanceSerializer {
public:
    std::string Serialize(const std::vector<GameItemBalance>* balances) override;
};

// The engine's plain player prefs, unhashed and unsigned.
class IPlayerPrefs {
public:
    virtual ~IPlayerPrefs() = default;
    virtual std::string GetString(const std::string& key, const std::string& defaultValue) = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;
};

class EnginePlayerPrefs final : public IPlayerPrefs {
public:
    std::string GetString(const std::string& key, const std::string& defaultValue) override;
    void SetString(const std::string& key, const std::string& value) override;
};

class IFirstSessionStorage {
public:
    virtual ~IFirstSessionStorage() = default;
    virtual std::optional<::System::DateTime> GetLastAccessDate() = 0;
    virtual void SaveLastAccessDate(::System::DateTime date) = 0;
};

class PlayerPrefsFirstSessionStorage final : public IFirstSessionStorage {
public:
    static constexpr const char* Key = "GameItemsBalance.FirstSessionDate";
    explicit PlayerPrefsFirstSessionStorage(std::shared_ptr<IPlayerPrefs> prefs) : prefs_(std::move(prefs)) {}
    // A text that does not parse counts as no date: the day is let through and the text replaced.
    std::optional<::System::DateTime> GetLastAccessDate() override;
    void SaveLastAccessDate(::System::DateTime date) override;

private:
    std::shared_ptr<IPlayerPrefs> prefs_;
    std::optional<::System::DateTime> cached_;
};

class IDailyValidationService {
public:
    virtual ~IDailyValidationService() = default;
    virtual bool IsFirstTimeInSession() = 0;
};

class DailyValidationService final : public IDailyValidationService {
public:
    DailyValidationService(std::shared_ptr<const ::System::IClock> clock,
                           std::shared_ptr<IFirstSessionStorage> storage)
        : clock_(std::move(clock)), storage_(std::move(storage)) {}
    static std::shared_ptr<DailyValidationService> Create(std::shared_ptr<const ::System::IClock> clock);
    bool IsFirstTimeInSession() override;

private:
    std::shared_ptr<const ::System::IClock> clock_;
    std::shared_ptr<IFirstSessionStorage> storage_;
};

class ISendGameItemsBalanceEvent {
public:
    virtual ~ISendGameItemsBalanceEvent() = default;
    virtual void Execute() = 0;
};

class SendGameItemsBalanceEvent final : public ISendGameItemsBalanceEvent {
public:
    SendGameItemsBalanceEvent(std::shared_ptr<IGameItemsBalanceProvider> provider,
                              std::shared_ptr<IDailyValidationService> dailyValidation,
                              std::shared_ptr<KorvaneModules::Analytics::IAnalytics> analytics,
                              std::shared_ptr<IGameItemsBalanceSerializer> serializer)
        : provider_(std::move(provider)), dailyValidation_(std::move(dailyValidation)),
          analytics_(std::move(analytics)), serializer_(std::move(serializer)) {}
    void Execute() override;

private:
    std::shared_ptr<IGameItemsBalanceProvider> provider_;
    std::shared_ptr<IDailyValidationService> dailyValidation_;
    std::shared_ptr<KorvaneModules::Analytics::IAnalytics> analytics_;
    std::shared_ptr<IGameItemsBalanceSerializer> serializer_;
};

class IMidnightScheduler {
public:
    virtual ~IMidnightScheduler() = default;
    virtual void ScheduleAtMidnight(std::function<void()> callback) = 0;
    virtual void Cancel() = 0;
    virtual void Dispose() = 0;
};

// Calls back at the next UTC midnight of its clock. The wait is a fiber of the controller's pool on
// the main thread that reads the clock each frame, so the callback needs no marshalling and tests
// move the clock. The pool owns the wait; the scheduler holds only the wait's cancel flag, so it
// may be dropped at any time, after the fibers' own state is gone (at process exit) included.
class MidnightScheduler final : public IMidnightScheduler {
public:
    explicit MidnightScheduler(std::shared_ptr<const ::System::IClock> clock) : clock_(std::move(clock)) {}
    ~MidnightScheduler() override { Dispose(); }
    void ScheduleAtMidnight(std::function<void()> callback) override;
    void Cancel() override;
    void Dispose() override;
    ::System::TimeSpan DelayUntilMidnight() const;

private:
    // `cancelled` is set by the scheduler when it gives the wait up; the wait then ends unfired.
    static Fibers::Routine WaitUntil(std::shared_ptr<const ::System::IClock> clock, ::System::DateTime due,
                                     std::shared_ptr<const bool> cancelled, std::function<void()> fire);
    std::shared_ptr<const ::System::IClock> clock_;
    std::shared_ptr<bool> pending_; // the cancel flag of the wait in progress
    bool disposed_ = false;
};

// Sends the day's balance at boot, on every return to the foreground and at each UTC midnight.
class GameItemsBalanceEventScheduler {
public:
    GameItemsBalanceEventScheduler(
        std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents> lifeCycle,
        std::shared_ptr<IMidnightScheduler> midnight, std::shared_ptr<ISendGameItemsBalanceEvent> sender);

private:
    void SendAndSchedule();
    std::shared_ptr<IMidnightScheduler> midnight_;
    std::shared_ptr<ISendGameItemsBalanceEvent> sender_;
    std::vector<Engine::Subscription> subscriptions_;
};

} // namespace KorvaneModules::Purchasing
