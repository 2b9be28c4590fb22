#pragma once

#include "base/reflection/Forward.h"
#include "boot/prerequisites/IPrerequisites.h"
#include "core/di/SystemComposition.h"
#include "core/json/Record.h"
#include "liveops/feature_manager/FeaturePrerequisitesEvents.h"
#include "liveops/feature_manager/IFeatureManager.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace KorvaneModules::FeatureManager {

// What one instance's meta data needs on the device; implemented by the feature types.
template <class T> class IFeatureMetaDataPrerequisites {
public:
    virtual ~IFeatureMetaDataPrerequisites() = default;
    virtual Prerequisites::PrerequisiteList Get(const T& metaData) = 0;
};

// The instance ids to collect for one handler.
class IFeatureInstanceIds {
public:
    virtual ~IFeatureInstanceIds() = default;
    virtual std::vector<std::string> Get() = 0;
};

template <class T> class IFeatureMetaDataRetriever {
public:
    virtual ~IFeatureMetaDataRetriever() = default;
    // Null when the instance is neither available nor active, or its meta data does not decode.
    virtual std::shared_ptr<T> GetForFeatureInstance(const std::string& featureInstanceId) = 0;
};

template <class T> class IMetaDataExtractor {
public:
    virtual ~IMetaDataExtractor() = default;
    virtual std::shared_ptr<T> ExtractMetaData(const FeatureData& featureData) = 0;
};

// The handler's available features, then its active instances, each id once.
class FeatureInstanceIds final : public IFeatureInstanceIds {
public:
    FeatureInstanceIds(FeatureHandler handler, std::shared_ptr<IUnfilteredFeatures> features)
        : handler_(std::move(handler)), features_(std::move(features)) {}
    std::vector<std::string> Get() override;

private:
    FeatureHandler handler_;
    std::shared_ptr<IUnfilteredFeatures> features_;
};

// Decodes with the feature manager's rules; a table that does not decode is logged and gives null.
std::shared_ptr<void> ExtractFeatureMetaData(const FeatureData& featureData,
                                             const JSON::TypeDescriptor& type);

template <class T> class MetaDataExtractor final : public IMetaDataExtractor<T> {
public:
    std::shared_ptr<T> ExtractMetaData(const FeatureData& featureData) override {
        return std::static_pointer_cast<T>(ExtractFeatureMetaData(featureData, JSON::TypeOf<T>()));
    }
};

// The meta data of the handler's instance whose id is asked, available ones first. The last
// decoded one is kept until the next prerequisite resolution starts, so one resolution decodes a
// configuration once and the next reads it afresh.
class FeatureMetaDataLookup {
protected:
    FeatureMetaDataLookup(FeatureHandler handler, std::shared_ptr<IUnfilteredFeatures> features)
        : handler_(std::move(handler)), features_(std::move(features)) {}
    // Null when the handler holds no instance of that id.
    Feature FindFeatureData(const std::string& featureInstanceId) const;

private:
    FeatureHandler handler_;
    std::shared_ptr<IUnfilteredFeatures> features_;
};

template <class T>
class FeatureMetaDataRetriever final : public IFeatureMetaDataRetriever<T>, private FeatureMetaDataLookup {
public:
    FeatureMetaDataRetriever(FeatureHandler handler, std::shared_ptr<IUnfilteredFeatures> features,
                             std::shared_ptr<IMetaDataExtractor<T>> extractor,
                             FeaturePrerequisitesEvents& events)
        : FeatureMetaDataLookup(std::move(handler), std::move(features)), extractor_(std::move(extractor)),
          willStart_(events.WillStartPrerequisitesResolving().Subscribe([this] { ClearCache(); })) {}

    std::shared_ptr<T> GetForFeatureInstance(const std::string& featureInstanceId) override {
        if (cachedMetaData_ != nullptr && cachedId_ == featureInstanceId) return cachedMetaData_;
        const Feature featureData = FindFeatureData(featureInstanceId);
        if (featureData == nullptr) return nullptr;
        cachedMetaData_ = extractor_->ExtractMetaData(*featureData);
        cachedId_ = cachedMetaData_ != nullptr ? featureInstanceId : std::string();
        return cachedMetaData_;
    }

private:
    void ClearCache() {
        if (cachedMetaData_ == nullptr) return;
        cachedMetaData_ = nullptr;
        cachedId_.clear();
    }

