/*
 * Turns the JSON answer of the back end into feature records. ReadFeatureLists walks the lists,
 * and each record passes through FeatureFromRecord, which checks the values before it builds
 * anything, so a half-filled feature never comes out. A failed check leaves its reason in a string
 * passed along by reference, and ReadList logs that reason with the record's id. Bad input thus
 * costs one record or one list, not the whole answer.
 */
#include "liveops/feature_manager/cloud/FeatureListRecords.h"

#include "base/logging/Log.h"
#include "liveops/feature_manager/LogCategory.h"

#include <cmath>
#include <limits>

namespace KorvaneModules::FeatureManager {

using KorvaneLogging::Log;
using KorvaneModules::JSON::Hashtable;
using KorvaneModules::JSON::Value;

namespace {

// A whole number in [min, max]; absent and null read as 0, as the record's own decoding has them.
// Fractions round to the nearest, halves to even, as that decoding does.
template <class I>
std::optional<I> WholeNumber(const Hashtable& record, const char* key, std::string& problem) {
    const Value* value = record.Find(key);
    if (value == nullptr || value->IsNull()) return I{0};
    auto refuse = [&](const std::string& why) -> std::optional<I> {
        problem = "\"" + std::string(key) + "\" " + why;
        return std::nullopt;
    };
    // Integers take their own path because a double holds whole numbers exactly just up to 2^53; a
    // larger 64-bit time could change on the way through one.
    if (const auto* exact = value->As<std::int64_t>()) {
        if (*exact < std::numeric_limits<I>::min() || *exact > std::numeric_limits<I>::max())
            return refuse("is out of range");
        return static_cast<I>(*exact);
    }
    if (!value->IsNumber()) return refuse("is not a number");
    const std::optional<double> number = value->AsFiniteNumber();
    if (!number) return refuse("is not a finite number");
    // In the default rounding mode 2.5 becomes 2 and 3.5 becomes 4.
    const double rounded = std::nearbyint(*number);
    // 2^63 itself is one past the largest 64-bit value; the 32-bit bounds are exact doubles.
    const double upper =
        sizeof(I) == 8 ? 9223372036854775808.0 : static_cast<double>(std::numeric_limits<I>::max()) + 1;
    // The range is tested after rounding and before the cast, as casting a double that does not
    // fit is undefined. For 32 bits the upper limit is 2147483648: 2147483647.4 rounds down and
    // passes, while 2147483647.5 rounds up to the limit and is refused.
    if (rounded < static_cast<double>(std::numeric_limits<I>::min()) || rounded >= upper)
        return refuse("is out of range");
    return static_cast<I>(rounded);
}

// Null both for a missing key and for a value that is not a text, so callers handle the two alike.
const std::string* Text(const Hashtable& record, const char* key) {
    const Value* value = record.Find(key);
    return value ? value->AsString() : nullptr;
}

// Works on records that failed conversion, so it assumes neither an object nor an id. The id is
// cut to 64 bytes to keep a log line short.
std::string Describe(const Value& record) {
    const Hashtable* table = record.AsObject();
    const std::string* id = table ? Text(*table, "id") : nullptr;
    return id ? "\"" + id->substr(0, 64) + "\"" : std::string("without an id");
}

void ReadList(const Hashtable& answer, const char* key, FeaturesCloudResponse::Features& into) {
    const Value* list = answer.Find(key);
    if (list == nullptr || list->IsNull()) return;
    if (!list->AsArray()) {
        Log::Error(FeatureManagerLogCategory::Instance(), [&] {
            return "The feature list \"" + std::string(key) + "\" is not a list and reads as empty";
        });
        return;
    }
    for (const Value& record : *list->AsArray()) {
        // A fresh reason for each record, so that one record's failure cannot show up in the
        // message of another.
        std::string problem;
        if (auto feature = FeatureFromRecord(record, problem)) {
            into.push_back(std::move(feature));
            continue;
        }
        Log::Error(FeatureManagerLogCategory::Instance(), [&] {
            return "Dropped the feature record " + Describe(record) + " of the list \"" + key +
                   "\": " + problem;
        });
    }
}

} // namespace

std::shared_ptr<DataClasses::FeatureData> FeatureFromRecord(const Value& value, std::string& problem) {
    const Hashtable* record = value.AsObject();
    if (!record) {
        problem = "it is not an object";
        return nullptr;
    }
    const std::string* id = Text(*record, "id");
    const std::string* type = Text(*record, "type");
    if (!id || id->empty() || !type || type->empty()) {
        problem = "it has no id or no type";
        return nullptr;
    }
    // Each number is read only if the one before it was accepted, so `problem` names the first bad
    // field. With a bad "endAt", the three fields after it are not read and metaVersion ends up
    // empty.
    auto startAt = WholeNumber<std::int64_t>(*record, "startAt", problem);
    auto endAt = startAt ? WholeNumber<std::int64_t>(*record, "endAt", problem) : std::nullopt;
    auto maxDuration = endAt ? WholeNumber<std::int32_t>(*record, "maxDuration", problem) : std::nullopt;
    auto minDuration =
        maxDuration ? WholeNumber<std::int32_t>(*record, "minDuration", problem) : std::nullopt;
    auto metaVersion =
        minDuration ? WholeNumber<std::int32_t>(*record, "metaVersion", problem) : std::nullopt;
    // An empty metaVersion stands for a failure anywhere in the chain, so this one test covers all
    // five numbers and makes the dereferences below valid.
    if (!metaVersion) return nullptr;
    const Value* meta = record->Find("meta");
    if (meta && !meta->IsNull() && !meta->AsObject()) {
        problem = "\"meta\" is not an object";
        return nullptr;
    }
    // Source is not set here, and IsCloudFeature counts a feature without a source as the back
    // end's.
    auto feature = std::make_shared<DataClasses::FeatureData>();
    feature->Id = *id;
    feature->Type = *type;
    feature->StartUnixTime = *startAt;
    feature->EndUnixTime = *endAt;
    feature->MaxDuration = *maxDuration;
    feature->MinDuration = *minDuration;
    feature->MetaVersion = *metaVersion;
    // The meta-data is copied, so the feature does not depend on the answer staying alive. Absent
    // and null "meta" both give a null pointer.
    feature->MetaData = meta && meta->AsObject() ? std::make_shared<Hashtable>(*meta->AsObject()) : nullptr;
    return feature;
}

// Appends to the lists of `response` without clearing them, and leaves Succeeded and ErrorInfo for
// the caller to set.
void ReadFeatureLists(const Hashtable& answer, FeaturesCloudResponse& response) {
    ReadList(answer, "available", response.Available);
    ReadList(answer, "unavailable", response.Unavailable);
    ReadList(answer, "upcoming", response.Upcoming);
    ReadList(answer, "unsupported", response.Unsupported);
    const Value* ended = answer.Find("ended");
    if (ended == nullptr || ended->IsNull()) return;
    if (!ended->AsArray()) {
        Log::Error(FeatureManagerLogCategory::Instance(),
                   [] { return std::string("The feature list \"ended\" is not a list and reads as empty"); });
        return;
    }
    for (const Value& id : *ended->AsArray()) {
        // An empty text is kept as an id; just values of other kinds are dropped.
        if (id.AsString()) {
            response.Ended.push_back(*id.AsString());
        } else {
            Log::Error(FeatureManagerLogCategory::Instance(), [&] {
                return std::string("Dropped an ended id that is ") + id.KindName() + ", not a text";
            });
        }
    }
}

} // namespace KorvaneModules::FeatureManager
