#pragma once

// A composed game pointed at the local back end over loopback: real time passes between frames so
// the server's answers arrive.
#include "boot/constants/BuildSecrets.h"
#include "liveops/feature_manager/FeatureManager.h"
#include "services/cloud/sync/CloudSynchronizationController.h"
#include "tests/app/composition/ComposedGame.h"
#include "tests/backend/BackendTestSupport.h"

#include <chrono>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <thread>

namespace BackendTests {

class ComposedGameAgainstBackend : public ComposedGameTest::ComposedGame {
protected:
    explicit ComposedGameAgainstBackend(const std::string& name) : ComposedGame(name) {}

    void PointTheGameAt(const std::string& url) {
        std::ofstream(folder.Path() / BuildSecrets::SettingsFileName)
            << R"({"CLOUD_URL": ")" << url << R"(", "SHARED_GAME_SECRET": ")" << SharedSecret << R"("})";
    }
    // Steps frames, 5 ms of real time apart for the loopback answers, until `done` holds (at most
    // 3000 frames, about fifteen seconds); whether it held.
    bool StepInRealTimeUntil(const std::function<bool()>& done) {
        for (int i = 0; i < 3000; ++i) {
            if (done()) return true;
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    }
    // Until the routine ends.
    bool RunToEnd(Fibers::Routine routine) {
        Fibers::Fiber fiber;
        fiber.Start(std::move(routine));
        return StepInRealTimeUntil([&] { return !fiber.Step(); });
    }
    // Steps frames, letting real time pass, until `done` holds (or about six seconds have gone).
    bool StepUntil(const std::function<bool()>& done) {
        for (int i = 0; i < 2000; ++i) {
            if (done()) return true;
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(3));
        }
        return done();
    }
    // The boot stops waiting for its synchronization (the device's registration, then the pass)
    // after ten seconds of frame time, which a slow answer can outlast: the rest then runs after
    // the boot. A fetch asked for meanwhile ends at once with nothing fetched and no error (the
    // pass's own fetch holds the requester), so the boot's is let end first.
    void AfterBoot() override {
        namespace Synchronization = KorvaneModules::KorvaneCloud::Synchronization;
        const auto controller = std::dynamic_pointer_cast<Synchronization::CloudSynchronizationController>(
            Get<Synchronization::ICloudSynchronizationController>());
        if (controller == nullptr) return;
        EXPECT_TRUE(StepInRealTimeUntil([&] { return !controller->IsSynchronizing(); }))
            << "the boot's synchronization did not end";
    }
    // Until the update ends: its error, if any.
    std::optional<std::string> UpdateFeatureLists(KorvaneModules::FeatureManager::IFeatureManager& manager) {
        std::optional<std::optional<std::string>> answer;
        manager.UpdateFeatureLists([&](const std::optional<std::string>& error) { answer = error; });
        EXPECT_TRUE(StepInRealTimeUntil([&] { return answer.has_value(); }))
            << "the feature-list update did not end";
        return answer.value_or("no answer");
    }
    std::optional<std::string> UpdateFeatureLists() {
        return UpdateFeatureLists(*Get<KorvaneModules::FeatureManager::IFeatureManager>());
    }
};

} // namespace BackendTests
