#include "tests/support/net/LoopbackServer.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cctype>
#include <netinet/in.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace TestSupport {

namespace {

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

std::string Trim(const std::string& s) {
    const auto begin = s.find_first_not_of(" \t\r\n");
    if (begin == std::string::npos) return {};
    return s.substr(begin, s.find_last_not_of(" \t\r\n") - begin + 1);
}

void WriteAll(int fd, const std::string& data) {
    std::size_t sent = 0;
    while (sent < data.size()) {
        const ssize_t n = ::send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return;
        sent += static_cast<std::size_t>(n);
    }
}

// False once the client has gone.
bool SendAll(int fd, const std::string& data) {
    std::size_t sent = 0;
    while (sent < data.size()) {
        const ssize_t n = ::send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return false;
        sent += static_cast<std::size_t>(n);
    }
    return true;
}

void SendStream(int fd, const LoopbackServer::Response& response) {
    std::string head = "HTTP/1.1 " + std::to_string(response.status) + " " + response.reason + "\r\n";
    for (const auto& [name, value] : response.headers)
        head += name + ": " + value + "\r\n";
    head += "Connection: close\r\n\r\n";
    bool listening = SendAll(fd, head);
    response.stream([&](const std::string& piece) { return listening = listening && SendAll(fd, piece); });
}

} // namespace

LoopbackServer::~LoopbackServer() {
    Release();
    if (acceptThread_.joinable()) {
        const char stop = 's';
        [[maybe_unused]] auto ignored = ::write(wakePipe_[1], &stop, 1);
        acceptThread_.join();
    }
    for (auto& connection : connections_)
        connection.join();
    if (listenFd_ >= 0) ::close(listenFd_);
    for (int fd : wakePipe_)
        if (fd >= 0) ::close(fd);
}

void LoopbackServer::On(std::string method, std::string path, Handler handler) {
    routes_[{std::move(method), std::move(path)}] = std::move(handler);
}

void LoopbackServer::Start() {
    listenFd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    if (listenFd_ < 0 || ::pipe(wakePipe_) != 0) throw std::runtime_error("loopback server: no socket");
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0; // ephemeral
    if (::bind(listenFd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listenFd_, 16) != 0)
        throw std::runtime_error("loopback server: cannot bind 127.0.0.1");
    socklen_t length = sizeof address;
    ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    acceptThread_ = std::thread([this] { AcceptLoop(); });
}

std::string LoopbackServer::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

void LoopbackServer::Release() {
    {
        std::lock_guard lock(mutex_);
        isReleased_ = true;
    }
    released_.notify_all();
}

int LoopbackServer::RequestCount() {
    std::lock_guard lock(mutex_);
    return requestCount_;
}

void LoopbackServer::AcceptLoop() {
    for (;;) {
        pollfd fds[2] = {{listenFd_, POLLIN, 0}, {wakePipe_[0], POLLIN, 0}};
        if (::poll(fds, 2, -1) < 0) return;
        if (fds[1].revents) return;
        if (fds[0].revents & POLLIN) {
            const int fd = ::accept(listenFd_, nullptr, nullptr);
            if (fd >= 0) connections_.emplace_back([this, fd] { Serve(fd); });
        }
    }
}

void LoopbackServer::Serve(int fd) {
    std::string data;
    char buffer[4096];
    std::size_t headerEnd = std::string::npos;
    while ((headerEnd = data.find("\r\n\r\n")) == std::string::npos) {
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0) {
            ::close(fd);
            return;
        }
        data.append(buffer, static_cast<std::size_t>(n));
    }
    Request request;
    const std::string head = data.substr(0, headerEnd);
    std::size_t lineEnd = head.find("\r\n");
    const std::string requestLine = head.substr(0, lineEnd);
    const auto firstSpace = requestLine.find(' ');
    const auto secondSpace = requestLine.find(' ', firstSpace + 1);
    request.method = requestLine.substr(0, firstSpace);
    request.path = requestLine.substr(firstSpace + 1, secondSpace - firstSpace - 1);
    while (lineEnd != std::string::npos) {
        const std::size_t next = head.find("\r\n", lineEnd + 2);
        const std::string line =
            head.substr(lineEnd + 2, next == std::string::npos ? std::string::npos : next - lineEnd - 2);
        if (auto colon = line.find(':'); colon != std::string::npos)
            request.headers[Lower(Trim(line.substr(0, colon)))] = Trim(line.substr(colon + 1));
        lineEnd = next;
    }
    request.body = data.substr(headerEnd + 4);

    Response response;
    const std::optional<std::size_t> contentLength = BodyLength(request);
    if (!contentLength) {
        // A client fault the test wants to see, not one that ends the test binary.
        {
            std::lock_guard lock(mutex_);
            ++requestCount_;
        }
        response.status = 400;
        response.reason = "Bad Request";
        // Unread bytes at the close would reset the connection before the client reads the answer.
        while (::recv(fd, buffer, sizeof buffer, MSG_DONTWAIT) > 0) {
        }
        Answer(fd, request, response);
        return;
    }
    while (request.body.size() < *contentLength) {
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0) break;
        request.body.append(buffer, static_cast<std::size_t>(n));
    }

    Handler handler;
    {
        std::lock_guard lock(mutex_);
        ++requestCount_;
        auto it = routes_.find({request.method == "HEAD" ? "GET" : request.method, request.path});
        if (it != routes_.end()) handler = it->second;
    }
    if (handler) {
        handler(request, response);
    } else {
        response.status = 404;
        response.reason = "Not Found";
    }
    if (response.hold) {
        std::unique_lock lock(mutex_);
        released_.wait(lock, [this] { return isReleased_; });
    }
    Answer(fd, request, response);
}

std::optional<std::size_t> LoopbackServer::BodyLength(const Request& request) {
    const auto it = request.headers.find("content-length");
    if (it == request.headers.end()) return 0;
    const std::string& text = it->second;
    // Digits only, and no more than a test sends: anything else would be read as garbage or
    // waited for forever.
    constexpr std::size_t kMostDigits = 9;
    if (text.empty() || text.size() > kMostDigits ||
        !std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); }))
        return std::nullopt;
    return static_cast<std::size_t>(std::stoul(text));
}

void LoopbackServer::Answer(int fd, const Request& request, const Response& response) {
    if (response.raw) {
        WriteAll(fd, *response.raw);
        ::shutdown(fd, SHUT_RDWR);
        ::close(fd);
        return;
    }
    if (response.stream) {
        SendStream(fd, response);
        ::shutdown(fd, SHUT_RDWR);
        ::close(fd);
        return;
    }

    std::string out = "HTTP/1.1 " + std::to_string(response.status) + " " + response.reason + "\r\n";
    for (const auto& [name, value] : response.headers)
        out += name + ": " + value + "\r\n";
    const long announced = response.dropAfterAnnouncing >= 0 ? response.dropAfterAnnouncing
                                                             : static_cast<long>(response.body.size());
    out += "Content-Length: " + std::to_string(announced) + "\r\nConnection: close\r\n\r\n";
    if (request.method != "HEAD") out += response.body;
    WriteAll(fd, out);
    ::shutdown(fd, SHUT_RDWR);
    ::close(fd);
}

} // namespace TestSupport
