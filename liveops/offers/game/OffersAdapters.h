/*
 * Declares the adapters through which the offers reach the game, each holding shared pointers to
 * the services it needs and implementing an interface owned by the offers or their views. The
 * adapters composer creates them and publishes them as public fields typed by interface, so users
 * depend on the interface and not on the adapter. The second composer takes the first as its
 * constructor argument, which ties the two together. The refresher is the one adapter that pushes:
 * it raises a signal on a screen change, while the rest answer when asked.
 */
#pragma once

#include "base/reflection/Forward.h"
#include "core/di/SystemComposition.h"
#include "core/fullscreen/IFullScreenManager.h"
#include "economy/deferred_purchases/DeferredPurchasesViews.h"
#include "liveops/offers/FinalPrizes.h"
#include "liveops/offers/OfferActivationEvents.h"
#include "liveops/offers/OfferEligibility.h"
#include "liveops/offers/OfferPurchase.h"
#include "liveops/offers/OfferValidation.h"
#include "liveops/offers/OffersHandler.h"
#include "liveops/offers/canvas/OfferViews.h"
#include "platform/engine/core/Signal.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Client::InventoryItems {
// The services below are only forward declared because the header merely stores and moves shared
// pointers to them, which an incomplete type allows. Code that calls into them belongs in the
// source file, where their full headers are included.
class IInventoryItemDataProvider;
}
namespace KorvaneModules::Items {
class IItems;
}
namespace KorvaneModules::SharedViewControllers {
class ISharedViewControllersFactory;
}
namespace KorvaneModules::InventoryItems {
class IInventoryItems;
}
namespace KorvaneModules::MainLevelsProgression {
class IMainLevelsProgression;
}
namespace KorvaneModules::Prize3DModelPresentation {
class IPrizeAssetProviderRegistry;
}

// The game's side of the offers: thin adapters onto its inventory, its level progression and its
// full-screen manager, and the composers that put the game's offer pieces into the container.
namespace Client::Offers {

// Turns the item name used by an offer into the inventory's own item id.
class InventoryOfferItemResolver final : public KorvaneModules::Offers::IOfferItemResolver {
public:
    explicit InventoryOfferItemResolver(
        std::shared_ptr<Client::InventoryItems::IInventoryItemDataProvider> items)
        : items_(std::move(items)) {}
    // Empty for an item the database does not hold.
    std::string ResolveInventoryItemId(const std::string& itemName) override;

private:
    std::shared_ptr<Client::InventoryItems::IInventoryItemDataProvider> items_;
};

// Lets the offers create a coin purchase without knowing the shop's concrete purchase class. It
// has no state, so one instance can serve every offer.
class CoinPurchaseFactory final : public KorvaneModules::Offers::ICoinPurchaseFactory {
public:
    std::shared_ptr<const KorvaneModules::Purchasing::Purchase>
    Create(std::int32_t coinPrice,
           std::shared_ptr<KorvaneModules::GameItems::GameItemsPackage> rewards) override;
};

// Only the inventory's coin is the coin; an inventory item's room is its limit less what is held.
class InventoryOfferItemQuerier final : public KorvaneModules::Offers::IOfferItemQuerier {
public:
    // What stops the offer, with the numbers: a pack of three lives is refused at four of five
    // as at five, and the player is told when it can be bought.
    static constexpr const char* LivesFullHeader = "Your lives are full";
    // The one argument, the pack's size, fills both places: a pack of 3 asks the player to return
    // when 3 lives are missing.
    static constexpr const char* LivesFullMessage =
        "This offer gives {0} lives. Come back for it when {0} lives are missing.";
    // The singular has a header of its own, without a placeholder, as the general one would read
    // "1 more lives".
    static constexpr const char* LivesRoomHeaderOne = "Room for 1 more life";
    static constexpr const char* LivesRoomHeader = "Room for {0} more lives";
    // The arguments are, in order, the lives in the pack, the lives held and the limit. Their
    // order in SayNoRoomFor must follow any change here.
    static constexpr const char* LivesRoomMessage =
        "This offer gives {0} lives and you have {1} of {2}. Come back for it when {0} lives are missing.";
    static constexpr const char* NoRoomHeader = "No room for it now";
    static constexpr const char* NoRoomMessage =
        "You hold as many as you can. Use some, then come back for this offer.";
    // The first argument is what the offer gives and the second the room left, for instance 5 and
    // 2. It is used only when some room remains.
    static constexpr const char* SomeRoomMessage =
        "This offer gives {0} and you have room for {1} more. Use some, then come back for this offer.";
    static constexpr const char* NoRoomButton = "OK";

