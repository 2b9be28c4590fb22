#pragma once

#include "core/json/TypeDescriptor.h"
#include "liveops/feature_manager/FeatureCustomDataTypes.h"

#include <string>

namespace Codecs {

// A family's feature custom-data records join the baked table, so that the stored "cdt" names
// resolve to them. Baking again replaces the feature type's row.
inline void BakeCustomData(std::string featureTypeName,
                           const KorvaneModules::JSON::TypeDescriptor& instanceData,
                           const KorvaneModules::JSON::TypeDescriptor* typeData) {
    KorvaneModules::FeatureManager::FeatureCustomDataTypes::Instance().Add(
        {std::move(featureTypeName), &instanceData, typeData});
}

} // namespace Codecs
