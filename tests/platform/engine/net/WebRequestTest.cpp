/*
 * Runs the HTTP client against small servers on the loopback interface, so requests cross real
 * sockets. A test usually registers its handlers, starts the server, sends a request, polls with
 * WaitDone and then reads result, error, status, headers and body. Handlers hand what they saw
 * back through captured variables, which are read once the request is done. The cases cover plain
 * exchanges, failures that must leave no body behind, limits on size and time, aborts, redirects
 * and malformed answers or URLs.
 */
#include "platform/engine/net/WebRequest.h"

#include "platform/engine/net/WebForm.h"
#include "platform/system/Gzip.h"
#include "tests/support/net/EndlessBody.h"
#include "tests/support/net/LoopbackServer.h"

#include <chrono>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>
#include <zlib.h>

namespace WebRequestTest {

namespace {

using Engine::WebForm;
using Engine::WebRequest;
using Req = TestSupport::LoopbackServer::Request;
using Res = TestSupport::LoopbackServer::Response;
using TestSupport::EndlessBody;
using namespace std::chrono_literals;

// Polls a real socket's transfer until done, bounded; the sleep only yields the CPU.
bool WaitDone(const WebRequest& request) {
    // Up to 10000 naps of at least 1 ms give a transfer ten seconds or more. After that the
    // function returns false, so a stuck request fails its test and does not hang the run.
    for (int i = 0; i < 10000 && !request.isDone(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return request.isDone();
}

// GoogleTest builds a new fixture object for each test, so handlers and request counts never carry
// over.
class WebRequestTest : public ::testing::Test {
protected:
    TestSupport::LoopbackServer loopback;
};

TEST_F(WebRequestTest, GetReadsStatusBodyAndHeadersAndSendsRequestHeaders) {
    // Filled by the handler while the server answers and read after WaitDone, when the answer has
    // already come back.
    Req seen;
    loopback.On("GET", "/hello", [&](const Req& req, Res& res) {
        seen = req;
        res.headers = {{"X-Answer", "42"}, {"Content-Type", "text/plain"}};
        // The two escaped bytes are one letter in UTF-8: five characters, but six bytes, which the
        // size check below relies on.
        res.body = "h\xC3\xA9llo";
    });
    loopback.Start();

    WebRequest request(WebRequest::kGet, loopback.Url("/hello"));
    request.SetRequestHeader("X-Client", "brisevale");
    // Written out as it stands, this value would end its line and start a second header named
    // X-Evil.
    request.SetRequestHeader("X-Other", "a\r\nX-Evil: 1");
    // The constructor sends nothing, which leaves room for headers and limits before Send.
    EXPECT_FALSE(request.isSent());
    request.Send();
    ASSERT_TRUE(WaitDone(request));

    EXPECT_EQ(request.result(), WebRequest::Result::Success);
    EXPECT_EQ(request.error(), "");
    EXPECT_EQ(request.responseCode(), 200);
    EXPECT_EQ(request.text(), "h\xC3\xA9llo");
    EXPECT_EQ(request.bytes().size(), 6u);
    // The name is looked up without regard to case: the server sent X-Answer.
    EXPECT_EQ(request.GetResponseHeader("x-answer"), "42");
    EXPECT_EQ(request.responseHeaders().at("Content-Type"), "text/plain");
    EXPECT_EQ(seen.Header("x-client"), "brisevale");
    EXPECT_EQ(seen.Header("x-other"), "") << "a header value with a line break must not be sent";
    // The whole header is dropped. Cutting the value at the line break would still have sent "a"
    // under X-Other.
    EXPECT_EQ(seen.Header("x-evil"), "");
}

TEST_F(WebRequestTest, PostSendsRawBytesFormsAndHeaders) {
    Req raw, posted;
    loopback.On("POST", "/raw", [&](const Req& req, Res& res) {
        raw = req;
        res.body = "ok";
    });
    loopback.On("POST", "/form", [&](const Req& req, Res& res) {
        posted = req;
        res.body = "ok";
    });
    loopback.Start();

    const std::string json = "{\"k\":[1,2]}";
    // The static Post returns a request that is already on its way, so no Send follows.
    auto rawRequest =
        WebRequest::Post(loopback.Url("/raw"), std::vector<std::uint8_t>(json.begin(), json.end()),
                         "application/json", {{"X-Sig", "abc"}});
    ASSERT_TRUE(WaitDone(*rawRequest));
    EXPECT_EQ(rawRequest->text(), "ok");
    EXPECT_EQ(raw.body, json);
    EXPECT_EQ(raw.Header("content-type"), "application/json");
    EXPECT_EQ(raw.Header("x-sig"), "abc");

    WebForm form;
    form.AddField("name", "Ana Lu");
    // Key and value both hold characters that separate form fields, & and =. They must be escaped,
    // or the server would see more fields than were added.
    form.AddField("q&a", "x=1&y\xC3\xA9");
    auto formRequest = WebRequest::Post(loopback.Url("/form"), form);
    ASSERT_TRUE(WaitDone(*formRequest));
    EXPECT_EQ(formRequest->responseCode(), 200);
    EXPECT_EQ(posted.Header("content-type"), WebForm::kContentType);
    // A space becomes %20 and not a plus sign, & and = become %26 and %3D, and the two UTF-8 bytes
    // of the last letter are escaped one by one.
    EXPECT_EQ(posted.body, "name=Ana%20Lu&q%26a=x%3D1%26y%C3%A9");
}

TEST_F(WebRequestTest, HeadGetsHeadersWithoutBody) {
    std::string method;
    // The route is registered for GET, yet it also answers HEAD; the method seen by the handler
    // tells which one arrived.
    loopback.On("GET", "/file", [&](const Req& req, Res& res) {
        method = req.method;
        res.headers = {{"ETag", "\"v7\""}};
        res.body = "0123456789";
    });
    loopback.Start();

    auto request = WebRequest::Head(loopback.Url("/file"));
    ASSERT_TRUE(WaitDone(*request));
    EXPECT_EQ(method, "HEAD");
    EXPECT_EQ(request->responseCode(), 200);
    EXPECT_TRUE(request->bytes().empty());
    EXPECT_EQ(request->GetResponseHeader("etag"), "\"v7\"");
    // The length describes the body a GET would have returned, so 10 stands beside an empty body.
    // The client must not wait for those bytes.
    EXPECT_EQ(request->GetResponseHeader("Content-Length"), "10");
}

TEST_F(WebRequestTest, HttpErrorStatusIsAProtocolErrorThatKeepsTheBody) {
    loopback.On("GET", "/broken", [](const Req&, Res& res) {
        res.status = 503;
        res.reason = "Service Unavailable";
        res.body = "later";
    });
    loopback.Start();

    auto request = WebRequest::Get(loopback.Url("/broken"));
    ASSERT_TRUE(WaitDone(*request));
    // The exchange itself worked and only the status reports a failure. Hence the code and body
    // stay readable, unlike after a ConnectionError, and the error text is the status line.
    EXPECT_EQ(request->result(), WebRequest::Result::ProtocolError);
    EXPECT_EQ(request->responseCode(), 503);
    EXPECT_EQ(request->error(), "HTTP/1.1 503 Service Unavailable");
    EXPECT_EQ(request->text(), "later");
}

TEST_F(WebRequestTest, TimeoutEndsASilentServerWithAnError) {
    loopback.On("GET", "/slow", [](const Req&, Res& res) {
        // The answer is held back, so the client hears nothing and only its own timeout can end
        // the wait.
        res.hold = true;
        res.body = "late";
    });
    loopback.Start();

    WebRequest request(WebRequest::kGet, loopback.Url("/slow"));
    request.SetTimeout(0.2);
    request.Send();
    ASSERT_TRUE(WaitDone(request));
    EXPECT_EQ(request.result(), WebRequest::Result::ConnectionError);
    // Only the key words are looked for here; the full message with its duration is checked where
    // the body keeps trickling.
    EXPECT_NE(request.error().find("timed out"), std::string::npos) << request.error();
    EXPECT_EQ(request.text(), "");
}

TEST_F(WebRequestTest, DroppedConnectionMidBodyIsAConnectionError) {
    // The body breaks off before the announced length is reached, so the client has received some
    // bytes when the connection ends.
    loopback.On("GET", "/drop", [](const Req&, Res& res) {
        res.body = "partial";
        res.dropAfterAnnouncing = 1000;
    });
    loopback.Start();

    auto request = WebRequest::Get(loopback.Url("/drop"));
    ASSERT_TRUE(WaitDone(*request));
    EXPECT_EQ(request->result(), WebRequest::Result::ConnectionError);
    EXPECT_FALSE(request->error().empty());
    // Bytes, text and headers are all emptied, so a caller who forgets to check the result cannot
    // take the fragment for an answer.
    EXPECT_TRUE(request->bytes().empty()) << "a partial body is not the answer";
    EXPECT_EQ(request->text(), "");
    EXPECT_TRUE(request->responseHeaders().empty());
}

TEST_F(WebRequestTest, RefusedConnectionIsAConnectionError) {
    std::string url;
    {
        // Starting a server and letting it go out of scope yields a port that was just in use and
        // now has no listener. A fixed port number might belong to some other program.
        TestSupport::LoopbackServer gone;
        gone.Start();
        url = gone.Url("/");
    }
    auto request = WebRequest::Get(url);
    ASSERT_TRUE(WaitDone(*request));
    EXPECT_EQ(request->result(), WebRequest::Result::ConnectionError);
    EXPECT_FALSE(request->error().empty());
}

TEST_F(WebRequestTest, CreationReturnsAtOnceAndAbortEndsTheTransfer) {
    loopback.On("GET", "/held", [](const Req&, Res& res) { res.hold = true; });
    loopback.Start();

    auto request = WebRequest::Get(loopback.Url("/held"));
    // With the answer held back, these checks can only pass if Get returns without waiting for the
    // server.
    EXPECT_TRUE(request->isSent());
    EXPECT_FALSE(request->isDone());
    EXPECT_EQ(request->result(), WebRequest::Result::InProgress);
    // No status line has arrived yet, and 0 stands for that.
    EXPECT_EQ(request->responseCode(), 0);

    request->Abort();
    // No WaitDone comes in between: Abort itself must leave the request finished.
    EXPECT_TRUE(request->isDone());
    EXPECT_EQ(request->error(), "Request aborted");
    // The held answer is let go only after the checks, so the finished state above came from the
    // abort and not from an answer.
    loopback.Release();
}

TEST_F(WebRequestTest, OnlyHttpAndHttpsAreFetched) {
    // A general transfer library may also read local files through this scheme, so the request has
    // to fail with nothing in its body.
    auto request = WebRequest::Get("file:///etc/passwd");
    ASSERT_TRUE(WaitDone(*request));
    EXPECT_EQ(request->result(), WebRequest::Result::ConnectionError);
    EXPECT_TRUE(request->bytes().empty());
}

// An endless gzip stream of zeros: every piece is about 1 KB on the wire and 1 MiB decoded.
void SendZeroBomb(const std::function<bool(const std::string&)>& sink, int mebibytes) {
    z_stream z{};
    // A window size of 15 plus 16 tells zlib to write a gzip header instead of its own. ASSERT_EQ
    // returns from the function on failure, which GoogleTest allows only where the return type is
    // void.
    ASSERT_EQ(deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY), Z_OK);
    std::vector<unsigned char> zeros(1 << 20), out(1 << 16);
    for (int i = 0; i < mebibytes; ++i) {
        z.next_in = zeros.data();
        z.avail_in = static_cast<uInt>(zeros.size());
        std::string piece;
        // A full output buffer may mean that more is waiting, so deflate is called again until it
        // leaves room to spare.
        do {
            z.next_out = out.data();
            z.avail_out = static_cast<uInt>(out.size());
            // The sync flush pushes out everything compressed so far, so each piece can be decoded
            // on arrival. Z_FINISH is never used, so the stream has no proper end.
            deflate(&z, Z_SYNC_FLUSH);
            piece.append(reinterpret_cast<const char*>(out.data()), out.size() - z.avail_out);
        } while (z.avail_out == 0);
        // A false answer from the sink means the piece could not be delivered. The loop stops, and
        // deflateEnd still runs to free the compressor state.
        if (!sink(piece)) break;
    }
    deflateEnd(&z);
}

std::string Gzipped(const std::string& text) {
    const auto packed =
        System::Gzip::Compress(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
    return {packed.begin(), packed.end()};
}

// The limit is inclusive: 1000 bytes fit and 1001 do not. Each framing makes the client learn the
// size in another way, from the header, by counting, or by counting after decompression.
TEST_F(WebRequestTest, BodyLimitCountsDecodedBytesWhateverTheFraming) {
    // The wanted size travels in the X-N request header, so one handler serves both the fitting
    // and the oversized case.
    loopback.On("GET", "/plain",
                [](const Req& req, Res& res) { res.body = std::string(std::stoul(req.Header("x-n")), 'p'); });
    loopback.On("GET", "/unsized", [](const Req& req, Res& res) {
        const std::string body(std::stoul(req.Header("x-n")), 'u');
        // The body is copied into the lambda because the stream function is stored in the response
        // and may run after the handler has returned. The second piece is sent only if the first
        // was accepted.
        res.stream = [body](const auto& sink) {
            if (sink(body.substr(0, 10))) sink(body.substr(10));
        };
    });
    loopback.On("GET", "/gzip", [](const Req& req, Res& res) {
        res.headers = {{"Content-Encoding", "gzip"}};
        // A thousand equal letters shrink to very little, so a limit applied to the compressed
        // bytes would let 1001 through.
        res.body = Gzipped(std::string(std::stoul(req.Header("x-n")), 'g'));
    });
    loopback.Start();

    const struct {
        const char* path;
        std::size_t size;
        bool fits;
    } cases[] = {
        {"/plain", 1000, true},   {"/plain", 1001, false},   // announced length over the limit
        {"/unsized", 1000, true}, {"/unsized", 1001, false}, // no length: counted as it comes
        {"/gzip", 1000, true},    {"/gzip", 1001, false},    // a few dozen bytes on the wire
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " " + std::to_string(c.size));
        WebRequest request(WebRequest::kGet, loopback.Url(c.path));
        request.SetRequestHeader("X-N", std::to_string(c.size));
        // Set before Send, like the header, so that it holds from the first byte.
        request.SetMaxResponseBytes(1000);
        request.Send();
        ASSERT_TRUE(WaitDone(request));
        if (c.fits) {
            EXPECT_EQ(request.result(), WebRequest::Result::Success) << request.error();
            EXPECT_EQ(request.bytes().size(), c.size);
        } else {
            EXPECT_EQ(request.result(), WebRequest::Result::ConnectionError);
            EXPECT_EQ(request.error(), "Response body exceeds the limit of 1000 bytes");
            // An oversized body is discarded as a whole and not cut to the limit.
            EXPECT_TRUE(request.bytes().empty());
        }
    }
}

TEST_F(WebRequestTest, GzipBombEndsAtTheDefaultLimitAndTheConnectionIsDropped) {
    // 32 * 1048576 = 33554432, the number that appears in the error text below.
    EXPECT_EQ(WebRequest::kDefaultMaxResponseBytes, 32u << 20);
    // Shared ownership, because the flag is written by the server's side and read after that
    // server is gone.
    auto gone = std::make_shared<bool>(false);
    {
        // A server of its own in an inner block: its destruction at the closing brace ends its
        // threads, so the flag has its final value when it is read.
        TestSupport::LoopbackServer bomb;
        bomb.On("GET", "/bomb", [gone](const Req&, Res& res) {
            res.headers = {{"Content-Encoding", "gzip"}};
            res.stream = [gone](const auto& sink) {
                bool listening = true;
                // The inner lambda notes the sink's answer and passes it on in one expression. A
                // refused piece both ends the sending and leaves listening false; if all 256
                // pieces were accepted, the flag would stay false and the test would fail.
                SendZeroBomb([&](const std::string& piece) { return listening = sink(piece); }, 256);
                *gone = !listening;
            };
        });
        bomb.Start();

        // No limit is set here, so the default has to stop the transfer, after roughly an eighth
        // of the 256 MiB on offer.
        auto request = WebRequest::Get(bomb.Url("/bomb"));
        ASSERT_TRUE(WaitDone(*request));
        EXPECT_EQ(request->result(), WebRequest::Result::ConnectionError);
        EXPECT_EQ(request->error(), "Response body exceeds the limit of 33554432 bytes");
        EXPECT_TRUE(request->bytes().empty());
    } // the server's threads have ended here
    EXPECT_TRUE(*gone) << "the client hung up long before 256 MiB";
}

TEST_F(WebRequestTest, TimeoutBoundsABodyThatKeepsComing) {
    // Data keeps arriving in small portions, so a timeout that only measured silence would never
    // fire. This checks that the time for the whole transfer is bounded.
    auto body = std::make_shared<EndlessBody>(std::string(1024, 'x'), 4000, 5ms);
    loopback.On("GET", "/trickle", [body](const Req&, Res& res) { body->Attach(res); });
    loopback.Start();

    WebRequest request(WebRequest::kGet, loopback.Url("/trickle"));
    request.SetTimeout(0.3);
    request.Send();
    ASSERT_TRUE(WaitDone(request));
    EXPECT_EQ(request.result(), WebRequest::Result::ConnectionError);
    // The 0.3 seconds passed to SetTimeout are reported as 300 ms.
    EXPECT_EQ(request.error(), "Request timed out after 300 ms");
    EXPECT_TRUE(request.bytes().empty());
    // Looks from the server's side: the client must close the connection and not merely stop
    // reading.
    EXPECT_TRUE(body->WaitClientGone());
    // Some bytes did go out, so the timeout struck during the body and not while connecting.
    EXPECT_GT(body->BytesSent(), 0u);
}

TEST_F(WebRequestTest, AbortDropsTheConnectionOfATransferUnderWay) {
    auto body = std::make_shared<EndlessBody>(std::string(1024, 'x'), 4000, 5ms);
    loopback.On("GET", "/trickle", [body](const Req&, Res& res) { body->Attach(res); });
    loopback.Start();

    auto request = WebRequest::Get(loopback.Url("/trickle"));
    // Without this wait the abort could come before the connection exists, and the test would say
    // nothing about a running transfer.
    ASSERT_TRUE(body->WaitStarted());
    request->Abort();
    // The error is set as soon as Abort returns, while the closing of the socket is awaited
    // separately below.
    EXPECT_EQ(request->error(), "Request aborted");
    EXPECT_TRUE(body->WaitClientGone(2s)) << "the socket stayed open after the abort";
    EXPECT_TRUE(request->bytes().empty());
}

TEST_F(WebRequestTest, RedirectsOverHttpAreFollowedAndOnlyTheLastAnswerCounts) {
    loopback.On("POST", "/old", [](const Req&, Res& res) {
        // Status 303 asks for the next request to be a GET, and /new is registered for GET alone,
        // so the POST must change its method to reach it.
        res.status = 303;
        res.reason = "See Other";
        res.headers = {{"Location", "/new"}, {"X-Hop", "old"}};
        res.body = "moved";
    });
    loopback.On("GET", "/new", [](const Req&, Res& res) { res.body = "here"; });
    loopback.Start();

    auto request = WebRequest::Post(loopback.Url("/old"), {'a'}, "text/plain");
    ASSERT_TRUE(WaitDone(*request));
    EXPECT_EQ(request->result(), WebRequest::Result::Success) << request->error();
    EXPECT_EQ(request->text(), "here");
    // Headers from the intermediate answer must not be mixed into the final one.
    EXPECT_EQ(request->GetResponseHeader("x-hop"), std::nullopt);
    EXPECT_EQ(loopback.RequestCount(), 2);
}

// A request for one server alone (a signed one) follows a redirect on its origin and no other:
// not to another port, not to another loopback address, and its body never reaches them.
TEST_F(WebRequestTest, ASameOriginRequestFollowsNoRedirectToAnotherOrigin) {
    TestSupport::LoopbackServer elsewhere;
    elsewhere.On("POST", "/taken", [](const Req&, Res& res) { res.body = "taken"; });
    elsewhere.Start();
    // Differs from the origin in its port only; the next URL differs in its host address too.
    const std::string otherPort = elsewhere.Url("/taken");
    const std::string otherHost = "http://127.0.0.2:" + std::to_string(elsewhere.Port()) + "/taken";
    loopback.On("POST", "/port", [&](const Req&, Res& res) {
        // 307, like 308 further down, keeps the method and the body, so following it would deliver
        // the signed body to the new place.
        res.status = 307;
        res.headers = {{"Location", otherPort}};
    });
    loopback.On("POST", "/host", [&](const Req&, Res& res) {
        res.status = 307;
        res.headers = {{"Location", otherHost}};
    });
    loopback.On("POST", "/here", [&](const Req&, Res& res) {
        res.status = 308;
        res.headers = {{"Location", "/moved"}};
    });
    std::string movedBody;
    loopback.On("POST", "/moved", [&](const Req& req, Res& res) {
        movedBody = req.body;
        res.body = "moved";
    });
    loopback.Start();

    for (const std::string path : {"/port", "/host"}) {
        WebRequest request(WebRequest::kPost, loopback.Url(path));
        request.SetUploadData({'s', 'i', 'g', 'n', 'e', 'd'}, "application/json");
        // Must be set before Send; without it the default policy would follow the redirect, as the
        // last part of the test shows.
        request.SetRedirects(WebRequest::Redirects::SameOrigin);
        request.Send();
        ASSERT_TRUE(WaitDone(request)) << path;
        EXPECT_EQ(request.result(), WebRequest::Result::ConnectionError) << path;
        // The message names the one origin allowed: scheme, host and port of the first URL.
        EXPECT_EQ(request.error(), "Redirect refused: this request may not leave http://127.0.0.1:" +
                                       std::to_string(loopback.Port()))
            << path;
        EXPECT_EQ(request.text(), "") << path;
    }
    // Counted on the receiving server after both attempts, which rules out a request that was sent
    // and only its answer dropped.
    EXPECT_EQ(elsewhere.RequestCount(), 0) << "the signed body went to another server";

    // A relative Location stays on the same origin, so the hop is allowed, and 308 carries the
    // body along to /moved.
    WebRequest same(WebRequest::kPost, loopback.Url("/here"));
    same.SetUploadData({'s', 'i', 'g', 'n', 'e', 'd'}, "application/json");
    same.SetRedirects(WebRequest::Redirects::SameOrigin);
    same.Send();
    ASSERT_TRUE(WaitDone(same));
    EXPECT_EQ(same.text(), "moved") << same.error();
    EXPECT_EQ(movedBody, "signed");

    // Without the rule a redirect still goes where it says.
    WebRequest any(WebRequest::kPost, loopback.Url("/port"));
    // Sent without a redirect policy, to show that the refusals above came from the policy and not
    // from an unreachable target.
    any.Send();
    ASSERT_TRUE(WaitDone(any));
    EXPECT_EQ(any.text(), "taken") << any.error();
}

TEST_F(WebRequestTest, TheUrlCheckIsAskedOfTheFirstUrlAndOfEveryRedirect) {
    loopback.On("GET", "/a", [](const Req&, Res& res) {
        res.status = 302;
        res.headers = {{"Location", "/b"}};
    });
    loopback.On("GET", "/b", [](const Req&, Res& res) { res.body = "b"; });
    loopback.Start();
    // Runs one request for /a, which redirects to /b, with a check that refuses URLs ending in the
    // given text. The path of each URL asked about is noted in order. The request is returned so
    // that the caller can inspect its outcome.
    auto run = [&](const std::string& refused, std::vector<std::string>& asked) {
        auto request = std::make_shared<WebRequest>(WebRequest::kGet, loopback.Url("/a"));
        // The check returns a reason to refuse the URL or nullopt to let it pass, and the reason
        // becomes the request's error text.
        request->SetUrlCheck([&asked, refused](const std::string& url) -> std::optional<std::string> {
            asked.push_back(url.substr(url.rfind('/')));
            // The length is compared first, because a shorter URL would make the unsigned
            // subtraction wrap to a huge position.
            if (url.size() >= refused.size() &&
                url.compare(url.size() - refused.size(), refused.size(), refused) == 0)
                return "refused " + refused;
            return std::nullopt;
        });
        request->Send();
        // EXPECT and not ASSERT: the lambda returns a value, and ASSERT needs a function that
        // returns void.
        EXPECT_TRUE(WaitDone(*request));
        return request;
    };
    std::vector<std::string> asked;
    auto first = run("/a", asked);
    EXPECT_EQ(first->error(), "refused /a");
    EXPECT_EQ(loopback.RequestCount(), 0) << "nothing is sent to a refused first URL";
    asked.clear();
    auto hop = run("/b", asked);
    EXPECT_EQ(hop->error(), "refused /b");
    EXPECT_EQ(asked, (std::vector<std::string>{"/a", "/b"}));
    // Only /a reached the server, as the count was still 0 after the first run. The redirect
    // target was refused before any request for it went out.
    EXPECT_EQ(loopback.RequestCount(), 1);
    asked.clear();
    // No URL ends in /c, so the check lets both through and the redirect completes.
    auto none = run("/c", asked);
    EXPECT_EQ(none->text(), "b") << none->error();
}

// With two lengths it is unclear where the body ends, so the answer is refused whichever comes
// first, even when both share one header line. Repeating the same number is harmless and accepted,
// also under a name in different case.
TEST_F(WebRequestTest, AnAnswerWithTwoDifferentLengthsIsRefused) {
    struct Case {
        std::string lengths;
        std::optional<std::string> body; // none: refused
    };
    const std::vector<Case> cases = {
        {"Content-Length: 3\r\nContent-Length: 5\r\n", std::nullopt},
        {"Content-Length: 5\r\nContent-Length: 3\r\n", std::nullopt},
        {"Content-Length: 3, 5\r\n", std::nullopt},
        {"Content-Length: 3\r\ncontent-length: 3\r\n", std::string("abc")},
        {"Content-Length: 3\r\n", std::string("abc")},
    };
    // The handler holds this by reference, so changing it between requests changes the next
    // answer. Each request is finished before the next value is set.
    std::string head;
    loopback.On("GET", "/twice", [&](const Req&, Res& res) {
        // The answer is given as raw text so that conflicting length lines reach the client
        // exactly as written.
        res.raw = "HTTP/1.1 200 OK\r\n" + head + "Connection: close\r\n\r\nabcde";
    });
    loopback.Start();
    for (const auto& c : cases) {
        head = c.lengths;
        WebRequest request(WebRequest::kGet, loopback.Url("/twice"));
        request.Send();
        ASSERT_TRUE(WaitDone(request)) << c.lengths;
        if (c.body) {
            EXPECT_EQ(request.result(), WebRequest::Result::Success) << c.lengths << request.error();
            EXPECT_EQ(request.text(), *c.body) << c.lengths;
        } else {
            EXPECT_EQ(request.result(), WebRequest::Result::ConnectionError) << c.lengths;
            // Either order of the two numbers is accepted, because the test does not fix which one
            // is named first.
            EXPECT_THAT(request.error(),
                        ::testing::MatchesRegex(
                            "Answer refused: it announces two different lengths \\([35] and [35]\\)"))
                << c.lengths;
            EXPECT_EQ(request.text(), "") << c.lengths;
        }
    }
}

TEST_F(WebRequestTest, AUrlWithAControlCharacterIsRefusedUnsent) {
    loopback.On("GET", "/x", [](const Req&, Res& res) { res.body = "x"; });
    loopback.Start();
    // Appended as single characters, since a zero byte inside a C string would end it. Text
    // follows the control character, so cutting the URL there would leave a valid address for /x,
    // which the server would answer.
    for (const char control : {'\0', '\n', '\r', '\t'}) {
        std::string url = loopback.Url("/x");
        url += control;
        url += "@evil.example/";
        WebRequest request(WebRequest::kGet, url);
        request.Send();
        ASSERT_TRUE(WaitDone(request));
        // The character is printed as a number, because it would be invisible in the failure
        // message.
        EXPECT_EQ(request.error(), "URL refused: it holds a control character") << int(control);
    }
    // Counted over all four attempts: the refusal comes before anything is sent.
    EXPECT_EQ(loopback.RequestCount(), 0);
}

} // namespace

} // namespace WebRequestTest
