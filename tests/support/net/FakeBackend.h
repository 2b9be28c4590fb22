#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace TestSupport {

// A stand-in for the game web service on 127.0.0.1 at an ephemeral port, served in-process on its
// own threads, over the endpoints of the development back end (backend/service). It speaks the
// client's protocol: every answer is one JSON object with the envelope
// ("returnCode", "errorInfo", "time", "isTimeShifted", "nonce", "metaData") beside the endpoint's
// keys; signed requests are checked with its own key builder (-10 on a mismatch or a missing
// signature); a fresh nonce goes out with every answer. It keeps devices, users, user-settings
// documents, profiles and profile inboxes, answers other paths from a script, logs every request
// and injects faults on demand. All state sits under one mutex; every wait is bounded.
class FakeBackend {
public:
    // Authentication modes as the client numbers them.
    enum Mode : int { None = 0, DeviceRegistration = 1, Device = 2, User = 3 };

    struct Fault {
        enum class Kind {
            Stall,             // no answer until ReleaseStalls() (or the bounded wait ends)
            ServerError,       // HTTP 500 with a body
            DropConnection,    // a body announced and cut short
            Empty,             // 200 with no body
            Malformed,         // text that is no JSON
            ArrayBody,         // a JSON array
            NoReturnCode,      // an object without "returnCode"
            ReturnCode,        // the envelope with `returnCode` (and a fresh nonce)
            PartialNonce,      // a nonce with a session but no value
            TimeZero,          // "time" 0
            TimeShifted,       // "time" moved by `shiftSeconds`, "isTimeShifted" true
            NoInstallIdHeader, // a device registration answered without its header
            Body,              // 200 with `body` as it stands
        };
        Kind kind = Kind::ServerError;
        int returnCode = 0;
        std::int64_t shiftSeconds = 0;
        std::string body = "";
        // The "errorInfo" of a ReturnCode fault; "Chosen failure" when empty.
        std::string errorInfo = "";
    };

    struct LoggedRequest {
        std::string path;
        std::string body;
        std::map<std::string, std::string> headers; // names lower-cased
        bool signed_ = false;
        bool signatureValid = false;
        int returnCode = 0;
    };

    explicit FakeBackend(std::string sharedGameSecret);
    FakeBackend(const FakeBackend&) = delete;
    FakeBackend& operator=(const FakeBackend&) = delete;
    ~FakeBackend();

    // Binds 127.0.0.1 at a free port and serves until destroyed.
    void Start();
    int Port() const;
    // "http://127.0.0.1:<port>", the value to point the cloud URL setting at.
    std::string BaseUrl() const;

    // The secret part the client's provider of `mode` signs with (DeviceRegistration, Device);
    // users sign with the "authSecret" this fake handed out.
    void SetSecretPart(Mode mode, std::string part);
    // The mode a path needs; the endpoints the fake implements know theirs, others default to Device.
    void SetMode(const std::string& path, Mode mode);
    // The server clock, Unix seconds.
    void SetTime(std::int64_t unixSeconds);
    // "metaData" carries {"abTests": value} when set, and no "abTests" otherwise.
    void SetAbTests(std::optional<std::string> abTestsJson);
    // The install id the next device registration hands out.
    void SetNextInstallId(std::string installId);
    // A signed request must carry the nonce last handed out, else -11 with a fresh one.
    void SetRequireNonce(bool require);
    // An item of the profile inbox (a JSON object with "_id"), offered until it is used.
    void AddInboxItem(const std::string& itemJson);
    // The configuration the v4 configuration endpoint hands out, with its version.
    void SetConfiguration(std::int32_t version, std::string configurationJson);

    // Adds a scheduled feature instance (the generic tournaments join only running ones).
    void ScheduleFeature(const std::string& id, const std::string& type, std::int64_t startAt,
                         std::int64_t endAt);

    // Answers `path` with these result keys (a JSON object text) and this return code.
    void Script(const std::string& path, std::string resultJson, int returnCode = 0);
    // The next `count` requests, whatever their path, meet the fault.
    void FailNext(int count, Fault fault);
    // Every request of `path` meets the fault (count -1) or the next `count` ones do.
    void FailPath(const std::string& path, Fault fault, int count = -1);
    void ClearFaults();
    void ReleaseStalls();

    std::vector<LoggedRequest> Requests() const;
    std::size_t RequestCount() const;
    // The current nonce the fake expects.
    std::pair<std::string, std::string> CurrentNonce() const;
    // The user-settings document of a user, as JSON text; none when it has none.
    std::optional<std::string> UserSettingsOf(const std::string& userId) const;

    // The fake's own signing key: first halves of the secret part and the shared secret, the
    // nonce value, then the second halves (halves of floor(n/2) characters).
    static std::string Key(const std::string& secretPart, const std::string& sharedSecret,
                           const std::string& nonceValue);
    static std::string Sign(const std::string& key, const std::string& path, const std::string& body);

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

} // namespace TestSupport
