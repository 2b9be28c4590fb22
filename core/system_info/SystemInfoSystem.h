#pragma once

#include "base/reflection/Forward.h"
#include "core/di/SystemComposition.h"
#include "core/system_info/ISystemInfo.h"
#include "platform/engine/core/Component.h"

#include <memory>
#include <typeindex>

namespace KorvaneModules::SystemInfoHelperModule {

class SystemInfoSystem final : public Foundation::ISystem {
public:
    std::shared_ptr<ISystemInfo> systemInfo;
};

// Refreshes the Android side's values each time the app comes back from the background.
class SystemInfoNativeListener final : public Engine::ScriptBehaviour {
protected:
    void OnApplicationPause(bool paused) override;
};

class SystemInfoHelperSystemBuilder final : public Foundation::ISystemBuilder {
public:
    // Also puts the "SystemInfoNativeListener" object into the scene.
    std::shared_ptr<Foundation::ISystem> Build() override;
    std::type_index GetSystemType() override { return typeid(SystemInfoSystem); }
};

} // namespace KorvaneModules::SystemInfoHelperModule

namespace KorvaneModules::SystemInfoHelperModule {
void RegisterSystemInfoTypes(ReflectionUtilities::TypeRegistry& registry);
}
