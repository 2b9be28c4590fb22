#pragma once

// A journey of the composed game against the development server over loopback: the game pointed at
// the server, frames that let the server's real time pass, and what opens by itself on the home
// screen closed as a player would.
#include "boot/constants/BuildSecrets.h"
#include "core/fibers/Fiber.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Scene.h"
#include "platform/engine/loop/Screen.h"
#include "platform/system/Clock.h"
#include "services/profile/ProfileSynchronization.h"
#include "tests/app/journeys/Journey.h"
#include "tests/backend/BackendTestSupport.h"

#include <chrono>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

namespace BackendTests {

template <class T> T* FindShownComponent() {
    for (Engine::GameObject* root : Engine::Scene::GetRootGameObjects())
        if (root->activeInHierarchy())
            if (T* found = root->GetComponentInChildren<T>(false)) return found;
    return nullptr;
}

// The wall clock with a shift a journey moves on: the player's device clock on a later day, or past a
// wait the journey need not sit through.
class ShiftedClock final : public System::IClock {
public:
    System::DateTime UtcNow() const override { return System::SystemClock().UtcNow() + shift_; }
    void Advance(System::TimeSpan by) { shift_ += by; }

private:
    System::TimeSpan shift_;
};

class JourneyAgainstBackend : public Journeys::Journey {
protected:
    void PointTheGameAt(const std::string& url) {
        std::ofstream(folder.Path() / BuildSecrets::SettingsFileName)
            << R"({"CLOUD_URL": ")" << url << R"(", "SHARED_GAME_SECRET": ")" << SharedSecret << R"("})";
    }
    // The server answers in real time: a frame lets a little of it pass. A frame that took that long
    // already waits no more; a sleep on every frame gave the processor away each time, and on a
    // busy machine took many times its length to get it back.
    void AfterFrame() override {
        Journey::AfterFrame();
        constexpr auto kRealTimeAFrame = std::chrono::microseconds(500);
        if (const auto until = lastFrameEnded_ + kRealTimeAFrame; std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_until(until);
        lastFrameEnded_ = std::chrono::steady_clock::now();
    }
    // A profile of the player's own, saved with one of the game's avatars as the profile editor saves it.
    void MakeProfile(const std::string& name) {
        KorvaneModules::ProfileSynchronization::Avatar avatar;
        avatar.Id = "avatar_owl";
        avatar.Type = "game";
        auto made = std::make_shared<
            Fibers::EnumeratorResult<KorvaneModules::ProfileSynchronization::ProfileRequestResult>>();
        auto profiles = Service<KorvaneModules::ProfileSynchronization::IProfileAccess>();
        ASSERT_TRUE(RunToEnd(profiles->SetProfileInformation(
            name, std::make_shared<KorvaneModules::ProfileSynchronization::Avatar>(avatar), made)));
        ASSERT_TRUE(profiles->HasValidLocalProfile());
    }
    // Runs a routine to its end, frames passing as the server answers.
    bool RunToEnd(Fibers::Routine routine) {
        Fibers::Fiber fiber;
        fiber.Start(std::move(routine));
        for (int i = 0; i < 3000; ++i) {
            if (!fiber.Step()) return true;
            Step();
        }
        return false;
    }
    // A feature that needs a profile asks for one on the way in: the player keeps the name it offers
    // and saves it, then the wait goes on for what the feature shows next.
    bool StepUntilPastTheProfile(const std::function<bool()>& done, int frames, const std::string& what) {
        bool saved = false;
        return StepUntil(
            [&] {
                if (!saved && IsShown("ProfileEditView") && IsDrawn("ConfirmButton")) {
                    Visit("a profile asked for on the way in");
                    TapView("ConfirmButton");
                    saved = true;
                }
                return done();
            },
            frames, what);
    }
    // What opens by itself on the home screen (the daily gift and wheel, other features' intros) is
    // closed as a player would, until the home screen stays on top.
    void CloseWhatOpensByItself() {
        int quiet = 0;
        int atRest = 0;
        for (int i = 0; i < 1800 && quiet < kWheelWaitFrames && atRest < kHomeAtRestFrames; ++i) {
            Step();
            if (OnTop("MainView")) {
                ++quiet;
                atRest = HomeAtRest() ? atRest + 1 : 0;
                continue;
            }
            quiet = 0;
            atRest = 0;
            // A win's coins flying home ask for no tap and end by themselves; a tap in the middle
            // would reach the level button through them.
            if (OnTop("RewardView") && !IsDrawn("TapToContinue")) continue;
            Settle();
            if (OnTop("MainView")) continue;
            Visit("opened by itself");
            CloseAsAPlayerWould();
        }
        if (quiet >= kWheelWaitFrames || atRest >= kHomeAtRestFrames) HomeStoodAlone();
    }
    // What is on top closed as a player would: its close button, an offer popup's dismiss button, or
    // a tap in the middle, which ends a reward's presentation.
    void CloseAsAPlayerWould() {
        if (IsDrawn("CloseButton"))
            TapView("CloseButton");
        else if (IsDrawn("DismissButton"))
            TapView("DismissButton");
        else
            TapAt({static_cast<float>(Engine::Screen::width()) / 2,
                   static_cast<float>(Engine::Screen::height()) / 2});
    }

private:
    std::chrono::steady_clock::time_point lastFrameEnded_ = std::chrono::steady_clock::now();
};

// A journey whose player's device clock is `clock`, moved on instead of waited on, and the wall
// clock again after the test.
class JourneyWithShiftedClock : public JourneyAgainstBackend {
protected:
    void SetUp() override { System::Clock::SetProcess(clock); }
    void TearDown() override {
        JourneyAgainstBackend::TearDown();
        System::Clock::SetProcess(nullptr);
    }

    std::shared_ptr<ShiftedClock> clock = std::make_shared<ShiftedClock>();
};

} // namespace BackendTests
