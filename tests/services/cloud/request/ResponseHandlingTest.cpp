/*
 * Checks what becomes of an answer: how its text is read into a response, how outcomes without a
 * usable answer get a synthesised body, and what the result handler stores, announces and logs.
 * The filler chooses a body, SetBody reads the envelope and the typed result from it, and the
 * handler then works on the filled response, so a response must be filled before it is handled. An
 * answer that cannot be read turns into a failure code with a text and does not throw. Later tests
 * run whole requests against scripted answers and capture the log.
 */
#include "services/cloud/request/ResponseHandling.h"

#include "core/json/JsonText.h"
#include "platform/system/Exceptions.h"
#include "services/cloud/api/CloudApiRecords.h"
#include "services/cloud/request/CloudWebRequest.h"
#include "tests/services/cloud/CloudTestSupport.h"
#include "tests/support/LogCapture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace ResponseHandlingTest {

namespace {

using namespace CloudTests;
using ::testing::HasSubstr;
namespace Api = KorvaneModules::KorvaneCloud::Api;

// SetBody is a fiber routine, but it finishes within Start without waiting for a frame, so the
// response is already filled when it is returned.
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
    // Success means a return code of zero or more, so 1 succeeds as well. A code given as text is
    // read when it is a number, "-8" giving -8; a missing or unreadable one becomes -1 while
    // errorInfo is still kept. An empty errorInfo stays empty and differs from an absent one. A
    // body that is no JSON object has no data at all, hence the other text.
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
        // The raw text stays available even when it could not be read.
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
    // The result object exists even when the answer holds none of its fields, so callers test the
    // members and not the result itself.
    ASSERT_NE(plain->GetResult(), nullptr);
    EXPECT_EQ(plain->GetResult()->Profile, nullptr);

    // The envelope fields and the profile sit side by side in one object. The "unknown" key, which
    // the record has no field for, is ignored.
    auto full =
        Read(R"({"returnCode":0,"time":1700000123,"isTimeShifted":true,"nonce":{"session":"s","value":"v"},)"
             R"("metaData":{"abTests":[]},"profile":{"_id":"p1","userName":"Ann","unknown":3}})");
    EXPECT_EQ(full->GetDataAsObject()->ServerTime, 1700000123);
    EXPECT_TRUE(full->GetDataAsObject()->IsTimeShifted);
    EXPECT_EQ(*full->GetDataAsObject()->Nonce->Value, "v");
    EXPECT_EQ(*full->GetResult()->Profile->UserName, "Ann");
}

