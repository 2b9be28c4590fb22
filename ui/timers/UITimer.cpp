#include "ui/timers/UITimer.h"

#include "core/localization/L.h"
#include "platform/engine/ui/Text.h"
#include "platform/system/TimeSpan.h"

#include <algorithm>
#include <cmath>

namespace Client::Ui {

namespace {

// Far beyond any countdown the game shows, and well inside what a date can hold.
constexpr double kLongestDeadlineSeconds = 1.0e9;

double SaneSeconds(float seconds) {
    if (std::isnan(seconds)) return 0.0;
    return std::clamp(static_cast<double>(seconds), -kLongestDeadlineSeconds, kLongestDeadlineSeconds);
}

} // namespace

UITimer::UITimer() : timesUpText_(L::Get("Ended")) {}

void UITimer::Initialize(float secondsRemaining) {
    SetDeadline(secondsRemaining);
    StartTimer();
    WriteLabel(RoundedSecondsLeft());
}

void UITimer::Refresh(float secondsRemaining) {
    SetDeadline(secondsRemaining);
    WriteLabel(RoundedSecondsLeft());
}

void UITimer::SetDeadline(float secondsRemaining) {
    const double seconds = SaneSeconds(secondsRemaining);
    deadlineUtc_ = System::DateTime::UtcNow() + System::TimeSpan::FromSeconds(seconds);
    hasExpired_ = seconds <= 0.0;
}

void UITimer::StartTimer() {
    if (safeTimer_) return;
    // The callback may outlive this component only if the component is destroyed without its
    // object; the handle makes that case a no-op.
    Engine::Ref<UITimer> self(this);
    safeTimer_ = std::make_unique<UISafeTimer>(
        gameObject(),
        [self] {
            if (UITimer* timer = self.get()) timer->RefreshStep();
        },
        REFRESH_INTERVAL);
    safeTimer_->Run();
}

std::int32_t UITimer::RoundedSecondsLeft() const {
    const auto left = static_cast<float>((deadlineUtc_ - System::DateTime::UtcNow()).TotalSeconds());
    // The default floating-point rounding mode rounds halves to even.
    const float rounded = std::nearbyint(left);
    // A wall clock set far off can put the deadline beyond what the label's whole seconds hold.
    constexpr float kLimit = 2.0e9f;
    return static_cast<std::int32_t>(std::clamp(rounded, -kLimit, kLimit));
}

void UITimer::RefreshStep() {
    if (isPaused_ || hasExpired_) return;
    const std::int32_t rounded = RoundedSecondsLeft();
    WriteLabel(rounded);
    if (rounded < 1) {
        hasExpired_ = true;
        expired_.Raise();
    }
}

void UITimer::WriteLabel(std::int32_t roundedSeconds) {
    std::string text = L::FormatSecondsAsColumnSeparated(roundedSeconds, timesUpText_,
                                                         TimeFormatOptions::UnifiedTimerFormatting);
    if (Engine::UI::Text* label = timerLabel.get()) label->SetText(std::move(text));
}

} // namespace Client::Ui