    std::shared_ptr<IMetaDataExtractor<T>> extractor_;
    std::shared_ptr<T> cachedMetaData_;
    std::string cachedId_;
    Engine::Subscription willStart_;
};

// The meta data of every instance the handler has, in instance-id order, without the nulls.
template <class T> class FeatureMetaDataCollector final {
public:
    FeatureMetaDataCollector(std::shared_ptr<IFeatureInstanceIds> instanceIds,
                             std::shared_ptr<IFeatureMetaDataRetriever<T>> retriever)
        : instanceIds_(std::move(instanceIds)), retriever_(std::move(retriever)) {}

    std::vector<std::shared_ptr<T>> Collect() {
        std::vector<std::shared_ptr<T>> collected;
        for (const std::string& id : instanceIds_->Get())
            if (auto metaData = retriever_->GetForFeatureInstance(id))
                collected.push_back(std::move(metaData));
        return collected;
    }

private:
    std::shared_ptr<IFeatureInstanceIds> instanceIds_;
    std::shared_ptr<IFeatureMetaDataRetriever<T>> retriever_;
};

// Every prerequisite the feature type names for each instance's meta data, in order and
// unmerged: two instances that need one bundle give it twice.
template <class T>
class FeatureMetaDataPrerequisitesProvider final : public Prerequisites::IPrerequisitesProvider {
public:
    FeatureMetaDataPrerequisitesProvider(std::shared_ptr<FeatureMetaDataCollector<T>> collector,
                                         std::shared_ptr<IFeatureMetaDataPrerequisites<T>> prerequisites)
        : collector_(std::move(collector)), prerequisites_(std::move(prerequisites)) {}

    Prerequisites::PrerequisiteList GetAllPrerequisites() override {
        Prerequisites::PrerequisiteList all;
        for (const auto& metaData : collector_->Collect()) {
            Prerequisites::PrerequisiteList needed = prerequisites_->Get(*metaData);
            all.insert(all.end(), std::make_move_iterator(needed.begin()),
                       std::make_move_iterator(needed.end()));
        }
        return all;
    }

private:
    std::shared_ptr<FeatureMetaDataCollector<T>> collector_;
    std::shared_ptr<IFeatureMetaDataPrerequisites<T>> prerequisites_;
};

class IFeatureMetaDataPrerequisitesProviderFactory {
public:
    virtual ~IFeatureMetaDataPrerequisitesProviderFactory() = default;

    template <class M>
    std::shared_ptr<FeatureMetaDataPrerequisitesProvider<M>>
    Create(const FeatureHandler& featureTypeHandler,
           std::shared_ptr<IFeatureMetaDataPrerequisites<M>> featureMetaDataPrerequisites) {
        return std::static_pointer_cast<FeatureMetaDataPrerequisitesProvider<M>>(CreateErased(
            featureTypeHandler,
            [prerequisites = std::move(featureMetaDataPrerequisites)](
                const FeatureHandler& handler, const std::shared_ptr<IUnfilteredFeatures>& features,
                FeaturePrerequisitesEvents& events)
                -> std::shared_ptr<Prerequisites::IPrerequisitesProvider> {
                auto retriever = std::make_shared<FeatureMetaDataRetriever<M>>(
                    handler, features, std::make_shared<MetaDataExtractor<M>>(), events);
                auto collector = std::make_shared<FeatureMetaDataCollector<M>>(
                    std::make_shared<FeatureInstanceIds>(handler, features), std::move(retriever));
                return std::make_shared<FeatureMetaDataPrerequisitesProvider<M>>(std::move(collector),
                                                                                 prerequisites);
            }));
    }

    // Builds a provider of the handler from the factory's feature lists and events.
    using ProviderMaker = std::function<std::shared_ptr<Prerequisites::IPrerequisitesProvider>(
        const FeatureHandler&, const std::shared_ptr<IUnfilteredFeatures>&, FeaturePrerequisitesEvents&)>;
    virtual std::shared_ptr<Prerequisites::IPrerequisitesProvider>
    CreateErased(const FeatureHandler& featureTypeHandler, const ProviderMaker& make) = 0;
};

