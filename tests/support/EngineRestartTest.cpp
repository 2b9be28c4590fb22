#include "tests/support/EngineRestart.h"

#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/loop/Application.h"
#include "platform/engine/player/RunState.h"
#include "platform/engine/storage/PlayerPrefs.h"
#include "platform/system/Context.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace EngineRestartTest {
namespace {

struct RunCounter {
    int value = 0;
};

// What the run made in memory goes; what it wrote to disk is there for the next one.
TEST(EngineRestart, TheRunsMemoryGoesAndItsFilesStay) {
    TestSupport::TempFolder folder("engine-restart");
    Engine::ObjectTemplates::Register("Restart/Thing", [](Engine::GameObject&) {});
    Engine::Application::SetCommandLineArgs({"brisevale", "--deep-link", "x"});
    Engine::RunState::Get<RunCounter>().value = 3;
    Engine::PlayerPrefs::Open(folder.Path());
    Engine::PlayerPrefs::SetString("kept", "on disk");
    Engine::PlayerPrefs::Close();

    TestSupport::RestartEngine();

    EXPECT_FALSE(Engine::ObjectTemplates::Contains("Restart/Thing"));
    EXPECT_EQ(Engine::Application::commandLineArgs(), std::vector<std::string>{});
    EXPECT_EQ(Engine::RunState::Get<RunCounter>().value, 0);
    Engine::PlayerPrefs::Open(folder.Path());
    EXPECT_EQ(Engine::PlayerPrefs::GetString("kept"), "on disk");
    Engine::PlayerPrefs::Close();
}

// A context the test made is still current: restarting under it would leave the old run reachable.
TEST(EngineRestartDeathTest, ARestartUnderAContextTheTestMadeStopsTheTest) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    System::Context inner;
    EXPECT_DEATH(TestSupport::RestartEngine(), "not in the test's own engine context");
}

} // namespace
} // namespace EngineRestartTest
