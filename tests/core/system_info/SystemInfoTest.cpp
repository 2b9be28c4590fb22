/*
 * Tests reading the operating system version from descriptive text, the object that forwards to
 * the static helper, the listener that refreshes on resume, and the plugin manager. The version
 * tests use small fakes for the platform and the description, so they can count reads and switch
 * platform. The remaining tests set fields of the simulated device or register a Java class, then
 * watch the result, the update counter or the log.
 */
#include "core/system_info/SystemInfo.h"

#include "core/system_info/AndroidPluginManager.h"
#include "core/system_info/AndroidSystemInfo.h"
#include "core/system_info/SystemInfoSystem.h"
#include "platform/android/AndroidJava.h"
#include "platform/android/DesktopDevice.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/loop/Application.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

namespace SystemInfoTest {

namespace {

using namespace KorvaneModules::SystemInfoHelperModule;
using KorvaneModules::KorvaneLogging::Level;

class FixedPlatform final : public IPlatform {
public:
    explicit FixedPlatform(PlatformType type) : type(type) {}
    PlatformType GetPlatform() override { return type; }
    // Left changeable so a test can switch the platform under a version object that already holds
    // this one.
    PlatformType type;
};

// Counts how often the description is read, which is how the tests tell a cached version from one
// worked out again.
class CountingEngineInfo final : public IEngineSystemInfo {
public:
    explicit CountingEngineInfo(std::string text) : text(std::move(text)) {}
    std::string OperatingSystem() override {
        ++reads;
        return text;
    }
    std::string text;
    int reads = 0;
};

struct VersionCase {
    PlatformType platform;
    const char* description;
    Version expected;
    // Whether a second Get reads the description again.
    bool readsAgain;
};

TEST(OperatingSystemVersionTest, ReadsThePlatformPatternAndCachesAllButFailures) {
    const Version fallback{0, 0, 1};
    const VersionCase cases[] = {
        {PlatformType::Android, "Android OS 13 / API-33 (TP1A.220624.014/7d4c5f)", {13, 0, 0}, false},
        {PlatformType::Android, "Android OS 12.1 / API-32 (SP2A)", {12, 1, 0}, false},
        {PlatformType::Android, "Android OS 10.3.4.5 / API-29 (QP1A)", {10, 3, 4}, false},
        // No space and slash after the number: no match, and the fallback is kept.
        {PlatformType::Android, "Android OS 13", fallback, false},
        {PlatformType::IOS, "iPhone OS 17.2", {17, 2, 0}, false},
        {PlatformType::OSX, "Mac OS X 10.15.7", {10, 15, 7}, false},
        {PlatformType::Windows, "Windows 10.0.19045 64bit", {10, 0, 19045}, false},
        // A match whose pieces do not parse is tried again next time.
        {PlatformType::Android, "Android OS 13. / API-33", fallback, true},
        {PlatformType::Android, "Android OS 99999999999 / API-33", fallback, true},
    };
    for (const VersionCase& c : cases) {
        SCOPED_TRACE(c.description);
        auto info = std::make_shared<CountingEngineInfo>(c.description);
        // A new object for each case, so no version cached by an earlier row can answer.
        OperatingSystemVersion version(std::make_shared<FixedPlatform>(c.platform), info);
        EXPECT_EQ(version.Get(), c.expected);
        EXPECT_EQ(version.Get(), c.expected);
        // Two calls with one read mean that the first result was kept, even when it was the
        // fallback.
        EXPECT_EQ(info->reads, c.readsAgain ? 2 : 1);
    }
}

// The fallback given for the editor is not kept, unlike the one for an Android text that does not
// match. After the switch the same object reads 10.0.1 from the unchanged description.
TEST(OperatingSystemVersionTest, EditorHasNoPatternAndIsAskedAgainEachTime) {
    auto platform = std::make_shared<FixedPlatform>(PlatformType::Editor);
    OperatingSystemVersion version(platform, std::make_shared<CountingEngineInfo>("Windows 10.0.1"));
    EXPECT_EQ(version.Get().ToString(), "0.0.1");
    platform->type = PlatformType::Windows;
    EXPECT_EQ(version.Get().ToString(), "10.0.1");
}

class SystemInfoTest : public ::testing::Test {
protected:
    // The test's own engine context gives it a fresh device, classes and plugins.
    Android::DesktopDevice& device = Android::DesktopDevice::Current();
};

TEST_F(SystemInfoTest, ForwardsToTheHelperAndFindsTheDesktopVersion) {
    device.model = "Pixel 7";
    device.standardizedTimeZoneId = "Europe/Berlin";
    // Too large for 32 bits, so a narrowing while forwarding would show.
    device.availableStorage = 1234567890123;
    device.packageVersionName = "2.31.4";
    SystemInfo info;
    EXPECT_EQ(info.GetModel(), "Pixel 7");
    EXPECT_EQ(info.GetTimeZoneId(), "Europe/Berlin");
    EXPECT_EQ(info.GetAvailableStorage(), 1234567890123);
    EXPECT_EQ(info.GetMinorVersion(), 31);
    EXPECT_EQ(info.GetIfv(), std::nullopt);
    // The desktop stand-in describes itself as the engine's Android player would.
    EXPECT_EQ(info.GetOperatingSystemVersion(), (Version{14, 0, 0}));
}

TEST_F(SystemInfoTest, BuilderPutsAListenerInTheSceneThatRefreshesOnResumeOnly) {
    // Cast to the concrete type to reach its systemInfo member; a null result means that Build
    // returned something else.
    auto system = std::dynamic_pointer_cast<SystemInfoSystem>(SystemInfoHelperSystemBuilder().Build());
    ASSERT_NE(system, nullptr);
    ASSERT_NE(system->systemInfo, nullptr);
    Engine::GameObject* listener = Engine::GameObject::Find("SystemInfoNativeListener");
    ASSERT_NE(listener, nullptr);
    EXPECT_NE(listener->GetComponent<SystemInfoNativeListener>(), nullptr);

    // Going into the background must not refresh; coming back calls the plugin's update once.
    Engine::Application::SetPaused(true);
    EXPECT_EQ(device.updateCalls, 0);
    Engine::Application::SetPaused(false);
    EXPECT_EQ(device.updateCalls, 1);
    // Removes the listener from the scene, so it does not react to later pauses.
    Engine::Object::DestroyImmediate(listener);
}

TEST_F(SystemInfoTest, PluginManagerHandsOutKnownPluginsAndLogsUnknownOnes) {
    // The factory makes a new object at each call, so getting the same pointer twice below shows
    // that the manager keeps the first.
    Android::ClassRegistry::Register(
        "com.zarozudidado.deeplinking.DeepLinkPlugin", {.Construct = [](const Android::JavaArgs&) {
            return std::make_shared<Android::AndroidJavaObject>("DeepLinkPlugin");
        }});
    TestSupport::LogCapture logs;
    auto plugin = AndroidPluginManager::GetPlugin("com.zarozudidado.deeplinking.DeepLinkPlugin");
    ASSERT_NE(plugin, nullptr);
    EXPECT_EQ(AndroidPluginManager::GetPlugin("com.zarozudidado.deeplinking.DeepLinkPlugin"), plugin);
    EXPECT_TRUE(logs.Messages(Level::Error).empty());

    // An unknown class gives null and one error line, not an exception as a direct helper query
    // would.
    EXPECT_EQ(AndroidPluginManager::GetPlugin("com.example.Missing"), nullptr);
    // Counts lines of all levels since the capture began, so the successful lookups must have
    // logged nothing at all.
    ASSERT_EQ(logs.Lines().size(), 1u);
    EXPECT_EQ(logs.Lines()[0].level, Level::Error);
    EXPECT_EQ(logs.Lines()[0].category, "KorvaneAndroidPlayer");
    EXPECT_EQ(logs.Lines()[0].message, "Failed to get plugin named com.example.Missing");
}

} // namespace

} // namespace SystemInfoTest
