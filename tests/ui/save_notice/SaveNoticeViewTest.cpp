#include "ui/save_notice/SaveNoticeView.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/PlayerNotices.h"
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

// A damaged store at start, then saves that keep failing: the damage is told for its few seconds,
// the failing saves for as long as they fail, over every other canvas.
TEST_F(SaveNoticeViewTest, ShowsEachNoticeInTurnAndAFailingSaveForAsLongAsItFails) {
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

    // The game keeps saving meanwhile: the line stays while nothing is kept.
    const std::string failed = SaveNoticeView::TextOf(PlayerPrefs::Notice::SaveFailed);
    for (int i = 5; i < 15; ++i) {
        PlayerPrefs::SetInt("level", i);
        PlayerPrefs::Save();
        Wait(1.0f);
        if (i >= 9) EXPECT_EQ(view->ShownText(), failed) << "after " << i - 4 << " s";
    }
    Wait(2 * SaveNoticeView::ShowSeconds);
    EXPECT_EQ(view->ShownText(), failed) << "the retries with nothing new still keep nothing";

    // Another line has its turn, then the failing saves' line comes back.
    Engine::PlayerNotices::Post("A shipped file was refused");
    Wait(0.2f);
    EXPECT_EQ(view->ShownText(), "A shipped file was refused");
    Wait(SaveNoticeView::ShowSeconds);
    EXPECT_EQ(view->ShownText(), failed);

    // Writable again: once a save goes through the line has its time and goes.
    PlayerPrefs::SetTempFileOpener(nullptr);
    ASSERT_TRUE(PlayerPrefs::Save());
    Wait(SaveNoticeView::ShowSeconds + 0.2f);
    EXPECT_EQ(view->ShownText(), "");

    // A new failure, later, is told again.
    PlayerPrefs::SetTempFileOpener([](const std::filesystem::path&) {
        errno = ENOSPC;
        return -1;
    });
    PlayerPrefs::SetInt("level", 20);
    PlayerPrefs::Save();
    Wait(0.2f);
    EXPECT_EQ(view->ShownText(), failed);
}

// While words the player must read now are up (a tutorial's bubble, in the same band), the line
// waits hidden, however long, and then shows for its full seconds; a failing save's line too.
TEST_F(SaveNoticeViewTest, ALineWaitsHiddenWhileWhatItGivesWayToIsUpThenShowsItsFullSeconds) {
    SaveNoticeView* view = SaveNoticeView::Create();
    const std::string refused = "A shipped file was refused";
    Engine::PlayerNotices::Post(refused);
    player.Step(0.1);
    ASSERT_EQ(view->ShownText(), refused);
    Wait(1.0f);
    for (int i = 0; i < 60; ++i) {
        SaveNoticeView::GiveWayThisFrame();
        player.Step(0.1);
        ASSERT_EQ(view->ShownText(), "") << "shown over the words it gives way to, frame " << i;
    }
    Wait(0.2f);
    EXPECT_EQ(view->ShownText(), refused) << "the line was dropped while it waited";
    Wait(SaveNoticeView::ShowSeconds - 0.5f);
    EXPECT_EQ(view->ShownText(), refused) << "its seconds ran while it waited";
    Wait(1.0f);
    EXPECT_EQ(view->ShownText(), "");

    PlayerPrefs::Open(temp.Path());
    PlayerPrefs::SetTempFileOpener([](const std::filesystem::path&) {
        errno = EROFS;
        return -1;
    });
    const TestSupport::LogCapture log;
    PlayerPrefs::SetInt("level", 4);
    PlayerPrefs::Save();
    for (int i = 0; i < 10; ++i) {
        SaveNoticeView::GiveWayThisFrame();
        player.Step(0.1);
        ASSERT_EQ(view->ShownText(), "");
    }
    Wait(0.2f);
    EXPECT_EQ(view->ShownText(), SaveNoticeView::TextOf(PlayerPrefs::Notice::SaveFailed));
}

} // namespace SaveNoticeViewTest
