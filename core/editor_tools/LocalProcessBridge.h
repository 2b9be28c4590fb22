#pragma once

#include "base/logging/ILogCategory.h"
#include "platform/system/Exceptions.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <future>
#include <memory>
#include <string>
#include <vector>

// A development-build client for a helper process on this machine: it finds the helper's TCP
// server on 127.0.0.1, sends it one named action with text arguments and returns the text reply.
// It never connects anywhere but the loopback address.
namespace KorvaneModules::LocalProcessBridge::Common {

struct Constants {
    static constexpr std::int32_t STARTING_PORT = 51234;
    static constexpr std::int32_t MAX_SUPPORTED_SERVER_INSTANCES = 9;
    static constexpr const char* COMMAND_NOT_SUPPORTED = "CommandNotSupported";
    static constexpr const char* GET_SUPPORTED_COMMANDS = "GetSupportedCommands";
    static constexpr const char* GET_ENGINE_PROJECT = "GetEngineProject";
};

struct ActionContainer {
    std::string Action;
    std::vector<std::string> Arguments;
};

} // namespace KorvaneModules::LocalProcessBridge::Common

namespace KorvaneModules::LocalProcessBridge::Client {

class LogCategory final : public KorvaneLogging::NamedLogCategory {
public:
    LogCategory() : NamedLogCategory("LocalProcessBridge") {}
    static const LogCategory& Instance() {
        static const LogCategory instance;
        return instance;
    }
};

// Connection, write and read failures of an exchange.
class SocketException : public System::IOException {
public:
    using System::IOException::IOException;
};

class LocateTcpServerException : public System::Exception {
public:
    LocateTcpServerException();
};

class ITcpClient {
public:
    virtual ~ITcpClient() = default;
    virtual std::string RunAction(const std::string& action, const std::vector<std::string>& args) = 0;
    virtual std::future<std::string> RunActionAsync(const std::string& action,
                                                    const std::vector<std::string>& args) = 0;
};

// Where the server search looks and how long it waits; the defaults are the protocol's.
struct ServerSearch {
    std::vector<std::int32_t> ports = DefaultPorts();
    std::chrono::milliseconds probeTimeout{10};
    std::chrono::milliseconds replyTimeout{999};

    static std::vector<std::int32_t> DefaultPorts();
};

class TcpClient final : public ITcpClient {
public:
    explicit TcpClient(ServerSearch search = {}) : search_(std::move(search)) {}

    // Searches on a worker thread for the server whose project is `targetEngineProject`; fails
    // with LocateTcpServerException when none answers with that path.
    std::future<void> Initialize(std::filesystem::path targetEngineProject);

    std::string RunAction(const std::string& action, const std::vector<std::string>& args) override {
        return RunAction(action, args, -1);
    }
    // portOverride -1 means the port found by Initialize.
    std::string RunAction(const std::string& action, const std::vector<std::string>& args,
                          std::int32_t portOverride);
    std::future<std::string> RunActionAsync(const std::string& action,
                                            const std::vector<std::string>& args) override {
        return RunActionAsync(action, args, -1);
    }
    std::future<std::string> RunActionAsync(const std::string& action, const std::vector<std::string>& args,
                                            std::int32_t portOverride);

    static std::string GetActionAsJson(const std::string& action, const std::vector<std::string>& args);

    std::int32_t Port() const { return port_; }

private:
    std::int32_t FindPort(const std::filesystem::path& targetEngineProject) const;

    ServerSearch search_;
    std::int32_t port_ = -1;
};

class TcpClientFactory {
public:
    static std::future<std::shared_ptr<ITcpClient>> Create(std::filesystem::path targetEngineProject,
                                                           ServerSearch search = {});
};

} // namespace KorvaneModules::LocalProcessBridge::Client
