/*
 * Treats lives as one item of the inventory and puts the game's rules for lives on top of it.
 * LivesItemService binds the inventory's questions to a single item id, and Lives turns that
 * service into the ILives used by the rest of the game. Three small listeners act on it: one at
 * boot, one when unlimited time is added, and one on level attempts and their results.
 * LivesSystemComposer takes in the outside services, offers ILives and the price getter to others,
 * and holds the listeners so that they stay around.
 */
#pragma once

#include "base/reflection/Forward.h"
#include "core/di/SystemComposition.h"
#include "economy/items/inventory/InventoryInterfaces.h"
#include "economy/items/items_service/IItems.h"
#include "economy/items/lives/ILives.h"
#include "economy/lives/LivesRecords.h"
#include "foundation/configuration/ConfigurationInterfaces.h"
#include "foundation/lifecycle/IApplicationLifeCycleEvents.h"
#include "levels/abstractions/LevelSession.h"
#include "services/user_settings/IUserSettings.h"

#include <memory>

namespace KorvaneModules::LivesForInventoryItems {

// Describes one grant of lives. Amount starts at 0, so a caller has to set it for the grant to
// mean something. The two optional texts start out absent, which stays distinct from an empty
// string.
struct LivesGiveContext {
    std::int32_t Amount = 0;
    std::optional<std::string> SourceDetails;
    std::optional<std::string> Location;
};

// The refill price of "Lives".
class ILivesConfigGetter {
public:
    virtual ~ILivesConfigGetter() = default;
    virtual std::shared_ptr<LivesConfig> Get() = 0;
};

// Hides the generic configuration getter behind the narrow interface, so users of the price depend
// on ILivesConfigGetter alone.
class LivesConfigGetter final : public ILivesConfigGetter {
public:
    explicit LivesConfigGetter(std::shared_ptr<Configuration::IConfigGetter<LivesConfig>> getter)
        : getter_(std::move(getter)) {}
    // Nothing is cached here: each call asks the configuration getter again and returns what it
    // hands out at that moment.
    std::shared_ptr<LivesConfig> Get() override { return getter_->Get(); }

private:
    std::shared_ptr<Configuration::IConfigGetter<LivesConfig>> getter_;
};

// The game's lives item is "Life".
class LivesItemIdProvider final : public Lives::ILivesItemIdProvider {
public:
    std::string LivesItemId() const override { return "Life"; }
};

// No method takes an item id, since an implementation stands for one item. The handler for added
// unlimited time is the exception: it receives an item name and has to compare it itself.
class ILivesItemService {
public:
    virtual ~ILivesItemService() = default;
    virtual std::int32_t GetAmount() = 0;
    virtual void Give(const LivesGiveContext& context) = 0;
    virtual void Spend(const std::optional<std::string>& analyticsTag) = 0;
    virtual bool IsCurrentlyUnlimited() = 0;
    virtual std::int32_t GetMaxAllowedAmount() = 0;
    virtual bool IsRegenerating() = 0;
    virtual std::int32_t GetSecondsLeftUntilRegenerate() = 0;
    virtual std::int32_t UnlimitedSecondsLeft() = 0;
    // The result has to be stored: dropping it draws a compiler warning because of nodiscard.
    [[nodiscard]] virtual Engine::Subscription SubscribeLivesModified(std::function<void()> handler) = 0;
    // Heard for every unlimited item, not only for lives.
    [[nodiscard]] virtual Engine::Subscription
    SubscribeUnlimitedItemTimeAdded(InventoryItems::ItemNameHandler handler) = 0;
};

class LivesItemService final : public ILivesItemService {
public:
    // The id is fixed for the life of the service. The inventory must not be null, because the
    // inline methods below use it unchecked.
    LivesItemService(std::shared_ptr<Items::IItems> items,
                     std::shared_ptr<InventoryItems::IInventoryItems> inventory, std::string livesItem)
        : items_(std::move(items)), inventory_(std::move(inventory)), livesItem_(std::move(livesItem)) {}

