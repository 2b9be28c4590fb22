/*
 * Turns a level recording into JSON text and back, and packs that text as prefixed Base64 of a
 * gzip stream. Write and Read share one field table, built by RecordingFields, so a key is tied to
 * its reader and its writer in one place. The record types passed in decide which actions and
 * custom records can be handled. TryParseRecording takes either form of text: it tries to unpack
 * first and then hands the JSON to Read. Text that is refused comes back as an empty optional.
 */
#include "board/engine/recorder/LevelRecording.h"

#include "base/logging/Log.h"
#include "board/engine/level_data/BoardDataCodec.h"
#include "board/engine/recorder/GameRecordingRecords.h"
#include "board/engine/recorder/LogCategory.h"
#include "board/engine/recorder/RecorderActions.h"
#include "core/json/JsonText.h"
#include "platform/system/Base64.h"
#include "platform/system/Gzip.h"

namespace BoardEngine {

using KorvaneModules::JSON::ArrayList;
using KorvaneModules::JSON::Hashtable;
using KorvaneModules::JSON::JsonText;
using KorvaneModules::JSON::Value;

LevelRecordingTypes LevelRecordingTypes::BoardRecords() {
    LevelRecordingTypes types;
    RegisterRecorderActionRecords(types.Actions);
    RegisterGameRecordingRecords(types.CustomData);
    return types;
}

// The table is built on the first call and, as a function-local static, only once even if several
// threads arrive together.
const LevelRecordingTypes& LevelRecordingTypes::Default() {
    static const LevelRecordingTypes types = BoardRecords();
    return types;
}

namespace LevelRecordingJson {

namespace {

using LevelJson::FieldsOf;

// A level text inside a recording that cannot be read: the recording is refused quietly, the
// level reader has said why.
struct LevelRefused {};

// The lambdas keep a reference to the record types, so the types must outlive the returned form.
LevelJson::Form<LevelRecordingStep> StepForm(const LevelRecordingTypes& types) {
    using F = FieldsOf<LevelRecordingStep>;
    return LevelJson::Form<LevelRecordingStep>{
        "recorded step",
        {F::Member("ti", &LevelRecordingStep::TickCount),
         F::Custom(
             "ad",
             [&types](const Hashtable& o, const std::string& key, LevelRecordingStep& step) {
                 if (const Value* action = o.Find(key)) step.ActionData = types.Actions.Decode(*action);
             },
             [&types](const LevelRecordingStep& step, const std::string& key, Hashtable& o) {
                 std::optional<Value> action =
                     step.ActionData ? types.Actions.Encode(*step.ActionData) : std::nullopt;
                 // The key is written even without an action or when encoding gives nothing; the
                 // step then holds null, and its tick count is kept.
                 o.Append(key, action ? std::move(*action) : Value());
             })}};
}

// A missing or null level is accepted and leaves LevelData null, but a level that is there and
// cannot be decoded refuses the whole recording.
void ReadLevel(const Hashtable& o, const std::string& key, LevelRecording& recording) {
    const Value* level = o.Find(key);
    if (level == nullptr || level->IsNull()) return;
    recording.LevelData = BoardDataCodec::DecodeLevelData(JsonText::Write(*level));
    if (!recording.LevelData) throw LevelRefused{};
}

// The codec returns text, which is parsed again so that the level sits in the recording as nested
// JSON and not as an escaped string.
void WriteLevel(const LevelRecording& recording, const std::string& key, Hashtable& o) {
    std::optional<Value> level = recording.LevelData
                                     ? JsonText::Read(BoardDataCodec::EncodeLevelData(*recording.LevelData))
                                     : std::nullopt;
    o.Append(key, level ? std::move(*level) : Value());
}

// The recording's fields; its steps and custom records are read with the given record types.
LevelJson::Fields<LevelRecording> RecordingFields(const LevelRecordingTypes& types) {
    using F = FieldsOf<LevelRecording>;
    auto readSteps = [&types](const Hashtable& o, const std::string& key, LevelRecording& recording) {
        if (const ArrayList* steps = LevelJson::ListAt(o, key)) {
            const auto form = StepForm(types);
            // Each step is added empty and filled in place. This relies on Steps holding a list,
            // as it does by default in a new recording.
            for (const Value& v : *steps)
                form.Read(v, recording.Steps->emplace_back());
        }
    };
    auto writeSteps = [&types](const LevelRecording& recording, const std::string& key, Hashtable& o) {
        // Unset steps leave the key out, while an empty list is written as an empty array.
        if (!recording.Steps) return;
        const auto form = StepForm(types);
        ArrayList steps;
        for (const auto& step : *recording.Steps)
            steps.push_back(form.Write(step));
        o.Append(key, Value(std::move(steps)));
    };
    auto readCustomData = [&types](const Hashtable& o, const std::string& key, LevelRecording& recording) {
        const Value* custom = o.Find(key);
        if (custom == nullptr || custom->IsNull()) return;
        for (const auto& [id, value] : LevelJson::AsObject(*custom, "custom data")) {
            const Hashtable& record = LevelJson::AsObject(value, "custom record");
            // A record without a type id was written from a value that had none.
            const bool typed = record.ContainsKey("_type_") || record.ContainsKey("$type");
            // A later entry with the same id replaces the earlier one. An untyped record such as
            // {} skips decoding and is kept as null, so its id is not lost.
            recording.CustomData->insert_or_assign(id, typed ? types.CustomData.Decode(value) : nullptr);
        }
    };
    auto writeCustomData = [&types](const LevelRecording& recording, const std::string& key, Hashtable& o) {
        if (!recording.CustomData) return;
        Hashtable custom;
        for (const auto& [id, record] : *recording.CustomData) {
            std::optional<Value> encoded = record ? types.CustomData.Encode(*record) : std::nullopt;
            // A null record, or one for which encoding gives nothing, becomes an empty object. A
            // null under "a" is written as {"a": {}}, and readCustomData turns it back into null.
            custom.Set(id, encoded ? std::move(*encoded) : Value(Hashtable{}));
        }
        o.Append(key, Value(std::move(custom)));
    };
    return {F::Member("s", &LevelRecording::Seed),
            F::Member("fts", &LevelRecording::FixedTimeStep),
            F::Member("bv", &LevelRecording::BundleVersion, LevelJson::Omit::WhenNull),
            F::Custom("ts", readSteps, writeSteps),
            F::Custom("ld", ReadLevel, WriteLevel),
            F::Member("ln", &LevelRecording::LevelName),
            F::Custom("cd", readCustomData, writeCustomData)};
}

} // namespace

std::string Write(const LevelRecording& recording, const LevelRecordingTypes& types) {
    Hashtable root;
    LevelJson::WriteFields(recording, root, RecordingFields(types));
    return JsonText::Write(Value(std::move(root)));
}

std::optional<LevelRecording> Read(std::string_view json, const LevelRecordingTypes& types) {
    auto parsed = JsonText::Read(json);
    // Valid JSON that is an array, a number or a string is refused here too, since the fields need
    // an object.
    if (!parsed || parsed->AsObject() == nullptr) {
        KorvaneModules::KorvaneLogging::Log::Error(Logging::LevelRecorderLogCategory::Instance(), [&] {
            return std::string("Level recording is not a JSON object");
        });
        return std::nullopt;
    }
    try {
        LevelRecording recording;
        LevelJson::ReadFields(*parsed->AsObject(), recording, RecordingFields(types));
        return recording;
    } catch (const LevelRefused&) {
        // LevelRefused has no base class, so the handler for System::Exception below would not
        // catch it.
        return std::nullopt;
    } catch (const System::Exception& e) {
        KorvaneModules::KorvaneLogging::Log::Error(Logging::LevelRecorderLogCategory::Instance(), [&] {
            return std::string("Level recording refused: ") + e.what();
        });
        return std::nullopt;
    }
}

} // namespace LevelRecordingJson

std::string LevelRecordingCompressor::Compress(std::string_view levelRecordingJson) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(levelRecordingJson.data());
    const auto compressed =
        System::Gzip::Compress(std::span<const std::uint8_t>(bytes, levelRecordingJson.size()));
    return std::string(Prefix) + System::Base64::Encode(std::span<const std::uint8_t>(compressed));
}

