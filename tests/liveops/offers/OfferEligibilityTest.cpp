/*
 * Checks the rules that decide whether an offer may activate: bucket capacity and choice, the
 * global cooldown, player level and the limit on personalised offers. Bucket and cooldown rules
 * are tested directly on their registries, the others through a composite querier that asks its
 * conditions in order and stops at the first refusal. Queriers read the fixture's configuration,
 * level and activated offers at the time of the call, so changing these changes the answers of an
 * existing chain. The bucket registry is handed over when a chain is built, so a replaced registry
 * needs a new chain.
 */
#include "tests/liveops/offers/OffersFixture.h"

#include <gtest/gtest.h>
#include <limits>

namespace OfferEligibilityTest {

namespace {

using namespace OffersTesting;

class OfferEligibilityTest : public OffersFixture {
protected:
    // Bucket conditions that match offers by id prefix.
    struct ByPrefix final : IOfferBucketConditions {
        explicit ByPrefix(std::string p) : prefix(std::move(p)) {}
        bool MatchesConditions(IOfferBase& offer) override {
            // Searching backwards from position 0 can match at the very start alone, which makes
            // this a starts-with test. An empty prefix matches any offer.
            return offer.FeatureInstanceId().rfind(prefix, 0) == 0;
        }
        std::string prefix;
    };
    // The bucket is returned unregistered; a test that wants it considered for offers has to
    // register it itself.
    std::shared_ptr<OfferBucket> Bucket(const std::string& id, const std::string& prefix,
                                        std::int32_t capacity, bool enabled = true) {
        BucketConfig config;
        config.BucketIdentifier = id;
        config.MaxCapacity = capacity;
        config.Enabled = enabled;
        return std::make_shared<OfferBucket>(std::make_shared<ByPrefix>(prefix), config);
    }
    // Each call builds a fresh chain over the current bucket registry. That matters for event
    // counts, because a chain remembers which offers it has already reported.
    std::shared_ptr<IOfferActivationQuerier> Chain() {
        return OfferActivationQuerierCompositeFactory(level, config, Offers().offerBucketRegistry,
                                                      Offers().analyticsReporter)
            .Create(Offers().availableOffers);
    }
    // Counts over all events recorded so far, so repeated checks in one test see running totals.
    int Count(const std::string& name) const {
        const auto names = OfferEvents();
        return static_cast<int>(std::count(names.begin(), names.end(), name));
    }
};

TEST_F(OfferEligibilityTest, BucketCapacityAndChoice) {
    auto& registry = *Offers().offerBucketRegistry;
    // Neither id is listed with the provider; the bucket conditions used here look at nothing but
    // the id.
    const auto a = Offer("a_1");
    const auto b = Offer("b_1");
    // No buckets: all in "Default", whatever the configuration says.
    offersConfig->BucketsConfig->RunOffersWithoutBucket = false;
    EXPECT_EQ(registry.GetBucketForOffer(*a)->Identifier(), "Default");
    EXPECT_FALSE(registry.GetBucketForOffer(*a)->HasReachedMaxCapacity());

    struct Case {
        std::int32_t capacity;
        int registered;
        bool full;
    };
    // A capacity of -1 means no limit and 0 is full before anything is registered. Otherwise a
    // bucket is full once the count reaches the capacity, as 2 of 2 shows against 1 of 2.
    for (const Case c : std::vector<Case>{{-1, 50, false}, {0, 0, true}, {2, 1, false}, {2, 2, true}}) {
        auto bucket = Bucket("b", "", c.capacity);
        for (int i = 0; i < c.registered; ++i)
            bucket->RegisterOffer(Offer("x" + std::to_string(i)));
        EXPECT_EQ(bucket->HasReachedMaxCapacity(), c.full) << c.capacity << " " << c.registered;
    }

    auto main = Bucket("main", "a_", 2);
    registry.Register(main);
    registry.Register(main);
    registry.Register(Bucket("off", "b_", 2, false));
    // The common bucket, "main" and "off" make three: the second registration of "main" is
    // ignored, and a disabled bucket is still listed although no offer is assigned to it.
    EXPECT_EQ(registry.GetAllBuckets().size(), 3u);
    EXPECT_EQ(registry.GetBucketForOffer(*a), main);
    // b matches only a disabled bucket.
    EXPECT_EQ(registry.GetBucketForOffer(*b)->Identifier(), "NullBucket");
    // With other buckets registered, this switch decides where an unmatched offer goes: to
    // "Default" when set, to "NullBucket" when not.
    offersConfig->BucketsConfig->RunOffersWithoutBucket = true;
    EXPECT_EQ(registry.GetBucketForOffer(*b)->Identifier(), "Default");

    main->RegisterOffer(a);
    // Registering the same offer twice takes up one place, and unregistering an unknown id does
    // nothing.
    main->RegisterOffer(a);
    EXPECT_EQ(main->CountedOffers().size(), 1u);
    main->UnregisterOffer("nobody");
    main->UnregisterOffer("a_1");
    EXPECT_TRUE(main->CountedOffers().empty());
}

TEST_F(OfferEligibilityTest, CoolDownRunsThroughItsLastSecond) {
    offersConfig->GlobalCooldown = 60;
    auto coolDown = Offers().offersGlobalCoolDownRegistry->Get("offer");
    const std::int32_t t = clock->now;
    // Reset stamps the current time. With a length of 60 the offer type is still cooling at
    // exactly +60 and is free at +61.
    coolDown->Reset();
    EXPECT_EQ(coolDown->GetCoolDownTimeStamp(), t);
    for (const auto& [at, cooling] :
         std::vector<std::pair<std::int32_t, bool>>{{0, true}, {60, true}, {61, false}}) {
        clock->now = t + at;
        EXPECT_EQ(coolDown->IsCoolingDown(), cooling) << at;
    }
    // A stamp near the 32-bit end plus the length is summed in 64 bits.
    TypeData()->GlobalCooldownTimestamp = std::numeric_limits<std::int32_t>::max() - 10;
    clock->now = std::numeric_limits<std::int32_t>::max();
    EXPECT_TRUE(coolDown->IsCoolingDown());
    // Unknown types never cool down.
    EXPECT_FALSE(Offers().offersGlobalCoolDownRegistry->Get("other")->IsCoolingDown());
    EXPECT_EQ(Offers().offersGlobalCoolDownRegistry->Get("other")->GetCoolDownTimeStamp(), 0);
}

TEST_F(OfferEligibilityTest, TheChainStopsAtTheFirstVeto) {
    ListOffer("plain", OneCoinTier(), clock->now - 10, clock->now + 3600);
    // Inserts the key at offset 14 and overwrites nothing, so the test depends on the exact start
    // of the text from Meta. An opening {"overview": { is 14 characters long, which puts the key
    // inside that object. The check of GetLevelRequired below confirms it landed there.
    ListOffer("high", Meta("OneOffer", {Tier("g", 1, "1")}).replace(14, 0, R"("levelRequired": 20, )"),
              clock->now - 10, clock->now + 3600);
    // Capacity 0 with an empty prefix: this bucket takes any offer and is full from the start.
    auto zero = Bucket("zero", "", 0);
    Offers().offerBucketRegistry->Register(zero);
    auto chain = Chain();
    const auto plain = Offer("plain");
    const auto high = Offer("high");
    EXPECT_EQ(high->GetLevelRequired(), 20);

    // Below the required level: vetoed before the bucket is asked, so nothing is reported.
    EXPECT_FALSE(chain->CanActivate(*high));
    EXPECT_EQ(Count("specialOfferLimitReached"), 0);
    // The full bucket vetoes and reports once per offer for this chain.
    EXPECT_FALSE(chain->CanActivate(*plain));
    EXPECT_FALSE(chain->CanActivate(*plain));
    EXPECT_EQ(Count("specialOfferLimitReached"), 1);
    // A second chain (another selector) reports again.
    EXPECT_FALSE(Chain()->CanActivate(*plain));
    EXPECT_EQ(Count("specialOfferLimitReached"), 2);

    // Levels: the required one, then the configured minimum.
    level->level = 20;
    // A new registry with just the common bucket removes the full one from the picture, leaving
    // level as the remaining hurdle. The earlier chain was given the old registry, hence the new
    // one below.
    Offers().offerBucketRegistry =
        std::make_shared<OfferBucketRegistry>(OfferBucketRegistry::CreateCommonBucket(), config);
    auto open = OfferActivationQuerierCompositeFactory(level, config, Offers().offerBucketRegistry,
                                                       Offers().analyticsReporter)
                    .Create(Offers().availableOffers);
    // Level 20 meets a requirement of 20, so the comparison is inclusive.
    EXPECT_TRUE(open->CanActivate(*high));
    // The same chain picks up the new minimum. "plain" was listed without a required level, so the
    // refusal at level 20 comes from the minimum of 21.
    offersConfig->MinimumLevel = 21;
    EXPECT_FALSE(open->CanActivate(*plain));
    // Without a game level provider the level is 0.
    offersConfig->MinimumLevel = 1;
    auto defaults = OfferActivationQuerierCompositeFactory(nullptr, config, Offers().offerBucketRegistry,
                                                           Offers().analyticsReporter)
                        .Create(Offers().availableOffers);
    EXPECT_FALSE(defaults->CanActivate(*plain));
}

TEST_F(OfferEligibilityTest, RejectedWhenNoBucketTakesTheOffer) {
    ListOffer("lonely", OneCoinTier(), clock->now - 10, clock->now + 3600);
    offersConfig->BucketsConfig->RunOffersWithoutBucket = false;
    // The registered bucket wants ids starting with "zzz" and the fallback is off, so the offer
    // has no bucket. That is reported as a rejection, once per chain, and not as a reached limit.
    Offers().offerBucketRegistry->Register(Bucket("elsewhere", "zzz", 5));
    auto chain = Chain();
    const auto lonely = Offer("lonely");
    EXPECT_FALSE(chain->CanActivate(*lonely));
    EXPECT_FALSE(chain->CanActivate(*lonely));
    EXPECT_EQ(Count("specialOfferRejected"), 1);
    EXPECT_EQ(Count("specialOfferLimitReached"), 0);
}

TEST_F(OfferEligibilityTest, OnePersonalisedOfferAtATime) {
    ListOffer("smartoffer_a", OneCoinTier(), clock->now - 10, clock->now + 3600);
    ListOffer("smartoffer_b", OneCoinTier(), clock->now - 10, clock->now + 3600);
    auto chain = Chain();
    const auto a = Offer("smartoffer_a");
    const auto b = Offer("smartoffer_b");
    // The leading "smartoffer" marks both offers as personalised. The second one is allowed as
    // long as the first is not active.
    EXPECT_TRUE(chain->CanActivate(*b));
    Offers().offerActivation->EnsureOfferIsActivated(a);
    EXPECT_FALSE(chain->CanActivate(*a)) << "already activated";
    EXPECT_FALSE(chain->CanActivate(*b));
    Offers().offerActivation->DeactivateOffer("smartoffer_a", DeactivationReason::Expiration);
    // The same chain changes its answer as the first offer comes and goes, so the rule must look
    // at the activated offers on each call and not keep an earlier result.
    EXPECT_TRUE(chain->CanActivate(*b));
}

} // namespace

} // namespace OfferEligibilityTest
