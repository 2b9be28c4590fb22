#pragma once

#include "platform/system/DateTime.h"

#include <cstdint>
#include <memory>

namespace KorvaneModules::RuntimeTools {
class IKorvaneDateTime;
}

namespace KorvaneModules::InAppPurchase::Utils {

class ITimeout {
public:
    virtual ~ITimeout() = default;
    // Starts the timer, or starts it again.
    virtual void CountDownSeconds(float seconds) = 0;
    // Run out, or never started.
    virtual bool TimedOut() const = 0;
};

// Reads the injected clock, so waits on it follow the clock, not the frames.
class Timeout final : public ITimeout {
public:
    explicit Timeout(std::shared_ptr<const KorvaneModules::RuntimeTools::IKorvaneDateTime> clock)
        : clock_(std::move(clock)) {}
    void CountDownSeconds(float seconds) override;
    bool TimedOut() const override;

private:
    std::shared_ptr<const KorvaneModules::RuntimeTools::IKorvaneDateTime> clock_;
    std::int32_t maxTimeOutInMilliSeconds_ = 0;
    System::DateTime startTime_;
    bool isRunning_ = false;
};

} // namespace KorvaneModules::InAppPurchase::Utils
