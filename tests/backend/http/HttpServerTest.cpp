// The server's HTTP layer against clients that a well-behaved one never is: bodies bounded by what
// is read and inflated, methods it does not serve, many connections at once and more than its
// limit, idle and slow clients that hold no worker, and answers that do not wait for a delayed ACK.
// The framing itself is the library's.
#include "backend/http/HttpServer.h"

#include "platform/system/Gzip.h"

#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <memory>
#include <mutex>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace HttpServerTest {

namespace {

using Backend::HttpRequest;
using Backend::HttpResponse;
using Backend::HttpServer;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// A raw client socket. Waits are bounded so that a hung server fails the test instead of hanging it.
class Raw {
public:
    explicit Raw(int port, bool blocking = true) {
        fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | (blocking ? 0 : SOCK_NONBLOCK), 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<std::uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    }
    ~Raw() { ::close(fd_); }
    int Fd() const { return fd_; }
    bool Send(std::string_view text) {
        while (!text.empty()) {
            const ssize_t n = ::send(fd_, text.data(), text.size(), MSG_NOSIGNAL);
            if (n <= 0) return false;
            text.remove_prefix(static_cast<std::size_t>(n));
        }
        return true;
    }
    bool Readable(int milliseconds) const {
        pollfd p{fd_, POLLIN, 0};
        return ::poll(&p, 1, milliseconds) > 0;
    }
    // Everything until the server closes, or one whole answer.
    std::string Answer() {
        std::string text;
        char buffer[65536];
        while (Readable(10'000)) {
            const ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
            if (n <= 0) break;
            text.append(buffer, static_cast<std::size_t>(n));
            const std::size_t head = text.find("\r\n\r\n");
            const std::size_t length = text.find("Content-Length: ");
            if (head != std::string::npos && length != std::string::npos && length < head &&
                text.size() >= head + 4 + std::stoul(text.substr(length + 16)))
                break;
        }
        return text;
    }

private:
    int fd_ = -1;
};

class HttpServerTest : public ::testing::Test {
protected:
    void TearDown() override {
        if (server) server->Stop();
        if (serving.joinable()) serving.join();
    }
    void Bind() {
        server = std::make_unique<HttpServer>(
            limits,
            [](const HttpRequest& request, HttpResponse& response) {
                response.contentType = "text/plain";
                response.body =
                    request.method + " " + request.path + " " + std::to_string(request.body.size());
            },
            [](int, const std::string& reason, const HttpRequest&, HttpResponse& response) {
                response.body = "refused: " + reason;
            });
        port = server->Bind("127.0.0.1", 0);
    }
    void Serve() {
        serving = std::thread([this] { server->Serve(); });
    }
    void Start() {
        Bind();
        Serve();
    }

