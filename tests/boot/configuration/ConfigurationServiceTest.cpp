/*
 * Starts the configuration system over fake resources, version and lifecycle and a temporary prefs
 * store, then checks which source supplied each module's record. Start plays one run of the app:
 * it rebuilds the system while the prefs stay, so a test changes a fake or the stored text first
 * and starts again to see the effect. The sources carry different values for the same field, which
 * lets a single number tell the stored, embedded, shipped and built-in data apart. Log lines are
 * checked too, since a fallback is meant to say what it refused.
 */
#include "base/reflection/TypeRegistry.h"
#include "boot/configuration/ConfigurationCore.h"
#include "boot/configuration/ConfigurationSystemBuilder.h"
#include "core/json/JsonText.h"
#include "core/signed_prefs/KorvanePlayerPrefs.h"
#include "core/signed_prefs/KorvanePrefsExtensions.h"
#include "platform/engine/storage/PlayerPrefs.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <map>
#include <optional>

namespace ConfigurationServiceTest {

using namespace KorvaneModules;
using namespace KorvaneModules::Configuration;
using KorvaneModules::JSON::Hashtable;

// The member initializers are the built-in defaults: a MaxLives of 5 in a test means that no JSON
// source supplied the module.
struct LivesModule {
    std::int32_t MaxLives = 5;
    std::string Title = "default";
};
struct ShopModule {
    bool Enabled = false;
};
// Left out of the registration in SetUp, so that a getter for it has nothing to return.
struct NotAModule {};

void DescribeJson(JSON::RecordBuilder<LivesModule>& r) {
    r.Name("Tests.LivesModule").Field("MaxLives", &LivesModule::MaxLives).Field("Title", &LivesModule::Title);
}
void DescribeJson(JSON::RecordBuilder<ShopModule>& r) {
    r.Name("Tests.ShopModule").Field("Enabled", &ShopModule::Enabled);
}

class FakeResources : public IEngineResources {
public:
    // A path without an entry gives nullopt, while an entry with empty text gives an empty string;
    // the tests expect different refusals for "missing" and "the text is empty".
    std::optional<std::string> LoadText(const std::string& path) override {
        ++loads[path];
        auto it = files.find(path);
        if (it == files.end()) return std::nullopt;
        return it->second;
    }
    std::map<std::string, std::string> files;
    std::map<std::string, int> loads;
};

// Changing the code between two starts plays an app update, since the stored version record holds
// the code of the run that wrote it.
class FakeVersion : public IVersionCodeHelper {
public:
    std::string GetVersionCode() override { return code; }
    std::string code = "100";
};

class FakeLifeCycle : public ApplicationLifeCycle::IApplicationLifeCycleEvents {
public:
    Engine::Signal<>& ApplicationWillEnterForeground() override { return foreground; }
    Engine::Signal<>& BootCompleted() override { return booted; }
    // Does nothing, so the outcome of the previous run is decided by previousCompleted alone and
    // stays as the test set it.
    void BootWasCompleted() override {}
    bool DidCompleteBootstrappingPreviousSession() override { return previousCompleted; }
    bool previousCompleted = true;
    Engine::Signal<> foreground, booted;
};

// The dereference is unchecked, so the text must be a valid JSON object. Comparing parsed tables
// instead of text keeps the tests independent of how the stored JSON is written.
Hashtable Parse(const std::string& text) {
    return *JSON::JsonText::Read(text)->AsObject();
}

// Each module value differs from its built-in default (7 against 5, true against false), so the
// source of a record shows. "Other" belongs to no registered module and checks that unknown keys
// are carried along into the stored copy.
constexpr const char* kEmbedded =
    R"({"Version":3,"Lives":{"MaxLives":7,"Title":"embedded"},"Shop":{"Enabled":true},"Other":1})";
// One "key;type" pair a line: the key is the module's name in the JSON, the type is the name it is
// registered under.
constexpr const char* kBaked = "Lives;Tests.LivesModule\nShop;Tests.ShopModule\n";

class ConfigurationServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        KorvanePlayerPrefs::Initialize("3f2504e0-4f89-11d3-9a0c-0305e82c3301");
        Engine::PlayerPrefs::Open(temp.Path());
        auto assembly = registry.Assembly("com.zarozudidado.configurationtests");
        assembly.AttributeType<Korvane::ConfigProviderAttribute>("Korvane.ConfigProviderAttribute");
        // The key and type name repeat those in kBaked, so the baked list and the attribute scan
        // lead to the same modules.
        RegisterConfigurationModule<LivesModule>(assembly, "Tests.LivesModule", "Lives");
        RegisterConfigurationModule<ShopModule>(assembly, "Tests.ShopModule", "Shop");
        resources->files["Configuration/configuration"] = kEmbedded;
        resources->files["Configurations/BakedConfigurationModules"] = kBaked;
        logs.emplace();
    }
    void TearDown() override {
        // The system goes first, while the log capture and the prefs it was started with are still
        // there.
        system.reset();
        logs.reset();
        Engine::PlayerPrefs::Close();
    }
    // A new run of the app over the same stored prefs.
    void Start() {
        // Without this reset, make_unique would build the new system while the old one is still
        // alive, and two runs would overlap on the same prefs.
        system.reset();
        system = std::make_unique<ConfigurationSystemBuilder>(
            lifeCycle, Core::KorvaneConfigurationService::Sources{version, resources, &registry, shipped});
    }
    std::shared_ptr<LivesModule> Lives() {
        // Fetches the record anew at each call, so the result reflects the latest start or update.
        // It can be null when the module is not in the list in use.
        return system->ConfigurationGetterFactory->GetConfiguration<LivesModule>()->Get();
    }
    std::shared_ptr<ShopModule> Shop() {
        return system->ConfigurationGetterFactory->GetConfiguration<ShopModule>()->Get();
    }
    static Hashtable Stored() {
        // The "{}" default covers a missing record as well as one whose signature does not match,
        // so Parse still gets an object.
        return Parse(KorvanePlayerPrefs::GetSignedString("ConfigurationPersistentConfiguration", "{}"));
    }

    TestSupport::TempFolder temp;
    ReflectionUtilities::TypeRegistry registry;
    std::shared_ptr<FakeResources> resources = std::make_shared<FakeResources>();
    std::shared_ptr<FakeVersion> version = std::make_shared<FakeVersion>();
    std::shared_ptr<FakeLifeCycle> lifeCycle = std::make_shared<FakeLifeCycle>();
    std::string shipped; // the copy built into the game; none when empty
    // Optional so that a test can call emplace for a fresh capture, which drops the lines of the
    // case before.
    std::optional<TestSupport::LogCapture> logs;
    std::unique_ptr<ConfigurationSystemBuilder> system;
};

