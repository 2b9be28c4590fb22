/*
 * Sends cloud requests over HTTP on loopback to a fake backend that checks their signatures, then
 * compares the response the caller sees with what the backend logged. The fixture starts the
 * backend, points a pipeline at it through a transport that can alter the text, and gives both
 * sides the same secret parts. A test builds a request with the factory, launches its Execute as a
 * fiber and pumps frames until it ends; a fault must be queued with FailNext before the request
 * goes out. The redirect test stands apart, with two bare servers and its own pipelines.
 */
#include "core/json/JsonText.h"
#include "services/cloud/api/DeviceUserProfileRequests.h"
#include "services/cloud/api/IRequestFactory.h"
#include "tests/services/cloud/CloudTestSupport.h"
#include "tests/support/net/FakeBackend.h"
#include "tests/support/net/LoopbackServer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace LoopbackTest {

namespace {

using namespace CloudTests;
using KorvaneModules::JSON::JsonText;
using TestSupport::FakeBackend;
namespace Api = KorvaneModules::KorvaneCloud::Api;

// The real transport, with a hook that changes the text after it was signed.
class TamperingTransport final : public RequestWrapper::ICloudWebRequestFactory {
public:
    // The headers pass through unchanged, so the signature in them still belongs to the text as it
    // was before the change.
    std::shared_ptr<RequestWrapper::ICloudWebRequest>
    Create(const std::string& url, const std::string& postData,
           const std::map<std::string, std::string>& headers) override {
        std::string sent = postData;
        // Inserts before the closing brace, so {"a":1} becomes {"a":1,"extra":1}: still valid
        // JSON, and the signature is the one thing that no longer fits. The text must not be
        // empty, or size() - 1 wraps round and insert throws.
        if (tamper) sent.insert(sent.size() - 1, ",\"extra\":1");
        return real.Create(url, sent, headers);
    }
    RequestWrapper::CloudWebRequestFactory real;
    // Can be switched in the middle of a test, because the pipeline holds this same object through
    // the shared pointer.
    bool tamper = false;
};

class LoopbackTest : public ::testing::Test {
protected:
    // The backend and the providers must hold the same part for the same mode. If one string
    // differs, the two sides derive different keys and valid requests are refused.
    LoopbackTest() {
        backend.SetSecretPart(FakeBackend::DeviceRegistration, "registrationPart");
        backend.SetSecretPart(FakeBackend::Device, "devicePart");
        p.providers->Register(
            std::make_shared<FakeProvider>(AuthenticationMode::DeviceRegistration, "registrationPart"));
        p.providers->Register(std::make_shared<FakeProvider>(AuthenticationMode::Device, "devicePart"));
    }

    // Runs the request to its end (a retry included).
    template <class R> std::shared_ptr<ICloudResponseGeneric<R>> Await(Api::CloudRequestOf<R> request) {
        Fibers::Fiber& fiber = frames.Launch(request->Execute());
        // EXPECT and not ASSERT, because ASSERT_TRUE returns without a value and does not compile
        // in a function that returns one.
        EXPECT_TRUE(frames.Until([&] { return fiber.IsTerminated(); }));
        return request->GetResponse();
    }
    Api::CloudRequestOf<Api::ProfileResult>
    CreateProfile(RequestPriority priority = RequestPriority::Default) {
        Api::CreateOrUpdateProfileParameters parameters;
        parameters.UserName = "Ann";
        return factory.CreateCreateProfileRequest(parameters, priority);
    }

    // Lets the backend start inside the member initialisers below, before the pipeline asks for
    // its base URL.
    static FakeBackend& Started(FakeBackend& backend) {
        backend.Start();
        return backend;
    }

