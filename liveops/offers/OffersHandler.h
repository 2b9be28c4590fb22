#pragma once

#include "liveops/feature_manager/IFeatureManager.h"
#include "liveops/feature_manager/IFeatureTypeHandler.h"
#include "liveops/offers/OfferMetaData.h"
#include "liveops/offers/OffersConfig.h"

#include <cstdint>
#include <memory>
#include <string>

namespace KorvaneModules::Configuration {
class IConfigurationGetterFactory;
}

namespace KorvaneModules::Offers {

// The game's say over the meta data's version and how older tables are brought up to it.
class IOfferMetaDataUpgrader {
public:
    virtual ~IOfferMetaDataUpgrader() = default;
    virtual bool DoesGameDecideVersion() const = 0;
    virtual std::int32_t Version() const = 0;
    virtual std::shared_ptr<JSON::Hashtable>
    UpgradeMetaData(const JSON::Hashtable& metaData, std::int32_t fromVersion, std::int32_t toVersion) = 0;
};

// The offers' own upgrade path, for a game that brings none of its own.
class OfferMetaDataVersionUpgrader final : public IOfferMetaDataUpgrader {
public:
    bool DoesGameDecideVersion() const override { return true; }
    std::int32_t Version() const override;
    std::shared_ptr<JSON::Hashtable> UpgradeMetaData(const JSON::Hashtable& metaData,
                                                     std::int32_t fromVersion,
                                                     std::int32_t toVersion) override;
};

class IOffersHandler
    : public virtual FeatureManager::IFeatureTypeHandlerOf<OffersInstanceCustomData, OfferMetaData,
                                                           OffersTypeCustomData>,
      public virtual FeatureManager::IFeatureNotifications {};

// The feature type "offer": its state records, their merges and the expiry reminder.
class OffersHandler final : public IOffersHandler {
public:
    static constexpr const char* FEATURE_TYPE_ID = "offer";

    OffersHandler(std::shared_ptr<Configuration::IConfigurationGetterFactory> configurationGetterFactory,
                  std::shared_ptr<FeatureManager::IFeatureManager> featureManager,
                  std::shared_ptr<IOfferMetaDataUpgrader> offerMetaDataUpgrader);

    void FeatureRemovedFromDashboard(const FeatureManager::ActivatedFeatureInstanceData&) override {}
    std::string FeatureType() const override { return FEATURE_TYPE_ID; }
    bool AllowMultipleFeatureInstances() const override { return true; }
    std::int32_t MetaDataVersion() const override { return upgrader_->Version(); }
    std::shared_ptr<JSON::Hashtable> UpgradeMetaData(const JSON::Hashtable& metaData,
                                                     std::int32_t fromVersion,
                                                     std::int32_t toVersion) override {
        return upgrader_->UpgradeMetaData(metaData, fromVersion, toVersion);
    }

    std::shared_ptr<OffersInstanceCustomData>
    NewFeatureInstanceCustomData(const FeatureManager::FeatureData& featureData) override;
    std::shared_ptr<OffersTypeCustomData> NewFeatureTypeCustomData() override {
        return std::make_shared<OffersTypeCustomData>();
    }
    void MergeFeatureInstanceStates(std::shared_ptr<OffersInstanceCustomData>& toMerge,
                                    const std::shared_ptr<OffersInstanceCustomData>& current,
                                    const std::shared_ptr<OffersInstanceCustomData>& cloud) override;
    void MergeFeatureTypeState(std::shared_ptr<OffersTypeCustomData>& toMerge,
                               const std::shared_ptr<OffersTypeCustomData>& current,
                               const std::shared_ptr<OffersTypeCustomData>& cloud) override;

    std::shared_ptr<FeatureManager::DataClasses::FeatureNotificationSettings>
    FeatureNotificationSettings() override;
    std::string GetNotificationText(System::TimeSpan beforeEnd,
                                    const FeatureManager::ActivatedFeatureInstanceData& instance) override;

    void FadeToBlack() {}

private:
    // The manager holds the handler once it is registered: a strong reference back would keep both
    // alive past the game's end. So would the configuration, which the game reads through the
    // reward injection over the same manager.
    std::weak_ptr<Configuration::IConfigurationGetterFactory> configurationGetterFactory_;
    std::weak_ptr<FeatureManager::IFeatureManager> featureManager_;
    std::shared_ptr<IOfferMetaDataUpgrader> upgrader_;
};

} // namespace KorvaneModules::Offers
