/*
 * Keeps channels and notifications in one state per engine context and gives each sent
 * notification a number. Updates and cancels find their entry by that number. Tap moves an entry
 * from the list to the opening slot and marks the activity's intent extras, and
 * GetLastNotificationIntent answers only while the id mark is there. Deliver raises the signal and
 * leaves the list as it was. Fire times are stored and logged, but nothing here waits for them.
 */
#include "platform/sdk/notifications/AndroidNotificationCenter.h"

#include "platform/android/DesktopClasses.h"
#include "platform/android/DesktopNotificationsPlugin.h"
#include "platform/engine/core/Debug.h"
#include "platform/system/Context.h"

#include <algorithm>

namespace Sdk::Notifications {

namespace {

// `nextId` only grows between resets, so a cancelled id is not given to a later notification.
struct State {
    std::vector<AndroidNotificationChannel> channels;
    std::vector<AndroidNotificationIntentData> scheduled;
    std::vector<std::string> calls;
    std::optional<AndroidNotificationIntentData> opening;
    std::int32_t nextId = 1;
    Engine::Signal<const AndroidNotificationIntentData&> received;
};

// Per engine context: a test's channels and notifications go with it.
State& Current() {
    return System::Context::Get<State>();
}

// The iterator holds only until the list changes, and callers must compare it with end() before
// using it.
std::vector<AndroidNotificationIntentData>::iterator Find(std::int32_t id) {
    auto& scheduled = Current().scheduled;
    return std::find_if(scheduled.begin(), scheduled.end(),
                        [id](const AndroidNotificationIntentData& n) { return n.Id == id; });
}

// Only the id extra counts; the notification extra alone does not make an opening.
bool IntentCarriesNotification() {
    const auto& extras = Android::DesktopPlugins::Current().intentExtras;
    return std::find(extras.begin(), extras.end(), AndroidNotificationCenter::IdExtra) != extras.end();
}

} // namespace

void AndroidNotificationCenter::RegisterNotificationChannel(const AndroidNotificationChannel& channel) {
    auto& channels = Current().channels;
    // Registering an id again replaces the old channel and moves it to the end, so an id appears
    // once.
    std::erase_if(channels, [&](const AndroidNotificationChannel& c) { return c.Id == channel.Id; });
    channels.push_back(channel);
}

bool AndroidNotificationCenter::ShowsNotifications() {
    return Android::DesktopNotificationsPlugin::Current().showsNotifications;
}

// The channel is not looked up among the registered ones; an unknown name is stored as given. The
// first call after a reset returns 1.
std::int32_t AndroidNotificationCenter::SendNotification(const AndroidNotification& notification,
                                                         const std::string& channel) {
    const std::int32_t id = Current().nextId++;
    Current().scheduled.push_back({id, channel, notification});
    Current().calls.push_back("send " + std::to_string(id) + " " + channel);
    Engine::Debug::Log("[Notifications] Scheduled " + std::to_string(id) + " on " + channel + " at " +
                       notification.FireTime.ToString() + ": " + notification.Title + " - " +
                       notification.Text);
    return id;
}

void AndroidNotificationCenter::UpdateScheduledNotification(std::int32_t id,
                                                            const AndroidNotification& notification,
                                                            const std::string& channel) {
    // Recorded before the lookup, so Calls() also shows updates for ids that are no longer
    // scheduled.
    Current().calls.push_back("update " + std::to_string(id) + " " + channel);
    auto it = Find(id);
    if (it == Current().scheduled.end()) return;
    // The id and the place in the list stay; the whole notification is replaced, not merged field
    // by field.
    it->Channel = channel;
    it->Notification = notification;
    Engine::Debug::Log("[Notifications] Updated " + std::to_string(id) + " at " +
                       notification.FireTime.ToString() + ": " + notification.Title + " - " +
                       notification.Text);
}

void AndroidNotificationCenter::CancelNotification(std::int32_t id) {
    Current().calls.push_back("cancel " + std::to_string(id));
    auto it = Find(id);
    if (it == Current().scheduled.end()) return;
    Current().scheduled.erase(it);
    Engine::Debug::Log("[Notifications] Cancelled " + std::to_string(id));
}

void AndroidNotificationCenter::CancelAllNotifications() {
    Current().calls.push_back("cancel all");
    // The call is recorded each time, but the log line appears only if there was something to
    // cancel.
    if (!Current().scheduled.empty()) Engine::Debug::Log("[Notifications] Cancelled all");
    Current().scheduled.clear();
}

std::optional<AndroidNotificationIntentData> AndroidNotificationCenter::GetLastNotificationIntent() {
    if (!IntentCarriesNotification()) return std::nullopt;
    // Still empty if the extra was put there without a Tap. The slot is not cleared by reading, so
    // repeated calls give the same notification.
    return Current().opening;
}

Engine::Signal<const AndroidNotificationIntentData&>& AndroidNotificationCenter::OnNotificationReceived() {
    return Current().received;
}

const std::vector<AndroidNotificationChannel>& AndroidNotificationCenter::Channels() {
    return Current().channels;
}

const std::vector<AndroidNotificationIntentData>& AndroidNotificationCenter::Scheduled() {
    // A live reference: later sends, cancels and taps show through it, so copy the list to compare
    // before and after.
    return Current().scheduled;
}

const std::vector<std::string>& AndroidNotificationCenter::Calls() {
    return Current().calls;
}

bool AndroidNotificationCenter::Tap(std::int32_t id) {
    auto it = Find(id);
    if (it == Current().scheduled.end()) return false;
    // Copied before the erase, which invalidates the iterator. A later Tap overwrites the slot.
    Current().opening = *it;
    Current().scheduled.erase(it);
    auto& extras = Android::DesktopPlugins::Current().intentExtras;
    // Each extra is added only if absent, so two taps leave one of each.
    for (const char* extra : {IdExtra, NotificationExtra})
        if (std::find(extras.begin(), extras.end(), extra) == extras.end()) extras.emplace_back(extra);
    return true;
}

bool AndroidNotificationCenter::Deliver(std::int32_t id) {
    auto it = Find(id);
    if (it == Current().scheduled.end()) return false;
    // A copy, because a handler may cancel or send during the raise, and either can invalidate a
    // reference into the list.
    const AndroidNotificationIntentData delivered = *it;
    Current().received.Raise(delivered);
    return true;
}

// Subscribers of the received signal stay connected.
void AndroidNotificationCenter::Reset() {
    auto& state = Current();
    state.channels.clear();
    state.scheduled.clear();
    state.calls.clear();
    state.opening.reset();
    state.nextId = 1;
    auto& extras = Android::DesktopPlugins::Current().intentExtras;
    // Only the two extras that Tap adds are removed; other extras of the intent remain.
    std::erase(extras, std::string(IdExtra));
    std::erase(extras, std::string(NotificationExtra));
}

} // namespace Sdk::Notifications
