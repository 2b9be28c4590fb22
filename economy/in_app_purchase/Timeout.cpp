#include "economy/in_app_purchase/Timeout.h"

#include "foundation/runtime_tools/DateHelper.h"

#include <cmath>

namespace KorvaneModules::InAppPurchase::Utils {

void Timeout::CountDownSeconds(float seconds) {
    const double milliseconds = static_cast<double>(seconds) * 1000.0;
    // Truncated as a 32-bit integer; a wait beyond that range is as good as endless.
    if (std::isnan(milliseconds) || milliseconds <= 0)
        maxTimeOutInMilliSeconds_ = 0;
    else if (milliseconds >= 2147483647.0)
        maxTimeOutInMilliSeconds_ = 2147483647;
    else
        maxTimeOutInMilliSeconds_ = static_cast<std::int32_t>(milliseconds);
    startTime_ = clock_->UtcNow();
    isRunning_ = true;
}

bool Timeout::TimedOut() const {
    if (!isRunning_) return true;
    return (clock_->UtcNow() - startTime_).TotalMilliseconds() >
           static_cast<double>(maxTimeOutInMilliSeconds_);
}

} // namespace KorvaneModules::InAppPurchase::Utils
