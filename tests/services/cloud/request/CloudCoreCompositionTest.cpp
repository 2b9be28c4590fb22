#include "core/signed_prefs/KorvanePlayerPrefs.h"
#include "core/signed_prefs/KorvanePrefsExtensions.h"
#include "core/signed_prefs/PlayerPrefsSignedString.h"
#include "platform/engine/backend/DrawList.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/loop/Screen.h"
#include "platform/engine/player/Player.h"
#include "platform/engine/render/Texture2D.h"
#include "platform/engine/storage/PlayerPrefs.h"
#include "services/analytics/InstallId.h"
#include "services/analytics/InstallTime.h"
#include "services/cloud/api/IRequestFactory.h"
#include "services/cloud/api/KorvaneQumoApiSystem.h"
#include "services/cloud/request/CloudUrlDrawer.h"
#include "services/cloud/request/KorvaneQumoCoreSystem.h"
#include "tests/services/cloud/CloudTestSupport.h"
#include "tests/support/DevelopmentBuildOnly.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

#include <algorithm>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <optional>

namespace CloudCoreCompositionTest {

namespace {

using namespace CloudTests;
using namespace KorvaneModules::KorvaneCloud::GameWebServiceRequest;
namespace Api = KorvaneModules::KorvaneCloud::Api;
namespace GameWebServiceApi = KorvaneModules::KorvaneCloud::GameWebServiceApi;

// Counts every attempt to open a transfer and fails it.
class FailingTransport final : public RequestWrapper::ICloudWebRequestFactory {
public:
    std::shared_ptr<RequestWrapper::ICloudWebRequest>
    Create(const std::string& url, const std::string& postData,
           const std::map<std::string, std::string>& headers) override {
        urls.push_back(url);
        return real.Create(url, postData, headers);
    }
    RequestWrapper::CloudWebRequestFactory real;
    std::vector<std::string> urls;
};

class CloudCoreCompositionTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::PlayerPrefs::Open(temp.Path());
        Engine::PlayerPrefs::DeleteAll();
        KorvanePlayerPrefs::Initialize("composition-test-secret");
    }
    void TearDown() override {
        // A stored override leaves its overlay behind, kept across scene loads.
        while (Engine::GameObject* overlay = Engine::GameObject::Find(
                   KorvaneModules::KorvaneCloud::RequestManagement::CloudUrlDrawer::ObjectName))
            Engine::Object::DestroyImmediate(overlay);
        Engine::PlayerPrefs::Close();
    }

    std::shared_ptr<KorvaneQumoCoreSystem> Build(const std::string& cloudUrl,
                                                 std::optional<bool> showCloudUrlOverride = std::nullopt) {
        auto installIdStore = std::make_shared<MemoryString>();
        installId = std::make_shared<KorvaneModules::Analytics::InstallId>(installIdStore);
        auto installTime = std::make_shared<KorvaneModules::Analytics::InstallTime>(
            std::make_shared<MemoryString>(), std::make_shared<System::FakeClock>());
        KorvaneQumoCoreSystemBuilder builder(installTime, installId, std::make_shared<FakeSystemInfo>(),
                                             QumoCoreSetupData{cloudUrl, Pipeline::SharedSecret, 30, 10});
        builder.webRequestFactory = transport;
        if (showCloudUrlOverride) builder.showCloudUrlOverride = *showCloudUrlOverride;
        return std::dynamic_pointer_cast<KorvaneQumoCoreSystem>(builder.Build());
    }

    TestSupport::TempFolder temp;
    std::shared_ptr<FailingTransport> transport = std::make_shared<FailingTransport>();
    std::shared_ptr<KorvaneModules::Analytics::InstallId> installId;
    FiberFrames frames;
};

