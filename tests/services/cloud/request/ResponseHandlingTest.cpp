#include "services/cloud/request/ResponseHandling.h"

#include "core/json/JsonText.h"
#include "platform/system/Exceptions.h"
#include "services/cloud/api/CloudApiRecords.h"
#include "services/cloud/request/CloudWebRequest.h"
#include "tests/services/cloud/CloudTestSupport.h"
#include "tests/support/LogCapture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using namespace CloudTests;
using ::testing::HasSubstr;
namespace Api = KorvaneModules::KorvaneCloud::Api;

std::shared_ptr<CloudResponse<Api::ProfileResult>> Read(const std::string& body) {
    auto response = std::make_shared<CloudResponse<Api::ProfileResult>>();
    Fibers::Fiber fiber;
    fiber.Start(response->SetBody(body));
    return response;
}

TEST(CloudResponseTest, TheEnvelopeReadsAsTheTableSays) {
    struct Case {
        std::string body;
        bool successful;
        int returnCode;
        std::string errorInfo;
    };
    const std::string noData = "No response data available - errorInfo not available";
    const std::vector<Case> cases = {
        {R"({"returnCode":0})", true, 0, "errorInfo was not available in response data"},
        {R"({"returnCode":1,"errorInfo":""})", true, 1, ""},
        {R"({"returnCode":-8,"errorInfo":"stale"})", false, -8, "stale"},
        {R"({"returnCode":-999})", false, -999, "errorInfo was not available in response data"},
        {R"({"errorInfo":"no code"})", false, -1, "no code"},
        {R"({"returnCode":"-8"})", false, -8, "errorInfo was not available in response data"},
        {R"({"returnCode":"abc","errorInfo":"e"})", false, -1, "e"},
        {R"([{"returnCode":0}])", false, -1, noData},
        {"not json", false, -1, noData},
        {"", false, -1, noData},
    };
    for (const auto& c : cases) {
        auto response = Read(c.body);
        EXPECT_EQ(response->WasSuccessful(), c.successful) << c.body;
        EXPECT_EQ(static_cast<int>(response->GetReturnCode()), c.returnCode) << c.body;
        EXPECT_EQ(response->GetErrorInfo(), c.errorInfo) << c.body;
        EXPECT_EQ(response->Body(), c.body);
    }
    // A response never filled reads as a failure too.
    CloudResponse<Api::NullResult> empty;
    EXPECT_FALSE(empty.WasSuccessful());
    EXPECT_EQ(empty.GetReturnCode(), ReturnCode::UnexpectedError);
}

TEST(CloudResponseTest, CommonFieldsAndTheResultComeFromTheSameObject) {
    auto plain = Read(R"({"returnCode":0})");
    EXPECT_EQ(plain->GetDataAsObject()->ServerTime, 0);
    EXPECT_EQ(plain->GetDataAsObject()->Nonce, nullptr);
    EXPECT_FALSE(plain->GetDataAsObject()->MetaData.has_value());
    ASSERT_NE(plain->GetResult(), nullptr);
    EXPECT_EQ(plain->GetResult()->Profile, nullptr);

    auto full =
        Read(R"({"returnCode":0,"time":1700000123,"isTimeShifted":true,"nonce":{"session":"s","value":"v"},)"
             R"("metaData":{"abTests":[]},"profile":{"_id":"p1","userName":"Ann","unknown":3}})");
    EXPECT_EQ(full->GetDataAsObject()->ServerTime, 1700000123);
    EXPECT_TRUE(full->GetDataAsObject()->IsTimeShifted);
    EXPECT_EQ(*full->GetDataAsObject()->Nonce->Value, "v");
    EXPECT_EQ(*full->GetResult()->Profile->UserName, "Ann");
}

TEST(CloudResponseTest, ADecodingErrorIsRaisedInTheReadingFiber) {
    auto response = std::make_shared<CloudResponse<Api::ProfileResult>>();
    Fibers::Fiber fiber;
    // A profile that is a number cannot become a record, nor can null be a code.
    EXPECT_ANY_THROW(fiber.Start(response->SetBody(R"({"returnCode":0,"profile":5})")));
    fiber.Terminate();
    EXPECT_ANY_THROW(fiber.Start(response->SetBody(R"({"returnCode":null})")));
}

