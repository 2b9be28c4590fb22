#pragma once

#include <cstdint>

namespace KorvaneModules::SystemInfoHelperModule {

// Platform::Type; declared here so the interface can name it before the class exists.
enum class PlatformType : std::int32_t { OSX = 0, Windows = 1, Android = 2, IOS = 3, Editor = 4 };

class IPlatform {
public:
    virtual ~IPlatform() = default;
    virtual PlatformType GetPlatform() = 0;
};

// The game reports itself as Android, whatever the desktop underneath is.
class Platform final : public IPlatform {
public:
    using Type = PlatformType;
    PlatformType GetPlatform() override { return Type::Android; }
};

} // namespace KorvaneModules::SystemInfoHelperModule
