#pragma once

// The game booted by its own start-up component over a test's data folder, without a screen: the
// fibers run after each frame's update, and a fiber's unhandled error marks the run as failed in
// place of ending the test's process.

#include "BuildPaths.h"
#include "app/composition/Boot.h"
#include "boot/profiling/BootProfilerSample.h"
#include "core/fibers/FiberCtrl.h"
#include "core/signed_prefs/KorvanePlayerPrefs.h"
#include "core/signed_prefs/KorvanePrefsExtensions.h"
#include "core/system_info/AndroidPluginManager.h"
#include "liveops/feature_manager/FeatureManager.h"
#include "platform/android/DesktopClasses.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/loop/Application.h"
#include "platform/engine/player/Player.h"
#include "platform/engine/storage/PlayerPrefs.h"
#include "platform/engine/storage/Resources.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace BootedGameTesting {

class BootedGameTest : public ::testing::Test {
protected:
    explicit BootedGameTest(const std::string& folderName) : folder(folderName) {}

    void SetUp() override {
        // Each boot meets the device plugins as a new process does (the test's own engine
        // context): an earlier boot's plugins, which read the start-up link once, are not reused.
        Engine::Application::SetDataPath(BRISEVALE_RESOURCE_ROOT);
        Engine::Application::SetPersistentDataPath(folder.Path().string());
        Engine::Resources::SetRoot(BRISEVALE_RESOURCE_ROOT);
        Engine::PlayerPrefs::Open(folder.Path().string());
        player = std::make_unique<Engine::Player>(nullptr);
        fiberHook = player->AddHook(Engine::FramePoint::AfterUpdate, [this] {
            try {
                Fibers::FiberCtrl::instance().Update();
            } catch (const Fibers::FiberCtrl::FiberUnhandledException& e) {
                std::string inner;
                try {
                    if (e.InnerException()) std::rethrow_exception(e.InnerException());
                } catch (const std::exception& cause) {
                    inner = cause.what();
                }
                ADD_FAILURE() << "a fiber failed: " << inner;
                failed = true;
            }
        });
    }
    void TearDown() override {
        Fibers::FiberCtrl::TerminateAll();
        fiberHook.Reset();
        player.reset();
        Engine::PlayerPrefs::Close();
        Engine::Application::SetPersistentDataPath("");
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            player->Step(1.0 / 60.0);
    }
    // Adds the start-up component and steps until the game is ready to play, for 600 frames at most
    // or until a fiber fails; the test checks which.
    Code::BootStrapping::Boot* Boot() {
        auto* boot = Engine::GameObject::Create("Boot")->AddComponent<Code::BootStrapping::Boot>();
        const auto readyToPlay = KorvaneModules::BootingWithDI::BootBaseForDI::ReadyToPlayMarker();
        for (int i = 0; i < 600 && !failed &&
                        readyToPlay->GetState() != KorvaneModules::BootProfiler::BootMarker::State::Ended;
             ++i)
            Frames(1);
        return boot;
    }
    static bool IsReadyToPlay() {
        return KorvaneModules::BootingWithDI::BootBaseForDI::ReadyToPlayMarker()->GetState() ==
               KorvaneModules::BootProfiler::BootMarker::State::Ended;
    }

    TestSupport::TempFolder folder;
    std::unique_ptr<Engine::Player> player;
    Engine::Subscription fiberHook;
    bool failed = false;
};

} // namespace BootedGameTesting
