#pragma once

#include "base/reflection/TypeRegistry.h"
#include "board/assembly/BoardEngineTypes.h"
#include "tests/support/TempFolder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace BoardIntegrationTests {

// A board that plays a shipped level by the shipped rules: the board's types registered, and the
// game's piece definitions and board settings in a resource root of the test's own.
class ShippedRulesFixture : public ::testing::Test {
protected:
    void SetUp() override {
        BoardEngine::RegisterBoardEngineTypes(KorvaneModules::ReflectionUtilities::TypeRegistry::Default());
        TestSupport::ResourceRoot::Files files{"GameBoard/PieceDefinitions.json"};
        for (const auto& entry : std::filesystem::directory_iterator(
                 TestSupport::ResourceRoot::GameResources() / "GameBoardSettings"))
            files.push_back("GameBoardSettings/" + entry.path().filename().string());
        root_.emplace(::testing::UnitTest::GetInstance()->current_test_suite()->name(), files);
    }
    void TearDown() override { root_.reset(); }

private:
    std::optional<TestSupport::ResourceRoot> root_;
};

} // namespace BoardIntegrationTests
