#pragma once

#include "board/engine/level_data/LevelData.h"
#include "board/engine/level_data/LevelJson.h"
#include "platform/system/OrderedMap.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace BoardEngine {

// Base of every recorded player action; the concrete record names itself by its JSON type id.
class LevelRecordingActionData {
public:
    virtual ~LevelRecordingActionData() = default;
};

// Base of the named records a game adds to a recording.
class LevelRecordingCustomData {
public:
    virtual ~LevelRecordingCustomData() = default;
};

// "RecStep"
struct LevelRecordingStep {
    std::int32_t TickCount = 0;                           // "ti"
    std::shared_ptr<LevelRecordingActionData> ActionData; // "ad"
};

struct LevelRecording {
    std::int32_t Seed = 0;                                                                    // "s"
    float FixedTimeStep = 0;                                                                  // "fts"
    std::optional<std::string> BundleVersion;                                                 // "bv"
    std::optional<std::vector<LevelRecordingStep>> Steps = std::vector<LevelRecordingStep>{}; // "ts"
    std::shared_ptr<BoardEngine::LevelData> LevelData;                                        // "ld"
    std::string LevelName;                                                                    // "ln"
    // "cd"; an entry whose record type has no JSON id reads back as null.
    std::optional<System::OrderedMap<std::string, std::shared_ptr<LevelRecordingCustomData>>> CustomData =
        System::OrderedMap<std::string, std::shared_ptr<LevelRecordingCustomData>>{};
};

// The action records and custom records a recording may hold, by JSON type id. A game or test
// with records of its own adds them to its own copy of the board's and reads and writes with it.
struct LevelRecordingTypes {
    LevelJson::Registry<LevelRecordingActionData> Actions;
    LevelJson::Registry<LevelRecordingCustomData> CustomData;

    // The board's own records, in a new table.
    static LevelRecordingTypes BoardRecords();
    // The board's own records, made once and read-only.
    static const LevelRecordingTypes& Default();
};

namespace LevelRecordingJson {
std::string Write(const LevelRecording& recording,
                  const LevelRecordingTypes& types = LevelRecordingTypes::Default());
// None, with a logged error, for text that is not a recording.
std::optional<LevelRecording> Read(std::string_view json,
                                   const LevelRecordingTypes& types = LevelRecordingTypes::Default());
} // namespace LevelRecordingJson

// "CLR:" + Base64 of the gzip'd UTF-8 JSON.
struct LevelRecordingCompressor {
    static constexpr std::string_view Prefix = "CLR:";
    // Recordings are pasted in by hand: their inflated size is capped, well above any real session.
    static constexpr std::size_t MaxRecordingBytes = 32u * 1024u * 1024u;

    static std::string Compress(std::string_view levelRecordingJson);
    static bool IsCompressedLevelRecordingData(std::string_view data) { return data.starts_with(Prefix); }
    // False for text without the prefix, and for malformed Base64 or gzip: pasted text never
    // raises.
    static bool DeCompress(std::string_view compressedRecordingData,
                           std::optional<std::string>& recordingJson);
};

struct LevelRecordingParser {
    static std::optional<LevelRecording>
    TryParseRecording(std::string_view recordingData,
                      const LevelRecordingTypes& types = LevelRecordingTypes::Default());
};

struct LevelRecordingUtility {
    template <class T>
    static std::shared_ptr<T> GetCustomData(const LevelRecording& levelRecording, const std::string& key) {
        if (!levelRecording.CustomData) return nullptr;
        const auto* entry = levelRecording.CustomData->TryGetValue(key);
        return entry ? std::dynamic_pointer_cast<T>(*entry) : nullptr;
    }
};

} // namespace BoardEngine