TEST_F(CloudCoreCompositionTest, OfflineEveryRequestFailsAtOnceWithoutAConnection) {
    TestSupport::LogCapture logs;
    auto core = Build("");
    ASSERT_NE(core, nullptr);
    auto api = std::dynamic_pointer_cast<GameWebServiceApi::KorvaneQumoApiSystem>(
        GameWebServiceApi::KorvaneQumoApiSystemBuilder(core->cloudRequestRunner).Build());
    auto request = api->requestFactory->CreateGetProfileInboxRequest({}, RequestPriority::Default);
    core->authenticationProviderRepository->Register(
        std::make_shared<FakeProvider>(AuthenticationMode::Device, "devicePart"));
    int attempts = 0;
    auto counted =
        core->cloudRequestRunner->OnHeadersReceived().Subscribe([&](const ResponseInfo&) { ++attempts; });
    Fibers::Fiber& fiber = frames.Launch(request->Execute());
    // "At once": no retry and no time-out wait, which take seconds. The answer comes from the
    // transport's thread, so the bound leaves room for a loaded machine.
    ASSERT_TRUE(frames.Until([&] { return fiber.IsTerminated(); }, 2000));
    EXPECT_EQ(request->GetResponse()->GetReturnCode(), ReturnCode::ClientConnectionError);
    EXPECT_THAT(request->GetResponse()->GetErrorInfo(), ::testing::HasSubstr("offline"));
    // One attempt was made and answered by the wrapper itself; its URL has no host.
    EXPECT_EQ(attempts, 1);
    ASSERT_EQ(transport->urls.size(), 1u);
    EXPECT_EQ(transport->urls[0], "/profile/v1/inbox/get");

    // Offline is a state: said once at info level, each refused request only at debug level.
    using Level = TestSupport::LogCapture::Level;
    int offlineNotices = 0, refusals = 0;
    for (const auto& line : logs.Lines()) {
        if (line.message.starts_with("The game is offline")) {
            ++offlineNotices;
            EXPECT_EQ(line.level, Level::Info);
        } else if (line.message.find(RequestWrapper::CloudWebRequest::OfflineRefusal) != std::string::npos) {
            ++refusals;
            EXPECT_EQ(line.level, Level::Debug) << line.message;
        }
    }
    EXPECT_EQ(offlineNotices, 1);
    EXPECT_EQ(refusals, 2) << "the runner's outcome and the result handler's message";
    EXPECT_TRUE(logs.WarningsAndErrors().empty());
}

// A URL with a NUL inside would be cut there by the transport and the front part used: refused
// whole, with an error line, and the game is offline as with no URL.
TEST_F(CloudCoreCompositionTest, ACloudUrlWithAControlCharacterIsRefusedAndTheGameIsOffline) {
    for (const std::string& url :
         {std::string("http://127.0.0.1:9\0.evil.example", 30), std::string("https://cloud.example\n/x"),
          std::string("https://cloud.example\x7F")}) {
        TestSupport::LogCapture logs;
        transport->urls.clear();
        auto core = Build(url);
        ASSERT_NE(core, nullptr);
        auto api = std::dynamic_pointer_cast<GameWebServiceApi::KorvaneQumoApiSystem>(
            GameWebServiceApi::KorvaneQumoApiSystemBuilder(core->cloudRequestRunner).Build());
        auto request = api->requestFactory->CreateGetProfileInboxRequest({}, RequestPriority::Default);
        core->authenticationProviderRepository->Register(
            std::make_shared<FakeProvider>(AuthenticationMode::Device, "devicePart"));
        Fibers::Fiber& fiber = frames.Launch(request->Execute());
        ASSERT_TRUE(frames.Until([&] { return fiber.IsTerminated(); }, 2000));
        EXPECT_EQ(request->GetResponse()->GetErrorInfo(), RequestWrapper::CloudWebRequest::OfflineRefusal);
        ASSERT_EQ(transport->urls.size(), 1u);
        EXPECT_EQ(transport->urls[0], "/profile/v1/inbox/get") << "the URL is not used in part";
        EXPECT_EQ(logs.Errors(),
                  std::vector<std::string>{"The cloud URL holds a control character (a NUL, a "
                                           "line break) and is refused: the game is offline."});
    }
    // The wrapper refuses one too, whoever hands it in.
    EXPECT_EQ(RequestWrapper::CloudWebRequest::RefusalOf(std::string("http://127.0.0.1\0x", 18)),
              RequestWrapper::CloudWebRequest::ControlCharacterRefusal);
}

