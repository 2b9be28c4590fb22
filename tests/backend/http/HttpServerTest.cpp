// The server's HTTP layer against clients that a well-behaved one never is: framing that two
// readers could read differently, bodies bounded by what is read and inflated, methods it does not
// serve, many connections at once (spread over the workers) and more than its limit, idle and
// slow clients that hold no worker, clients that never read their answers, and answers that do
// not wait for a delayed ACK.
#include "backend/http/HttpServer.h"

#include "platform/system/Gzip.h"

#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <mutex>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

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
    // With `receiveBuffer`, a client whose kernel takes little of an answer it does not read.
    explicit Raw(int port, bool blocking = true, int receiveBuffer = 0) {
        fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | (blocking ? 0 : SOCK_NONBLOCK), 0);
        if (receiveBuffer > 0) ::setsockopt(fd_, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer);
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
    // Everything until `text` has come (or the server closes): answers sent together.
    std::string Until(std::string_view text) {
        std::string read;
        char buffer[65536];
        while (read.find(text) == std::string::npos && Readable(10'000)) {
            const ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
            if (n <= 0) break;
            read.append(buffer, static_cast<std::size_t>(n));
        }
        return read;
    }
    // Whether the server closed the connection within the wait (nothing more to read).
    bool Closed(int milliseconds = 3'000) {
        char byte;
        return Readable(milliseconds) && ::recv(fd_, &byte, 1, MSG_DONTWAIT) <= 0;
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
        BindWith([](const HttpRequest& request, HttpResponse& response) {
            response.contentType = "text/plain";
            response.body = request.method + " " + request.path + " " + std::to_string(request.body.size());
        });
    }
    // Whether a request for /small is answered with 200 again within two seconds (once the
    // answers held have been let go).
    bool ServesSmallAgain() {
        for (int attempt = 0; attempt < 100; ++attempt) {
            Raw again(port);
            if (again.Send("GET /small HTTP/1.1\r\nHost: x\r\n\r\n") &&
                again.Answer().starts_with("HTTP/1.1 200"))
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }
    // A server with this handler, whose refusals answer "refused: " and the reason.
    void BindWith(HttpServer::Handler handler) {
        server = std::make_unique<HttpServer>(
            limits, std::move(handler),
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

// A head two readers could frame differently is answered and its connection closed before any
// handler runs: what follows it on the connection (here a plain request) is never read as a
// request of its own. Heads that frame one way only are served as before.
TEST_F(HttpServerTest, FramingThatCouldBeReadTwoWaysIsRefusedAndTheConnectionClosed) {
    std::atomic<int> handled = 0;
    std::mutex mutex;
    std::vector<std::string> reasons;
    server = std::make_unique<HttpServer>(
        limits,
        [&](const HttpRequest& request, HttpResponse& response) {
            ++handled;
            response.body = request.method + " " + request.path + " " + std::to_string(request.body.size());
        },
        [&](int, const std::string& reason, const HttpRequest&, HttpResponse& response) {
            std::lock_guard lock(mutex);
            reasons.push_back(reason);
            response.body = "refused: " + reason;
        });
    port = server->Bind("127.0.0.1", 0);
    Serve();
    struct Row {
        const char* name;
        std::string head;
        int status;
        const char* reason;
    };
    const Row rows[] = {
        {"two Content-Length lines that differ",
         "POST /a HTTP/1.1\r\nHost: x\r\nContent-Length: 2\r\nContent-Length: 4\r\n\r\n{}}}", 400,
         "Content-Length lines that differ"},
        {"a space before the colon", "POST /a HTTP/1.1\r\nHost: x\r\nContent-Length : 2\r\n\r\n{}", 400,
         "A header name that is not a token"},
        {"a folded Content-Length", "POST /a HTTP/1.1\r\nHost: x\r\nContent-Length:\r\n 2\r\n\r\n{}", 400,
         "obsolete line folding"},
        {"a folded line of another header",
         "POST /a HTTP/1.1\r\nHost: x\r\nX-Note: b\r\n\tc\r\nContent-Length: 2\r\n\r\n{}", 400,
         "obsolete line folding"},
        {"Content-Length with Transfer-Encoding",
         "POST /a HTTP/1.1\r\nHost: x\r\nContent-Length: 5\r\nTransfer-Encoding: chunked\r\n\r\n0\r\n\r\n",
         400, "Both Content-Length and Transfer-Encoding"},
        {"two Host lines", "GET /a HTTP/1.1\r\nHost: x\r\nHost: y\r\n\r\n", 400, "More than one Host"},
        {"a coding before chunked",
         "POST /a HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: gzip, chunked\r\n\r\n0\r\n\r\n", 501,
         "A transfer coding other than chunked"},
        {"chunked not the last coding",
         "POST /a HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked, identity\r\n\r\n0\r\n\r\n", 400,
         "without chunked as its last coding"},
        {"a Content-Length of 10^18",
         "POST /a HTTP/1.1\r\nHost: x\r\nContent-Length: 1000000000000000000\r\n\r\n", 413, "over the bound"},
    };
    const std::string next = "GET /next HTTP/1.1\r\nHost: x\r\n\r\n";
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        {
            std::lock_guard lock(mutex);
            reasons.clear();
        }
        Raw client(port);
        ASSERT_TRUE(client.Send(row.head + next));
        const auto start = std::chrono::steady_clock::now();
        const std::string answer = client.Answer();
        EXPECT_THAT(answer, StartsWith("HTTP/1.1 " + std::to_string(row.status))) << answer;
        EXPECT_THAT(answer, HasSubstr("Connection: close"));
        EXPECT_THAT(answer, ::testing::Not(HasSubstr("/next")));
        EXPECT_THAT(answer, HasSubstr("refused: "));
        EXPECT_THAT(answer, HasSubstr(row.reason));
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2)) << "answered at once";
        EXPECT_TRUE(client.Closed()) << "the request after it is never read";
        std::lock_guard lock(mutex);
        EXPECT_EQ(reasons.size(), 1u) << "one refusal, so one log line";
    }
    EXPECT_EQ(handled, 0) << "no handler ran for any of them, nor for what followed";

    // One framing however it is read: served, and the connection kept for the next request.
    for (const std::string& head : std::vector<std::string>{
             "POST /b HTTP/1.1\r\nHost: x\r\nContent-Length: 2\r\nContent-Length: 02\r\n\r\n{}",
             "POST /b HTTP/1.1\r\nHost: x\r\nContent-Length:  2\r\nX-Empty:\r\n\r\n{}",
             // Spaces after a colon, however many the head has room for, are no folding.
             "POST /b HTTP/1.1\r\nHost: x\r\nContent-Length:" + std::string(100, ' ') + "2\r\n\r\n{}",
             "POST /b HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: Chunked\r\n\r\n2\r\n{}\r\n0\r\n\r\n"}) {
        SCOPED_TRACE(head);
        Raw client(port);
        ASSERT_TRUE(client.Send(head + next));
        const std::string answers = client.Until("GET /next 0");
        EXPECT_THAT(answers, HasSubstr("POST /b 2"));
        EXPECT_THAT(answers, HasSubstr("GET /next 0"));
    }
}

// A refusal comes after the answers the connection is still owed, in order: a slow request and
// then a head refused, and a whole request and then a chunked body refused once its head had gone
// on to the library.
TEST_F(HttpServerTest, ARefusalAfterWholeRequestsComesAfterTheirAnswers) {
    BindWith([](const HttpRequest& request, HttpResponse& response) {
        if (request.path == "/slow") std::this_thread::sleep_for(std::chrono::milliseconds(300));
        response.body = "answered " + request.path;
    });
    Serve();
    struct Row {
        const char* name;
        std::string requests;
        const char* first;
        const char* refusal;
    };
    const Row rows[] = {
        {"a head without a name after a slow request",
         "POST /slow HTTP/1.1\r\nHost: x\r\nContent-Length: 0\r\n\r\nGET /b HTTP/1.1\r\nHost: x\r\n: "
         "v\r\n\r\n",
         "answered /slow", "HTTP/1.1 400"},
        {"a chunk over the bound after a whole request",
         "GET /first HTTP/1.1\r\nHost: x\r\n\r\n"
         "POST /c HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\n2\r\n{}\r\n200000\r\nxx",
         "answered /first", "HTTP/1.1 413"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Raw client(port);
        ASSERT_TRUE(client.Send(row.requests));
        const std::string answers = client.Until("refused: ");
        const std::size_t first = answers.find(row.first), refusal = answers.find(row.refusal);
        ASSERT_NE(first, std::string::npos) << answers;
        ASSERT_NE(refusal, std::string::npos) << answers;
        EXPECT_LT(first, refusal);
        EXPECT_EQ(answers.find("answered", first + 1), std::string::npos) << "nothing after it was handled";
        EXPECT_TRUE(client.Closed());
    }
}

// A read answered at once is answered by the connection's reader when the library owes nothing on
// that connection (whether it comes in one piece or several), and by the library otherwise:
// either way the answers keep the requests' order and read alike, byte for byte but the date.
// One asking to close is closed after its answer.
TEST_F(HttpServerTest, AnAnswerAtOnceKeepsItsPlaceAndReadsAsTheLibrarysWould) {
    BindWith([](const HttpRequest& request, HttpResponse& response) {
        if (request.path == "/slow") std::this_thread::sleep_for(std::chrono::milliseconds(200));
        response.body = "handled " + request.path;
    });
    server->AnswerAtOnce([](const HttpRequest& request, HttpResponse& response) {
        if (request.path != "/fast") return false;
        response.contentType = "application/json";
        response.headers.emplace_back("X-Read", request.Header("x-device"));
        response.body = "{\"fast\":" + request.body + "}";
        return true;
    });
    Serve();
    const std::string fast = "POST /fast HTTP/1.1\r\nHost: x\r\nX-Device: d-1\r\nContent-Length: 2\r\n\r\n{}";
    const std::string slow = "POST /slow HTTP/1.1\r\nHost: x\r\nContent-Length: 0\r\n\r\n";
    // The answer without its Date line.
    const auto undated = [](std::string answer) {
        const std::size_t date = answer.find("\r\nDate: ");
        if (date != std::string::npos) answer.erase(date, answer.find("\r\n", date + 2) - date);
        return answer;
    };
    const std::string expected = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nX-Read: d-1\r\n"
                                 "Content-Length: 11\r\n\r\n{\"fast\":{}}";
    Raw client(port);
    // Alone on a quiet connection: the reader's own.
    ASSERT_TRUE(client.Send(fast));
    const std::string alone = client.Answer();
    EXPECT_THAT(alone, HasSubstr("\r\nDate: "));
    EXPECT_EQ(undated(alone), expected);
    // Its head and its body apart, as many clients send them: the same.
    ASSERT_TRUE(client.Send(fast.substr(0, fast.size() - 2)));
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    ASSERT_TRUE(client.Send(fast.substr(fast.size() - 2)));
    EXPECT_EQ(undated(client.Answer()), expected);
    // Behind a slow request in the same segment, and sent while the slow one is handled: after it.
    ASSERT_TRUE(client.Send(slow + fast));
    std::string behind = client.Until("{\"fast\":{}}");
    EXPECT_THAT(behind, StartsWith("HTTP/1.1 200 OK"));
    ASSERT_NE(behind.find("handled /slow"), std::string::npos) << behind;
    const std::string second = behind.substr(behind.find("handled /slow") + 13);
    EXPECT_EQ(undated(second), expected);
    ASSERT_TRUE(client.Send(slow));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ASSERT_TRUE(client.Send(fast));
    behind = client.Until("{\"fast\":{}}");
    EXPECT_LT(behind.find("handled /slow"), behind.find("{\"fast\":{}}")) << behind;
    // Asked to close: answered, then closed.
    ASSERT_TRUE(
        client.Send("POST /fast HTTP/1.1\r\nHost: x\r\nConnection: close\r\nContent-Length: 2\r\n\r\n{}"));
    const std::string last = client.Answer();
    EXPECT_THAT(last, HasSubstr("{\"fast\":{}}"));
    EXPECT_THAT(last, HasSubstr("Connection: close"));
    EXPECT_TRUE(client.Closed());
}

// A request its connection's reader hands to the handlers itself is bounded as the library's are,
// by the client's sending and not the server's work: one whose handler runs past its deadline (a
// write it applies, say) is still answered. A client that leaves while its request is handled
// costs nothing but that request: the server serves on.
TEST_F(HttpServerTest, ARequestWhoseHandlerOutlastsItsDeadlineIsStillAnswered) {
    limits.requestDeadline = std::chrono::milliseconds(300);
    BindWith([](const HttpRequest& request, HttpResponse& response) {
        if (request.path == "/stuck") std::this_thread::sleep_for(std::chrono::milliseconds(1'500));
        if (request.path == "/slow") std::this_thread::sleep_for(std::chrono::milliseconds(100));
        response.body = "handled " + request.path;
    });
    server->AnswerAtOnce([](const HttpRequest&, HttpResponse&) { return false; });
    Serve();
    {
        Raw leaving(port);
        ASSERT_TRUE(leaving.Send("POST /slow HTTP/1.1\r\nHost: x\r\nContent-Length: 0\r\n\r\n"));
    }
    Raw stuck(port);
    ASSERT_TRUE(stuck.Send("POST /stuck HTTP/1.1\r\nHost: x\r\nContent-Length: 0\r\n\r\n"));
    Raw next(port);
    ASSERT_TRUE(next.Send("POST /next HTTP/1.1\r\nHost: x\r\nContent-Length: 0\r\n\r\n"));
    EXPECT_THAT(next.Answer(), HasSubstr("handled /next"));
    EXPECT_THAT(stuck.Answer(), HasSubstr("handled /stuck"));
}

// A connection whose reads are all answered at once is busy, not idle: it is not cut at the idle
// timeout while it reads, and is once it stops.
TEST_F(HttpServerTest, AConnectionAnsweredAtOnceIsCutOnlyOnceItIsIdle) {
    limits.idleTimeout = std::chrono::milliseconds(300);
    Bind();
    server->AnswerAtOnce([](const HttpRequest&, HttpResponse& response) {
        response.body = "at once";
        return true;
    });
    Serve();
    Raw client(port);
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(1'200);
    int answered = 0;
    while (std::chrono::steady_clock::now() < until) {
        ASSERT_TRUE(client.Send("GET /n HTTP/1.1\r\nHost: x\r\n\r\n"));
        const std::string answer = client.Answer();
        ASSERT_THAT(answer, HasSubstr("at once")) << "after " << answered << " answers";
        ++answered;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_TRUE(client.Closed(3'000)) << "cut once idle";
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
        // 256 MiB announced in chunks; the server answers and closes long before.
        while (sent < (256u << 20) && !chunked.Readable(0) && chunked.Send(chunk))
            sent += 0x10000;
        const std::string answer = chunked.Answer();
        EXPECT_THAT(answer, StartsWith("HTTP/1.1 413")) << answer;
        EXPECT_THAT(answer, HasSubstr("refused: The request body is over the bound"));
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

// Connections that come in a burst are spread over the workers, each to the one holding the
// fewest: otherwise whichever worker wakes first takes most of them and bounds them all. A
// request answered at once runs on the worker that holds its connection.
TEST_F(HttpServerTest, ConnectionsThatComeTogetherAreSpreadEvenlyOverTheWorkers) {
    limits.workers = 4;
    Bind();
    std::mutex mutex;
    std::map<std::thread::id, int> connectionsOf;
    server->AnswerAtOnce([&](const HttpRequest&, HttpResponse& response) {
        std::lock_guard lock(mutex);
        ++connectionsOf[std::this_thread::get_id()];
        response.body = "at once";
        return true;
    });
    // All of them wait in the listen queue before the server takes any.
    std::vector<std::unique_ptr<Raw>> clients;
    for (int i = 0; i < 12; ++i)
        clients.push_back(std::make_unique<Raw>(port));
    Serve();
    for (auto& client : clients) {
        ASSERT_TRUE(client->Send("GET /n HTTP/1.1\r\nHost: x\r\n\r\n"));
        ASSERT_THAT(client->Answer(), HasSubstr("at once"));
    }
    std::vector<int> counts;
    for (const auto& [thread, count] : connectionsOf)
        counts.push_back(count);
    EXPECT_THAT(counts, ::testing::ElementsAre(3, 3, 3, 3));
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

// A request's deadline runs from its first byte, not from its request line: a line trickled a
// byte at a time, on a new connection or a kept-alive one, is cut at the deadline, while a
// connection that sends nothing keeps to the idle timeout.
TEST_F(HttpServerTest, ARequestIsBoundedFromItsFirstByte) {
    limits.requestDeadline = std::chrono::milliseconds(300);
    limits.idleTimeout = std::chrono::seconds(20);
    Start();
    Raw quiet(port);
    const auto trickleIsCut = [](Raw& client) {
        const std::string line = "GET /a-request-line-that-never-ends";
        const auto start = std::chrono::steady_clock::now();
        for (std::size_t i = 0; std::chrono::steady_clock::now() - start < std::chrono::seconds(3); ++i) {
            if (client.Readable(0) || !client.Send(line.substr(i % line.size(), 1))) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(40));
        }
        return client.Closed(0);
    };
    Raw fresh(port);
    EXPECT_TRUE(trickleIsCut(fresh)) << "a new connection's first request line";
    Raw kept(port);
    ASSERT_TRUE(kept.Send("GET /first HTTP/1.1\r\nHost: x\r\n\r\n"));
    ASSERT_THAT(kept.Answer(), HasSubstr("GET /first 0"));
    EXPECT_TRUE(trickleIsCut(kept)) << "a kept-alive connection's next request line";

    ASSERT_TRUE(quiet.Send("GET /quiet HTTP/1.1\r\nHost: x\r\n\r\n"));
    EXPECT_THAT(quiet.Answer(), HasSubstr("GET /quiet 0")) << "idle, and never cut by the request deadline";
}

// With every slot taken and a client waiting, the oldest idle connection makes room for it, then
// the oldest still sending its request; a request being handled is never cut for room, so a
// client waits while every slot is busy.
TEST_F(HttpServerTest, WhenEverySlotIsTakenTheOldestIdleConnectionMakesRoom) {
    limits.maxConnections = 4;
    limits.workers = 2;
    limits.requestDeadline = std::chrono::seconds(20);
    limits.idleTimeout = std::chrono::seconds(20);
    std::mutex mutex;
    std::condition_variable released;
    bool release = false;
    server = std::make_unique<HttpServer>(
        limits,
        [&](const HttpRequest& request, HttpResponse& response) {
            if (request.path == "/busy") {
                std::unique_lock lock(mutex);
                released.wait_for(lock, std::chrono::seconds(5), [&] { return release; });
            }
            response.body = request.method + " " + request.path;
        },
        [](int, const std::string&, const HttpRequest&, HttpResponse&) {});
    port = server->Bind("127.0.0.1", 0);
    // Each client below is taken before the next comes, so that only the one meant waits.
    std::atomic<int> accepted = 0;
    server->OnAccepted([&accepted](int) { ++accepted; });
    Serve();
    const auto taken = [&accepted](int count) {
        for (int i = 0; i < 500 && accepted < count; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return accepted >= count;
    };
    const auto served = [](Raw& client, const std::string& path) {
        return client.Send("GET " + path + " HTTP/1.1\r\nHost: x\r\n\r\n") &&
               client.Answer().find("GET " + path) != std::string::npos;
    };
    const auto slow = [](Raw& client) { return client.Send("GET /slow HTTP/1.1\r\nHost: x\r\n"); };
    // The oldest is one still sending its head; the idle ones go first all the same.
    Raw b(port);
    ASSERT_TRUE(slow(b));
    ASSERT_TRUE(taken(1));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    Raw a(port), c(port);
    // The server counts a connection idle from when the library says its answer went, which can
    // come a little after the client has read it: each is given the time to be counted so.
    ASSERT_TRUE(served(a, "/a"));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ASSERT_TRUE(served(c, "/c"));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    Raw d(port);
    ASSERT_TRUE(slow(d));
    ASSERT_TRUE(taken(4));
    {
        Raw over(port);
        EXPECT_TRUE(served(over, "/over")) << "room was made";
        EXPECT_TRUE(a.Closed()) << "the oldest idle one";
        EXPECT_FALSE(c.Readable(0));
        EXPECT_FALSE(b.Readable(0));
    }
    ASSERT_TRUE(slow(c));
    {
        Raw e(port);
        ASSERT_TRUE(slow(e)) << "every slot sending a head now";
        ASSERT_TRUE(taken(6));
        Raw over(port);
        EXPECT_TRUE(served(over, "/over")) << "room was made";
        EXPECT_TRUE(b.Closed()) << "the oldest still sending its head";
        EXPECT_FALSE(c.Readable(0));
        EXPECT_FALSE(d.Readable(0));
    }
    // The two still sending make room for requests that are handled; with every slot handling
    // one, a client waits (in the kernel's queue) until one ends.
    std::vector<std::unique_ptr<Raw>> busy;
    for (int i = 0; i < 4; ++i) {
        busy.push_back(std::make_unique<Raw>(port));
        ASSERT_TRUE(busy.back()->Send("GET /busy HTTP/1.1\r\nHost: x\r\n\r\n"));
    }
    ASSERT_TRUE(taken(11));
    Raw over(port);
    ASSERT_TRUE(over.Send("GET /over HTTP/1.1\r\nHost: x\r\n\r\n"));
    EXPECT_FALSE(over.Readable(500));
    EXPECT_TRUE(c.Closed(0));
    EXPECT_TRUE(d.Closed(0));
    {
        std::lock_guard lock(mutex);
        release = true;
    }
    released.notify_all();
    for (auto& client : busy)
        EXPECT_THAT(client->Answer(), HasSubstr("GET /busy"));
    EXPECT_THAT(over.Answer(), HasSubstr("GET /over"));
}

// Out of descriptors below its bound on connections, the server still serves the client that
// waits: the oldest idle connection is closed to make room for it, and the failed accepts are
// logged once for each burst of them.
TEST_F(HttpServerTest, AcceptsThatFailForWantOfDescriptorsAreLoggedOnceAndIdleConnectionsMakeRoom) {
    limits.workers = 2;
    limits.idleTimeout = std::chrono::seconds(20);
    Bind();
    std::mutex mutex;
    std::vector<std::string> notes;
    server->OnNote([&](bool trouble, const std::string& line) {
        std::lock_guard lock(mutex);
        if (trouble && line.starts_with("Accepting a connection failed")) notes.push_back(line);
    });
    std::atomic<int> accepted = 0;
    server->OnAccepted([&accepted](int) { ++accepted; });
    Serve();
    rlimit before{};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &before), 0);
    for (int burst = 1; burst <= 2; ++burst) {
        SCOPED_TRACE(burst);
        std::vector<std::unique_ptr<Raw>> idle;
        for (int i = 0; i < 3; ++i) {
            idle.push_back(std::make_unique<Raw>(port));
            for (int wait = 0; wait < 500 && accepted < (burst - 1) * 4 + i + 1; ++wait)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        // The client's socket is made first; then no descriptor is left below the limit.
        const int honest = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        ASSERT_GE(honest, 0);
        int lowestFree = 0;
        while (::fcntl(lowestFree, F_GETFD) != -1)
            ++lowestFree;
        rlimit low = before;
        low.rlim_cur = static_cast<rlim_t>(lowestFree);
        ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &low), 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<std::uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        const bool connected = ::connect(honest, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
        const std::string request = "GET /honest HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n";
        const bool sent = connected && ::send(honest, request.data(), request.size(), MSG_NOSIGNAL) ==
                                           static_cast<ssize_t>(request.size());
        std::string answer;
        char buffer[4096];
        pollfd readable{honest, POLLIN, 0};
        while (sent && ::poll(&readable, 1, 5'000) > 0) {
            const ssize_t n = ::recv(honest, buffer, sizeof buffer, 0);
            if (n <= 0) break;
            answer.append(buffer, static_cast<std::size_t>(n));
        }
        ::setrlimit(RLIMIT_NOFILE, &before);
        ::close(honest);
        EXPECT_THAT(answer, HasSubstr("GET /honest")) << "served";
        EXPECT_TRUE(idle.front()->Readable(2'000) && idle.front()->Answer().empty())
            << "the oldest idle connection closed to make room";
        std::lock_guard lock(mutex);
        EXPECT_EQ(notes.size(), static_cast<std::size_t>(burst)) << "one line for each burst";
    }
    ASSERT_FALSE(notes.empty());
    EXPECT_THAT(notes.front(), HasSubstr("Too many open files"));
}

// The answers not yet taken are bounded, and clients that read are served while the bound is
// full: each request served past it costs the connection whose client has left its answer
// untaken longest, never a client that took nothing only for a moment. One connection holds one
// answer at a time, however many it asked for; those not needed for room are left whole.
TEST_F(HttpServerTest, PastTheBoundOnAnswersNotTakenTheLongestUntakenMakeRoomForClientsThatRead) {
    limits.maxHeldAnswerBytes = 4u << 20;
    // A client that took nothing for an eighth of it (a second at most) has left its answer.
    limits.writeTimeout = std::chrono::milliseconds(4'000);
    const auto left = std::chrono::milliseconds(700);
    constexpr std::size_t kBig = 2u << 20;
    std::atomic<int> handled = 0;
    server = std::make_unique<HttpServer>(
        limits,
        [&](const HttpRequest& request, HttpResponse& response) {
            ++handled;
            response.body = request.path == "/big" ? std::string(kBig, 'b') : "small";
        },
        [](int, const std::string& reason, const HttpRequest&, HttpResponse& response) {
            response.body = "refused: " + reason;
        });
    port = server->Bind("127.0.0.1", 0);
    // Small kernel buffers on both ends: an answer not read stalls at once, held by the server.
    server->OnAccepted([](int socket) {
        const int small = 4096;
        ::setsockopt(socket, SOL_SOCKET, SO_SNDBUF, &small, sizeof small);
    });
    Serve();
    const auto unreadClient = [&] {
        auto client = std::make_unique<Raw>(port, true, 4096);
        std::string requests;
        for (int r = 0; r < 3; ++r)
            requests += "GET /big HTTP/1.1\r\nHost: x\r\n\r\n";
        EXPECT_TRUE(client->Send(requests));
        EXPECT_TRUE(client->Readable(5'000)) << "its answer began";
        return client;
    };
    const auto ask = [&] {
        Raw reader(port);
        EXPECT_TRUE(reader.Send("GET /small HTTP/1.1\r\nHost: x\r\n\r\n"));
        return reader.Answer();
    };
    // Two clients that ask for three big answers each and read none hold the bound whole.
    std::vector<std::unique_ptr<Raw>> unread;
    unread.push_back(unreadClient());
    unread.push_back(unreadClient());
    EXPECT_EQ(handled, 2) << "one answer at a time on each";
    {
        const std::string answer = ask();
        EXPECT_THAT(answer, StartsWith("HTTP/1.1 503")) << "none has left its answer yet";
        EXPECT_THAT(answer, HasSubstr("Retry-After: 1"));
        EXPECT_THAT(answer, HasSubstr("refused: The server holds too many answers not yet taken"));
    }
    std::this_thread::sleep_for(left);
    // A third that will not read is served at the cost of the first; a reader then at the cost of
    // the second, as the third only just stalled.
    unread.push_back(unreadClient());
    {
        const std::string answer = ask();
        EXPECT_THAT(answer, StartsWith("HTTP/1.1 200")) << answer.substr(0, 200);
        EXPECT_THAT(answer, HasSubstr("small"));
    }
    EXPECT_EQ(handled, 4);
    // Read at last: the two cut end short; the third was never needed and its three answers come
    // whole.
    std::vector<std::size_t> read;
    for (auto& client : unread) {
        std::size_t got = 0;
        char buffer[65536];
        while (got < 3 * kBig && client->Readable(2'000)) {
            const ssize_t n = ::recv(client->Fd(), buffer, sizeof buffer, 0);
            if (n <= 0) break;
            got += static_cast<std::size_t>(n);
        }
        read.push_back(got);
    }
    EXPECT_LT(read[0], kBig);
    EXPECT_LT(read[1], kBig);
    EXPECT_GE(read[2], 3 * kBig) << "left whole";
    EXPECT_TRUE(ServesSmallAgain());
}

// A burst of requests is taken on before any of their answers is sent: the bound counts each
// answer as its handler makes it, so the requests after those that filled it are refused.
TEST_F(HttpServerTest, ABurstOfRequestsHoldsNoMoreAnswersThanTheBound) {
    limits.maxHeldAnswerBytes = 4u << 20;
    limits.handlers = 1;
    constexpr std::size_t kBig = 2u << 20;
    std::atomic<int> handled = 0;
    BindWith([&](const HttpRequest&, HttpResponse& response) {
        ++handled;
        response.body = std::string(kBig, 'b');
    });
    server->OnAccepted([](int socket) {
        const int small = 4096;
        ::setsockopt(socket, SOL_SOCKET, SO_SNDBUF, &small, sizeof small);
    });
    Serve();
    std::vector<std::unique_ptr<Raw>> unread;
    for (int i = 0; i < 8; ++i)
        unread.push_back(std::make_unique<Raw>(port, true, 4096));
    for (auto& client : unread)
        ASSERT_TRUE(client->Send("GET /big HTTP/1.1\r\nHost: x\r\n\r\n"));
    int refused = 0;
    for (auto& client : unread) {
        ASSERT_TRUE(client->Readable(5'000));
        char head[16] = {};
        ASSERT_GT(::recv(client->Fd(), head, sizeof head - 1, 0), 0);
        refused += std::string_view(head).starts_with("HTTP/1.1 503") ? 1 : 0;
    }
    EXPECT_EQ(handled, 2);
    EXPECT_EQ(refused, 6);
}

// Answers the connections' readers wrote themselves and the clients do not take count with the
// library's: past the bound the longest untaken makes room for a client that reads, and such an
// answer not taken within the write timeout is cut (its connection is not idle) and let go.
TEST_F(HttpServerTest, AnswersAtOnceNotTakenAreBoundedAndCutAtTheWriteTimeout) {
    // Over what the kernel's buffers take of an answer a client does not read, by far.
    constexpr std::size_t kBig = 12u << 20;
    limits.maxHeldAnswerBytes = 2u << 20;
    limits.writeTimeout = std::chrono::milliseconds(1'000);
    Bind();
    std::atomic<int> answered = 0;
    server->AnswerAtOnce([&](const HttpRequest& request, HttpResponse& response) {
        ++answered;
        response.body = request.path == "/big" ? std::string(kBig, 'b') : "small";
        return true;
    });
    Serve();
    {
        Raw unread(port, true, 4096);
        ASSERT_TRUE(unread.Send("GET /big HTTP/1.1\r\nHost: x\r\n\r\n"));
        ASSERT_TRUE(unread.Readable(5'000)) << "its answer began";
        // Long enough untaken to be taken for one that left.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        Raw reader(port);
        ASSERT_TRUE(reader.Send("GET /small HTTP/1.1\r\nHost: x\r\n\r\n"));
        const std::string answer = reader.Answer();
        EXPECT_THAT(answer, StartsWith("HTTP/1.1 200")) << answer.substr(0, 200);
        EXPECT_EQ(answered, 2);
        EXPECT_LT(unread.Answer().size(), kBig) << "it made room, cut short";
    }
    // Past the write timeout an answer not taken is cut: read now, it ends short.
    Raw unread(port, true, 4096);
    ASSERT_TRUE(unread.Send("GET /big HTTP/1.1\r\nHost: x\r\n\r\n"));
    ASSERT_TRUE(unread.Readable(5'000)) << "its answer began";
    std::this_thread::sleep_for(std::chrono::milliseconds(1'800));
    EXPECT_LT(unread.Answer().size(), kBig) << "cut before it was taken whole";
    EXPECT_TRUE(ServesSmallAgain());
}

// Many clients that ask for big answers and never read them, on a server whose work for them
// is slow (as a sanitizer build is): the clients that read wait behind none of that work, every
// call of theirs is answered, and a write the handler applied is acknowledged however long the
// server itself took to come to it.
TEST_F(HttpServerTest, ClientsThatReadAreServedBesideASlowBurstThatDoesNot) {
    constexpr int kBurst = 400;
    constexpr auto kBurstWork = std::chrono::milliseconds(80); // each big answer's making
    constexpr std::size_t kBig = 256u << 10;
    // The burst's work in all: 400 x 80 ms over 16 handler threads, 2 s, past both timeouts.
    limits.requestDeadline = std::chrono::milliseconds(1'000);
    limits.writeTimeout = std::chrono::milliseconds(1'000);
    std::atomic<int> applied = 0;
    BindWith([&](const HttpRequest& request, HttpResponse& response) {
        if (request.path == "/big") {
            std::this_thread::sleep_for(kBurstWork);
            response.body = std::string(kBig, 'b');
        } else if (request.path == "/write") {
            response.body = "applied " + std::to_string(++applied);
        } else {
            response.body = "nonce";
        }
    });
    server->OnAccepted([](int socket) {
        const int small = 4096;
        ::setsockopt(socket, SOL_SOCKET, SO_SNDBUF, &small, sizeof small);
    });
    Serve();
    const auto whole = [](const std::string& answer, std::string_view body) {
        return answer.starts_with("HTTP/1.1 200") && answer.ends_with(body);
    };
    // Connected and served once before the burst, as players already playing are.
    std::vector<std::unique_ptr<Raw>> honest;
    for (int i = 0; i < 4; ++i) {
        honest.push_back(std::make_unique<Raw>(port));
        ASSERT_TRUE(honest.back()->Send("POST /nonce HTTP/1.1\r\nHost: x\r\nContent-Length: 0\r\n\r\n"));
        ASSERT_TRUE(whole(honest.back()->Answer(), "nonce"));
    }
    std::vector<std::unique_ptr<Raw>> burst;
    for (int i = 0; i < kBurst; ++i) {
        burst.push_back(std::make_unique<Raw>(port, true, 4096));
        ASSERT_TRUE(burst.back()->Send(std::string("GET /big HTTP/1.1\r\nHost: x\r\n\r\n") +
                                       "GET /big HTTP/1.1\r\nHost: x\r\n\r\n" +
                                       "GET /big HTTP/1.1\r\nHost: x\r\n\r\n"));
    }
    {
        // A player who connects only now: a call's answer is small, and does not wait for the reads.
        Raw fresh(port);
        const auto asked = std::chrono::steady_clock::now();
        ASSERT_TRUE(fresh.Send("POST /nonce HTTP/1.1\r\nHost: x\r\nContent-Length: 0\r\n\r\n"));
        EXPECT_TRUE(whole(fresh.Answer(), "nonce"));
        EXPECT_LT(std::chrono::steady_clock::now() - asked, std::chrono::milliseconds(750));
    }
    std::atomic<int> calls = 0, unanswered = 0, acknowledged = 0;
    std::atomic<long> slowestWriteMs = 0;
    std::vector<std::thread> players;
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(2'500);
    for (auto& client : honest)
        players.emplace_back([&, raw = client.get()] {
            while (std::chrono::steady_clock::now() < until) {
                const auto asked = std::chrono::steady_clock::now();
                const std::string write =
                    raw->Send("POST /write HTTP/1.1\r\nHost: x\r\nContent-Length: 0\r\n\r\n") ? raw->Answer()
                                                                                              : std::string();
                const long took = static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                                        std::chrono::steady_clock::now() - asked)
                                                        .count());
                for (long seen = slowestWriteMs;
                     took > seen && !slowestWriteMs.compare_exchange_weak(seen, took);) {
                }
                const bool written =
                    write.starts_with("HTTP/1.1 200") && write.find("applied ") != std::string::npos;
                acknowledged += written ? 1 : 0;
                const bool nonce =
                    raw->Send("POST /nonce HTTP/1.1\r\nHost: x\r\nContent-Length: 0\r\n\r\n") &&
                    whole(raw->Answer(), "nonce");
                const bool read = raw->Send("GET /big HTTP/1.1\r\nHost: x\r\n\r\n") &&
                                  whole(raw->Answer(), std::string(kBig, 'b'));
                calls += 3;
                unanswered += (written ? 0 : 1) + (nonce ? 0 : 1) + (read ? 0 : 1);
                if (!written || !nonce || !read) return; // its connection is gone
            }
        });
    for (std::thread& player : players)
        player.join();
    EXPECT_GT(calls, 12);
    EXPECT_EQ(unanswered, 0) << "of " << calls << " calls";
    EXPECT_EQ(acknowledged, applied) << "every applied write is answered";
    EXPECT_LT(slowestWriteMs, 750) << "a write waited behind the burst's work";
    // Before the handler's counter goes: the burst's answers are still being made.
    server->Stop();
    serving.join();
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