    // The services are optional. Without the items or the inventory, RoomFor leaves the answer to
    // the base interface; without the dialogs, SayNoRoomFor ends at once and shows nothing. IsCoin
    // needs none of them.
    InventoryOfferItemQuerier(
        std::shared_ptr<KorvaneModules::Items::IItems> items = nullptr,
        std::shared_ptr<KorvaneModules::InventoryItems::IInventoryItems> inventory = nullptr,
        std::shared_ptr<KorvaneModules::SharedViewControllers::ISharedViewControllersFactory> dialogs =
            nullptr)
        : items_(std::move(items)), inventory_(std::move(inventory)), dialogs_(std::move(dialogs)) {}
    bool IsCoin(const KorvaneModules::GameItems::GameItemId& itemId) override;
    // Counts how many more units fit, and is never negative for an item whose limit is applied
    // here.
    std::int64_t RoomFor(const KorvaneModules::GameItems::GameItemId& itemId) override;
    // The wanted amount is used only in the text; this routine does not decide whether the
    // purchase is refused.
    Fibers::Routine SayNoRoomFor(KorvaneModules::GameItems::GameItemId itemId, std::int64_t wanted) override;

private:
    std::shared_ptr<KorvaneModules::Items::IItems> items_;
    std::shared_ptr<KorvaneModules::InventoryItems::IInventoryItems> inventory_;
    std::shared_ptr<KorvaneModules::SharedViewControllers::ISharedViewControllersFactory> dialogs_;
};

// The cards' services: the item's inventory icon and duration flag (none and false for an item the
// inventory does not list), the coin as primary currency, the toolkit's shorthand durations.
// The offer cards and the shop's deferred-purchase view share it.
class InventoryRewardSpriteProvider final
    : public KorvaneModules::OffersForCanvas::IRewardSpriteProvider,
      public KorvaneModules::DeferredPurchases::IDeferredRewardSpriteProvider {
public:
    explicit InventoryRewardSpriteProvider(
        std::shared_ptr<Client::InventoryItems::IInventoryItemDataProvider> items)
        : items_(std::move(items)) {}
    // The two overloads differ only in the reward type: an offer reward may lack its item id,
    // while a reward line's id is used directly. Both end in the same icon lookup.
    std::shared_ptr<Engine::Sprite>
    GetSpriteForReward(const KorvaneModules::Offers::OfferReward& reward) override;
    std::shared_ptr<Engine::Sprite>
    GetSpriteForReward(const KorvaneModules::DeferredPurchases::RewardLine& reward) override;

private:
    std::shared_ptr<Client::InventoryItems::IInventoryItemDataProvider> items_;
};

// Tells the cards whether an item's amount is to be shown as a duration instead of a count.
class InventoryItemDataProviderForOffers final
    : public KorvaneModules::OffersForCanvas::IInventoryItemDataProviderForOffers {
public:
    explicit InventoryItemDataProviderForOffers(
        std::shared_ptr<Client::InventoryItems::IInventoryItemDataProvider> items)
        : items_(std::move(items)) {}
    bool IsTimeFormatted(const std::string& itemId) override;

private:
    std::shared_ptr<Client::InventoryItems::IInventoryItemDataProvider> items_;
};

// Puts a static formatting function behind an interface, so the views need not depend on the
// toolkit directly.
class TimeFormattingUtilityForOffers final
    : public KorvaneModules::OffersForCanvas::ITimeFormattingUtilityForOffers {
public:
    std::string GetShorthandTimeWithNoZeroValues(std::int32_t seconds) override;
};

class PrimaryCurrencyIdProvider final : public KorvaneModules::OffersForCanvas::IPrimaryCurrencyIdProvider {
public:
    // The bare item name, without its domain. It is the same name that
    // InventoryOfferItemQuerier::IsCoin compares, so the two must change together.
    std::string Value() override { return "Coin"; }
};

// Reads the level on every call, so a level gained during the session is seen without a refresh.
class CurrentLevelProviderFromMainLevelProgression final
    : public KorvaneModules::Offers::ICurrentLevelProvider {
public:
    explicit CurrentLevelProviderFromMainLevelProgression(
        std::shared_ptr<KorvaneModules::MainLevelsProgression::IMainLevelsProgression> progression)
        : progression_(std::move(progression)) {}
    std::int32_t Value() override;

private:
    std::shared_ptr<KorvaneModules::MainLevelsProgression::IMainLevelsProgression> progression_;
};

// Asks the game's prize providers on every call; a prize none of them supports is not available.
class PrizeAssetProviderForOffers final : public KorvaneModules::Offers::IPrizeAssetProviderForOffers {
public:
    explicit PrizeAssetProviderForOffers(
        std::shared_ptr<KorvaneModules::Prize3DModelPresentation::IPrizeAssetProviderRegistry> prizes)
        : prizes_(std::move(prizes)) {}
    // The three checks are separate questions: a prize may be supported while its assets are not
    // yet on the device. Each gives false when no provider is found.
    bool IsPrizeSupported(const std::string& prizeAssetIdentifier) override;
    bool IsPrizeAlreadyUnlocked(const std::string& prizeAssetIdentifier) override;
    bool ArePrizeAssetsAvailable(const std::string& prizeAssetIdentifier) override;
    // Empty when no provider is found for the identifier.
    std::string GetPrizeAnimationName(const std::string& prizeAssetIdentifier) override;

private:
    std::shared_ptr<KorvaneModules::Prize3DModelPresentation::IPrizeAssetProviderRegistry> prizes_;
};

// The one adapter, whatever the identifier.
class PrizeAssetProviderRegistryForOffers final
    : public KorvaneModules::Offers::IPrizeAssetProviderRegistryForOffers {
public:
    explicit PrizeAssetProviderRegistryForOffers(
        std::shared_ptr<KorvaneModules::Offers::IPrizeAssetProviderForOffers> provider)
        : provider_(std::move(provider)) {}
    // The identifier is ignored because the adapter looks it up itself on every call. A result
    // from here therefore does not mean that the prize is supported; IsPrizeSupported tells that.
    std::shared_ptr<KorvaneModules::Offers::IPrizeAssetProviderForOffers> Get(const std::string&) override {
        return provider_;
    }

private:
    std::shared_ptr<KorvaneModules::Offers::IPrizeAssetProviderForOffers> provider_;
};

// Once per full-screen change, while the screen is covered: the invalid offers are checked again.
class InvalidOffersRefresher final : public KorvaneModules::Offers::IInvalidOffersRefresher {
public:
    // Registers a hook that refers to this object, so an instance belongs behind a shared pointer
    // and must not be copied.
    explicit InvalidOffersRefresher(
        std::shared_ptr<KorvaneModules::PuzzleGames::GameCore::IFullScreenManager> fullScreen);
    ~InvalidOffersRefresher() override;
    // The signal is a member, so the reference is valid only as long as the refresher lives.
    Engine::Signal<>& Refresh() override { return refresh_; }

private:
    // A coroutine because the mid-change hook expects a routine; it raises the signal once and
    // finishes.
    Fibers::Routine RefreshAtMidChange();

