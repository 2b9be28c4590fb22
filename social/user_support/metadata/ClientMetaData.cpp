/*
 * Turns the game's answers about the player into a table of texts, and describes the ads-off gift.
 * The provider fills two settings tables, which are written as one JSON text; if that is too long,
 * records are removed from the tables, largest first, until it fits. The removed names come back
 * beside the text, so the table tells what was dropped.
 */
#include "social/user_support/metadata/ClientMetaData.h"

#include "core/json/JsonText.h"

#include <algorithm>
#include <vector>

namespace KorvaneModules::UserSupport::DataProviders {

namespace {

// The size a text takes once it is a value of the meta: quoted and escaped.
std::size_t SizeInMeta(const std::string& text) {
    // Measured by really writing the value, since escaping makes it grow: {"a":1} is 7 bytes, but
    // 11 as a quoted text with its two inner quotes escaped.
    return JSON::JsonText::Write(JSON::Value(text)).size();
}

std::string SettingsText(const JSON::Hashtable& privateSettings, const JSON::Hashtable& publicSettings) {
    JSON::Hashtable settings{{"privateSettings", JSON::Value(privateSettings)},
                             {"publicSettings", JSON::Value(publicSettings)}};
    return JSON::JsonText::Write(JSON::Value(std::move(settings)));
}

struct Entry {
    JSON::Hashtable* half;
    std::string name;
    std::size_t size;
};

} // namespace

std::string ClientMessageMetaData::BoundedSettings(JSON::Hashtable& privateSettings,
                                                   JSON::Hashtable& publicSettings, std::string& leftOut) {
    std::string text = SettingsText(privateSettings, publicSettings);
    if (SizeInMeta(text) <= MaxUserSettingsBytes) return text;
    // Largest first: the few records that make a long game's document big go, the many small ones
    // the staff read most stay.
    std::vector<Entry> entries;
    for (auto* half : {&privateSettings, &publicSettings})
        for (const auto& [name, value] : *half)
            entries.push_back({half, std::string(name), SizeInMeta(JSON::JsonText::Write(value))});
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry& a, const Entry& b) { return a.size > b.size; });
    // With the bound at 12288, a text of 20000 and a largest record of 9000, the first pass
    // removes that record and leaves 11000; the second pass finds the estimate within the bound,
    // measures the rewritten text and stops.
    std::size_t estimate = SizeInMeta(text);
    std::vector<std::string> names;
    for (const Entry& entry : entries) {
        if (estimate <= MaxUserSettingsBytes) {
            // The estimate leaves out the separators: the text itself decides.
            text = SettingsText(privateSettings, publicSettings);
            if (SizeInMeta(text) <= MaxUserSettingsBytes) break;
            estimate = SizeInMeta(text);
        }
        entry.half->Remove(entry.name);
        names.push_back((entry.half == &privateSettings ? "privateSettings." : "publicSettings.") +
                        entry.name);
        // Sizes are unsigned, so a plain subtraction could wrap to a huge number; 0 instead sends
        // the next pass to the real measurement.
        estimate = estimate > entry.size ? estimate - entry.size : 0;
    }
    // The loop may also end by running out of records, with `text` still written before the last
    // removals.
    text = SettingsText(privateSettings, publicSettings);
    for (const std::string& name : names)
        leftOut += (leftOut.empty() ? "" : ", ") + name;
    return text;
}

JSON::Hashtable ClientMessageMetaData::CreateMetaData() {
    JSON::Hashtable meta;
    if (provider_ == nullptr) return meta;
    meta.Set("UserIsPaying", JSON::Value(provider_->UserIsPaying() ? "True" : "False"));
    JSON::Hashtable privateSettings;
    JSON::Hashtable publicSettings;
    provider_->AddUserSettings(privateSettings, publicSettings);
    std::string leftOut;
    meta.Set("userSettings", JSON::Value(BoundedSettings(privateSettings, publicSettings, leftOut)));
    if (!leftOut.empty()) meta.Set("userSettingsLeftOut", JSON::Value(leftOut));
    JSON::Hashtable custom;
    provider_->AddCustomData(custom);
    meta.Set("customData", JSON::Value(JSON::JsonText::Write(JSON::Value(std::move(custom)))));
    return meta;
}

} // namespace KorvaneModules::UserSupport::DataProviders

namespace KorvaneModules::UserSupport {

// Repeats the "AdsOff" name returned by GetSupportedAttachments, so a rename has to touch both.
std::vector<AttachmentData> DefaultSupportedAttachments::GetAttachmentData() {
    return {AttachmentData("AdsOff", "Ads off",
                           "Set the user to be a paying user, and thus the game stops displaying ads.", 0,
                           std::nullopt, 1, AttachmentDisplayType::Boolean, "")};
}

} // namespace KorvaneModules::UserSupport