TEST_F(CloudCoreCompositionTest, WithACloudUrlNothingIsSaidOfBeingOffline) {
    TestSupport::LogCapture logs;
    ASSERT_NE(Build("https://setup.example"), nullptr);
    for (const auto& line : logs.Lines())
        EXPECT_FALSE(line.message.starts_with("The game is offline")) << line.message;
}

TEST_F(CloudCoreCompositionTest, AStoredOverrideWinsOverTheSetUpUrlFromTheNextStart) {
    auto cache = std::make_shared<PersistableCloudUrlCache>(
        std::make_shared<KorvaneModules::KorvanePrefs::LocalStorageJSONObject<PersistableCloudUrl>>(
            std::make_shared<KorvaneModules::KorvanePrefs::PlayerPrefsSignedString>("GameWebService",
                                                                                    "ChangedCloudUrl")));
    EXPECT_EQ(CloudUrlProvider("https://setup.example", cache).GetCloudUrl(), "https://setup.example");
    cache->SetCloudUrl("https://override.example");
    auto core = Build("https://setup.example");
    core->authenticationProviderRepository->Register(
        std::make_shared<FakeProvider>(AuthenticationMode::Device, "devicePart"));
    auto request = GameWebServiceApi::KorvaneQumoApiSystemBuilder(core->cloudRequestRunner).Build();
    auto factory =
        std::dynamic_pointer_cast<GameWebServiceApi::KorvaneQumoApiSystem>(request)->requestFactory;
    auto get = factory->CreateGetProfileRequest({}, RequestPriority::Default);
    frames.Launch(get->Execute());
    ASSERT_EQ(transport->urls.size(), 1u);
    EXPECT_EQ(transport->urls[0], "https://override.example/profile/v1/get");
}

