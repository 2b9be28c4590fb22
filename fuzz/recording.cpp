// libFuzzer target for pasted level recordings ("CLR:" + Base64 of gzip'd JSON, or plain JSON):
// any bytes must give a recording or none, never a crash or a raise.
#include "board/engine/recorder/LevelRecording.h"
#include "fuzz/QuietLog.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzSupport::SilenceEngineLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace BoardEngine;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    auto recording = LevelRecordingParser::TryParseRecording(text);
    if (!recording) return 0;
    // What was read must write back and read again, compressed as the recorder shares it.
    auto again = LevelRecordingParser::TryParseRecording(
        LevelRecordingCompressor::Compress(LevelRecordingJson::Write(*recording)));
    if (!again) std::abort();
    return 0;
}
