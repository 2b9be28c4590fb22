// The brisevale_backend executable over raw connections: a request whose client closes its
// sending side after it is still answered (and one it cuts short ends the connection at once),
// and a head with blanks around its framing values is read one way, whichever way its connection
// goes on.
#include "tests/backend/BackendTestSupport.h"
#include "tests/support/TempFolder.h"

#include <arpa/inet.h>
#include <atomic>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>

namespace BackendConnectionsTest {

namespace fs = std::filesystem;

namespace {

using namespace BackendTests;
using ::testing::HasSubstr;
using TestSupport::TempFolder;

class Connection {
public:
    explicit Connection(int port) {
        fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<std::uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        connected_ = ::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    }
    ~Connection() { ::close(fd_); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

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
    // What came until the server closed, or until nothing came for the bound.
    std::string ReadUntilClosed(std::chrono::milliseconds quiet = std::chrono::seconds(12)) {
        while (ReadSome(quiet)) {
        }
        return std::exchange(read_, {});
    }
    // What came until `answers` whole answers came (or the server closed, or it went quiet).
    std::string ReadAnswers(std::size_t answers, bool head = false) {
        std::string_view rest;
        while (Split(read_, head, &rest).size() < answers && ReadSome(std::chrono::seconds(12))) {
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
    bool ReadSome(std::chrono::milliseconds quiet) {
        pollfd p{fd_, POLLIN, 0};
        if (!connected_ || ::poll(&p, 1, static_cast<int>(quiet.count())) <= 0) return false;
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

std::size_t Count(const std::string& text, const std::string& what) {
    std::size_t count = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++count;
    return count;
}

class BackendConnectionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fs::exists(BuiltExecutable("brisevale_backend"))) << "brisevale_backend is not built";
    }
    std::string Log() const { return TestSupport::ReadFile(scratch / "data.log"); }

    TempFolder scratch;
    const fs::path data = scratch / "data";
};

// Each request sent whole on a connection of its own whose sending side is closed right after it
// (the answer is still owed), among a hundred kept-alive clients that go on asking meanwhile:
// each kind the library answers gets every answer, whole, then the close.
TEST_F(BackendConnectionsTest, EveryHalfClosedRequestIsAnsweredAmongAHundredKeptAliveClients) {
    BackendProcess server(data);
    ASSERT_FALSE(server.Url().empty());
    const int port = server.Port();
    const std::string host = "Host: 127.0.0.1\r\n";
    struct Kind {
        const char* name;
        std::string request;
        bool head;
    };
    const Kind kinds[] = {
        {"GET", "GET /half/get HTTP/1.1\r\n" + host + "\r\n", false},
        {"HEAD", "HEAD /half/head HTTP/1.1\r\n" + host + "\r\n", true},
        {"POST with Connection",
         "POST /profile/v1/get HTTP/1.1\r\n" + host + "Connection: keep-alive\r\nContent-Length: 2\r\n\r\n{}",
         false},
        {"chunked POST",
         "POST /profile/v1/get HTTP/1.1\r\n" + host +
             "Transfer-Encoding: chunked\r\n\r\n2\r\n{}\r\n0\r\n\r\n",
         false},
    };
    constexpr int kKeptAlive = 100, kEach = 1000, kSenders = 8;

    std::atomic<bool> done = false;
    std::atomic<int> keptAliveAnswers = 0;
    std::vector<std::thread> keptAlive;
    for (int t = 0; t < 4; ++t)
        keptAlive.emplace_back([&] {
            std::vector<std::unique_ptr<Connection>> clients;
            for (int i = 0; i < kKeptAlive / 4; ++i)
                clients.push_back(std::make_unique<Connection>(port));
            const std::string ask = "GET /kept/alive HTTP/1.1\r\n" + host + "\r\n";
            while (!done)
                for (auto& client : clients) {
                    std::string_view rest;
                    if (client->Send(ask) &&
                        Connection::Split(client->ReadAnswers(1), false, &rest).size() == 1)
                        ++keptAliveAnswers;
                }
        });
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        std::atomic<int> next = 0, answered = 0;
        std::vector<std::string> lost(kSenders);
        std::vector<std::thread> senders;
        for (int t = 0; t < kSenders; ++t)
            senders.emplace_back([&, t] {
                while (next++ < kEach) {
                    Connection client(port);
                    if (!client.Send(kind.request)) continue;
                    client.EndSending();
                    const std::string bytes = client.ReadUntilClosed();
                    std::string_view rest;
                    const auto answers = Connection::Split(bytes, kind.head, &rest);
                    if (answers.size() == 1 && rest.empty() && answers[0].status > 0)
                        ++answered;
                    else if (lost[static_cast<std::size_t>(t)].empty())
                        lost[static_cast<std::size_t>(t)] =
                            bytes.empty() ? "(nothing)" : bytes.substr(0, 200);
                }
            });
        for (auto& sender : senders)
            sender.join();
        std::string firstLost;
        for (const std::string& one : lost)
            if (firstLost.empty()) firstLost = one;
        EXPECT_EQ(answered, kEach) << "one whole answer each, then the close; one lost got: " << firstLost;
    }
    done = true;
    for (auto& thread : keptAlive)
        thread.join();
    EXPECT_GT(keptAliveAnswers, kKeptAlive) << "the kept-alive clients were served meanwhile";
    EXPECT_EQ(server.Stop(), std::optional<int>(0));
}

// A client that closes its sending side within a request's body can never finish it: what the
// connection owes for the requests before it comes whole, and then the close at once, not at the
// request's deadline, whether the end comes with the head or a while after it.
TEST_F(BackendConnectionsTest, ARequestCutShortByAHalfCloseEndsItsConnectionAtOnce) {
    BackendProcess server(data);
    ASSERT_FALSE(server.Url().empty());
    const std::string host = "Host: 127.0.0.1\r\n";
    const std::string before = "GET /cut/before HTTP/1.1\r\n" + host + "\r\n";
    const std::pair<const char*, std::string> cuts[] = {
        {"a length's body", "POST /cut HTTP/1.1\r\n" + host + "Content-Length: 5\r\n\r\n{}"},
        {"a length's body, with Connection",
         "POST /cut HTTP/1.1\r\n" + host + "Connection: keep-alive\r\nContent-Length: 5\r\n\r\n"},
        {"a chunk's data", "POST /cut HTTP/1.1\r\n" + host + "Transfer-Encoding: chunked\r\n\r\n5\r\n{}"},
        {"a chunked body after its head",
         "POST /cut HTTP/1.1\r\n" + host + "Transfer-Encoding: chunked\r\n\r\n"},
    };
    for (const auto& [name, cut] : cuts)
        for (const bool answerOwed : {false, true})
            for (const bool later : {false, true}) {
                SCOPED_TRACE(std::string(name) + (answerOwed ? ", after a request" : "") +
                             (later ? ", ended later" : ""));
                Connection client(server.Port());
                ASSERT_TRUE(client.Send((answerOwed ? before : "") + cut));
                if (later) std::this_thread::sleep_for(std::chrono::milliseconds(50));
                const auto start = std::chrono::steady_clock::now();
                client.EndSending();
                const std::string bytes = client.ReadUntilClosed();
                EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
                std::string_view rest;
                const auto answers = Connection::Split(bytes, false, &rest);
                EXPECT_EQ(answers.size(), answerOwed ? 1u : 0u) << bytes.substr(0, 200);
                EXPECT_TRUE(rest.empty()) << rest.substr(0, 200);
            }
    EXPECT_EQ(server.Stop(), std::optional<int>(0));
}

// RFC 9112 lets a field value have blanks before and after it: a head whose Content-Length or
// Transfer-Encoding has them is framed one way however its connection goes on, alone, asking to
// close, followed by another request or half-closed, and gets one answer in the envelope and one
// log line each time; a value that is wrong whatever its blanks is refused alike on every path.
TEST_F(BackendConnectionsTest, AHeadWithBlanksAroundItsFramingIsAnsweredAlikeOnEveryPath) {
    BackendProcess server(data);
    ASSERT_FALSE(server.Url().empty());
    const std::string host = "Host: 127.0.0.1\r\n";
    struct Row {
        const char* name;
        std::string framing, body;
        int status;
    };
    const std::string chunks = "2\r\n{}\r\n0\r\n\r\n";
    const Row rows[] = {
        {"a space after the length", "Content-Length: 2 \r\n", "{}", 200},
        {"a tab after the length", "Content-Length: 2\t\r\n", "{}", 200},
        {"blanks on both sides of the length", "Content-Length: \t 2\t \r\n", "{}", 200},
        {"a space after chunked", "Transfer-Encoding: chunked \r\n", chunks, 200},
        {"a tab after chunked", "Transfer-Encoding: chunked\t\r\n", chunks, 200},
        {"blanks on both sides of Chunked", "Transfer-Encoding:\tChunked \r\n", chunks, 200},
        {"a length that is no number, with a blank", "Content-Length: 2x \r\n", "{}", 400},
        {"a coding before chunked, with a tab", "Transfer-Encoding: gzip, chunked\t\r\n", chunks, 501},
    };
    enum class Path { Alone, Closing, Pipelined, HalfClosed };
    const std::pair<Path, const char*> paths[] = {
        {Path::Alone, "alone"},
        {Path::Closing, "with Connection: close"},
        {Path::Pipelined, "before another request"},
        {Path::HalfClosed, "half-closed"},
    };
    int number = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::optional<std::string> firstInfo;
        for (const auto& [path, pathName] : paths) {
            SCOPED_TRACE(pathName);
            // A path of its own, so that its log lines are told apart.
            const std::string target = "/blank/" + std::to_string(++number);
            const std::string next = target + "/next";
            std::string request = "POST " + target + " HTTP/1.1\r\n" + host + row.framing;
            if (path == Path::Closing) request += "Connection: close\r\n";
            request += "\r\n" + row.body;
            if (path == Path::Pipelined)
                request += "POST " + next + " HTTP/1.1\r\n" + host + "Content-Length: 2\r\n\r\n{}";
            const bool refused = row.status != 200;
            const std::size_t owed = path == Path::Pipelined && !refused ? 2 : 1;

            Connection client(server.Port());
            ASSERT_TRUE(client.Send(request));
            if (path == Path::HalfClosed) client.EndSending();
            std::string bytes = client.ReadAnswers(owed);
            // Nothing more comes: a connection that goes on stays quiet once the client ends it.
            if (path == Path::Alone || (path == Path::Pipelined && !refused)) client.EndSending();
            bytes += client.ReadUntilClosed();
            std::string_view rest;
            const auto answers = Connection::Split(bytes, false, &rest);
            ASSERT_EQ(answers.size(), owed) << bytes.substr(0, 400);
            EXPECT_TRUE(rest.empty()) << "nothing but whole answers: " << rest.substr(0, 200);
            const Connection::Answer& answer = answers.front();
            EXPECT_EQ(answer.status, row.status) << answer.head;
            EXPECT_THAT(answer.head, HasSubstr("Content-Type: application/json"));
            if (refused || path == Path::Closing) EXPECT_THAT(answer.head, HasSubstr("Connection: close"));
            const auto envelope = JsonText::Read(answer.body);
            ASSERT_TRUE(envelope && envelope->AsObject()) << answer.body.substr(0, 200);
            const Value* info = envelope->AsObject()->Find("errorInfo");
            ASSERT_TRUE(envelope->AsObject()->Find("returnCode") && info && info->AsString())
                << answer.body.substr(0, 200);
            // The same answer on every path (an unknown endpoint's names its path).
            std::string said = *info->AsString();
            if (const std::size_t at = said.find(target); at != std::string::npos)
                said.replace(at, target.size(), "<path>");
            if (!firstInfo) firstInfo = said;
            EXPECT_EQ(said, *firstInfo);
            if (owed == 2) EXPECT_EQ(answers[1].status, 200);

            // The log line is written before the answer goes.
            const std::string log = Log();
            EXPECT_EQ(Count(log, " " + target + " "), 1u) << "one log line";
            EXPECT_EQ(Count(log, next), refused ? 0u : owed - 1) << "the request after it served if it was";
            if (refused) EXPECT_THAT(log, HasSubstr(target + " refused HTTP " + std::to_string(row.status)));
        }
    }
    ProtocolClient client(server.Url());
    EXPECT_EQ(client.Register().ReturnCode(), 0) << "still serving";
    EXPECT_EQ(server.Stop(), std::optional<int>(0));
}

} // namespace

} // namespace BackendConnectionsTest
