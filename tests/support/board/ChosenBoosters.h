#pragma once

#include "board/assembly/PreGameBoosterTester.h"

#include <string>
#include <utility>
#include <vector>

namespace BoardTest {

// The level-testing tool's choice of pre-game boosters, fixed by the test.
class ChosenBoosters final : public BoardEngine::IPreGameBoosterTesterConfiguration {
public:
    explicit ChosenBoosters(std::vector<std::string> ids) : ids_(std::move(ids)) {}
    std::vector<std::string> PreGameBoosters() const override { return ids_; }

private:
    std::vector<std::string> ids_;
};

} // namespace BoardTest