// The overlay of a stored override, as drawn: the title in red bold 16 on its dim bar at 5% of the
// width and 20% of the height plus 10 pixels from the top left, over everything, laid out again
// for a new screen size with the bar kept at its first size. Only a development build shows it,
// and only with an override stored.
TEST_F(CloudCoreCompositionTest, AStoredOverrideIsShownOnScreenInADevelopmentBuildOnly) {
    SKIP_OUTSIDE_DEVELOPMENT_BUILD();
    using KorvaneModules::KorvaneCloud::RequestManagement::CloudUrlDrawer;
    using KorvaneModules::KorvaneCloud::RequestManagement::CloudUrlGUI;
    Engine::Player player;
    ASSERT_TRUE(KorvaneQumoCoreSystemBuilder(nullptr, nullptr, nullptr, {}).showCloudUrlOverride)
        << "the test build is a development build";
    const auto overlay = [] { return Engine::GameObject::Find(CloudUrlDrawer::ObjectName); };
    const auto command = [](const Engine::DrawList& list, const std::string& source) {
        return std::ranges::find(list.commands, source, &Engine::DrawCommand::source);
    };
    PersistableCloudUrlCache cache(
        std::make_shared<KorvaneModules::KorvanePrefs::LocalStorageJSONObject<PersistableCloudUrl>>(
            std::make_shared<KorvaneModules::KorvanePrefs::PlayerPrefsSignedString>("GameWebService",
                                                                                    "ChangedCloudUrl")));
    Engine::Screen::SetResolution(400, 800);
    ASSERT_NE(Build("https://setup.example"), nullptr);
    EXPECT_EQ(overlay(), nullptr) << "no override, nothing to show";
    cache.SetCloudUrl("https://override.example");
    ASSERT_NE(Build("https://setup.example", false), nullptr);
    EXPECT_EQ(overlay(), nullptr) << "not in a release build";

    ASSERT_NE(Build("https://setup.example"), nullptr);
    ASSERT_NE(overlay(), nullptr);
    const auto* gui = overlay()->GetComponent<CloudUrlGUI>();
    ASSERT_NE(gui, nullptr);
    EXPECT_EQ(gui->CloudUrl, "https://override.example");
    Engine::DrawList list = Engine::DrawList::Build();
    ASSERT_GE(list.commands.size(), 2u);
    EXPECT_EQ(list.commands.back().source, "Title") << "drawn over everything";
    const auto title = command(list, "Title");
    const auto bar = command(list, "Bar");
    ASSERT_NE(title, list.commands.end());
    ASSERT_NE(bar, list.commands.end());
    ASSERT_EQ(title->lines, std::vector<std::string>{"Current cloud url: https://override.example"});
    ASSERT_EQ(title->runs.size(), 1u);
    EXPECT_TRUE(title->runs[0][0].bold);
    EXPECT_NEAR(title->runs[0][0].fontSize, 16.0f, 1e-3f);
    EXPECT_EQ(title->color, Engine::Color::red);
    // Screen pixels from the bottom left: the top-left corner at (20, 800 − 170).
    EXPECT_NEAR(title->rect.xMin(), 20.0f, 1e-3f);
    EXPECT_NEAR(title->rect.yMax(), 630.0f, 1e-3f);
    ASSERT_FALSE(bar->vertices.empty());
    EXPECT_EQ(bar->vertices[0].color, Engine::Color(0.2f, 0.2f, 0.2f, 0.5f));
    ASSERT_NE(gui->barTexture, nullptr);
    EXPECT_EQ(bar->texture, gui->barTexture);
    const int barWidth = gui->barTexture->width();
    EXPECT_EQ(barWidth, static_cast<int>(title->rect.width)) << "the title's own width, in whole pixels";
    EXPECT_EQ(gui->barTexture->GetPixel(0, 0), Engine::Color::white);

    Engine::Screen::SetResolution(200, 400);
    player.Step(0.02);
    list = Engine::DrawList::Build();
    const auto moved = command(list, "Title");
    ASSERT_NE(moved, list.commands.end());
    EXPECT_NEAR(moved->rect.xMin(), 10.0f, 1e-3f);
    EXPECT_NEAR(moved->rect.yMax(), 310.0f, 1e-3f);
    EXPECT_EQ(gui->barTexture->width(), barWidth);
}

TEST(CloudConfigurationTest, TheOverrideIsWrittenOnlyWhenItChanges) {
    auto store = std::make_shared<MemoryString>();
    auto records =
        std::make_shared<KorvaneModules::KorvanePrefs::LocalStorageJSONObject<PersistableCloudUrl>>(store);
    PersistableCloudUrlCache cache(records);
    EXPECT_EQ(cache.GetCloudUrl(), "");
    cache.SetCloudUrl("https://override.example");
    cache.SetCloudUrl("https://override.example");
    EXPECT_EQ(store->saves, 1);
    EXPECT_EQ(PersistableCloudUrlCache(records).GetCloudUrl(), "https://override.example");
    // A stored record that does not read is no override.
    store->value = "{tampered";
    EXPECT_EQ(CloudUrlProvider("https://setup.example", std::make_shared<PersistableCloudUrlCache>(records))
                  .GetCloudUrl(),
              "https://setup.example");
}

