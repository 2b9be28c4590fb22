/*
 * Routes purchase messages to two log categories: an injectable logger that takes finished strings
 * for the package, and static helpers that take callables for the steps of a purchase.
 */
#pragma once

#include "base/logging/Log.h"
#include "economy/in_app_purchase/LogCategory.h"

#include <string>

namespace KorvaneModules::InAppPurchase::Logging {

// The package log ("IAP").
class IIAPLogger {
public:
    // Virtual because owners hold the logger through this interface.
    virtual ~IIAPLogger() = default;
    virtual void Log(const std::string& message) = 0;
    virtual void Error(const std::string& message) = 0;
    virtual void Warning(const std::string& message) = 0;
};

// Holds no state; each call wraps the string in a callable, as the underlying log expects.
class IAPLogger final : public IIAPLogger {
public:
    // Plain messages go out at Debug level, not Info.
    void Log(const std::string& message) override {
        KorvaneLogging::Log::Debug(IAPLogCategory::Instance(), [&] { return message; });
    }
    void Error(const std::string& message) override {
        KorvaneLogging::Log::Error(IAPLogCategory::Instance(), [&] { return message; });
    }
    void Warning(const std::string& message) override {
        KorvaneLogging::Log::Warning(IAPLogCategory::Instance(), [&] { return message; });
    }
};

// The steps of one purchase ("IAPFlow"); messages are built only when written.
struct PurchaseFlowLogger {
    // The argument must be callable, not a string. It is forwarded untouched, so the text is not
    // built here; the other levels work the same way.
    template <class F> static void Trace(F&& message) {
        KorvaneLogging::Log::Trace(IAPFlowLogCategory::Instance(), std::forward<F>(message));
    }
    template <class F> static void Debug(F&& message) {
        KorvaneLogging::Log::Debug(IAPFlowLogCategory::Instance(), std::forward<F>(message));
    }
    template <class F> static void Info(F&& message) {
        KorvaneLogging::Log::Info(IAPFlowLogCategory::Instance(), std::forward<F>(message));
    }
    template <class F> static void Warning(F&& message) {
        KorvaneLogging::Log::Warning(IAPFlowLogCategory::Instance(), std::forward<F>(message));
    }
    template <class F> static void Error(F&& message) {
        KorvaneLogging::Log::Error(IAPFlowLogCategory::Instance(), std::forward<F>(message));
    }
};

} // namespace KorvaneModules::InAppPurchase::Logging
