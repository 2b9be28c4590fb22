/*
 * Moves attribution from the registered partners into a signed prefs record, flattens deep link
 * data and passes links on for sharing. Register subscribes the cache to each new partner; an
 * attribution that arrives goes to AttributionCache::Store, which keeps it in memory, saves it as
 * JSON and then raises the change event. On a later run the first call to Current reads that
 * record back through the same field table that wrote it.
 */
#include "services/analytics/MobileMeasurementPartner.h"

#include "base/logging/Log.h"
#include "core/json/JsonText.h"
#include "core/signed_prefs/PlayerPrefsSignedString.h"
#include "platform/android/ShareBridge.h"
#include "services/analytics/LogCategory.h"

#include <algorithm>
#include <array>

namespace KorvaneModules::MobileMeasurementPartner {

using KorvaneLogging::Log;

namespace {

using Field = std::string PersistableAttribution::*;
// Pairs each JSON key with its struct member and drives both ToJson and FromJson. A new field must
// be added here as well, with the array size raised, or it is neither saved nor restored. The keys
// are the stored format: after a rename, FromJson no longer finds the old entry and leaves that
// field empty.
constexpr std::array<std::pair<const char*, Field>, 14> kFields{{
    {"Network", &PersistableAttribution::Network},
    {"Adgroup", &PersistableAttribution::Adgroup},
    {"Campaign", &PersistableAttribution::Campaign},
    {"Creative", &PersistableAttribution::Creative},
    {"ClickLabel", &PersistableAttribution::ClickLabel},
    {"AfChannel", &PersistableAttribution::AfChannel},
    {"AfSub1", &PersistableAttribution::AfSub1},
    {"AfContent", &PersistableAttribution::AfContent},
    {"AfCampaign", &PersistableAttribution::AfCampaign},
    {"AfMedium", &PersistableAttribution::AfMedium},
    {"MediaSource", &PersistableAttribution::MediaSource},
    {"DeepLinkValue", &PersistableAttribution::DeepLinkValue},
    {"IsFirstLaunch", &PersistableAttribution::IsFirstLaunch},
    {"DeepLinkSub1", &PersistableAttribution::DeepLinkSub1},
}};

KorvanePrefs::PlayerPrefsSignedString Record() {
    return {AttributionCache::Domain, AttributionCache::Key};
}

} // namespace

// Writes all table fields, empty ones included, in table order.
JSON::Hashtable PersistableAttribution::ToJson() const {
    JSON::Hashtable table;
    for (const auto& [key, field] : kFields)
        table.Append(key, JSON::Value(this->*field));
    return table;
}

PersistableAttribution PersistableAttribution::FromJson(const JSON::Hashtable& table) {
    PersistableAttribution attribution;
    for (const auto& [key, field] : kFields)
        if (const auto* value = table.Find(key); value && value->AsString())
            attribution.*field = *value->AsString();
    return attribution;
}

// Accepts the deep link as an object or as text holding JSON. An object {"a": 1} and the text of
// that same object both end as parameter a with value 1; a value that is neither object nor text
// adds nothing.
MmpDeepLinkEvent::MmpDeepLinkEvent(const JSON::Hashtable& rawData) {
    try {
        if (const auto* deepLink = rawData.Find("deepLink"); deepLink && !deepLink->IsNull()) {
            const JSON::Hashtable* entries = deepLink->AsObject();
            // Declared outside the branch because entries may point into it and is read after the
            // branch ends.
            std::optional<JSON::Value> parsed;
            if (!entries && deepLink->AsString()) {
                parsed = JSON::JsonText::Read(*deepLink->AsString());
                entries = parsed ? parsed->AsObject() : nullptr;
                // Text that does not parse to an object is kept whole under its own key rather
                // than lost.
                if (!entries) parameters_.Set("raw_deeplink", *deepLink);
            }
            if (entries)
                for (const auto& [key, value] : *entries)
                    parameters_.Set(key, value);
        }
        // Set after the link's own entries, as are the remaining outer keys below, so where a name
        // occurs in both places the outer value is written last.
        if (const auto* deferred = rawData.Find("is_deferred")) parameters_.Set("is_deferred", *deferred);
        for (const auto& [key, value] : rawData)
            if (key != "deepLink" && key != "is_deferred") parameters_.Set(key, value);
    } catch (const std::exception&) {
        // The exception ends here, so the event is still constructed, with the parameters set
        // before the failure.
        Log::Error(Analytics::Logging::LogCategory::Instance(),
                   [] { return "Failed to parse provider data."; });
    }
}

// Text is returned as it is, without JSON quotes; other non-null values are returned as their JSON
// form, so the number 5 gives "5". Missing and null both give no value.
std::optional<std::string> MmpDeepLinkEvent::Text(std::string_view key) const {
    const auto* value = parameters_.Find(key);
    if (!value || value->IsNull()) return std::nullopt;
    if (const auto* text = value->AsString()) return *text;
    return JSON::JsonText::Write(*value);
}

const std::optional<PersistableAttribution>& AttributionCache::Current() {
    if (!loaded_) {
        // Marked before reading, so an empty or unreadable record is not loaded again on every
        // call.
        loaded_ = true;
        const std::string stored = Record().Load();
        if (!stored.empty()) {
            auto value = JSON::JsonText::Read(stored);
            if (value && value->AsObject())
                current_ = PersistableAttribution::FromJson(*value->AsObject());
            else
                Log::Warning(Analytics::Logging::LogCategory::Instance(),
                             [] { return "The stored attribution does not read; none is kept."; });
        }
    }
    return current_;
}

void AttributionCache::Store(const PersistableAttribution& attribution) {
    // Counts as loaded even if Current never ran; otherwise its first call would read the record
    // again over the value just set.
    loaded_ = true;
    current_ = attribution;
    Record().Save(JSON::JsonText::Write(JSON::Value(attribution.ToJson())));
    // Raised last, so a handler that calls Current gets the new attribution.
    changed_.Raise(attribution);
}

MobileMeasurementPartnerRegistry::MobileMeasurementPartnerRegistry(std::shared_ptr<AttributionCache> cache)
    : cache_(std::move(cache)) {}

void MobileMeasurementPartnerRegistry::Register(std::shared_ptr<IMobileMeasurementPartner> partner) {
    // A null partner, or the same object registered twice, is ignored; a second subscription would
    // store every attribution twice.
    if (!partner || std::find(partners_.begin(), partners_.end(), partner) != partners_.end()) return;
    // Subscribing has to come before the move below, which leaves partner null. The handler holds
    // its own shared pointer to the cache, so it does not depend on the registry's lifetime.
    subscriptions_.push_back(partner->AttributionReceived(
        [cache = cache_](const PersistableAttribution& attribution) { cache->Store(attribution); }));
    partners_.push_back(std::move(partner));
}

void ShareUtil::ShareLinkFiltered(const std::string& link, const std::string& subject,
                                  const std::string& messagePrefix,
                                  const std::vector<std::string>& androidAllowedPackages, bool androidDebug) {
    if (link.empty()) {
        Log::Warning(Analytics::Logging::LogCategory::Instance(),
                     [] { return "[ShareUtil] Empty link \u2014 nothing to share."; });
        return;
    }
    // With the prefix "Join me" the shared text is that line followed by the link on the next one;
    // without a prefix it is the link alone.
    const std::string text = messagePrefix.empty() ? link : messagePrefix + "\n" + link;
    Android::ShareBridge::ShareTextFiltered({text, subject, androidAllowedPackages, androidDebug});
}

} // namespace KorvaneModules::MobileMeasurementPartner
