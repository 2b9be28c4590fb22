// The developer console of a development build, in the composed game on the home screen: every
// command it lists runs once, as a developer would type it, with no error and no "Unknown
// command"; the ones whose effect a developer checks by eye are checked here too.

#include "base/build/DevelopmentBuild.h"
#include "devtools/console/DevelopmentConsole.h"
#include "devtools/console/IRuntimeConsole.h"
#include "services/user_settings/UserSettingsSystem.h"
#include "tests/app/journeys/Journey.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace Journeys {

namespace {

using KorvaneModules::TouchConsolePro::DevelopmentConsole;

class ConsoleCommandsJourney : public Journey {
protected:
    std::shared_ptr<DevelopmentConsole> Console() {
        return std::dynamic_pointer_cast<DevelopmentConsole>(
            Service<KorvaneModules::RuntimeConsole::IRuntimeConsole>());
    }
    // The lines the console printed for the line typed last: from its echo on (the console keeps
    // only its last lines, so a count taken before would run past the end once it is full).
    static std::string PrintedFor(const DevelopmentConsole& console, const std::string& line) {
        const auto output = console.Output();
        std::size_t from = output.size();
        while (from > 0 && output[from - 1].text != "> " + line)
            --from;
        std::string text;
        for (std::size_t i = from > 0 ? from - 1 : output.size(); i < output.size(); ++i)
            text += output[i].text + "\n";
        return text;
    }
};

bool Contains(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

} // namespace

TEST_F(ConsoleCommandsJourney, EveryListedCommandRunsOnceAndDoesWhatItSays) {
    if (!Brisevale::Build::IsDevelopmentBuild()) GTEST_SKIP() << "the console exists in a development build";
    StartAt(3);
    if (HasFatalFailure()) return;
    // Whatever opens by itself over the home screen stays: the console sits over every screen.
    Step(30);
    auto console = Console();
    ASSERT_NE(console, nullptr) << "a development build composes the development console";
    // The journey runs offline: the commands that ask the back end report that they could not,
    // and the ones that need a running feature, a leaderboard or an ad say there is none.
    expectedLogProblems = {"Request failed", "Client side connection error", "completed with failure",
                           "Authentication unavailable", "No leaderboard to print",
                           "No feature can be started", "No interstitial shown this session!",
                           "No rewarded video shown this session!",
                           // The switch to the development store takes a new start.
                           "The development store is not in use"};

    const std::vector<std::string> names = console->GetCommandNames();
    // Commands of the game's own packages, and the ones only a development build has.
    for (const char* expected : {"MainLevels SetMainLevelNumber", "MainLevels PrintAvailableLevels",
                                 "LevelClimb TryActivate", "LevelClimb PrintTournamentInfo",
                                 "UserSettings ExportUserSettings", "UserSettings SettingsToString"})
        EXPECT_TRUE(Contains(names, expected)) << expected << " is not listed";

    // What a developer types after a command that takes parameters.
    const std::map<std::string, std::vector<std::string>> arguments = {
        {"MainLevels SetMainLevelNumber", {"20"}},
        {"Level GoToLevel", {"2"}},
        {"UserSettings RestoreFromString", {"{}"}},
        {"DevelopmentStore TriggerPurchaseSucceededEvent", {"com.brisevale.game.iap.coins_small"}},
        {"AdsMediation ShowRewardedVideoWithPlacement", {"Shop"}},
        {"LevelRush SetTier", {"1"}},
        {"LevelRush SetAttempts", {"3"}},
        {"Localization SetLanguage", {"EN"}},
        {"TimeScale Set", {"1"}},
        {"GameBoard TickFPS", {"60"}},
        {"VisualPieceOverriding SetOverride", {"1", "2"}},
        {"VisualPieceOverriding ClearOverride", {"1"}},
        {"USS SetDisplayName", {"Finch"}},
        {"USS SubmitMessage", {"Hello from the console"}},
        {"USS ClaimAllAttachmentsInMessage", {"support-message-1"}},
        {"USS ApplyBackup", {"support-message-1"}},
        {"USS DismissBackup", {"support-message-1"}},
        {"InAppPurchase UseDevelopmentStore", {"true"}},
        {"HapticFeedback Play", {"Light"}},
        {"HapticFeedback BlockHapticFeedbacks", {"1"}},
        {"HapticFeedback SetLoopedHapticType", {"Light"}},
        {"HapticFeedback SetLoopedDelay", {"1"}},
        {"HapticFeedback SetLoggerState", {"false"}},
        {"LevelAssetDatabase ShowRevisionNumber", {"main"}},
        {"LevelAssetDatabase HasDatabaseInCache", {"main"}},
        {"BattleRoyale SetCurrentNumberOfPlayers", {"10"}},
        {"BattleRoyale SetSuccessIndex", {"1"}},
        {"AppsFlyer TestUserInviteDeeplink", {"p-1"}},
        {"AppsFlyer TriggerOnConversionDataSuccessCallback", {"p-1"}},
        {"AppsFlyer TriggerOnUserInviteReceived", {"p-1"}},
        {"AppsFlyer TriggerOnAppOpenAttributionEvent", {"p-1"}},
        {"Reflection ExecuteMethod",
         {"KorvaneModules.MainLevelsProgression", "MainLevelsProgressionCommandHandler",
          "PrintAvailableLevels"}},
    };
    const std::filesystem::path output = Korvane::UserSettingsConsoleCommands::OutputFolder();
    for (const auto& group : console->CommandsByContext()) {
        for (const auto& command : group.commands) {
            const std::string name = group.context + " " + command.commandName;
            std::string line = name;
            const std::size_t parameters =
                command.methodInfo != nullptr ? command.methodInfo->Parameters().size() : 0;
            if (parameters > 0) {
                const auto given = arguments.find(name);
                if (given == arguments.end()) {
                    ADD_FAILURE() << name << " takes parameters: give it arguments in the table";
                    continue;
                }
                for (const std::string& argument : given->second)
                    line += " \"" + argument + "\"";
            }
            // An import needs a file to import: the export made just before.
            if (name == "UserSettings ImportUserSettings")
                std::filesystem::copy_file(output / Korvane::UserSettingsConsoleCommands::ExportFile,
                                           output / Korvane::UserSettingsConsoleCommands::ImportFile,
                                           std::filesystem::copy_options::overwrite_existing);
            EXPECT_TRUE(console->Submit(line)) << line << " failed:\n" << PrintedFor(*console, line);
            const std::string printed = PrintedFor(*console, line);
            EXPECT_EQ(printed.find("Unknown command"), std::string::npos) << line;
            if (name == "MainLevels SetMainLevelNumber") EXPECT_EQ(Level(), 20) << "the main level moved";
            if (name == "MainLevels PrintAvailableLevels")
                EXPECT_NE(printed.find("Number of available levels: "), std::string::npos) << printed;
            if (name == "UserSettings ExportUserSettings")
                EXPECT_TRUE(
                    std::filesystem::exists(output / Korvane::UserSettingsConsoleCommands::ExportFile));
            if (name == "LevelAssetDatabase ShowRevisionNumberForMainDatabase" ||
                name == "LevelAssetDatabase ShowRevisionNumber")
                EXPECT_NE(printed.find("Revision number for database main: "), std::string::npos) << printed;
            if (name == "LevelAssetDatabase HasDatabaseInCache")
                EXPECT_NE(printed.find("Is bundle 'main' in cache: "), std::string::npos) << printed;
            if (name == "UserSettings ImportUserSettings")
                EXPECT_NE(printed.find("Restart the game to see the imported settings."), std::string::npos)
                    << "the import says when home shows what it imported: " << printed;
            if (name == "UserSettings SettingsToString")
                EXPECT_NE(printed.find("privateSettings"), std::string::npos) << printed;
            if (console->IsOpen()) console->Close();
            // Offline, every command that asks the back end first tries to register the device:
            // typed faster than this, more than five such tries a second would read as a flood.
            Step(15);
        }
    }
    Settle();
    Visit("after every command");
}

} // namespace Journeys