// Every envelope key and a result key, nested or not, with each kind of hostile value: the answer
// reads (when the value is one the field takes) or fails with -1 and an error naming the key and
// the kind it takes; it never throws into the reading fiber.
TEST(CloudResponseTest, AValueOfTheWrongKindFailsTheAnswerNamingItsKey) {
    // A number of 400 digits is beyond the largest double, which has 309, so reading it has to
    // cope with overflow.
    const std::string digits(400, '9');
    // The last two lie one below the smallest 32-bit integer and one above the largest 64-bit one;
    // 1e308 is still a finite double but fits no integer type.
    const std::vector<std::string> values = {"null",
                                             "true",
                                             "1.5",
                                             "-7",
                                             "\"text\"",
                                             "[]",
                                             "{}",
                                             "\"" + digits + "\"",
                                             "1e308",
                                             "-2147483649",
                                             "9223372036854775808"};
    struct Key {
        std::string name;
        std::string kind;                  // as the refusal names it
        std::vector<std::string> accepted; // the values the field takes
    };
    // Integers take what rounds into range and texts (read as their number, or 0); texts take
    // every value but null as its text form; null is absent for the nullable ones.
    const std::vector<std::string> integers = {"1.5", "-7", "\"text\"", "\"" + digits + "\""};
    // errorInfo accepts all the values, so its kind stays empty and is never compared. A time of
    // 1.5 is rounded, whereas 1e308 and -2147483649 are out of range and refused.
    const std::vector<Key> keys = {
        {"errorInfo",
         "",
         {"true", "1.5", "-7", "\"text\"", "[]", "{}", "\"" + digits + "\"", "1e308", "-2147483649",
          "9223372036854775808", "null"}},
        {"time", "a 32-bit integer", integers},
        {"isTimeShifted", "true or false", {"true"}},
        {"nonce", "an object or null", {"null", "{}"}},
        {"metaData", "an object or null", {"null", "{}"}},
        {"profile", "an object or null", {"null", "{}"}},
        {"profile.levelHelpMade",
         "a 32-bit integer or null",
         {"null", "1.5", "-7", "\"text\"", "\"" + digits + "\""}},
    };
    for (const auto& key : keys) {
        for (const auto& value : values) {
            // The nested key needs a body of its own shape, because its name is a path; the
            // refusal still names it in the dotted form.
            const std::string body = key.name == "profile.levelHelpMade"
                                         ? R"({"returnCode":0,"profile":{"levelHelpMade":)" + value + "}}"
                                         : R"({"returnCode":0,")" + key.name + "\":" + value + "}";
            std::shared_ptr<CloudResponse<Api::ProfileResult>> response;
            ASSERT_NO_THROW(response = Read(body)) << body;
            const bool accepted =
                std::find(key.accepted.begin(), key.accepted.end(), value) != key.accepted.end();
            // The return code is 0 in all these bodies, so success depends on the tested value
            // alone.
            EXPECT_EQ(response->WasSuccessful(), accepted) << body;
            if (accepted) continue;
            EXPECT_EQ(response->GetReturnCode(), ReturnCode::UnexpectedError) << body;
            // The refusal quotes null and true as they stand and names other values by their kind.
            // For time with the value [] it reads: Answer refused: "time" must be a 32-bit
            // integer, not a list.
            EXPECT_EQ(response->GetErrorInfo(), "Answer refused: \"" + key.name + "\" must be " + key.kind +
                                                    ", not " +
                                                    (value == "null" || value == "true" ? value
                                                     : value[0] == '"' ? std::string("a text")
                                                     : value == "[]"   ? std::string("a list")
                                                     : value == "{}"   ? std::string("an object")
                                                                       : std::string("a number")))
                << body;
            // Nothing of a refused envelope is kept.
            if (key.name != "profile" && key.name != "profile.levelHelpMade")
                EXPECT_EQ(response->GetDataAsObject()->Nonce, nullptr) << body;
        }
    }
}

TEST(CloudResponseTest, AReturnCodeThatIsNoWholeNumberInRangeIsAFailure) {
    // The return code is read more strictly than the other integers: fractions are not rounded.
    // Cutting 0.5 down to 0 would turn a broken answer into a success.
    const std::vector<std::string> values = {"null",
                                             "true",
                                             "1.5",
                                             "0.5",
                                             "\"text\"",
                                             "[]",
                                             "{}",
                                             "1e308",
                                             "-2147483649",
                                             "9223372036854775808",
                                             "\"" + std::string(400, '9') + "\""};
    for (const std::string& value : values) {
        const std::string body = R"({"returnCode":)" + value + R"(,"nonce":{"session":"s","value":"v"}})";
        std::shared_ptr<CloudResponse<Api::ProfileResult>> response;
        ASSERT_NO_THROW(response = Read(body)) << body;
        EXPECT_FALSE(response->WasSuccessful()) << body;
        EXPECT_EQ(response->GetReturnCode(), ReturnCode::UnexpectedError) << body;
    }
    EXPECT_EQ(Read(R"({"returnCode":-7})")->GetReturnCode(), ReturnCode::InvalidOrMissingDataInBody);
    // 2.0 is written with a fraction but is a whole number, so it is accepted as 2.
    EXPECT_EQ(static_cast<int>(Read(R"({"returnCode":2.0})")->GetReturnCode()), 2);
    // A server's own failure keeps its code and text even when its result does not read.
    auto failed = Read(R"({"returnCode":-19,"errorInfo":"gone","profile":5})");
    EXPECT_EQ(failed->GetReturnCode(), ReturnCode::ProfileMissing);
    EXPECT_EQ(failed->GetErrorInfo(), "gone");
}

