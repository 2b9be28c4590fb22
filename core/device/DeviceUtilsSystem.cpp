/*
 * Registers the device-utilities system and its builder for reflection under their full names.
 * Only the builder gets a registered constructor, since the system itself is made by the builder's
 * Build.
 */
#include "core/device/DeviceUtilsSystem.h"

#include "base/reflection/TypeRegistry.h"

namespace KorvaneModules::DeviceUtils {

void RegisterDeviceUtilsTypes(ReflectionUtilities::TypeRegistry& registry) {
    auto assembly = registry.Assembly("com.zarozudidado.deviceutils");
    assembly.Class<DeviceUtilsSystem>("KorvaneModules.DeviceUtils.DeviceUtilsSystem")
        .Implements<Foundation::ISystem>();
    assembly.Class<DeviceUtilsSystemBuilder>("KorvaneModules.DeviceUtils.DeviceUtilsSystemBuilder")
        .Implements<Foundation::ISystemBuilder>()
        .Constructor<>();
}

} // namespace KorvaneModules::DeviceUtils
