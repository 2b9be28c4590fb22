#pragma once

namespace KorvaneModules::FeatureManager {

// The live-ops feature manager. Its operations arrive with the feature framework; the debug
// feature composer only takes it.
class IFeatureManager {
public:
    virtual ~IFeatureManager() = default;
};

} // namespace KorvaneModules::FeatureManager
