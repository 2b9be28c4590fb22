/*
 * Two independent limits on offers live here. Buckets group offers by a condition and count the
 * running ones against a capacity; the registry picks the bucket for an offer, falling back to the
 * common or the null bucket. Counting is left to the caller, who must register an offer when it
 * starts and unregister it when it ends. The cool-down side binds a feature handler to three small
 * services that read, test and set one timestamp, and a registry keeps one such object per feature
 * type. Null variants answer for unknown cases, so callers need no null checks for them.
 */
#pragma once

#include "liveops/offers/OfferInterfaces.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace KorvaneModules::Configuration {
class IConfigurationGetterFactory;
}

// Buckets that cap how many offers of a kind run at once, and the global cool-down that holds
// offers back after one was shown.
namespace KorvaneModules::Offers {

// Says which offers belong to a bucket. Kept apart from the counting, so the same OfferBucket
// class can serve different rules.
class IOfferBucketConditions {
public:
    virtual ~IOfferBucketConditions() = default;
    virtual bool MatchesConditions(IOfferBase& offer) = 0;
};

// The capacity test only reports. OfferBucket's RegisterOffer does not refuse an offer when full,
// so ask HasReachedMaxCapacity first.
class IBucketActivatedOffersRegistry {
public:
    virtual ~IBucketActivatedOffersRegistry() = default;
    virtual bool HasReachedMaxCapacity() = 0;
    virtual void RegisterOffer(const OfferPtr& offer) = 0;
    virtual void UnregisterOffer(const std::string& featureInstanceId) = 0;
};

// Joins matching and counting. Enabled is a separate question that the registry asks when it looks
// for a bucket; OfferBucket's own methods do not check it.
class IOfferBucket : public IOfferBucketConditions, public IBucketActivatedOffersRegistry {
public:
    virtual std::string Identifier() const = 0;
    virtual bool Enabled() const = 0;
    // -1: no limit.
    virtual std::int32_t MaxCapacity() const = 0;
};

class CommonOfferBucketConditions final : public IOfferBucketConditions {
public:
    bool MatchesConditions(IOfferBase&) override { return true; }
};

// The working bucket: the injected conditions decide who belongs, the configuration gives the
// limits, and the list of registered offers is the count.
class OfferBucket final : public IOfferBucket {
public:
    OfferBucket(std::shared_ptr<IOfferBucketConditions> conditions, BucketConfig config)
        : conditions_(std::move(conditions)), config_(std::move(config)) {}

    // A configuration without an identifier reads as an empty string.
    std::string Identifier() const override { return config_.BucketIdentifier.value_or(""); }
    bool Enabled() const override { return config_.Enabled; }
    std::int32_t MaxCapacity() const override { return config_.MaxCapacity; }
    bool MatchesConditions(IOfferBase& offer) override { return conditions_->MatchesConditions(offer); }
    // A capacity of 0 is always full.
    bool HasReachedMaxCapacity() override;
    void RegisterOffer(const OfferPtr& offer) override;
    // An id that is not registered leaves the list unchanged.
    void UnregisterOffer(const std::string& featureInstanceId) override;

    // Refers to the live list, so do not register or unregister offers while looping over it.
    const std::vector<OfferPtr>& CountedOffers() const { return offers_; }

private:
    std::shared_ptr<IOfferBucketConditions> conditions_;
    BucketConfig config_;
    // In order of registration, without nulls or the same pointer twice. Its size is what the
    // capacity is compared with.
    std::vector<OfferPtr> offers_;
};

// No bucket fits: never room, never counts.
class NullOfferBucket final : public IOfferBucket {
public:
    std::string Identifier() const override { return "NullBucket"; }
    // Disabled and matching nothing, so the registry's search would pass over it even if it were
    // registered.
    bool Enabled() const override { return false; }
    std::int32_t MaxCapacity() const override { return 0; }
    bool MatchesConditions(IOfferBase&) override { return false; }
    // Makes the bucket check refuse the offer, whatever was passed to RegisterOffer.
    bool HasReachedMaxCapacity() override { return true; }
    void RegisterOffer(const OfferPtr&) override {}
    void UnregisterOffer(const std::string&) override {}
};

class IOfferBucketRegistry {
public:
    virtual ~IOfferBucketRegistry() = default;
    virtual void Register(std::shared_ptr<IOfferBucket> bucket) = 0;
    // Can answer with the null bucket, so a result does not mean that the offer has a place.
    virtual std::shared_ptr<IOfferBucket> GetBucketForOffer(IOfferBase& offer) = 0;
    // The registered buckets, then the common one.
    virtual std::vector<std::shared_ptr<IOfferBucket>> GetAllBuckets() = 0;
};

class OfferBucketRegistry final : public IOfferBucketRegistry {
public:
    // The common bucket is handed in apart from the registered ones and is used without asking its
    // conditions or whether it is enabled.
    OfferBucketRegistry(
        std::shared_ptr<IOfferBucket> commonBucket,
        std::shared_ptr<Configuration::IConfigurationGetterFactory> configurationGetterFactory)
        : commonBucket_(std::move(commonBucket)),
          configurationGetterFactory_(std::move(configurationGetterFactory)) {}

