#include "ui/save_notice/SaveNoticeView.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/player/Player.h"
#include "platform/engine/storage/PlayerPrefs.h"
#include "platform/engine/ui/Canvas.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

#include <cerrno>
#include <gtest/gtest.h>

namespace SaveNoticeViewTest {

using Client::SaveNotice::SaveNoticeView;
using Engine::PlayerPrefs;

class SaveNoticeViewTest : public testing::Test {
protected:
    void TearDown() override {
        PlayerPrefs::SetTempFileOpener(nullptr);
        PlayerPrefs::Close();
    }

    // Seconds of 0.1 s frames.
    void Wait(float seconds) {
        for (float t = 0.0f; t < seconds; t += 0.1f)
            player.Step(0.1);
    }

    TestSupport::TempFolder temp;
    Engine::Player player;
};

// A damaged store at start, then a save that keeps failing: each is shown in turn, once, over
// every other canvas.
TEST_F(SaveNoticeViewTest, ShowsEachNoticeInTurnOnceAndThenNothing) {
    PlayerPrefs::Open(temp.Path());
    PlayerPrefs::SetInt("level", 3);
    PlayerPrefs::Close();
    TestSupport::WriteFile(temp.Path() / PlayerPrefs::FileName, "not a store");
    const TestSupport::LogCapture log; // the store's warnings and errors are its own tests' business
    PlayerPrefs::Open(temp.Path());
    PlayerPrefs::SetTempFileOpener([](const std::filesystem::path&) {
        errno = EROFS;
        return -1;
    });
    PlayerPrefs::SetInt("level", 4);
    PlayerPrefs::Save();

    SaveNoticeView* view = SaveNoticeView::Create();
    EXPECT_EQ(SaveNoticeView::Create(), view) << "one notice object per run";
    EXPECT_EQ(view->GetComponent<Engine::UI::Canvas>()->sortingOrder(), SaveNoticeView::SortingOrder);
    player.Step(0.1);
    EXPECT_EQ(view->ShownText(), SaveNoticeView::TextOf(PlayerPrefs::Notice::RestoredFromBackup));

    // The game keeps saving meanwhile; the same failure is not told twice.
    for (int i = 5; i < 10; ++i) {
        PlayerPrefs::SetInt("level", i);
        PlayerPrefs::Save();
        Wait(1.0f);
    }
    EXPECT_EQ(view->ShownText(), SaveNoticeView::TextOf(PlayerPrefs::Notice::SaveFailed));
    Wait(SaveNoticeView::ShowSeconds);
    EXPECT_EQ(view->ShownText(), "");
    PlayerPrefs::Save();
    Wait(1.0f);
    EXPECT_EQ(view->ShownText(), "");
}

} // namespace SaveNoticeViewTest
