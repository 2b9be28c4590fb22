/*
 * Owns a run from a clean start to its end and drives the engine's static systems in a fixed order
 * within each frame. The constructor resets those systems and takes the screen size from the
 * backend; Step then carries time and input through scripts, hooks, GUI and output. A quit request
 * is acted on only at the end of a frame, and EndRun tells the game once, whether it is reached
 * from Step or from the destructor.
 */
#include "platform/engine/player/Player.h"

#include "platform/engine/backend/HeadlessBackend.h"
#include "platform/engine/core/Debug.h"
#include "platform/engine/core/Scene.h"
#include "platform/engine/imgui/GUI.h"
#include "platform/engine/loop/Application.h"
#include "platform/engine/loop/Input.h"
#include "platform/engine/loop/Screen.h"
#include "platform/engine/loop/Time.h"
#include "platform/engine/player/EngineComponentTypes.h"
#include "platform/engine/player/RunState.h"
#include "platform/engine/ui/RichTextLabel.h"
#include "platform/engine/ui/TouchScreenKeyboard.h"
#include "platform/system/Exceptions.h"

#include <exception>

namespace Engine {
namespace {

// Returns a reference so that the constructor and destructor can assign through it.
Player*& Current() {
    static Player* current = nullptr;
    return current;
}

// A hook's exception is logged like a script's: one failing system must not stop the frame.
void RaiseHooks(const Signal<>& hooks, const char* point) {
    try {
        hooks.Raise();
    } catch (const std::exception& e) {
        Debug::LogError(std::string("Frame hook (") + point + ") threw: " + e.what());
    }
}

} // namespace

// The check comes before Current() is touched. A constructor that throws runs no destructor, so a
// refused second Player leaves the running one in place.
Player::Player(std::unique_ptr<IBackend> backend) : backend_(std::move(backend)) {
    if (Current() != nullptr) throw System::InvalidOperationException("Only one Player may run at a time");
    if (!backend_) backend_ = std::make_unique<HeadlessBackend>();
    Current() = this;
    RegisterEngineComponentTypes();
    Scene::Reset();
    Time::Reset();
    Input::Reset();
    Screen::Reset();
    // Comes after Screen::Reset so that the reset cannot undo it, and after the headless fallback,
    // so backend_ is never null here.
    Screen::SetResolution(backend_->width(), backend_->height());
    GUI::Reset();
    Application::ResetRunState();
    Application::SetPlaying(true);
}

// Objects go before the run's state, because a component's destructor may still reach RunState.
// Current() is cleared last, so Running() still answers during the teardown.
Player::~Player() {
    EndRun();
    Scene::Reset();
    RunState::Clear();
    Current() = nullptr;
}

Player* Player::Running() {
    return Current();
}

// The enum value is the index into hooks_, so a new FramePoint needs a larger array as well.
Subscription Player::AddHook(FramePoint point, std::function<void()> hook, int order) {
    return hooks_[static_cast<std::size_t>(point)].Subscribe(std::move(hook), order);
}

void Player::Step(double seconds) {
    if (!running_) return;
    const int fixedSteps = Time::BeginFrame(seconds);
    Scene::SetTime(Time::timeAsDouble());

    // Events are polled before Input::BeginFrame so that input which has just arrived counts for
    // this frame.
    backend_->PollEvents();
    Input::BeginFrame(Time::deltaTime());
    UI::TouchScreenKeyboard::ProcessFrameInput();

    Scene::RunStarts();
    for (int i = 0; i < fixedSteps; ++i) {
        Time::BeginFixedStep();
        Scene::RunFixedUpdate();
        RaiseHooks(hooks_[static_cast<std::size_t>(FramePoint::FixedStep)], "fixed step");
        Time::EndFixedStep();
    }
    // Run a second time so that objects created during the fixed steps get their Start before
    // their first Update.
    Scene::RunStarts();
    Scene::RunUpdate();
    RaiseHooks(hooks_[static_cast<std::size_t>(FramePoint::AfterUpdate)], "after update");
    Scene::RunLateUpdate();
    UI::RichTextLabel::UpdatePendingMeshes();
    RaiseHooks(hooks_[static_cast<std::size_t>(FramePoint::AfterLateUpdate)], "after late update");
    // The immediate-mode GUI answers this frame's input and is drawn over this frame.
    GUI::RunFrame();
    backend_->Present();
    RaiseHooks(hooks_[static_cast<std::size_t>(FramePoint::EndOfFrame)], "end of frame");
    Scene::ProcessDestroyQueue();

    if (Application::quitRequested()) EndRun();
}

// The frame in which the game quits is counted: a quit during the third of ten frames returns 3. A
// count of zero or less runs nothing.
int Player::Run(int frames, double secondsPerFrame) {
    int ran = 0;
    while (running_ && ran < frames) {
        Step(secondsPerFrame);
        ++ran;
    }
    return ran;
}

void Player::EndRun() {
    if (!running_) return;
    // Cleared before the handlers run, so a Step called from one of them returns at once and the
    // quit is not announced twice. SetPlaying(false) waits until they have finished.
    running_ = false;
    Scene::BroadcastApplicationQuit();
    try {
        Application::quitting().Raise();
    } catch (const std::exception& e) {
        Debug::LogError(std::string("Application.quitting handler threw: ") + e.what());
    }
    Application::SetPlaying(false);
}

} // namespace Engine
