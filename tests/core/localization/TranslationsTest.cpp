/*
 * Follows translations from their JSON files to the text a caller gets. A lookup hashes context
 * and source text into a key, the store holds texts by language and key, and the loader fills a
 * store from a key list and a language file matched by position. The runtime tries the candidate
 * languages in order, keeps the first that loads, and later merges asset bundles into it; the L
 * facade forwards to whichever runtime is set. Most tests use small fixture files, while the last
 * one reads the English files the game ships.
 */
#include "BuildPaths.h"
#include "core/analytics/ClientErrorEvent.h"
#include "core/assets/ManualAssetBundles.h"
#include "core/fibers/Fiber.h"
#include "core/json/JsonText.h"
#include "core/localization/L.h"
#include "core/localization/LocalizationRuntime.h"
#include "core/localization/LocalizationSystem.h"
#include "core/localization/SourceInfoKeyGenerator.h"
#include "core/localization/TranslationLoading.h"
#include "platform/engine/storage/Resources.h"
#include "tests/support/EngineRestart.h"
#include "tests/support/LogCapture.h"

#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <sstream>

namespace TranslationsTest {

using namespace KorvaneModules::Localization;
using KorvaneModules::AssetDelivery::AssetBundleInfo;
using KorvaneModules::AssetDelivery::MemoryAssetBundle;

namespace {

// A file that cannot be opened yields an empty text and no error. The runtime tests rely on this:
// an empty text is how a language without a file looks to the loader.
std::string Fixture(const std::string& name) {
    std::ifstream in(std::string(BRISEVALE_FIXTURES_DIR) + "/localization/resources/" + name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Uses the same generator as the lookup, so key lists built in the tests match what Get asks for.
std::string Key(const std::string& text, const std::string& context = "") {
    return SourceInfoKeyGenerator::GenerateKey(text, context);
}

TEST(SourceInfoKeyTest, IsTheUpperCaseMd5OfContextThenText) {
    EXPECT_EQ(SourceInfoKeyGenerator::GetTextHash(""), "D41D8CD98F00B204E9800998ECF8427E");
    EXPECT_EQ(Key("Play"), "DE3C731BE5633838089A07179D301D7B");
    EXPECT_EQ(Key("Play", "Story"), "60A07139391FF63551B075366EA781DC");
    // Context and text are joined without a separator, so "Play" in the context "Story" has the
    // same key as the text "StoryPlay" without a context.
    EXPECT_EQ(Key("Play", "Story"), SourceInfoKeyGenerator::GetTextHash("StoryPlay"));
    EXPECT_EQ(Key("Ol\xC3\xA1"), "D88974E041697E460AB0D4ABFED6A8C4");
}

// Separates three states: no entry, an entry whose text is empty or only spaces, and a real
// translation. GetTranslation returns an empty text for a missing key or language, so callers that
// must tell a blank entry from a missing one need HasTranslationEntry.
TEST(TranslationStoreTest, EntriesTranslationsAndBlankTexts) {
    TranslationStore store;
    store.SetTranslation(LanguageCode::DE, "K1", "Spielen");
    store.SetTranslation(LanguageCode::DE, "K2", "");
    store.SetTranslation(LanguageCode::DE, "K3", "   ");
    EXPECT_EQ(store.GetTranslation(LanguageCode::DE, "K1"), "Spielen");
    EXPECT_EQ(store.GetTranslation(LanguageCode::DE, "missing"), "");
    EXPECT_EQ(store.GetTranslation(LanguageCode::FR, "K1"), "");
    EXPECT_TRUE(store.HasTranslationEntry(LanguageCode::DE, "K2"));
    EXPECT_FALSE(store.IsTranslated(LanguageCode::DE, "K2"));
    EXPECT_FALSE(store.IsTranslated(LanguageCode::DE, "K3"));
    EXPECT_FALSE(store.IsTranslated(LanguageCode::DE, ""));
    EXPECT_FALSE(store.IsTranslated(LanguageCode::FR, "K1"));

    TranslationStore other;
    other.SetTranslation(LanguageCode::DE, "K1", "Los");
    other.SetTranslation(LanguageCode::FR, "K1", "Jouer");
    // On a key both stores have, the store passed in wins: K1 changes from "Spielen" to "Los".
    // Languages that only the other store knows are added.
    store.Combine(other);
    EXPECT_EQ(store.GetTranslation(LanguageCode::DE, "K1"), "Los");
    EXPECT_EQ(store.GetAllLanguages(), (std::vector<LanguageCode>{LanguageCode::DE, LanguageCode::FR}));
    // The key goes from each language at once, here from both DE and FR.
    store.RemoveAllTranslations("K1");
    EXPECT_FALSE(store.HasTranslationEntry(LanguageCode::DE, "K1"));
    EXPECT_FALSE(store.HasTranslationEntry(LanguageCode::FR, "K1"));
}

// Asking for DEBUG searches the languages of the inner store for the longest text of the key,
// which brings out layouts that are too tight: "Spielen" with 7 letters beats "Play" with 4.
// "abcd" and "wxyz" are equally long, and the one set first is kept. Any real language, such as
// EN, is passed through to the inner store.
TEST(TranslationStoreTest, DebugLanguageShowsTheLongestTranslationEarliestOnTies) {
    auto inner = std::make_shared<TranslationStore>();
    inner->SetTranslation(LanguageCode::EN, "K", "Play");
    inner->SetTranslation(LanguageCode::DE, "K", "Spielen");
    inner->SetTranslation(LanguageCode::EN, "T", "abcd");
    inner->SetTranslation(LanguageCode::DE, "T", "wxyz");
    inner->SetTranslation(LanguageCode::DE, "E", "");
    DebugTranslationStore debug(inner);
    EXPECT_EQ(debug.GetTranslation(LanguageCode::DEBUG, "K"), "Spielen");
    EXPECT_EQ(debug.GetTranslation(LanguageCode::DEBUG, "T"), "abcd");
    EXPECT_EQ(debug.GetTranslation(LanguageCode::DEBUG, "missing"), "");
    EXPECT_TRUE(debug.IsTranslated(LanguageCode::DEBUG, "K"));
    EXPECT_FALSE(debug.IsTranslated(LanguageCode::DEBUG, "E"));
    EXPECT_EQ(debug.GetTranslation(LanguageCode::EN, "K"), "Play");
}

TEST(TranslationStoreDeserializerTest, ReadsKeyListAndLanguageFilesByPosition) {
    // Text number i belongs to key number i. The fifth text has no key and is dropped, and null
    // makes an entry that does not count as translated. The language name is read without regard
    // to case, and an unknown one such as "Klingon" is filed under N instead of being refused.
    auto store = TranslationStoreDeserializer::DeserializeTranslationsWithKeyMap(
        {{"de", R"(["A","B",null,"D","extra"])"}, {"Klingon", R"(["x","y","z","w"])"}},
        R"(["k1","k2","k3","k4"])");
    EXPECT_EQ(store->GetTranslation(LanguageCode::DE, "k1"), "A");
    EXPECT_TRUE(store->HasTranslationEntry(LanguageCode::DE, "k3"));
    EXPECT_FALSE(store->IsTranslated(LanguageCode::DE, "k3"));
    EXPECT_FALSE(store->HasTranslationEntry(LanguageCode::DE, "extra"));
    EXPECT_EQ(store->GetTranslation(LanguageCode::N, "k2"), "y");

    // The other file form carries its keys in an object, so it needs no key list and no matching
    // by position. A null still counts as untranslated.
    auto tables =
        TranslationStoreDeserializer::DeserializeTranslations({{"FR", R"({"k1":"Jouer","k2":null})"}});
    EXPECT_EQ(tables->GetTranslation(LanguageCode::FR, "k1"), "Jouer");
    EXPECT_FALSE(tables->IsTranslated(LanguageCode::FR, "k2"));
}

// A list longer than the keys is accepted in the test above, but a shorter one is refused, since
// some keys would be left without a text and a shifted file could go unnoticed. Wrong types and
// broken JSON throw the same exception, whether they occur in the language file or in the key
// list.
TEST(TranslationStoreDeserializerTest, RejectsFilesOfTheWrongForm) {
    const std::pair<const char*, const char*> bad[] = {
        {R"(["a"])", R"(["k1","k2"])"},   // shorter than the key list
        {R"(["a",1])", R"(["k1","k2"])"}, // not a text
        {R"({"a":1})", R"(["k1"])"},      // not an array
        {R"(["a")", R"(["k1"])"},         // truncated
        {R"(["a"])", R"(["k1"],)"},       // key list with trailing garbage
    };
    for (const auto& [language, keys] : bad)
        EXPECT_THROW(
            TranslationStoreDeserializer::DeserializeTranslationsWithKeyMap({{"DE", language}}, keys),
            TranslationFileException)
            << language << " " << keys;
}

// Notes each requested name before reading, so names without a file are recorded too and a test
// can check the order of the attempts. The loader asks for bare names; the ending is added here.
struct FixtureResources : IResourcesLoader {
    std::string LoadTextAssetContents(const std::string& fileName) override {
        loaded.push_back(fileName);
        return Fixture(fileName + ".json");
    }
    std::vector<std::string> loaded;
};

struct FixedDetector : ILanguageDetector {
    LanguageCode code;
    explicit FixedDetector(LanguageCode c) : code(c) {}
    LanguageCode DetectLanguage() override { return code; }
};

// Applies to PT only, and its effect is easy to see in the result.
struct UpperCaser : ILanguageFormatter {
    bool DoesApplyToLanguage(LanguageCode code) override { return code == LanguageCode::PT; }
    std::string ApplyFormatting(const std::string& text) override {
        std::string upper = text;
        // The cast to unsigned char is needed because toupper is undefined for negative values,
        // which the bytes of UTF-8 letters can be where char is signed.
        for (char& c : upper)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return upper;
    }
};

// Gives each test its own log capture and resources, and builds a runtime on request. The
// formatter and the registry stay reachable as members, so a test can look at what the runtime did
// to them.
class RuntimeTest : public ::testing::Test {
protected:
    // The capture is created here and dropped in TearDown, hence the optional. It starts at Debug
    // level so that low-level messages can be matched as well.
    void SetUp() override { logs.emplace(KorvaneModules::KorvaneLogging::Level::Debug); }
    void TearDown() override { logs.reset(); }
    // Builds the runtime as if the device had reported the given language, and loads before
    // returning. An error in the load therefore comes out of Make itself.
    std::shared_ptr<LocalizationRuntime> Make(LanguageCode detected) {
        formatter = std::make_shared<StringFormatter>();
        // Set before the load, which changes the culture; the facade test depends on the override
        // outliving that change.
        formatter->ApplyFormatOptions({.ThousandSeparatorOverride = ' '});
        registry = std::make_shared<LanguageFormatterRegistry>();
        auto runtime = std::make_shared<LocalizationRuntime>(
            std::make_shared<TranslationLoader>(resources), std::make_shared<FixedDetector>(detected),
            formatter, std::make_shared<LanguageFormatterPicker>(registry), nullptr);
        runtime->LoadBestFittingTranslations();
        return runtime;
    }

    // Compares whole messages, not parts of them. The list is held in a local so that begin and
    // end belong to the same container.
    bool Logged(const std::string& message) const {
        const auto messages = logs->Messages();
        return std::find(messages.begin(), messages.end(), message) != messages.end();
    }
    std::optional<TestSupport::LogCapture> logs;
    std::shared_ptr<FixtureResources> resources = std::make_shared<FixtureResources>();
    std::shared_ptr<StringFormatter> formatter;
    std::shared_ptr<LanguageFormatterRegistry> registry;
};

TEST_F(RuntimeTest, LoadsTheFirstCandidateThatHasAFile) {
    auto runtime = Make(LanguageCode::PT_BR);
    EXPECT_EQ(runtime->CurrentLanguageCode(), LanguageCode::PT);
    EXPECT_TRUE(Logged("Language priorities PT_BR,PT,EN"));
    EXPECT_TRUE(Logged("Loaded language PT"));
    // PT_BR has no file, so PT is tried next and succeeds. The key list is read only once a
    // language file has been found, and EN is never asked for.
    EXPECT_EQ(resources->loaded, (std::vector<std::string>{"PT_BR", "PT", "Keys"}));
    EXPECT_EQ(runtime->Get("Play", ""), "Jogar");
    EXPECT_EQ(runtime->Get("Play", "Story"), "Jogar história");
    // A blank translation is no translation.
    EXPECT_EQ(runtime->Get("Coins", ""), "Coins");
    EXPECT_EQ(runtime->Get("Unknown text", ""), "Unknown text");
    // Loading also sets the formatter's culture from the language. PT leads to en-US here.
    EXPECT_EQ(formatter->Culture.Name, "en-US");
}

// JA and the EN behind it have no fixture file. The runtime still ends in a usable state: the
// language is EN and each lookup hands back its source text.
TEST_F(RuntimeTest, WithoutAnyFileTheSourceTextsComeBackInEnglish) {
    auto runtime = Make(LanguageCode::JA);
    EXPECT_EQ(runtime->CurrentLanguageCode(), LanguageCode::EN);
    EXPECT_TRUE(Logged("No translations loaded; defaulting to EN"));
    EXPECT_EQ(runtime->Get("Play", ""), "Play");
}

// A missing file makes the load go on to the next candidate, but a broken one does not: the
// exception leaves the load and EN is not tried in its place. Bundles that arrive later are
// treated more gently, as a test below shows.
TEST_F(RuntimeTest, AMalformedBuiltInFileEndsTheLoadWithItsError) {
    EXPECT_THROW(Make(LanguageCode::FR), TranslationFileException);
}

// An omitted context and an empty one add nothing to the hashed text, so both find the same entry.
TEST_F(RuntimeTest, FacadeUsesOneKeyForNoContextAndEmptyContext) {
    L::SetRuntime(Make(LanguageCode::DE));
    EXPECT_EQ(L::Get("Play"), "Spielen");
    EXPECT_EQ(L::Get("Play", ""), "Spielen");
    EXPECT_EQ(L::_("Play"), "Spielen");
    EXPECT_EQ(L::Get("Play", "Story"), "Geschichte spielen");
    EXPECT_EQ(L::CurrentLanguageCode(), LanguageCode::DE);
    // The culture is de-DE, whose own separator is a dot; the space comes from the override set in
    // Make.
    EXPECT_EQ(L::FormatNumber(1234567), "1 234 567");
    EXPECT_EQ(formatter->Culture.Name, "de-DE");
}

// The translations and the check belong to the run: the next start of the game begins without them.
TEST_F(RuntimeTest, ARestartedEngineHasNeitherTheRuntimeNorTheCheckOfTheRunBefore) {
    L::SetRuntime(Make(LanguageCode::DE));
    L::SetInitializationCheck([] { return true; });
    ASSERT_EQ(L::Get("Play"), "Spielen");
    TestSupport::RestartEngine();
    // Both the runtime and the check have to be gone. Had only the runtime been cleared, the check
    // would still return true and the next lookup would throw instead of returning the source
    // text.
    EXPECT_EQ(L::Runtime(), nullptr);
    EXPECT_EQ(L::Get("Play"), "Play");
}

// The first two expectations hold only while neither a runtime nor a check is set, so state left
// behind by another test would change them.
TEST_F(RuntimeTest, WithoutARuntimeTextsPassUnlessTheCheckAsksForOne) {
    EXPECT_EQ(L::Get("Play"), "Play");
    EXPECT_EQ(L::CurrentLanguageCode(), LanguageCode::EN);
    // A check that returns true turns a lookup without a runtime from a silent pass-through into
    // an exception.
    L::SetInitializationCheck([] { return true; });
    EXPECT_THROW(L::Get("Play"), LocalizationRuntimeNotInitializedException);
}

TEST_F(RuntimeTest, FormattersOfTheLanguageRunOnEveryText) {
    auto runtime = Make(LanguageCode::PT);
    EXPECT_EQ(runtime->Get("Play", ""), "Jogar");
    // A formatter added after the load takes part from the next lookup on, so the choice is not
    // frozen when the language is loaded. It lands in the registry shared with the picker, which
    // the size below confirms.
    runtime->AddFormatter(std::make_shared<UpperCaser>());
    EXPECT_EQ(runtime->Get("Play", ""), "JOGAR");
    EXPECT_EQ(registry->Formatters().size(), 1u);
}

TEST_F(RuntimeTest, BundleUpdatesMergeOnlyTheCurrentLanguage) {
    auto runtime = Make(LanguageCode::DE);
    // The order of the keys matters: the first text of each language file below belongs to "Play",
    // the second to "New".
    std::string keys = "[\"" + Key("Play") + "\",\"" + Key("New") + "\"]";
    MemoryAssetBundle other({{"FR.json", R"(["Jouer","Neuf"])"}, {"Keys.json", keys}});
    // The bundle is a local object, so the shared pointer gets a deleter that does nothing; a
    // normal one would delete an object on the stack. The bundle must outlive the reader.
    AssetBundleReader otherReader(std::shared_ptr<MemoryAssetBundle>(&other, [](auto*) {}));
    // The bundle has only French texts while the runtime is in DE, so nothing is taken from it.
    runtime->UpdateTranslations(otherReader);
    EXPECT_EQ(runtime->Get("Play", ""), "Spielen");

    MemoryAssetBundle current({{"DE.json", R"(["Los","Neu"])"}, {"Keys.json", keys}});
    AssetBundleReader reader(std::shared_ptr<MemoryAssetBundle>(&current, [](auto*) {}));
    runtime->UpdateTranslations(reader);
    // The update is a merge and not a replacement: "Play" is overwritten, "New" is added, and the
    // text with the context "Story", absent from the bundle, remains.
    EXPECT_EQ(runtime->Get("Play", ""), "Los");
    EXPECT_EQ(runtime->Get("New", ""), "Neu");
    EXPECT_EQ(runtime->Get("Play", "Story"), "Geschichte spielen");
    EXPECT_EQ(runtime->CurrentLanguageCode(), LanguageCode::DE);
}

// Unlike a broken built-in file, a broken bundle must not throw, because the game already has
// texts to go on with.
TEST_F(RuntimeTest, ABadBundleFileIsLoggedAndTheStoreKept) {
    auto runtime = Make(LanguageCode::DE);
    std::string keys = "[\"" + Key("Play") + "\",\"" + Key("New") + "\"]";
    // The three faults are too few texts, no JSON at all, and an object where a text belongs. In
    // the first and third the text for "Play" is valid, yet "Spielen" stays: a bundle is applied
    // as a whole or not at all.
    for (const char* bad : {R"(["Los"])", "not json", R"(["Los",{}])"}) {
        auto bundle = std::make_shared<MemoryAssetBundle>(
            std::vector<std::pair<std::string, std::string>>{{"DE.json", bad}, {"Keys.json", keys}});
        AssetBundleReader reader(bundle);
        EXPECT_NO_THROW(runtime->UpdateTranslations(reader)) << bad;
        EXPECT_EQ(runtime->Get("Play", ""), "Spielen") << bad;
    }
    const auto messages = logs->Messages();
    EXPECT_NE(std::find_if(messages.begin(), messages.end(),
                           [](const std::string& l) {
                               // Only the start of the message is compared, and one match among
                               // the captured messages is enough.
                               return l.starts_with("Skipped the translations of an asset bundle");
                           }),
              messages.end());
    // An empty key file applies nothing and reports nothing.
    auto empty = std::make_shared<MemoryAssetBundle>(
        std::vector<std::pair<std::string, std::string>>{{"DE.json", R"(["Los"])"}, {"Keys.json", ""}});
    AssetBundleReader reader(empty);
    runtime->UpdateTranslations(reader);
    EXPECT_EQ(runtime->Get("Play", ""), "Spielen");
}

TEST_F(RuntimeTest, AsyncBundleUpdateWaitsForEachLoad) {
    auto runtime = Make(LanguageCode::DE);
    std::string keys = "[\"" + Key("Play") + "\"]";
    auto bundle = std::make_shared<MemoryAssetBundle>(
        std::vector<std::pair<std::string, std::string>>{{"DE.json", R"(["Los"])"}, {"Keys.json", keys}});
    // The fiber advances only when the test steps it, which makes the number of steps countable.
    Fibers::Fiber fiber(Fibers::FiberBucket::Manual);
    fiber.Start(runtime->UpdateTranslationsAsync(std::make_shared<AsyncAssetBundleReader>(bundle)));
    int steps = 0;
    // Counts the steps that returned true. The limit of 100 ends the test if the update never
    // finishes, and the count above 1 shows that the update was spread over several steps and not
    // done in one go.
    while (fiber.Step() && ++steps < 100) {
    }
    EXPECT_EQ(runtime->Get("Play", ""), "Los");
    EXPECT_GT(steps, 1);
}

// Downloads nothing. It keeps the id and the callback, so a test can play the moment a download is
// ready, and it answers both queries from the one cached bundle whatever id is asked for.
struct FakeManualHandler : KorvaneModules::AssetDelivery::IManualAssetBundlesHandler {
    void RegisterForAutomaticDownload(const std::string& id,
                                      std::function<void(const std::string&)> ready) override {
        registeredId = id;
        onReady = std::move(ready);
    }
    std::optional<AssetBundleInfo> GetCachedAssetBundleInfo(const std::string&) override {
        // Without a cached bundle there is no info to give, and reading through the null pointer
        // is avoided.
        if (!cached) return std::nullopt;
        return cached->GetAssetBundleInfo();
    }
    std::shared_ptr<KorvaneModules::AssetDelivery::IManualAssetBundle>
    GetAssetBundle(const std::string&) override {
        return cached;
    }
    std::string registeredId;
    std::function<void(const std::string&)> onReady;
    std::shared_ptr<KorvaneModules::AssetDelivery::ManualAssetBundle> cached;
};

TEST_F(RuntimeTest, TranslationsBundleIsAppliedWhenCachedAndWhenReady) {
    auto runtime = Make(LanguageCode::DE);
    auto handler = std::make_shared<FakeManualHandler>();
    auto analytics = std::make_shared<KorvaneModules::Analytics::RecordingAnalytics>();
    std::string keys = "[\"" + Key("Play") + "\"]";
    auto bundle = std::make_shared<MemoryAssetBundle>(
        std::vector<std::pair<std::string, std::string>>{{"DE.json", R"(["Los"])"}, {"Keys.json", keys}});
    handler->cached = std::make_shared<KorvaneModules::AssetDelivery::ManualAssetBundle>(
        bundle, AssetBundleInfo{"u", "f", "t", "x"});

    // Building the handler does two things: it registers for the download and applies a bundle
    // that is already cached. The text changes from "Spielen" to "Los" before onReady has been
    // called. The result is held in a local so that it is still alive when the callback runs
    // further down.
    auto bundleHandler = LocalizationSystemBuilder::BuildAssetBundleHandler(runtime, handler, analytics);
    EXPECT_EQ(handler->registeredId, "LocalizedTranslations");
    EXPECT_EQ(runtime->Get("Play", ""), "Los");
    // After its texts have been merged the bundle is unloaded; the lookups no longer need it.
    EXPECT_TRUE(bundle->UnloadedAllObjects());
    EXPECT_TRUE(analytics->events.empty());

    // A download whose bundle did not load is reported and changes nothing.
    handler->cached = std::make_shared<KorvaneModules::AssetDelivery::ManualAssetBundle>(
        nullptr, AssetBundleInfo{"https://cdn/x", "tr.bundle", "2024-01-01", "ext-7"});
    // The replaced cached bundle is noticed because the handler is asked again when the callback
    // fires.
    handler->onReady("ignored");
    EXPECT_EQ(runtime->Get("Play", ""), "Los");
    ASSERT_EQ(analytics->events.size(), 1u);
    // The cast to a reference throws if the event has another type, so the fields below are never
    // read from the wrong class. The data holds the URL first and the external id fourth, and the
    // unused fifth place is an empty text.
    auto& event = dynamic_cast<const KorvaneAnalytics::ClientErrorEvent&>(*analytics->events[0]);
    EXPECT_EQ(event.ErrorName, "LocalizationMissingAssetBundle");
    EXPECT_EQ(event.Data[0], "https://cdn/x");
    EXPECT_EQ(event.Data[3], "ext-7");
    EXPECT_EQ(event.Data[4], "");
    EXPECT_FALSE(event.Exception.has_value());
}

// A null pointer means that there is no bundle yet, which is ordinary, so both verifiers just
// answer false. A bundle object whose engine bundle is null means that something was delivered but
// did not load; this verifier raises an exception carrying the bundle's info.
TEST(AssetBundleVerifierTest, AbsentBundlesAreRejectedQuietlyAndBrokenOnesLoudly) {
    auto analytics = std::make_shared<KorvaneModules::Analytics::RecordingAnalytics>();
    AssetBundleVerifierWithClientErrorEvent reporting(analytics);
    EXPECT_FALSE(reporting.IsAssetBundleValid(nullptr));
    EXPECT_TRUE(analytics->events.empty());
    AssetBundleVerifierWithException raising;
    EXPECT_FALSE(raising.IsAssetBundleValid(nullptr));
    auto broken = std::make_shared<KorvaneModules::AssetDelivery::ManualAssetBundle>(
        nullptr, AssetBundleInfo{"U", "F", "T", "E"});
    try {
        raising.IsAssetBundleValid(broken);
        // Reached only if nothing was thrown; without it the test would pass when the verifier
        // stays silent.
        FAIL() << "no exception";
    } catch (const System::Exception& error) {
        EXPECT_STREQ(error.what(), "Manual Asset Bundle contained null Engine Asset Bundle. Bundle "
                                   "Info:\nURL: U\nFilename: F\nUpdated At: T\nExternal ID: E");
    }
}

// Name and stack trace are mandatory, and leaving out either one throws at construction, before an
// event can be sent.
TEST(ClientErrorEventTest, RequiresNameAndStackTrace) {
    EXPECT_THROW(KorvaneAnalytics::ClientErrorEvent(std::nullopt, "trace"), System::ArgumentException);
    EXPECT_THROW(KorvaneAnalytics::ClientErrorEvent("name", std::nullopt), System::ArgumentException);
    std::runtime_error boom("boom");
    KorvaneAnalytics::ClientErrorEvent event("name", "trace", &boom, "d0");
    auto parameters = event.Parameters();
    // Nine parameters come out although only one data value was given: places without a value are
    // listed as null and not left out, so positions stay fixed. The exception's message is at
    // index 2 and the first data value at index 3.
    ASSERT_EQ(parameters.size(), 9u);
    EXPECT_EQ(parameters[0].name, "errorName");
    EXPECT_TRUE(parameters[0].required);
    EXPECT_EQ(*parameters[2].value.AsString(), "boom");
    EXPECT_EQ(*parameters[3].value.AsString(), "d0");
    EXPECT_TRUE(parameters[4].value.IsNull());
}

TEST(ResourceLoaderTest, ReadsBuiltInTextAssetsOrNothing) {
    // The resource root is shared by the process, so the old one is remembered and put back at the
    // end.
    auto previous = Engine::Resources::Root();
    Engine::Resources::SetRoot(std::string(BRISEVALE_FIXTURES_DIR) + "/localization/resources");
    TestSupport::LogCapture logs;
    ResourceLoader loader;
    EXPECT_EQ(loader.LoadTextAssetContents("Keys"), Fixture("Keys.json"));
    // A language without a file is one the loader passes over: a debug line, no warning.
    EXPECT_EQ(loader.LoadTextAssetContents("JA"), "");
    EXPECT_TRUE(logs.WarningsAndErrors().empty());
    EXPECT_TRUE(logs.Logged("Localization: No built-in translation file \"JA\""));
    // Paths that are no plain name still meet the resources' own checks.
    EXPECT_EQ(loader.LoadTextAssetContents("../outside"), "");
    EXPECT_FALSE(logs.Errors().empty());
    Engine::Resources::SetRoot(previous);
}

// The English files the game ships: each key is the lookup's key of its text, and an English
// device loads them without a warning and shows every text as it stands, but the few the code
// words as the design does where the game's own words differ (its groups are teams).
TEST(ShippedTranslationsTest, EnglishLoadsAndShowsEachTextAsWritten) {
    // Maps the wording the code asks for to the wording the file shows. For these pairs the key
    // cannot be computed from the shown text.
    const std::map<std::string, std::string> reworded = {
        {"Here you will be able to see and claim extra Lives shared by your Family members. Invitations to "
         "join teams will also show up here.",
         "Here you will be able to see and claim extra Lives shared by your team mates. Invitations to "
         "join teams will also show up here."},
        {"Here you will be able to see and claim extra Lives shared by your Family members. Other players' "
         "request to join {0} and invitations to join teams will also show up here.",
         "Here you will be able to see and claim extra Lives shared by your team mates. Other players' "
         "requests to join {0} and invitations to join teams will also show up here."},
    };
    // The reverse direction, from shown text to key, because the loop below starts from the texts
    // in the file.
    std::map<std::string, std::string> keyOfShown;
    for (const auto& [source, shown] : reworded)
        keyOfShown[shown] = Key(source);
    auto previous = Engine::Resources::Root();
    Engine::Resources::SetRoot(BRISEVALE_RESOURCE_ROOT);
    // Opened before the first read, so the final expectation of no warnings covers the key list,
    // both languages and the runtime.
    TestSupport::LogCapture logs;
    auto loader = std::make_shared<ResourceLoader>();
    const auto keys = KorvaneModules::JSON::JsonText::Read(loader->LoadTextAssetContents("Keys"));
    ASSERT_TRUE(keys && keys->AsArray());
    for (const LanguageCode language : {LanguageCode::EN_US, LanguageCode::EN}) {
        SCOPED_TRACE(ToString(language));
        const auto texts =
            KorvaneModules::JSON::JsonText::Read(loader->LoadTextAssetContents(ToString(language)));
        ASSERT_TRUE(texts && texts->AsArray());
        // Stricter than the deserializer, which lets surplus texts pass. The loop below indexes
        // both lists with one counter, so their sizes must agree.
        ASSERT_EQ(texts->AsArray()->size(), keys->AsArray()->size());
        std::shared_ptr<ITranslationStore> store;
        ASSERT_TRUE(TranslationLoader(loader).TryLoadTranslations(language, store));
        for (std::size_t i = 0; i < keys->AsArray()->size(); ++i) {
            const std::string& text = *(*texts->AsArray())[i].AsString();
            // A reworded text takes the key of its source wording; any other text is hashed as it
            // stands. A text edited in the file without its key, or the other way round, therefore
            // fails in the comparison below.
            const auto rewording = keyOfShown.find(text);
            const std::string key = rewording != keyOfShown.end() ? rewording->second : Key(text);
            EXPECT_EQ(*(*keys->AsArray())[i].AsString(), key) << text;
            // Checks the same pair through the real loader, so matching by position is covered as
            // well as the raw files.
            EXPECT_EQ(store->GetTranslation(language, key), text);
        }
    }
    // Runs the whole path with the shipped files. EN_US is the first candidate and has a file, so
    // the load stops there and does not go on to EN.
    auto runtime = std::make_shared<LocalizationRuntime>(
        std::make_shared<TranslationLoader>(loader), std::make_shared<FixedDetector>(LanguageCode::EN_US),
        std::make_shared<StringFormatter>(),
        std::make_shared<LanguageFormatterPicker>(std::make_shared<LanguageFormatterRegistry>()), nullptr);
    runtime->LoadBestFittingTranslations();
    EXPECT_EQ(runtime->CurrentLanguageCode(), LanguageCode::EN_US);
    EXPECT_EQ(runtime->Get("Please wait", ""), "Please wait");
    // The line break and the {0} placeholder are part of the hashed text, so both must match the
    // file exactly; Get returns the placeholder unfilled.
    EXPECT_EQ(runtime->Get("Add {0} more moves\n to keep playing!", ""),
              "Add {0} more moves\n to keep playing!");
    // Asking with the source wording returns the shown one, which only a stored translation can
    // do: a missed lookup would give back the source.
    for (const auto& [source, shown] : reworded)
        EXPECT_EQ(runtime->Get(source, ""), shown);
    EXPECT_TRUE(logs.WarningsAndErrors().empty());
    Engine::Resources::SetRoot(previous);
}

} // namespace

} // namespace TranslationsTest
