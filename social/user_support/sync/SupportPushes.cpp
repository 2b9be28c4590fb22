/*
 * Turns push notifications into fetches of unread support messages. The push handler parses the
 * extra data of a push and raises its own event only for a support message; the synchronizer
 * listens to that event and starts a fetch on a fiber. The same fetch also runs when the cloud
 * synchronizer calls Synchronize, which needs Register to have been called. The push serves only
 * as a signal: its unread count is logged and passed on, but the synchronizer does not use it.
 */
#include "social/user_support/sync/SupportPushes.h"

#include "base/logging/Log.h"
#include "core/fibers/FiberCtrl.h"
#include "core/json/JsonText.h"
#include "services/platform/push_notifications/PushNotificationInterfaces.h"
#include "social/user_support/wrapper/IWrapperUserSupportService.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace KorvaneModules::UserSupport {

namespace {

class LogCategory final : public KorvaneLogging::NamedLogCategory {
public:
    LogCategory() : NamedLogCategory("UserSupport") {}
    static const LogCategory& Instance() {
        // Built on first use, so logging does not depend on the start order of other static
        // objects.
        static const LogCategory instance;
        return instance;
    }
};

// Push texts may quote the player's messages: they go to the debug level only.
void Debug(std::string text) {
    KorvaneLogging::Log::Debug(LogCategory::Instance(), [&text] { return text; });
}

// Rounds first and checks the range after, because the cast of a double outside the range is
// undefined. Halves go to the even side: 2.5 gives 2 and 3.5 gives 4. 2147483647.4 rounds down and
// still fits, while 2147483647.5 rounds up to 2147483648 and is refused.
std::optional<std::int32_t> InRange(double number) {
    if (!std::isfinite(number)) return std::nullopt;
    const double rounded = std::nearbyint(number); // the default rounding is to even
    if (rounded < std::numeric_limits<std::int32_t>::min() ||
        rounded > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(rounded);
}

// The sign decides which 64-bit type is used for the check, so a negative number is never compared
// as a huge unsigned one. For example -5 passes the first branch, while 3000000000 is refused by
// the second.
template <class T> std::optional<std::int32_t> Whole(T number) {
    if (number < static_cast<T>(0)) {
        if (static_cast<std::int64_t>(number) < std::numeric_limits<std::int32_t>::min()) return std::nullopt;
    } else if (static_cast<std::uint64_t>(number) >
               static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(number);
}

std::optional<std::int32_t> FromText(const std::string& text) {
    // Surrounding blanks and a leading sign are read; anything else makes it not a number.
    std::size_t begin = text.find_first_not_of(" \t\r\n");
    // Blank text ends here; past this point at least one character is known to exist, so the
    // search for the end succeeds.
    if (begin == std::string::npos) return std::nullopt;
    const std::size_t end = text.find_last_not_of(" \t\r\n") + 1;
    // std::from_chars accepts a leading minus but not a plus, so the plus is stepped over by hand.
    if (text[begin] == '+') ++begin;
    std::int32_t number = 0;
    const auto [at, error] = std::from_chars(text.data() + begin, text.data() + end, number);
    // The whole text must be used up: "12a" stops at the letter and is refused, as is "4.5",
    // although the number 4.5 would be rounded to 4. "3000000000" fails with a range error, and a
    // lone "+" leaves nothing to read.
    if (error != std::errc() || at != text.data() + end || begin == end) return std::nullopt;
    return number;
}

// Used for the log line only. Text appears without quotes and null as nothing; types not listed
// here are written as JSON.
std::string ValueText(const JSON::Value& value) {
    if (value.IsNull()) return {};
    if (const auto* text = value.AsString()) return *text;
    if (const auto* flag = value.As<bool>()) return *flag ? "True" : "False";
    if (const auto* number = value.As<std::int32_t>()) return std::to_string(*number);
    if (const auto* number = value.As<std::uint32_t>()) return std::to_string(*number);
    if (const auto* number = value.As<std::int64_t>()) return std::to_string(*number);
    return JSON::JsonText::Write(value);
}

} // namespace

// Null counts as zero, not as a failure. No value is returned for a number that does not fit, text
// that is not a whole number, or a type not listed, such as a nested table.
std::optional<std::int32_t> ConvertToInt32(const JSON::Value& value) {
    if (value.IsNull()) return 0;
    if (const auto* flag = value.As<bool>()) return *flag ? 1 : 0;
    if (const auto* number = value.As<std::int32_t>()) return *number;
    if (const auto* number = value.As<std::uint32_t>()) return Whole(*number);
    if (const auto* number = value.As<std::int64_t>()) return Whole(*number);
    if (const auto* number = value.As<float>()) return InRange(*number);
    if (const auto* number = value.As<double>()) return InRange(*number);
    if (const auto* text = value.AsString()) return FromText(*text);
    return std::nullopt;
}

// Each pair ends with a comma, the last one too: a single key "n" with the value 3 gives "n:3,". A
// missing dictionary gives an empty string.
std::string DictionaryText(const JSON::Hashtable* dictionary) {
    std::string text;
    if (dictionary == nullptr) return text;
    for (const auto& [key, value] : *dictionary)
        text += key + ":" + ValueText(value) + ",";
    return text;
}

PushNotificationPayload PushNotificationPayload::DictionaryToPayload(const JSON::Hashtable* dictionary) {
    if (dictionary == nullptr) throw PushNotificationPayloadParseException(ParseError);
    const JSON::Value* event = dictionary->Find("event");
    const JSON::Value* unread = dictionary->Find("unreadMessages");
    // Both keys must be present, but either may hold null: a null event leaves Event unset, and a
    // null count becomes 0. An event of another type than text is an error.
    if (event == nullptr || unread == nullptr) throw PushNotificationPayloadParseException(ParseError);
    PushNotificationPayload payload;
    if (!event->IsNull()) {
        const std::string* text = event->AsString();
        if (text == nullptr) throw PushNotificationPayloadParseException(ParseError);
        payload.Event = *text;
    }
    // The count may come as a number or as text: "3" and 3 both give 3.
    const std::optional<std::int32_t> count = ConvertToInt32(*unread);
    if (!count.has_value()) throw PushNotificationPayloadParseException(ParseError);
    payload.UnreadMessages = *count;
    return payload;
}

bool PushNotificationPayload::IsRelevant() const {
    // A search inside the text, not a comparison: "newSupportMessage2" matches as well. Case
    // matters.
    return Event.has_value() && Event->find("newSupportMessage") != std::string::npos;
}

PushNoficationsHandler::PushNoficationsHandler(
    std::shared_ptr<PushNotifications::IPushNotification> pushNotification)
    : pushNotification_(std::move(pushNotification)) {
    // Without a push service the handler still exists but never raises its event.
    if (pushNotification_ == nullptr) return;
    // The callback holds a bare pointer to this handler, so the subscription must not outlive it.
    received_ = pushNotification_->PushNotificationReceived().Subscribe(
        [this](const PushNotifications::PushNotificationData& data) { OnNotificationReceived(data); });
}

void PushNoficationsHandler::OnNotificationReceived(const PushNotifications::PushNotificationData& data) {
    Debug("PushNoficationsHandler > OnNotificationReceived");
    const auto& push = data.payload;
    Debug("payload.body: " + push.body + "\npayload.additionalData " +
          DictionaryText(push.additionalData.get()) + "\npayload.title " + push.title +
          "\npayload.launchURL" + push.launchURL.value_or(""));
    PushNotificationPayload payload;
    try {
        payload = PushNotificationPayload::DictionaryToPayload(push.additionalData.get());
    } catch (const PushNotificationPayloadParseException&) {
        // A push without the expected data is ordinary here and must not throw into the push
        // service. The empty payload has no event, so it is not relevant and nothing is raised.
        payload = PushNotificationPayload();
    }
    if (payload.IsRelevant()) notificationReceived_.Raise(payload);
    Debug("parsedPayload event: " + payload.Event.value_or(""));
    Debug("parsedPayload unread: " + std::to_string(payload.UnreadMessages));
}

namespace Cloud {

UserSupportSynchronizer::UserSupportSynchronizer(
    std::shared_ptr<Service::IWrapperUserSupportService> userSupportService,
    std::shared_ptr<IPushNotificationHandler> pushNotificationHandler,
    std::shared_ptr<KorvaneCloud::Synchronization::ICloudSynchronizer> cloudSynchronizer)
    : userSupportService_(std::move(userSupportService)), cloudSynchronizer_(cloudSynchronizer) {
    if (pushNotificationHandler == nullptr) return;
    // The payload is ignored: any relevant push leads to a full fetch of the unread messages.
    pushReceived_ =
        pushNotificationHandler->NotificationReceived().Subscribe([this](const PushNotificationPayload&) {
            Fibers::FiberCtrl::Pool().Run(FetchUnreadMessages(userSupportService_), false);
        });
}

// Kept apart from the constructor because shared_from_this works only once a shared pointer owns
// the object. The cloud synchronizer is held weakly; if it is already gone, nothing is registered.
void UserSupportSynchronizer::Register() {
    if (auto synchronizer = cloudSynchronizer_.lock())
        synchronizer->RegisterCloudSynchronizable(shared_from_this(), 0);
}

KorvaneCloud::RequestManagement::AuthenticationMode UserSupportSynchronizer::GetAuthenticationMode() {
    return KorvaneCloud::RequestManagement::AuthenticationMode::Device;
}

Fibers::Routine
UserSupportSynchronizer::Synchronize(std::shared_ptr<Fibers::EnumeratorResult<std::shared_ptr<void>>>) {
    // Yields the fetch as a nested routine. The result parameter is unnamed and stays unfilled.
    co_yield FetchUnreadMessages(userSupportService_);
}

// The service is taken by value, so the coroutine keeps it alive while it is suspended.
Fibers::Routine
UserSupportSynchronizer::FetchUnreadMessages(std::shared_ptr<Service::IWrapperUserSupportService> service) {
    Debug("UserSupportSynchronizer: Fetching unread messages from cloud...");
    if (service == nullptr) co_return;
    // The result object is made only to satisfy the call and is not read afterwards; whatever is
    // done with the messages is done by the service.
    co_yield service->GetUnreadMessages(std::make_shared<Service::UnreadMessagesResult>());
}

} // namespace Cloud

} // namespace KorvaneModules::UserSupport
