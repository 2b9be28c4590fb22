#pragma once

#include "services/analytics_catalogue/CachedEventTypes.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace KorvaneModules::Analytics {

class IEventTypeProvider {
public:
    virtual ~IEventTypeProvider() = default;
    virtual const std::vector<KorvaneAnalyticsModule::Generated::EventType>& GetEventTypes() = 0;
};

// Reads the build's event catalogue once, found by class, method and package name; an unknown
// catalogue gives an empty list, or the fallback's list when there is a fallback.
class GeneratedEventTypeProvider final : public IEventTypeProvider {
public:
    GeneratedEventTypeProvider(std::string className, std::string methodName, std::string packageName,
                               std::shared_ptr<IEventTypeProvider> fallbackProvider = nullptr)
        : className_(std::move(className)), methodName_(std::move(methodName)),
          packageName_(std::move(packageName)), fallbackProvider_(std::move(fallbackProvider)) {}

    const std::vector<KorvaneAnalyticsModule::Generated::EventType>& GetEventTypes() override;

    // The game's catalogue in the game's code package.
    static std::shared_ptr<GeneratedEventTypeProvider> ForGame();

private:
    std::string className_;
    std::string methodName_;
    std::string packageName_;
    std::shared_ptr<IEventTypeProvider> fallbackProvider_;
    std::optional<std::vector<KorvaneAnalyticsModule::Generated::EventType>> types_;
};

} // namespace KorvaneModules::Analytics