TEST(CloudResponseTest, ARefusedAnswerRunsTheRequestsFailurePath) {
    Pipeline p;
    FiberFrames frames;
    TestSupport::LogCapture log;
    // The code says success and the nonce is complete; the wrong kind of time alone makes the
    // whole answer refused.
    p.transport->answers = {R"({"returnCode":0,"time":true,"nonce":{"session":"s","value":"v"}})"};
    auto request = std::make_shared<
        EndpointRequest<Api::NullParameters, Api::ProfileResult, "/x/v1/y", AuthenticationMode::None>>(
        p.interceptor, std::make_shared<const Api::NullParameters>(), RequestPriority::Default);
    frames.Launch(request->Execute());
    ASSERT_TRUE(frames.Until([&] { return request->GetResponse() != nullptr; }));
    EXPECT_FALSE(request->GetResponse()->WasSuccessful());
    EXPECT_EQ(request->GetResponse()->GetReturnCode(), ReturnCode::UnexpectedError);
    EXPECT_TRUE(log.Logged("\"time\" must be a 32-bit integer, not true"));
    // Were the envelope taken over field by field, the nonce would have reached the stored state
    // before the bad field was met.
    EXPECT_NE(p.state->GetNonceValue(), "v") << "a refused answer's nonce is not kept";
}

TEST(CloudResponseTest, ARequestObjectRunsOnce) {
    Pipeline p;
    FiberFrames frames;
    p.transport->answers = {R"({"returnCode":0})"};
    Api::GenericTournamentIdParameters parameters;
    auto request = std::make_shared<
        EndpointRequest<Api::NullParameters, Api::NullResult, "/x/v1/y", AuthenticationMode::None>>(
        p.interceptor, std::make_shared<const Api::NullParameters>(), RequestPriority::Default);
    // There is no response until the run has ended, so a null here means "not finished" and not
    // "failed".
    EXPECT_EQ(request->GetResponse(), nullptr);
    frames.Launch(request->Execute());
    // The scripted transport answers at once, so a single frame completes the request.
    frames.Frame();
    EXPECT_TRUE(request->GetResponse()->WasSuccessful());
    try {
        // The second run is refused by an exception out of this statement, before any frame is
        // pumped, and not by a failed response.
        frames.Launch(request->Execute());
        // FAIL returns from the test and throws nothing, so the handler below cannot swallow it.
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
    // The line for this code ends without the body, although one was passed in.
    EXPECT_EQ(messages.GetErrorMessage(ReturnCode::AuthenticatedDataNotAllowed, "{body}"),
              "Tried to access data not available for the authenticated user/device - client logic error!\n");
    // A code without a line of its own falls back to the general one, which shows the enumerator's
    // name. A number outside the enumeration, such as -77 below, is shown as the number.
    EXPECT_EQ(messages.GetErrorMessage(ReturnCode::AuthenticationFailed, "{body}"),
              "An unknown error return code (AuthenticationFailed) was received - client/server logic "
              "error!\n{body}");
    EXPECT_EQ(messages.GetErrorMessage(static_cast<ReturnCode>(-77), "b"),
              "An unknown error return code (-77) was received - client/server logic error!\nb");
    EXPECT_EQ(messages.GetErrorMessage(ReturnCode::ClientConnectionError, ""),
              "Client side connection error. No response received.\n");
}

// webRequest says whether the filler is handed a web request at all; error and text matter just
// when it is.
TEST(ResponseFillerTest, OneBodyForEachOutcome) {
    struct Case {
        const char* name;
        bool webRequest;
        std::string error, text;
        std::optional<std::string> additionalInfo;
        int returnCode;
        std::string errorInfo;
    };
    // The order of checks shows in the rows. A transport error wins over any text that came with
    // it, and its quotes must survive being written into JSON and read back. An error of blanks
    // counts as none, so the body is read and gives 4. With neither error nor text the code is -1.
    // Without a web request, additional info means that authentication was unavailable (-10), and
    // its absence means a time-out (-10000).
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
        // Stays null for the rows without a web request, which is how the filler tells them apart.
        std::shared_ptr<FakeWebRequest> webRequest;
        if (c.webRequest) {
            webRequest = std::make_shared<FakeWebRequest>();
            webRequest->error = c.error;
            webRequest->text = c.text;
            // Disposed before the filler sees it, so the error and the text must remain readable
            // after disposal.
            webRequest->Dispose();
        }
        auto response = std::make_shared<CloudResponse<Api::NullResult>>();
        Fibers::Fiber fiber;
        fiber.Start(ResponseFiller().FillResponse(response, webRequest, c.additionalInfo));
        EXPECT_EQ(static_cast<int>(response->GetReturnCode()), c.returnCode) << c.name;
        EXPECT_EQ(response->GetErrorInfo(), c.errorInfo) << c.name;
    }
}