    // Members are built in the order they are declared, and each one here uses those above it: the
    // pipeline needs the started backend and the transport, the factory needs the pipeline's
    // interceptor. Destruction runs the other way, so the fibers in frames go first and the
    // backend last.
    FakeBackend backend{Pipeline::SharedSecret};
    std::shared_ptr<TamperingTransport> transport = std::make_shared<TamperingTransport>();
    Pipeline p{Started(backend).BaseUrl(), transport};
    Api::RequestFactory factory{p.interceptor};
    FiberFrames frames;
};

TEST_F(LoopbackTest, ASignedRequestIsAcceptedAndATamperedOneRefused) {
    auto created = Await(CreateProfile());
    ASSERT_EQ(created->GetReturnCode(), ReturnCode::NoError) << created->GetErrorInfo();
    EXPECT_EQ(*created->GetResult()->Profile->UserName, "Ann");
    transport->tamper = true;
    auto tampered = Await(factory.CreateGetProfileRequest({}, RequestPriority::Default));
    // The log holds two entries below, which also shows that this failure is not retried, unlike
    // an invalid nonce.
    EXPECT_EQ(tampered->GetReturnCode(), ReturnCode::AuthenticationFailed);
    const auto log = backend.Requests();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_TRUE(log[0].signatureValid);
    // Signed but not valid: this tells a broken signature from a missing one.
    EXPECT_TRUE(log[1].signed_);
    EXPECT_FALSE(log[1].signatureValid);
}

TEST_F(LoopbackTest, AnInvalidNonceIsRetriedOnceWithANewCnonce) {
    // -11 is AuthenticationFailedInvalidNonce. The count of 1 spoils the first answer, so the
    // second attempt gets a normal one.
    backend.FailNext(1, {.kind = FakeBackend::Fault::Kind::ReturnCode, .returnCode = -11});
    auto response = Await(CreateProfile());
    EXPECT_EQ(response->GetReturnCode(), ReturnCode::NoError);
    const auto log = backend.Requests();
    ASSERT_EQ(log.size(), 2u);
    auto first = JsonText::Read(log[0].body), second = JsonText::Read(log[1].body);
    EXPECT_NE(*first->AsObject()->Find("cnonce"), *second->AsObject()->Find("cnonce"));
    // The builder writes nonceSession when a session is stored. Finding it here shows that the
    // second attempt was rebuilt from the stored state and not sent again as it was.
    EXPECT_NE(second->AsObject()->Find("nonceSession"), nullptr);
    EXPECT_TRUE(log[1].signatureValid);
}

TEST_F(LoopbackTest, AStalledAnswerTimesOutOnTheClientsClock) {
    backend.FailNext(1, {.kind = FakeBackend::Fault::Kind::Stall});
    auto request = CreateProfile(RequestPriority::Interactive);
    frames.Launch(request->Execute());
    // The timeout runs on the pipeline's own clock, so moving it forward replaces real waiting,
    // and a single frame is then enough for the request to notice.
    p.clock->Advance(10);
    frames.Frame();
    ASSERT_NE(request->GetResponse(), nullptr);
    EXPECT_EQ(request->GetResponse()->GetReturnCode(), ReturnCode::ClientConnectionError);
    // The same text that ResponseFiller gives when it is handed no web request.
    EXPECT_EQ(request->GetResponse()->GetErrorInfo(), "Client timeout. Request timed out...");
    // The backend is still holding the answer; it is let go before the fixture is taken down.
    backend.ReleaseStalls();
}

TEST_F(LoopbackTest, BrokenAnswersReadAsTheirFailureCodes) {
    using Kind = FakeBackend::Fault::Kind;
    struct Case {
        Kind kind;
        ReturnCode code;
    };
    // The first two give no usable answer at all and count as connection failures. The other four
    // deliver a reply without a readable return code, which reads as UnexpectedError.
    const std::vector<Case> cases = {
        {Kind::ServerError, ReturnCode::ClientConnectionError},
        {Kind::DropConnection, ReturnCode::ClientConnectionError},
        {Kind::Empty, ReturnCode::UnexpectedError},
        {Kind::Malformed, ReturnCode::UnexpectedError},
        {Kind::ArrayBody, ReturnCode::UnexpectedError},
        {Kind::NoReturnCode, ReturnCode::UnexpectedError},
    };
    for (const auto& c : cases) {
        // One fault for each request. Were such a failure retried, the second attempt would get
        // the backend's normal answer and the expected code would not show.
        backend.FailNext(1, {.kind = c.kind});
        auto response = Await(factory.CreateGetProfileRequest({}, RequestPriority::Default));
        EXPECT_EQ(response->GetReturnCode(), c.code) << static_cast<int>(c.kind);
        EXPECT_FALSE(response->WasSuccessful());
    }
}

TEST_F(LoopbackTest, RequestsReachTheServiceOneAtATimeInQueueOrder) {
    auto a = factory.CreateGetProfileRequest({}, RequestPriority::Default);
    auto b = factory.CreateUseProfileInboxItemRequest({}, RequestPriority::Default);
    auto c = factory.CreateGetProfileInboxRequest({}, RequestPriority::Interactive);
    // This request is already under way when the others join, so the Interactive one cannot
    // overtake it. It does overtake the Default one launched before it: the order is a, c, b.
    frames.Launch(a->Execute());
    frames.Launch(b->Execute());
    frames.Launch(c->Execute());
    // Index 1 is b by launch order, but b is sent last, so once it has ended all three requests
    // are in the log.
    ASSERT_TRUE(frames.Until([&] { return frames.fibers[1]->IsTerminated(); }));
    const auto log = backend.Requests();
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0].path, "/profile/v1/get");
    EXPECT_EQ(log[1].path, "/profile/v1/inbox/get");
    EXPECT_EQ(log[2].path, "/profile/v1/inbox/useItem");
}

