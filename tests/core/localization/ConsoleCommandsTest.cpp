#include "core/localization/ConsoleCommands.h"

#include "base/reflection/TypeRegistry.h"
#include "core/console/ConsoleCommand.h"
#include "core/localization/LanguageDetection.h"
#include "core/localization/LocalizationRuntime.h"
#include "core/localization/LocalizationSystem.h"
#include "core/localization/TranslationStore.h"
#include "core/signed_prefs/KorvanePlayerPrefs.h"
#include "core/signed_prefs/KorvanePrefsExtensions.h"
#include "platform/engine/core/Debug.h"
#include "platform/engine/storage/PlayerPrefs.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

using namespace KorvaneModules::Localization;

namespace ConsoleCommandsTest {

// The optional keeps "nothing saved" apart from "an empty text saved": Load gives an empty string
// for both, and only Exists tells them apart.
struct MemoryString : KorvaneModules::KorvanePrefs::ILocalStorageString {
    std::optional<std::string> text;
    void Save(const std::string& data) override { text = data; }
    std::string Load() override { return text.value_or(""); }
    bool Exists() override { return text.has_value(); }
    void Delete() override { text.reset(); }
};

struct DeviceDetector : ILanguageDetector {
    LanguageCode DetectLanguage() override { return LanguageCode::PT_BR; }
};

// Every language has a file, so the runtime loads exactly the language it is asked for.
struct EveryLanguage : ITranslationLoader {
    // Ignores the requested language and succeeds with a new, empty store, so no test here depends
    // on translation contents.
    bool TryLoadTranslations(LanguageCode, std::shared_ptr<ITranslationStore>& translationStore) override {
        translationStore = std::make_shared<TranslationStore>();
        return true;
    }
};

class ConsoleCommandsFixture : public ::testing::Test {
protected:
    // Runs before each fixture test and sets all three static dependencies again, which also
    // replaces the nulls one of the tests leaves behind.
    void SetUp() override {
        detector = std::make_shared<ConsoleCommandLanguageDetector>(std::make_shared<DeviceDetector>());
        runtime = std::make_shared<LocalizationRuntime>(
            loader, detector, std::make_shared<StringFormatter>(),
            std::make_shared<LanguageFormatterPicker>(std::make_shared<LanguageFormatterRegistry>()),
            storage);
        // No override is stored yet, so this settles on the device language, PT_BR, which the
        // first test asserts as its starting point.
        runtime->LoadBestFittingTranslations();
        ConsoleCommands::SetLocalizationRuntime(runtime);
        ConsoleCommands::SetLanguageDetector(detector);
        ConsoleCommands::SetPersistantState(storage);
    }