    std::int32_t GetAmount() override;
    void Give(const LivesGiveContext& context) override;
    void Spend(const std::optional<std::string>& analyticsTag) override;
    bool IsCurrentlyUnlimited() override { return inventory_->IsItemCurrentlyUnlimited(livesItem_); }
    std::int32_t GetMaxAllowedAmount() override { return inventory_->GetMaxAllowedAmount(livesItem_); }
    bool IsRegenerating() override { return inventory_->IsItemRegenerating(livesItem_); }
    std::int32_t GetSecondsLeftUntilRegenerate() override {
        return inventory_->GetSecondsLeftUntilItemRegenerate(livesItem_);
    }
    std::int32_t UnlimitedSecondsLeft() override { return inventory_->UnlimitedSecondsLeft(livesItem_); }
    // The handler gets no arguments, so a listener that needs the new count reads GetAmount()
    // itself.
    Engine::Subscription SubscribeLivesModified(std::function<void()> handler) override {
        return livesModified_.Subscribe(std::move(handler));
    }
    // Hands the handler straight to the inventory's own event, so this subscription has nothing to
    // do with livesModified_.
    Engine::Subscription SubscribeUnlimitedItemTimeAdded(InventoryItems::ItemNameHandler handler) override {
        return inventory_->SubscribeUnlimitedItemTimeAdded(std::move(handler));
    }

private:
    GameItems::GameItemId LivesId() const;

    std::shared_ptr<Items::IItems> items_;
    std::shared_ptr<InventoryItems::IInventoryItems> inventory_;
    std::string livesItem_;
    Engine::Signal<> livesModified_;
};

// From here on the plain name Lives means this class inside the namespace and hides the namespace
// KorvaneModules::Lives. That is why ILives and LivesContext are written with their full path
// below, while LivesItemIdProvider above could still use the short one.
class Lives final : public KorvaneModules::Lives::ILives {
public:
    explicit Lives(std::shared_ptr<ILivesItemService> service);

    Engine::Subscription SubscribeLifeCountChanged(std::function<void()> handler) override {
        return lifeCountChanged_.Subscribe(std::move(handler));
    }
    std::int32_t GetLivesCount() override { return service_->GetAmount(); }
    void FillAllLives(const KorvaneModules::Lives::LivesContext* context) override;
    void ConsumeOneLife(const KorvaneModules::Lives::LivesContext* context) override;
    // Unlimited time counts as having lives even at zero. With 0 lives and unlimited time running
    // this is false, with 0 lives and none it is true, and with 1 life it is false without asking
    // about unlimited time at all.
    bool IsOutOfLives() override { return GetLivesCount() < 1 && !HasUnlimitedLives(); }
    std::int32_t LifeRegenerationMaxCount() override { return service_->GetMaxAllowedAmount(); }
    std::int32_t GetRegenerationTimeLeft() override;
    bool HasUnlimitedLives() override { return service_->IsCurrentlyUnlimited(); }
    std::int32_t GetTimeLeftForUnlimitedLives() override { return service_->UnlimitedSecondsLeft(); }

private:
    std::shared_ptr<ILivesItemService> service_;
    Engine::Signal<> lifeCountChanged_;
    // Declared last, so it is destroyed first, while the signal and the service above still exist.
    // Keep that order for a handler that uses either of them.
    Engine::Subscription onModified_;
};

// Fills lives on the first boot of a player.
class LivesFirstTimeFiller {
public:
    // The life cycle events are not kept as a member; what stays of them is the subscription, next
    // to the settings and the lives.
    LivesFirstTimeFiller(std::shared_ptr<Foundation::IApplicationLifeCycleEvents> lifeCycleEvents,
                         std::shared_ptr<Korvane::IUserSettings> userSettings,
                         std::shared_ptr<KorvaneModules::Lives::ILives> lives);

private:
    void OnBootCompleted();

