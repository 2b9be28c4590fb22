/*
 * Reads typed fields from a parsed resource entry and reports those of the wrong type. The getters
 * share one pattern: a missing key gives an empty result silently, a fitting value is returned,
 * and anything else goes through Refuse and then also gives an empty result. Callers therefore
 * cannot tell missing from refused and supply the fallback themselves, describing it in outcome
 * for the log.
 */
#include "core/json/ResourceFields.h"

#include "base/logging/Log.h"

#include <mutex>
#include <set>

namespace KorvaneModules::JSON {

namespace {

// True just once per distinct text in the whole process. The set is shared by all ResourceFields
// objects, guarded by the mutex, and keeps its lines until exit.
bool FirstTime(const std::string& line) {
    static std::mutex mutex;
    static std::set<std::string, std::less<>> written;
    std::lock_guard lock(mutex);
    return written.insert(line).second;
}

} // namespace

std::string ResourceFields::KindOf(const Value& value) {
    if (value.IsNull()) return "null";
    if (value.IsNumber()) return "a number";
    if (value.As<bool>() != nullptr) return "true or false";
    if (value.AsString() != nullptr) return "a text";
    if (value.AsArray() != nullptr) return "a list";
    // What is left after the earlier tests is called an object.
    return "an object";
}

void ResourceFields::Refuse(std::string_view entryName, std::string_view key, std::string_view why,
                            std::string_view outcome) const {
    std::string line = file_ + ": " + std::string(entryName) + " \"" + std::string(key) +
                       "\" refused: " + std::string(why) + "; " + std::string(outcome);
    // The file name is part of the compared line, so the same mistake in two files is logged for
    // each, while loading one file again stays quiet.
    if (!FirstTime(line)) return;
    KorvaneLogging::Log::Error(category_, [&] { return line; });
}

const std::string* ResourceFields::Text(const Hashtable& entry, std::string_view entryName,
                                        std::string_view key, std::string_view outcome) const {
    const Value* value = entry.Find(key);
    if (value == nullptr) return nullptr;
    if (const std::string* text = value->AsString()) return text;
    // A number under the key reads "a number where a text belongs" in the log.
    Refuse(entryName, key, KindOf(*value) + " where a text belongs", outcome);
    return nullptr;
}

std::optional<double> ResourceFields::Number(const Hashtable& entry, std::string_view entryName,
                                             std::string_view key, std::string_view outcome) const {
    const Value* value = entry.Find(key);
    if (value == nullptr) return std::nullopt;
    if (auto number = value->AsFiniteNumber()) return number;
    Refuse(entryName, key, KindOf(*value) + " where a number belongs", outcome);
    return std::nullopt;
}

std::optional<bool> ResourceFields::Bool(const Hashtable& entry, std::string_view entryName,
                                         std::string_view key, std::string_view outcome) const {
    const Value* value = entry.Find(key);
    if (value == nullptr) return std::nullopt;
    // A stored false comes back as an optional holding false, so test has_value() to recognize an
    // absent flag.
    if (const bool* flag = value->As<bool>()) return *flag;
    Refuse(entryName, key, KindOf(*value) + " where true or false belongs", outcome);
    return std::nullopt;
}

const Hashtable* ResourceFields::Object(const Hashtable& entry, std::string_view entryName,
                                        std::string_view key, std::string_view outcome) const {
    const Value* value = entry.Find(key);
    if (value == nullptr) return nullptr;
    // The result points into entry and must not be used after entry changes or is gone.
    if (const Hashtable* object = value->AsObject()) return object;
    Refuse(entryName, key, KindOf(*value) + " where an object belongs", outcome);
    return nullptr;
}

const ArrayList* ResourceFields::List(const Hashtable& entry, std::string_view entryName,
                                      std::string_view key, std::string_view outcome) const {
    const Value* value = entry.Find(key);
    if (value == nullptr) return nullptr;
    if (const ArrayList* list = value->AsArray()) return list;
    Refuse(entryName, key, KindOf(*value) + " where a list belongs", outcome);
    return nullptr;
}

} // namespace KorvaneModules::JSON
