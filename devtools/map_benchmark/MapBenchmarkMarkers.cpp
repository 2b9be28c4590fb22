/*
 * Writes the benchmark's progress to the engine log as single lines of name=value fields. Each
 * public method only picks a marker name and its fields; Write puts them together behind the
 * common tag, so the format is kept in one place and no state is held between calls.
 */
#include "devtools/map_benchmark/MapBenchmarkMarkers.h"

#include "devtools/map_benchmark/MapBenchmarkConstants.h"
#include "platform/engine/core/Debug.h"

#include <cstdio>
#include <initializer_list>
#include <utility>

namespace Client::Map {

namespace {

using Field = std::pair<const char*, std::string>;

// Fields appear in the order given: a timing pass of the baseline phase starts with "MAPBENCH
// marker=pass-begin pass=timing phase=baseline".
void Write(const char* marker, std::initializer_list<Field> fields) {
    std::string line = std::string(MapBenchmarkConstants::LogTag) + " marker=" + marker;
    for (const auto& [name, value] : fields) {
        line += ' ';
        line += name;
        line += '=';
        line += value;
    }
    ::Engine::Debug::Log(line);
}

// Always three decimals, so 12.34567 becomes "12.346". snprintf cuts off anything beyond the
// buffer rather than writing past it.
std::string Seconds(double realTime) {
    char text[64];
    std::snprintf(text, sizeof text, "%.3f", realTime);
    return text;
}

} // namespace

// A run without a label passes an empty string, which leaves "variant=" with nothing after it.
void MapBenchmarkMarkers::Start(const std::string& variantLabel, const std::string& deviceModel,
                                int stopCount) {
    Write("start",
          {{"variant", variantLabel}, {"device", deviceModel}, {"stops", std::to_string(stopCount)}});
}
void MapBenchmarkMarkers::PhaseBegin(const std::string& phase) {
    Write("phase-begin", {{"phase", phase}});
}
void MapBenchmarkMarkers::PassBegin(const std::string& pass, const std::string& phase) {
    Write("pass-begin", {{"pass", pass}, {"phase", phase}});
}
// The one marker that carries a clock value of its own, in the field t.
void MapBenchmarkMarkers::HoldBegin(const std::string& pass, const std::string& phase, int stop,
                                    double realTime) {
    Write("hold-begin",
          {{"pass", pass}, {"phase", phase}, {"stop", std::to_string(stop)}, {"t", Seconds(realTime)}});
}
void MapBenchmarkMarkers::HoldEnd(const std::string& pass, const std::string& phase, int stop) {
    Write("hold-end", {{"pass", pass}, {"phase", phase}, {"stop", std::to_string(stop)}});
}
void MapBenchmarkMarkers::PassEnd(const std::string& pass, const std::string& phase) {
    Write("pass-end", {{"pass", pass}, {"phase", phase}});
}
void MapBenchmarkMarkers::PhaseEnd(const std::string& phase) {
    Write("phase-end", {{"phase", phase}});
}
void MapBenchmarkMarkers::End(const std::string& variantLabel, const std::string& reportPath) {
    Write("end", {{"variant", variantLabel}, {"report", reportPath}});
}
void MapBenchmarkMarkers::Abort(const std::string& reason) {
    Write("abort", {{"reason", reason}});
}

} // namespace Client::Map