TEST(CloudResponseTest, ARequestObjectRunsOnce) {
    Pipeline p;
    FiberFrames frames;
    p.transport->answers = {R"({"returnCode":0})"};
    Api::GenericTournamentIdParameters parameters;
    auto request = std::make_shared<
        EndpointRequest<Api::NullParameters, Api::NullResult, "/x/v1/y", AuthenticationMode::None>>(
        p.interceptor, std::make_shared<const Api::NullParameters>(), RequestPriority::Default);
    EXPECT_EQ(request->GetResponse(), nullptr);
    frames.Launch(request->Execute());
    frames.Frame();
    EXPECT_TRUE(request->GetResponse()->WasSuccessful());
    try {
        frames.Launch(request->Execute());
        FAIL() << "a second run was allowed";
    } catch (const System::InvalidOperationException& e) {
        EXPECT_STREQ(e.what(),
                     "This request has already been executed. Create a new instance to run another request!");
    }
}

TEST(ErrorMessagesTest, EachCodeHasItsLineThenTheBody) {
    ErrorMessages messages;
    EXPECT_EQ(messages.GetErrorMessage(ReturnCode::NotLatestVersion, "{body}"),
              "Not latest version error received from server:\n{body}");
    EXPECT_EQ(messages.GetErrorMessage(ReturnCode::AuthenticatedDataNotAllowed, "{body}"),
              "Tried to access data not available for the authenticated user/device - client logic error!\n");
    EXPECT_EQ(messages.GetErrorMessage(ReturnCode::AuthenticationFailed, "{body}"),
              "An unknown error return code (AuthenticationFailed) was received - client/server logic "
              "error!\n{body}");
    EXPECT_EQ(messages.GetErrorMessage(static_cast<ReturnCode>(-77), "b"),
              "An unknown error return code (-77) was received - client/server logic error!\nb");
    EXPECT_EQ(messages.GetErrorMessage(ReturnCode::ClientConnectionError, ""),
              "Client side connection error. No response received.\n");
}

TEST(ResponseFillerTest, OneBodyForEachOutcome) {
    struct Case {
        const char* name;
        bool webRequest;
        std::string error, text;
        std::optional<std::string> additionalInfo;
        int returnCode;
        std::string errorInfo;
    };
    const std::vector<Case> cases = {
        {"transport error", true, "Couldn't connect \"here\"", "ignored", std::nullopt, -10000,
         "Couldn't connect \"here\""},
        {"blank error", true, "  \t", R"({"returnCode":4})", std::nullopt, 4,
         "errorInfo was not available in response data"},
        {"empty answer", true, "", "", std::nullopt, -1, "Unexpected error..."},
        {"time-out", false, "", "", std::nullopt, -10000, "Client timeout. Request timed out..."},
        {"no authentication", false, "", "", "Authentication unavailable, request aborted...", -10,
         "Authentication unavailable, request aborted..."},
    };
    for (const auto& c : cases) {
        std::shared_ptr<FakeWebRequest> webRequest;
        if (c.webRequest) {
            webRequest = std::make_shared<FakeWebRequest>();
            webRequest->error = c.error;
            webRequest->text = c.text;
            webRequest->Dispose();
        }
        auto response = std::make_shared<CloudResponse<Api::NullResult>>();
        Fibers::Fiber fiber;
        fiber.Start(ResponseFiller().FillResponse(response, webRequest, c.additionalInfo));
        EXPECT_EQ(static_cast<int>(response->GetReturnCode()), c.returnCode) << c.name;
        EXPECT_EQ(response->GetErrorInfo(), c.errorInfo) << c.name;
    }
}

class ResultHandlerTest : public ::testing::Test {
protected:
    std::shared_ptr<CloudResponse<Api::NullResult>> Handle(const std::string& body,
                                                           const std::string& endpoint = "/e") {
        auto response = std::make_shared<CloudResponse<Api::NullResult>>();
        Fibers::Fiber fiber;
        fiber.Start(response->SetBody(body));
        p.resultHandler->HandleResponse(*response, endpoint);
        return response;
    }
    Pipeline p;
    TestSupport::LogCapture logs;
};

