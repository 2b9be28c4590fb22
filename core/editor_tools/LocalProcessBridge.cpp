#include "core/editor_tools/LocalProcessBridge.h"

#include "base/logging/Log.h"
#include "platform/system/Format.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <netinet/in.h>
#include <optional>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace KorvaneModules::LocalProcessBridge::Client {

namespace {

using Clock = std::chrono::steady_clock;

// Owns one socket descriptor.
class Socket {
public:
    Socket() : fd_(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
        if (fd_ < 0) throw SocketException(std::string("socket: ") + std::strerror(errno));
    }
    ~Socket() {
        if (fd_ >= 0) ::close(fd_);
    }
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;
    int fd() const { return fd_; }

private:
    int fd_;
};

sockaddr_in Loopback(std::int32_t port) {
    if (port <= 0 || port > 65535) throw SocketException("Invalid port " + std::to_string(port));
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

// Waits for `events` on the socket until the deadline; false on timeout.
bool WaitFor(const Socket& socket, short events, std::optional<Clock::time_point> deadline) {
    pollfd entry{socket.fd(), events, 0};
    while (true) {
        int timeout = -1;
        if (deadline) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(*deadline - Clock::now()).count();
            timeout = left > 0 ? static_cast<int>(left) : 0;
        }
        const int ready = ::poll(&entry, 1, timeout);
        if (ready > 0) return true;
        if (ready == 0) return false;
        if (errno != EINTR) throw SocketException(std::string("poll: ") + std::strerror(errno));
    }
}

// Connects to 127.0.0.1:port; false when the deadline passes first.
bool Connect(const Socket& socket, std::int32_t port, std::optional<Clock::time_point> deadline) {
    const sockaddr_in address = Loopback(port);
    const int flags = ::fcntl(socket.fd(), F_GETFL, 0);
    ::fcntl(socket.fd(), F_SETFL, flags | O_NONBLOCK);
    if (::connect(socket.fd(), reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0) {
        if (errno != EINPROGRESS) throw SocketException(std::string("connect: ") + std::strerror(errno));
        if (!WaitFor(socket, POLLOUT, deadline)) return false;
        int error = 0;
        socklen_t length = sizeof(error);
        ::getsockopt(socket.fd(), SOL_SOCKET, SO_ERROR, &error, &length);
        if (error != 0) throw SocketException(std::string("connect: ") + std::strerror(error));
    }
    ::fcntl(socket.fd(), F_SETFL, flags);
    return true;
}

// One exchange; nothing when the deadline passes before the server closes.
std::optional<std::string> Exchange(const std::string& request, std::int32_t port,
                                    std::optional<Clock::time_point> deadline) {
    Socket socket;
    if (!Connect(socket, port, deadline)) return std::nullopt;
    std::size_t sent = 0;
    while (sent < request.size()) {
        const ssize_t n = ::send(socket.fd(), request.data() + sent, request.size() - sent, MSG_NOSIGNAL);
        if (n < 0) {
            if (errno == EINTR) continue;
            throw SocketException(std::string("send: ") + std::strerror(errno));
        }
        sent += static_cast<std::size_t>(n);
    }
    std::string reply;
    char buffer[4096];
    while (true) {
        if (deadline && !WaitFor(socket, POLLIN, deadline)) return std::nullopt;
        const ssize_t n = ::recv(socket.fd(), buffer, sizeof(buffer), 0);
        if (n == 0) return reply;
        if (n < 0) {
            if (errno == EINTR) continue;
            throw SocketException(std::string("recv: ") + std::strerror(errno));
        }
        reply.append(buffer, static_cast<std::size_t>(n));
    }
}

void AppendJsonString(std::string& out, const std::string& text) {
    out += '"';
    for (unsigned char c : text) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (c < 0x20) {
                out += System::Format("\\u{0:X4}", static_cast<int>(c));
            } else {
                out += static_cast<char>(c);
            }
        }
    }
    out += '"';
}

std::string FullPath(const std::filesystem::path& directory) {
    std::string path = std::filesystem::absolute(directory).lexically_normal().string();
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

} // namespace

LocateTcpServerException::LocateTcpServerException()
    : System::Exception("No Engine Editor found for target project. Make sure the project is open and the "
                        "`com.zarozudidado.local-process-bridge` package is added to the project. The "
                        "TcpServer also needs to be "
                        "started in the target Editor instance. See README for details.") {}

std::vector<std::int32_t> ServerSearch::DefaultPorts() {
    std::vector<std::int32_t> ports;
    for (std::int32_t i = 0; i < Common::Constants::MAX_SUPPORTED_SERVER_INSTANCES; ++i) {
        ports.push_back(Common::Constants::STARTING_PORT + i);
    }
    return ports;
}

std::string TcpClient::GetActionAsJson(const std::string& action, const std::vector<std::string>& args) {
    std::string json = "{\n  \"Action\": ";
    AppendJsonString(json, action);
    json += ",\n  \"Arguments\": [";
    for (std::size_t i = 0; i < args.size(); ++i) {
        json += i == 0 ? "\n    " : ",\n    ";
        AppendJsonString(json, args[i]);
    }
    json += args.empty() ? "]\n}" : "\n  ]\n}";
    return json;
}

std::int32_t TcpClient::FindPort(const std::filesystem::path& targetEngineProject) const {
    const std::string target = FullPath(targetEngineProject);
    const std::string request = GetActionAsJson(Common::Constants::GET_ENGINE_PROJECT, {});
    for (std::int32_t port : search_.ports) {
        try {
            bool serverExists = false;
            try {
                Socket probe;
                serverExists = Connect(probe, port, Clock::now() + search_.probeTimeout);
            } catch (...) {
                serverExists = false; // any failure of the probe means no server here
            }
            if (!serverExists) continue;
            const auto reply = Exchange(request, port, Clock::now() + search_.replyTimeout);
            if (reply && *reply == target) return port;
        } catch (const SocketException&) {
            KorvaneLogging::Log::Info(LogCategory::Instance(),
                                      [&] { return System::Format("Failed to connect to port {0}.", port); });
        }
    }
    throw LocateTcpServerException();
}

std::future<void> TcpClient::Initialize(std::filesystem::path targetEngineProject) {
    return std::async(std::launch::async,
                      [this, target = std::move(targetEngineProject)] { port_ = FindPort(target); });
}

std::string TcpClient::RunAction(const std::string& action, const std::vector<std::string>& args,
                                 std::int32_t portOverride) {
    const std::int32_t port = portOverride == -1 ? port_ : portOverride;
    return *Exchange(GetActionAsJson(action, args), port, std::nullopt);
}

std::future<std::string> TcpClient::RunActionAsync(const std::string& action,
                                                   const std::vector<std::string>& args,
                                                   std::int32_t portOverride) {
    const std::int32_t port = portOverride == -1 ? port_ : portOverride;
    return std::async(std::launch::async, [request = GetActionAsJson(action, args), port] {
        return *Exchange(request, port, std::nullopt);
    });
}

std::future<std::shared_ptr<ITcpClient>> TcpClientFactory::Create(std::filesystem::path targetEngineProject,
                                                                  ServerSearch search) {
    return std::async(std::launch::async,
                      [target = std::move(targetEngineProject), search = std::move(search)] {
                          auto client = std::make_shared<TcpClient>(search);
                          client->Initialize(target).get();
                          return std::shared_ptr<ITcpClient>(client);
                      });
}

} // namespace KorvaneModules::LocalProcessBridge::Client