    HttpServer::Limits limits;
    std::unique_ptr<HttpServer> server;
    std::thread serving;
    int port = 0;
};

// The library frames requests; what is ours is which methods are served at all.
TEST_F(HttpServerTest, MethodsTheServerDoesNotServeAreNotImplemented) {
    Start();
    for (const char* method : {"PUT", "DELETE", "PATCH", "OPTIONS", "BREW"}) {
        SCOPED_TRACE(method);
        Raw client(port);
        ASSERT_TRUE(
            client.Send(std::string(method) + " /a HTTP/1.1\r\nHost: x\r\nContent-Length: 0\r\n\r\n"));
        const std::string answer = client.Answer();
        EXPECT_THAT(answer, StartsWith("HTTP/1.1 501")) << answer;
        EXPECT_THAT(answer, HasSubstr("refused: The method is not served"));
    }
    Raw client(port);
    ASSERT_TRUE(client.Send("HEAD /a HTTP/1.1\r\nHost: x\r\n\r\n"));
    ASSERT_TRUE(client.Readable(10'000));
    char head[256] = {};
    ASSERT_GT(::recv(client.Fd(), head, sizeof head - 1, 0), 0);
    EXPECT_THAT(head, StartsWith("HTTP/1.1 200"));
}

// A handler that waits (for a lock, for the disk) holds no connection of another, even one the
// same library thread watches: with one such thread, a quick request is answered while a slow one
// is still being handled.
TEST_F(HttpServerTest, AHandlerThatWaitsHoldsNoOtherConnection) {
    limits.workers = 1;
    std::mutex mutex;
    std::condition_variable released;
    bool quickAnswered = false;
    server = std::make_unique<HttpServer>(
        limits,
        [&](const HttpRequest& request, HttpResponse& response) {
            if (request.path == "/slow") {
                std::unique_lock lock(mutex);
                // Bounded, so that a server that holds the other request fails instead of hanging.
                const bool byQuick =
                    released.wait_for(lock, std::chrono::seconds(3), [&] { return quickAnswered; });
                response.body = byQuick ? "released" : "timed out";
                return;
            }
            response.body = "quick";
        },
        [](int, const std::string&, const HttpRequest&, HttpResponse&) {});
    port = server->Bind("127.0.0.1", 0);
    Serve();

    Raw slow(port), quick(port);
    ASSERT_TRUE(slow.Send("POST /slow HTTP/1.1\r\nHost: x\r\nContent-Length: 0\r\n\r\n"));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    ASSERT_TRUE(quick.Send("POST /quick HTTP/1.1\r\nHost: x\r\nContent-Length: 0\r\n\r\n"));
    ASSERT_TRUE(quick.Readable(2'000)) << "the quick request waited for the slow one";
    EXPECT_THAT(quick.Answer(), HasSubstr("quick"));
    {
        std::lock_guard lock(mutex);
        quickAnswered = true;
    }
    released.notify_all();
    EXPECT_THAT(slow.Answer(), HasSubstr("released"));
}

// Small chunks and then a large one: the whole request is read however its framing falls, and
// answered at once rather than at the deadline.
TEST_F(HttpServerTest, AChunkedRequestIsAnsweredPromptly) {
    Start();
    std::string request = "POST /chunked HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\n";
    std::size_t body = 0;
    for (int i = 0; i < 300'000; ++i, ++body)
        request += "1\r\nx\r\n";
    request += "7a120\r\n" + std::string(500'000, 'y') + "\r\n0\r\n\r\n";
    body += 500'000;
    ASSERT_LE(body, limits.maxBodyBytes);
    const auto start = std::chrono::steady_clock::now();
    Raw client(port);
    std::thread sender([&] { client.Send(request); });
    const std::string answer = client.Answer();
    sender.join();
    EXPECT_THAT(answer, HasSubstr("POST /chunked " + std::to_string(body)));
    // Well before the deadline (10 s) that ended the request before.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}

TEST_F(HttpServerTest, AnAnnouncedBodyOverTheBoundIsRefusedBeforeItIsSent) {
    Start();
    Raw big(port);
    ASSERT_TRUE(big.Send(
        "POST /a HTTP/1.1\r\nHost: x\r\nContent-Length: 1073741824\r\nExpect: 100-continue\r\n\r\n"));
    const std::string refused = big.Answer();
    EXPECT_THAT(refused, StartsWith("HTTP/1.1 413")) << "never 100 Continue";
    EXPECT_THAT(refused, HasSubstr("Connection: close"));

    Raw small(port);
    ASSERT_TRUE(
        small.Send("POST /a HTTP/1.1\r\nHost: x\r\nContent-Length: 2\r\nExpect: 100-continue\r\n\r\n"));
    ASSERT_TRUE(small.Readable(10'000));
    char interim[64] = {};
    const ssize_t n = ::recv(small.Fd(), interim, sizeof interim - 1, 0);
    EXPECT_EQ(std::string(interim, static_cast<std::size_t>(std::max<ssize_t>(n, 0))),
              "HTTP/1.1 100 Continue\r\n\r\n");
    ASSERT_TRUE(small.Send("{}"));
    EXPECT_THAT(small.Answer(), HasSubstr("POST /a 2"));
}

// The bound counts the bytes read and the bytes inflated, whatever the framing says.
TEST_F(HttpServerTest, ChunkedAndGzipBodiesAreBoundedByWhatTheyBecome) {
    Start();
    {
        Raw chunked(port);
        ASSERT_TRUE(chunked.Send("POST /a HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\n"));
        const std::string chunk = "10000\r\n" + std::string(0x10000, 'x') + "\r\n";
        std::size_t sent = 0;
        // 256 MiB announced in chunks; the server cuts it long before.
        while (sent < (256u << 20) && !chunked.Readable(0) && chunked.Send(chunk))
            sent += 0x10000;
        EXPECT_THAT(chunked.Answer(), ::testing::Not(HasSubstr("HTTP/1.1 200")));
        EXPECT_LT(sent, 64u << 20);
    }
    {
        // A chunked body that ends a little over the bound is answered as such.
        Raw chunked(port);
        std::string request = "POST /a HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\n";
        for (int i = 0; i < 20; ++i)
            request += "10000\r\n" + std::string(0x10000, 'x') + "\r\n";
        request += "0\r\n\r\n";
        std::thread sender([&] { chunked.Send(request); });
        EXPECT_THAT(chunked.Answer(), StartsWith("HTTP/1.1 413"));
        sender.join();
    }
    const auto gzip = [](std::size_t bytes) {
        const std::string zeros(bytes, '\0');
        const auto packed = System::Gzip::Compress(
            std::span(reinterpret_cast<const std::uint8_t*>(zeros.data()), zeros.size()));
        return std::string(packed.begin(), packed.end());
    };
    struct Case {
        std::size_t inflated;
        const char* answer;
    };
    for (const Case& c : {Case{64u << 20, "HTTP/1.1 413"}, Case{1000, "POST /a 1000"}}) {
        const std::string body = gzip(c.inflated);
        ASSERT_LT(body.size(), limits.maxBodyBytes);
        Raw client(port);
        ASSERT_TRUE(client.Send("POST /a HTTP/1.1\r\nHost: x\r\nContent-Encoding: gzip\r\nContent-Length: " +
                                std::to_string(body.size()) + "\r\n\r\n" + body));
        EXPECT_THAT(client.Answer(), HasSubstr(c.answer)) << c.inflated;
    }
}

// Connections that arrive together wait in the listen queue, not dropped: before the server
// takes any, the kernel completes every handshake (at once on loopback, well before the first
// SYN would be sent again).
TEST_F(HttpServerTest, TwoHundredConnectionsOpenedTogetherAreAllAnswered) {
    Bind();
    std::vector<std::unique_ptr<Raw>> clients;
    for (int i = 0; i < 200; ++i)
        clients.push_back(std::make_unique<Raw>(port, false));
    std::size_t connected = 0;
    for (auto& client : clients) {
        pollfd p{client->Fd(), POLLOUT, 0};
        int error = 0;
        socklen_t size = sizeof error;
        if (::poll(&p, 1, 900) > 0 && ::getsockopt(client->Fd(), SOL_SOCKET, SO_ERROR, &error, &size) == 0 &&
            error == 0)
            ++connected;
    }
    EXPECT_EQ(connected, 200u);
    Serve();
    int answered = 0;
    for (auto& client : clients) {
        ::fcntl(client->Fd(), F_SETFL, 0);
        if (client->Send("GET /n HTTP/1.1\r\nHost: x\r\n\r\n") &&
            client->Answer().starts_with("HTTP/1.1 200"))
            ++answered;
    }
    EXPECT_EQ(answered, 200);
}

TEST_F(HttpServerTest, IdleAndSlowClientsHoldNoWorkerAndASlowRequestIsCutAtItsDeadline) {
    limits.workers = 2;
    limits.requestDeadline = std::chrono::milliseconds(300);
    Start();
    std::vector<std::unique_ptr<Raw>> idle;
    for (int i = 0; i < 200; ++i) {
        idle.push_back(std::make_unique<Raw>(port));
        // Some of them in the middle of a head that never ends.
        if (i % 50 == 0) ASSERT_TRUE(idle.back()->Send("POST /slow HTTP/1.1\r\nHost: x\r\n"));
    }
    Raw plain(port);
    ASSERT_TRUE(plain.Send("GET /plain HTTP/1.1\r\nHost: x\r\n\r\n"));
    EXPECT_THAT(plain.Answer(), HasSubstr("GET /plain 0"));
    // Kept alive: the same connection serves the next request too.
    ASSERT_TRUE(plain.Send("POST /again HTTP/1.1\r\nHost: x\r\nContent-Length: 1\r\n\r\nx"));
    EXPECT_THAT(plain.Answer(), HasSubstr("POST /again 1"));

    // A byte every 50 ms: each read is quick, the request never whole.
    Raw trickle(port);
    const std::string request =
        "POST /trickle HTTP/1.1\r\nHost: x\r\nContent-Length: 100\r\n\r\n" + std::string(100, 'x');
    std::size_t sent = 0;
    while (sent < request.size() && !trickle.Readable(0) && trickle.Send(request.substr(sent, 1))) {
        ++sent;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    EXPECT_LT(sent, request.size()) << "cut before it was whole";
    EXPECT_THAT(trickle.Answer(), ::testing::Not(HasSubstr("trickle")));
}

// Past the connection limit a client is not taken (it waits in the kernel's queue, holding
// nothing of the server) until a connection within the limit ends.
TEST_F(HttpServerTest, ConnectionsPastTheLimitWaitUntilOneWithinItEnds) {
    limits.maxConnections = 4;
    Start();
    std::vector<std::unique_ptr<Raw>> held;
    for (int i = 0; i < 4; ++i) {
        held.push_back(std::make_unique<Raw>(port));
        ASSERT_TRUE(held.back()->Send("GET /held HTTP/1.1\r\nHost: x\r\n\r\n"));
        ASSERT_THAT(held.back()->Answer(), HasSubstr("GET /held 0"));
    }
    Raw over(port);
    ASSERT_TRUE(over.Send("GET /over HTTP/1.1\r\nHost: x\r\n\r\n"));
    EXPECT_FALSE(over.Readable(300));
    ASSERT_TRUE(held.back()->Send("GET /again HTTP/1.1\r\nHost: x\r\n\r\n"));
    EXPECT_THAT(held.back()->Answer(), HasSubstr("GET /again 0"));
    held.pop_back();
    EXPECT_THAT(over.Answer(), HasSubstr("GET /over 0"));
}

TEST_F(HttpServerTest, AcceptedSocketsSendAnswersWithoutWaitingForADelayedAck) {
    Bind();
    std::atomic<int> noDelay = -1;
    server->OnAccepted([&noDelay](int socket) {
        int value = 0;
        socklen_t size = sizeof value;
        ::getsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &value, &size);
        noDelay = value;
    });
    Serve();
    Raw client(port);
    ASSERT_TRUE(client.Send("GET /n HTTP/1.1\r\nHost: x\r\n\r\n"));
    EXPECT_THAT(client.Answer(), StartsWith("HTTP/1.1 200"));
    EXPECT_EQ(noDelay, 1);
}

} // namespace

} // namespace HttpServerTest
