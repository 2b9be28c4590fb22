/*
 * Passes the begin and end marks of timed code on to one process-wide sampler that can be swapped
 * at run time.
 */
#pragma once

#include <memory>
#include <string>

namespace KorvaneModules::LiveProfiling {

// Where timed samples go while a live profiler runs.
class ILiveProfilerSampler {
public:
    virtual ~ILiveProfilerSampler() = default;
    virtual void BeginSample(const std::string& sampleId, const std::string& trigger,
                             const std::string& context, const std::string& uniqueSampleId) = 0;
    virtual void EndSample(const std::string& sampleId, const std::string& uniqueSampleId) = 0;
};

// Static hooks for code that times itself; without an installed sampler they do nothing.
class LiveProfilerHooks {
public:
    // Replaces the earlier sampler; installing null switches the hooks off again. A sample begun
    // before the swap sends its end to the new sampler.
    static void Install(std::shared_ptr<ILiveProfilerSampler> sampler) { Sampler() = std::move(sampler); }
    static void BeginSample(const std::string& sampleId, const std::string& trigger,
                            const std::string& context, const std::string& uniqueSampleId) {
        if (auto& sampler = Sampler()) sampler->BeginSample(sampleId, trigger, context, uniqueSampleId);
    }
    static void EndSample(const std::string& sampleId, const std::string& uniqueSampleId) {
        if (auto& sampler = Sampler()) sampler->EndSample(sampleId, uniqueSampleId);
    }

private:
    // Returned by reference so that Install can assign to it. The local static is created empty on
    // first use, so a hook called during static start-up finds a valid, empty pointer.
    static std::shared_ptr<ILiveProfilerSampler>& Sampler() {
        static std::shared_ptr<ILiveProfilerSampler> sampler;
        return sampler;
    }
};

} // namespace KorvaneModules::LiveProfiling
