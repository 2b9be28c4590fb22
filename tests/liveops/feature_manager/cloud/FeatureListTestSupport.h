/*
 * Gives the feature list tests a manager and handlers that work in memory, plus helpers that build
 * features and activated instances. A test fills the fake manager through its public members and
 * Activate; the code under test then reads handlers, instances, deactivated ids and the server
 * time through IFeatureManager. What comes back is recorded: removals in TestHandler and list
 * requests in a counter. The remaining overrides return fixed neutral values, so a test must not
 * draw conclusions from them.
 */
#pragma once

#include "liveops/feature_manager/IFeatureManager.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace FeatureListTests {

using namespace KorvaneModules::FeatureManager;
using KorvaneModules::FeatureManager::DataClasses::FeatureData;
using KorvaneModules::FeatureManager::DataClasses::FeatureInstanceActivationData;

// A feature type that records what the list client tells it.
class TestHandler final : public IFeatureTypeHandler {
public:
    // By default a type allows one instance and accepts meta data version 1; tests that need
    // several instances in play pass true.
    explicit TestHandler(std::string type, bool multiple = false, std::int32_t metaVersion = 1)
        : type_(std::move(type)), multiple_(multiple), metaVersion_(metaVersion) {}
    void FeatureRemovedFromDashboard(const ActivatedFeatureInstanceData& instance) override {
        // Ids are kept in call order and repeats are not filtered, so tests can check both the
        // order of removals and that none happens twice.
        removed.push_back(instance.Id());
    }
    std::string FeatureType() const override { return type_; }
    bool AllowMultipleFeatureInstances() const override { return multiple_; }
    std::int32_t MetaDataVersion() const override { return metaVersion_; }
    // Returns null whatever the versions, so this handler cannot be used to test an upgrade of
    // meta data.
    std::shared_ptr<KorvaneModules::JSON::Hashtable> UpgradeMetaData(const KorvaneModules::JSON::Hashtable&,
                                                                     std::int32_t, std::int32_t) override {
        return nullptr;
    }

    std::vector<std::string> removed;

private:
    std::string type_;
    bool multiple_;
    std::int32_t metaVersion_;
};

// Only these four fields are set; the end, the durations and the meta data keep what a new
// FeatureData has. Without a source argument, Source is unset, which is how records from the back
// end arrive too.
inline std::shared_ptr<FeatureData> MakeFeature(std::string id, std::string type, std::int64_t start = 0,
                                                std::optional<std::string> source = std::nullopt) {
    auto feature = std::make_shared<FeatureData>();
    feature->Id = std::move(id);
    feature->Type = std::move(type);
    feature->StartUnixTime = start;
    feature->Source = std::move(source);
    return feature;
}

// Wraps the feature in just enough activation data for the instance to report the feature's id;
// the other members keep their defaults.
inline ActivatedFeature MakeInstance(std::shared_ptr<FeatureData> feature) {
    auto instance = std::make_shared<ActivatedFeatureInstanceData>();
    instance->FeatureInstanceActivationData =
        std::make_shared<FeatureInstanceActivationData>(std::move(feature), 0);
    return instance;
}

