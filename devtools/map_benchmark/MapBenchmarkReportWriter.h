#pragma once

#include "devtools/map_benchmark/MapBenchmarkRecords.h"

#include <memory>
#include <optional>
#include <string>

namespace Client::Map {

struct MapBenchmarkEnvironment;

// Stores a report as pretty-printed JSON in the data folder and sums it up in the log.
class MapBenchmarkReportWriter {
public:
    explicit MapBenchmarkReportWriter(std::shared_ptr<const MapBenchmarkEnvironment> environment);

    // The full path of the file written; an existing file of that name is replaced. Throws when
    // the file cannot be written.
    std::string Write(const MapBenchmarkReport& report) const;
    // "mapbench_" + label + "_" + timestamp + ".json".
    static std::string FileName(const std::optional<std::string>& label, const std::string& timestamp);
    // Letters and digits (in the Unicode sense, per 16-bit unit), "-" and "_" stay, anything else
    // becomes "_"; no label or an empty one gives "unlabeled".
    static std::string Sanitize(const std::optional<std::string>& value);
    static void LogSummary(const MapBenchmarkReport& report, const std::string& path);
    static void AppendFramePercentiles(std::string& line,
                                       const std::optional<MapBenchmarkPercentiles>& percentiles);

private:
    std::shared_ptr<const MapBenchmarkEnvironment> environment_;
};

} // namespace Client::Map
