/*
 * Reads the clip database from JSON and answers lookups by GUID. FromResource turns each usable
 * entry into a clip through MakeClip, which synthesizes a tone or melody or loads another
 * resource. GetClipByGuid later builds a map from the finished list, so entries must be complete
 * before the first lookup.
 */
#include "ui/audio/AudioClipDatabase.h"

#include "base/logging/Log.h"
#include "core/json/JsonText.h"
#include "platform/engine/audio/AudioClip.h"
#include "platform/engine/storage/Resources.h"
#include "ui/audio/LogCategory.h"

namespace Client::Audio {
namespace {

using KorvaneModules::JSON::Hashtable;
using KorvaneModules::JSON::Value;
using KorvaneModules::KorvaneLogging::Log;

// A missing key and a value that is not a finite number both give the fallback.
float Number(const Hashtable& object, std::string_view key, float fallback) {
    const Value* value = object.Find(key);
    const auto number = value != nullptr ? value->AsFiniteNumber() : std::nullopt;
    return number ? static_cast<float>(*number) : fallback;
}

// The first usable form wins, in the order tone, melody, clip. A "tone" that is not an object is
// passed over, so a valid "melody" beside it is still used.
std::shared_ptr<Engine::AudioClip> MakeClip(const Hashtable& entry, const std::string& guid) {
    if (const Value* tone = entry.Find("tone"); tone != nullptr && tone->AsObject() != nullptr) {
        const Hashtable& settings = *tone->AsObject();
        return Engine::AudioClip::Tone(guid, Number(settings, "frequency", 0.0f),
                                       Number(settings, "seconds", 0.0f),
                                       Number(settings, "amplitude", 0.5f));
    }
    if (const Value* melody = entry.Find("melody"); melody != nullptr && melody->AsObject() != nullptr) {
        const Hashtable& settings = *melody->AsObject();
        std::vector<float> notes;
        const Value* list = settings.Find("notes");
        // A missing or non-array list leaves notes empty, and Melody still receives it.
        if (list != nullptr && list->AsArray() != nullptr)
            for (const Value& note : *list->AsArray()) {
                const auto frequency = note.AsFiniteNumber();
                // A note that is no number makes the melody invalid, which the clip reports.
                notes.push_back(frequency ? static_cast<float>(*frequency) : -1.0f);
            }
        return Engine::AudioClip::Melody(guid, notes, Number(settings, "noteSeconds", 0.0f),
                                         Number(settings, "amplitude", 0.5f));
    }
    if (const Value* clip = entry.Find("clip"); clip != nullptr && clip->AsString() != nullptr)
        return Engine::Resources::Load<Engine::AudioClip>(*clip->AsString());
    // Null means no usable form was found; the caller logs it with the GUID.
    return nullptr;
}

} // namespace

std::shared_ptr<AudioClipDatabase> AudioClipDatabase::FromResource(Engine::ResourceFile file) {
    auto root = KorvaneModules::JSON::JsonText::Read(file.data);
    const Hashtable* object = root ? root->AsObject() : nullptr;
    if (object == nullptr) {
        Log::Error(Logging::LogCategory::Instance(), [&] { return file.path + " is not a JSON object"; });
        return nullptr;
    }
    auto database = std::make_shared<AudioClipDatabase>();
    const Value* entries = object->Find("entries");
    // No entries array is not an error: the database is returned empty, unlike the null for a root
    // that is not an object.
    if (entries == nullptr || entries->AsArray() == nullptr) return database;
    for (const Value& item : *entries->AsArray()) {
        const Hashtable* entry = item.AsObject();
        const Value* guid = entry != nullptr ? entry->Find("guid") : nullptr;
        if (guid == nullptr || guid->AsString() == nullptr) {
            Log::Error(Logging::LogCategory::Instance(),
                       [&] { return file.path + ": an entry without a guid"; });
            // One bad entry is dropped and the rest are still read.
            continue;
        }
        auto clip = MakeClip(*entry, *guid->AsString());
        if (clip == nullptr)
            Log::Error(Logging::LogCategory::Instance(),
                       [&] { return file.path + ": no clip for guid " + *guid->AsString(); });
        // Added even when clip is null, so the list still shows the GUID.
        database->entries.emplace_back(*guid->AsString(), std::move(clip));
    }
    return database;
}

std::shared_ptr<Engine::AudioClip> AudioClipDatabase::GetClipByGuid(const std::string& guid) {
    // The optional tells "not built yet" from "built but empty", so an empty database is not
    // scanned again on each call.
    if (!lookupCache_) {
        lookupCache_.emplace();
        // For a repeated GUID the last entry with a clip wins. Entries without a clip are left
        // out, so they cannot hide an earlier good one.
        for (const Entry& entry : entries)
            if (entry.AudioClip() != nullptr) (*lookupCache_)[entry.Guid()] = entry.AudioClip();
    }
    auto found = lookupCache_->find(guid);
    // An unknown GUID and one whose clip could not be made both give null.
    return found != lookupCache_->end() ? found->second : nullptr;
}

} // namespace Client::Audio
