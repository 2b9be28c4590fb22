#pragma once

#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <vector>

namespace KorvaneModules::CrashRecovery {

// One hot-fix patch: the bundle as the patch host served it, the host's entity tag as its id
// (quotes included), the version code it was built for and the detached signature over the bundle.
struct Patch {
    std::optional<std::string> hash;
    std::int32_t applicationRevision = 0;
    std::optional<std::vector<std::uint8_t>> assetBundle;
    std::optional<std::string> assetBundleName;
    // Base64 of the Ed25519 signature over `assetBundle`; verified before every application.
    std::optional<std::string> signature;

    bool operator==(const Patch&) const = default;
};

// What went wrong in one step: the error's type, message and where it was raised.
struct PatchError {
    std::string Type;
    std::string Message;
    std::string StackTrace;

    // `type` names the kind of error for the log (registered names, never the compiler's).
    static PatchError From(const std::exception& error, std::string type, std::string stackTrace = {});
    // "Type: Message", then the stack trace on the next line when there is one.
    std::string ToString() const;
    bool operator==(const PatchError&) const = default;
};

// The payloads of the crash-recovery events. Each prints as its type name, " { ", its fields as
// "Name = value" joined by ", ", and " }"; an absent text prints as nothing.
struct PatchSuccess {
    std::optional<std::string> PatchId;
    std::optional<std::string> PatchName;
    std::string ToString() const;
    bool operator==(const PatchSuccess&) const = default;
};

struct PatchFailed {
    PatchError Exception;
    std::optional<std::string> PatchId;
    std::optional<std::string> PatchName;
    std::string ToString() const;
    bool operator==(const PatchFailed&) const = default;
};

struct PatchRollbackFailed {
    std::string Assembly;
    PatchError Exception;
    std::string ToString() const;
    bool operator==(const PatchRollbackFailed&) const = default;
};

struct PatchSaved {
    std::optional<std::string> PatchId;
    std::optional<std::string> PatchName;
    std::string ToString() const;
    bool operator==(const PatchSaved&) const = default;
};

struct PatchDeleted {
    std::optional<std::string> PatchId;
    std::optional<std::string> PatchName;
    std::string ToString() const;
    bool operator==(const PatchDeleted&) const = default;
};

struct DownloadStarted {
    std::string Platform;
    std::int32_t Revision = 0;
    std::string ToString() const;
    bool operator==(const DownloadStarted&) const = default;
};

struct DownloadCompleted {
    std::string Platform;
    std::int32_t Revision = 0;
    std::string ToString() const;
    bool operator==(const DownloadCompleted&) const = default;
};

struct DownloadFailed {
    std::string Platform;
    std::int32_t Revision = 0;
    // The HTTP status, or -1 when the request itself failed.
    std::int32_t StatusCode = 0;
    std::string Reason;
    std::string ToString() const;
    bool operator==(const DownloadFailed&) const = default;
};

enum class ResultType : std::int32_t { Success = 0, NotFound = 1, Error = 2 };

struct DownloadHashResult {
    std::optional<std::string> Value;
    ResultType resultType = ResultType::Error;
};

struct DownloadPatchResult {
    std::optional<CrashRecovery::Patch> Patch;
    ResultType Result = ResultType::Error;
};

} // namespace KorvaneModules::CrashRecovery
