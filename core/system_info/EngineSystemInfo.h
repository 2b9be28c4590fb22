#pragma once

#include <string>

namespace KorvaneModules::SystemInfoHelperModule {

class IEngineSystemInfo {
public:
    virtual ~IEngineSystemInfo() = default;
    virtual std::string OperatingSystem() = 0;
};

// The engine's operating-system description, as its Android player writes it.
class EngineSystemInfo final : public IEngineSystemInfo {
public:
    std::string OperatingSystem() override;
};

} // namespace KorvaneModules::SystemInfoHelperModule
