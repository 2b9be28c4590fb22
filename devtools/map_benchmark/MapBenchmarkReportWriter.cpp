/*
 * Writes a finished report as JSON into the environment's data folder and logs a short summary.
 * The file name is built from the cleaned variant label and the timestamp. The text goes to a
 * temporary file first and is renamed into place, and only then is the summary logged, so a logged
 * report path stands for a completed write.
 */
#include "devtools/map_benchmark/MapBenchmarkReportWriter.h"

#include "core/json/JsonSerializer.h"
#include "devtools/map_benchmark/MapBenchmarkConstants.h"
#include "devtools/map_benchmark/MapBenchmarkEnvironment.h"
#include "platform/engine/core/Debug.h"
#include "platform/system/Exceptions.h"
#include "platform/system/Utf16.h"

#include <filesystem>
#include <fstream>
#include <locale>

namespace Client::Map {

namespace {

// Works on single UTF-16 units. ASCII is decided by hand, without a locale; other units need the
// Unicode classification below.
bool IsLetterOrDigit(char16_t unit) {
    if (unit < 0x80)
        return (unit >= u'0' && unit <= u'9') || (unit >= u'a' && unit <= u'z') ||
               (unit >= u'A' && unit <= u'Z');
    if (unit >= 0xD800 && unit <= 0xDFFF) return false; // half of a pair is no letter by itself
    // The classification only, on a locale object of its own: the global locale stays untouched.
    static const std::locale* unicode = []() -> const std::locale* {
        try {
            return new std::locale("C.UTF-8");
        } catch (const std::runtime_error&) {
            // Not every system has this locale. Without it, letters beyond ASCII count as no
            // letters and Sanitize turns them into underscores.
            return nullptr;
        }
    }();
    if (unicode == nullptr) return false;
    return std::use_facet<std::ctype<wchar_t>>(*unicode).is(std::ctype_base::alnum,
                                                            static_cast<wchar_t>(unit));
}

std::string Bool(bool value) {
    return value ? "true" : "false";
}

} // namespace

MapBenchmarkReportWriter::MapBenchmarkReportWriter(std::shared_ptr<const MapBenchmarkEnvironment> environment)
    : environment_(std::move(environment)) {}

// Replaces unit by unit, so the length in UTF-16 units stays the same: "low end/v2" becomes
// "low_end_v2", and a character stored as a surrogate pair becomes two underscores.
std::string MapBenchmarkReportWriter::Sanitize(const std::optional<std::string>& value) {
    if (!value || value->empty()) return "unlabeled";
    std::u16string units = System::Utf16::FromUtf8(*value);
    for (char16_t& unit : units)
        if (!IsLetterOrDigit(unit) && unit != u'-' && unit != u'_') unit = u'_';
    return System::Utf16::ToUtf8(units);
}

// The label "low end" with the timestamp "T1" gives "mapbench_low_end_T1.json". The timestamp goes
// in as it is, so it has to consist of characters a file name allows.
std::string MapBenchmarkReportWriter::FileName(const std::optional<std::string>& label,
                                               const std::string& timestamp) {
    std::u16string safe = System::Utf16::FromUtf8(Sanitize(label));
    // Capped so that the name stays within what file systems allow; never cuts a pair in two.
    if (safe.size() > static_cast<std::size_t>(MapBenchmarkConstants::MaxFileLabelLength)) {
        std::size_t cut = MapBenchmarkConstants::MaxFileLabelLength;
        // If the last unit kept is the first half of a pair, it goes too, as its second half lies
        // beyond the cut.
        if (safe[cut - 1] >= 0xD800 && safe[cut - 1] <= 0xDBFF) --cut;
        safe.resize(cut);
    }
    return "mapbench_" + System::Utf16::ToUtf8(safe) + "_" + timestamp + ".json";
}

// Returns the path of the written file and throws IOException if writing or renaming fails.
std::string MapBenchmarkReportWriter::Write(const MapBenchmarkReport& report) const {
    const auto path = std::filesystem::path(environment_->dataFolder()) /
                      FileName(report.Meta.VariantLabel, report.Meta.Timestamp);
    const std::string text = JsonSerializer::Encode(report, true, 0);
    // In the same folder as the target, so the rename does not have to cross file systems.
    const auto temporary = std::filesystem::path(path.string() + ".tmp");
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << text;
        // Writes are buffered, so an error such as a full disk may show only now; testing the
        // stream before the flush could miss it.
        out.flush();
        if (!out) throw System::IOException("could not write " + temporary.string());
    }
    std::error_code code;
    // Comes after the block above has closed the stream, as some platforms refuse to rename an
    // open file. A report already at that path is replaced.
    std::filesystem::rename(temporary, path, code);
    if (code) {
        // The error_code overload does not throw, so a failed removal cannot take the place of the
        // exception below.
        std::filesystem::remove(temporary, code);
        throw System::IOException("could not write " + path.string());
    }
    LogSummary(report, path.string());
    return path.string();
}

void MapBenchmarkReportWriter::AppendFramePercentiles(
    std::string& line, const std::optional<MapBenchmarkPercentiles>& percentiles) {
    // A plain MapBenchmarkPercentiles converts to a filled optional, so a phase's steady
    // percentiles are always appended.
    if (!percentiles) return;
    line += " p95Ms=" + std::to_string(percentiles->P95);
    line += " p99Ms=" + std::to_string(percentiles->P99);
    line += " maxMs=" + std::to_string(percentiles->Max);
}

// Logs one line per phase and a closing line for the run, as space-separated name=value pairs that
// can be searched for by the tag.
void MapBenchmarkReportWriter::LogSummary(const MapBenchmarkReport& report, const std::string& path) {
    const std::string tag = MapBenchmarkConstants::LogTag;
    for (const auto& phase : report.Phases) {
        std::string line = tag + " phase=" + phase.Phase;
        line += " ops=" + std::to_string(phase.TotalOperations);
        line += " loadMs=" + std::to_string(phase.TotalTimeMs);
        line += " localMs=" + std::to_string(phase.LocalTimeMs);
        line += " dlMs=" + std::to_string(phase.DownloadTimeMs);
        line += " memPeakKb=" + std::to_string(phase.MemoryPeakKb);
        line += " memP95Kb=" + std::to_string(phase.MemoryPercentilesKb.P95);
        line += " memDeltaKb=" + std::to_string(phase.MemoryDeltaKb);
        line += " fps=" + std::to_string(phase.MedianFps);
        line += " steadyOverBudget=" + std::to_string(phase.FramesOverBudgetPct) + "%";
        AppendFramePercentiles(line, phase.SteadyFramePercentilesMs);
        line += " loadOverBudget=" + std::to_string(phase.LoadFramesOverBudgetPct) + "%";
        line += " settleTimeouts=" + std::to_string(phase.StopSettleTimeouts);
        // A property of the whole run, repeated on each phase's line so that the line can be
        // judged by itself.
        line += " contaminated=" + Bool(report.Integrity.NetworkContaminated);
        ::Engine::Debug::Log(line);
    }
    // A missing label shows as nothing after "variant=", unlike in the file name.
    std::string done = tag + " done variant=" + report.Meta.VariantLabel.value_or("");
    done += " bundlesOnDisk=" + Bool(report.Integrity.AllBundlesOnDisk);
    done += " coverage=" + std::to_string(report.Integrity.LoadedProps) + "/" +
            std::to_string(report.Integrity.TotalProps);
    done += " report=" + path;
    ::Engine::Debug::Log(done);
}

} // namespace Client::Map
