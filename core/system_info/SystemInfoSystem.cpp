/*
 * Assembles the system-info service and keeps its device values fresh. Build creates the info
 * object, puts a listener into the scene and returns a system that holds the info. The listener
 * and the system do not know each other: the listener works only through the static
 * SystemInfoHelper. The registration at the end tells the type registry which of these types can
 * be constructed and which interfaces they serve.
 */
#include "core/system_info/SystemInfoSystem.h"

#include "base/reflection/TypeRegistry.h"
#include "core/system_info/SystemInfo.h"
#include "platform/engine/core/GameObject.h"

namespace KorvaneModules::SystemInfoHelperModule {

SystemInfo::SystemInfo()
    : operatingSystemVersion_(std::make_shared<OperatingSystemVersion>(
          std::make_shared<Platform>(), std::make_shared<EngineSystemInfo>())) {}

void SystemInfoNativeListener::OnApplicationPause(bool paused) {
    // One callback reports both directions; paused is false on the return, the moment when values
    // may have changed while the player was elsewhere.
    if (!paused) SystemInfoHelper::Update();
}

std::shared_ptr<Foundation::ISystem> SystemInfoHelperSystemBuilder::Build() {
    auto info = std::make_shared<SystemInfo>();
    // The scene object holds the listener, so no pointer to it is kept. A second Build would add a
    // second object, and both would then update on each return.
    Engine::GameObject::Create("SystemInfoNativeListener")->AddComponent<SystemInfoNativeListener>();
    auto system = std::make_shared<SystemInfoSystem>();
    system->systemInfo = info;
    return system;
}

void RegisterSystemInfoTypes(ReflectionUtilities::TypeRegistry& registry) {
    auto types = registry.Assembly("com.zarozudidado.systeminfohelper");
    types.Interface<ISystemInfo>("KorvaneModules.SystemInfoHelperModule.ISystemInfo");
    types.Class<SystemInfo>("KorvaneModules.SystemInfoHelperModule.SystemInfo")
        .Implements<ISystemInfo>()
        .Constructor<>();
    // Registered without a constructor, unlike its neighbours: the builder makes the system and
    // fills in this field.
    types.Class<SystemInfoSystem>("KorvaneModules.SystemInfoHelperModule.SystemInfoSystem")
        .Implements<Foundation::ISystem>()
        .Field("systemInfo", &SystemInfoSystem::systemInfo);
    types
        .Class<SystemInfoHelperSystemBuilder>(
            "KorvaneModules.SystemInfoHelperModule.SystemInfoHelperSystemBuilder")
        .Implements<Foundation::ISystemBuilder>()
        .Constructor<>();
}

} // namespace KorvaneModules::SystemInfoHelperModule