bool LevelRecordingCompressor::DeCompress(std::string_view text, std::optional<std::string>& recordingJson) {
    // Cleared first, so a false result never leaves old text with the caller.
    recordingJson.reset();
    // The size check covers a lone quote mark, which is both the first and the last character:
    // size - 2 would wrap round to a huge length.
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"') text = text.substr(1, text.size() - 2);
    if (!IsCompressedLevelRecordingData(text)) return false;
    const auto raw = System::Base64::Decode(text.substr(Prefix.size()));
    if (!raw) {
        KorvaneModules::KorvaneLogging::Log::Error(Logging::LevelRecorderLogCategory::Instance(), [&] {
            return std::string("Level recording text is not valid Base64");
        });
        return false;
    }
    std::string error;
    const auto inflated =
        System::Gzip::Decompress(std::span<const std::uint8_t>(*raw), MaxRecordingBytes, &error);
    if (!inflated) {
        KorvaneModules::KorvaneLogging::Log::Error(Logging::LevelRecorderLogCategory::Instance(), [&] {
            return "Level recording text is not a valid gzip stream: " + error;
        });
        return false;
    }
    recordingJson.emplace(reinterpret_cast<const char*>(inflated->data()), inflated->size());
    return true;
}

std::optional<LevelRecording> LevelRecordingParser::TryParseRecording(std::string_view recordingData,
                                                                      const LevelRecordingTypes& types) {
    std::optional<std::string> json;
    if (LevelRecordingCompressor::DeCompress(recordingData, json))
        return LevelRecordingJson::Read(*json, types);
    // A prefixed text that did not inflate is not plain JSON either.
    std::string_view unquoted = recordingData;
    // DeCompress removed the quotes only from its own copy of the view, so they are removed again
    // before the prefix test.
    if (unquoted.size() >= 2 && unquoted.front() == '"' && unquoted.back() == '"')
        unquoted = unquoted.substr(1, unquoted.size() - 2);
    if (LevelRecordingCompressor::IsCompressedLevelRecordingData(unquoted)) return std::nullopt;
    return LevelRecordingJson::Read(recordingData, types);
}

} // namespace BoardEngine
