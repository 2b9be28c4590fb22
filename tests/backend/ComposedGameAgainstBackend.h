#pragma once

// A composed game pointed at the local back end over loopback: real time passes between frames so
// the server's answers arrive.
#include "boot/constants/BuildSecrets.h"
#include "liveops/feature_manager/FeatureManager.h"
#include "tests/app/composition/ComposedGame.h"
#include "tests/backend/BackendTestSupport.h"

#include <chrono>
#include <fstream>
#include <functional>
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
    // Steps frames, letting real time pass for the loopback answers, until the routine ends.
    bool RunToEnd(Fibers::Routine routine) {
        Fibers::Fiber fiber;
        fiber.Start(std::move(routine));
        for (int i = 0; i < 3000; ++i) {
            if (!fiber.Step()) return true;
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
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
    bool UpdateFeatureLists() {
        bool done = false;
        Get<KorvaneModules::FeatureManager::IFeatureManager>()->UpdateFeatureLists(
            [&](const std::optional<std::string>&) { done = true; });
        for (int i = 0; i < 3000 && !done; ++i) {
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return done;
    }
};

} // namespace BackendTests