// The manager as the list client sees it: handlers, their activated instances, the deactivated
// ids, a server time and a count of the list updates asked for. Everything else is inert.
class FakeFeatureManager final : public IFeatureManager {
public:
    Engine::Signal<>& OnFeatureListUpdated() override { return listUpdated_; }
    Engine::Signal<const ActivatedFeatureInstanceData&>& OnFeatureActivated() override { return activated_; }
    Engine::Signal<const ActivatedFeatureInstanceData&>& OnFeatureDeactivated() override {
        return deactivated_;
    }
    std::int32_t ServerTime() override { return serverTime; }
    ActivatedFeature GetActivatedFeature(const FeatureHandler&) override { return nullptr; }
    ActivatedFeature GetActivatedFeature(const FeatureHandler&, const std::string&) override {
        return nullptr;
    }
    Feature GetAvailableFeature(const FeatureHandler&) override { return nullptr; }
    // The lookup goes by type name, not by handler object, so two handlers of the same type see
    // the same instances. Using find keeps a query for an unknown type from adding an empty entry
    // to the map.
    std::vector<ActivatedFeature> GetActivatedFeatures(const FeatureHandler& handler) override {
        auto it = activatedByType.find(handler->FeatureType());
        return it == activatedByType.end() ? std::vector<ActivatedFeature>{} : it->second;
    }
    std::vector<Feature> GetAllCloudUpcomingFeatures() override { return {}; }
    std::vector<std::string> GetDeactivatedFeatureIds() override { return deactivatedIds; }
    std::int32_t GetStabilizedTimeLeftToFeatureDurationEnd(const ActivatedFeatureInstanceData&) override {
        return 0;
    }
    std::int32_t GetStabilizedTimeLeftToFeatureDurationEnd(const FeatureHandler&) override { return -1; }
    std::int32_t GetTimeLeftToFeatureStart(const FeatureData&) override { return 0; }
    std::int32_t GetStabilizedTimeLeftToFeatureActivationWindowClose(const FeatureData&) override {
        return 0;
    }
    std::vector<Feature> GetAvailableFeatures(const FeatureHandler&) override { return {}; }
    bool CanActivateFeature(const FeatureHandler&) override { return false; }
    bool CanActivateFeature(const FeatureHandler&, const FeatureData&) override { return false; }
    bool CanActivateLocalFeature(const FeatureHandler&) override { return false; }
    bool HasActiveFeature(const FeatureHandler&) override { return false; }
    Feature GetFeature(const FeatureHandler&) override { return nullptr; }
    Feature GetFeature(const FeatureHandler&, const std::string&) override { return nullptr; }
    ActivatedFeature ActivateFeature(const FeatureHandler&) override { return nullptr; }
    ActivatedFeature ActivateFeature(const FeatureHandler&, const FeatureData&) override { return nullptr; }
    ActivatedFeature ActivateLocalFeature(const FeatureHandler&, std::int32_t) override { return nullptr; }
    ActivatedFeature ActivateLocalFeature(const FeatureHandler&, std::int32_t,
                                          const FeatureMetaData&) override {
        return nullptr;
    }
    bool ShouldDeactivateFeature(const FeatureHandler&) override { return false; }
    bool ShouldDeactivateFeature(const FeatureHandler&, const ActivatedFeatureInstanceData&) override {
        return false;
    }
    void DeactivateFeature(const FeatureHandler&) override {}
    void DeactivateFeature(const FeatureHandler&, const ActivatedFeatureInstanceData&) override {}
    std::shared_ptr<void> GetFeatureInstanceMetaData(const FeatureData&,
                                                     const KorvaneModules::JSON::TypeDescriptor&) override {
        return nullptr;
    }
    std::shared_ptr<FeatureTypeCustomData> GetFeatureTypeCustomData(const FeatureHandler&) override {
        return nullptr;
    }
    // Stays empty even after Activate. Code under test finds instances only by asking for them
    // handler by handler.
    std::vector<ActivatedFeature> GetAllActivatedFeatures() override { return {}; }
    std::vector<FeatureHandler> GetAllFeatureHandlers() override { return handlers; }
    std::vector<ActivatedFeature> GetAllActivatedFeaturesUnfiltered() override { return {}; }
    // Neither registration method checks for a type that is already there, so duplicates reach the
    // code under test.
    void RegisterFeatureHandlers(const std::vector<FeatureHandler>& more) override {
        handlers.insert(handlers.end(), more.begin(), more.end());
    }
    void RegisterFeatureHandler(const FeatureHandler& handler) override { handlers.push_back(handler); }
    // Only counts the request: the callback is dropped without being called and the list signal is
    // not raised, so anything waiting for the update to finish would wait forever.
    void UpdateFeatureLists(FeatureListsUpdated) override { ++updateRequests; }

    // The feature must have its Type set, because it is dereferenced to choose the bucket.
    // Instances are appended in call order, which the tests for reported ids and removals rely on.
    // No handler is needed for the type, its limit on instances is not enforced, and the activated
    // signal is not raised.
    void Activate(const std::shared_ptr<FeatureData>& feature) {
        activatedByType[*feature->Type].push_back(MakeInstance(feature));
    }

    // Public so that tests can set, clear or extend it directly; its order carries over to the
    // reported ids and to the order of removals.
    std::vector<FeatureHandler> handlers;
    std::map<std::string, std::vector<ActivatedFeature>> activatedByType;
    std::vector<std::string> deactivatedIds;
    // Does not advance by itself, so features placed relative to it, such as 5 seconds ahead, keep
    // that distance for the whole test.
    std::int32_t serverTime = 1'700'000'000;
    int updateRequests = 0;

private:
    // These exist so that the accessors can return a real signal to subscribe to; the fake itself
    // never raises them.
    Engine::Signal<> listUpdated_;
    Engine::Signal<const ActivatedFeatureInstanceData&> activated_, deactivated_;
};

} // namespace FeatureListTests
