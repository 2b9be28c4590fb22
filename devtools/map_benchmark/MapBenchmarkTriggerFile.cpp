/*
 * Finds, checks and deletes the small JSON file that asks for a benchmark run. TryRead tests the
 * file's presence and size and hands its text to Parse, whose result says whether to run and under
 * which label. A refusal logs a warning and returns a default result, which means no run. Reading
 * leaves the file in place; Consume is a separate call, so the caller decides when a trigger is
 * spent.
 */
#include "devtools/map_benchmark/MapBenchmarkTriggerFile.h"

#include "core/json/JsonSerializer.h"
#include "core/json/JsonText.h"
#include "devtools/map_benchmark/MapBenchmarkConstants.h"
#include "platform/engine/core/Debug.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>

namespace Client::Map {

// Parse looks up the same "label" key by hand before converting, so the two must be changed
// together.
void DescribeJson(KorvaneModules::JSON::RecordBuilder<MapBenchmarkTriggerFile::MapBenchmarkTrigger>& r) {
    r.Name("Client.Map.MapBenchmarkTrigger")
        .Field("label", &MapBenchmarkTriggerFile::MapBenchmarkTrigger::Label);
}

namespace {

void ParseError(const std::string& message) {
    ::Engine::Debug::LogWarning(std::string(MapBenchmarkConstants::LogTag) +
                                " could not parse trigger file: " + message);
}

} // namespace

std::string MapBenchmarkTriggerFile::PathIn(const std::string& dataFolder) {
    return (std::filesystem::path(dataFolder) / MapBenchmarkConstants::TriggerFileName).string();
}

MapBenchmarkTriggerFile::Result MapBenchmarkTriggerFile::Parse(const std::string& text) {
    // all_of holds for empty text, so a file of no bytes and one of mere whitespace count alike.
    // The unsigned char parameter matters, as isspace is undefined for negative values.
    const bool blank =
        std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
    // An empty file is the quickest trigger to make: a run without a label.
    if (blank) return {true, std::nullopt};
    KorvaneModules::JSON::JsonText::ReadError readError;
    const auto value = KorvaneModules::JSON::JsonText::Read(text, readError);
    // The JSON layer yields no record for text that is not JSON at all: a run without a label too.
    if (!value) return {true, std::nullopt};
    // Valid JSON such as [1] or 5 ends here.
    if (value->AsObject() == nullptr) {
        ParseError(std::string("expected a JSON object, found ") + value->KindName());
        return {};
    }
    // A missing or null label passes and means no label, while {"label": 5} is refused. Testing
    // before the conversion lets the warning name the kind found.
    if (const auto* label = value->AsObject()->Find("label");
        label != nullptr && !label->IsNull() && label->AsString() == nullptr) {
        ParseError(std::string("\"label\" must be a text, found ") + label->KindName());
        return {};
    }
    try {
        // Conversion errors are caught here, so a bad trigger costs a warning and not the caller's
        // start.
        auto trigger = JsonSerializer::HashtableToObject<MapBenchmarkTrigger>(*value);
        return {true, trigger ? trigger->Label : std::nullopt};
    } catch (const std::exception& error) {
        ParseError(error.what());
        return {};
    }
}

MapBenchmarkTriggerFile::Result MapBenchmarkTriggerFile::TryRead(const std::string& dataFolder) {
    const std::filesystem::path path = PathIn(dataFolder);
    std::error_code code;
    // With an error code the test does not throw: a missing file, a folder of that name or a
    // failed lookup all end quietly.
    if (!std::filesystem::is_regular_file(path, code)) return {};
    const auto size = std::filesystem::file_size(path, code);
    // The file can vanish or become unreadable after the test above, and that does get a warning.
    if (code) {
        ParseError(code.message());
        return {};
    }
    // Tested before the read, so an oversized file is not loaded; exactly 65,536 bytes still pass.
    if (size > MaxFileBytes) {
        ParseError("the file holds " + std::to_string(size) + " bytes, more than a trigger needs");
        return {};
    }
    std::ifstream in(path, std::ios::binary);
    // The extra parentheses keep this from being parsed as a function declaration.
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        ParseError("the file could not be read");
        return {};
    }
    return Parse(text);
}

void MapBenchmarkTriggerFile::Consume(const std::string& dataFolder) {
    std::error_code code;
    // Removing a file that is not there is no error, so a second call stays silent.
    std::filesystem::remove(PathIn(dataFolder), code);
    if (code)
        ::Engine::Debug::LogWarning(std::string(MapBenchmarkConstants::LogTag) +
                                    " could not delete trigger file: " + code.message());
}

} // namespace Client::Map