    // The common bucket over the shared default configuration: it never fills.
    static std::shared_ptr<OfferBucket> CreateCommonBucket();
    // One instance shared by all registries, so a result of GetBucketForOffer can be recognised by
    // comparing pointers.
    static const std::shared_ptr<NullOfferBucket>& NullBucket();

    // Ignores null and a bucket already held. Identifiers are not compared, so two buckets may
    // carry the same one.
    void Register(std::shared_ptr<IOfferBucket> bucket) override;
    std::shared_ptr<IOfferBucket> GetBucketForOffer(IOfferBase& offer) override;
    std::vector<std::shared_ptr<IOfferBucket>> GetAllBuckets() override;

private:
    std::shared_ptr<IOfferBucket> commonBucket_;
    std::shared_ptr<Configuration::IConfigurationGetterFactory> configurationGetterFactory_;
    // Searched from the front, so the order of registration decides between buckets that match the
    // same offer.
    std::vector<std::shared_ptr<IOfferBucket>> buckets_;
};

// A cool-down already bound to its feature, which is why the methods take no handler.
class IOffersGlobalCoolDown {
public:
    virtual ~IOffersGlobalCoolDown() = default;
    virtual bool IsCoolingDown() = 0;
    virtual void Reset() = 0;
    virtual std::int32_t GetCoolDownTimeStamp() = 0;
};

class NullOfferGlobalCoolDown final : public IOffersGlobalCoolDown {
public:
    bool IsCoolingDown() override { return false; }
    void Reset() override {}
    // Gives 0, whereas OfferCoolDownTimeStampGetter gives -1 when it finds no data.
    std::int32_t GetCoolDownTimeStamp() override { return 0; }
};

// This and the next two interfaces take the handler with each call, so one instance can serve many
// feature types.
class IOfferIsInCoolDownQuerier {
public:
    virtual ~IOfferIsInCoolDownQuerier() = default;
    virtual bool IsCoolingDown(const FeatureManager::FeatureHandler& handler) = 0;
};

class IOfferCoolDownTimeStampGetter {
public:
    virtual ~IOfferCoolDownTimeStampGetter() = default;
    virtual std::int32_t GetCoolDownTimeStamp(const FeatureManager::FeatureHandler& handler) = 0;
};

class IOfferGlobalCoolDownReset {
public:
    virtual ~IOfferGlobalCoolDownReset() = default;
    virtual void Reset(const FeatureManager::FeatureHandler& handler) = 0;
};

// Cooling down while the server time is at most the reset's time plus the configured length.
class OfferIsInCoolDownQuerier final : public IOfferIsInCoolDownQuerier {
public:
    OfferIsInCoolDownQuerier(
        std::shared_ptr<Configuration::IConfigurationGetterFactory> configurationGetterFactory,
        std::shared_ptr<FeatureManager::IFeatureManager> featureManager)
        : configurationGetterFactory_(std::move(configurationGetterFactory)),
          featureManager_(std::move(featureManager)) {}
    // Without offers type data there is no reset to count from: not cooling down.
    bool IsCoolingDown(const FeatureManager::FeatureHandler& handler) override;

private:
    // Asked at each query, so the length in force is the one configured at that moment, even for a
    // cool-down already begun.
    std::shared_ptr<Configuration::IConfigurationGetterFactory> configurationGetterFactory_;
    std::shared_ptr<FeatureManager::IFeatureManager> featureManager_;
};

class OfferCoolDownTimeStampGetter final : public IOfferCoolDownTimeStampGetter {
public:
    explicit OfferCoolDownTimeStampGetter(std::shared_ptr<FeatureManager::IFeatureManager> featureManager)
        : featureManager_(std::move(featureManager)) {}
    // -1 without offers type data.
    std::int32_t GetCoolDownTimeStamp(const FeatureManager::FeatureHandler& handler) override;

private:
    std::shared_ptr<FeatureManager::IFeatureManager> featureManager_;
};

// Leaves the save to the next writer.
class OfferGlobalCoolDownReset final : public IOfferGlobalCoolDownReset {
public:
    explicit OfferGlobalCoolDownReset(std::shared_ptr<FeatureManager::IFeatureManager> featureManager)
        : featureManager_(std::move(featureManager)) {}
    // Stamps the current server time into the type data. Without offers type data nothing is
    // written, and the querier goes on answering that no cool-down runs.
    void Reset(const FeatureManager::FeatureHandler& handler) override;

private:
    std::shared_ptr<FeatureManager::IFeatureManager> featureManager_;
};

// Keeps no time of its own: it passes its handler to the three services. Two objects over the same
// handler therefore share one cool-down.
class OffersGlobalCoolDown final : public IOffersGlobalCoolDown {
public:
    OffersGlobalCoolDown(FeatureManager::FeatureHandler handler,
                         std::shared_ptr<IOfferIsInCoolDownQuerier> querier,
                         std::shared_ptr<IOfferCoolDownTimeStampGetter> timeStampGetter,
                         std::shared_ptr<IOfferGlobalCoolDownReset> reset)
        : handler_(std::move(handler)), querier_(std::move(querier)),
          timeStampGetter_(std::move(timeStampGetter)), reset_(std::move(reset)) {}
    bool IsCoolingDown() override { return querier_->IsCoolingDown(handler_); }
    void Reset() override { reset_->Reset(handler_); }
    std::int32_t GetCoolDownTimeStamp() override { return timeStampGetter_->GetCoolDownTimeStamp(handler_); }

private:
    FeatureManager::FeatureHandler handler_;
    std::shared_ptr<IOfferIsInCoolDownQuerier> querier_;
    std::shared_ptr<IOfferCoolDownTimeStampGetter> timeStampGetter_;
    std::shared_ptr<IOfferGlobalCoolDownReset> reset_;
};

class IOffersGlobalCoolDownFactory {
public:
    virtual ~IOffersGlobalCoolDownFactory() = default;
    virtual std::shared_ptr<IOffersGlobalCoolDown> Create(const FeatureManager::FeatureHandler& handler) = 0;
};

// The cool-downs it creates share the same three services and differ only in their handler.
class OffersGlobalCoolDownFactory final : public IOffersGlobalCoolDownFactory {
public:
    OffersGlobalCoolDownFactory(std::shared_ptr<IOfferIsInCoolDownQuerier> querier,
                                std::shared_ptr<IOfferCoolDownTimeStampGetter> timeStampGetter,
                                std::shared_ptr<IOfferGlobalCoolDownReset> reset)
        : querier_(std::move(querier)), timeStampGetter_(std::move(timeStampGetter)),
          reset_(std::move(reset)) {}
    std::shared_ptr<IOffersGlobalCoolDown> Create(const FeatureManager::FeatureHandler& handler) override {
        return std::make_shared<OffersGlobalCoolDown>(handler, querier_, timeStampGetter_, reset_);
    }

private:
    std::shared_ptr<IOfferIsInCoolDownQuerier> querier_;
    std::shared_ptr<IOfferCoolDownTimeStampGetter> timeStampGetter_;
    std::shared_ptr<IOfferGlobalCoolDownReset> reset_;
};

class IOffersGlobalCoolDownRegistry {
public:
    virtual ~IOffersGlobalCoolDownRegistry() = default;
    virtual void Register(const FeatureManager::FeatureHandler& handler) = 0;
    // A never-cooling one for an unknown type.
    virtual std::shared_ptr<IOffersGlobalCoolDown> Get(const std::string& featureType) = 0;
};

// Keeps one cool-down per feature type, so features of the same type are held back together.
class OffersGlobalCoolDownRegistry final : public IOffersGlobalCoolDownRegistry {
public:
    explicit OffersGlobalCoolDownRegistry(std::shared_ptr<IOffersGlobalCoolDownFactory> factory)
        : factory_(std::move(factory)) {}
    // A null handler is ignored. Register a type before asking for it, or Get answers with one
    // that never cools down.
    void Register(const FeatureManager::FeatureHandler& handler) override;
    std::shared_ptr<IOffersGlobalCoolDown> Get(const std::string& featureType) override;

private:
    std::shared_ptr<IOffersGlobalCoolDownFactory> factory_;
    // Keyed by the handler's FeatureType(). Entries stay for the life of the registry.
    std::map<std::string, std::shared_ptr<IOffersGlobalCoolDown>> coolDowns_;
};

// The farthest unlocked level, counted from 1.
class ICurrentLevelProvider {
public:
    virtual ~ICurrentLevelProvider() = default;
    virtual std::int32_t Value() = 0;
};

// Stands in when the activation factory is given no level provider.
class DefaultCurrentLevelProvider final : public ICurrentLevelProvider {
public:
    // Below the first level, so an offer that requires level 1 is refused, while one that requires
    // 0 passes the level check.
    std::int32_t Value() override { return 0; }
};

} // namespace KorvaneModules::Offers
