// brisevale_backend: the local development server of the game web service.
//   brisevale_backend [--port N] [--data-dir DIR] [--time-shift SECONDS] [--log-level LEVEL]
//                     [--shared-secret SECRET] [--bundles DIR] [--template-features]
//                     [--reset-damaged] [--request-deadline-ms N]
// Prints its base URL as the first line of stdout, logs to stderr, stops on SIGINT or SIGTERM.
#include "backend/http/BackendServer.h"
#include "backend/logging/BackendLog.h"
#include "boot/constants/BuildSecrets.h"

#include <atomic>
#include <charconv>
#include <csignal>
#include <cstdio>
#include <exception>
#include <fcntl.h>
#include <filesystem>
#include <iostream>
#include <optional>
#include <poll.h>
#include <string>
#include <string_view>
#include <thread>
#include <unistd.h>

namespace {

// The pipe from the signal handler to the waiting thread: index 0 is read, index 1 is written.
// Both are -1 until main opens the pipe, which it must do before it installs the handler, so that
// the handler finds a real descriptor.
int gSignalPipe[2] = {-1, -1};

constexpr const char* kUsage =
    "usage: brisevale_backend [--port N] [--data-dir DIR] [--time-shift SECONDS] [--log-level LEVEL]\n"
    "                         [--shared-secret SECRET] [--bundles DIR] [--template-features]\n"
    "                         [--reset-damaged] [--request-deadline-ms N]\n"
    "  --port N              listen on 127.0.0.1:N; 0 (the default) picks a free port\n"
    "  --data-dir DIR        state (state.sqlite3), configuration and signing key\n"
    "                        (default: ./backend-data)\n"
    "  --time-shift SECONDS  move the server clock (answers then say \"isTimeShifted\")\n"
    "  --log-level LEVEL     error, warning, info (default) or debug\n"
    "  --shared-secret S     the game's shared secret (default: the game's own setting)\n"
    "  --bundles DIR         the asset bundles to list and serve (default: the game's shipped level\n"
    "                        bundles, resources/Levels of the source tree the executable was built in)\n"
    "  --template-features   also schedule the feature templates, a developer's starting points\n"
    "                        (without it they are taken out of the schedule)\n"
    "  --reset-damaged       a state database that fails its check is kept aside and the server\n"
    "                        starts empty (without it the server refuses to start over it)\n"
    "  --request-deadline-ms N  a request (head and body) must be whole within N ms of its\n"
    "                        first byte\n"
    "                        (default 10000)\n"
    "A development server on loopback: not the game's production service.\n";

// Takes the whole text as one decimal number that fits T, or gives none. std::from_chars skips no
// leading space and accepts no plus sign, so " 80", "+80" and an empty text are refused, and so is
// a value too large for T.
template <class T> std::optional<T> Number(std::string_view text) {
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // For "80x" the parse itself succeeds with 80 and stops at the x. The comparison with the end
    // of the text is what refuses it.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// resources/Levels beside one of the executable's parent folders: the build folders sit in the
// source tree. A folder that is not there is no reason to stop looking further up.
std::filesystem::path ShippedBundles() {
    std::error_code error;
    // On Linux this link names the running executable, so the search does not depend on the folder
    // the server was started from.
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return {};
    // For an executable in /src/build/bin the candidates are /src/build/bin/resources/Levels,
    // /src/build/resources/Levels, then /src/resources/Levels. The nearest one wins.
    for (auto folder = exe.parent_path(); !folder.empty(); folder = folder.parent_path()) {
        const auto candidate = folder / "resources" / "Levels";
        std::error_code missing;
        if (std::filesystem::is_directory(candidate, missing)) return candidate;
        // The parent of the root folder is the root itself, so without this the loop would never
        // end.
        if (folder == folder.parent_path()) break;
    }
    return {};
}

// The 2 becomes the exit status, which sets a wrong command line apart from a server that could
// not start (1).
int Usage(const std::string& problem) {
    std::cerr << "brisevale_backend: " << problem << "\n" << kUsage;
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    Backend::BackendServer::Options options;
    options.dataDir = "backend-data";
    Backend::BackendLog::Level level = Backend::BackendLog::Level::Info;
    std::optional<std::string> sharedSecret;
    std::optional<std::filesystem::path> bundles;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::cout << kUsage;
            return 0;
        }
        // Options without a value must be handled above the line that takes the next argument.
        // Further down, such an option would swallow its neighbour or be refused as the last
        // argument.
        if (arg == "--template-features") {
            options.templateFeatures = true;
            continue;
        }
        if (arg == "--reset-damaged") {
            options.resetDamaged = true;
            continue;
        }
        if (i + 1 >= argc) return Usage(std::string(arg) + " needs a value");
        // The next argument is the value whatever it looks like: "--port --help" tries "--help" as
        // a port and fails. When an option is repeated, the last value stands.
        const std::string_view value = argv[++i];
        if (arg == "--port") {
            const auto port = Number<int>(value);
            if (!port || *port < 0 || *port > 65535) return Usage("--port needs a number from 0 to 65535");
            options.port = *port;
        } else if (arg == "--data-dir") {
            options.dataDir = std::string(value);
        } else if (arg == "--time-shift") {
            const auto shift = Number<std::int64_t>(value);
            // About 126 years either way, which keeps the sum of clock and shift far from the
            // limits of 64 bits.
            if (!shift || *shift < -4'000'000'000 || *shift > 4'000'000'000)
                return Usage("--time-shift needs a whole number of seconds");
            options.timeShiftSeconds = *shift;
        } else if (arg == "--log-level") {
            const auto parsed = Backend::BackendLog::ParseLevel(value);
            if (!parsed) return Usage("--log-level needs one of error, warning, info or debug");
            level = *parsed;
        } else if (arg == "--request-deadline-ms") {
            const auto deadline = Number<int>(value);
            if (!deadline || *deadline < 1 || *deadline > 3'600'000)
                return Usage("--request-deadline-ms needs a number from 1 to 3600000");
            options.requestDeadline = std::chrono::milliseconds(*deadline);
        } else if (arg == "--bundles") {
            bundles = std::string(value);
        } else if (arg == "--shared-secret") {
            sharedSecret = std::string(value);
        } else {
            return Usage("unknown argument " + std::string(arg));
        }
    }
    options.bundleDir = bundles ? *bundles : ShippedBundles();
    // The same setting the game reads (BRISEVALE_SHARED_GAME_SECRET, else the built-in one).
    options.sharedSecret = sharedSecret ? *sharedSecret : BuildSecrets::Load(std::nullopt).SHARED_GAME_SECRET;

