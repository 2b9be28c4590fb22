// The brisevale_backend executable over loopback: hostile clients get clear answers and the
// server keeps serving, its state survives a restart and a kill in the middle of a save, and it
// ends cleanly on a signal.
#include "backend/service/BackendState.h"
#include "backend/storage/StateStore.h"
#include "tests/backend/BackendTestSupport.h"
#include "tests/backend/RawClient.h"
#include "tests/support/TempFolder.h"

#include <arpa/inet.h>
#include <atomic>
#include <condition_variable>
#include <fstream>
#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <mutex>
#include <netinet/in.h>
#include <set>
#include <sys/socket.h>
#include <sys/stat.h>

namespace BackendExecutableTest {

namespace fs = std::filesystem;

namespace {

using namespace BackendTests;
using ::testing::HasSubstr;
using TestSupport::TempFolder;

// Reads the state from the data folder itself, not through the server, so a test can check what
// has reached the disk. It is called both on a folder whose server is still running and after the
// server has ended. An empty result comes with its reason in error, which the callers print.
std::optional<Backend::BackendState> ReadState(const fs::path& dataDir, std::string& error) {
    return ReadStoredState(dataDir, error);
}

// A raw connection to the server, for what a well-behaved client never sends.
// The head of a POST declaring a body over the server's bound, and the answer read to its end.
ProtocolClient::Reply OversizedHead(int port, const std::string& path) {
    RawClient connection(port);
    ProtocolClient::Reply reply;
    // The declared length is 2u << 20 = 2097152 bytes, twice the 1048576 named in the refusal.
    // Only the head is sent, so the whole answer has to come from the declaration alone.
    if (!connection.Send("POST " + path +
                         " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n"
                         "Content-Length: " +
                         std::to_string(2u << 20) + "\r\n\r\n"))
        return reply;
    const std::string answer = connection.ReadUntilClosed(std::chrono::seconds(5));
    const auto headEnd = answer.find("\r\n\r\n");
    // rfind with position 0 can match only at the start, so this asks whether the answer begins
    // with a status line. Without that, or without the blank line that ends a head, the reply goes
    // back as it was built.
    if (answer.rfind("HTTP/1.1 ", 0) != 0 || headEnd == std::string::npos) return reply;
    // "HTTP/1.1 " is nine characters long, so atoi starts on the status digits and stops at the
    // space after them: "HTTP/1.1 413 ..." gives 413.
    reply.status = std::atoi(answer.c_str() + 9);
    reply.body = answer.substr(headEnd + 4);
    // A body that is no JSON object leaves json untouched, while status and body are still filled
    // in for the failure messages.
    if (auto parsed = JsonText::Read(reply.body); parsed && parsed->AsObject())
        reply.json = *parsed->AsObject();
    return reply;
}

class BackendExecutableTest : public ExecutableFixture {};

TEST_F(BackendExecutableTest, HostileClientsGetClearAnswersAndTheServerKeepsServing) {
    BackendProcess server(data);
    // MatchesRegex has to match the whole string, so the URL is the loopback address and a port
    // with nothing after it.
    ASSERT_THAT(server.Url(), ::testing::MatchesRegex("http://127\\.0\\.0\\.1:[0-9]+"));
    ProtocolClient client(server.Url());
    ASSERT_EQ(client.Register().ReturnCode(), 0);

    // Body and signature are made once and kept, so that the very same bytes can go out twice. The
    // first sending returns 0, and the table's third case sends them again and expects -11.
    const std::string path = "/profile/v1/inbox/get";
    const std::string body = JsonText::Write(Value(client.Body()));
    const std::string signature = client.SignatureOf(path, body);
    struct Case {
        const char* name;
        std::function<ProtocolClient::Reply()> send;
        int status;
        int returnCode;
        const char* errorInfo;
    };
    // The requests are lambdas so that each is built and signed when its turn comes in the loop,
    // not while the table is filled. They hold client, server, path, body and signature by
    // reference, so those must outlive the table.
    const std::vector<Case> cases{
        {"missing signature",
         [&] { return client.Post(path, JsonText::Write(Value(client.Body())), std::nullopt, false); }, 200,
         -10, "Missing signature"},
        {"bad signature", [&] { return client.Post(path, Hashtable{}, std::string("not-the-uid")); }, 200,
         -10, "Signature mismatch"},
        {"a signed request sent again", [&] { return client.Send(path, body, signature); }, 200, -11,
         "Invalid nonce"},
        // Only the head: the answer comes before any body is read, and a client still sending a
        // body the server will never read may see its connection reset before the answer.
        {"oversized body", [&] { return OversizedHead(server.Port(), path); }, 413, -7,
         "The request body is over 1048576 bytes"},
        {"malformed JSON", [&] { return client.Post(path, std::string("{\"nonceValue\":")); }, 200, -7,
         "The body is no JSON object"},
        {"unknown path", [&] { return client.Post("/no/such/endpoint", Hashtable{}); }, 200, -1000,
         "Unknown endpoint: /no/such/endpoint"},
    };
    // The replayed request is sent once first, so the second time it is a replay.
    ASSERT_EQ(client.Send(path, body, signature).ReturnCode(), 0);
    // A refusal shows in two numbers. Five of the six cases come back as HTTP 200 with a negative
    // returnCode, and only the oversized body has an HTTP status of its own, 413 beside -7, so
    // both are compared.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ProtocolClient::Reply reply = c.send();
        EXPECT_EQ(reply.status, c.status);
        EXPECT_EQ(reply.ReturnCode(), c.returnCode) << reply.body.substr(0, 300);
        EXPECT_EQ(reply.ErrorInfo(), c.errorInfo);
        // An honest signed call follows each case on the same client. It would fail if a refused
        // request had upset the client's place in the nonce sequence, so the cases cannot hide
        // damage done by the one before.
        EXPECT_EQ(client.Post(path, Hashtable{}).ReturnCode(), 0) << "still serving, nonce in hand";
    }
    // The server is still running here: the stored state must be readable from outside while it is
    // in use.
    std::string error;
    EXPECT_TRUE(ReadState(data, error)) << error;
    // One line per request, never a secret or a signature.
    const std::string log = Log();
    EXPECT_THAT(log,
                HasSubstr(" Info /devices/v1/create-or-update mode DeviceRegistration returnCode 0 took "));
    EXPECT_THAT(log, HasSubstr(" Info /profile/v1/inbox/get mode Device returnCode -11 took "));
    EXPECT_THAT(log, HasSubstr("refused HTTP 413"));
    EXPECT_THAT(log, ::testing::Not(HasSubstr(SharedSecret)));
    // The match is case-sensitive. The malformed body sent above contains nonceValue and the
    // replay's error text is "Invalid nonce", so a log line that quoted either would fail here.
    EXPECT_THAT(log, ::testing::Not(HasSubstr("nonce")));
    EXPECT_EQ(server.Stop(), std::optional<int>(0));
}

// Heads the server's own reader refuses before the HTTP library reads them: each gets one
// answer in the envelope, one log line and the closed connection, and the request sent after it
// on the connection is never served (a line without a name once ended the head inside the
// library, so the lines after it were served as a request of their own).
TEST_F(BackendExecutableTest, EveryHeadItRefusesGetsOneEnvelopeOneLogLineAndTheClose) {
    BackendProcess server(data);
    ASSERT_FALSE(server.Url().empty());
    struct Row {
        const char* name;
        std::string request;
        int status;
        std::string errorInfo;
    };
    const std::string host = "Host: 127.0.0.1\r\n";
    // Most rows carry this second request in the same bytes, right behind the head to be refused.
    // Nothing else in the test asks for /next, so its absence from the log at the end shows that
    // none of the trailing requests was served.
    const std::string next = "POST /next HTTP/1.1\r\n" + host + "Content-Length: 2\r\n\r\n{}";
    const std::string over = "The request body is over 1048576 bytes";
    std::string shortLines;
    // Each line is five bytes, so 12'000 of them come to 60000 bytes. That is less than the 70'000
    // characters used to exceed the head's bound, which leaves the number of lines as the reason
    // for this row's refusal.
    for (int i = 0; i < 12'000; ++i)
        shortLines += "a:b\r\n";
    // A NUL is added as std::string(1, '\0') because inside a plain literal it would end the text
    // there. "\x01" and "b" are two literals because a hex escape would take the b as one more
    // digit. The chunk size 200000 is hexadecimal, 2097152 bytes, twice the body bound.
    const std::vector<Row> rows{
        {"a line with an empty name", "GET /a HTTP/1.1\r\n" + host + ": v\r\n\r\n" + next, 400,
         "A header line without a name (HTTP 400)"},
        {"a line that is only a colon", "GET /a HTTP/1.1\r\n" + host + ":\r\nX-After: 1\r\n\r\n" + next, 400,
         "A header line without a name (HTTP 400)"},
        {"a NUL in Content-Length",
         "POST /a HTTP/1.1\r\n" + host + "Content-Length: 2" + std::string(1, '\0') + "9\r\n\r\n{}" + next,
         400, "A header value holds a control character (HTTP 400)"},
        {"a NUL in a name",
         "GET /a HTTP/1.1\r\n" + host + "X-" + std::string(1, '\0') + "A: 1\r\n\r\n" + next, 400,
         "A header name that is not a token (HTTP 400)"},
        {"a NUL in the method", std::string(1, '\0') + "GET /a HTTP/1.1\r\n" + host + "\r\n" + next, 400,
         "A request line that is not a method, a target and a version (HTTP 400)"},
        {"a control byte in a value",
         "GET /a HTTP/1.1\r\n" + host +
             "X-Note: a\x01"
             "b\r\n\r\n" +
             next,
         400, "A header value holds a control character (HTTP 400)"},
        {"a chunk over the body bound",
         "POST /a HTTP/1.1\r\n" + host + "Transfer-Encoding: chunked\r\n\r\n200000\r\n{}", 413, over},
        {"a head over its bound",
         "GET /a HTTP/1.1\r\n" + host + "X-Big: " + std::string(70'000, 'a') + "\r\n\r\n", 431,
         "The request head is over the bound (HTTP 431)"},
        // Short lines within the head's bound, whose records would fill the library's memory.
        {"more header lines than it reads", "GET /a HTTP/1.1\r\n" + host + shortLines + "\r\n" + next, 431,
         "More header lines than the server reads (HTTP 431)"},
        {"a target over the bound", "GET /" + std::string(70'000, 'a') + " HTTP/1.1\r\n" + host + "\r\n", 414,
         "The request line is over the bound (HTTP 414)"},
        {"HTTP/2.0", "GET /a HTTP/2.0\r\n" + host + "\r\n" + next, 505,
         "An HTTP version other than 1.0 and 1.1 (HTTP 505)"},
        {"no Host", "GET /a HTTP/1.1\r\nX-Note: 1\r\n\r\n" + next, 400, "A request without Host (HTTP 400)"},
        {"a Content-Length that is no number",
         "POST /a HTTP/1.1\r\n" + host + "Content-Length: 2x\r\n\r\n{}" + next, 400,
         "A Content-Length that is not a number (HTTP 400)"},
        {"a request line of four tokens", "GET /a b HTTP/1.1\r\n" + host + "\r\n" + next, 400,
         "A request line that is not a method, a target and a version (HTTP 400)"},
        {"lines ended by LF alone", "GET /a HTTP/1.1\n" + host + "\n" + next, 400,
         "A line of the head that does not end in CRLF (HTTP 400)"},
    };
    // Counts the refusals in the whole log as it stands at the time of the call. The log grows
    // from row to row, so a row compares the count before its request with the count after it, and
    // exactly one more is right.
    const auto refusals = [this] {
        const std::string log = Log();
        std::size_t count = 0;
        for (std::size_t at = log.find("refused HTTP"); at != std::string::npos;
             at = log.find("refused HTTP", at + 1))
            ++count;
        return count;
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::size_t before = refusals();
        RawClient connection(server.Port());
        ASSERT_TRUE(connection.Send(row.request));
        // Reading may go on for five seconds but the limit is three. A server that answered and
        // then left the connection open would therefore fail on time, even with the right answer
        // in hand.
        const auto start = std::chrono::steady_clock::now();
        const std::string answer = connection.ReadUntilClosed(std::chrono::seconds(5));
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3))
            << "answered and closed at once";
        EXPECT_THAT(answer, ::testing::StartsWith("HTTP/1.1 " + std::to_string(row.status) + " "))
            << answer.substr(0, 300);
        const std::size_t headEnd = answer.find("\r\n\r\n");
        // With no blank line there is no body to take: npos + 4 would wrap round to 3 and start
        // inside the status line. The row is marked as failed and the loop goes on, so the other
        // rows are still tried.
        if (headEnd == std::string::npos) {
            ADD_FAILURE() << "no whole answer: " << answer.substr(0, 300);
            continue;
        }
        const std::string head = answer.substr(0, headEnd);
        // The search starts at 1 to pass over the answer's own status line. Anything found after
        // it would be a second answer on the connection, such as one to the request sent behind
        // the refused head.
        EXPECT_EQ(answer.find("HTTP/1.1", 1), std::string::npos) << "one status line, one head";
        EXPECT_THAT(head, HasSubstr("Content-Type: application/json"));
        EXPECT_THAT(head, HasSubstr("Connection: close"));
        const auto envelope = JsonText::Read(answer.substr(headEnd + 4));
        // A body that is not JSON, is no object or has no errorInfo ends as a null pointer and is
        // compared as an empty string below. Each row expects some text, so every such case fails
        // the comparison without a null being read.
        const Value* info =
            envelope && envelope->AsObject() ? envelope->AsObject()->Find("errorInfo") : nullptr;
        EXPECT_EQ(info && info->AsString() ? *info->AsString() : "", row.errorInfo);
        // The log line is written before the answer goes.
        EXPECT_EQ(refusals(), before + 1) << "one log line";
    }
    EXPECT_THAT(Log(), ::testing::Not(HasSubstr("/next"))) << "no request after a refused head was served";
    ProtocolClient client(server.Url());
    EXPECT_EQ(client.Register().ReturnCode(), 0) << "still serving";
    EXPECT_EQ(server.Stop(), std::optional<int>(0));
}

TEST_F(BackendExecutableTest, ASlowClientIsHungUpOnWhileOthersAreServed) {
    // The deadline is cut to 300 ms so that the three unfinished requests run out of time within
    // the test.
    BackendProcess server(data, {"--request-deadline-ms", "300"});
    ASSERT_FALSE(server.Url().empty());
    std::vector<std::unique_ptr<RawClient>> slow;
    for (int i = 0; i < 3; ++i) {
        // The head promises 500 bytes and four are sent, so the server is left waiting in the
        // middle of a body. The pointers in slow keep the three connections open on the client's
        // side, so a close can only come from the server.
        slow.push_back(std::make_unique<RawClient>(server.Port()));
        // A head that announces a body which never comes.
        ASSERT_TRUE(slow.back()->Send(
            "POST /profile/v1/get HTTP/1.1\r\nHost: x\r\nContent-Length: 500\r\n\r\n{\"a\""));
    }
    // Registers before the test waits for the slow connections to close, so this call may have to
    // be answered while they are still pending.
    ProtocolClient client(server.Url());
    EXPECT_EQ(client.Register().ReturnCode(), 0);
    // Twenty seconds is long beside the 300 ms deadline: what is checked is that the server hangs
    // up at all, not how promptly.
    for (auto& connection : slow)
        EXPECT_TRUE(connection->ClosedWithin(std::chrono::seconds(20)));
    EXPECT_EQ(client.Post("/profile/v1/inbox/get", Hashtable{}).ReturnCode(), 0);
}

// A server that may open few descriptors takes only the connections it has descriptors for, says
// so, and keeps serving: far more idle connections than fit (never a byte) are closed, the oldest
// first, to make room for the honest calls that wait behind them.
TEST_F(BackendExecutableTest, UnderALowDescriptorLimitIdleConnectionsMakeRoomForHonestCalls) {
    BackendProcess server(data, {}, 512);
    ASSERT_FALSE(server.Url().empty()) << Log();
    // Three descriptors a connection: 512 hold fewer than 171, whatever the server keeps open.
    std::vector<std::unique_ptr<RawClient>> idle;
    // At three descriptors each, 400 connections would need 1200, well over twice the 512 the
    // process may open, so most of them cannot be held at once.
    for (int i = 0; i < 400; ++i)
        idle.push_back(std::make_unique<RawClient>(server.Port()));
    // Every round is a new client with a uid of its own. Each has to get a connection while the
    // idle ones still crowd the server, and then has to be answered twice.
    for (int call = 0; call < 5; ++call) {
        SCOPED_TRACE(call);
        ProtocolClient client(server.Url(), "honest-" + std::to_string(call));
        EXPECT_EQ(client.Register().ReturnCode(), 0);
        EXPECT_EQ(client.Post("/profile/v1/inbox/get", Hashtable{}).ReturnCode(), 0);
    }
    std::size_t cut = 0;
    for (auto& connection : idle)
        cut += connection->Closed() ? 1 : 0;
    // 512 / 3 leaves room for 170 connections at most, so of the 400 idle ones at least 230 must
    // have been closed. That is why the bound is more than 229.
    EXPECT_GT(cut, 229u) << "the idle connections beyond the bound made room";
    EXPECT_THAT(Log(), ::testing::ContainsRegex("At most [0-9]+ connections are taken at once: the process "
                                                "may open 512 descriptors"));
    EXPECT_EQ(server.Stop(), std::optional<int>(0));
}

// Clients that ask for a large object and never read it hold nothing a signed request needs.
TEST_F(BackendExecutableTest, ClientsThatNeverReadTheirAnswersDoNotDelayASignedRequest) {
    BackendProcess server(data);
    ASSERT_FALSE(server.Url().empty());
    ProtocolClient client(server.Url());
    // Registering before the connections stall leaves a single signed call to be timed later.
    ASSERT_EQ(client.Register().ReturnCode(), 0);
    fs::create_directories(data / "object-store" / "support");
    // The stream is a temporary, so it is flushed and closed at the end of this statement. The
    // whole file of 1 MiB is on disk before the first request asks for it.
    std::ofstream(data / "object-store" / "support" / "big.png", std::ios::binary)
        << std::string(1u << 20, 'p');
    std::vector<std::unique_ptr<RawClient>> stalled;
    for (int i = 0; i < 16; ++i) {
        stalled.push_back(std::make_unique<RawClient>(server.Port(), 4096));
        // Several asked at once: more than the socket buffers take.
        std::string requests;
        // Eight answers of 1 MiB each are owed on every connection, 8 MiB in all, and 128 MiB over
        // the sixteen. None of it is read, so the server cannot finish sending.
        for (int r = 0; r < 8; ++r)
            requests += "GET /object-store/support/big.png HTTP/1.1\r\nHost: x\r\n\r\n";
        ASSERT_TRUE(stalled.back()->Send(requests));
    }
    // Their answers are under way and stuck.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    // Only the one signed call is timed. If it had to wait for any of the stalled answers it would
    // not return within the three seconds, since nobody ever reads them.
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(client.Post("/profile/v1/inbox/get", Hashtable{}).ReturnCode(), 0);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
}

// Without --bundles the server lists the level bundles the game ships (found above its build
// folder).
TEST_F(BackendExecutableTest, TheShippedLevelBundlesAreListedByDefault) {
    BackendProcess server(data);
    ASSERT_FALSE(server.Url().empty());
    ProtocolClient client(server.Url());
    ASSERT_EQ(client.Register().ReturnCode(), 0);
    const auto reply = client.Post("/game/v1/asset-bundles/get", Hashtable{{"version", Value(0)}});
    EXPECT_EQ(reply.ReturnCode(), 0) << reply.body.substr(0, 300);
    // Only the presence of a bundle's file ending is checked, not names or a number, so the test
    // holds when the set of shipped bundles changes.
    EXPECT_THAT(reply.body, HasSubstr(".assetbundle"));
}

TEST_F(BackendExecutableTest, ManyConcurrentClientsAreAllAnsweredAndTheStateHoldsThemAll) {
    BackendProcess server(data);
    ASSERT_FALSE(server.Url().empty());
    constexpr int kClients = 24, kRequests = 5;
    std::atomic<int> answered = 0;
    std::vector<std::thread> threads;
    // Each thread has its own client and uid, so no nonce is shared between threads. What they do
    // share is the atomic counter, and i is captured by value because the loop goes on changing
    // it.
    for (int i = 0; i < kClients; ++i)
        threads.emplace_back([&, i] {
            ProtocolClient client(server.Url(), "uid-" + std::to_string(i));
            if (client.Register().ReturnCode() == 0) ++answered;
            for (int r = 0; r < kRequests; ++r)
                if (client.Post("/profile/v1/inbox/get", Hashtable{}).ReturnCode() == 0) ++answered;
        });
    // The threads use the server and the counter by reference, so they have to end before the
    // counter is read and before this scope can be left.
    for (auto& thread : threads)
        thread.join();
    // One registration and five requests for each of 24 clients make 24 * 6 = 144 answers. A
    // thread goes on after a failed call, so the number shows how many calls were lost, not merely
    // that one was.
    EXPECT_EQ(answered, kClients * (kRequests + 1));
    std::string error;
    // Read while the server still runs: a registration that has been answered must already be in
    // the stored state, without a stop to write it out.
    const auto state = ReadState(data, error);
    ASSERT_TRUE(state) << error;
    EXPECT_EQ(state->devices.size(), static_cast<std::size_t>(kClients));
}

TEST_F(BackendExecutableTest, TheStateSurvivesARestartAndAStopIsClean) {
    std::string deviceJson;
    {
        BackendProcess server(data);
        ProtocolClient client(server.Url());
        const auto reply = client.Register();
        ASSERT_EQ(reply.ReturnCode(), 0);
        // Kept as text outside the block because the reply ends with it. The comparison after the
        // restart then covers the whole device, including ids that a newly made device would not
        // repeat.
        deviceJson = JsonText::Write(*reply.json.Find("device"));
        ASSERT_EQ(client.Post("/profile/v1/create", Hashtable{{"userName", Value("Ann")}}).ReturnCode(), 0);
        // The signal is sent directly so that the raw wait status can be looked at. An unhandled
        // SIGINT would end the process too, but WIFEXITED would then be false.
        server.Process().Signal(SIGINT);
        const auto status = server.Process().Wait();
        ASSERT_TRUE(status && WIFEXITED(*status)) << "ends, not killed";
        EXPECT_EQ(WEXITSTATUS(*status), 0);
        EXPECT_THAT(Log(), HasSubstr("Stopping on SIGINT"));
    }
    // The first server is gone by now, its block having ended. This matters because a folder that
    // a running server holds is refused to a second one.
    BackendProcess again(data);
    ProtocolClient client(again.Url());
    // The client is built with the same default identity as before, so this registration has to
    // find the stored device and not add another.
    const auto reply = client.Register();
    ASSERT_EQ(reply.ReturnCode(), 0);
    EXPECT_EQ(JsonText::Write(*reply.json.Find("device")), deviceJson) << "the same device, ids and all";
    const auto profile = client.Post("/profile/v1/get", Hashtable{});
    ASSERT_EQ(profile.ReturnCode(), 0);
    EXPECT_EQ(*profile.json.Find("profile")->AsObject()->Find("userName")->AsString(), "Ann");
    EXPECT_EQ(again.Stop(), std::optional<int>(0));
}

TEST_F(BackendExecutableTest, TheFirstStartSchedulesATestFeatureThatARestartKeeps) {
    const Hashtable accepts{{"acceptedVersions", Value(Hashtable{{"TestFeature", Value(1)}})}};
    std::string firstAnswer;
    {
        BackendProcess server(data);
        ProtocolClient client(server.Url());
        ASSERT_EQ(client.Register().ReturnCode(), 0);
        const auto reply = client.Post("/game/v2/features/get", accepts);
        ASSERT_EQ(reply.ReturnCode(), 0) << reply.ErrorInfo();
        // These references point into reply.json, so they are good only while reply lives. What
        // the second half needs is copied out as text before the block ends.
        const auto& upcoming = *reply.json.Find("upcoming")->AsArray();
        ASSERT_EQ(upcoming.size(), 1u);
        const Hashtable& feature = *upcoming[0].AsObject();
        EXPECT_EQ(*feature.Find("type")->AsString(), "TestFeature");
        const double time = *reply.json.Find("time")->AsFiniteNumber();
        // The start must lie from about now to a minute ahead. With a server time of 1000,
        // anything above 999 and up to 1060 passes; the second below allows for the clock moving
        // on between seeding and answering.
        EXPECT_GT(*feature.Find("startAt")->AsFiniteNumber(), time - 1);
        EXPECT_LE(*feature.Find("startAt")->AsFiniteNumber(), time + 60);
        firstAnswer = JsonText::Write(upcoming[0]);
        ASSERT_EQ(server.Stop(), std::optional<int>(0));
    }
    std::string error;
    const auto state = ReadState(data, error);
    // Checked between the two runs, with no server alive: the schedule has to be in the stored
    // state, or the second server could only have made up a new one.
    ASSERT_TRUE(state && state->features) << error;
    BackendProcess again(data);
    ProtocolClient client(again.Url());
    ASSERT_EQ(client.Register().ReturnCode(), 0);
    const auto reply = client.Post("/game/v2/features/get", accepts);
    ASSERT_EQ(reply.ReturnCode(), 0);
    // The feature starts within a minute of being scheduled, so by the time of the restart it may
    // have begun. It is then listed under available and upcoming is empty, and the test takes
    // whichever list holds it.
    const Value* listed = reply.json.Find("upcoming")->AsArray()->empty() ? reply.json.Find("available")
                                                                          : reply.json.Find("upcoming");
    ASSERT_EQ(listed->AsArray()->size(), 1u);
    EXPECT_EQ(JsonText::Write((*listed->AsArray())[0]), firstAnswer)
        << "the same instance, not a second seed";
    EXPECT_EQ(again.Stop(), std::optional<int>(0));
}

// Devices register one after another while the server is killed at a different moment each
// round: every restart reads a whole database that holds at least every answered registration.
TEST_F(BackendExecutableTest, AKillInTheMiddleOfASaveLeavesTheLastWholeState) {
    // Outlives the rounds, as does the data folder. Each round therefore checks its own devices
    // and those of all the rounds before, so a loss that shows only after a later restart is
    // caught too.
    std::set<std::string> answered;
    for (int round = 0; round < 8; ++round) {
        SCOPED_TRACE(round);
        BackendProcess server(data);
        ASSERT_FALSE(server.Url().empty());
        std::atomic<bool> stop = false;
        std::mutex mutex;
        std::condition_variable progressed;
        int thisRound = 0;
        // The writer registers one new device after another until told to stop. It is still
        // running when the kill comes, so its last calls simply fail, and a failed call is not
        // recorded.
        std::thread writer([&] {
            for (int i = 0; !stop; ++i) {
                const std::string uid = "round-" + std::to_string(round) + "-" + std::to_string(i);
                ProtocolClient client(server.Url(), uid);
                // A uid is recorded only once its answer has arrived. A device saved just before
                // the kill may be stored without being recorded, which is why the check below goes
                // one way only: all recorded ones are stored, and extra ones are allowed.
                if (client.Register().ReturnCode() == 0) {
                    // The lock covers both the set and the counter, because the main thread reads
                    // the counter in its wait while this thread changes it.
                    std::lock_guard lock(mutex);
                    answered.insert(uid);
                    ++thisRound;
                    progressed.notify_all();
                }
            }
        });
        {
            // Killed after a different number of saves each round, with the next one under way.
            std::unique_lock lock(mutex);
            // The kill waits for more than round * 2 answers: 1 in round 0, 3 in round 1, 15 in
            // round 7. The result is ignored, so after 30 seconds the round goes on with whatever
            // was answered.
            progressed.wait_for(lock, std::chrono::seconds(30), [&] { return thisRound > round * 2; });
        }
        // The order matters. The kill comes while the writer is still sending, the wait makes sure
        // the process is gone before its files are read, and the join lets the set be read below
        // without the lock.
        server.Process().Signal(SIGKILL);
        server.Process().Wait();
        stop = true;
        writer.join();

        std::string error;
        const auto state = ReadState(data, error);
        ASSERT_TRUE(state) << error;
        for (const auto& uid : answered)
            EXPECT_TRUE(state->devices.count(uid)) << uid << " was answered, so it was saved";
    }
    // Guards against an empty success: if the waits had run out with hardly anything answered, the
    // loop over the set would have had little to check. Rounds that reach their counts give at
    // least 1 + 3 + ... + 15 = 64.
    EXPECT_GT(answered.size(), 8u);
    for (const auto& entry : fs::directory_iterator(data)) {
        EXPECT_THAT(entry.path().filename().string(), ::testing::Not(HasSubstr("corrupt")));
        EXPECT_THAT(entry.path().filename().string(), ::testing::Not(HasSubstr("damaged")));
    }
}

// A killed server's write-ahead log deleted: the database alone reads as an older, whole state,
// and only the commits file beside it tells. The next start is refused naming it, and
// --reset-damaged starts over.
TEST_F(BackendExecutableTest, AKilledServersLostLogRefusesTheNextStartNamingTheCommitsFile) {
    {
        BackendProcess server(data);
        ASSERT_FALSE(server.Url().empty());
        for (int i = 0; i < 5; ++i)
            ASSERT_EQ(ProtocolClient(server.Url(), "lost-" + std::to_string(i)).Register().ReturnCode(), 0);
        // The kill is needed for the test's starting point. SQLite normally folds the write-ahead
        // log into the database and deletes it when the last connection closes, so a clean stop
        // could leave no log to lose.
        server.Process().Signal(SIGKILL);
        server.Process().Wait();
    }
    // remove returns false when there was no such file, so the assertion also proves that the kill
    // left a log. The -shm file is only SQLite's index to that log and goes with it, whether or
    // not it is there.
    ASSERT_TRUE(fs::remove(data / "state.sqlite3-wal")) << "the kill left the log";
    fs::remove(data / "state.sqlite3-shm");
    {
        BackendProcess refused(data);
        // An empty URL is how these tests see that a server did not come up. The exit status then
        // tells a refusal, which ends by itself with a code other than 0, from a crash by a
        // signal.
        EXPECT_EQ(refused.Url(), "");
        const auto status = refused.Process().Wait();
        ASSERT_TRUE(status && WIFEXITED(*status));
        EXPECT_NE(WEXITSTATUS(*status), 0);
    }
    EXPECT_THAT(Log(), HasSubstr((data / "state.sqlite3-commits").string()));
    BackendProcess reset(data, {"--reset-damaged"});
    ASSERT_FALSE(reset.Url().empty());
    EXPECT_EQ(ProtocolClient(reset.Url(), "after").Register().ReturnCode(), 0);
    EXPECT_EQ(reset.Stop(), std::optional<int>(0));
}

// A killed server's write-ahead log lost with its commits file emptied, zeroed or deleted: the
// database alone reads as an older, whole state, and it says it kept that file on disk, so no lost
// power explains it. The start is refused, naming the file and what is safe, never served short;
// a 0 written into the file serves the database as it is.
TEST_F(BackendExecutableTest, ACommitsFileLostWithTheLogRefusesTheStartInsteadOfServingShort) {
    {
        BackendProcess server(data);
        ASSERT_FALSE(server.Url().empty());
        for (int i = 0; i < 5; ++i)
            ASSERT_EQ(ProtocolClient(server.Url(), "lost-" + std::to_string(i)).Register().ReturnCode(), 0);
        server.Process().Signal(SIGKILL);
        server.Process().Wait();
    }
    ASSERT_TRUE(fs::remove(data / "state.sqlite3-wal")) << "the kill left the log";
    fs::remove(data / "state.sqlite3-shm");
    // damage spoils the commits file in one copy of the folder, and state is the phrase the log
    // must show directly after that file's path.
    struct Row {
        const char* name;
        std::function<void(const fs::path& ledger)> damage;
        const char* state;
    };
    const Row rows[] = {
        {"empty", [](const fs::path& at) { std::ofstream(at, std::ios::trunc); }, "is empty"},
        {"zeroed", [](const fs::path& at) { std::ofstream(at, std::ios::binary) << std::string(21, '\0'); },
         "holds only NUL bytes"},
        {"deleted", [](const fs::path& at) { fs::remove(at); }, "is missing"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row gets a copy of the killed server's folder, so one kill serves all three and
        // neither the damage nor the later restart of one row reaches another.
        const fs::path copy = scratch / (std::string("copy-") + row.name);
        fs::create_directory(copy);
        for (const auto& entry : fs::directory_iterator(data))
            if (entry.is_regular_file()) fs::copy_file(entry.path(), copy / entry.path().filename());
        const fs::path ledger = copy / "state.sqlite3-commits";
        row.damage(ledger);
        // Taken after the damage and before the refused start, so that the comparison below shows
        // whether the start itself changed the database.
        const std::string database = TestSupport::ReadFile(copy / "state.sqlite3");
        // The copy's log is expected beside the folder, under the folder's name with .log added.
        // It is read from there because each copy has its own.
        const fs::path logFile = copy.parent_path() / (copy.filename().string() + ".log");
        {
            BackendProcess refused(copy);
            EXPECT_EQ(refused.Url(), "") << "served short";
            const auto status = refused.Process().Wait(std::chrono::seconds(5));
            ASSERT_TRUE(status && WIFEXITED(*status));
            EXPECT_NE(WEXITSTATUS(*status), 0);
        }
        const std::string log = TestSupport::ReadFile(logFile);
        EXPECT_THAT(log, HasSubstr(ledger.string() + " " + row.state));
        EXPECT_THAT(log, HasSubstr("echo 0 > " + ledger.string())) << "what is safe to do";
        EXPECT_EQ(TestSupport::ReadFile(copy / "state.sqlite3"), database) << "the database left as it was";

        // Writes what the command named in the refusal would write, a 0 and a line end, and so
        // tries the advice itself. The refused server has ended with its block, which leaves the
        // folder free for this start.
        std::ofstream(ledger) << "0\n";
        BackendProcess after(copy);
        ASSERT_FALSE(after.Url().empty()) << TestSupport::ReadFile(logFile);
        EXPECT_EQ(ProtocolClient(after.Url(), "after").Register().ReturnCode(), 0);
        EXPECT_EQ(after.Stop(), std::optional<int>(0));
    }
}

// A commits file that is not a regular file, cannot be read or is ahead of the database refuses
// the start at once (never held in open()), naming the file, why, and what is safe to do; the
// database is left as it was, and doing what the refusal says (a 0 in its place) starts the server
// over it.
TEST_F(BackendExecutableTest, ACommitsFileThatCannotBeTrustedRefusesTheStartSayingWhatIsSafe) {
    {
        BackendProcess server(data);
        ASSERT_FALSE(server.Url().empty());
        ASSERT_EQ(ProtocolClient(server.Url(), "kept").Register().ReturnCode(), 0);
        ASSERT_EQ(server.Stop(), std::optional<int>(0));
    }
    const std::string database = TestSupport::ReadFile(data / "state.sqlite3");
    // Without this, a failed read here and another one later could compare as two equal empty
    // strings and pass.
    ASSERT_FALSE(database.empty());
    struct Row {
        const char* name;
        std::function<void(const fs::path& ledger)> make;
        const char* why;
    };
    // Each entry puts something else where the commits file belongs. The assertion inside the
    // first lambda leaves only that lambda when it fails, so the row would go on from there.
    const Row rows[] = {
        {"a named pipe", [](const fs::path& at) { ASSERT_EQ(::mkfifo(at.c_str(), 0644), 0); },
         "is a named pipe"},
        {"a folder", [](const fs::path& at) { fs::create_directory(at); }, "is a folder"},
        {"a dangling link", [](const fs::path& at) { fs::create_symlink("nowhere", at); },
         "is a symbolic link"},
        {"a link to a good file",
         [](const fs::path& at) {
             // The link's target is a bare file name, which is resolved from the link's own
             // folder. The file behind it holds a proper number, so the refusal can only be about
             // the link.
             std::ofstream(at.string() + ".real") << "1\n";
             fs::create_symlink(at.filename().string() + ".real", at);
         },
         "is a symbolic link"},
        {"no number", [](const fs::path& at) { std::ofstream(at) << "twelve\n"; },
         "does not hold a commit number"},
        {"unreadable",
         [](const fs::path& at) {
             // Written first and closed at the end of the statement, and only then stripped of its
             // permissions: the other way round the number could not be written.
             std::ofstream(at) << "1\n";
             fs::permissions(at, fs::perms::none);
         },
         "cannot be read"},
        {"ahead of the database", [](const fs::path& at) { std::ofstream(at) << "99999\n"; },
         "fewer than the 99999"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The comparison goes through string_view because why is a pointer, and == on two pointers
        // would compare addresses and not text. Root can read the file whatever its permissions,
        // so the row has nothing to refuse there.
        if (std::string_view(row.why) == "cannot be read" && ::geteuid() == 0) continue; // root reads it
        const fs::path copy = scratch / (std::string("copy-") + row.name);
        fs::create_directory(copy);
        // The good commits file is left out of the copy because make creates its own entry under
        // that name, and mkfifo and create_symlink fail when the name is taken.
        for (const auto& entry : fs::directory_iterator(data))
            if (entry.is_regular_file() && entry.path().filename() != "state.sqlite3-commits")
                fs::copy_file(entry.path(), copy / entry.path().filename());
        const fs::path ledger = copy / "state.sqlite3-commits";
        row.make(ledger);
        const fs::path logFile = copy.parent_path() / (copy.filename().string() + ".log");
        {
            BackendProcess refused(copy);
            EXPECT_EQ(refused.Url(), "");
            // Opening a named pipe for reading normally blocks until someone writes to it. The
            // five-second limit turns a start stuck in that way into a failure here instead of an
            // endless wait.
            const auto status = refused.Process().Wait(std::chrono::seconds(5));
            ASSERT_TRUE(status && WIFEXITED(*status)) << "the start is held";
            EXPECT_NE(WEXITSTATUS(*status), 0);
        }
        const std::string log = TestSupport::ReadFile(logFile);
        EXPECT_THAT(log, HasSubstr(ledger.string()));
        EXPECT_THAT(log, HasSubstr(row.why));
        EXPECT_THAT(log, HasSubstr("echo 0 > " + ledger.string())) << "what is safe to do";
        EXPECT_EQ(TestSupport::ReadFile(copy / "state.sqlite3"), database) << "the database left as it was";

        std::error_code ignored;
        // The permissions are given back to the entry itself, not to what a link points to. Not
        // every system can change a link's own permissions, so an error is accepted and the steps
        // below go on.
        fs::permissions(ledger, fs::perms::owner_all, fs::perm_options::add | fs::perm_options::nofollow,
                        ignored);
        // The entry is moved away before the 0 is written. Writing straight to that path would
        // block on the pipe, fail on the folder and go through the links to their targets, while
        // rename moves the entry itself, a link included.
        fs::rename(ledger, copy / "state.sqlite3-commits.aside");
        std::ofstream(ledger) << "0\n";
        BackendProcess after(copy);
        ASSERT_FALSE(after.Url().empty()) << TestSupport::ReadFile(logFile);
        EXPECT_EQ(ProtocolClient(after.Url(), "after").Register().ReturnCode(), 0);
        EXPECT_EQ(after.Stop(), std::optional<int>(0));
    }
}

// A second server over a folder a server runs on is refused at once, saying so, and touches
// nothing there: not even --reset-damaged takes the held database for a damaged one.
TEST_F(BackendExecutableTest, ASecondServerOverALiveDataFolderIsRefusedAndMovesNothing) {
    BackendProcess first(data);
    ASSERT_FALSE(first.Url().empty());
    ASSERT_EQ(ProtocolClient(first.Url(), "first").Register().ReturnCode(), 0);
    // Lists the names of everything below the folder, relative to it. Comparing two listings shows
    // files added, removed or renamed, though not a change inside a file.
    const auto listing = [&] {
        std::set<std::string> names;
        for (const auto& entry : fs::recursive_directory_iterator(data))
            names.insert(fs::relative(entry.path(), data).string());
        return names;
    };
    const std::set<std::string> before = listing();
    {
        BackendProcess second(data, {"--reset-damaged"});
        EXPECT_EQ(second.Url(), "");
        const auto status = second.Process().Wait(std::chrono::seconds(5));
        ASSERT_TRUE(status && WIFEXITED(*status)) << "refused at once";
        EXPECT_NE(WEXITSTATUS(*status), 0);
    }
    EXPECT_THAT(Log(),
                HasSubstr("Cannot start: the data folder " + data.string() + " is in use by another server"));
    // The second server was started with --reset-damaged, so this also means that the log must not
    // repeat the option's name, besides not calling the database damaged.
    EXPECT_THAT(Log(), ::testing::Not(HasSubstr("damaged")));
    EXPECT_EQ(listing(), before);
    ASSERT_EQ(ProtocolClient(first.Url(), "second").Register().ReturnCode(), 0) << "the first serves on";
    EXPECT_EQ(first.Stop(), std::optional<int>(0));
    std::string error;
    const auto state = ReadState(data, error);
    ASSERT_TRUE(state) << error;
    // Exactly the two uids registered through the first server, one before the refused start and
    // one after it.
    EXPECT_EQ(state->devices.size(), 2u);
}

TEST_F(BackendExecutableTest, BadArgumentsAreAUsageError) {
    // Each row has one bad argument: a port above 65535, a port that is no number, a time shift
    // that is not whole, an unknown log level and an unknown option.
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{{"--port", "70000"},
                                                                                      {"--port", "x"},
                                                                                      {"--time-shift", "1.5"},
                                                                                      {"--log-level", "loud"},
                                                                                      {"--nope", "1"}}) {
        // The executable is started directly with nothing but the row's arguments, so the bad one
        // is all it has to judge.
        std::vector<std::string> argv{BuiltExecutable("brisevale_backend").string()};
        argv.insert(argv.end(), args.begin(), args.end());
        ChildProcess child(argv, scratch / "usage.log");
        const auto status = child.Wait();
        ASSERT_TRUE(status && WIFEXITED(*status)) << args[0];
        // The code must be exactly 2, while the refused starts in the other tests only have to end
        // with something other than 0.
        EXPECT_EQ(WEXITSTATUS(*status), 2) << args[0];
    }
    // Read once after all the runs, so it shows that the usage text was printed by at least one of
    // them, not by each.
    EXPECT_THAT(TestSupport::ReadFile(scratch / "usage.log"), HasSubstr("usage: brisevale_backend"));
}

TEST_F(BackendExecutableTest, APortAnotherServerHoldsRefusesTheStart) {
    BackendProcess first(data);
    ASSERT_FALSE(first.Url().empty());
    // The second server has a data folder of its own, so a folder already in use cannot be the
    // reason for its refusal and only the port is left.
    BackendProcess second(scratch / "other-data", {"--port", std::to_string(first.Port())});
    EXPECT_EQ(second.Url(), "") << "two servers would share the port's connections";
    const auto status = second.Process().Wait();
    ASSERT_TRUE(status && WIFEXITED(*status));
    EXPECT_NE(WEXITSTATUS(*status), 0);
    ProtocolClient client(first.Url());
    EXPECT_EQ(client.Register().ReturnCode(), 0);
    EXPECT_EQ(first.Stop(), std::optional<int>(0));
}

TEST_F(BackendExecutableTest, ATimeShiftMovesTheServerClockAndSaysSo) {
    BackendProcess server(data, {"--time-shift", "86400"});
    ProtocolClient client(server.Url());
    // The client has not registered. The return code is not looked at, because the test needs only
    // the clock fields that come with the answer.
    const auto reply = client.Post("/profile/v1/get", Hashtable{});
    const auto now =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    // The local time is read after the answer has come, so the two clocks differ by the time the
    // call took. The 60 seconds allow for that and are tiny beside the shift of 86400, so an
    // unshifted clock cannot pass.
    EXPECT_NEAR(*reply.json.Find("time")->AsFiniteNumber(), static_cast<double>(now + 86400), 60);
    EXPECT_EQ(*reply.json.Find("isTimeShifted")->As<bool>(), true);
}

} // namespace

} // namespace BackendExecutableTest