TEST_F(ResultHandlerTest, ANonceIsStoredOnlyWhenBothPartsCame) {
    Handle(R"({"returnCode":0,"nonce":{"session":"s1","value":"v1"}})");
    EXPECT_EQ(*p.state->GetNonceSession(), "s1");
    EXPECT_EQ(p.state->GetNonceValue(), "v1");
    for (const char* partial :
         {R"({"returnCode":0,"nonce":{"session":"s2"}})",
          R"({"returnCode":0,"nonce":{"session":"","value":"v2"}})", R"({"returnCode":0})"}) {
        Handle(partial);
        EXPECT_EQ(p.state->GetNonceValue(), "v1") << partial;
    }
    // The record survives a restart: a new handler over the same store reads it back.
    PersistedStateHandler reloaded(
        std::make_shared<KorvaneModules::KorvanePrefs::LocalStorageJSONObject<PersistedState>>(p.stateStore));
    EXPECT_EQ(reloaded.GetNonceValue(), "v1");
}

TEST_F(ResultHandlerTest, ServerTimeRaisesTheShiftFirstThenTheTime) {
    std::vector<std::string> events;
    auto a = p.resultHandler->TimeShiftedUpdated().Subscribe(
        [&](int t) { events.push_back("shifted " + std::to_string(t)); });
    auto b = p.resultHandler->ServerTimeUpdated().Subscribe(
        [&](int t) { events.push_back("time " + std::to_string(t)); });
    auto c = p.resultHandler->MetaDataReceived().Subscribe(
        [&](const KorvaneModules::JSON::Hashtable&, const std::string& endpoint) {
            events.push_back("meta " + endpoint);
        });

    Handle(R"({"returnCode":0,"time":0,"isTimeShifted":true,"metaData":{}})");
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(p.state->GetServerTime(), 0);

    p.clock->now = System::DateTime::FromUnixTimeSeconds(1'700'000'500);
    Handle(R"({"returnCode":0,"time":1700000400,"isTimeShifted":true,"metaData":{"abTests":[]}})", "/x");
    EXPECT_THAT(events, ::testing::ElementsAre("meta /x", "shifted 1700000400", "time 1700000400"));
    EXPECT_EQ(p.state->GetServerTime(), 1700000400);
    EXPECT_EQ(p.state->GetServerTimeReceived(), 1700000500);

    events.clear();
    Handle(R"({"returnCode":0,"time":1700000401})");
    EXPECT_THAT(events, ::testing::ElementsAre("time 1700000401"));
}

TEST_F(ResultHandlerTest, FailuresAreLoggedWithSecretsMaskedAndAnInvalidNonceOnlyAtInfo) {
    Handle(R"({"returnCode":-11})", "/a");
    Handle(R"({"returnCode":-9,"user":{"authSecret":"s3cr3t","accessToken":"t0k3n"}})", "/b");
    Handle(R"({"returnCode":0})", "/c");
    ASSERT_EQ(logs.Lines().size(), 2u);
    EXPECT_EQ(logs.Lines()[0].level, TestSupport::LogCapture::Level::Info);
    EXPECT_THAT(logs.Lines()[0].message,
                HasSubstr("/a - An unknown error return code (AuthenticationFailedInvalidNonce)"));
    EXPECT_EQ(logs.Lines()[1].level, TestSupport::LogCapture::Level::Error);
    EXPECT_EQ(logs.Lines()[1].category, "Korvane Qumo Core");
    EXPECT_THAT(logs.Lines()[1].message, HasSubstr("/b - Validation error received from server:\n"));
    EXPECT_THAT(logs.Lines()[1].message, ::testing::Not(HasSubstr("s3cr3t")));
    EXPECT_THAT(logs.Lines()[1].message, ::testing::Not(HasSubstr("t0k3n")));
}

TEST_F(ResultHandlerTest, ARequestLeftUnsentForWantOfABackEndIsDebugAndALostConnectionAnError) {
    Handle(
        ResponseFiller::SynthesiseBody(
            ReturnCode::ClientConnectionError,
            KorvaneModules::KorvaneCloud::RequestManagement::RequestWrapper::CloudWebRequest::OfflineRefusal),
        "/a");
    Handle(ResponseFiller::SynthesiseBody(ReturnCode::ClientConnectionError, "Couldn't connect to server"),
           "/b");
    ASSERT_EQ(logs.Lines().size(), 2u);
    EXPECT_EQ(logs.Lines()[0].level, TestSupport::LogCapture::Level::Debug);
    EXPECT_THAT(logs.Lines()[0].message, HasSubstr("/a - Client side connection error"));
    EXPECT_EQ(logs.Lines()[1].level, TestSupport::LogCapture::Level::Error);
}

} // namespace
