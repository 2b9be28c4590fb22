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
    BootSavesTest() : ComposedGame("boot-saves-test") {
        previous_ = PlayerPrefs::SetSyncer([this](int fd) {
            const auto readyToPlay = KorvaneModules::BootingWithDI::BootBaseForDI::ReadyToPlayMarker();
            if (readyToPlay &&
                readyToPlay->GetState() != KorvaneModules::BootProfiler::BootMarker::State::Ended)
                ++bootSyncs;
            return ::fsync(fd);
        });
    }
    ~BootSavesTest() override { PlayerPrefs::SetSyncer(std::move(previous_)); }

    int bootSyncs = 0;

private:
    PlayerPrefs::Syncer previous_;
};

// A save is the store and its copy, each file and its folder synced.
constexpr int kSyncsPerSave = 4;

TEST_F(BootSavesTest, ABootWritesTheStoreTwice) {
    Start();
    EXPECT_EQ(bootSyncs, 2 * kSyncsPerSave) << "a fresh folder";
    EXPECT_FALSE(PlayerPrefs::SavesHeld());
    Stop();

    bootSyncs = 0;
    Start();
    EXPECT_LE(bootSyncs, 2 * kSyncsPerSave) << "the folder a first start left";
    EXPECT_GT(bootSyncs, 0) << "the mark of a start under way is on disk";
}

} // namespace BootSavesTest
