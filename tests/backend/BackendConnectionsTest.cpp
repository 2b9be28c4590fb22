// The brisevale_backend executable over raw connections: a request whose client closes its
// sending side after it is still answered (and one it cuts short ends the connection at once),
// and a head with blanks around its framing values is read one way, whichever way its connection
// goes on.
#include "tests/backend/BackendTestSupport.h"
#include "tests/backend/RawClient.h"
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

std::size_t Count(const std::string& text, const std::string& what) {
    std::size_t count = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++count;
    return count;
}

class BackendConnectionsTest : public ExecutableFixture {};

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
            std::vector<std::unique_ptr<RawClient>> clients;
            for (int i = 0; i < kKeptAlive / 4; ++i)
                clients.push_back(std::make_unique<RawClient>(port));
            const std::string ask = "GET /kept/alive HTTP/1.1\r\n" + host + "\r\n";
            while (!done)
                for (auto& client : clients) {
                    std::string_view rest;
                    if (client->Send(ask) &&
                        RawClient::Split(client->ReadAnswers(1), false, &rest).size() == 1)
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
                    RawClient client(port);
                    if (!client.Send(kind.request)) continue;
                    client.EndSending();
                    const std::string bytes = client.ReadUntilQuiet();
                    std::string_view rest;
                    const auto answers = RawClient::Split(bytes, kind.head, &rest);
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
                RawClient client(server.Port());
                ASSERT_TRUE(client.Send((answerOwed ? before : "") + cut));
                if (later) std::this_thread::sleep_for(std::chrono::milliseconds(50));
                const auto start = std::chrono::steady_clock::now();
                client.EndSending();
                const std::string bytes = client.ReadUntilQuiet();
                EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
                std::string_view rest;
                const auto answers = RawClient::Split(bytes, false, &rest);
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

            RawClient client(server.Port());
            ASSERT_TRUE(client.Send(request));
            if (path == Path::HalfClosed) client.EndSending();
            std::string bytes = client.ReadAnswers(owed);
            // Nothing more comes: a connection that goes on stays quiet once the client ends it.
            if (path == Path::Alone || (path == Path::Pipelined && !refused)) client.EndSending();
            bytes += client.ReadUntilQuiet();
            std::string_view rest;
            const auto answers = RawClient::Split(bytes, false, &rest);
            ASSERT_EQ(answers.size(), owed) << bytes.substr(0, 400);
            EXPECT_TRUE(rest.empty()) << "nothing but whole answers: " << rest.substr(0, 200);
            const RawClient::Answer& answer = answers.front();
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
