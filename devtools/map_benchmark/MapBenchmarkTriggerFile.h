#pragma once

#include "core/json/Record.h"

#include <optional>
#include <string>

namespace Client::Map {

// The file a developer drops into the data folder to have the next start run the benchmark.
class MapBenchmarkTriggerFile {
public:
    struct MapBenchmarkTrigger {
        std::optional<std::string> Label;
    };
    // What a read found: whether a run should follow, and with which label.
    struct Result {
        bool run = false;
        std::optional<std::string> label;
    };

    // Larger files are refused: a trigger holds one short label.
    static constexpr std::size_t MaxFileBytes = 64 * 1024;

    // No file: no run, nothing logged. An empty file, text that is not JSON or an object without
    // "label": a run without a label. JSON that is not an object, or a "label" that is not a text:
    // a warning logged, no run, and the file stays for the developer to mend.
    static Result TryRead(const std::string& dataFolder);
    // Parses the file's text as TryRead does.
    static Result Parse(const std::string& text);
    static void Consume(const std::string& dataFolder);
    static std::string PathIn(const std::string& dataFolder);
};

void DescribeJson(KorvaneModules::JSON::RecordBuilder<MapBenchmarkTriggerFile::MapBenchmarkTrigger>& r);

} // namespace Client::Map
