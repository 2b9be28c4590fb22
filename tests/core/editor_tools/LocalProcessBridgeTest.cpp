/*
 * Drives the bridge's TCP client over real loopback sockets. Each LoopbackServer answers from its
 * own thread and records the requests it gets, while ClosedPort supplies a port that refuses
 * connections. The tests hand these ports to a ServerSearch; the client asks the servers for their
 * project and settles on the one that matches. A port passed with a single call bypasses that
 * choice, so some tests need no search at all.
 */
#include "core/editor_tools/LocalProcessBridge.h"

#include <arpa/inet.h>
#include <atomic>
#include <filesystem>
#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <mutex>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace LocalProcessBridgeTest {

using namespace KorvaneModules::LocalProcessBridge::Client;
using ::testing::HasSubstr;

namespace {

// A helper-process stand-in on 127.0.0.1 and an ephemeral port. It answers each request with
// reply(request) and closes, or, when silent, keeps the connection open without answering.
class LoopbackServer {
public:
    explicit LoopbackServer(std::function<std::string(const std::string&)> reply, bool silent = false)
        : reply_(std::move(reply)), silent_(silent) {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        // Zeroed, so the port is 0 and the system picks a free one. getsockname then reads back
        // which port that was.
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof(address));
        ::listen(listener_, 8);
        socklen_t length = sizeof(address);
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        // Started last, when the listener and port are set and every member has been constructed,
        // because Serve uses them at once.
        thread_ = std::thread([this] { Serve(); });
    }
    ~LoopbackServer() {
        // The thread must have ended before the descriptors are closed. Serve fills held_ without
        // a lock, so the list may be read here only after the join.
        stop_ = true;
        thread_.join();
        for (int fd : held_)
            ::close(fd);
        ::close(listener_);
    }
    int port() const { return port_; }
    // Returns a copy made under the lock, as the serving thread may be appending meanwhile.
    std::vector<std::string> Requests() {
        std::lock_guard lock(mutex_);
        return requests_;
    }

private:
    void Serve() {
        while (!stop_) {
            // Waits at most 20 ms at a time, so stop_ is noticed soon even when no client ever
            // connects.
            pollfd entry{listener_, POLLIN, 0};
            if (::poll(&entry, 1, 20) <= 0) continue;
            const int client = ::accept(listener_, nullptr, nullptr);
            if (client < 0) continue;
            std::string request;
            char buffer[1024];
            // A probe connects and closes at once; a request is complete at its closing brace.
            while (request.empty() || request.back() != '}') {
                pollfd in{client, POLLIN, 0};
                if (::poll(&in, 1, 20) <= 0) {
                    // Lets the destructor finish when a client stays connected without completing
                    // its request.
                    if (stop_) break;
                    continue;
                }
                const ssize_t n = ::recv(client, buffer, sizeof(buffer), 0);
                // Zero means the peer has closed, a negative value an error. Either way no more of
                // the request will come.
                if (n <= 0) break;
                request.append(buffer, static_cast<std::size_t>(n));
            }
            // A bare probe is not recorded, so Requests() counts only connections that sent
            // something.
            if (request.empty()) {
                ::close(client);
                continue;
            }
            {
                std::lock_guard lock(mutex_);
                requests_.push_back(request);
            }
            if (silent_) {
                // Left open so the client sees neither an answer nor a close; the destructor
                // closes it.
                held_.push_back(client);
                continue;
            }
            // An empty answer sends no bytes, so the client sees nothing but the close.
            const std::string answer = reply_(request);
            ::send(client, answer.data(), answer.size(), MSG_NOSIGNAL);
            ::close(client);
        }
    }

    std::function<std::string(const std::string&)> reply_;
    bool silent_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
    std::mutex mutex_;
    std::vector<std::string> requests_;
    std::vector<int> held_;
};

// A loopback port with nothing listening: bound, never listened on, so connecting is refused.
class ClosedPort {
public:
    // Keeping the socket bound for the object's lifetime reserves the port, so no other listener
    // can take it during the test.
    ClosedPort() {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof(address));
        socklen_t length = sizeof(address);
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
    }
    ~ClosedPort() { ::close(fd_); }
    int port() const { return port_; }