TEST(CloudConfigurationTest, ProvidersAndTargetingRefuseDuplicates) {
    AuthenticationProviderRepository repository;
    repository.Register(std::make_shared<FakeProvider>(AuthenticationMode::User, "a"));
    try {
        repository.Register(std::make_shared<FakeProvider>(AuthenticationMode::User, "b"));
        FAIL();
    } catch (const System::InvalidOperationException& e) {
        EXPECT_STREQ(e.what(), "Authentication provider for User is already registered!");
    }
    try {
        repository.GetAuthenticationProvider(AuthenticationMode::Device);
        FAIL();
    } catch (const System::InvalidOperationException& e) {
        EXPECT_STREQ(e.what(), "No authentication provider for Device is registered!");
    }

    class Fixed final : public ITargetingParametersProvider {
    public:
        KorvaneModules::JSON::Hashtable GetAdditionalTargetingParameters() override {
            return {{"store", KorvaneModules::JSON::Value("other")}};
        }
    };
    TargetingParametersHandler handler;
    auto installTime = std::make_shared<KorvaneModules::Analytics::InstallTime>(
        std::make_shared<MemoryString>(), std::make_shared<System::FakeClock>());
    handler.RegisterTargetingParametersProvider(
        std::make_shared<CloudTargetingParametersProvider>(installTime));
    const auto parameters = handler.GetTargetingParameters();
    std::vector<std::string> keys;
    for (const auto& [key, value] : parameters)
        keys.push_back(key);
    EXPECT_THAT(keys, ::testing::ElementsAre("deviceLanguage", "secondsSinceInstall", "localeCountryCode",
                                             "currentLocale", "deviceId", "store"));
    handler.RegisterTargetingParametersProvider(std::make_shared<Fixed>());
    EXPECT_THROW(handler.GetTargetingParameters(), System::ArgumentException);
}

TEST(CloudWebRequestTest, OnlyHttpsOrLoopbackHttpIsFetched) {
    struct Case {
        std::string url;
        bool refused;
    };
    const std::vector<Case> cases = {
        {"https://cloud.example/devices/v1/create-or-update", false},
        {"HTTPS://cloud.example/x", false},
        {"http://127.0.0.1:8080/x", false},
        {"http://localhost/x", false},
        {"http://[::1]:9/x", false},
        {"http://cloud.example/x", true},
        {"http://127.0.0.1.example.com/x", true},
        {"http://user@10.0.0.1/x", true},
        {"/devices/v1/create-or-update", true},
        {"ftp://cloud.example/x", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RequestWrapper::CloudWebRequest::RefusalOf(c.url).has_value(), c.refused) << c.url;
    RequestWrapper::CloudWebRequest refused("http://cloud.example/x", "{}", {});
    refused.Send();
    EXPECT_TRUE(refused.IsDone());
    refused.Dispose();
    EXPECT_THAT(*refused.GetError(), ::testing::HasSubstr("Plain http is refused"));
}

TEST(InstallIdTest, StoredOnceAnnouncedAndReadBack) {
    auto store = std::make_shared<MemoryString>();
    KorvaneModules::Analytics::InstallId id(store);
    EXPECT_FALSE(id.IsSet());
    EXPECT_EQ(id.Get(), std::nullopt);
    std::vector<std::string> announced;
    auto subscription = id.OnValueSet().Subscribe([&](const std::string& v) { announced.push_back(v); });
    id.Set("install-1");
    EXPECT_TRUE(id.IsSet());
    EXPECT_THAT(announced, ::testing::ElementsAre("install-1"));
    EXPECT_EQ(KorvaneModules::Analytics::InstallId(store).Get(), "install-1");
}

TEST(InstallTimeTest, SecondsCountFromTheFirstRunAndNeverBelowZero) {
    auto store = std::make_shared<MemoryString>();
    auto clock = std::make_shared<System::FakeClock>();
    KorvaneModules::Analytics::InstallTime first(store, clock);
    EXPECT_EQ(first.GetSecondsSinceFirstInstall(), 0);
    clock->Advance(System::TimeSpan::FromSeconds(90));
    // A later run reads the stored first run.
    KorvaneModules::Analytics::InstallTime later(store, clock);
    EXPECT_EQ(later.GetSecondsSinceFirstInstall(), 90);
    clock->Advance(System::TimeSpan::FromSeconds(-1000));
    EXPECT_EQ(later.GetSecondsSinceFirstInstall(), 0);
    store->value = "not a number";
    EXPECT_EQ(KorvaneModules::Analytics::InstallTime(store, clock).GetSecondsSinceFirstInstall(), 0);
}

} // namespace

} // namespace CloudCoreCompositionTest
