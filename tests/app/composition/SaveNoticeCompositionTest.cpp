// The player's progress in the composed game when its save files misbehave: a damaged store is
// replaced by its last good copy at start, a save that fails mid-game is kept and retried, and
// either way the player is told once over whatever screen is up.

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
    Get<MainLevelsProgression::IMainLevelsProgressor>()->ProgressToNextLevel();
    StepPastTheNotice();
    EXPECT_EQ(Shown(), "") << "the same failure was told again";
    EXPECT_EQ(PrefsErrors(), 1) << logs->Text();
    EXPECT_EQ(LevelNumber(), 6);

    // Writable again before the quit: nothing won meanwhile is lost.
    PlayerPrefs::SetTempFileOpener(nullptr);
    Stop();
    Start();
    EXPECT_EQ(LevelNumber(), 6);
    EXPECT_EQ(Shown(), "");
}

} // namespace SaveNoticeCompositionTest
