/*
 * Turns the JSON text of asset files into sequence databases, options and vibration curves, and
 * keeps index checks around a sequence's step list. The loaders share one path: parse the text,
 * log an error and return null when the root is not an object, then read members one at a time.
 * The small readers return nothing for a value they do not accept, so a bad member costs only
 * itself and the rest of the asset still loads.
 */
#include "services/platform/haptics/HapticFeedbackAssets.h"

#include "base/logging/Log.h"
#include "core/json/JsonText.h"
#include "platform/engine/storage/Resources.h"
#include "services/platform/haptics/LogCategory.h"

#include <cmath>

namespace KorvaneModules::HapticFeedback {
namespace {

using JSON::Hashtable;
using JSON::Value;
using KorvaneLogging::Log;

std::optional<HapticFeedbackType> ReadType(const Value* value) {
    const auto number = value != nullptr ? value->AsFiniteNumber() : std::nullopt;
    if (!number || std::trunc(*number) != *number || *number < 0 || *number > 5) return std::nullopt;
    return static_cast<HapticFeedbackType>(static_cast<std::int32_t>(*number));
}

// Both ends count as valid, so 0 is a legal pause. A larger value is refused, not cut down: 3601
// gives nothing.
std::optional<float> ReadSeconds(const Value* value) {
    const auto number = value != nullptr ? value->AsFiniteNumber() : std::nullopt;
    if (!number || *number < 0 || *number > 3600) return std::nullopt;
    return static_cast<float>(*number);
}

void Refuse(const std::string& path, const std::string& what) {
    Log::Error(Logging::LogCategory::Instance(), [&] { return path + ": " + what; });
}

std::optional<HapticFeedbackSequenceStep> ReadStep(const Value& item) {
    const Hashtable* step = item.AsObject();
    if (step == nullptr) return std::nullopt;
    const Value* delayEntry = step->Find("isDelayEntry");
    // The key must be present, hold a boolean and be true; otherwise the entry is read as a
    // feedback. {"isDelayEntry": true, "delay": 0.2} becomes a pause of 0.2, while {"delay": 0.2}
    // alone is refused for want of a type.
    if (delayEntry != nullptr && delayEntry->As<bool>() != nullptr && *delayEntry->As<bool>()) {
        const auto delay = ReadSeconds(step->Find("delay"));
        if (!delay) return std::nullopt;
        return HapticFeedbackSequenceStep::SetDelay(*delay);
    }
    const auto type = ReadType(step->Find("hapticFeedbackType"));
    if (!type) return std::nullopt;
    return HapticFeedbackSequenceStep::SetHapticFeedback(*type);
}

} // namespace

// The pointer leads into the vector, so a later Add or RemoveAt can invalidate it; copy the step
// to keep it. With three steps, 0 to 2 are found, and -1 and 3 give null.
const HapticFeedbackSequenceStep* HapticFeedbackSequence::Get(int index) const {
    if (!steps_ || index < 0 || index >= static_cast<int>(steps_->size())) return nullptr;
    return &(*steps_)[static_cast<std::size_t>(index)];
}

void HapticFeedbackSequence::Add(HapticFeedbackSequenceStep step) {
    // The list has to exist before push_back, as using an empty optional is undefined behaviour.
    if (!steps_) steps_.emplace();
    steps_->push_back(step);
}

// Later steps move down by one, so a loop that removes as it goes must not advance after a
// removal. An index out of range changes nothing.
void HapticFeedbackSequence::RemoveAt(int index) {
    if (!steps_ || index < 0 || index >= static_cast<int>(steps_->size())) return;
    steps_->erase(steps_->begin() + index);
}

std::shared_ptr<HapticFeedbackSequencesDatabase>
HapticFeedbackSequencesDatabase::FromResource(Engine::ResourceFile file) {
    // The pointers found below lead into this parsed tree, so root must stay alive until
    // everything needed has been copied out.
    auto root = JSON::JsonText::Read(file.data);
    const Hashtable* object = root ? root->AsObject() : nullptr;
    if (object == nullptr) {
        Refuse(file.path, "not a JSON object");
        return nullptr;
    }
    auto database = std::make_shared<HapticFeedbackSequencesDatabase>();
    const Value* list = object->Find("hapticFeedbackSequences");
    // A missing list is not an error: the result is an empty database, whereas null means the file
    // itself did not read.
    if (list == nullptr || list->AsArray() == nullptr) return database;
    for (const Value& item : *list->AsArray()) {
        const Hashtable* sequence = item.AsObject();
        const Value* id = sequence != nullptr ? sequence->Find("Id") : nullptr;
        if (id == nullptr || id->AsString() == nullptr) {
            Refuse(file.path, "a sequence without an Id is left out");
            continue;
        }
        auto read = std::make_shared<HapticFeedbackSequence>();
        read->Id = *id->AsString();
        if (const Value* steps = sequence->Find("steps"); steps != nullptr && steps->AsArray() != nullptr) {
            for (const Value& stepValue : *steps->AsArray()) {
                if (auto step = ReadStep(stepValue))
                    read->Add(*step);
                else
                    Refuse(file.path, "a step of " + read->Id + " that does not read is left out");
            }
        }
        // A sequence is kept even when it has no usable steps, and then has a Count of 0. File
        // order is kept, and repeated Ids are all stored.
        database->hapticFeedbackSequences.push_back(std::move(read));
    }
    return database;
}

std::shared_ptr<HapticFeedbackOptions> HapticFeedbackOptions::FromResource(Engine::ResourceFile file) {
    auto root = JSON::JsonText::Read(file.data);
    const Hashtable* object = root ? root->AsObject() : nullptr;
    if (object == nullptr) {
        Refuse(file.path, "not a JSON object");
        return nullptr;
    }
    auto options = std::make_shared<HapticFeedbackOptions>();
    // Assigned only after a good read, so the default survives otherwise: a delay of 5000 is above
    // the limit and leaves 0.1 in place, with nothing logged.
    if (auto delay = ReadSeconds(object->Find("delayBetweenVibrations")))
        options->delayBetweenVibrations = *delay;
    if (auto cap = ReadType(object->Find("androidStrongestHapticFeedbackType")))
        options->androidStrongestHapticFeedbackType = *cap;
    if (auto cap = ReadType(object->Find("iOSStrongestHapticFeedbackType")))
        options->iOSStrongestHapticFeedbackType = *cap;
    return options;
}

std::shared_ptr<HapticCurve> HapticCurve::FromResource(Engine::ResourceFile file) {
    auto root = JSON::JsonText::Read(file.data);
    const Hashtable* object = root ? root->AsObject() : nullptr;
    if (object == nullptr) {
        Refuse(file.path, "not a JSON object");
        return nullptr;
    }
    // A missing key gives an empty vector, and entries that are not finite numbers are skipped, so
    // [0, null, 0.2] yields two values.
    auto numbers = [&](const char* key) {
        std::vector<float> values;
        const JSON::Value* list = object->Find(key);
        if (list == nullptr || list->AsArray() == nullptr) return values;
        for (const JSON::Value& value : *list->AsArray())
            if (auto number = value.AsFiniteNumber()) values.push_back(static_cast<float>(*number));
        return values;
    };
    auto curve = std::make_shared<HapticCurve>();
    const JSON::Value* threshold = object->Find("noAmplitudeControlAndroidThreshold");
    // The fallback of 0.5 repeats the default in HapticCurve, so change both together. A curve
    // with fewer than two times is still returned; IsValid is what tells it apart.
    curve->SetBakedData(
        numbers("times"), numbers("intensities"), numbers("sharpnesses"),
        threshold && threshold->AsFiniteNumber() ? static_cast<float>(*threshold->AsFiniteNumber()) : 0.5f,
        false);
    return curve;
}

} // namespace KorvaneModules::HapticFeedback
