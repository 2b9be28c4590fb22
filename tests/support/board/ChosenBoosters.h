#pragma once

#include "board/assembly/PreGameBoosterTester.h"

#include <utility>

namespace BoardTest {

// The level-testing tool's choice of pre-game boosters, fixed by the test, with the switch on
// unless the test turns it off.
class ChosenBoosters final : public BoardEngine::LevelTesting::IPreGameBoosterTesterConfiguration {
public:
    explicit ChosenBoosters(BoardEngine::LevelTesting::PreGameBoosterSpawnerConfig config,
                            bool enabled = true)
        : config_(std::move(config)), enabled_(enabled) {}
    bool EnablePGBTesting() const override { return enabled_; }
    BoardEngine::LevelTesting::PreGameBoosterSpawnerConfig Load() const override { return config_; }

    // The simulated unlimited boosters alone.
    static BoardEngine::LevelTesting::PreGameBoosterSpawnerConfig Unlimited(bool rocket, bool bomb,
                                                                            bool magic) {
        BoardEngine::LevelTesting::PreGameBoosterSpawnerConfig config;
        config.unlimitedRocket = rocket;
        config.unlimitedBomb = bomb;
        config.unlimitedMagic = magic;
        return config;
    }

private:
    BoardEngine::LevelTesting::PreGameBoosterSpawnerConfig config_;
    bool enabled_;
};

} // namespace BoardTest
