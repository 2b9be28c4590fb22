#include "platform/engine/net/WebForm.h"
#include "platform/engine/net/WebRequest.h"
#include "tests/support/net/LoopbackServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

namespace {

using Engine::WebForm;
using Engine::WebRequest;
using Req = TestSupport::LoopbackServer::Request;
using Res = TestSupport::LoopbackServer::Response;

// Polls a real socket's transfer until done, bounded; the sleep only yields the CPU.
bool WaitDone(const WebRequest& request) {
    for (int i = 0; i < 10000 && !request.isDone(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return request.isDone();
}

class WebRequestTest : public ::testing::Test {
protected:
    TestSupport::LoopbackServer loopback;
};

TEST_F(WebRequestTest, GetReadsStatusBodyAndHeadersAndSendsRequestHeaders) {
    Req seen;
    loopback.On("GET", "/hello", [&](const Req& req, Res& res) {
        seen = req;
        res.headers = {{"X-Answer", "42"}, {"Content-Type", "text/plain"}};
        res.body = "h\xC3\xA9llo";
    });
    loopback.Start();

    WebRequest request(WebRequest::kGet, loopback.Url("/hello"));
    request.SetRequestHeader("X-Client", "brisevale");
    request.SetRequestHeader("X-Other", "a\r\nX-Evil: 1");
    EXPECT_FALSE(request.isSent());
    request.Send();
    ASSERT_TRUE(WaitDone(request));

    EXPECT_EQ(request.result(), WebRequest::Result::Success);
    EXPECT_EQ(request.error(), "");
    EXPECT_EQ(request.responseCode(), 200);
    EXPECT_EQ(request.text(), "h\xC3\xA9llo");
    EXPECT_EQ(request.bytes().size(), 6u);
    EXPECT_EQ(request.GetResponseHeader("x-answer"), "42");
    EXPECT_EQ(request.responseHeaders().at("Content-Type"), "text/plain");
    EXPECT_EQ(seen.Header("x-client"), "brisevale");
    EXPECT_EQ(seen.Header("x-other"), "") << "a header value with a line break must not be sent";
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
    auto rawRequest = WebRequest::Post(loopback.Url("/raw"), std::vector<std::uint8_t>(json.begin(), json.end()),
                                       "application/json", {{"X-Sig", "abc"}});
    ASSERT_TRUE(WaitDone(*rawRequest));
    EXPECT_EQ(rawRequest->text(), "ok");
    EXPECT_EQ(raw.body, json);
    EXPECT_EQ(raw.Header("content-type"), "application/json");
    EXPECT_EQ(raw.Header("x-sig"), "abc");

    WebForm form;
    form.AddField("name", "Ana Lu");
    form.AddField("q&a", "x=1&y\xC3\xA9");
    auto formRequest = WebRequest::Post(loopback.Url("/form"), form);
    ASSERT_TRUE(WaitDone(*formRequest));
    EXPECT_EQ(formRequest->responseCode(), 200);
    EXPECT_EQ(posted.Header("content-type"), WebForm::kContentType);
    EXPECT_EQ(posted.body, "name=Ana%20Lu&q%26a=x%3D1%26y%C3%A9");
}

TEST_F(WebRequestTest, HeadGetsHeadersWithoutBody) {
    std::string method;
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
    EXPECT_EQ(request->result(), WebRequest::Result::ProtocolError);
    EXPECT_EQ(request->responseCode(), 503);
    EXPECT_EQ(request->error(), "HTTP/1.1 503 Service Unavailable");
    EXPECT_EQ(request->text(), "later");
}

TEST_F(WebRequestTest, TimeoutEndsASilentServerWithAnError) {
    loopback.On("GET", "/slow", [](const Req&, Res& res) {
        res.hold = true;
        res.body = "late";
    });
    loopback.Start();

    WebRequest request(WebRequest::kGet, loopback.Url("/slow"));
    request.SetTimeout(0.2);
    request.Send();
    ASSERT_TRUE(WaitDone(request));
    EXPECT_EQ(request.result(), WebRequest::Result::ConnectionError);
    EXPECT_NE(request.error().find("timed out"), std::string::npos) << request.error();
    EXPECT_EQ(request.text(), "");
}

TEST_F(WebRequestTest, DroppedConnectionMidBodyIsAConnectionError) {
    loopback.On("GET", "/drop", [](const Req&, Res& res) {
        res.body = "partial";
        res.dropAfterAnnouncing = 1000;
    });
    loopback.Start();

    auto request = WebRequest::Get(loopback.Url("/drop"));
    ASSERT_TRUE(WaitDone(*request));
    EXPECT_EQ(request->result(), WebRequest::Result::ConnectionError);
    EXPECT_FALSE(request->error().empty());
}

TEST_F(WebRequestTest, RefusedConnectionIsAConnectionError) {
    std::string url;
    {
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
    EXPECT_TRUE(request->isSent());
    EXPECT_FALSE(request->isDone());
    EXPECT_EQ(request->result(), WebRequest::Result::InProgress);
    EXPECT_EQ(request->responseCode(), 0);

    request->Abort();
    EXPECT_TRUE(request->isDone());
    EXPECT_EQ(request->error(), "Request aborted");
    loopback.Release();
}

TEST_F(WebRequestTest, OnlyHttpAndHttpsAreFetched) {
    auto request = WebRequest::Get("file:///etc/passwd");
    ASSERT_TRUE(WaitDone(*request));
    EXPECT_EQ(request->result(), WebRequest::Result::ConnectionError);
    EXPECT_TRUE(request->bytes().empty());
}

} // namespace
