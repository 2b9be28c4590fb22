#pragma once

#include "platform/engine/core/Component.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Signal.h"
#include "platform/engine/ui/Forward.h"
#include "platform/system/DateTime.h"
#include "ui/timers/UISafeTimer.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Client::Ui {

// A countdown label: shows the time left to a deadline, refreshed twice a second of game time
// while its object exists, and raises Expired once when the time is up. Time is read from the
// process's UTC clock, so an app paused for a while catches up on its next refresh.
class UITimer : public Engine::ScriptBehaviour {
public:
    static constexpr float REFRESH_INTERVAL = 0.5f;

    UITimer();

    // Template settings.
    Engine::Ref<Engine::UI::Text> timerLabel;

    // Sets the deadline, starts the refreshes and writes the label at once.
    void Initialize(float secondsRemaining);
    // Sets the deadline and writes the label at once, without starting the refreshes.
    void Refresh(float secondsRemaining);
    // Only the refreshes stop: the deadline keeps running.
    void SetPaused(bool paused) { isPaused_ = paused; }
    void SetTimesUpText(std::string text) { timesUpText_ = std::move(text); }

    Engine::Signal<>& Expired() { return expired_; }
    bool HasExpired() const { return hasExpired_; }
    bool IsPaused() const { return isPaused_; }
    System::DateTime DeadlineUtc() const { return deadlineUtc_; }
    const std::string& TimesUpText() const { return timesUpText_; }

    // Whole seconds to the deadline, rounded at single precision, halves to even.
    std::int32_t RoundedSecondsLeft() const;

private:
    void SetDeadline(float secondsRemaining);
    void StartTimer();
    void RefreshStep();
    void WriteLabel(std::int32_t roundedSeconds);

    System::DateTime deadlineUtc_;
    bool hasExpired_ = true;
    bool isPaused_ = false;
    std::string timesUpText_;
    std::unique_ptr<UISafeTimer> safeTimer_;
    Engine::Signal<> expired_;
};

} // namespace Client::Ui
