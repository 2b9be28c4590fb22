/*
 * Finds the handler behind a feature or an activated instance by scanning the manager's handlers,
 * and throws when none fits.
 */
#include "liveops/feature_activation/FeatureManagerExtensionMethods.h"

namespace KorvaneModules::FeatureManager {

std::shared_ptr<IFeatureTypeHandler> ExtensionMethods::FeatureHandler(const FeatureData& featureData) {
    // A feature without a type is looked up as the empty string.
    const std::string type = featureData.Type.value_or(std::string());
    for (const auto& handler : Manager().GetAllFeatureHandlers())
        if (handler && handler->FeatureType() == type) return handler;
    throw System::InvalidOperationException("Featurehandler not found for feature data " + type);
}

std::shared_ptr<IFeatureTypeHandler>
ExtensionMethods::FeatureHandler(const ActivatedFeatureInstanceData& instance) {
    const std::string id = instance.Id();
    KorvaneModules::FeatureManager::FeatureManager& manager = Manager();
    for (const auto& handler : manager.GetAllFeatureHandlers()) {
        if (!handler) continue;
        // Compares ids, not pointers, so another object with the same id leads to the same
        // handler. With a shared id, the first handler in the manager's order wins.
        for (const auto& active : manager.GetActivatedFeatures(handler))
            if (active && active->Id() == id) return handler;
    }
    throw System::InvalidOperationException("Featurehandler not found for feature instance " + id);
}

} // namespace KorvaneModules::FeatureManager