TEST_F(ConfigurationServiceTest, FirstStartStoresTheEmbeddedDefaultAndReadsModulesFromIt) {
    lifeCycle->previousCompleted = false; // first run after installation
    Start();
    EXPECT_TRUE(logs->Logged("Configuration: Deleting problematic configuration..."));
    EXPECT_EQ(Lives()->MaxLives, 7);
    EXPECT_EQ(Lives()->Title, "embedded");
    EXPECT_TRUE(Shop()->Enabled);
    EXPECT_EQ(system->ConfigurationRepository->GetVersion(), 3);
    EXPECT_EQ(Stored(), Parse(kEmbedded));
    // The version record is stored beside the configuration and holds two marks: the app's version
    // code as a number and a fingerprint of the embedded copy. Later starts compare both to decide
    // whether the stored configuration still counts.
    EXPECT_EQ(KorvanePlayerPrefs::GetSignedString("ConfigurationLastStoredBundleVersion", ""),
              "{\"BundleVersion\":100,\"EmbeddedDefault\":\"" + ConfigurationFingerprint(Parse(kEmbedded)) +
                  "\"}");
    EXPECT_EQ(system->ConfigurationGetterFactory->GetConfiguration<NotAModule>()->Get(), nullptr);
}

TEST_F(ConfigurationServiceTest, UpdateReplacesOnlyNamedModulesAndIsKeptForTheNextRun) {
    Start();
    auto getter = system->ConfigurationGetterFactory->GetConfiguration<LivesModule>();
    int updated = 0;
    auto subscription = system->ConfigurationRepository->ConfigurationUpdated().Subscribe([&] { ++updated; });
    // Lives is named without a Title, so Title returns to "default" rather than keeping
    // "embedded". Shop and Other are not named and stay as they were.
    system->ConfigurationUpdateController->Update(Parse(R"({"Version":7,"Lives":{"MaxLives":9}})"));
    EXPECT_EQ(updated, 1);
    EXPECT_EQ(getter->Get()->MaxLives, 9);      // a kept getter sees the new record
    EXPECT_EQ(getter->Get()->Title, "default"); // the whole module is replaced, not merged
    EXPECT_TRUE(Shop()->Enabled);
    EXPECT_EQ(system->ConfigurationRepository->GetVersion(), 7);
    EXPECT_EQ(Stored(), Parse(R"({"Version":7,"Lives":{"MaxLives":9},"Shop":{"Enabled":true},"Other":1})"));

    // This update carries no Version, and the version in force becomes 0 instead of staying 7.
    // Lives is not named, so its 9 from the update before remains.
    system->ConfigurationUpdateController->Update(Parse(R"({"Shop":{"Enabled":false}})"));
    EXPECT_EQ(system->ConfigurationRepository->GetVersion(), 0);
    EXPECT_EQ(Lives()->MaxLives, 9);

    // The subscription belongs to the repository of the run that Start is about to destroy, so it
    // is given up first.
    subscription.Reset();
    Start(); // same app version, previous run booted
    EXPECT_EQ(Lives()->MaxLives, 9);
    EXPECT_FALSE(Shop()->Enabled);
}

