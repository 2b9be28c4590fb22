// The data folder of a player who has won every shipped level (tests/fixtures/game/eoc_data_folder),
// for playing the end-of-content league: `./scripts/play --data-dir <a copy of it>`. The test boots
// the game on a copy and finds the player past the last main level. With
// BRISEVALE_WRITE_EOC_FIXTURE set, it first writes the folder anew from a fresh player moved there.

#include "BuildPaths.h"
#include "foundation/configuration/ConfigurationInterfaces.h"
#include "levels/main_progression/MainLevelsProgression.h"
#include "liveops/end_of_content_levels/EndOfContentLevelsConfig.h"
#include "tests/app/composition/ComposedGame.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

namespace EocTournamentFixtureTest {

namespace {

namespace fs = std::filesystem;
namespace MLP = KorvaneModules::MainLevelsProgression;

const fs::path Fixture = fs::path(BRISEVALE_FIXTURES_DIR) / "game" / "eoc_data_folder";

class EocTournamentFixtureTest : public ComposedGameTest::ComposedGame {
protected:
    EocTournamentFixtureTest() : ComposedGame("eoc-tournament-fixture") {}
};

TEST_F(EocTournamentFixtureTest, TheFixtureFolderStartsPastTheLastMainLevel) {
    if (std::getenv("BRISEVALE_WRITE_EOC_FIXTURE") != nullptr) {
        Start();
        if (HasFatalFailure()) return;
        {
            auto levels = Get<MLP::IMainLevelsProgression>();
            auto progressor = Get<MLP::IMainLevelsProgressor>();
            progressor->SetLevelNumber(levels->NumAvailableLevels());
            progressor->ProgressToNextLevel();
        }
        Stop();
        fs::remove_all(Fixture);
        fs::create_directories(Fixture);
        for (const auto& file : fs::directory_iterator(folder.Path()))
            if (file.is_regular_file() && file.path().filename().string().starts_with("PlayerPrefs"))
                fs::copy_file(file.path(), Fixture / file.path().filename());
        fs::remove_all(folder.Path());
        fs::create_directories(folder.Path());
    }
    ASSERT_TRUE(fs::exists(Fixture / "PlayerPrefs.dat"));
    for (const auto& file : fs::directory_iterator(Fixture))
        fs::copy_file(file.path(), folder.Path() / file.path().filename(),
                      fs::copy_options::overwrite_existing);
    Start();
    if (HasFatalFailure()) return;
    auto levels = Get<MLP::IMainLevelsProgression>();
    ASSERT_NE(levels, nullptr);
    EXPECT_TRUE(levels->CompletedAllAvailableLevels());
    EXPECT_EQ(levels->CurrentLevelNumber(), levels->NumAvailableLevels() + 1);
    // A build whose embedded default differs from the one the folder was written with runs on its
    // own default; either way the league's level list must be there.
    auto list = Get<KorvaneModules::Configuration::IConfigurationGetterFactory>()
                    ->GetConfiguration<KorvaneModules::EndOfContentLevelSelection::EndOfContentLevelsConfig>()
                    ->Get();
    ASSERT_NE(list, nullptr);
    EXPECT_FALSE(list->Levels.empty()) << "write the folder anew with BRISEVALE_WRITE_EOC_FIXTURE=1";
    levels.reset();
    Stop();
}

} // namespace

} // namespace EocTournamentFixtureTest
