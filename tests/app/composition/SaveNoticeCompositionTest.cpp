// The player's progress in the composed game when its save files misbehave: a damaged store is
// replaced by its last good copy at start and told once; a save that fails mid-game is kept in
// memory and retried, and told over whatever screen is up for as long as saves fail.

#include "game/profile_avatars/ProfileAvatarsClient.h"
#include "levels/asset_databases/LevelDatabaseBundles.h"
#include "levels/main_progression/MainLevelsProgression.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/loop/Time.h"
#include "platform/engine/storage/PlayerPrefs.h"
#include "tests/app/composition/ComposedGame.h"
#include "ui/save_notice/SaveNoticeView.h"

#include <cerrno>
#include <gtest/gtest.h>

namespace SaveNoticeCompositionTest {

using namespace KorvaneModules;
using Client::SaveNotice::SaveNoticeView;
using Engine::PlayerPrefs;

class SaveNoticeCompositionTest : public ComposedGameTest::ComposedGame {
protected:
    SaveNoticeCompositionTest() : ComposedGame("save-notice-composition-test") {}
    void TearDown() override {
        PlayerPrefs::SetTempFileOpener(nullptr);
        ComposedGame::TearDown();
    }

    std::int32_t LevelNumber() {
        return Get<MainLevelsProgression::IMainLevelsProgression>()->CurrentLevelNumber();
    }

    std::string Shown() {
        Engine::GameObject* notice = Engine::GameObject::Find(SaveNoticeView::ObjectName);
        if (notice == nullptr) return "no notice object";
        return notice->GetComponent<SaveNoticeView>()->ShownText();
    }

    // Frames until the notice has had its time on screen.
    void StepPastTheNotice() { Step(static_cast<int>(SaveNoticeView::ShowSeconds * 60.0f) + 10); }

    int PrefsErrors() {
        int count = 0;
        for (const std::string& line : logs->Console(Engine::LogType::Error))
            if (line.find("PlayerPrefs") != std::string::npos) ++count;
        return count;
    }
};

TEST_F(SaveNoticeCompositionTest, ProgressSurvivesADamagedStoreAndAFailingFolderAndThePlayerIsTold) {
    StartAtLevel(4);
    EXPECT_EQ(Shown(), "");
    Stop();

    // One flipped byte in the store.
    const std::filesystem::path store = folder.Path() / PlayerPrefs::FileName;
    std::string bytes = TestSupport::ReadFile(store);
    ASSERT_GT(bytes.size(), 40u);
    bytes[bytes.size() / 2] = static_cast<char>(bytes[bytes.size() / 2] ^ 0x01);
    TestSupport::WriteFile(store, bytes);

    Start();
    EXPECT_EQ(LevelNumber(), 4) << "the last good copy was not read";
    // The line waits for the home screen's opening curtain to go.
    for (int i = 0; i < 300 && Shown().empty(); ++i)
        Step();
    EXPECT_EQ(Shown(), SaveNoticeView::TextOf(PlayerPrefs::Notice::RestoredFromBackup));
    StepPastTheNotice();
    EXPECT_EQ(Shown(), "");

    // The folder turns read-only mid-game, and a level is won.
    PlayerPrefs::SetTempFileOpener([](const std::filesystem::path&) {
        errno = EROFS;
        return -1;
    });
    Get<MainLevelsProgression::IMainLevelsProgressor>()->ProgressToNextLevel();
    Step(3);
    EXPECT_EQ(Shown(), SaveNoticeView::TextOf(PlayerPrefs::Notice::SaveFailed));
    StepPastTheNotice();
    EXPECT_EQ(Shown(), SaveNoticeView::TextOf(PlayerPrefs::Notice::SaveFailed))
        << "the line went while nothing is kept";
    Get<MainLevelsProgression::IMainLevelsProgressor>()->ProgressToNextLevel();
    StepPastTheNotice();
    EXPECT_EQ(Shown(), SaveNoticeView::TextOf(PlayerPrefs::Notice::SaveFailed));
    EXPECT_EQ(PrefsErrors(), 1) << logs->Text();
    EXPECT_EQ(LevelNumber(), 6);

    // Writable again before the quit: nothing won meanwhile is lost, and the line goes.
    PlayerPrefs::SetTempFileOpener(nullptr);
    Get<MainLevelsProgression::IMainLevelsProgressor>()->ProgressToNextLevel();
    StepPastTheNotice();
    EXPECT_EQ(Shown(), "");
    Stop();
    Start();
    EXPECT_EQ(LevelNumber(), 7);
    EXPECT_EQ(Shown(), "");
}

// Damaged shipped files once stopped the boot with a resolver error: now each costs what it holds
// (the levels of the bundle, the avatar pictures), the home screen comes up and the line says so.
TEST_F(SaveNoticeCompositionTest, ADamagedShippedFileIsToldOnScreenAndTheGameGoesOn) {
    TestSupport::TempFolder copy("damaged-resources");
    std::filesystem::copy(BRISEVALE_RESOURCE_ROOT, copy.Path() / "res",
                          std::filesystem::copy_options::recursive);
    resourceRoot = (copy.Path() / "res").string();
    const struct {
        const char* file;
        std::string bytes;
        const char* notice;
    } cases[] = {
        {"Levels/main.assetbundle", "",
         LevelAssetDatabases::LevelAssetDatabaseFromBundles::DamagedLevelsNotice},
        {"ProfileAvatars/AvatarSpriteContainer.json", "{\"avatarSprites\": [",
         Client::ProfileAvatars::DamagedAvatarsNotice},
        {"ProfileAvatars/AvatarFrameContainer.json", "[]", Client::ProfileAvatars::DamagedAvatarsNotice},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const std::filesystem::path file = copy.Path() / "res" / c.file;
        const std::string shipped = TestSupport::ReadFile(file);
        TestSupport::WriteFile(file, c.bytes);
        Start();
        bool told = false;
        for (int frame = 0; frame < 600 && !told; ++frame, Step())
            told = Shown() == c.notice;
        EXPECT_TRUE(told) << logs->Text();
        EXPECT_TRUE(logs->Logged("refused") || logs->Text().find("refused") != std::string::npos);
        Stop();
        TestSupport::WriteFile(file, shipped);
    }
}

} // namespace SaveNoticeCompositionTest
