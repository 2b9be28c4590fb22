#pragma once

#include "backend/logging/BackendLog.h"
#include "backend/service/Signing.h"
#include "backend/storage/StateStore.h"
#include "core/json/JsonText.h"
#include "core/json/Value.h"
#include "tests/support/TempFolder.h"

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <httplib.h>
#include <optional>
#include <poll.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace BackendTests {

using KorvaneModules::JSON::Hashtable;
using KorvaneModules::JSON::JsonText;
using KorvaneModules::JSON::Value;

inline constexpr const char* SharedSecret = "6f1d2c3b-4a59-4e8f-9d7c-0b1a2e3f4c5d";

// Executables built beside the test executables.
inline std::filesystem::path BuiltExecutable(const char* name) {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path() / name;
}

// A data folder's store as its files stand, copied into `to`: the commits file first, then the
// database and its log, so that the copy claims no commit its log lacks. A start over the copy
// reads what one after a kill would, while the store that holds the folder goes on (no request
// under way meanwhile).
inline void CopyStore(const std::filesystem::path& from, const std::filesystem::path& to) {
    const std::string name = Backend::StateStore::FileName;
    for (const std::string& file : {name + Backend::StateStore::CommitsSuffix, name, name + "-wal"})
        if (std::filesystem::exists(from / file)) std::filesystem::copy_file(from / file, to / file);
}

// The state a data folder's store holds, as a start would read it (over a copy: a running server
// holds the folder); none, with the reason in `error`, when it does not read.
inline std::optional<Backend::BackendState> ReadStoredState(const std::filesystem::path& dataDir,
                                                            std::string& error) {
    std::FILE* sink = std::fopen("/dev/null", "w");
    std::optional<Backend::BackendState> state;
    {
        Backend::BackendLog log(sink, Backend::BackendLog::Level::Error);
        try {
            TestSupport::TempFolder copy;
            CopyStore(dataDir, copy.Path());
            Backend::StateStore store(copy.Path(), log);
            state = store.Load();
        } catch (const std::exception& e) {
            error = e.what();
        }
    }
    if (sink) std::fclose(sink);
    return state;
}

// A child process with its stdout on a pipe and its stderr in a file; killed if still running
// when the object goes.
class ChildProcess {
public:
    // With `descriptorLimit`, the child runs with that soft and hard limit on open descriptors.
    ChildProcess(std::vector<std::string> args, const std::filesystem::path& errFile,
                 std::vector<std::string> environment = {}, std::optional<rlim_t> descriptorLimit = {}) {
        int out[2];
        if (::pipe2(out, O_CLOEXEC) != 0) return;
        std::vector<char*> argv;
        for (auto& arg : args)
            argv.push_back(arg.data());
        argv.push_back(nullptr);
        // Built before the fork: the child of a threaded process only calls what is safe there.
        std::vector<std::string> variables;
        for (char** e = environ; *e != nullptr; ++e)
            variables.emplace_back(*e);
        variables.insert(variables.end(), environment.begin(), environment.end());
        std::vector<char*> envp;
        for (auto& variable : variables)
            envp.push_back(variable.data());
        envp.push_back(nullptr);
        pid_ = ::fork();
        if (pid_ == 0) {
            const int errFd = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
            if (errFd < 0 || ::dup2(out[1], 1) < 0 || ::dup2(errFd, 2) < 0) _exit(126);
            const rlimit files{descriptorLimit.value_or(0), descriptorLimit.value_or(0)};
            if (descriptorLimit && ::setrlimit(RLIMIT_NOFILE, &files) != 0) _exit(125);
            ::execve(argv[0], argv.data(), envp.data());
            _exit(127);
        }
        ::close(out[1]);
        outFd_ = out[0];
    }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    ~ChildProcess() {
        if (pid_ > 0 && !exitStatus_) {
            ::kill(pid_, SIGKILL);
            Wait(std::chrono::seconds(30));
        }
        if (outFd_ >= 0) ::close(outFd_);
    }

    // The first line of stdout, within the bound; none when the process closed it or ended first.
    std::optional<std::string> FirstLine(std::chrono::milliseconds limit = std::chrono::seconds(30)) {
        std::string line;
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < deadline) {
            pollfd p{outFd_, POLLIN, 0};
            if (::poll(&p, 1, 50) <= 0) continue;
            char c;
            if (::read(outFd_, &c, 1) != 1) return std::nullopt;
            if (c == '\n') return line;
            line += c;
        }
        return std::nullopt;
    }
    void Signal(int signal) const {
        if (pid_ > 0 && !exitStatus_) ::kill(pid_, signal);
    }
    // The raw wait status, once the process ended within the bound.
    std::optional<int> Wait(std::chrono::milliseconds limit = std::chrono::seconds(30)) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (!exitStatus_ && pid_ > 0) {
            int status = 0;
            if (::waitpid(pid_, &status, WNOHANG) == pid_) {
                exitStatus_ = status;
                break;
            }
            if (std::chrono::steady_clock::now() >= deadline) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return exitStatus_;
    }
    pid_t Pid() const { return pid_; }

