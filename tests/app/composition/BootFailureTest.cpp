// A boot whose start-up step throws must end the run as failed: the executable returns the
// engine's exit code, and an idle empty scene would otherwise end with 0.

#include "app/composition/Boot.h"
#include "core/fibers/FiberCtrl.h"
#include "core/signed_prefs/KorvanePlayerPrefs.h"
#include "core/signed_prefs/KorvanePrefsExtensions.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/loop/Application.h"
#include "platform/engine/player/Player.h"
#include "platform/engine/storage/PlayerPrefs.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace BootFailureTest {

namespace {

using ::testing::HasSubstr;

class BootFailureTest : public ::testing::Test {
protected:
    void SetUp() override {
        Fibers::FiberCtrl::ResetInstance();
        Engine::PlayerPrefs::Open(data.Path());
        player = std::make_unique<Engine::Player>(nullptr);
    }
    void TearDown() override {
        Fibers::FiberCtrl::TerminateAll();
        player.reset();
        Fibers::FiberCtrl::ResetInstance();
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
    EXPECT_EQ(engineConsole.Count(Engine::LogType::Error), 1);
    EXPECT_THAT(engineConsole.Text(), HasSubstr("already been initialized with a different secret"));

    player->Step(1.0 / 60.0);
    EXPECT_FALSE(player->isRunning());
    EXPECT_EQ(Engine::Application::exitCode(), 1);
}

} // namespace

} // namespace BootFailureTest
