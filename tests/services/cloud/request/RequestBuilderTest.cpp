/*
 * Checks how a request's body, headers and signing key are put together, without sending anything.
 * The builder starts from the parameters, adds the stored nonce, a random cnonce and the context,
 * and then lets matching metadata providers add or replace keys; the finished body is written as
 * text and signed together with the path. The tests steer this through the pipeline's random
 * source, state, install id and system info, which must be set before GetRequestBody is called.
 * The last test covers the endpoint patterns that decide which metadata applies.
 */
#include "core/json/JsonText.h"
#include "platform/system/Exceptions.h"
#include "services/cloud/api/CloudApiRecords.h"
#include "tests/services/cloud/CloudTestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace RequestBuilderTest {

namespace {

using namespace CloudTests;
using KorvaneModules::JSON::Hashtable;
using KorvaneModules::JSON::JsonText;
using KorvaneModules::JSON::Value;
namespace Api = KorvaneModules::KorvaneCloud::Api;

// Adds one fixed entry to the context. An empty key or an empty value makes the builder leave it
// out.
class StaticDecoration final : public IContextDecorationProvider {
public:
    StaticDecoration(std::string key, std::string value) : key(std::move(key)), value(std::move(value)) {}
    std::string GetKey() override { return key; }
    std::string GetValue() override { return value; }
    std::string key, value;
};

// Offers one fixed body entry for the endpoints that match its patterns. The value ignores the
// endpoint it is asked for, so the patterns alone decide where it appears.
class StaticMetaData final : public IRequestMetaDataDecorator {
public:
    StaticMetaData(std::string key, Value value, std::vector<std::string> patterns)
        : key(std::move(key)), value(std::move(value)), patterns(std::move(patterns)) {}
    std::string GetMetaDataKey() override { return key; }
    Value GetMetaDataValue(const std::string&) override { return value; }
    std::vector<std::string> GetEndPoints() override { return patterns; }
    std::string key;
    Value value;
    std::vector<std::string> patterns;
};

// Moves the record into shared const storage, so a test can write just the fields it needs, as in
// Parameters({.FeatureId = "f1"}).
CloudDto Parameters(Api::GenericTournamentIdParameters parameters) {
    return CloudDto::Of<Api::GenericTournamentIdParameters>(
        std::make_shared<const Api::GenericTournamentIdParameters>(std::move(parameters)));
}

class RequestBuilderTest : public ::testing::Test {
protected:
    // The test framework builds a new fixture for each test, so nonces, decorations and scripted
    // random numbers do not leak from one test to another.
    Pipeline p;
    const std::string path = "/game/v1/generic-tournament/status";
};

TEST_F(RequestBuilderTest, BeforeAnyNonceTheBodyHasParametersThenAnEmptyNonceValueACnonceAndTheContext) {
    // Scripts the next draw, which becomes the cnonce 77 in the text below.
    p.random->values = {77};
    const Hashtable body = p.builder->GetRequestBody(Parameters({.FeatureId = "f1"}), path);
    // Compares the written text and not single fields, so the order of the keys is checked too.
    // Without a stored nonce, nonceValue is present but empty, while nonceSession is missing
    // altogether.
    EXPECT_EQ(
        JsonText::Write(Value(body)),
        R"({"featureId":"f1","nonceValue":"","cnonce":77,"context":{"packageName":"com.example.brisevale",)"
        R"("versionCode":1234,"versionName":"1.2.3","deviceUid":"Device-ID-42",)"
        R"("signature":"c083e84a5739a713d4a66bf613d87738"}})");
    // The cnonce is drawn from the whole non-negative 32-bit range.
    EXPECT_EQ(p.random->lastMin, 0);
    EXPECT_EQ(p.random->lastMax, 2147483647);
}

TEST_F(RequestBuilderTest, TheStoredNonceAndTheInstallIdJoinTheBody) {
    p.state->SetNonceSession("session-7");
    p.state->SetNonceValue("nonce-7");
    p.installId->Set("install-9");
    const Hashtable body = p.builder->GetRequestBody(Parameters({.FeatureId = "f1"}), path);
    EXPECT_EQ(*body.Find("nonceSession")->AsString(), "session-7");
    EXPECT_EQ(*body.Find("nonceValue")->AsString(), "nonce-7");
    EXPECT_EQ(*body.Find("context")->AsObject()->Find("installId")->AsString(), "install-9");
}

TEST_F(RequestBuilderTest, SignedRequestsCarryTheHmacOfPathAndPostedTextUnsignedOnesNone) {
    p.providers->Register(std::make_shared<FakeProvider>(AuthenticationMode::Device, "devicePart5"));
    p.state->SetNonceSession("session-7");
    p.state->SetNonceValue("nonce-7");
    // The cnonce is part of the signed text, so it has to be fixed for the expected signature to
    // hold.
    p.random->values = {77, 77};
    const Hashtable body = p.builder->GetRequestBody(Parameters({.FeatureId = "f1"}), path);
    auto [json, headers] = p.builder->GetPostDataAndHeaders(AuthenticationMode::Device, path, body);
    // The text returned beside the headers must be exactly the one that gets posted; a different
    // key order or spacing would break the signature.
    EXPECT_EQ(json, p.builder->GetPostData(body));
    // Computed apart from this code base (RFC 2104 HMAC-SHA256 over the path and the text).
    EXPECT_EQ(headers.at("x-cloud-signature"),
              "eb984bce811e102acbda38fcac1f293637a79271cc8160cc97b670a5e5d4f9f9");
    EXPECT_EQ(headers.at("Content-Type"), "application/json");

    // The same body and path again, so the authentication mode is the one thing that differs.
    auto [unsignedJson, unsignedHeaders] =
        p.builder->GetPostDataAndHeaders(AuthenticationMode::None, path, body);
    EXPECT_EQ(unsignedHeaders.size(), 1u);
    EXPECT_EQ(unsignedHeaders.count("x-cloud-signature"), 0u);
}

TEST_F(RequestBuilderTest, TheKeyJoinsTheFirstHalvesTheNonceAndTheSecondHalves) {
    struct Case {
        std::string part, shared, nonce, key;
    };
    // Each text is cut at half its length, rounded down. "abcd" gives ab and cd, "1234" gives 12
    // and 34, and the key is ab, 12, the nonce, cd, 34. In the last case "ä€xy" has four units but
    // seven UTF-8 bytes, so a cut by bytes would land inside the euro sign.
    const std::vector<Case> cases = {
        {"abcd", "1234", "", "ab12cd34"},
        {"abc", "12345", "V", "a12Vbc345"}, // odd lengths give their middle to the second half
        {"", "12", "nonce", "1nonce2"},     // an empty part
        {"ä€xy", "12", "", "ä€1xy2"},       // halves count text units, not bytes
    };
    for (const auto& c : cases) {
        const auto key = SharedSecretGenerator::BuildKey(c.part, c.shared, c.nonce);
        EXPECT_EQ(std::string(key.begin(), key.end()), c.key) << c.part << " " << c.shared;
    }
}

TEST_F(RequestBuilderTest, TwoAttemptsDrawDifferentCnoncesAndSignatures) {
    // No numbers are scripted here, so the two draws come from the random source's default
    // behaviour, which must not repeat itself.
    const Hashtable first = p.builder->GetRequestBody(Parameters({}), path);
    const Hashtable second = p.builder->GetRequestBody(Parameters({}), path);
    EXPECT_NE(*first.Find("cnonce"), *second.Find("cnonce"));
    EXPECT_NE(*first.Find("context")->AsObject()->Find("signature"),
              *second.Find("context")->AsObject()->Find("signature"));
}

TEST_F(RequestBuilderTest, DuplicateKeysAreAnArgumentErrorMetaDataReplaces) {
    // A decoration that repeats a context field.
    p.context->Register(std::make_shared<StaticDecoration>("packageName", "other"));
    // The clash shows when the body is built, not when the decoration is registered.
    EXPECT_THROW(p.builder->GetRequestBody(Parameters({}), path), System::ArgumentException);

    // A separate pipeline, because the decoration registered on p would make its bodies throw
    // whatever else was added.
    Pipeline q;
    q.context->Register(std::make_shared<StaticDecoration>("userId", "u1"));
    q.context->Register(std::make_shared<StaticDecoration>("userId", "u2"));
    EXPECT_THROW(q.builder->GetRequestBody(Parameters({}), path), System::ArgumentException);

    Pipeline r;
    r.context->Register(std::make_shared<StaticDecoration>("userId", "u1"));
    r.context->Register(std::make_shared<StaticDecoration>("", "skipped"));
    r.context->Register(std::make_shared<StaticDecoration>("skipped", ""));
    // Metadata is written into the body itself and may overwrite a parameter: "f1" becomes
    // "replaced". The pattern fits because each star covers one segment of the path, v1 and
    // status.
    r.metaData->RegisterProvider(std::make_shared<StaticMetaData>(
        "featureId", Value("replaced"), std::vector<std::string>{"/game/*/generic-tournament/*"}));
    r.metaData->RegisterProvider(std::make_shared<StaticMetaData>(
        "abTests", Value(Hashtable{{"a", Value(1)}}), std::vector<std::string>{path}));
    // Registered for another endpoint, so its key must stay out of this body.
    r.metaData->RegisterProvider(
        std::make_shared<StaticMetaData>("elsewhere", Value(1), std::vector<std::string>{"/team/v1/get"}));
    const Hashtable body = r.builder->GetRequestBody(Parameters({.FeatureId = "f1"}), path);
    const Hashtable& context = *body.Find("context")->AsObject();
    EXPECT_EQ(*context.Find("userId")->AsString(), "u1");
    EXPECT_EQ(context.Find("skipped"), nullptr);
    EXPECT_EQ(*body.Find("featureId")->AsString(), "replaced");
    EXPECT_NE(body.Find("abTests"), nullptr);
    EXPECT_EQ(body.Find("elsewhere"), nullptr);
}

TEST_F(RequestBuilderTest, AVersionCodeThatIsNoNumberIsZero) {
    // The whole text has to be a number. The leading 12 is not taken, and the bad value does not
    // stop the request from being built.
    p.systemInfo->versionCode = "12a";
    const Hashtable body = p.builder->GetRequestBody(Parameters({}), path);
    EXPECT_EQ(*body.Find("context")->AsObject()->Find("versionCode"), Value(0));
}

TEST(EndpointWildcardMatcherTest, StarStandsForExactlyOneWholeSegment) {
    struct Case {
        std::string endpoint, pattern;
        bool match;
    };
    // Both sides are compared segment by segment and need the same number of them, so a star never
    // stands for a missing segment or for two. It does accept an empty one, as in
    // /devices//create-or-update. Within a segment, as in v1*, the star is an ordinary character,
    // and letter case counts.
    const std::vector<Case> cases = {
        {"/game/v2/features/get", "/game/*/features/*", true},
        {"/game/v2/features", "/game/*/features/*", false},
        {"/game/v3/scheduled-features/get", "/game/*/features/*", false},
        {"/devices/v1/create-or-update", "/devices/*/create-or-update", true},
        {"/devices//create-or-update", "/devices/*/create-or-update", true},
        {"/devices/v1/x/create-or-update", "/devices/*/create-or-update", false},
        {"/devices/v1x/create-or-update", "/devices/v1*/create-or-update", false},
        {"/team/v1/get", "/team/v1/get", true},
        {"/team/v1/Get", "/team/v1/get", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EndpointWildcardMatcher::IsMatch(c.endpoint, c.pattern), c.match)
            << c.endpoint << " ~ " << c.pattern;
}

} // namespace

} // namespace RequestBuilderTest