class FeatureMetaDataPrerequisitesProviderFactory final
    : public IFeatureMetaDataPrerequisitesProviderFactory {
public:
    FeatureMetaDataPrerequisitesProviderFactory(std::shared_ptr<IUnfilteredFeatures> features,
                                                std::shared_ptr<FeaturePrerequisitesEvents> events)
        : features_(std::move(features)), events_(std::move(events)) {}
    std::shared_ptr<Prerequisites::IPrerequisitesProvider>
    CreateErased(const FeatureHandler& featureTypeHandler, const ProviderMaker& make) override {
        return make(featureTypeHandler, features_, *events_);
    }

private:
    std::shared_ptr<IUnfilteredFeatures> features_;
    std::shared_ptr<FeaturePrerequisitesEvents> events_;
};

class IFeatureMetaDataPrerequisitesProviderRepository {
public:
    virtual ~IFeatureMetaDataPrerequisitesProviderRepository() = default;
    // Never null: a type without a provider gets one that yields nothing.
    virtual std::shared_ptr<Prerequisites::IPrerequisitesProvider>
    GetByFeatureType(const std::string& featureType) = 0;
};

class NullPrerequisitesProvider final : public Prerequisites::IPrerequisitesProvider {
public:
    Prerequisites::PrerequisiteList GetAllPrerequisites() override { return {}; }
};

// The providers by handler, in registration order; a handler's first provider stays.
class FeatureMetaDataPrerequisitesProviderRepository final
    : public IFeatureMetaDataPrerequisitesProviderRepository {
public:
    void Register(const FeatureHandler& handler,
                  std::shared_ptr<Prerequisites::IPrerequisitesProvider> provider);
    std::shared_ptr<Prerequisites::IPrerequisitesProvider>
    GetByFeatureType(const std::string& featureType) override;

private:
    std::vector<std::pair<FeatureHandler, std::shared_ptr<Prerequisites::IPrerequisitesProvider>>> providers_;
    std::shared_ptr<NullPrerequisitesProvider> nullProvider_ = std::make_shared<NullPrerequisitesProvider>();
};

// Files every provider the decorated factory makes in the repository.
class RegisteringFeatureMetaDataPrerequisitesProviderFactory final
    : public IFeatureMetaDataPrerequisitesProviderFactory {
public:
    RegisteringFeatureMetaDataPrerequisitesProviderFactory(
        std::shared_ptr<IFeatureMetaDataPrerequisitesProviderFactory> decoratee,
        std::shared_ptr<FeatureMetaDataPrerequisitesProviderRepository> repository)
        : decoratee_(std::move(decoratee)), repository_(std::move(repository)) {}
    std::shared_ptr<Prerequisites::IPrerequisitesProvider>
    CreateErased(const FeatureHandler& featureTypeHandler, const ProviderMaker& make) override;

private:
    std::shared_ptr<IFeatureMetaDataPrerequisitesProviderFactory> decoratee_;
    std::shared_ptr<FeatureMetaDataPrerequisitesProviderRepository> repository_;
};

// Feature types make their meta-data prerequisite providers through the published factory and
// register them with the prerequisites service themselves; the game's prerequisite resolution
// raises the events object before each resolution.
class FeatureAssetsPrerequisitesComposer final : public SystemComposition::ISystemComposer {
public:
    explicit FeatureAssetsPrerequisitesComposer(std::shared_ptr<IUnfilteredFeatures> unfilteredFeatures);

    std::shared_ptr<IFeatureMetaDataPrerequisitesProviderFactory> featureMetaDataPrerequisitesProviderFactory;
    std::shared_ptr<IFeatureMetaDataPrerequisitesProviderRepository>
        featureMetaDataPrerequisitesProviderRepository;
    std::shared_ptr<IFeaturePrerequisitesEventsInvoker> featurePrerequisitesEventsInvoker;
    // The same events object, for the factory's retrievers; not offered to other systems.
    std::shared_ptr<FeaturePrerequisitesEvents> featurePrerequisitesEvents;
};

void RegisterFeatureAssetsPrerequisitesTypes(ReflectionUtilities::TypeRegistry& registry);

} // namespace KorvaneModules::FeatureManager
