// The boot saved the store some thirty times on a fresh folder, each save syncing the store, its
// copy and their folder: most of a first start's wait was the disk. Its saves are now written once
// when it completes; only the mark that a start is under way (what tells the next start that this
// one died half-way) is written at once.

#include "tests/app/composition/ComposedGame.h"

#include <gtest/gtest.h>
#include <unistd.h>

namespace BootSavesTest {

using Engine::PlayerPrefs;

class BootSavesTest : public ComposedGameTest::ComposedGame {
protected:
    BootSavesTest() : ComposedGame("boot-saves-test") {}

    // Counts the syncs until the boot ends. The counter is the run's, as the disk's stand-ins are:
    // each start of the game is counted anew.
    void StartCountingSyncs() {
        bootSyncs = 0;
        PlayerPrefs::SetSyncer([this](int fd) {
            const auto readyToPlay = KorvaneModules::BootingWithDI::BootBaseForDI::ReadyToPlayMarker();
            if (readyToPlay &&
                readyToPlay->GetState() != KorvaneModules::BootProfiler::BootMarker::State::Ended)
                ++bootSyncs;
            return ::fsync(fd);
        });
        Start();
    }

    int bootSyncs = 0;
};

// A save is the store and its copy, each file and its folder synced.
constexpr int kSyncsPerSave = 4;

TEST_F(BootSavesTest, ABootWritesTheStoreTwice) {
    StartCountingSyncs();
    EXPECT_EQ(bootSyncs, 2 * kSyncsPerSave) << "a fresh folder";
    EXPECT_FALSE(PlayerPrefs::SavesHeld());
    Stop();

    StartCountingSyncs();
    EXPECT_LE(bootSyncs, 2 * kSyncsPerSave) << "the folder a first start left";
    EXPECT_GT(bootSyncs, 0) << "the mark of a start under way is on disk";
}

} // namespace BootSavesTest
