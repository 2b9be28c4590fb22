/*
 * Reports the player's item balances to analytics, at most once per UTC day. The event scheduler
 * calls the sender at its triggers and then books the next midnight; the sender gathers the
 * balances, asks the daily check, serializes and logs. The daily check rests on a date kept in
 * player prefs, which is what makes repeated triggers harmless. The midnight wait is a fiber that
 * shares only a cancel flag with its scheduler.
 */
#include "economy/shop/GameItemsBalance.h"

#include "base/logging/Log.h"
#include "core/fibers/FiberCtrl.h"
#include "economy/game_items/GameItemConsumers.h"
#include "economy/shop/LogCategory.h"
#include "foundation/lifecycle/IApplicationLifeCycleEvents.h"
#include "platform/engine/storage/PlayerPrefs.h"

#include <exception>

namespace KorvaneModules::Purchasing {

std::vector<KorvaneAnalytics::EventParameter> GameItemBalanceEvent::Parameters() const {
    // An unset text is sent as a JSON null, so the parameter is present either way.
    return {{"GameItems", GameItems ? JSON::Value(*GameItems) : JSON::Value(), false}};
}

std::vector<GameItemBalance> GameItemsBalanceProvider::GetGameItemsBalance() {
    std::vector<GameItemBalance> balances;
    for (const auto& amount : distributor_->GetAllGameItems())
        balances.push_back({amount.Id.DomainName(), amount.Id.ItemName(), amount.Amount});
    return balances;
}

// A null list gives the same "[]" as an empty one.
std::string JsonGameItemsBalanceSerializer::Serialize(const std::vector<GameItemBalance>* balances) {
    std::string text = "[";
    if (balances) {
        for (const auto& balance : *balances) {
            // The text is longer than the opening bracket only once an entry has been written, so
            // the comma goes between entries and not before the first.
            if (text.size() > 1) text += ',';
            text += "{\"d\":\"" + balance.Domain + "\",\"i\":\"" + balance.Id +
                    "\",\"a\":" + std::to_string(balance.Amount) + "}";
        }
    }
    return text + "]";
}

std::string EnginePlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
    return Engine::PlayerPrefs::GetString(key, defaultValue);
}

void EnginePlayerPrefs::SetString(const std::string& key, const std::string& value) {
    Engine::PlayerPrefs::SetString(key, value);
}

std::optional<::System::DateTime> PlayerPrefsFirstSessionStorage::GetLastAccessDate() {
    // Once a date is known, prefs are not read again by this object. A missing or unparsable text
    // leaves the cache empty, so the next call reads anew.
    if (cached_) return cached_;
    const std::string text = prefs_->GetString(Key, "");
    if (text.empty()) return std::nullopt;
    cached_ = ::System::DateTime::TryParse(text);
    return cached_;
}

void PlayerPrefsFirstSessionStorage::SaveLastAccessDate(::System::DateTime date) {
    // The cache is updated along with the prefs, or later calls would go on returning the old
    // date.
    cached_ = date;
    prefs_->SetString(Key, date.ToString());
}

std::shared_ptr<DailyValidationService>
DailyValidationService::Create(std::shared_ptr<const ::System::IClock> clock) {
    return std::make_shared<DailyValidationService>(
        std::move(clock),
        std::make_shared<PlayerPrefsFirstSessionStorage>(std::make_shared<EnginePlayerPrefs>()));
}

bool DailyValidationService::IsFirstTimeInSession() {
    const ::System::DateTime now = clock_->UtcNow();
    const auto last = storage_->GetLastAccessDate();
    // Compares calendar days, not elapsed time: a last access at 23:50 and a call at 00:05 are two
    // days. A clock set back to an earlier day also differs and is let through.
    if (last && last->Date() == now.Date()) return false;
    storage_->SaveLastAccessDate(now);
    return true;
}

