#pragma once

#include "platform/system/DateTime.h"
#include "platform/system/OrderedMap.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace KorvaneModules::LocalNotifications {

using NotificationCustomData = System::OrderedMap<std::string, std::string>;

// A local notification as callers build it. The custom data map is shared with the scheduler's
// stored copy, so what the scheduler adds (its "source") is seen by the caller too.
struct Notification {
    // Written by the scheduler on every notification it schedules; only those come back as received.
    static constexpr const char* SourceKey = "source";
    static constexpr const char* LocalSource = "local";
    // Written by the caller: the origin the notification analytics report.
    static constexpr const char* OriginIdKey = "originId";

    Notification() = default;
    explicit Notification(std::optional<std::string> id) : Id(std::move(id)) {}

    System::DateTime UtcWhen = System::DateTime::MinValue;
    std::optional<std::string> Title;
    std::string Subtitle;
    std::optional<std::string> Body;
    bool IsImportant = false;
    std::int32_t BadgeCount = 1;
    std::optional<std::string> Id;
    std::shared_ptr<NotificationCustomData> CustomData = std::make_shared<NotificationCustomData>();
    std::optional<std::string> GroupId;
    std::optional<std::string> IconUrl;

    // When to remind `secondsBefore` an end at `endUnixSeconds`, summed in 64 bits; none for an end
    // past the 32-bit clock, whose reminder a 32-bit sum would put in the past.
    static std::optional<System::DateTime> FireTimeBefore(std::int64_t endUnixSeconds,
                                                          std::int32_t secondsBefore);

    // Replaces the value of an existing key.
    void AddCustomData(const std::string& key, const std::string& value);
    bool IsLocal() const;
};

struct NotificationReceivedEventArgs {
    Notification Notification;
    // True when the player opened the app through it.
    bool ReceivedInBackground = false;
};

} // namespace KorvaneModules::LocalNotifications