TEST_F(ConfigurationServiceTest, StoredCopyIsDroppedAfterAnAppUpdateOrAFailedBoot) {
    for (int situation = 0; situation < 2; ++situation) {
        SCOPED_TRACE(situation);
        // Both conditions are put back because the pass before changed one of them; each pass must
        // differ from a normal restart in one respect only.
        version->code = "100";
        lifeCycle->previousCompleted = true;
        Start();
        // Stores a 1 that no other source holds. Reading 7 after the restart therefore proves that
        // the stored copy was dropped and the embedded one written in its place.
        system->ConfigurationUpdateController->Update(Parse(R"({"Lives":{"MaxLives":1}})"));
        if (situation == 0)
            version->code = "101";
        else
            lifeCycle->previousCompleted = false;
        Start();
        EXPECT_EQ(Lives()->MaxLives, 7);
        EXPECT_EQ(Stored(), Parse(kEmbedded));
    }
}

// The desktop's version code stays the same from build to build: a copy stored by another build
// (or by a game that stored no fingerprint) is dropped as after an app update, quietly.
TEST_F(ConfigurationServiceTest, StoredCopyOfAnotherBuildWithTheSameVersionCodeIsDropped) {
    // Keeps Version 3 like kEmbedded, so the change is noticed by the content and not by the
    // version number.
    constexpr const char* kNewer =
        R"({"Version":3,"Lives":{"MaxLives":8,"Title":"newer"},"Shop":{"Enabled":true}})";
    for (int situation = 0; situation < 2; ++situation) {
        SCOPED_TRACE(situation);
        // Undoes the kNewer text of the first pass, so the second pass changes only the version
        // record.
        resources->files["Configuration/configuration"] = kEmbedded;
        Start();
        system->ConfigurationUpdateController->Update(Parse(R"({"Lives":{"MaxLives":1}})"));
        if (situation == 0)
            resources->files["Configuration/configuration"] = kNewer;
        else
            KorvanePlayerPrefs::SetSignedString("ConfigurationLastStoredBundleVersion",
                                                R"({"BundleVersion":100})");
        // Leaves only the lines of the next start in the capture; dropping the copy here must give
        // no warning or error.
        logs->Clear();
        Start();
        // Pass 0 reads the new build's 8. Pass 1 keeps the old embedded text but has a record
        // without a fingerprint, so it returns to 7 from the stored 1.
        EXPECT_EQ(Lives()->MaxLives, situation == 0 ? 8 : 7);
        EXPECT_EQ(Stored(), Parse(situation == 0 ? kNewer : kEmbedded));
        EXPECT_TRUE(logs->WarningsAndErrors().empty()) << logs->Text();
    }
}

