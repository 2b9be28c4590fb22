/*
 * Runs the console commands for exporting, importing and restoring user settings against a store
 * kept in memory. The commands find their JSON files under the persistent data path, so the
 * fixture points that path at a temporary folder for each test. Results are checked in three
 * places: the files, the captured log, and the storage or live states behind the store.
 */
#include "core/json/JsonText.h"
#include "platform/engine/loop/Application.h"
#include "services/user_settings/UserSettingsSystem.h"
#include "tests/services/user_settings/UserSettingsTestSupport.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

namespace UserSettingsConsoleTest {

namespace {

using namespace UserSettingsTests;
using Korvane::UserSettingsConsoleCommands;
using KorvaneModules::JSON::JsonText;

class UserSettingsConsoleTest : public ::testing::Test {
protected:
    // The path is process-wide, so the old value is remembered here and put back in TearDown;
    // otherwise later tests would keep using a folder that belongs to this one.
    void SetUp() override {
        previous = Engine::Application::persistentDataPath();
        Engine::Application::SetPersistentDataPath(data.Path().string());
    }
    void TearDown() override { Engine::Application::SetPersistentDataPath(previous); }

    TestSupport::TempFolder data;
    std::string previous;
    // Declared before the store because members are initialized in order and the store takes this
    // pointer.
    std::shared_ptr<MemoryStorage> storage = std::make_shared<MemoryStorage>();
    Store store{storage};
};

TEST_F(UserSettingsConsoleTest, TheExportHoldsBothTablesAtVersionZeroWhateverTheCloudsVersion) {
    store.manager->Set(*JsonText::Read(R"({"version":5,"userId":"u"})")->AsObject());
    // Changed without a save request, so the level 3 found in the export comes from the live state
    // and not from storage.
    store.manager->GetSettings<BadgeState>()->level = 3;
    UserSettingsConsoleCommands::ExportUserSettings();
    const auto exported = JsonText::Read(data.Read("Output/UserSettingsExport.json"));
    ASSERT_TRUE(exported && exported->AsObject());
    const auto& document = *exported->AsObject();
    EXPECT_EQ(document.Find("version")->AsFiniteNumber(), 0);
    EXPECT_EQ(document.Find("__v")->AsFiniteNumber(), 0);
    EXPECT_EQ(document.Find("_id")->AsString()->size(), 24u);
    EXPECT_EQ(JsonText::Write(*document.Find("publicSettings")), R"({"_settingsVersion":0,"badge":{"l":3}})");
    EXPECT_NE(document.Find("privateSettings")->AsObject(), nullptr);
}

TEST_F(UserSettingsConsoleTest, AnImportIsWrittenAtOnceAndARestoreFromTextAtTheFrameEnd) {
    TestSupport::LogCapture log;
    UserSettingsConsoleCommands::ImportUserSettings();
    EXPECT_TRUE(
        log.Logged("File not found: " + (data.Path() / "Output" / "UserSettingsToImport.json").string()));

    data.Write("Output/UserSettingsToImport.json",
               R"({"privateSettings":{"coins":{"c":12}},"publicSettings":{"badge":{"l":4}}})");
    UserSettingsConsoleCommands::ImportUserSettings();
    EXPECT_TRUE(log.Logged("Successfully imported user settings from file."));
    EXPECT_TRUE(log.Logged("Restart the game to see the imported settings."))
        << "home shows what it read before the import until the next start";
    // No ApplyPendingSave has run, so the import itself wrote this. The "t" list is missing from
    // the imported text and appears because the whole state is written out.
    EXPECT_EQ(storage->values.at(kCoinsKey), R"({"c":12,"t":[]})");

    // Without a publicSettings half the import counts as failed.
    data.Write("Output/UserSettingsToImport.json", R"({"privateSettings":{}})");
    UserSettingsConsoleCommands::ImportUserSettings();
    EXPECT_TRUE(log.Logged("Failed to import user settings from file."));

    UserSettingsConsoleCommands::RestoreFromString(
        R"({"privateSettings":{"coins":{"c":20}},"publicSettings":{}})");
    // The restore changes the live state at once, from which point memory says 20 and storage
    // still says 12 until the pass below.
    EXPECT_EQ(store.manager->GetSettings<CoinsState>()->coins, 20);
    EXPECT_EQ(storage->values.at(kCoinsKey), R"({"c":12,"t":[]})") << "written at the next frame end";
    store.manager->ApplyPendingSave();
    EXPECT_EQ(storage->values.at(kCoinsKey), R"({"c":20,"t":[]})");

    UserSettingsConsoleCommands::SettingsToString();
    EXPECT_TRUE(log.Logged(R"("coins":{"c":20,"t":[]})"));
}

} // namespace

} // namespace UserSettingsConsoleTest
