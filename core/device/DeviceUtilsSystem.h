/*
 * Declares a system with no behaviour of its own, the builder that creates it, their registration
 * function and a log category.
 */
#pragma once

#include "base/logging/ILogCategory.h"
#include "base/reflection/Forward.h"
#include "core/di/SystemComposition.h"

namespace KorvaneModules::DeviceUtils {

class DeviceUtilsSystem : public Foundation::ISystem {};

class DeviceUtilsSystemBuilder : public Foundation::ISystemBuilder {
public:
    std::shared_ptr<Foundation::ISystem> Build() override { return std::make_shared<DeviceUtilsSystem>(); }
    // Must name the same class that Build creates.
    std::type_index GetSystemType() override { return typeid(DeviceUtilsSystem); }
};

void RegisterDeviceUtilsTypes(ReflectionUtilities::TypeRegistry& registry);

} // namespace KorvaneModules::DeviceUtils

namespace KorvaneModules::DeviceUtils::Logging {

class LogCategory : public KorvaneLogging::NamedLogCategory {
public:
    LogCategory() : NamedLogCategory("DeviceUtils") {}
    // The category is built on the first call and shared afterwards; C++ makes that initialization
    // thread-safe.
    static const LogCategory& Instance() {
        static const LogCategory instance;
        return instance;
    }
};

} // namespace KorvaneModules::DeviceUtils::Logging