TEST_F(ConfigurationServiceTest, LostOrTamperedStoredConfigurationFallsBackToTheEmbeddedDefault) {
    Start();
    system->ConfigurationUpdateController->Update(Parse(R"({"Lives":{"MaxLives":1}})"));
    // Damage the signed record while the version record stays valid.
    KorvanePlayerPrefs::SetString("ConfigurationPersistentConfiguration", "tampered");
    // Checks the setup itself: the signed read must reject the plain value and give the default,
    // or the restart below would prove nothing about damage.
    ASSERT_EQ(KorvanePlayerPrefs::GetSignedString("ConfigurationPersistentConfiguration", "none"), "none");
    Start();
    EXPECT_EQ(Lives()->MaxLives, 7);
    EXPECT_EQ(Stored(), Parse(kEmbedded));
}

TEST_F(ConfigurationServiceTest, FailingModuleFallsBackToEmbeddedAndRaisesOneConflict) {
    Start();
    std::vector<ConfigurationConflicts> raised;
    // Subscribed after Start, so only conflicts raised by the update are counted.
    auto subscription = system->ConfigurationEvents->ConfigurationConflict().Subscribe(
        [&](const ConfigurationConflicts& c) { raised.push_back(c); });
    // 1e20 is a valid JSON number but does not fit a 32-bit MaxLives, so Lives fails to decode.
    // Shop in the same update decodes and is applied, which shows that the fallback works module
    // by module.
    system->ConfigurationUpdateController->Update(
        Parse(R"({"Lives":{"MaxLives":1e20},"Shop":{"Enabled":false}})"));
    ASSERT_EQ(raised.size(), 1u);
    ASSERT_EQ(raised[0].Conflicts.size(), 1u);
    EXPECT_EQ(raised[0].Conflicts[0].ConfigurationModule.Name, "Lives");
    // The conflict carries the embedded table that took over, not the refused data.
    EXPECT_EQ(raised[0].Conflicts[0].FallbackConfiguration, Parse(R"({"MaxLives":7,"Title":"embedded"})"));
    EXPECT_EQ(Lives()->MaxLives, 7);
    EXPECT_FALSE(Shop()->Enabled);
    EXPECT_EQ(*Stored().Find("Lives")->AsObject(),
              Parse(R"({"MaxLives":1e20})")); // kept, fails again next start
}

TEST_F(ConfigurationServiceTest, MalformedServerDataKeepsTheConfigurationInForce) {
    // -1e20 is out of range as well, so the embedded copy cannot stand in when an update for Lives
    // fails.
    resources->files["Configuration/configuration"] = R"({"Lives":{"MaxLives":-1e20}})";
    Start();
    // Puts valid values in force first. The 2 and the true are what must survive the two bad
    // updates that follow.
    system->ConfigurationUpdateController->Update(
        Parse(R"({"Lives":{"MaxLives":2},"Shop":{"Enabled":true}})"));
    logs->Clear();
    // Neither the update nor the embedded copy decodes: nothing changes, the error is logged.
    system->ConfigurationUpdateController->Update(
        Parse(R"({"Shop":{"Enabled":false},"Lives":{"MaxLives":1e20}})"));
    EXPECT_TRUE(logs->Logged("Configuration not applied"));
    EXPECT_EQ(Lives()->MaxLives, 2);
    EXPECT_TRUE(Shop()->Enabled);
    // A Version that cannot be read rejects the whole update, so the valid Shop beside it is not
    // applied either.
    system->ConfigurationUpdateController->Update(Parse(R"({"Version":1e20,"Shop":{"Enabled":false}})"));
    EXPECT_TRUE(logs->Logged("Configuration update rejected"));
    EXPECT_TRUE(Shop()->Enabled);
    // The refused updates must not reach the prefs, or the bad Lives would come back on the next
    // start.
    EXPECT_EQ(*Stored().Find("Lives")->AsObject(), Parse(R"({"MaxLives":2})"));
}