    // Kept for the object's whole life so that the destructor can still reach the manager to
    // unregister.
    std::shared_ptr<KorvaneModules::PuzzleGames::GameCore::IFullScreenManager> fullScreen_;
    Engine::Signal<> refresh_;
};

// Its work is done once the constructor ends: from then on it only keeps the adapters alive and
// offers them as fields. A further adapter needs a field here, its creation in the constructor and
// an entry in RegisterOffersClientTypes.
class OffersAdaptersClientSystemComposer final : public KorvaneModules::SystemComposition::ISystemComposer {
public:
    // Only the dialogs may be left out of the call. The adapters accept null for the other
    // services too, with the fallback answers described at each.
    OffersAdaptersClientSystemComposer(
        std::shared_ptr<Client::InventoryItems::IInventoryItemDataProvider> itemDataProvider,
        std::shared_ptr<KorvaneModules::MainLevelsProgression::IMainLevelsProgression> mainLevelsProgression,
        std::shared_ptr<KorvaneModules::Prize3DModelPresentation::IPrizeAssetProviderRegistry>
            prizeAssetProviderRegistry,
        std::shared_ptr<KorvaneModules::PuzzleGames::GameCore::IFullScreenManager> fullScreenManager,
        std::shared_ptr<KorvaneModules::Items::IItems> items,
        std::shared_ptr<KorvaneModules::InventoryItems::IInventoryItems> inventoryItems,
        std::shared_ptr<KorvaneModules::SharedViewControllers::ISharedViewControllersFactory> dialogs =
            nullptr);