TEST_F(LoopbackTest, DeviceRegistrationBringsTheInstallIdAndTheBackendsState) {
    backend.SetNextInstallId("install-77");
    backend.AddInboxItem(R"({"_id":"gift-1","type":"coins"})");
    Api::CreateOrUpdateDeviceParameters device;
    device.Device = std::make_shared<Api::LocalDeviceInfoDTO>();
    device.Device->Uid = "Device-ID-42";
    auto registered = Await(factory.CreateCreateOrUpdateDeviceRequest(device, RequestPriority::Default));
    EXPECT_TRUE(registered->WasSuccessful());
    EXPECT_EQ(*registered->GetResult()->Device->InstallId, "install-77");
    // The id is also stored on the client, from where the builder puts it into the context of
    // later requests.
    EXPECT_EQ(p.installId->Get(), "install-77");

    Api::InboxUseItemParameters use;
    use.InboxItemId = "gift-1";
    EXPECT_EQ(Await(factory.CreateUseProfileInboxItemRequest(use, RequestPriority::Default))->GetReturnCode(),
              ReturnCode::NoError);
    // The first use consumed the item, so the second is refused. It needs a new request object,
    // since one object runs once.
    EXPECT_EQ(Await(factory.CreateUseProfileInboxItemRequest(use, RequestPriority::Default))->GetReturnCode(),
              ReturnCode::NotAllowedOperation);
}

// A signed request that is told to go elsewhere, to another port or another loopback address, goes
// nowhere: its body and signature never reach the other server, and it fails as a lost connection.
TEST(SignedRedirectTest, ASignedRequestFollowsNoRedirectToAnotherOrigin) {
    TestSupport::LoopbackServer elsewhere;
    // Would answer with success, so a redirect that was followed would show up as NoError as well
    // as in the request count.
    elsewhere.On("POST", "/x/v1/y",
                 [](const TestSupport::LoopbackServer::Request&, TestSupport::LoopbackServer::Response& res) {
                     res.body = R"({"returnCode":0})";
                 });
    elsewhere.Start();
    std::string location;
    TestSupport::LoopbackServer server;
    // Captures location by reference, so the loop changes the target without registering the
    // handler again.
    server.On("POST", "/x/v1/y",
              [&](const TestSupport::LoopbackServer::Request&, TestSupport::LoopbackServer::Response& res) {
                  // 307 tells a client to repeat the same method and body at the new place, so
                  // following it would hand over the signed text.
                  res.status = 307;
                  res.reason = "Temporary Redirect";
                  res.headers = {{"Location", location}};
              });
    server.Start();
    const std::string port = std::to_string(elsewhere.Port());
    // The same host on another port, another loopback address, and another host name.
    const std::vector<std::string> targets = {"http://127.0.0.1:" + port + "/x/v1/y",
                                              "http://127.0.0.2:" + port + "/x/v1/y",
                                              "http://cloud.example/x/v1/y"};
    for (const std::string& target : targets) {
        location = target;
        // A new pipeline for each target, so no state is carried from one refusal to the next.
        Pipeline p(server.Url(""), std::make_shared<RequestWrapper::CloudWebRequestFactory>());
        p.providers->Register(std::make_shared<FakeProvider>(AuthenticationMode::Device, "devicePart"));
        FiberFrames frames;
        auto request = std::make_shared<
            EndpointRequest<Api::NullParameters, Api::NullResult, "/x/v1/y", AuthenticationMode::Device>>(
            p.interceptor, std::make_shared<const Api::NullParameters>(), RequestPriority::Default);
        Fibers::Fiber& fiber = frames.Launch(request->Execute());
        ASSERT_TRUE(frames.Until([&] { return fiber.IsTerminated(); })) << target;
        EXPECT_EQ(request->GetResponse()->GetReturnCode(), ReturnCode::ClientConnectionError) << target;
        EXPECT_THAT(request->GetResponse()->GetErrorInfo(),
                    ::testing::StartsWith("Redirect refused: this request may not leave http://127.0.0.1:"))
            << target;
    }
    // One request for each of the three targets, so a refused redirect is not retried either.
    EXPECT_EQ(server.RequestCount(), 3);
    EXPECT_EQ(elsewhere.RequestCount(), 0);
}

} // namespace

} // namespace LoopbackTest
