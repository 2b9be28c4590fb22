#pragma once

#include "core/json/Record.h"
#include "platform/system/OrderedMap.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace FeaturesCommon::ProgressionFeature {

// When a progression feature's intro or info view opens by itself.
enum class AutoShowViewBehaviour {
    Never = 0,
    PlacementAlways = 1,
    PlacementFirstTime = 2,
    PlacementFirstTimePerFeatureInstance = 3,
    FeatureButtonAlways = 4,
    FeatureButtonFirstTime = 5,
    FeatureButtonFirstTimePerFeatureInstance = 6,
};

// One progression feature, looked up by its id.
struct ProgressionFeatureConfigEntry {
    std::optional<std::string> Id;
    // The feature's kill switch.
    bool FeatureEnabled = false;
    std::int32_t UnlocksAtLevel = 0;
    // The level progress from which the preview button shows; -1 never.
    std::int32_t PreviewAtLevel = -1;
    AutoShowViewBehaviour IntroViewBehaviour = AutoShowViewBehaviour::PlacementFirstTime;
    AutoShowViewBehaviour InfoViewBehaviour = AutoShowViewBehaviour::Never;
};

// Configuration module of every progression feature.
struct ProgressionFeaturesConfig {
    std::optional<std::vector<ProgressionFeatureConfigEntry>> Features =
        std::vector<ProgressionFeatureConfigEntry>();
};

// The player's per-feature flags, each keyed by feature id.
struct ProgressionFeaturesPersistableState {
    using Flags = System::OrderedMap<std::string, bool>;

    std::optional<Flags> HasIntroViewBeenSeen = Flags();
    std::optional<Flags> HasIntroButtonBeenClicked = Flags();
    std::optional<Flags> HasInfoViewBeenSeen = Flags();

    // A flag set in either copy stays set: a view seen on one device counts as seen on all.
    void MergeFromOther(const ProgressionFeaturesPersistableState* newest,
                        const ProgressionFeaturesPersistableState* last);
};

void DescribeJsonEnum(KorvaneModules::JSON::EnumBuilder<AutoShowViewBehaviour>& e);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<ProgressionFeatureConfigEntry>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<ProgressionFeaturesConfig>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<ProgressionFeaturesPersistableState>& r);

} // namespace FeaturesCommon::ProgressionFeature