void SendGameItemsBalanceEvent::Execute() {
    const std::vector<GameItemBalance> balances = provider_->GetGameItemsBalance();
    // Comes before the daily check because that check uses up the day: an empty inventory leaves
    // the day open for a later trigger.
    if (balances.empty()) return;
    // The date is saved here, before the sending, so a send that throws is not tried again the
    // same day.
    if (!dailyValidation_->IsFirstTimeInSession()) return;
    try {
        auto event = std::make_shared<GameItemBalanceEvent>();
        event->GameItems = serializer_->Serialize(&balances);
        analytics_->LogEvent(event);
    } catch (const std::exception& error) {
        // Copied into a string the lambda owns, since the text of what() lives no longer than the
        // exception.
        const std::string text = error.what();
        KorvaneLogging::Log::Error(Logging::LogCategory::Instance(), [text] {
            return "Failed to send game items balance event. Exception: " + text;
        });
    }
}

System::TimeSpan MidnightScheduler::DelayUntilMidnight() const {
    const ::System::DateTime now = clock_->UtcNow();
    // At 22:30 this gives one hour and thirty minutes; at exactly midnight it gives a full day,
    // not zero.
    return now.Date().AddDays(1) - now;
}

// Parameters are taken by value so the coroutine keeps its own copies; references could dangle
// after the first yield.
Fibers::Routine MidnightScheduler::WaitUntil(std::shared_ptr<const ::System::IClock> clock,
                                             ::System::DateTime due, std::shared_ptr<const bool> cancelled,
                                             std::function<void()> fire) {
    while (!*cancelled && clock->UtcNow() < due)
        co_yield nullptr;
    // The loop also ends on cancellation, so the flag is tested again before firing.
    if (!*cancelled) fire();
}

void MidnightScheduler::ScheduleAtMidnight(std::function<void()> callback) {
    if (disposed_) throw ::System::ObjectDisposedException("MidnightScheduler");
    // Keeps at most one live wait: a new booking replaces the one before.
    Cancel();
    const ::System::DateTime due = clock_->UtcNow() + DelayUntilMidnight();
    // Each wait gets its own flag; reusing one would let a new booking revive a cancelled wait.
    auto cancelled = std::make_shared<bool>(false);
    pending_ = cancelled;
    // The wait fires only while not cancelled, and the scheduler cancels it before it goes, so
    // `this` is alive whenever the callback runs.
    Fibers::FiberCtrl::Pool().Run(WaitUntil(clock_, due, cancelled,
                                            [this, callback = std::move(callback)] {
                                                // Must come before the callback, which may book the
                                                // next midnight; cancelling afterwards would kill
                                                // that new wait.
                                                Cancel();
                                                callback();
                                            }),
                                  false);
}

void MidnightScheduler::Cancel() {
    if (!pending_) return;
    *pending_ = true;
    // Drops only the scheduler's share; the fiber still holds the flag and reads true on its next
    // turn.
    pending_.reset();
}

void MidnightScheduler::Dispose() {
    if (disposed_) return;
    Cancel();
    // From now on booking throws, while Cancel and a second Dispose do nothing.
    disposed_ = true;
}

GameItemsBalanceEventScheduler::GameItemsBalanceEventScheduler(
    std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents> lifeCycle,
    std::shared_ptr<IMidnightScheduler> midnight, std::shared_ptr<ISendGameItemsBalanceEvent> sender)
    : midnight_(std::move(midnight)), sender_(std::move(sender)) {
    // Without life cycle events nothing is subscribed, so nothing is sent and no midnight is
    // booked.
    if (!lifeCycle) return;
    subscriptions_.push_back(lifeCycle->BootCompleted().Subscribe([this] { SendAndSchedule(); }));
    subscriptions_.push_back(
        lifeCycle->ApplicationWillEnterForeground().Subscribe([this] { SendAndSchedule(); }));
}

void GameItemsBalanceEventScheduler::SendAndSchedule() {
    sender_->Execute();
    // Booking again from the callback carries the chain from one midnight to the next.
    midnight_->ScheduleAtMidnight([this] { SendAndSchedule(); });
}

} // namespace KorvaneModules::Purchasing
