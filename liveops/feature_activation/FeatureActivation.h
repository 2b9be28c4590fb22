#pragma once

#include "liveops/feature_manager/IFeatureManager.h"
#include "platform/engine/core/Signal.h"

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>

namespace KorvaneModules::FeatureManager {

// The activation object of one feature type, asked by the activators and the progression features
// whether to start or end an instance, and told to. Both events may carry no instance (null): an
// activation the manager refused still reports.
class IFeatureActivation {
public:
    virtual ~IFeatureActivation() = default;
    virtual std::string FeatureID() = 0;
    virtual void ActivateFeature() = 0;
    virtual void ActivateLocalFeature() = 0;
    virtual void DeactivateFeature() = 0;
    virtual bool ShouldActivateFeature() = 0;
    virtual bool ShouldActivateLocalFeature(std::int32_t unlockedLevelIndex) = 0;
    virtual bool ShouldDeactivateFeature() = 0;
    virtual bool HasActiveFeature() = 0;
    // -1 without an active instance.
    virtual std::int32_t GetSecondsLeft() = 0;
    virtual bool FeatureEnabled() = 0;
    virtual Engine::Signal<const ActivatedFeatureInstanceData*>& FeatureActivated() = 0;
    virtual Engine::Signal<const ActivatedFeatureInstanceData*>& FeatureDeactivated() = 0;
};

// The activation of a single-instance feature type over the manager and the type's handler; a
// feature module supplies only its own rules. Everything is read from the manager on each call.
// A module whose activation must be told apart from the others' in the container serves its own
// interface, derived from IFeatureActivation, as TInterface.
template <class TMetaData, class TInterface = IFeatureActivation>
class FeatureActivationBase : public TInterface {
    static_assert(std::is_base_of_v<FeatureMetaData, TMetaData>);
    static_assert(std::is_base_of_v<IFeatureActivation, TInterface>);

public:
    FeatureActivationBase(std::shared_ptr<IFeatureManager> featureManager, FeatureHandler featureHandler)
        : featureManager(std::move(featureManager)), featureHandler(std::move(featureHandler)) {
        deactivated_ = this->featureManager->OnFeatureDeactivated().Subscribe(
            [this](const ActivatedFeatureInstanceData& instance) {
                const auto& data = instance.GetFeatureData();
                if (data && data->Type.value_or(std::string()) == this->featureHandler->FeatureType())
                    featureDeactivated_.Raise(&instance);
            });
    }

    std::string FeatureID() override {
        if (!HasActiveFeature()) return std::string();
        ActivatedFeature active = featureManager->GetActivatedFeature(featureHandler);
        return active ? active->Id() : std::string();
    }

    void ActivateFeature() override {
        Feature feature = featureManager->GetFeature(featureHandler);
        // Without a feature the manager logs that none can start and gives null, as for a refusal.
        ActivatedFeature instance = feature ? featureManager->ActivateFeature(featureHandler, *feature)
                                            : featureManager->ActivateFeature(featureHandler);
        Started(instance);
    }

    void ActivateLocalFeature() override {
        Started(featureManager->ActivateLocalFeature(featureHandler, LocalFeatureDuration()));
    }

    void DeactivateFeature() override { featureManager->DeactivateFeature(featureHandler); }

    bool ShouldActivateFeature() override {
        if (!this->FeatureEnabled()) return false;
        if (!featureManager->CanActivateFeature(featureHandler)) return false;
        Feature available = featureManager->GetAvailableFeature(featureHandler);
        std::shared_ptr<TMetaData> metaData =
            available ? featureManager->template GetFeatureInstanceMetaData<TMetaData>(*available) : nullptr;
        return ShouldActivateFeatureInternal(metaData.get());
    }

    bool ShouldActivateLocalFeature(std::int32_t unlockedLevelIndex) override {
        return this->FeatureEnabled() && featureManager->CanActivateLocalFeature(featureHandler) &&
               !HasActiveFeature() && ShouldActivateLocalFeatureInternal(unlockedLevelIndex);
    }

    bool ShouldDeactivateFeature() override {
        return featureManager->ShouldDeactivateFeature(featureHandler);
    }
    bool HasActiveFeature() override { return featureManager->HasActiveFeature(featureHandler); }
    std::int32_t GetSecondsLeft() override {
        return featureManager->GetStabilizedTimeLeftToFeatureDurationEnd(featureHandler);
    }

    Engine::Signal<const ActivatedFeatureInstanceData*>& FeatureActivated() override {
        return featureActivated_;
    }
    Engine::Signal<const ActivatedFeatureInstanceData*>& FeatureDeactivated() override {
        return featureDeactivated_;
    }

protected:
    // Seconds of a locally activated instance.
    virtual std::int32_t LocalFeatureDuration() = 0;
    // The feature's test of the available instance's meta data; null when it has none.
    virtual bool ShouldActivateFeatureInternal(const TMetaData* metaData) = 0;
    virtual bool ShouldActivateLocalFeatureInternal(std::int32_t unlockedLevelIndex) = 0;
    // Prepares the feature's own state for a new instance; null when the activation was refused.
    virtual void SetupFeatureInstance(const ActivatedFeature& instance) = 0;

    // The active instance's player state as U; null for none active or state of another class.
    template <class U> std::shared_ptr<U> GetFeatureInstanceData() {
        if (!HasActiveFeature()) return nullptr;
        ActivatedFeature active = featureManager->GetActivatedFeature(featureHandler);
        return active ? std::dynamic_pointer_cast<U>(active->GetCustomInstanceData()) : nullptr;
    }

    std::shared_ptr<IFeatureManager> featureManager;
    FeatureHandler featureHandler;

private:
    void Started(const ActivatedFeature& instance) {
        SetupFeatureInstance(instance);
        featureActivated_.Raise(instance.get());
    }

    Engine::Signal<const ActivatedFeatureInstanceData*> featureActivated_;
    Engine::Signal<const ActivatedFeatureInstanceData*> featureDeactivated_;
    Engine::Subscription deactivated_;
};

} // namespace KorvaneModules::FeatureManager
