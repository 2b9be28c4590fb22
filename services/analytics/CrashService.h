#pragma once

#include "core/analytics/IAnalytics.h"

#include <string>
#include <vector>

namespace KorvaneModules::Analytics {

// Whether the previous run of the app ended in a crash, as analytics reports it.
class ICrashService {
public:
    virtual ~ICrashService() = default;
    virtual bool DidCrashInLastSession() = 0;
};

namespace Events {

// Sent once at start-up after a run that crashed.
class GameCrashedLastSessionEvent final : public KorvaneAnalytics::AnalyticsEvent {
public:
    static constexpr const char* Name = "gameCrashedLastSession";

    std::string EventName() const override { return Name; }
    std::vector<KorvaneAnalytics::EventParameter> Parameters() const override { return {}; }
};

} // namespace Events

} // namespace KorvaneModules::Analytics
