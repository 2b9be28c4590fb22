#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace Backend {

class BackendLog;

// The development server: the endpoints of BackendService over HTTP on 127.0.0.1 only, with its
// state, configuration and signing key in one data folder. Every request is answered with the
// envelope (413 for a body over MaxBodyBytes, 404 for what is not a POST, a bundle GET or a patch
// HEAD or GET of the data folder's "patches" folder, see PatchHost), logged in one line
// (path, mode, return code, time taken), and a change of state is saved before the answer goes out.
class BackendServer {
public:
    struct Options {
        int port = 0; // 0: a free one
        std::filesystem::path dataDir;
        std::int64_t timeShiftSeconds = 0;
        std::string sharedSecret;
        // The asset bundles listed and served under BundleCatalogue::PathPrefix (GET); none when
        // empty.
        std::filesystem::path bundleDir;
        // Schedules the feature templates (the developer's starting points) beside the features.
        bool templateFeatures = false;
    };

    static constexpr std::size_t MaxBodyBytes = 1u << 20;
    // A client that sends nothing for this long is hung up on.
    static constexpr int ReadTimeoutSeconds = 5;
    // Optional files of the data folder: {"version": n, "configuration": {...}}, and the
    // "abTests" value every answer's "metaData" carries.
    static constexpr const char* ConfigurationFile = "configuration.json";
    static constexpr const char* AbTestsFile = "abtests.json";
    // Optional: a user-settings document {"publicSettings": {...}, "privateSettings": {...}} that
    // the support desk offers each player once as a backup to restore.
    static constexpr const char* SupportBackupFile = "support-backup.json";

    BackendServer(Options options, BackendLog& log);
    BackendServer(const BackendServer&) = delete;
    BackendServer& operator=(const BackendServer&) = delete;
    ~BackendServer();

    // Loads the data folder and binds; throws std::runtime_error when it cannot.
    void Bind();
    // Serves until Stop(), on the calling thread.
    void Serve();
    // From any thread (a signal's waiter); Serve returns soon after.
    void Stop();

    int Port() const;
    std::string BaseUrl() const;
    const std::string& PublicKeyBase64() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace Backend
