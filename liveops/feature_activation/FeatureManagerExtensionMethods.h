/*
 * Static, deprecated shortcuts that take a handler, a feature or an instance and pass the question
 * on to the one live FeatureManager. The struct holds no state: each call gets the manager anew
 * through Manager(), which throws when there is none. Some methods only forward, while others add
 * a step, such as fetching the active instance first or converting its state to the type the
 * caller names.
 */
#pragma once

#include "liveops/feature_manager/FeatureManager.h"
#include "platform/system/Exceptions.h"

#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace KorvaneModules::FeatureManager {

// Helpers over a handler that reach the run's one manager, kept for older feature code; new code
// asks the injected manager. Each throws NullReferenceException while no manager lives.
struct ExtensionMethods {
    // Typed by the handler's meta-data class.
    template <class THandler>
    [[deprecated("Use IFeatureManager.GetFeatureInstanceMetaData<U>(featureData) instead")]] static auto
    GetMetaData(const FeatureData& featureData, const std::shared_ptr<THandler>&) {
        using TMetaData = std::remove_pointer_t<decltype(MetaDataOf(std::declval<THandler*>()))>;
        // The meta-data type is worked out at compile time. For a handler class derived from
        // IFeatureTypeHandlerOf<A, B, C>, MetaDataOf yields B*, and removing the pointer leaves B.
        // The handler argument serves this deduction alone and its value is not read. A class
        // without such a base does not compile here.
        return Manager().GetFeatureInstanceMetaData<TMetaData>(featureData);
    }

    template <class T>
    [[deprecated("Use IFeatureManager.GetFeatureTypeCustomData(featureTypeHandler) instead")]] static std::
        shared_ptr<T>
        GetFeatureTypeCustomData(const std::shared_ptr<IFeatureTypeHandler>& handler) {
        // The manager's call is not told T, so the step to the caller's class happens here. The
        // text names the state being cast.
        return ActivatedFeatureInstanceData::CastState<T>(Manager().GetFeatureTypeCustomData(handler),
                                                          "FeatureTypeCustomData");
    }

    template <class T>
    [[deprecated(
        "Use IFeatureManager.GetActivatedFeature then ActivatedFeatureInstanceData.GetCustomInstanceData "
        "instead")]] static std::shared_ptr<T>
    GetFeatureInstanceCustomData(const std::shared_ptr<IFeatureTypeHandler>& handler) {
        // With no active instance the result is null. Otherwise the instance itself turns its
        // state into T.
        std::shared_ptr<ActivatedFeatureInstanceData> active = Manager().GetActivatedFeature(handler);
        return active ? active->GetCustomInstanceData<T>() : nullptr;
    }

    template <class T>
    [[deprecated("Use IFeatureManager.GetActivatedFeature then ActivatedFeatureInstanceData.GetMetaData "
                 "instead")]] static std::shared_ptr<T>
    GetFeatureInstanceMetaData(const std::shared_ptr<IFeatureTypeHandler>& handler) {
        FeatureManager& manager = Manager();
        std::shared_ptr<ActivatedFeatureInstanceData> active = manager.GetActivatedFeature(handler);
        // Both checks must precede the dereference below: there may be no active instance, or one
        // that carries no feature data. Either way the caller gets null and the manager is not
        // asked for meta data.
        if (!active || !active->GetFeatureData()) return nullptr;
        // Here the caller names T, unlike in GetMetaData, because the handler arrives as the plain
        // interface and has no meta-data type to deduce.
        return manager.GetFeatureInstanceMetaData<T>(*active->GetFeatureData());
    }

    [[deprecated("Use IFeatureManager.GetActivatedFeatures and IFeatureManager.GetFeatureTypeCustomData "
                 "instead")]] static std::shared_ptr<DataClasses::FeatureTypeData>
    GetFeatureTypeData(const std::shared_ptr<IFeatureTypeHandler>& handler) {
        return Manager().GetFeatureTypeData(handler);
    }

    [[deprecated("Use IFeatureManager.GetActivatedFeatures(featureTypeHandler) instead")]] static std::vector<
        std::shared_ptr<ActivatedFeatureInstanceData>>
    GetActivatedFeatures(const std::shared_ptr<IFeatureTypeHandler>& handler) {
        // The vector is the caller's own, so it stays unchanged when features start or end later,
        // though the instances in it are shared.
        return Manager().GetActivatedFeatures(handler);
    }

    [[deprecated("Use IFeatureManager.GetActivatedFeature(featureTypeHandler) instead")]] static std::
        shared_ptr<ActivatedFeatureInstanceData>
        GetActivatedFeature(const std::shared_ptr<IFeatureTypeHandler>& handler) {
        return Manager().GetActivatedFeature(handler);
    }

    [[deprecated("Use IFeatureManager.GetAvailableFeature(featureTypeHandler) instead")]] static std::
        shared_ptr<FeatureData>
        GetAvailableFeature(const std::shared_ptr<IFeatureTypeHandler>& handler) {
        return Manager().GetAvailableFeature(handler);
    }

    [[deprecated("Use IFeatureManager.GetAvailableFeatures(featureTypeHandler) instead")]] static std::vector<
        std::shared_ptr<FeatureData>>
    GetAvailableFeatures(const std::shared_ptr<IFeatureTypeHandler>& handler) {
        return Manager().GetAvailableFeatures(handler);
    }

    // The first registered handler of the feature's type; none is an InvalidOperationException.
    [[deprecated("Use IFeatureManager.GetAllFeatureHandlers to find the handler by FeatureType "
                 "instead")]] static std::shared_ptr<IFeatureTypeHandler>
    FeatureHandler(const FeatureData& featureData);

    // The first registered handler that runs an activated instance of that id.
    [[deprecated(
        "Use IFeatureManager.GetAllFeatureHandlers and IFeatureManager.GetActivatedFeatures to find the "
        "handler instead")]] static std::shared_ptr<IFeatureTypeHandler>
    FeatureHandler(const ActivatedFeatureInstanceData& instance);

    [[deprecated("Use IFeatureManager.HasActiveFeature(featureTypeHandler) instead")]] static bool
    HasActiveFeature(const std::shared_ptr<IFeatureTypeHandler>& handler) {
        return Manager().HasActiveFeature(handler);
    }

private:
    // Needs no body, since GetMetaData uses it inside decltype, where nothing is evaluated. A
    // derived handler pointer converts to the base template, and that fixes the three type
    // arguments.
    template <class TInstanceCustomData, class TMetaData, class TFeatureTypeCustomData>
    static TMetaData*
    MetaDataOf(IFeatureTypeHandlerOf<TInstanceCustomData, TMetaData, TFeatureTypeCustomData>*);

    // Returns a plain reference that does not keep the manager alive, so use it within the call
    // and do not store it.
    static KorvaneModules::FeatureManager::FeatureManager& Manager() {
        KorvaneModules::FeatureManager::FeatureManager* manager =
            KorvaneModules::FeatureManager::FeatureManager::Instance();
        // Checked here once, so that the methods above can use the reference without a null test
        // of their own.
        if (manager == nullptr)
            throw System::NullReferenceException("Object reference not set to an instance of an object.");
        return *manager;
    }
};

} // namespace KorvaneModules::FeatureManager
