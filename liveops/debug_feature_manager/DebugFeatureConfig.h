#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace KorvaneModules::DebugFeatureManager {

// A live-ops feature defined locally for a debug run.
struct DebugFeatureEntry {
    std::string InstanceId;
    std::string FeatureType;
    bool IsEnabled = true;
    std::int32_t DurationSeconds = 604800;
    std::int32_t StartOffsetSeconds = 0;
    std::string MetaDataJson = "{}";
    std::int32_t MetaVersion = 1;
    bool IsExpired = false;
    bool UseEndDate = false;
    std::int64_t EndDateUnixSeconds = 0;
};

struct DebugFeatureConfigData {
    bool IsActive = false;
    std::vector<DebugFeatureEntry> Features;
    std::vector<DebugFeatureEntry> RemovedFeatures;
};

// The data asset a debug set is authored in; it holds the same fields as its data.
struct DebugFeatureConfig : DebugFeatureConfigData {};

class IDebugFeatureConfigProvider {
public:
    virtual ~IDebugFeatureConfigProvider() = default;
    virtual DebugFeatureConfigData GetConfig() = 0;
};

// A run-time switch over a debug set. A null config stands for "no set".
class IDebugFeatureConfigActivationController {
public:
    virtual ~IDebugFeatureConfigActivationController() = default;
    virtual bool IsConfigEnabled(const DebugFeatureConfigData* config) = 0;
    virtual bool GetRuntimeActivation(const DebugFeatureConfigData* config) = 0;
    virtual void SetRuntimeActivation(bool isActive) = 0;
    virtual bool ToggleRuntimeActivation(const DebugFeatureConfigData* config) = 0;
    virtual void ResetRuntimeActivation(const DebugFeatureConfigData* config) = 0;
};

// Starts from the set's own IsActive the first time it is asked; nothing survives the run.
class InMemoryDebugFeatureConfigActivationController final : public IDebugFeatureConfigActivationController {
public:
    bool IsConfigEnabled(const DebugFeatureConfigData* config) override;
    bool GetRuntimeActivation(const DebugFeatureConfigData* config) override;
    void SetRuntimeActivation(bool isActive) override;
    bool ToggleRuntimeActivation(const DebugFeatureConfigData* config) override;
    void ResetRuntimeActivation(const DebugFeatureConfigData* config) override;

private:
    void EnsureRuntimeActivationInitialized(const DebugFeatureConfigData* config);

    bool hasRuntimeActivation_ = false;
    bool runtimeActivation_ = false;
};

} // namespace KorvaneModules::DebugFeatureManager
