/*
 * Loads the score and model tables from the engine's resources and rates a device model against
 * them. Resource names are checked before loading, then the JSON is turned into lookup maps when
 * each database is constructed. A faulty table ends up empty rather than stopping start-up, so
 * lookups simply find nothing. Selectors answer None when they cannot rate a model, which lets the
 * caller try its next source.
 */
#include "foundation/device_tier/Passmarks.h"

#include "base/logging/Log.h"
#include "core/json/JsonText.h"
#include "platform/engine/storage/Resources.h"
#include "platform/engine/storage/TextAsset.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

namespace KorvaneModules::TieredPerformance {

using KorvaneLogging::Log;

bool EngineFileReader::IsSafeResourceName(const std::string& fileName) {
    // A colon would admit drive letters and schemes, and an embedded null could cut the name short
    // in C string calls.
    if (fileName.empty() || fileName.front() == '/' || fileName.find('\\') != std::string::npos ||
        fileName.find('\0') != std::string::npos || fileName.find(':') != std::string::npos)
        return false;
    std::size_t start = 0;
    // The <= matters for a trailing slash: "a/" yields "a", then start is 2, equal to the size,
    // and the empty last part is refused. With < it would pass.
    while (start <= fileName.size()) {
        // find gives npos, the largest value, when no slash is left; min turns that into the end
        // of the name.
        const std::size_t end = std::min(fileName.find('/', start), fileName.size());
        const std::string part = fileName.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = end + 1;
    }
    return true;
}

std::optional<std::string> EngineFileReader::ReadFileContent(const std::string& fileName) {
    if (!IsSafeResourceName(fileName)) {
        Log::Error(LogCategory::Instance(),
                   [&] { return "Refused resource name outside the resources: " + fileName; });
        // A refused name looks like a missing resource to the caller; only the log tells them
        // apart.
        return std::nullopt;
    }
    auto asset = Engine::Resources::Load<Engine::TextAsset>(fileName);
    if (!asset) return std::nullopt;
    return asset->text();
}

std::map<std::string, std::int32_t>
PassmarkDatabaseDeserializer::Deserialize(const std::string& fileName,
                                          const std::optional<std::string>& databaseFileContent) {
    const std::string content = databaseFileContent.value_or("");
    // all_of is true for an empty range, so zero-length content is refused along with blanks. The
    // unsigned char parameter keeps isspace defined for bytes above 127.
    if (std::all_of(content.begin(), content.end(), [](unsigned char c) { return std::isspace(c); }))
        throw PassmarkDatabaseException(
            "Database empty or contains only whitespace: '" + fileName +
            "'. Ensure the JSON file exists in Resources and is properly formatted.");
    auto parsed = JSON::JsonText::Read(content);
    // Valid JSON that is not an object, such as an array, is refused too.
    if (!parsed || !parsed->AsObject())
        throw PassmarkDatabaseException("Failed to parse JSON from '" + fileName +
                                        ". Ensure the file contains valid JSON in dictionary format.");
    std::map<std::string, std::int32_t> table;
    for (const auto& [key, value] : *parsed->AsObject()) {
        double number = 0;
        // The parser may hold a number as a double or as a 64-bit integer, so both are accepted.
        // One entry of another kind rejects the whole table.
        if (const double* d = value.As<double>()) {
            number = *d;
        } else if (const std::int64_t* l = value.As<std::int64_t>()) {
            number = static_cast<double>(*l);
        } else {
            throw PassmarkDatabaseException("Invalid JSON format in '" + fileName +
                                            "'. Expected dictionary format like {{\"deviceId\": "
                                            "passmarkValue}}, but got incompatible structure.");
        }
        // Truncated toward zero; scores beyond the 32-bit range are held at its ends.
        number = std::clamp(std::trunc(number), static_cast<double>(std::numeric_limits<std::int32_t>::min()),
                            static_cast<double>(std::numeric_limits<std::int32_t>::max()));
        // Converting an out-of-range double would be undefined, hence the clamp first: 712.9
        // becomes 712 and 3000000000 becomes 2147483647.
        table[key] = static_cast<std::int32_t>(number);
    }
    return table;
}

PassmarksDatabase::PassmarksDatabase(Config::PassmarkDatabaseConfiguration configuration, IFileReader& reader,
                                     IAnalyticsReporter& analytics)
    : configuration_(std::move(configuration)) {
    const std::string fileName = configuration_.file.value_or("");
    // Only the deserializer's own exception is absorbed; others leave the constructor. With no
    // configured file the reader is not asked.
    try {
        passmarks_ = PassmarkDatabaseDeserializer::Deserialize(
            fileName, configuration_.file ? reader.ReadFileContent(fileName) : std::nullopt);
    } catch (const PassmarkDatabaseException& failure) {
        passmarks_.clear();
        analytics.ReportDatabaseError(fileName, failure);
    }
}

std::int32_t PassmarksDatabase::GetPassmark(const std::string& rawModel) const {
    auto it = passmarks_.find(rawModel);
    return it == passmarks_.end() ? -1 : it->second;
}

DevicePassmarkQueryResult PassmarkTierSelector::GetPassmark(const std::string& rawModel) const {
    DevicePassmarkQueryResult result;
    for (const auto& database : databases_) {
        const std::int32_t passmark = database->GetPassmark(rawModel);
        // Only -1 moves on to the next table. A stored 0 ends the search, keeps this table's name
        // and thresholds, and later rates as None.
        if (passmark == -1) continue;
        const auto& configuration = database->GetConfiguration();
        result = {passmark, configuration.ThresholdLowToNormal(), configuration.ThresholdNormalToHigh(),
                  configuration.File().value_or("")};
        break;
    }
    if (result.Passmark < 1)
        Log::Info(LogCategory::Instance(), [&] { return "RawModel not found :" + rawModel; });
    return result;
}

// With thresholds 300 and 700, a score of 300 is Low, 500 is Normal and 700 is High. A threshold
// below 1 is switched off, so with both off any score from 1 up is Normal. High is tested first
// and wins if the limits overlap.
Tier PassmarkTierSelector::SelectTier(const std::string& rawModel) {
    const auto query = GetPassmark(rawModel);
    const std::int32_t p = query.Passmark, lo = query.LowThreshold, hi = query.HighThreshold;
    Tier::TierType tier = Tier::TierType::None;
    // A score below 1 is no score (it logged "not found" above): it rates nothing, not even Low.
    if (p < 1)
        tier = Tier::TierType::None;
    else if (p >= hi && hi >= 1)
        tier = Tier::TierType::High;
    else if (p <= lo && lo >= 1)
        tier = Tier::TierType::Low;
    else if (p >= 1)
        tier = Tier::TierType::Normal;
    Tier result(tier, DeviceToTierMappingInfo::PassmarkMapping, p, query.DatabaseName);
    // The thresholds are copied even for None, so the result shows what the score was compared
    // with.
    result.LowerThreshold = lo;
    result.UpperThreshold = hi;
    return result;
}

FallbackDatabase::FallbackDatabase(IFileReader& reader) {
    const auto content = reader.ReadFileContent("RawModelToTier");
    // The table is optional, so its absence is not logged and every lookup gives None.
    if (!content) return;
    auto parsed = JSON::JsonText::Read(*content);
    if (!parsed || !parsed->AsObject()) {
        Log::Error(LogCategory::Instance(),
                   [] { return std::string("RawModelToTier is not a JSON object"); });
        return;
    }
    // Entries whose value is not a text are skipped: they could never name a tier.
    for (const auto& [model, value] : *parsed->AsObject())
        if (const std::string* word = value.AsString()) table_[model] = *word;
}

Tier::TierType FallbackTierSelector::SelectTier(const std::string& rawModel) {
    const auto& table = database_->GetRawModelsToTiers();
    auto it = table.find(rawModel);
    if (it == table.end()) return Tier::TierType::None;
    // Lowercased in a copy, as the table is const, so "Low" and "LOW" both match.
    std::string word = it->second;
    std::transform(word.begin(), word.end(), word.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (word == "low") return Tier::TierType::Low;
    if (word == "high") return Tier::TierType::High;
    // Other words, "normal" included, count as no answer, and the caller goes on to the configured
    // default.
    return Tier::TierType::None;
}

} // namespace KorvaneModules::TieredPerformance
