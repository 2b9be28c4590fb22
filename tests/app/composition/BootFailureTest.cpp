// A boot whose start-up step throws must end the run as failed: the executable returns the
// engine's exit code, and an idle empty scene would otherwise end with 0.

#include "BuildPaths.h"
#include "app/composition/Boot.h"
#include "app/startup/Startup.h"
#include "core/fibers/FiberCtrl.h"
#include "core/signed_prefs/KorvanePrefsExtensions.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/loop/Application.h"
#include "platform/engine/player/Player.h"
#include "platform/engine/storage/PlayerPrefs.h"
#include "platform/engine/storage/Resources.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"
#include "ui/boot_view/BootView.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <typeindex>

namespace BootFailureTest {

namespace {

using ::testing::HasSubstr;

// Steps a real engine player by hand through two boots that cannot finish, and checks that each
// one stops the player and leaves exit code 1. The first boot fails while its component is being
// added, so the log capture must hold the error before any frame runs. The second fails during the
// frames, so it needs the resource paths, a fiber stepper and a bounded loop. The prefs are opened
// before the player is made and closed after it is destroyed, with the fibers ended before either
// goes.
class BootFailureTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::PlayerPrefs::Open(data.Path());
        player = std::make_unique<Engine::Player>(nullptr);
    }
    void TearDown() override {
        Fibers::FiberCtrl::TerminateAll();
        player.reset();
        Engine::PlayerPrefs::Close();
    }

    TestSupport::TempFolder data;
    TestSupport::LogCapture engineConsole;
    std::unique_ptr<Engine::Player> player;
};

TEST_F(BootFailureTest, AStartUpStepThatThrowsEndsTheRunWithExitCodeOne) {
    // The prefs were signed with another secret already: the boot's own secret is refused.
    KorvanePrefsExtensions::Initialize("3f2504e0-4f89-11d3-9a0c-0305e82c3301");
    Engine::GameObject* bootObject = Engine::GameObject::Create("Boot");
    bootObject->AddComponent<Code::BootStrapping::Boot>(
        &KorvaneModules::ReflectionUtilities::TypeRegistry::Default(),
        "6f1d2c3b-4a59-4e8f-9d7c-0b1a2e3f4c5d");
    // Checked before the first Step, so the error has to come from adding the component itself.
    EXPECT_EQ(engineConsole.Count(Engine::LogType::Error), 1);
    EXPECT_THAT(engineConsole.Text(), HasSubstr("already been initialized with a different secret"));

    player->Step(1.0 / 60.0);
    EXPECT_FALSE(player->isRunning());
    EXPECT_EQ(Engine::Application::exitCode(), 1);
}

// The game's boot without its boot view: the loading phases find no boot-view factory.
class BootWithoutBootView : public Code::BootStrapping::Boot {
protected:
    TypeList GetTypesToResolveForBootFlow() override {
        // The rest of the game's list is kept, so the boot view's composer is the one type this
        // boot leaves out.
        TypeList types = Boot::GetTypesToResolveForBootFlow();
        std::erase(types, std::type_index(typeid(BootFlow::BootViewSystemComposer)));
        return types;
    }
};

TEST_F(BootFailureTest, AMissingServiceEndsTheBootWithTheUnexpectedErrorAlertAndExitCodeOne) {
    Engine::Application::SetDataPath(BRISEVALE_RESOURCE_ROOT);
    Engine::Application::SetPersistentDataPath(data.Path().string());
    Engine::Resources::SetRoot(BRISEVALE_RESOURCE_ROOT);
    // A named local lasts until the test ends, and so through each frame of the loop; a temporary
    // would be gone before the first Step.
    const Brisevale::Startup::FiberStepper fibers(*player, "brisevale");
    Engine::GameObject::Create("Boot")->AddComponent<BootWithoutBootView>();

    ::testing::internal::CaptureStderr();
    // The loop ends early once the player stops. A boot that does not fail uses up the 20 frames
    // and is caught by the isRunning check.
    for (int frame = 0; frame < 20 && player->isRunning(); ++frame)
        player->Step(1.0 / 60.0);
    // The capture began after the component was added, so this text holds only what was written
    // while the frames ran.
    const std::string console = ::testing::internal::GetCapturedStderr();

    EXPECT_FALSE(player->isRunning());
    EXPECT_EQ(Engine::Application::exitCode(), 1);
    EXPECT_THAT(console, HasSubstr("No instance in DI cache for type"));
    EXPECT_THAT(console, HasSubstr("IBootViewControllerFactory"));
    EXPECT_THAT(console, HasSubstr("Unexpected Error: Unfortunately an unexpected error occurred. The "
                                   "developers have been notified of the error. The game will now quit."));
}

} // namespace

} // namespace BootFailureTest