    std::shared_ptr<Korvane::IUserSettings> userSettings_;
    std::shared_ptr<KorvaneModules::Lives::ILives> lives_;
    Engine::Subscription onBootCompleted_;
};

// Fills lives whenever unlimited lives start.
class LivesFillOnUnlimitedActivation {
public:
    // The service is not kept either: the object holds on to the lives and to its subscription.
    LivesFillOnUnlimitedActivation(std::shared_ptr<ILivesItemService> service,
                                   std::shared_ptr<KorvaneModules::Lives::ILives> lives);

private:
    std::shared_ptr<KorvaneModules::Lives::ILives> lives_;
    Engine::Subscription onTimeAdded_;
};

// Takes a life when a level ends unfinished, also when the app was killed during the attempt; that
// one the player did not see go, so the next start says so. A start on a data folder that takes no
// writes could keep neither the life taken nor the attempt closed, so the next start would take
// and tell it again: it leaves the attempt open for the first start that can keep it, says so, and
// keeps it open through the levels it plays.
class LevelSessionLivesConsumer {
public:
    static constexpr const char* ForceQuitNotice = "You left a level without finishing it: it cost a life.";
    static constexpr const char* UnsavedRunNotice =
        "Nothing you play now will be kept. The level left unfinished counts once saving works again.";

    LevelSessionLivesConsumer(std::shared_ptr<LevelAbstractions::ILevelSessionEvents> levelSessionEvents,
                              std::shared_ptr<Foundation::IApplicationLifeCycleEvents> lifeCycleEvents,
                              std::shared_ptr<Korvane::IUserSettings> userSettings,
                              std::shared_ptr<KorvaneModules::Lives::ILives> lives);

private:
    // Returns a reference that is not const, so a caller changes the record in place instead of
    // working on a copy.
    LivesLevelSessionState& State();
    void OnAttemptStarted();
    // Takes a reference, whereas the final result event delivers a shared pointer. The pointer
    // therefore has to be checked for null before this is called.
    void OnFinalResult(const LevelAbstractions::ILevelSessionData& data);
    void OnBootCompleted();

    std::shared_ptr<Korvane::IUserSettings> userSettings_;
    std::shared_ptr<KorvaneModules::Lives::ILives> lives_;
    // A plain member, so whatever is written to it ends with this object.
    LivesLevelSessionState fallback_;
    // This flag and the next one are not part of the LivesLevelSessionState record. They live in
    // memory and are false again at each start of the app.
    bool shouldConsumeOnLoss_ = false;
    bool leftForALaterStart_ = false;
    // Destroyed before the members above, in reverse order, so the boot subscription goes first.
    Engine::Subscription onAttemptStarted_, onFinalResult_, onBootCompleted_;
};

// Needs nothing to be built, and stands apart from LivesSystemComposer, which asks for an
// ILivesItemIdProvider in its constructor. The id can thus be provided before the lives system
// exists.
class LivesItemIdProviderSystemComposer final : public SystemComposition::ISystemComposer {
public:
    LivesItemIdProviderSystemComposer() : livesItemIdProvider(std::make_shared<LivesItemIdProvider>()) {}
    std::shared_ptr<KorvaneModules::Lives::ILivesItemIdProvider> livesItemIdProvider;
};

class LivesSystemComposer final : public SystemComposition::ISystemComposer {
public:
    LivesSystemComposer(
        std::shared_ptr<LevelAbstractions::ILevelSessionEvents> levelSessionEvents,
        std::shared_ptr<Korvane::IUserSettings> userSettings,
        std::shared_ptr<Foundation::IApplicationLifeCycleEvents> applicationLifeCycleEvents,
        std::shared_ptr<Items::IItems> items, std::shared_ptr<InventoryItems::IInventoryItems> inventoryItems,
        std::shared_ptr<Configuration::IConfigurationGetterFactory> configurationGetterFactory,
        std::shared_ptr<KorvaneModules::Lives::ILivesItemIdProvider> livesItemIdProvider);

    // Inside this class the plain names Lives and LivesConfigGetter mean these two fields, so code
    // here that needs the classes of the same names has to qualify them.
    std::shared_ptr<KorvaneModules::Lives::ILives> Lives;
    std::shared_ptr<ILivesConfigGetter> LivesConfigGetter;

private:
    // Holding the listeners here keeps them, and the subscriptions they own, at least as long as
    // the composer.
    std::shared_ptr<LivesFirstTimeFiller> firstTimeFiller_;
    std::shared_ptr<LivesFillOnUnlimitedActivation> fillOnUnlimited_;
    std::shared_ptr<LevelSessionLivesConsumer> levelSessionConsumer_;
};

void RegisterLivesTypes(ReflectionUtilities::TypeRegistry& registry);

} // namespace KorvaneModules::LivesForInventoryItems