private:
    int fd_;
    int port_;
};

// Returned as a temporary built directly in the caller's variable. The class cannot be moved, and
// its thread holds a pointer to it, so it must stay where it was constructed. The path is captured
// by value because the reply function outlives this call.
LoopbackServer ProjectServer(const std::string& projectPath) {
    return LoopbackServer([projectPath](const std::string& request) {
        return request.find("GetEngineProject") != std::string::npos ? projectPath : "echo:" + request;
    });
}

} // namespace

TEST(LocalProcessBridge, RequestIsTheActionContainerAsJson) {
    const std::string json = TcpClient::GetActionAsJson("Build", {"a \"quoted\" arg", "b\\c"});
    EXPECT_THAT(json, HasSubstr("\"Action\": \"Build\""));
    EXPECT_THAT(json, HasSubstr("\"a \\\"quoted\\\" arg\""));
    EXPECT_THAT(json, HasSubstr("\"b\\\\c\""));
    // The exact text also shows that a request ends with a closing brace, which LoopbackServer
    // relies on to know it is complete.
    EXPECT_EQ(TcpClient::GetActionAsJson("X", {}), "{\n  \"Action\": \"X\",\n  \"Arguments\": []\n}");
    EXPECT_EQ(ServerSearch::DefaultPorts().front(), 51234);
    EXPECT_EQ(ServerSearch::DefaultPorts().back(), 51242);
}

TEST(LocalProcessBridge, SettlesOnTheServerOfTheTargetProject) {
    ClosedPort nothing;
    auto other = ProjectServer("/projects/other");
    auto mine = ProjectServer("/projects/mine");
    // The matching port comes last, so the search has to get past a refused connection and a
    // server of another project first.
    ServerSearch search{{nothing.port(), other.port(), mine.port()},
                        std::chrono::milliseconds(200),
                        std::chrono::milliseconds(2000)};

    // The target ends in a slash while the server's answer does not; the two must still match.
    auto client = TcpClientFactory::Create("/projects/mine/", search).get();
    auto* tcp = dynamic_cast<TcpClient*>(client.get());
    ASSERT_NE(tcp, nullptr);
    EXPECT_EQ(tcp->Port(), mine.port());
    EXPECT_EQ(other.Requests().size(), 1u); // asked, answered with another project, passed over

    EXPECT_THAT(client->RunAction("Hello", {"x"}), HasSubstr("\"Hello\""));
    EXPECT_THAT(client->RunActionAsync("Again", {}).get(), HasSubstr("echo:"));
    // An override talks to that port, whatever the search settled on.
    EXPECT_THAT(tcp->RunAction("GetEngineProject", {}, other.port()), "/projects/other");
}

TEST(LocalProcessBridge, SlowServersArePassedOverAndNoMatchFails) {
    // Accepts connections and reads requests but never replies, so only the client's time limit,
    // cut to 50 ms here, can end the wait.
    LoopbackServer silent([](const std::string&) { return std::string(); }, true);
    TcpClient client(
        ServerSearch{{silent.port()}, std::chrono::milliseconds(200), std::chrono::milliseconds(50)});
    try {
        // The search runs behind a future, so its failure is thrown by get().
        client.Initialize("/projects/mine").get();
        FAIL() << "expected LocateTcpServerException";
    } catch (const LocateTcpServerException& e) {
        EXPECT_THAT(e.what(), HasSubstr("No Engine Editor found for target project."));
    }
}

TEST(LocalProcessBridge, EmptyReplyAndConnectionErrors) {
    LoopbackServer empty([](const std::string&) { return std::string(); });
    // Never initialised: each call names its port, so no server has to be located.
    TcpClient client;
    EXPECT_EQ(client.RunAction("Anything", {}, empty.port()), "");

    ClosedPort nothing;
    EXPECT_THROW(client.RunAction("Anything", {}, nothing.port()), SocketException);
    // The asynchronous form reports the refused connection through its future, hence the get()
    // inside the check.
    EXPECT_THROW(client.RunActionAsync("Anything", {}, nothing.port()).get(), SocketException);
}

} // namespace LocalProcessBridgeTest