    // A signal only wakes the waiting thread through a pipe: whichever thread takes it (the
    // game's library starts some before main), no request or state save is cut in the middle.
    if (::pipe2(gSignalPipe, O_CLOEXEC | O_NONBLOCK) != 0) return 1;
    struct sigaction action {};
    // A handler may interrupt code that holds a lock or is allocating, so it does no more than
    // write(), which is async-signal-safe. The pipe does not block: if it is full the byte is
    // dropped, and the bytes already there wake the thread.
    action.sa_handler = [](int signal) {
        // The signal number itself is the message (SIGINT is 2, SIGTERM is 15), and the waiting
        // thread uses it for its log line.
        const char byte = static_cast<char>(signal);
        [[maybe_unused]] const ssize_t written = ::write(gSignalPipe[1], &byte, 1);
    };
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGINT, &action, nullptr);
    ::sigaction(SIGTERM, &action, nullptr);
    // A client gone mid-answer is no reason to end.
    std::signal(SIGPIPE, SIG_IGN);

    Backend::BackendLog log(stderr, level);
    Backend::BackendServer server(options, log);
    try {
        // With port 0 the system picks the port while binding, so the base URL can be printed only
        // after this.
        server.Bind();
    } catch (const std::exception& e) {
        log.Error(std::string("Cannot start: ") + e.what());
        return 1;
    }
    // std::endl flushes. A program that starts the server and reads its stdout through a pipe
    // would otherwise wait for a line still sitting in the buffer.
    std::cout << server.BaseUrl() << std::endl;
    log.Info("Serving " + server.BaseUrl() + " from " + options.dataDir.string() +
             (options.timeShiftSeconds != 0
                  ? ", clock shifted by " + std::to_string(options.timeShiftSeconds) + " s"
                  : std::string()));

    std::atomic<bool> served = false;
    // The thread uses main's locals by reference, so it must be joined before they go.
    std::thread waiter([&] {
        // Serve also ends when the listening socket fails: the waiter then ends too.
        while (!served) {
            pollfd wake{gSignalPipe[0], POLLIN, 0};
            char signal = 0;
            // A timeout, an interrupted poll and an empty pipe all lead back to the test of
            // `served`. The 200 ms timeout bounds how long the join below waits when Serve ended
            // without a signal.
            if (::poll(&wake, 1, 200) <= 0 || ::read(gSignalPipe[0], &signal, 1) != 1) continue;
            log.Info(std::string("Stopping on ") + (signal == SIGINT ? "SIGINT" : "SIGTERM"));
            server.Stop();
            return;
        }
    });
    server.Serve();
    // Must come before the join: a waiter that saw no signal would otherwise keep polling, and the
    // join would never return.
    served = true;
    waiter.join();
    log.Info("Stopped");
    return 0;
}
