/*
 * Connects the interfaces the offers ask for to the game's inventory, shop, level progression,
 * prize providers and full-screen manager. The adapters query those services at the moment of the
 * call and keep no results, so an answer is as fresh as the service behind it. Where a service
 * pointer is null they fall back to a neutral answer such as zero, false, an empty string or no
 * sprite. The adapters composer builds them all and holds them as fields, and the registration at
 * the end describes both composers, their constructors and those fields to the type registry.
 */
#include "liveops/offers/game/OffersAdapters.h"

#include "base/reflection/AssemblyFilter.h"
#include "base/reflection/TypeRegistry.h"
#include "core/localization/L.h"
#include "economy/items/catalogue/InventoryItemCatalogue.h"
#include "economy/items/inventory/InventoryInterfaces.h"
#include "economy/items/items_service/IItems.h"
#include "economy/rewards/prize_presentation/PrizeInterfaces.h"
#include "economy/shop/ShopClientRecords.h"
#include "foundation/shared_view_controllers/SharedViewControllers.h"
#include "levels/main_progression/MainLevelsProgression.h"
#include "platform/system/Format.h"
#include "ui/timers/TimeFormattingUtility.h"

#include <algorithm>
#include <limits>

namespace OffersCore = KorvaneModules::Offers;

namespace Client::Offers {

using namespace KorvaneModules;
using PuzzleGames::GameCore::ChangeInfo;
using PuzzleGames::GameCore::Hook;

// Without a data provider the answer is an empty string, the same as for an unknown item, so a
// caller cannot tell the two apart.
std::string InventoryOfferItemResolver::ResolveInventoryItemId(const std::string& itemName) {
    return items_ ? items_->GetItemData(itemName).ItemId : std::string();
}

// The rewards package is shared, not cloned: the purchase keeps the caller's object. The result
// points to const, so its holder cannot alter the purchase through it.
std::shared_ptr<const Purchasing::Purchase>
CoinPurchaseFactory::Create(std::int32_t coinPrice, std::shared_ptr<GameItems::GameItemsPackage> rewards) {
    return std::make_shared<Client::ShopClient::CoinPurchase>(coinPrice, std::move(rewards));
}

// Domain and name must both match, so an item called Coin in another domain is not the coin.
bool InventoryOfferItemQuerier::IsCoin(const GameItems::GameItemId& itemId) {
    return itemId == GameItems::GameItemId("Inventory", "Coin");
}

// Room is worked out here only for limited items of the inventory domain. Other domains, unlimited
// items and a querier without its services get the base interface's answer.
std::int64_t InventoryOfferItemQuerier::RoomFor(const GameItems::GameItemId& itemId) {
    // Unlimited periods add time, which has no ceiling.
    if (!items_ || !inventory_ || itemId.DomainName() != "Inventory" ||
        itemId.ItemName().ends_with(KorvaneModules::InventoryItems::InventorySuffixes::UNLIMITED))
        return IOfferItemQuerier::RoomFor(itemId);
    // The limit is asked by the bare item name, which is enough because the domain was checked
    // above; the amount held is asked by the full id.
    const std::int32_t limit = inventory_->GetMaxAllowedAmount(itemId.ItemName());
    // The largest 32-bit value means no limit. Without this test an unlimited item would be given
    // a finite room of that value less what is held.
    if (limit == std::numeric_limits<std::int32_t>::max()) return IOfferItemQuerier::RoomFor(itemId);
    // Held amounts can exceed the limit, so the result stops at zero: a limit of 5 with 4 held
    // gives 1, and with 7 held gives 0, not -2. The limit is widened first so that the subtraction
    // is done in 64 bits.
    return std::max<std::int64_t>(0, static_cast<std::int64_t>(limit) - items_->GetAmount(itemId));
}

// Chooses one of four texts by whether the item is lives and whether any room is left, then shows
// the dialog and waits until it is closed. It takes the id by value because a coroutine may still
// be suspended after the caller's own id is gone.
Fibers::Routine InventoryOfferItemQuerier::SayNoRoomFor(GameItems::GameItemId itemId, std::int64_t wanted) {
    if (!dialogs_) co_return;
    // Only the exact name counts as lives; a name with the unlimited suffix takes the general
    // texts.
    const bool lives = itemId.DomainName() == "Inventory" && itemId.ItemName() == "Life";
    // The room is asked again here, so the text follows the amount held now and not the one at the
    // time of the caller's check.
    const std::int64_t room = RoomFor(itemId);
    std::string header, message;
    if (lives && room <= 0) {
        header = ::L::Get(LivesFullHeader);
        message = System::Format(::L::Get(LivesFullMessage), wanted);
    } else if (lives) {
        // For a pack of 3 lives with 4 of 5 held, room is 1: the header is the singular one and
        // the message is filled with 3, 4 and 5.
        const std::int32_t held = items_ ? items_->GetAmount(itemId) : 0;
        const std::int32_t most = inventory_ ? inventory_->GetMaxAllowedAmount(itemId.ItemName()) : 0;
        header = room == 1 ? ::L::Get(LivesRoomHeaderOne) : System::Format(::L::Get(LivesRoomHeader), room);
        message = System::Format(::L::Get(LivesRoomMessage), wanted, held, most);
    } else if (room <= 0) {
        header = ::L::Get(NoRoomHeader);
        message = ::L::Get(NoRoomMessage);
    } else {
        header = ::L::Get(NoRoomHeader);
        message = System::Format(::L::Get(SomeRoomMessage), wanted, room);
    }
    auto dialog = dialogs_->CreateBasicDialogViewController();
    dialog->ShowView(header, message, NoRoomButton);
    // The result object is shared between this routine and the dialog's wait. Its content is not
    // read afterwards, since the dialog only informs and no choice follows from it.
    auto answer = std::make_shared<Fibers::EnumeratorResult<SharedViewControllers::BasicDialogResult>>();
    co_yield dialog->WaitForResultAndClose(answer);
}

// Zero stands for having no progression service.
std::int32_t CurrentLevelProviderFromMainLevelProgression::Value() {
    return progression_ ? progression_->CurrentLevelNumber() : 0;
}

// This and the three methods below work in two steps: the registry finds the provider for the
// identifier, then that provider answers for the same identifier. A missing registry or provider
// gives false, or an empty animation name.
bool PrizeAssetProviderForOffers::IsPrizeSupported(const std::string& prizeAssetIdentifier) {
    auto provider = prizes_ ? prizes_->Get(prizeAssetIdentifier) : nullptr;
    return provider && provider->IsPrizeSupported(prizeAssetIdentifier);
}

bool PrizeAssetProviderForOffers::IsPrizeAlreadyUnlocked(const std::string& prizeAssetIdentifier) {
    auto provider = prizes_ ? prizes_->Get(prizeAssetIdentifier) : nullptr;
    return provider && provider->IsPrizeAlreadyUnlocked(prizeAssetIdentifier);
}

bool PrizeAssetProviderForOffers::ArePrizeAssetsAvailable(const std::string& prizeAssetIdentifier) {
    auto provider = prizes_ ? prizes_->Get(prizeAssetIdentifier) : nullptr;
    return provider && provider->ArePrizeAssetsAvailable(prizeAssetIdentifier);
}

std::string PrizeAssetProviderForOffers::GetPrizeAnimationName(const std::string& prizeAssetIdentifier) {
    auto provider = prizes_ ? prizes_->Get(prizeAssetIdentifier) : nullptr;
    return provider ? provider->GetPrizeAnimationName(prizeAssetIdentifier) : std::string();
}

// The hook captures this, so the object must stay at one address and must be unregistered before
// it goes away; the destructor sees to that.
InvalidOffersRefresher::InvalidOffersRefresher(
    std::shared_ptr<PuzzleGames::GameCore::IFullScreenManager> fullScreen)
    : fullScreen_(std::move(fullScreen)) {
    // Without a full-screen manager the signal still exists and can be subscribed to, but nothing
    // here raises it.
    if (!fullScreen_) return;
    fullScreen_->MidChange().Register(
        Hook<ChangeInfo>(this, [this](ChangeInfo) { return RefreshAtMidChange(); }));
}

Fibers::Routine InvalidOffersRefresher::RefreshAtMidChange() {
    // Listeners are called, not awaited, so the screen change is not held back by work they start
    // and leave running.
    refresh_.Raise();
    co_return;
}

InvalidOffersRefresher::~InvalidOffersRefresher() {
    // This hook shares only its owner, this, with the one registered in the constructor. The empty
    // routine merely completes the hook and is not the one that was registered.
    if (fullScreen_)
        fullScreen_->MidChange().Unregister(
            Hook<ChangeInfo>(this, [](ChangeInfo) -> Fibers::Routine { co_return; }));
}

// The item data provider goes to three adapters and is therefore copied, while the other services
// are moved into the single adapter that uses them. Moving it in the first initialiser would leave
// the later two with null.
OffersAdaptersClientSystemComposer::OffersAdaptersClientSystemComposer(
    std::shared_ptr<Client::InventoryItems::IInventoryItemDataProvider> itemDataProvider,
    std::shared_ptr<MainLevelsProgression::IMainLevelsProgression> mainLevelsProgression,
    std::shared_ptr<Prize3DModelPresentation::IPrizeAssetProviderRegistry> prizeAssetProviderRegistry,
    std::shared_ptr<PuzzleGames::GameCore::IFullScreenManager> fullScreenManager,
    std::shared_ptr<Items::IItems> items,
    std::shared_ptr<KorvaneModules::InventoryItems::IInventoryItems> inventoryItems,
    std::shared_ptr<SharedViewControllers::ISharedViewControllersFactory> dialogs)
    : offerItemResolver(std::make_shared<InventoryOfferItemResolver>(itemDataProvider)),
      coinPurchaseFactory(std::make_shared<CoinPurchaseFactory>()),
      offerItemQuerier(std::make_shared<InventoryOfferItemQuerier>(
          std::move(items), std::move(inventoryItems), std::move(dialogs))),
      offerMetaDataUpgrader(std::make_shared<KorvaneModules::Offers::OfferMetaDataVersionUpgrader>()),
      currentLevelProvider(
          std::make_shared<CurrentLevelProviderFromMainLevelProgression>(std::move(mainLevelsProgression))),
      prizeAssetProviderRegistryForOffers(std::make_shared<PrizeAssetProviderRegistryForOffers>(
          std::make_shared<PrizeAssetProviderForOffers>(std::move(prizeAssetProviderRegistry)))),
      invalidOffersRefresher(std::make_shared<InvalidOffersRefresher>(std::move(fullScreenManager))),
      rewardSpriteProvider(std::make_shared<InventoryRewardSpriteProvider>(itemDataProvider)),
      inventoryItemDataProviderForOffers(
          std::make_shared<InventoryItemDataProviderForOffers>(itemDataProvider)),
      timeFormattingUtilityForOffers(std::make_shared<TimeFormattingUtilityForOffers>()),
      primaryCurrencyIdProvider(std::make_shared<PrimaryCurrencyIdProvider>()) {
    // The field holds the object as one interface, so it is cast back to the concrete class before
    // it can convert to the other. The static cast holds because the initialiser above created
    // exactly that class; giving the field another class means changing this line too.
    deferredRewardSpriteProvider =
        std::static_pointer_cast<InventoryRewardSpriteProvider>(rewardSpriteProvider);
}

std::shared_ptr<Engine::Sprite>
InventoryRewardSpriteProvider::GetSpriteForReward(const OffersCore::OfferReward& reward) {
    // A reward without an item id is looked up under the empty string.
    return items_ ? items_->GetItemData(reward.ItemId.value_or("")).ItemIcon : nullptr;
}

std::shared_ptr<Engine::Sprite> InventoryRewardSpriteProvider::GetSpriteForReward(
    const KorvaneModules::DeferredPurchases::RewardLine& reward) {
    return items_ ? items_->GetItemData(reward.ItemId).ItemIcon : nullptr;
}

bool InventoryItemDataProviderForOffers::IsTimeFormatted(const std::string& itemId) {
    return items_ && items_->GetItemData(itemId).IsTimeFormatted;
}

std::string TimeFormattingUtilityForOffers::GetShorthandTimeWithNoZeroValues(std::int32_t seconds) {
    return Code::GameUI::TimeFormattingUtility::GetShorthandTimeWithNoZeroValues(seconds);
}

// The strings are the names under which the types and fields are registered, so a renamed member
// does not rename its entry.
void RegisterOffersClientTypes(ReflectionUtilities::TypeRegistry& registry) {
    auto game = registry.Assembly(ReflectionUtilities::GameAssemblySimpleName);
    // The parameter names pair with the constructor's types by position: a new dependency needs a
    // type and a name at the same place in both lists. The field entries carry the adapters,
    // including the two that refer to one sprite provider.
    game.Class<OffersAdaptersClientSystemComposer>("Client.Offers.OffersAdaptersClientSystemComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<Client::InventoryItems::IInventoryItemDataProvider>,
                     std::shared_ptr<MainLevelsProgression::IMainLevelsProgression>,
                     std::shared_ptr<Prize3DModelPresentation::IPrizeAssetProviderRegistry>,
                     std::shared_ptr<PuzzleGames::GameCore::IFullScreenManager>,
                     std::shared_ptr<Items::IItems>,
                     std::shared_ptr<KorvaneModules::InventoryItems::IInventoryItems>,
                     std::shared_ptr<SharedViewControllers::ISharedViewControllersFactory>>(
            {.Parameters = {"itemDataProvider", "mainLevelsProgression", "prizeAssetProviderRegistry",
                            "fullScreenManager", "items", "inventoryItems", "sharedViewControllersFactory"}})
        .Field("offerItemResolver", &OffersAdaptersClientSystemComposer::offerItemResolver)
        .Field("coinPurchaseFactory", &OffersAdaptersClientSystemComposer::coinPurchaseFactory)
        .Field("offerItemQuerier", &OffersAdaptersClientSystemComposer::offerItemQuerier)
        .Field("offerMetaDataUpgrader", &OffersAdaptersClientSystemComposer::offerMetaDataUpgrader)
        .Field("currentLevelProvider", &OffersAdaptersClientSystemComposer::currentLevelProvider)
        .Field("prizeAssetProviderRegistryForOffers",
               &OffersAdaptersClientSystemComposer::prizeAssetProviderRegistryForOffers)
        .Field("invalidOffersRefresher", &OffersAdaptersClientSystemComposer::invalidOffersRefresher)
        .Field("rewardSpriteProvider", &OffersAdaptersClientSystemComposer::rewardSpriteProvider)
        .Field("deferredRewardSpriteProvider",
               &OffersAdaptersClientSystemComposer::deferredRewardSpriteProvider)
        .Field("inventoryItemDataProviderForOffers",
               &OffersAdaptersClientSystemComposer::inventoryItemDataProviderForOffers)
        .Field("timeFormattingUtilityForOffers",
               &OffersAdaptersClientSystemComposer::timeFormattingUtilityForOffers)
        .Field("primaryCurrencyIdProvider", &OffersAdaptersClientSystemComposer::primaryCurrencyIdProvider);
    // The adapters composer is this constructor's only parameter, so building this composer
    // requires the adapters to exist first.
    game.Class<OffersClientSystemComposer>("Client.Offers.OffersClientSystemComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<OffersAdaptersClientSystemComposer>>({.Parameters = {"adaptersClient"}});
}

} // namespace Client::Offers
