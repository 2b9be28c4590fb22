#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace Backend {

class BackendLog;

// The development server: the endpoints of BackendService over HTTP on 127.0.0.1 only, with its
// state, configuration and signing key in one data folder. Every request the HTTP layer hands on
// is answered with the envelope (413 for a body over MaxBodyBytes, 501 for a method other than
// GET, HEAD and POST, 404 for what is not a POST, a bundle GET or a patch HEAD or GET of the data
// folder's "patches" folder, see PatchHost); one not whole by its deadline is cut. Each is logged
// in one line (path, mode, return code, time taken), and a change of state is stored before the
// answer goes out. Requests are answered on several threads at once, under no lock wider than the
// records each may touch (BackendService::HandleConcurrently).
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
        // Starts over a store that fails its check (kept aside first) instead of refusing to.
        bool resetDamaged = false;
        // A request must be whole (head and body) this soon after its request line; a kept-alive
        // connection without a request is closed after the idle timeout.
        std::chrono::milliseconds requestDeadline{10'000};
        std::chrono::milliseconds idleTimeout{60'000};
        // Called with each signed call's path while the service holds that call's locks (a
        // test's seam: see BackendService::Options::whileHandling).
        std::function<void(const std::string& path)> whileHandling;
        // Called as a start has made its signing key, then its database (a test's seam: a start
        // that throws there stands for one killed there).
        std::function<void(std::string_view step)> afterStartStep;
    };

    // Counts what is read and what is inflated, whatever the body's framing or coding.
    static constexpr std::size_t MaxBodyBytes = 1u << 20;
    // Many clients connecting at once wait in the kernel's queue rather than being refused.
    static constexpr int ListenBacklog = 511;
    // Optional files of the data folder: {"version": n, "configuration": {...}}, and the
    // "abTests" value every answer's "metaData" carries.
    static constexpr const char* ConfigurationFile = "configuration.json";
    static constexpr const char* AbTestsFile = "abtests.json";
    // Optional: a user-settings document {"publicSettings": {...}, "privateSettings": {...}} that
    // the support desk offers each player once as a backup to restore.
    static constexpr const char* SupportBackupFile = "support-backup.json";
    // Made before anything else of a data folder's first start and removed once it has made all
    // of it: a start that finds it knows the earlier one never served, so what that one made beside
    // the database tells of no state lost, and it makes the rest.
    static constexpr const char* FirstStartFile = "first-start.unfinished";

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