// Text that is not JSON was once dropped without a word: the refusal names the file, where the
// reader stopped and why.
TEST_F(ConfigurationServiceTest, AnEmbeddedConfigurationThatIsNotAJsonObjectIsRefusedWithItsReason) {
    const struct {
        std::string text;
        const char* reason;
    } cases[] = {
        {"", "not valid JSON at line 1, column 1 (byte 0): the text is empty"},
        {R"({"Lives":{"MaxLives":7)", "not valid JSON at line 1, column 23 (byte 22): the text ends early"},
        {"{\n  \"Lives\": {\"MaxLives\": 7,}\n}",
         "not valid JSON at line 2, column 27 (byte 28): expected a key in double quotes"},
        {"[1,2]", "not a JSON object"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        logs.emplace();
        resources->files["Configuration/configuration"] = c.text;
        // Uses the getter without the whole system, so the one error expected below comes from
        // reading the text and not from later decoding.
        EmbeddedConfigurationRuntimeGetter getter(resources);
        EXPECT_TRUE(getter.Get().empty());
        const auto errors = logs->Messages(TestSupport::LogCapture::Level::Error);
        ASSERT_EQ(errors.size(), 1u) << logs->Text();
        EXPECT_NE(errors[0].find("Embedded configuration Configuration/configuration.json refused: " +
                                 std::string(c.reason)),
                  std::string::npos)
            << errors[0];
    }
}

// A damaged embedded copy on a fresh install: every module the copy cannot give gets its built-in
// defaults (the rest are read), nothing is left without a record, and the log says what was refused.
TEST_F(ConfigurationServiceTest, ADamagedEmbeddedCopyLeavesEveryModuleARecordAndSaysWhatItRefused) {
    // 400 levels pass the JSON reader, as the Shop read from the same text shows, but not the
    // decoding of a number. The 600 levels used further down are too deep for the reader itself,
    // which stops at the 513th bracket.
    const std::string nested = std::string(400, '[') + std::string(400, ']');
    // No shipped copy is set in this test, so a module that the text cannot give ends at 5 or
    // false. The cut at 40 bytes is reported at column 41, and the padding of 5 << 20 = 5242880
    // characters alone exceeds the limit of 4194304 bytes.
    const struct {
        const char* name;
        std::string text;
        std::int32_t maxLives;
        bool shopEnabled;
        const char* line;
    } cases[] = {
        {"truncated", std::string(kEmbedded).substr(0, 40), 5, false,
         "Embedded configuration Configuration/configuration.json refused: not valid JSON at line 1, column "
         "41"},
        {"not an object", "[1,2]", 5, false, "refused: not a JSON object; the built-in defaults are used"},
        {"wrong-typed module", R"({"Lives":{"MaxLives":1e20,"Title":"x"},"Shop":{"Enabled":true}})", 5, true,
         "Configuration module Lives refused in the embedded default too: "},
        {"wrong-typed version", R"({"Version":1e20,"Lives":{"MaxLives":7},"Shop":{"Enabled":true}})", 7, true,
         "Embedded configuration applied without its \"Version\""},
        {"deeply nested module", R"({"Lives":{"MaxLives":)" + nested + R"(},"Shop":{"Enabled":true}})", 5,
         true, "Configuration module Lives refused in the embedded default too: "},
        {"deeper than the reader takes", std::string(600, '[') + std::string(600, ']'), 5, false,
         "refused: not valid JSON at line 1, column 513"},
        {"oversized", R"({"Shop":{"Enabled":true},"Pad":")" + std::string(5u << 20, 'x') + "\"}", 5, false,
         "refused: larger than 4194304 bytes; the built-in defaults are used"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        logs.emplace();
        lifeCycle->previousCompleted = false; // as on a fresh install: the embedded copy is stored anew
        resources->files["Configuration/configuration"] = c.text;
        Start();
        // Asserted before it is dereferenced, since a module left without a record would come back
        // as null.
        ASSERT_NE(Lives(), nullptr);
        EXPECT_EQ(Lives()->MaxLives, c.maxLives);
        ASSERT_NE(Shop(), nullptr);
        EXPECT_EQ(Shop()->Enabled, c.shopEnabled);
        EXPECT_TRUE(logs->Logged(c.line)) << logs->Text();
        // Damage must be handled module by module; this line would mean that applying the
        // configuration as a whole had failed.
        EXPECT_FALSE(logs->Logged("Configuration not applied: Failed")) << logs->Text();
    }
}

TEST_F(ConfigurationServiceTest, ModulesWithoutDataGetConstructorDefaults) {
    // Covers two ways to have no data at once: Lives holds an array and Shop is absent. Both must
    // still get a record, with 5 and false from the member initializers.
    resources->files["Configuration/configuration"] = R"({"Lives":[1,2]})"; // not an object
    Start();
    ASSERT_NE(Lives(), nullptr);
    EXPECT_EQ(Lives()->MaxLives, 5);
    ASSERT_NE(Shop(), nullptr);
    EXPECT_FALSE(Shop()->Enabled);
}

// The scan stands in for a damaged list, and the line says which list was refused and why.
TEST_F(ConfigurationServiceTest, UnusableBakedListFallsBackToTheAttributeScan) {
    // Lines are split at "\n" alone, so a "\r" stays on the type name and the lookup fails. The
    // last case ends in a valid list, so it is refused for its size alone: 300000 newlines exceed
    // 262144 bytes.
    const struct {
        std::string list;
        const char* reason;
    } cases[] = {
        {"", "is empty or does not exist"},
        {"Lives;Tests.LivesModule\r\n", "Invalid configuration module type: Tests.LivesModule\r"},
        {"Lives;Tests.LivesModule;x\n", "Invalid configuration module line: Lives;Tests.LivesModule;x"},
        {"Lives;Tests.Missing\n", "Invalid configuration module type: Tests.Missing"},
        {"Lives;Tests.LivesModule\nShop;Tests.Sho", "Invalid configuration module type: Tests.Sho"},
        {R"({"Lives": "Tests.LivesModule"})", "Invalid configuration module line: {"},
        {std::string(2000, '[') + "\n", "Invalid configuration module line: [[["},
        {std::string(300000, '\n') + kBaked, "larger than 262144 bytes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list.substr(0, 40));
        logs.emplace();
        resources->files["Configurations/BakedConfigurationModules"] = c.list;
        Start();
        // Both modules must be found, also where the list named only Lives, which shows that the
        // scan replaces the damaged list instead of adding to it.
        EXPECT_EQ(Lives()->MaxLives, 7);
        EXPECT_TRUE(Shop()->Enabled);
        const auto errors = logs->Messages(TestSupport::LogCapture::Level::Error);
        // One error in total: the list is refused once, and the modules found by the scan load
        // without further complaint.
        ASSERT_EQ(errors.size(), 1u) << logs->Text();
        EXPECT_NE(
            errors[0].find("Baked configuration module list Configurations/BakedConfigurationModules.txt "
                           "refused: "),
            std::string::npos)
            << errors[0];
        EXPECT_NE(errors[0].find(c.reason), std::string::npos) << errors[0];
    }
    // The leading blank line is skipped and the rest is valid, so no scan takes place and Lives,
    // which is not listed, has no record.
    resources->files["Configurations/BakedConfigurationModules"] = "\nShop;Tests.ShopModule\n";
    Start();
    EXPECT_TRUE(Shop()->Enabled);
    EXPECT_EQ(Lives(), nullptr); // the baked list is the whole truth when it reads
}

// The copy built into the game stands behind the resources' one module by module: whatever the
// resources or the stored copy cannot give comes from it, never from the records' built-in defaults.
TEST_F(ConfigurationServiceTest, TheShippedCopyStandsInForEveryModuleTheOthersCannotGive) {
    // 9 and "shipped" occur in neither the resource texts nor the built-in defaults, so they
    // identify this copy.
    shipped = R"({"Version":4,"Lives":{"MaxLives":9,"Title":"shipped"},"Shop":{"Enabled":true}})";
    const struct {
        const char* name;
        // nullopt removes the file from the fake resources, which differs from a file with damaged
        // text.
        std::optional<std::string> resource;
        std::int32_t maxLives;
        const char* title;
        const char* line;
    } cases[] = {
        {"damaged", std::string(kEmbedded).substr(0, 40), 9, "shipped",
         "Embedded configuration Configuration/configuration.json refused: not valid JSON at line 1, column "
         "41 "
         "(byte 40): the text ends early (cut short?); the shipped configuration built into the game is "
         "used"},
        {"missing", std::nullopt, 9, "shipped",
         "Embedded configuration Configuration/configuration.json refused: missing; the shipped "
         "configuration"},
        {"lacks a module", R"({"Version":3,"Lives":{"MaxLives":7,"Title":"embedded"}})", 7, "embedded",
         "Embedded configuration Configuration/configuration.json lacks Shop; the shipped configuration's "
         "are used"},
        {"module not an object", R"({"Version":3,"Lives":7,"Shop":{"Enabled":true}})", 9, "shipped",
         "lacks Lives; the shipped configuration's are used"},
        {"module that does not decode", R"({"Version":3,"Lives":{"MaxLives":1e20},"Shop":{"Enabled":true}})",
         9, "shipped", "Configuration module Lives refused: "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        logs.emplace();
        // Makes each start drop the copy stored by the case before, which would otherwise be read
        // in place of the resource under test.
        lifeCycle->previousCompleted = false;
        if (c.resource)
            resources->files["Configuration/configuration"] = *c.resource;
        else
            resources->files.erase("Configuration/configuration");
        Start();
        EXPECT_EQ(Lives()->MaxLives, c.maxLives);
        EXPECT_EQ(Lives()->Title, c.title);
        // Holds in each case: Shop comes from the resource where that has it and from the shipped
        // copy where it does not, as in "lacks a module".
        EXPECT_TRUE(Shop()->Enabled);
        EXPECT_TRUE(logs->Logged(c.line)) << ::testing::PrintToString(logs->LinesWithCategory());
    }
    // A module the shipped copy cannot decode either leaves the built-in defaults, as before.
    shipped = R"({"Lives":{"MaxLives":1e20}})";
    // Both copies now hold a MaxLives outside the 32-bit range, so neither can supply Lives and
    // the 5 of the initializer remains.
    resources->files["Configuration/configuration"] = R"({"Lives":{"MaxLives":-1e20}})";
    Start();
    EXPECT_EQ(Lives()->MaxLives, 5);
}

// A stored or downloaded copy that lost a module, or holds no object for it, reads the embedded one.
TEST_F(ConfigurationServiceTest, AModuleMissingOrNoObjectInTheStoredCopyReadsTheEmbeddedOne) {
    Start();
    // Written through the signed call and with the version record untouched, so the next start
    // accepts this copy and meets the missing module instead of dropping the whole copy.
    KorvanePlayerPrefs::SetSignedString("ConfigurationPersistentConfiguration",
                                        R"({"Version":3,"Shop":{"Enabled":false}})");
    logs->Clear();
    Start();
    EXPECT_EQ(Lives()->MaxLives, 7);
    // The stored false wins over the embedded true: only the missing module is taken from the
    // embedded copy.
    EXPECT_FALSE(Shop()->Enabled);
    EXPECT_TRUE(logs->Logged("Configuration module Lives is missing; the embedded default is used"))
        << logs->Text();

    // Moves Lives away from 7 first. The later return to 7 then shows that the array led to the
    // embedded copy, and not that the previous record was kept.
    system->ConfigurationUpdateController->Update(Parse(R"({"Lives":{"MaxLives":2}})"));
    ASSERT_EQ(Lives()->MaxLives, 2);
    system->ConfigurationUpdateController->Update(Parse(R"({"Lives":[1]})"));
    EXPECT_EQ(Lives()->MaxLives, 7);
    EXPECT_TRUE(
        logs->Logged("Configuration module Lives is not a JSON object; the embedded default is used"));
}

TEST_F(ConfigurationServiceTest, RepositorySetIsRefused) {
    Start();
    // The throw must come before any change, so the version read afterwards is still the embedded
    // 3 and not the 1 passed here.
    EXPECT_THROW(system->ConfigurationManager->Set(1, nullptr), System::InvalidOperationException);
    EXPECT_EQ(system->ConfigurationRepository->GetVersion(), 3);
}

} // namespace ConfigurationServiceTest
