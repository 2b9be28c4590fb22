#include "services/crash_recovery/Patch.h"

#include <utility>

namespace KorvaneModules::CrashRecovery {

namespace {

std::string Text(const std::optional<std::string>& value) {
    return value.value_or(std::string());
}

std::string Record(const char* type, std::initializer_list<std::pair<const char*, std::string>> fields) {
    std::string text = std::string(type) + " { ";
    bool first = true;
    for (const auto& [name, value] : fields) {
        if (!first) text += ", ";
        first = false;
        text += std::string(name) + " = " + value;
    }
    return text + " }";
}

} // namespace

PatchError PatchError::From(const std::exception& error, std::string type, std::string stackTrace) {
    return {std::move(type), error.what(), std::move(stackTrace)};
}

std::string PatchError::ToString() const {
    std::string text = Type + ": " + Message;
    if (!StackTrace.empty()) text += "\n" + StackTrace;
    return text;
}

std::string PatchSuccess::ToString() const {
    return Record("PatchSuccess", {{"PatchId", Text(PatchId)}, {"PatchName", Text(PatchName)}});
}

std::string PatchFailed::ToString() const {
    return Record(
        "PatchFailed",
        {{"Exception", Exception.ToString()}, {"PatchId", Text(PatchId)}, {"PatchName", Text(PatchName)}});
}

std::string PatchRollbackFailed::ToString() const {
    return Record("PatchRollbackFailed", {{"Assembly", Assembly}, {"Exception", Exception.ToString()}});
}

std::string PatchSaved::ToString() const {
    return Record("PatchSaved", {{"PatchId", Text(PatchId)}, {"PatchName", Text(PatchName)}});
}

std::string PatchDeleted::ToString() const {
    return Record("PatchDeleted", {{"PatchId", Text(PatchId)}, {"PatchName", Text(PatchName)}});
}

std::string DownloadStarted::ToString() const {
    return Record("DownloadStarted", {{"Platform", Platform}, {"Revision", std::to_string(Revision)}});
}

std::string DownloadCompleted::ToString() const {
    return Record("DownloadCompleted", {{"Platform", Platform}, {"Revision", std::to_string(Revision)}});
}

std::string DownloadFailed::ToString() const {
    return Record("DownloadFailed", {{"Platform", Platform},
                                     {"Revision", std::to_string(Revision)},
                                     {"StatusCode", std::to_string(StatusCode)},
                                     {"Reason", Reason}});
}

} // namespace KorvaneModules::CrashRecovery
