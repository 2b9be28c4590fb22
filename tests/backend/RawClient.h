#pragma once

#include "tests/backend/BackendTestSupport.h"
#include "tests/support/TempFolder.h"

#include <arpa/inet.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <string>
#include <string_view>
#include <sys/socket.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace BackendTests {

// A client on a loopback socket of its own, for what no HTTP library sends: heads byte by byte,
// half-closes, clients that never read.
class RawClient {
public:
    // A small receive buffer makes a client that does not read stall its answer quickly.
    explicit RawClient(int port, int receiveBuffer = 0) {
        fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (receiveBuffer > 0) ::setsockopt(fd_, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<std::uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        connected_ = ::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    }
    ~RawClient() { ::close(fd_); }
    RawClient(const RawClient&) = delete;
    RawClient& operator=(const RawClient&) = delete;

    bool Send(std::string_view text) {
        while (connected_ && !text.empty()) {
            const ssize_t n = ::send(fd_, text.data(), text.size(), MSG_NOSIGNAL);
            if (n <= 0) return false;
            text.remove_prefix(static_cast<std::size_t>(n));
        }
        return connected_;
    }
    // The client's half-close: it sends no more, and still reads.
    void EndSending() { ::shutdown(fd_, SHUT_WR); }

    // Whether the server hung up (or answered and hung up) within the bound.
    bool ClosedWithin(std::chrono::seconds limit) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        char buffer[4096];
        while (std::chrono::steady_clock::now() < deadline) {
            pollfd p{fd_, POLLIN, 0};
            if (::poll(&p, 1, 100) <= 0) continue;
            if (::recv(fd_, buffer, sizeof buffer, 0) <= 0) return true;
        }
        return false;
    }
    // Whether the server has hung up by now.
    bool Closed() {
        char byte;
        pollfd p{fd_, POLLIN, 0};
        return ::poll(&p, 1, 0) > 0 && ::recv(fd_, &byte, 1, MSG_DONTWAIT) <= 0;
    }

    // What the server sent until it hung up, or until the deadline.
    std::string ReadUntilClosed(std::chrono::seconds limit) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < deadline &&
               ReadSome(std::chrono::milliseconds(100), true)) {
        }
        return std::exchange(read_, {});
    }
    // What came until the server closed, or until nothing came for the bound.
    std::string ReadUntilQuiet(std::chrono::milliseconds quiet = std::chrono::seconds(12)) {
        while (ReadSome(quiet, false)) {
        }
        return std::exchange(read_, {});
    }
    // What came until `answers` whole answers came (or the server closed, or it went quiet).
    std::string ReadAnswers(std::size_t answers, bool head = false) {
        std::string_view rest;
        while (Split(read_, head, &rest).size() < answers && ReadSome(std::chrono::seconds(12), false)) {
        }
        return std::exchange(read_, {});
    }

    struct Answer {
        int status = 0;
        std::string head, body;
    };
    // Whole answers read from the front of `bytes` as a client frames them (a HEAD's has no body),
    // and in `rest` what follows the last.
    static std::vector<Answer> Split(std::string_view bytes, bool head, std::string_view* rest) {
        std::vector<Answer> answers;
        while (bytes.starts_with("HTTP/1.1 ")) {
            const std::size_t end = bytes.find("\r\n\r\n");
            if (end == std::string_view::npos) break;
            Answer answer;
            answer.status = std::atoi(std::string(bytes.substr(9, 3)).c_str());
            answer.head = std::string(bytes.substr(0, end + 2));
            const std::size_t length = answer.head.find("\r\nContent-Length: ");
            const std::size_t size =
                head || length == std::string::npos ? 0 : std::stoul(answer.head.substr(length + 18));
            if (bytes.size() < end + 4 + size) break;
            answer.body = std::string(bytes.substr(end + 4, size));
            bytes.remove_prefix(end + 4 + size);
            answers.push_back(std::move(answer));
        }
        *rest = bytes;
        return answers;
    }

private:
    // Reads what is there; false once the server closed, or when nothing came for `wait` (which,
    // with `goOnWhenQuiet`, only ends this read and not the reading).
    bool ReadSome(std::chrono::milliseconds wait, bool goOnWhenQuiet) {
        pollfd p{fd_, POLLIN, 0};
        if (!connected_) return false;
        if (::poll(&p, 1, static_cast<int>(wait.count())) <= 0) return goOnWhenQuiet;
        char buffer[16384];
        const ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
        if (n <= 0) return false;
        read_.append(buffer, static_cast<std::size_t>(n));
        return true;
    }

    int fd_ = -1;
    bool connected_ = false;
    std::string read_;
};

// A test of the built executable, on a data folder of its own.
class ExecutableFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(std::filesystem::exists(BuiltExecutable("brisevale_backend")))
            << "brisevale_backend is not built";
    }
    std::string Log() const { return TestSupport::ReadFile(scratch / "data.log"); }

    TestSupport::TempFolder scratch;
    const std::filesystem::path data = scratch / "data";
};

} // namespace BackendTests