// Feeds answers straight to the result handler, with no request, transport or frames in between,
// so that state, events and log lines come from the handler alone.
class ResultHandlerTest : public ::testing::Test {
protected:
    std::shared_ptr<CloudResponse<Api::NullResult>> Handle(const std::string& body,
                                                           const std::string& endpoint = "/e") {
        auto response = std::make_shared<CloudResponse<Api::NullResult>>();
        Fibers::Fiber fiber;
        // The body must be read before the next line, since the handler works on the parsed
        // response.
        fiber.Start(response->SetBody(body));
        p.resultHandler->HandleResponse(*response, endpoint);
        return response;
    }
    Pipeline p;
    // Declared after the pipeline, so lines logged while that is built are not counted by the
    // tests.
    TestSupport::LogCapture logs;
};

TEST_F(ResultHandlerTest, ANonceIsStoredOnlyWhenBothPartsCame) {
    Handle(R"({"returnCode":0,"nonce":{"session":"s1","value":"v1"}})");
    EXPECT_EQ(*p.state->GetNonceSession(), "s1");
    EXPECT_EQ(p.state->GetNonceValue(), "v1");
    // A nonce without a value, one with an empty session, and no nonce at all: each leaves the
    // earlier pair as it was. Taking over half a pair would mix the session of one nonce with the
    // value of another.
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
    // All three listeners write to one list, so the order between different events can be checked
    // and not just that each was raised.
    std::vector<std::string> events;
    auto a = p.resultHandler->TimeShiftedUpdated().Subscribe(
        [&](int t) { events.push_back("shifted " + std::to_string(t)); });
    auto b = p.resultHandler->ServerTimeUpdated().Subscribe(
        [&](int t) { events.push_back("time " + std::to_string(t)); });
    auto c = p.resultHandler->MetaDataReceived().Subscribe(
        [&](const KorvaneModules::JSON::Hashtable&, const std::string& endpoint) {
            events.push_back("meta " + endpoint);
        });

    // A time of 0 counts as no time: neither the shift nor the time is announced, although
    // isTimeShifted is true. Empty metadata raises no event either.
    Handle(R"({"returnCode":0,"time":0,"isTimeShifted":true,"metaData":{}})");
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(p.state->GetServerTime(), 0);

    // The local clock is set 100 seconds ahead of the server time in the answer, so that mixing up
    // the two stored values would show.
    p.clock->now = System::DateTime::FromUnixTimeSeconds(1'700'000'500);
    Handle(R"({"returnCode":0,"time":1700000400,"isTimeShifted":true,"metaData":{"abTests":[]}})", "/x");
    // Metadata comes first, then the shift, then the time, so a listener to the time already knows
    // whether it is shifted.
    EXPECT_THAT(events, ::testing::ElementsAre("meta /x", "shifted 1700000400", "time 1700000400"));
    EXPECT_EQ(p.state->GetServerTime(), 1700000400);
    EXPECT_EQ(p.state->GetServerTimeReceived(), 1700000500);

    events.clear();
    Handle(R"({"returnCode":0,"time":1700000401})");
    // Without isTimeShifted the answer counts as not shifted, and the time event comes alone.
    EXPECT_THAT(events, ::testing::ElementsAre("time 1700000401"));
}

TEST_F(ResultHandlerTest, FailuresAreLoggedWithSecretsMaskedAndAnInvalidNonceOrAMissingProfileOnlyAtInfo) {
    Handle(R"({"returnCode":-11})", "/a");
    Handle(R"({"returnCode":-9,"user":{"authSecret":"s3cr3t","accessToken":"t0k3n"}})", "/b");
    Handle(R"({"returnCode":0})", "/c");
    Handle(R"({"returnCode":-19,"errorInfo":"No profile"})", "/profile/v1/get");
    // Four answers but three lines, because the successful one for /c logs nothing.
    ASSERT_EQ(logs.Lines().size(), 3u);
    EXPECT_EQ(logs.Lines()[2].level, TestSupport::LogCapture::Level::Info) << "a new player has no profile";
    EXPECT_THAT(logs.Lines()[2].message,
                HasSubstr("/profile/v1/get - An unknown error return code (ProfileMissing)"));
    // An invalid nonce is a passing state that the request pipeline answers with a retry, so it
    // does not count as an error.
    EXPECT_EQ(logs.Lines()[0].level, TestSupport::LogCapture::Level::Info);
    EXPECT_THAT(logs.Lines()[0].message,
                HasSubstr("/a - An unknown error return code (AuthenticationFailedInvalidNonce)"));
    EXPECT_EQ(logs.Lines()[1].level, TestSupport::LogCapture::Level::Error);
    EXPECT_EQ(logs.Lines()[1].category, "Korvane Qumo Core");
    EXPECT_THAT(logs.Lines()[1].message, HasSubstr("/b - Validation error received from server:\n"));
    // The body is part of the logged message, so the values of authSecret and accessToken have to
    // be masked before it is written.
    EXPECT_THAT(logs.Lines()[1].message, ::testing::Not(HasSubstr("s3cr3t")));
    EXPECT_THAT(logs.Lines()[1].message, ::testing::Not(HasSubstr("t0k3n")));
}

TEST(ResponseLoggingTest, AHugeAnswerIsLoggedAsItsFirstKibibyteWithItsLength) {
    Pipeline p;
    FiberFrames frames;
    TestSupport::LogCapture logs;
    // Multi-byte characters throughout, so that a cut inside one would show.
    std::string huge;
    // Four Mi characters of two bytes each make 8388608 bytes.
    for (int i = 0; i < 4 * 1024 * 1024; ++i)
        huge += "\xC3\xA9";
    // The envelope around the text adds 32 bytes, so the whole body has 8388640. The two lengths
    // differ, which lets the check below accept a line about either of them.
    const std::string body = R"({"returnCode":-1,"errorInfo":")" + huge + "\"}";
    p.transport->answers = {body};
    auto request = std::make_shared<
        EndpointRequest<Api::NullParameters, Api::NullResult, "/x/v1/y", AuthenticationMode::None>>(
        p.interceptor, std::make_shared<const Api::NullParameters>(), RequestPriority::Default);
    frames.Launch(request->Execute());
    ASSERT_TRUE(frames.Until([&] { return request->GetResponse() != nullptr; }));
    EXPECT_EQ(request->GetResponse()->GetErrorInfo(), huge) << "the response itself keeps it whole";
    int mentions = 0;
    for (const auto& line : logs.Lines()) {
        // Holds for all captured lines, whatever their source: 1024 bytes of the answer plus room
        // for the words around them. The failure output is cut as well, so that a miss does not
        // print megabytes.
        EXPECT_LT(line.message.size(), 1400u) << line.message.substr(0, 200);
        if (line.message.find(" bytes in all)") == std::string::npos) continue;
        ++mentions;
        EXPECT_THAT(line.message,
                    ::testing::AnyOf(HasSubstr("(" + std::to_string(body.size()) + " bytes in all)"),
                                     HasSubstr("(" + std::to_string(huge.size()) + " bytes in all)")));
        // \xC3 is the first byte of the two-byte character. Standing right before the dots, it
        // would mean that the cut had split a character.
        EXPECT_THAT(line.message, ::testing::Not(HasSubstr("\xC3...")));
    }
    EXPECT_EQ(mentions, 2) << "the failure line with the error text and the error line with the body";
}

