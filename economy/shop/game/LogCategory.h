/*
 * Provides one log category named "ShopClient", created on the first call of Instance and shared
 * by its later callers.
 */
#pragma once

#include "base/logging/ILogCategory.h"

namespace Client::ShopClient {

class ShopClientLogCategory : public KorvaneModules::KorvaneLogging::NamedLogCategory {
public:
    ShopClientLogCategory() : NamedLogCategory("ShopClient") {}
    static const ShopClientLogCategory& Instance() {
        static const ShopClientLogCategory instance;
        return instance;
    }
};

} // namespace Client::ShopClient
