/*
 * Moves timers from an older stored JSON text into the current repository. The converter parses
 * that text once, when constructed, and keeps the result; GetConvertedTimers turns its entries
 * into timers and ClearLegacyStorage overwrites the stored text with an empty document. Upgrade
 * runs the two in that order, so the old entries go only after the repository has taken the new
 * ones.
 */
#include "foundation/timers/LegacyTimers.h"

#include "base/logging/Log.h"
#include "core/json/JsonSerializer.h"
#include "foundation/timers/LogCategory.h"

#include <exception>

namespace KorvaneModules::TimeTracking {

using KorvaneLogging::Log;
using Logging::LogCategory;

namespace {
constexpr const char* kFormat = "yyyy-MM-dd HH:mm:ss";
}

PersistedLegacyTimersData LegacyTimerStorage::Load() {
    const std::string text = securedString_->Load();
    // Blank text means nothing was stored, which is normal and not logged as an error.
    if (text.find_first_not_of(" \t\r\n") == std::string::npos) return {};
    try {
        if (auto decoded = JsonSerializer::Decode<PersistedLegacyTimersData>(text)) return *decoded;
    } catch (const std::exception&) {
    }
    // Reached both when decoding throws and when it returns no value.
    Log::Error(LogCategory::Instance(),
               [] { return std::string("Persisted timers' JSON was malformatted"); });
    return {};
}

void LegacyTimerStorage::Save(const PersistedLegacyTimersData& data) {
    securedString_->Save(JsonSerializer::Encode(data, false));
}

LegacyTimerConverter::LegacyTimerConverter(std::shared_ptr<LegacyTimerStorage> storage,
                                           std::shared_ptr<ITimerFactory> factory,
                                           std::shared_ptr<ITime> time)
    : storage_(std::move(storage)), factory_(std::move(factory)), time_(std::move(time)),
      data_(storage_->Load()) {}

std::vector<std::shared_ptr<ITimer>> LegacyTimerConverter::GetConvertedTimers() {
    std::vector<std::shared_ptr<ITimer>> timers;
    for (const auto& [identifier, old] : data_.Data) {
        const auto start = System::DateTime::ParseExact(old.PersistTimeStamp, kFormat);
        if (!start) {
            // A start we cannot read cannot be counted down; the entry is dropped.
            Log::Error(LogCategory::Instance(), [&] {
                return "Persisted timer " + identifier + " has an unreadable start: " + old.PersistTimeStamp;
            });
            continue;
        }
        Log::Info(LogCategory::Instance(), [&] { return start->ToString(kFormat); });
        auto data = std::make_shared<TimerData>();
        data->Identifier = identifier;
        // The old format holds a date text, the new one Unix seconds: "1970-01-01 00:01:00"
        // becomes 60.
        data->StartTimeStamp = time_->DateTimeToUnixTimestamp(*start);
        // Done and InGameSecondsPassed are not carried over; expiry follows from start and
        // duration alone.
        data->Duration = old.Duration;
        timers.push_back(factory_->CreateTimer(data));
    }
    return timers;
}

void LegacyTimerConverter::ClearLegacyStorage() {
    data_ = PersistedLegacyTimersData();
    storage_->Save(data_);
}

void TimerUpgrader::Upgrade() {
    // AddTimers saves before it returns. If the program stops before the next line, the upgrade
    // runs again and skips the identifiers already present.
    repository_->AddTimers(converter_->GetConvertedTimers());
    converter_->ClearLegacyStorage();
}

} // namespace KorvaneModules::TimeTracking
