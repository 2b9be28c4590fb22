/*
 * Checks how named text constants are gathered from reflected static classes and looked up by
 * name, and how the build's keys are chosen from environment, settings file and built-in values.
 * The provider tests register types in a TypeRegistry, add them to a ConstantsProvider and read
 * values back as text. The BuildSecrets tests write a settings file into a temporary folder and
 * hand Load a lookup backed by a map in place of the process environment. Constants also holds
 * static settings, so a test that swaps them puts the built-in ones back.
 */
#include "boot/constants/Constants.h"

#include "base/reflection/TypeRegistry.h"
#include "boot/constants/BuildSecrets.h"
#include "boot/constants/ConstantsProvider.h"
#include "platform/engine/storage/DataFile.h"
#include "platform/system/Exceptions.h"
#include "services/platform/attribution/AppsFlyer.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <map>
#include <regex>
#include <sys/stat.h>

namespace {

using KorvaneModules::Foundation::ConstantsProvider;
using KorvaneModules::Foundation::ConstantsTypeAttribute;
using KorvaneModules::Foundation::ConstantsTypeIterator;
using KorvaneModules::ReflectionUtilities::TypeRegistry;
using ::testing::HasSubstr;
namespace fs = std::filesystem;

// The text field is registered before the number, so adding this type stores FIRST and then fails
// on NUMBER; the test of partial adding depends on that order.
struct MixedConstants {
    static inline const std::string FIRST = "one";
    static inline const int NUMBER = 2;
};
// A static class with a text field but, like MixedConstants, registered with no attribute, so the
// search for constants types has to pass it by.
struct Unmarked {
    static inline const std::string OTHER = "x";
};

class ConstantsProviderTest : public ::testing::Test {
protected:
    // A fresh registry is filled for each test, so no registered type carries over from one test
    // to the next.
    void SetUp() override {
        RegisterConstantsTypes(registry);
        KorvaneModules::Foundation::RegisterConstantsProviderTypes(registry);
        auto tests = registry.Assembly("com.zarozudidado.constants");
        tests.Class<MixedConstants>("Tests.MixedConstants")
            .Static()
            .StaticField("FIRST", &MixedConstants::FIRST)
            .StaticField("NUMBER", &MixedConstants::NUMBER);
        tests.Class<Unmarked>("Tests.Unmarked").Static().StaticField("OTHER", &Unmarked::OTHER);
    }
    // Declared before the provider and so destroyed after it, which keeps the registry alive for
    // as long as the provider that is given its types.
    TypeRegistry registry;
    ConstantsProvider provider;
};

TEST_F(ConstantsProviderTest, AnEmptyProviderRefusesEveryName) {
    // The message is part of what is checked, and EXPECT_THROW would look at the type alone; FAIL
    // ends the test if nothing is thrown.
    try {
        provider.GetConstantValue("GAME_ID");
        FAIL();
    } catch (const System::Exception& e) {
        EXPECT_STREQ(e.what(), "No constant providers registered. Make sure to invoke method "
                               "ConstantsProvider.AddConstantRepository to add at least one constants type!");
    }
}

TEST_F(ConstantsProviderTest, TheBuildConstantsAreFoundAndReadByExactName) {
    const auto types = ConstantsTypeIterator(&registry).GetConstantsTypes();
    // Exactly one type may come back: the two test types have static fields too but must not be
    // picked up. ASSERT stops here on an empty list, before types[0] is read.
    ASSERT_EQ(types.size(), 1u);
    EXPECT_EQ(types[0], registry.TypeOf<Constants>());
    provider.AddConstantRepositories(types);
    EXPECT_EQ(provider.GetConstantValue("GAME_ID"), "brisevale");
    // Values come back as text, even where they look like a number.
    EXPECT_EQ(provider.GetConstantValue("GLOBAL_SFX_AUDIO"), "0.5");
    EXPECT_EQ(provider.GetConstantValue("BANNER_ADUNIT"), "");
    // Compared with the built-in value and not with a literal, which holds as long as no earlier
    // test left other settings in force.
    EXPECT_EQ(provider.GetConstantValue("IRONSOURCE_APP_KEY"), BuildSecrets::BuiltIn().IRONSOURCE_APP_KEY);
    // Lookup throws for an unknown name, so a constant that is renamed or dropped from the
    // registration fails here; this loop does not compare the values themselves.
    for (const char* name : {"SHARED_GAME_SECRET",
                             "APS_ENVIRONMENT",
                             "AUTOMATIC_ASSETBUNDLES_GAME_NAME",
                             "DASHBOARD_GAME_NAME",
                             "CLOUD_URL",
                             "AUTOMATIC_ASSETBUNDLES_HOST",
                             "KORVANE_ANALYTICS_APP_ID",
                             "GAME_ID",
                             "APPSFLYER_DEV_KEY",
                             "APPSFLYER_APP_ID",
                             "ITUNES_ID",
                             "GLOBAL_SFX_AUDIO",
                             "GAME_URL_SCHEME",
                             "HMAC_SIGNATURE_SECRET",
                             "CRASH_ATTACHMENTS_URL",
                             "EMBRACE_SYMBOL_UPLOAD_TOKEN",
                             "EMBRACE_APP_ID",
                             "APPLOVIN_SDK_KEY",
                             "IRONSOURCE_APP_KEY",
                             "INTERSTITIAL_ADUNIT",
                             "REWARDED_VIDEO_ADUNIT",
                             "BANNER_ADUNIT",
                             "ADMOB_APPLICATION_IDENTIFIER",
                             "ANDROID_MIN_SDK",
                             "ANDROID_TARGET_SDK",
                             "ANDROID_COMPILE_SDK",
                             "ANDROID_BUILD_TOOLS"}) {
        SCOPED_TRACE(name);
        EXPECT_NO_THROW(provider.GetConstantValue(name));
    }
    try {
        // Differs from GAME_ID in case alone, which shows that names are matched case-sensitively.
        provider.GetConstantValue("game_id");
        FAIL();
    } catch (const System::Exception& e) {
        EXPECT_STREQ(e.what(), "Could not find a constant with name game_id");
    }
}

TEST_F(ConstantsProviderTest, TheKeysAndTheServiceUrlAreOfferedAsTheSettingsInForce) {
    BuildSecrets settings = BuildSecrets::BuiltIn();
    settings.IRONSOURCE_APP_KEY = "0f0f0f0f0";
    settings.CLOUD_URL = "http://127.0.0.1:8080";
    settings.APPLOVIN_SDK_KEY = "set-by-settings";
    settings.APPSFLYER_DEV_KEY = "Zz9Yy8Xx7Ww6Vv5Uu4Tt3S";
    // Swapped before the type is added, because the provider takes the values at that moment: the
    // settings are put back below, yet the reads that follow still have to return the changed
    // ones.
    Constants::UseSettings(settings);
    provider.AddConstantRepository(registry.TypeOf<Constants>());
    // The attribution set-up takes its keys from the same place.
    const auto attribution = KorvaneModules::AppsFlyer::BuildAppsFlyerConfig();
    // Put back as soon as both consumers have taken their values, since the settings are static
    // and other tests compare against the built-in ones.
    Constants::UseSettings(BuildSecrets::BuiltIn());
    EXPECT_EQ(attribution.DevKey, "Zz9Yy8Xx7Ww6Vv5Uu4Tt3S");
    EXPECT_EQ(attribution.AppId, Constants::APPSFLYER_APP_ID);
    EXPECT_EQ(provider.GetConstantValue("IRONSOURCE_APP_KEY"), "0f0f0f0f0");
    EXPECT_EQ(provider.GetConstantValue("CLOUD_URL"), "http://127.0.0.1:8080");
    EXPECT_EQ(provider.GetConstantValue("APPLOVIN_SDK_KEY"), "set-by-settings");
    // This key was left as BuiltIn gave it, so entries that nobody changed have to come through
    // the swap as well.
    EXPECT_EQ(provider.GetConstantValue("SHARED_GAME_SECRET"), settings.SHARED_GAME_SECRET);
}

TEST_F(ConstantsProviderTest, AddingFailsOnADuplicateNameOrANonTextFieldKeepingEarlierOnes) {
    provider.AddConstantRepository(registry.TypeOf<Constants>());
    // The names are already present from the first call, so the second one meets a duplicate and
    // throws.
    EXPECT_THROW(provider.AddConstantRepository(registry.TypeOf<Constants>()), System::ArgumentException);
    EXPECT_THROW(provider.AddConstantRepository(registry.TypeOf<MixedConstants>()),
                 System::InvalidCastException);
    // Adding is not all or nothing: FIRST was stored before NUMBER, an int, made the call throw,
    // and it stays readable.
    EXPECT_EQ(provider.GetConstantValue("FIRST"), "one");
}

TEST(ConstantsTest, AnAppStoreBuildSelectsTheThirdValue) {
    // All three arguments differ, so the result shows which position was taken.
    EXPECT_EQ(Constants::Select("a", "b", "c"), "c");
    EXPECT_EQ(Constants::GAME_URL_SCHEME, "korvanebrisevale");
    EXPECT_EQ(Constants::APS_ENVIRONMENT, "prod");
    EXPECT_FALSE(Constants::GamesHubEnabled());
}

class BuildSecretsTest : public ::testing::Test {
protected:
    // The lookup captures this and reads the map when it is called, so entries put in at any time
    // before Load are seen, and it must not outlive the fixture. A missing name gives nullopt,
    // which keeps unset apart from set but empty.
    BuildSecrets::EnvironmentLookup Environment() {
        return [this](const std::string& name) -> std::optional<std::string> {
            const auto it = environment.find(name);
            if (it == environment.end()) return std::nullopt;
            return it->second;
        };
    }
    TestSupport::TempFolder data;
    std::map<std::string, std::string> environment;
};

TEST_F(BuildSecretsTest, TheEnvironmentWinsOverTheSettingsFileWhichWinsOverTheBuiltInValue) {
    // The sources overlap on purpose: SHARED_GAME_SECRET is in the file and the environment,
    // APPSFLYER_DEV_KEY in the file alone, HMAC_SIGNATURE_SECRET in neither. Each key is settled
    // by itself, so one Load can mix all three sources.
    TestSupport::WriteFile(data.Path() / BuildSecrets::SettingsFileName,
                           R"({"SHARED_GAME_SECRET":"from-file","APPSFLYER_DEV_KEY":"file-key"})");
    // Names in the environment carry a prefix that the keys in the file do not have.
    environment["BRISEVALE_SHARED_GAME_SECRET"] = "from-env";
    environment["BRISEVALE_IRONSOURCE_APP_KEY"] = ""; // empty counts as unset
    const BuildSecrets secrets = BuildSecrets::Load(data.Path(), Environment());
    EXPECT_EQ(secrets.SHARED_GAME_SECRET, "from-env");
    EXPECT_EQ(secrets.APPSFLYER_DEV_KEY, "file-key");
    EXPECT_EQ(secrets.IRONSOURCE_APP_KEY, BuildSecrets::BuiltIn().IRONSOURCE_APP_KEY);
    EXPECT_EQ(secrets.HMAC_SIGNATURE_SECRET, BuildSecrets::BuiltIn().HMAC_SIGNATURE_SECRET);
}

TEST_F(BuildSecretsTest, ABadSettingsFileFallsBackWithoutLoggingAnyValue) {
    TestSupport::LogCapture logs;
    // Three ways to be bad: JSON cut off inside a string, valid JSON that is not an object, and an
    // object with a number where text is expected. In the last one the other key is well formed,
    // and its text must stay out of the log too.
    for (const std::string& content :
         {std::string("{\"SHARED_GAME_SECRET\": \"leaked-secret"), std::string("[1,2]"),
          std::string("{\"SHARED_GAME_SECRET\": 5, \"APPSFLYER_DEV_KEY\": \"leaked-key\"}")}) {
        SCOPED_TRACE(content);
        TestSupport::WriteFile(data.Path() / BuildSecrets::SettingsFileName, content);
        const BuildSecrets secrets = BuildSecrets::Load(data.Path(), Environment());
        EXPECT_EQ(secrets.SHARED_GAME_SECRET, BuildSecrets::BuiltIn().SHARED_GAME_SECRET);
    }
    // Neither the logger nor the console may show a value.
    std::string logged = logs.Text();
    for (const auto& line : logs.Lines())
        logged += line.message + "\n";
    // A fallback notice has to be present, so the two checks below cannot pass merely because
    // nothing was logged.
    EXPECT_THAT(logged, HasSubstr("built-in"));
    EXPECT_THAT(logged, ::testing::Not(HasSubstr("leaked")));
    EXPECT_THAT(logged, ::testing::Not(HasSubstr(BuildSecrets::BuiltIn().SHARED_GAME_SECRET)));
}

// What may sit under the settings name. Each used to throw out of the boot or hang it; now the
// boot goes on with the built-in keys, the environment still applies and the cause is logged.
TEST_F(BuildSecretsTest, WhatIsNotASmallRegularFileIsRefusedWithAnError) {
    const fs::path path = data.Path() / BuildSecrets::SettingsFileName;
    const TestSupport::TempFolder outside("outside");
    // Valid settings with values unlike the built-in ones, so following the link would show up in
    // the expectations below.
    const fs::path elsewhere = outside.Write(
        "secrets.json", R"({"SHARED_GAME_SECRET":"from-outside","CLOUD_URL":"http://127.0.0.9/"})");
    // Each make expects the path to be clear. The lambdas capture locals by reference, so the
    // table must stay inside this test, and a failed ASSERT_EQ in one of them leaves just the
    // lambda.
    const struct {
        const char* name;
        std::function<void()> make;
    } cases[] = {
        // A settings file of someone else's, planted as a link, is not read.
        {"link out of the data folder", [&] { fs::create_symlink(elsewhere, path); }},
        {"folder", [&] { fs::create_directory(path); }},
        {"FIFO", [&] { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }},
        {"endless device", [&] { fs::create_symlink("/dev/zero", path); }},
        {"sparse file over the cap",
         [&] {
             // The file starts with readable settings text; growing it to MaxBytes + 1 puts it one
             // byte over the cap, and the added part reads as zeros.
             TestSupport::WriteFile(path, R"({"SHARED_GAME_SECRET":"from-file"})");
             fs::resize_file(path, Engine::DataFile::MaxBytes + 1);
         }},
    };
    environment["BRISEVALE_APPSFLYER_DEV_KEY"] = "from-env";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the previous case left, since a link or FIFO cannot be made under an
        // existing name. A link is removed itself and not its target, so the outside file
        // survives, and a missing path, as on the first pass, is no error.
        fs::remove_all(path);
        c.make();
        TestSupport::LogCapture log;
        // A plain open and read to the end would hang here: opening a FIFO for reading waits for a
        // writer, and /dev/zero has no end.
        const BuildSecrets secrets = BuildSecrets::Load(data.Path(), Environment());
        EXPECT_EQ(secrets.SHARED_GAME_SECRET, BuildSecrets::BuiltIn().SHARED_GAME_SECRET);
        EXPECT_EQ(secrets.APPSFLYER_DEV_KEY, "from-env");
        EXPECT_EQ(secrets.CLOUD_URL, BuildSecrets::BuiltIn().CLOUD_URL);
        const auto errors = log.Messages(KorvaneModules::KorvaneLogging::Level::Error);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_THAT(errors[0], HasSubstr(BuildSecrets::SettingsFileName));
    }
}

TEST_F(BuildSecretsTest, BuiltInKeysHaveTheFormsTheirConsumersExpect) {
    // No folder and an empty environment leave the built-in values as the one source.
    const BuildSecrets secrets = BuildSecrets::Load(std::nullopt, Environment());
    const std::regex uuid("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}");
    // regex_match has to cover the whole text, so the patterns fix the length as well as the
    // alphabet: one character more or less fails.
    EXPECT_TRUE(std::regex_match(secrets.SHARED_GAME_SECRET, uuid));
    EXPECT_TRUE(std::regex_match(secrets.HMAC_SIGNATURE_SECRET, uuid));
    EXPECT_TRUE(std::regex_match(secrets.APPSFLYER_DEV_KEY, std::regex("[A-Za-z0-9]{22}")));
    EXPECT_TRUE(std::regex_match(secrets.IRONSOURCE_APP_KEY, std::regex("[0-9a-f]{9}")));
    EXPECT_TRUE(std::regex_match(secrets.EMBRACE_SYMBOL_UPLOAD_TOKEN, std::regex("[0-9a-f]{32}")));
    EXPECT_TRUE(std::regex_match(secrets.APPLOVIN_SDK_KEY, std::regex("[A-Za-z0-9]{86}")));
}

} // namespace
