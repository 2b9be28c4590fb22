#pragma once

namespace BoardEngine {

// Base of every level sub-data record; each concrete record has its own JSON type id.
class LevelFeatureData {
public:
    virtual ~LevelFeatureData() = default;
};

} // namespace BoardEngine