    std::shared_ptr<KorvaneModules::Offers::IOfferItemResolver> offerItemResolver;
    std::shared_ptr<KorvaneModules::Offers::ICoinPurchaseFactory> coinPurchaseFactory;
    std::shared_ptr<KorvaneModules::Offers::IOfferItemQuerier> offerItemQuerier;
    std::shared_ptr<KorvaneModules::Offers::IOfferMetaDataUpgrader> offerMetaDataUpgrader;
    std::shared_ptr<KorvaneModules::Offers::ICurrentLevelProvider> currentLevelProvider;
    std::shared_ptr<KorvaneModules::Offers::IPrizeAssetProviderRegistryForOffers>
        prizeAssetProviderRegistryForOffers;
    std::shared_ptr<KorvaneModules::Offers::IInvalidOffersRefresher> invalidOffersRefresher;
    // Set in the initialiser list, before the constructor body derives
    // deferredRewardSpriteProvider from it; the order matters because the second is a cast of the
    // first.
    std::shared_ptr<KorvaneModules::OffersForCanvas::IRewardSpriteProvider> rewardSpriteProvider;
    // The same object as rewardSpriteProvider.
    std::shared_ptr<KorvaneModules::DeferredPurchases::IDeferredRewardSpriteProvider>
        deferredRewardSpriteProvider;
    std::shared_ptr<KorvaneModules::OffersForCanvas::IInventoryItemDataProviderForOffers>
        inventoryItemDataProviderForOffers;
    std::shared_ptr<KorvaneModules::OffersForCanvas::ITimeFormattingUtilityForOffers>
        timeFormattingUtilityForOffers;
    std::shared_ptr<KorvaneModules::OffersForCanvas::IPrimaryCurrencyIdProvider> primaryCurrencyIdProvider;
};

// Composing it composes the game's offer pieces.
class OffersClientSystemComposer final : public KorvaneModules::SystemComposition::ISystemComposer {
public:
    // The argument is not stored or used. Its type alone states the dependency, so removing the
    // parameter would also remove the link to the adapters composer.
    explicit OffersClientSystemComposer(std::shared_ptr<OffersAdaptersClientSystemComposer> adapters) {
        (void)adapters;
    }
};

// Registers both composers; the offers module names this function in its OffersClient group.
void RegisterOffersClientTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry);

} // namespace Client::Offers
