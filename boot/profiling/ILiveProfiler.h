#pragma once

namespace KorvaneModules::LiveProfiling {

// Whether live profiling runs on this device.
class ILiveProfiler {
public:
    virtual ~ILiveProfiler() = default;
    virtual bool IsEnabled() = 0;
};

} // namespace KorvaneModules::LiveProfiling
