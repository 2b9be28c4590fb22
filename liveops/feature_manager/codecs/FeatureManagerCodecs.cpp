/*
 * Makes the feature manager's saved types known to a codec registry in one call, nested records
 * and containers included.
 */
#include "liveops/feature_manager/codecs/FeatureManagerCodecs.h"

#include "core/codecs/CodecRegistry.h"
#include "liveops/feature_manager/FeatureDataClasses.h"
#include "liveops/feature_manager/FeatureManagerRecords.h"

#include <memory>
#include <string>
#include <vector>

namespace Codecs {

void AddFeatureManagerCodecs(CodecRegistry& registry) {
    using namespace KorvaneModules::FeatureManager::DataClasses;
    using KorvaneModules::FeatureManager::FeatureManagerPersistableState;

    registry.Register<FeatureData>();
    registry.Register<FeatureInstanceActivationData>();
    registry.Register<FeatureNotificationSettings>();
    registry.Register<FeatureTypeCustomData>();
    registry.Register<FeatureManagerPersistableState>();

    // The records of the state that the feature framework keeps inside it.
    registry.Register<ActivatedFeatureInstanceData>();
    // The vector is registered as a type of its own beside its element, as is
    // FeatureTypeDataByType below. The template argument is the exact type, shared_ptr included,
    // so a change of the element's pointer type has to be made here too.
    registry.Register<std::vector<std::shared_ptr<ActivatedFeatureInstanceData>>>();
    registry.Register<FeatureTypeData>();
    registry.Register<FeatureManagerPersistableState::FeatureTypeDataByType>();
}

} // namespace Codecs
