#pragma once

#include <string_view>
#include <typeinfo>
#include <vector>

namespace KorvaneModules::KorvaneAnalyticsModule::Generated {

// One analytics event class of the game. Class is set for the classes this build holds; the rest
// bind as their packages arrive.
struct EventType {
    std::string_view Namespace;
    std::string_view ClassName;
    std::string_view EventName;
    bool ValidationRequired = true;
    const std::type_info* Class = nullptr;
};

// Every analytics event of the game, written at build time in place of a scan of the code.
class CachedEventTypes {
public:
    static constexpr const char* FullName =
        "KorvaneModules.KorvaneAnalyticsModule.Generated.CachedEventTypes";
    static constexpr const char* MethodName = "GetEventTypes";

    // A new list on every call.
    static std::vector<EventType> GetEventTypes();
};

} // namespace KorvaneModules::KorvaneAnalyticsModule::Generated