    // Must stay declared above storage: members initialize in declaration order, and storage's
    // initializer takes this pointer.
    std::shared_ptr<MemoryString> text = std::make_shared<MemoryString>();
    std::shared_ptr<LanguageOverrideStorage> storage = std::make_shared<LanguageOverrideStorage>(text);
    std::shared_ptr<EveryLanguage> loader = std::make_shared<EveryLanguage>();
    std::shared_ptr<ConsoleCommandLanguageDetector> detector;
    std::shared_ptr<LocalizationRuntime> runtime;
};

TEST_F(ConsoleCommandsFixture, CommandsStoreTheOverrideAndReloadInTheChosenLanguage) {
    ASSERT_EQ(runtime->CurrentLanguageCode(), LanguageCode::PT_BR);

    ConsoleCommands::SetLanguage(LanguageCode::FR);
    // Pins the exact saved form: "uol" holds the override flag and "olc" the language's numeric
    // value, here 34 for FR.
    EXPECT_EQ(*text->text, R"({"uol":true,"olc":34})");
    EXPECT_EQ(runtime->CurrentLanguageCode(), LanguageCode::FR);

    ConsoleCommands::SetDebugLanguage();
    EXPECT_EQ(*text->text, R"({"uol":true,"olc":151})");
    EXPECT_EQ(runtime->CurrentLanguageCode(), LanguageCode::DEBUG);

    ConsoleCommands::ClearLanguage();
    // Clearing writes a record with the flag off and code 0 instead of deleting the text, so the
    // detector's PT_BR applies again.
    EXPECT_EQ(*text->text, R"({"uol":false,"olc":0})");
    EXPECT_EQ(runtime->CurrentLanguageCode(), LanguageCode::PT_BR);
    EXPECT_EQ(storage->Load().UseOverrideLanguage, false);
}

TEST_F(ConsoleCommandsFixture, LogCurrentLanguageWritesToTheEngineLog) {
    TestSupport::LogCapture logs;
    ConsoleCommands::SetLanguage(LanguageCode::ZH_HANT);
    ConsoleCommands::LogCurrentLanguage();
    // Stops the test here if nothing was captured, because back() on an empty container is
    // undefined.
    ASSERT_FALSE(logs.Console().empty());
    EXPECT_EQ(logs.Console().back().message, "[Localization] Current language: ZH_HANT");
}

TEST_F(ConsoleCommandsFixture, CommandsWithoutTheirDependenciesFailClearly) {
    // The runtime and detector are still set, so the exception comes from the missing storage
    // alone.
    ConsoleCommands::SetPersistantState(nullptr);
    EXPECT_THROW(ConsoleCommands::SetLanguage(LanguageCode::FR), System::NullReferenceException);
    ConsoleCommands::SetLocalizationRuntime(nullptr);
    EXPECT_THROW(ConsoleCommands::LogCurrentLanguage(), System::NullReferenceException);
}

TEST(LanguageOverrideStorageTest, StoredTextsOfTheWrongShapeReadAsANewRecord) {
    // Covers text that does not parse, valid JSON that is not an object, and an object whose
    // fields have the wrong types. Each must load as flag off and code 0, without throwing.
    for (const char* stored : {"", "not json", "[1,2]", R"({"uol":"yes","olc":[]})", R"("text")"}) {
        auto text = std::make_shared<MemoryString>();
        text->text = stored;
        LanguageOverrideStorage storage(text);
        LanguageOverridePersistentState state = storage.Load();
        EXPECT_FALSE(state.UseOverrideLanguage) << stored;
        EXPECT_EQ(state.OverrideLanguageCode, 0) << stored;
    }
}

TEST(LanguageOverrideStorageTest, LivesUnsignedUnderTheHashedDomainAndKey) {
    TestSupport::TempFolder temp;
    Engine::PlayerPrefs::Open(temp.Path());
    LanguageOverrideStorage storage;
    storage.Save({.UseOverrideLanguage = true, .OverrideLanguageCode = 143});
    // Reads the raw entry past the storage class: the value is the bare JSON with no signature
    // added, and the key is the hashed name.
    EXPECT_EQ(Engine::PlayerPrefs::GetString(
                  KorvanePlayerPrefs::HashName("LocalizationLanguageOverridePersistentState")),
              R"({"uol":true,"olc":143})");
    EXPECT_EQ(storage.Load().OverrideLanguageCode, 143);
    // Closes the preferences before temp is destroyed at the end of the scope. The checks above
    // are EXPECTs, so a failed one still reaches this line.
    Engine::PlayerPrefs::Close();
}

TEST(LocalizationConsoleDeclarationsTest, TheFourCommandsAreDeclaredInTheLocalizationGroup) {
    KorvaneModules::ReflectionUtilities::TypeRegistry registry;
    RegisterLocalizationTypes(registry);
    const auto* type = registry.FindByFullName("KorvaneModules.Localization.ConsoleCommands");
    ASSERT_NE(type, nullptr);
    std::vector<std::string> declared;
    for (const auto* method : type->GetMethods(KorvaneModules::ReflectionUtilities::AllMembers)) {
        for (const auto& attribute : method->Attributes()) {
            const auto* command = attribute.As<KorvaneModules::RuntimeConsole::ConsoleCommand>();
            // Attributes of other types give null here and are skipped.
            if (command == nullptr) continue;
            EXPECT_EQ(command->commandContext, "Localization");
            EXPECT_EQ(command->options, KorvaneModules::RuntimeConsole::ConsoleCommandOptions::None);
            declared.push_back(method->Name() + "=" + command->commandName + ":" +
                               command->commandDescription);
        }
    }
    // Compares the whole list, so an extra, missing or reordered command fails. Method and command
    // names may differ: ClearLanguage is typed as ResetLanguage.
    EXPECT_EQ(declared, (std::vector<std::string>{
                            "LogCurrentLanguage=LogCurrentLanguage:Logs the currently loaded language code",
                            "SetLanguage=SetLanguage:Change the language",
                            "ClearLanguage=ResetLanguage:Revert to the system language",
                            "SetDebugLanguage=SetDebugLanguage:Change the language to the debug language",
                        }));
}

} // namespace ConsoleCommandsTest