private:
    pid_t pid_ = -1;
    int outFd_ = -1;
    std::optional<int> exitStatus_;
};

// The development server on a data folder of the test's own.
class BackendProcess {
public:
    explicit BackendProcess(const std::filesystem::path& dataDir, std::vector<std::string> extra = {},
                            std::optional<rlim_t> descriptorLimit = {})
        : child_(Args(dataDir, std::move(extra)),
                 dataDir.parent_path() / (dataDir.filename().string() + ".log"), {}, descriptorLimit) {
        url_ = child_.FirstLine().value_or("");
    }
    const std::string& Url() const { return url_; }
    int Port() const { return url_.empty() ? -1 : std::stoi(url_.substr(url_.rfind(':') + 1)); }
    ChildProcess& Process() { return child_; }
    // SIGTERM and the exit status.
    std::optional<int> Stop() {
        child_.Signal(SIGTERM);
        return child_.Wait();
    }

private:
    static std::vector<std::string> Args(const std::filesystem::path& dataDir,
                                         std::vector<std::string> extra) {
        std::vector<std::string> args{BuiltExecutable("brisevale_backend").string(), "--data-dir",
                                      dataDir.string(), "--shared-secret", SharedSecret};
        args.insert(args.end(), extra.begin(), extra.end());
        return args;
    }
    ChildProcess child_;
    std::string url_;
};

// A client that speaks the protocol by hand: it keeps the nonce of the last answer and signs as
// the client does, so a test can also sign wrongly, leave the signature out or replay.
class ProtocolClient {
public:
    struct Reply {
        int status = 0;
        std::string body;
        Hashtable json;
        int ReturnCode() const {
            const Value* code = json.Find("returnCode");
            return code && code->AsFiniteNumber() ? static_cast<int>(*code->AsFiniteNumber()) : -99999;
        }
        std::string ErrorInfo() const {
            const Value* info = json.Find("errorInfo");
            return info && info->AsString() ? *info->AsString() : std::string();
        }
    };

    explicit ProtocolClient(const std::string& url, std::string deviceUid = "device-uid-1")
        : http_(url), deviceUid_(std::move(deviceUid)) {
        // A server that hangs up on a body it refuses must fail the request, not end the tests.
        std::signal(SIGPIPE, SIG_IGN);
        http_.set_connection_timeout(10);
        http_.set_read_timeout(30);
    }

    // The body with the nonce and context as the client adds them.
    Hashtable Body(Hashtable parameters = {}) const {
        if (!session_.empty()) parameters.Set("nonceSession", Value(session_));
        parameters.Set("nonceValue", Value(value_));
        parameters.Set("cnonce", Value(12345));
        Hashtable context{{"deviceUid", Value(deviceUid_)}};
        if (!userId.empty()) context.Set("userId", Value(userId));
        parameters.Set("context", Value(std::move(context)));
        return parameters;
    }
    // Signed with `secretPart` (the device uid when none) unless `sign` is false.
    Reply Post(const std::string& path, const std::string& text,
               std::optional<std::string> secretPart = std::nullopt, bool sign = true) {
        return Send(path, text,
                    sign ? std::optional<std::string>(SignatureOf(path, text, secretPart)) : std::nullopt);
    }
    std::string SignatureOf(const std::string& path, const std::string& text,
                            std::optional<std::string> secretPart = std::nullopt) const {
        const std::string key = Backend::Signing::Key(secretPart.value_or(deviceUid_), SharedSecret, value_);
        return Backend::Signing::Sign(key, path, text);
    }
    // Exactly this text with exactly this signature header (or none).
    Reply Send(const std::string& path, const std::string& text, std::optional<std::string> signature) {
        httplib::Headers headers;
        if (signature) headers.emplace("x-cloud-signature", *signature);
        Reply reply;
        auto result = http_.Post(path, headers, text, "application/json");
        if (!result) return reply;
        reply.status = result->status;
        reply.body = result->body;
        if (auto parsed = JsonText::Read(result->body); parsed && parsed->AsObject())
            reply.json = *parsed->AsObject();
        if (const Value* nonce = reply.json.Find("nonce"); nonce && nonce->AsObject()) {
            const Value* s = nonce->AsObject()->Find("session");
            const Value* v = nonce->AsObject()->Find("value");
            if (s && v && s->AsString() && v->AsString()) {
                session_ = *s->AsString();
                value_ = *v->AsString();
            }
        }
        return reply;
    }
    Reply Post(const std::string& path, const Hashtable& parameters = {},
               std::optional<std::string> secretPart = std::nullopt) {
        return Post(path, JsonText::Write(Value(Body(parameters))), std::move(secretPart));
    }
    // Any answer hands out a nonce: an unsigned probe fetches one.
    void FetchNonce() { Post("/profile/v1/get", JsonText::Write(Value(Body())), std::nullopt, false); }

    Reply Register() {
        FetchNonce();
        return Post("/devices/v1/create-or-update",
                    Hashtable{{"device", Value(Hashtable{{"uid", Value(deviceUid_)}})}});
    }

    std::string userId;

private:
    httplib::Client http_;
    std::string deviceUid_;
    std::string session_, value_;
};

} // namespace BackendTests
