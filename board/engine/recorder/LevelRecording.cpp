#include "board/engine/recorder/LevelRecording.h"

#include "board/engine/level_data/BoardDataCodec.h"
#include "board/engine/recorder/GameRecordingRecords.h"
#include "board/engine/recorder/RecorderActions.h"
#include "core/json/JsonText.h"
#include "platform/engine/core/Debug.h"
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

const LevelRecordingTypes& LevelRecordingTypes::Default() {
    static const LevelRecordingTypes types = BoardRecords();
    return types;
}

namespace LevelRecordingJson {

std::string Write(const LevelRecording& recording, const LevelRecordingTypes& types) {
    Hashtable root;
    root.Append("s", Value(recording.Seed));
    root.Append("fts", Value(recording.FixedTimeStep));
    if (recording.BundleVersion) root.Append("bv", Value(*recording.BundleVersion));
    if (recording.Steps) {
        ArrayList steps;
        for (const auto& step : *recording.Steps) {
            Hashtable o;
            o.Append("_type_", Value("RecStep"));
            o.Append("ti", Value(step.TickCount));
            std::optional<Value> action = step.ActionData ? types.Actions.Encode(*step.ActionData) : std::nullopt;
            o.Append("ad", action ? std::move(*action) : Value());
            steps.push_back(Value(std::move(o)));
        }
        root.Append("ts", Value(std::move(steps)));
    }
    if (recording.LevelData) {
        auto level = JsonText::Read(BoardDataCodec::EncodeLevelData(*recording.LevelData));
        root.Append("ld", level ? std::move(*level) : Value());
    } else {
        root.Append("ld", Value());
    }
    root.Append("ln", Value(recording.LevelName));
    if (recording.CustomData) {
        Hashtable custom;
        for (const auto& [key, record] : *recording.CustomData) {
            std::optional<Value> encoded = record ? types.CustomData.Encode(*record) : std::nullopt;
            custom.Set(key, encoded ? std::move(*encoded) : Value(Hashtable{}));
        }
        root.Append("cd", Value(std::move(custom)));
    }
    return JsonText::Write(Value(std::move(root)));
}

std::optional<LevelRecording> Read(std::string_view json, const LevelRecordingTypes& types) {
    auto parsed = JsonText::Read(json);
    if (!parsed || parsed->AsObject() == nullptr) {
        Engine::Debug::LogError("Level recording is not a JSON object");
        return std::nullopt;
    }
    try {
        const Hashtable& o = *parsed->AsObject();
        LevelRecording recording;
        LevelJson::Read(o, "s", recording.Seed);
        LevelJson::Read(o, "fts", recording.FixedTimeStep);
        LevelJson::Read(o, "bv", recording.BundleVersion);
        LevelJson::Read(o, "ln", recording.LevelName);
        if (const ArrayList* steps = LevelJson::ListAt(o, "ts")) {
            if (steps->size() > LevelJson::MaxListLength) throw LevelJson::FormatError("Too many recorded steps");
            for (const Value& v : *steps) {
                const Hashtable& s = LevelJson::AsObject(v, "recorded step");
                LevelRecordingStep step;
                LevelJson::Read(s, "ti", step.TickCount);
                if (const Value* action = s.Find("ad")) step.ActionData = types.Actions.Decode(*action);
                recording.Steps->push_back(std::move(step));
            }
        }
        if (const Value* level = o.Find("ld"); level != nullptr && !level->IsNull()) {
            recording.LevelData = BoardDataCodec::DecodeLevelData(JsonText::Write(*level));
            if (!recording.LevelData) return std::nullopt;
        }
        if (const Value* custom = o.Find("cd"); custom != nullptr && !custom->IsNull()) {
            for (const auto& [key, value] : LevelJson::AsObject(*custom, "custom data")) {
                const Hashtable& record = LevelJson::AsObject(value, "custom record");
                // A record without a type id was written from a value that had none.
                const bool typed = record.ContainsKey("_type_") || record.ContainsKey("$type");
                recording.CustomData->insert_or_assign(key, typed ? types.CustomData.Decode(value) : nullptr);
            }
        }
        return recording;
    } catch (const System::Exception& e) {
        Engine::Debug::LogError(std::string("Level recording refused: ") + e.what());
        return std::nullopt;
    }
}

} // namespace LevelRecordingJson

std::string LevelRecordingCompressor::Compress(std::string_view levelRecordingJson) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(levelRecordingJson.data());
    const auto compressed = System::Gzip::Compress(std::span<const std::uint8_t>(bytes, levelRecordingJson.size()));
    return std::string(Prefix) + System::Base64::Encode(std::span<const std::uint8_t>(compressed));
}

bool LevelRecordingCompressor::DeCompress(std::string_view text, std::optional<std::string>& recordingJson) {
    recordingJson.reset();
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"') text = text.substr(1, text.size() - 2);
    if (!IsCompressedLevelRecordingData(text)) return false;
    const auto raw = System::Base64::Decode(text.substr(Prefix.size()));
    if (!raw) {
        Engine::Debug::LogError("Level recording text is not valid Base64");
        return false;
    }
    std::string error;
    const auto inflated = System::Gzip::Decompress(std::span<const std::uint8_t>(*raw), MaxRecordingBytes, &error);
    if (!inflated) {
        Engine::Debug::LogError("Level recording text is not a valid gzip stream: " + error);
        return false;
    }
    recordingJson.emplace(reinterpret_cast<const char*>(inflated->data()), inflated->size());
    return true;
}

std::optional<LevelRecording> LevelRecordingParser::TryParseRecording(std::string_view recordingData, const LevelRecordingTypes& types) {
    std::optional<std::string> json;
    if (LevelRecordingCompressor::DeCompress(recordingData, json)) return LevelRecordingJson::Read(*json, types);
    // A prefixed text that did not inflate is not plain JSON either.
    std::string_view unquoted = recordingData;
    if (unquoted.size() >= 2 && unquoted.front() == '"' && unquoted.back() == '"') unquoted = unquoted.substr(1, unquoted.size() - 2);
    if (LevelRecordingCompressor::IsCompressedLevelRecordingData(unquoted)) return std::nullopt;
    return LevelRecordingJson::Read(recordingData, types);
}

} // namespace BoardEngine
