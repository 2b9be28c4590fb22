#pragma once

#include "platform/system/ContextKind.h"

namespace ContextKinds {

// What live-ops keep in the engine context: the feature manager's.
inline constexpr System::ContextKind LiveOps[] = {
    {"liveops/feature_manager/CustomDataTypeLookup.cpp", "Baked", System::ContextKind::Kept::Context,
     "the baked custom-data types table"},
    {"liveops/feature_manager/CustomDataTypeLookup.cpp", "ClassesHeld", System::ContextKind::Kept::Context,
     "the feature-state classes"},
    {"liveops/feature_manager/CustomDataTypeLookup.cpp", "Lookup", System::ContextKind::Kept::Context,
     "the custom-data type look-ups and their handler map"},
    {"liveops/feature_manager/FeatureManager.cpp", "CurrentManager", System::ContextKind::Kept::Context,
     "the feature manager's instance"},
    {"liveops/feature_manager/FeatureManagerRecords.cpp", "SharedTrimReporter",
     System::ContextKind::Kept::Context, "the feature manager's trim reporter"},
};

} // namespace ContextKinds
