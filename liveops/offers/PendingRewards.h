/*
 * Puts one store of owed rewards behind four narrow interfaces, so code that records, reads, hands
 * out or merely asks sees just the call it needs. PendingRewards implements all four on top of the
 * offers type data, with an identifier builder and an items distributor passed in as separate
 * parts. The collector works before the store: it turns a feature instance id into the sub-offers
 * owed, each of which can be paired with that id for Register. Reading and consuming are separate
 * calls, so whoever wants to show the items must take them with Get before Consume clears the
 * list.
 */
#pragma once

#include "liveops/offers/OfferInterfaces.h"

#include <memory>
#include <string>
#include <vector>

namespace Korvane {
// A forward declaration is enough while this header just holds a shared_ptr to the type; code that
// calls into it needs the full definition.
class IUserSettings;
}
namespace KorvaneModules::Purchasing {
class IShop;
}

// Free tiers still owed when an offer ends, kept in the offers type data until claimed.
namespace KorvaneModules::Offers {

class IPendingRewardsRegistrar {
public:
    // Both parts go into the identifier, so the same tier in two runs of an offer stays two
    // entries: analytics id "t1" gives "a-t1" for instance "a" and "b-t1" for instance "b".
    struct Data {
        std::string featureInstanceId;
        SubOfferPtr subOffer;
    };
    virtual ~IPendingRewardsRegistrar() = default;
    virtual void Register(const Data& data) = 0;
};

class IPendingRewardsGetter {
public:
    virtual ~IPendingRewardsGetter() = default;
    // Returned by value, so the caller's record outlives the clearing of the list;
    // PendingRewardsFlow relies on this to show items that were already consumed.
    virtual RegisteredPendingRewardsDTO Get() = 0;
};

class IPendingRewardsConsumer {
public:
    virtual ~IPendingRewardsConsumer() = default;
    // Gives nothing back, so a caller can't learn from it what was handed out.
    virtual void Consume() = 0;
};

class IPendingRewardsQuerier {
public:
    virtual ~IPendingRewardsQuerier() = default;
    virtual bool HasPendingRewards() = 0;
};

class IPendingRewardIdentifierBuilder {
public:
    virtual ~IPendingRewardIdentifierBuilder() = default;
    virtual std::string Build(const IPendingRewardsRegistrar::Data& data) = 0;
};

// "<feature instance id>-<analytics id>": one tier is never registered twice.
class PendingRewardIdentifierBuilder final : public IPendingRewardIdentifierBuilder {
public:
    std::string Build(const IPendingRewardsRegistrar::Data& data) override;
};

class IPendingRewardsItemsDistributor {
public:
    virtual ~IPendingRewardsItemsDistributor() = default;
    virtual void Distribute(const RegisteredPendingRewardsDTO& pendingRewards) = 0;
};

class PendingRewardsItemsDistributor final : public IPendingRewardsItemsDistributor {
public:
    explicit PendingRewardsItemsDistributor(std::shared_ptr<Purchasing::IShop> shop)
        : shop_(std::move(shop)) {}
    void Distribute(const RegisteredPendingRewardsDTO& pendingRewards) override;

private:
    std::shared_ptr<Purchasing::IShop> shop_;
};

// One object answers for all four roles, so a Register through one interface and a query through
// another work on the same type data.
class PendingRewards final : public IPendingRewardsRegistrar,
                             public IPendingRewardsGetter,
                             public IPendingRewardsConsumer,
                             public IPendingRewardsQuerier {
public:
    PendingRewards(std::shared_ptr<IFeatureCustomDataRetriever> typeData,
                   std::shared_ptr<Korvane::IUserSettings> userSettings,
                   std::shared_ptr<IPendingRewardIdentifierBuilder> identifierBuilder,
                   std::shared_ptr<IPendingRewardsItemsDistributor> distributor)
        : typeData_(std::move(typeData)), userSettings_(std::move(userSettings)),
          identifierBuilder_(std::move(identifierBuilder)), distributor_(std::move(distributor)) {}

    void Register(const Data& data) override;
    RegisteredPendingRewardsDTO Get() override;
    // Clears the list and saves even when there was nothing to give.
    void Consume() override;
    bool HasPendingRewards() override;

private:
    std::shared_ptr<IFeatureCustomDataRetriever> typeData_;
    std::shared_ptr<Korvane::IUserSettings> userSettings_;
    std::shared_ptr<IPendingRewardIdentifierBuilder> identifierBuilder_;
    std::shared_ptr<IPendingRewardsItemsDistributor> distributor_;
};

class IOfferPendingRewardsAggregate {
public:
    virtual ~IOfferPendingRewardsAggregate() = default;
    // The method shares its name with the class and hides it in this scope, hence the qualified
    // Offers::PendingRewards in the signatures.
    virtual const std::shared_ptr<Offers::PendingRewards>& PendingRewards() const = 0;
    virtual void SetPendingRewards(std::shared_ptr<Offers::PendingRewards> pendingRewards) = 0;
};

// Starts out empty: PendingRewards() returns a null pointer until SetPendingRewards has run. The
// getter returns a reference to the member, so a later set also changes what a kept reference
// sees; copy the pointer to hold on to the earlier store.
class OfferPendingRewardsAggregate final : public IOfferPendingRewardsAggregate {
public:
    const std::shared_ptr<Offers::PendingRewards>& PendingRewards() const override { return pendingRewards_; }
    void SetPendingRewards(std::shared_ptr<Offers::PendingRewards> pendingRewards) override {
        pendingRewards_ = std::move(pendingRewards);
    }

private:
    std::shared_ptr<Offers::PendingRewards> pendingRewards_;
};

class IPendingClaimableOffersCollector {
public:
    virtual ~IPendingClaimableOffersCollector() = default;
    virtual std::vector<SubOfferPtr> Collect(const std::string& featureInstanceId) = 0;
};

// Free tiers are owed only to a player who bought something in the offer.
class PendingClaimableOffersCollector final : public IPendingClaimableOffersCollector {
public:
    explicit PendingClaimableOffersCollector(std::shared_ptr<IOfferFactory> factory)
        : factory_(std::move(factory)) {}
    std::vector<SubOfferPtr> Collect(const std::string& featureInstanceId) override;

private:
    std::shared_ptr<IOfferFactory> factory_;
};

} // namespace KorvaneModules::Offers
