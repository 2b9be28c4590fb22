/*
 * Reads typed values from a JSON object and logs the ones it refuses. Numbers go through
 * ReadNumber, which sorts a key into absent, taken or refused; the methods built on it log the
 * refused case alone and write their target only when the value is taken. Booleans and texts go
 * through TakeKind, which checks the kind and nothing else. A reader only points into its object:
 * one made by Parse also holds the parsed root, one made by the public constructor relies on its
 * caller.
 */
#include "board/engine/settings/SettingsReader.h"

#include "base/logging/Log.h"
#include "core/json/JsonText.h"
#include "platform/engine/storage/Resources.h"
#include "platform/engine/storage/TextAsset.h"

#include <cmath>
#include <limits>

namespace BoardEngine {

namespace {

// Both bounds are inclusive unless exclusiveMinimum is set. With an exclusive minimum of 0, 1e-60
// is above it as a double but becomes 0 as a float, so it is refused.
bool InRange(double number, SettingsReader::Range range) {
    if (number > range.maximum) return false;
    if (!range.exclusiveMinimum) return number >= range.minimum;
    // A speed that a division needs must stay above the minimum once it is a float.
    return number > range.minimum && static_cast<double>(static_cast<float>(number)) > range.minimum;
}

} // namespace

SettingsReader::SettingsReader(const Hashtable& object, std::string owner, const ILogCategory& category)
    : object_(&object), owner_(std::move(owner)), category_(&category) {}

std::optional<SettingsReader> SettingsReader::Parse(std::string_view json, std::string owner,
                                                    const ILogCategory& category, std::string_view fallback) {
    auto root = KorvaneModules::JSON::JsonText::Read(json);
    const Hashtable* object = root ? root->AsObject() : nullptr;
    if (object == nullptr) {
        Error(owner, category, "not a JSON object; " + std::string(fallback));
        return std::nullopt;
    }
    // The root moves to the heap before the reader is made, and the object is looked up again
    // there: `object` points into the local value that was just moved from.
    auto held = std::make_shared<const Value>(std::move(*root));
    SettingsReader reader(*held->AsObject(), std::move(owner), category);
    // Copies of the reader share this root. A reader made by At does not hold it, so it must not
    // outlive the last reader that does.
    reader.root_ = std::move(held);
    return reader;
}

std::shared_ptr<Engine::TextAsset> SettingsReader::LoadAsset(std::string_view name, std::string_view owner,
                                                             const ILogCategory& category,
                                                             std::string_view fallback) {
    const std::string path = "GameBoardSettings/" + std::string(name);
    auto asset = Engine::Resources::Load<Engine::TextAsset>(path);
    if (asset == nullptr) Error(owner, category, path + " is missing; " + std::string(fallback));
    return asset;
}

// Writes `out` only for Taken. A value that is not a finite number is refused just like one out of
// range; with `whole`, 3.0 passes and 3.5 is refused.
SettingsReader::Outcome SettingsReader::ReadNumber(std::string_view key, Range range, bool whole,
                                                   double& out) const {
    const Value* value = Find(key);
    if (value == nullptr) return Outcome::Absent;
    const auto number = value->AsFiniteNumber();
    if (!number || !InRange(*number, range)) return Outcome::Refused;
    // Checked after the range, which keeps a whole number's later cast defined.
    if (whole && (*number < std::numeric_limits<std::int32_t>::min() ||
                  *number > std::numeric_limits<std::int32_t>::max() || std::trunc(*number) != *number))
        return Outcome::Refused;
    out = *number;
    return Outcome::Taken;
}

std::optional<double> SettingsReader::Number(std::string_view key, Range range, std::string_view why) const {
    double number = 0.0;
    const Outcome outcome = ReadNumber(key, range, false, number);
    if (outcome == Outcome::Refused) Refuse(key, why);
    if (outcome != Outcome::Taken) return std::nullopt;
    return number;
}

bool SettingsReader::Float(std::string_view key, float& target, Range range, std::string_view why) const {
    const auto number = Number(key, range, why);
    if (number) target = static_cast<float>(*number);
    return number.has_value();
}

bool SettingsReader::Seconds(std::string_view key, float& target) const {
    return Float(key, target, {0.0, 60.0}, "must be 0 to 60 seconds; the default stays");
}

// The int32 limits hold even when the caller's range is wider: with a maximum of 1e12, 3000000000
// is still refused and `target` keeps its value.
bool SettingsReader::Int(std::string_view key, std::int32_t& target, Range range,
                         std::string_view why) const {
    double number = 0.0;
    const Outcome outcome = ReadNumber(key, range, true, number);
    if (outcome == Outcome::Refused) Refuse(key, why);
    if (outcome != Outcome::Taken) return false;
    target = static_cast<std::int32_t>(number);
    return true;
}

// Like Int, but builds the reason from the bounds, so the log names them: for 1 to 10, a value of
// 11 is reported as not a whole number from 1 to 10. Int32 bounds convert to double exactly.
bool SettingsReader::WholeNumber(std::string_view key, std::int32_t& target, std::int32_t minimum,
                                 std::int32_t maximum) const {
    double number = 0.0;
    const Outcome outcome =
        ReadNumber(key, {static_cast<double>(minimum), static_cast<double>(maximum)}, true, number);
    if (outcome == Outcome::Refused)
        Refuse(key, "is not a whole number from " + std::to_string(minimum) + " to " +
                        std::to_string(maximum) + "; the default stays");
    if (outcome != Outcome::Taken) return false;
    target = static_cast<std::int32_t>(number);
    return true;
}

template <class T>
bool SettingsReader::TakeKind(std::string_view key, T& target, std::string_view why) const {
    const Value* value = Find(key);
    if (value == nullptr) return false;
    const T* taken = value->As<T>();
    if (taken == nullptr) {
        Refuse(key, why);
        return false;
    }
    target = *taken;
    return true;
}

bool SettingsReader::Bool(std::string_view key, bool& target, std::string_view why) const {
    return TakeKind(key, target, why);
}

bool SettingsReader::Text(std::string_view key, std::string& target, std::string_view why) const {
    return TakeKind(key, target, why);
}

// The text is joined inside the lambda, which borrows `key` and `why` by reference and so must be
// called before this method returns.
void SettingsReader::Refuse(std::string_view key, std::string_view why) const {
    KorvaneModules::KorvaneLogging::Log::Error(
        *category_, [&] { return owner_ + ": \"" + std::string(key) + "\" " + std::string(why); });
}

void SettingsReader::Error(std::string_view message) const {
    Error(owner_, *category_, message);
}

void SettingsReader::Error(std::string_view owner, const ILogCategory& category, std::string_view message) {
    KorvaneModules::KorvaneLogging::Log::Error(
        category, [&] { return std::string(owner) + ": " + std::string(message); });
}

} // namespace BoardEngine
