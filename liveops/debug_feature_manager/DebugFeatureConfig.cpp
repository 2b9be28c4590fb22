/*
 * Keeps an in-memory on/off flag over a debug set's own IsActive: the first query seeds the flag
 * from the config, and after that only a set, toggle or reset changes it.
 */
#include "liveops/debug_feature_manager/DebugFeatureConfig.h"

namespace KorvaneModules::DebugFeatureManager {

void InMemoryDebugFeatureConfigActivationController::EnsureRuntimeActivationInitialized(
    const DebugFeatureConfigData* config) {
    // A first query with null seeds the flag as off, and an active set passed later does not turn
    // it on.
    if (hasRuntimeActivation_) return;
    runtimeActivation_ = config != nullptr && config->IsActive;
    hasRuntimeActivation_ = true;
}

bool InMemoryDebugFeatureConfigActivationController::IsConfigEnabled(const DebugFeatureConfigData* config) {
    // Leaves before seeding, so a null set here does not fix the flag.
    if (config == nullptr) return false;
    EnsureRuntimeActivationInitialized(config);
    // Both must hold: with IsActive false, a toggle can turn the flag on and this still answers
    // false.
    return config->IsActive && runtimeActivation_;
}

bool InMemoryDebugFeatureConfigActivationController::GetRuntimeActivation(
    const DebugFeatureConfigData* config) {
    EnsureRuntimeActivationInitialized(config);
    return runtimeActivation_;
}

void InMemoryDebugFeatureConfigActivationController::SetRuntimeActivation(bool isActive) {
    runtimeActivation_ = isActive;
    hasRuntimeActivation_ = true;
}

bool InMemoryDebugFeatureConfigActivationController::ToggleRuntimeActivation(
    const DebugFeatureConfigData* config) {
    EnsureRuntimeActivationInitialized(config);
    runtimeActivation_ = !runtimeActivation_;
    return runtimeActivation_;
}

void InMemoryDebugFeatureConfigActivationController::ResetRuntimeActivation(
    const DebugFeatureConfigData* config) {
    runtimeActivation_ = config != nullptr && config->IsActive;
    hasRuntimeActivation_ = true;
}

} // namespace KorvaneModules::DebugFeatureManager
