#pragma once

#include "base/logging/ILogCategory.h"

namespace KorvaneModules::InAppPurchase::Logging {

// The package log: products, deferred purchases and receipts.
class IAPLogCategory : public KorvaneModules::KorvaneLogging::NamedLogCategory {
public:
    IAPLogCategory() : NamedLogCategory("IAP") {}
    static const IAPLogCategory& Instance() {
        static const IAPLogCategory instance;
        return instance;
    }
};

// One store purchase, step by step.
class IAPFlowLogCategory : public KorvaneModules::KorvaneLogging::NamedLogCategory {
public:
    IAPFlowLogCategory() : NamedLogCategory("IAPFlow") {}
    static const IAPFlowLogCategory& Instance() {
        static const IAPFlowLogCategory instance;
        return instance;
    }
};

} // namespace KorvaneModules::InAppPurchase::Logging