TEST_F(ResultHandlerTest, ARequestLeftUnsentForWantOfABackEndIsDebugAndALostConnectionAnError) {
    // Both answers carry the same return code, so the error text alone decides the level. The
    // constant is used here because the text must be exactly the one the transport gives when it
    // refuses to send. SynthesiseBody wraps code and text in the usual envelope, so they are read
    // like any server answer.
    Handle(
        ResponseFiller::SynthesiseBody(
            ReturnCode::ClientConnectionError,
            KorvaneModules::KorvaneCloud::RequestManagement::RequestWrapper::CloudWebRequest::OfflineRefusal),
        "/a");
    // Any other text with this code means that a connection was tried and lost, which stays an
    // error.
    Handle(ResponseFiller::SynthesiseBody(ReturnCode::ClientConnectionError, "Couldn't connect to server"),
           "/b");
    ASSERT_EQ(logs.Lines().size(), 2u);
    EXPECT_EQ(logs.Lines()[0].level, TestSupport::LogCapture::Level::Debug);
    EXPECT_THAT(logs.Lines()[0].message, HasSubstr("/a - Client side connection error"));
    EXPECT_EQ(logs.Lines()[1].level, TestSupport::LogCapture::Level::Error);
}

} // namespace

} // namespace ResponseHandlingTest
