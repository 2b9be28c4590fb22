/*
 * Declares the contracts between a game core's boosters and the screens that show, select, buy and
 * run them. Static descriptions come from a database, live boosters from a registry, and effects
 * from a separate registry, with the booster id as the common key. A button view raises clicks to
 * its controller, which hands fresh BoosterButtonData back to the view. Long-running work is a
 * fiber Routine that reports through a shared result object. IBoosterServices gathers the entry
 * points, and NoBoosterServices is the implementation for a core without boosters.
 */
#pragma once

#include "core/fibers/EnumeratorResult.h"
#include "core/fibers/Routine.h"
#include "platform/engine/core/Forward.h"
#include "platform/engine/core/Signal.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Engine {
// Naming the class is enough to hold and pass a shared_ptr to it; using the sprite itself needs
// its full definition.
class Sprite;
} // namespace Engine

// What the rest of the game asks of one game core's boosters.
namespace KorvaneModules::Boosters {

enum class BoosterActivationMode : std::int32_t { PreLevel = 0, InGame = 1 };
// How a booster came to be selected. The button controller passes Normal both for a click and for
// a purchase.
enum class BoosterSelectionSource : std::int32_t { Normal = 0, Unlimited = 1, Free = 2 };
enum class BoosterPurchaseResult : std::int32_t { Purchased = 0, Cancelled = 1 };

using SpritePtr = std::shared_ptr<Engine::Sprite>;

// The static description of one booster, from the boosters database.
class IBoosterMetaData {
public:
    virtual ~IBoosterMetaData() = default;
    // The strings and icons come back by reference, so they must not be used after the metadata
    // object is gone.
    virtual const std::string& Id() const = 0;
    virtual const std::string& DisplayName() const = 0;
    virtual const std::string& Description() const = 0;
    virtual bool SupportsUnlimited() const = 0;
    // The Default values are the database's own. The price, grant amount and unlock level in force
    // are asked of IBooster, which also takes the configuration into account.
    virtual std::int32_t DefaultCoinPrice() const = 0;
    virtual std::int32_t DefaultGrantAmountOnPurchase() const = 0;
    virtual std::int32_t DefaultUnlockLevel() const = 0;
    virtual const SpritePtr& Icon() const = 0;
    virtual const SpritePtr& LockedIcon() const = 0;
    virtual BoosterActivationMode ActivationMode() const = 0;
};

// The live booster: its description joined with the configuration, the player's level and the
// inventory, all read at the moment of each call.
class IBooster {
public:
    virtual ~IBooster() = default;
    // Text and icons are returned by value here, unlike in IBoosterMetaData, so an implementation
    // may build them for each call and the caller's copy stays valid.
    virtual std::string Id() const = 0;
    virtual std::string DisplayName() const = 0;
    virtual std::string Description() const = 0;
    virtual SpritePtr Icon() const = 0;
    virtual SpritePtr LockedIcon() const = 0;
    virtual std::int32_t GetCoinPrice() const = 0;
    virtual std::int32_t GetGrantAmountOnPurchase() const = 0;
    virtual bool GetIsUnlocked() const = 0;
    virtual std::int32_t GetUnlockLevel() const = 0;
    virtual BoosterActivationMode ActivationMode() const = 0;
    virtual std::int32_t GetAmount() const = 0;
    // Counted apart from GetAmount. With an amount of 3 and a free amount of 1, the game core
    // button shows the free badge and hides the count.
    virtual std::int32_t GetFreeAmount() const = 0;
    virtual bool HasUnlimited() const = 0;
    virtual float GetUnlimitedTimeRemainingSeconds() const = 0;
};

struct BoosterRunRequest {
    std::shared_ptr<IBooster> Booster;
    // Starts false, so a request that should use up stock has to say so.
    bool ShouldSpend = false;
};

struct RunnableBoosterResult {
    // Starts false, so a run that ends without writing its result reads as not applied.
    bool Success = false;
};

// A booster's effect on the board, as its game core registers it. `Success` false: the player
// backed out or the effect could not be applied.
class IRunnableBooster {
public:
    virtual ~IRunnableBooster() = default;
    // A Routine hands back no value of its own, so the outcome goes into `result`, which caller
    // and coroutine share and either may outlive.
    virtual Fibers::Routine Run(std::shared_ptr<Fibers::EnumeratorResult<RunnableBoosterResult>> result) = 0;
};

using BoosterPredicate = std::function<bool(const std::shared_ptr<IBooster>&)>;
using BoosterMetaDataPredicate = std::function<bool(const std::shared_ptr<IBoosterMetaData>&)>;

// The player's stock, keyed by booster id. Counted stock and unlimited periods are separate: a
// booster can be unlimited while its amount is 0.
class IBoosterInventory {
public:
    virtual ~IBoosterInventory() = default;
    virtual std::int32_t GetAmount(const std::string& boosterId) = 0;
    virtual bool IsUnlimited(const std::string& boosterId) = 0;
    virtual float GetUnlimitedTimeRemainingSeconds(const std::string& boosterId) = 0;
    virtual void Add(const std::string& boosterId, std::int32_t amount) = 0;
    virtual bool TrySpend(const std::string& boosterId) = 0;
};

class IBoosterPurchaseService {
public:
    virtual ~IBoosterPurchaseService() = default;
    virtual bool CanAfford(const std::shared_ptr<IBooster>& booster) = 0;
    // Returns nothing, so a caller that wants to know beforehand whether the price can be met asks
    // CanAfford.
    virtual void Purchase(const std::shared_ptr<IBooster>& booster) = 0;
};

class IBoosterUnlockChecker {
public:
    virtual ~IBoosterUnlockChecker() = default;
    virtual bool IsUnlocked(const std::string& boosterId) = 0;
};

class IBoosterRunner {
public:
    virtual ~IBoosterRunner() = default;
    // The request is taken by value because a coroutine keeps its parameters in its own frame; the
    // booster then stays alive for the whole run, even if the caller drops it.
    virtual Fibers::Routine Run(BoosterRunRequest request) = 0;
};

class IBoostersDatabase {
public:
    virtual ~IBoostersDatabase() = default;
    virtual std::vector<std::shared_ptr<IBoosterMetaData>> GetAllBoosters() = 0;
    // Callers must be ready for null, which is what a core without boosters returns for any id.
    virtual std::shared_ptr<IBoosterMetaData> GetBooster(const std::string& boosterId) = 0;
    virtual std::shared_ptr<IBoosterMetaData> Find(const BoosterMetaDataPredicate& predicate) = 0;
    virtual std::vector<std::shared_ptr<IBoosterMetaData>>
    FindAll(const BoosterMetaDataPredicate& predicate) = 0;
};

// The boosters chosen for the next level.
class IBoosterSelector {
public:
    virtual ~IBoosterSelector() = default;
    virtual void Select(const std::string& boosterId, BoosterSelectionSource source) = 0;
    virtual void Deselect(const std::string& boosterId) = 0;
    virtual bool IsSelected(const std::string& boosterId) = 0;
    // Means something only while IsSelected is true, as no value of the enum stands for "not
    // selected".
    virtual BoosterSelectionSource GetSelectionSource(const std::string& boosterId) = 0;
    virtual std::vector<std::string> GetSelectedBoosters() = 0;
    virtual void Clear() = 0;
};

// All the booster operations behind one pointer, which converts implicitly to any of the six
// narrower interfaces. The bases are virtual, so a class that also inherits one of them virtually
// by another path still holds a single copy of it. Going back from a base to IBoosters needs
// dynamic_cast, since static_cast cannot leave a virtual base.
class IBoosters : public virtual IBoosterInventory,
                  public virtual IBoosterPurchaseService,
                  public virtual IBoosterUnlockChecker,
                  public virtual IBoosterRunner,
                  public virtual IBoostersDatabase,
                  public virtual IBoosterSelector {};

// Holds live boosters, where IBoostersDatabase holds their static descriptions. A null from Get
// means the id is no registered booster; reward targets rely on this to tell boosters from other
// items.
class IBoosterRegistry {
public:
    virtual ~IBoosterRegistry() = default;
    virtual void Register(std::shared_ptr<IBooster> booster) = 0;
    virtual std::shared_ptr<IBooster> Get(const std::string& boosterId) = 0;
    virtual std::vector<std::shared_ptr<IBooster>> GetAll() = 0;
    virtual std::shared_ptr<IBooster> Find(const BoosterPredicate& predicate) = 0;
    virtual std::vector<std::shared_ptr<IBooster>> FindAll(const BoosterPredicate& predicate) = 0;
};

// Effects are registered by id, apart from the boosters themselves, so a booster can be known
// without having an effect here.
class IBoosterRunnableRegistry {
public:
    virtual ~IBoosterRunnableRegistry() = default;
    virtual void Register(const std::string& boosterId, std::shared_ptr<IRunnableBooster> runnable) = 0;
    virtual std::shared_ptr<IRunnableBooster> Get(const std::string& boosterId) = 0;
};

// What one booster button shows, gathered afresh for each refresh.
struct BoosterButtonData {
    // The defaults describe a locked booster with no stock, so data left unfilled shows as locked.
    bool IsUnlocked = false;
    std::int32_t UnlockLevel = 0;
    std::int32_t Amount = 0;
    std::int32_t FreeAmount = 0;
    bool HasUnlimited = false;
    // Read only while HasUnlimited is true, to start the button's countdown.
    float UnlimitedTimeRemainingSeconds = 0;
    bool IsSelected = false;
    SpritePtr Icon;
    SpritePtr LockedIcon;
};

// The view of one booster button.
class IBoosterButton {
public:
    virtual ~IBoosterButton() = default;
    // The game core button raises this only when its locked pivot is not active; a tap on a locked
    // booster shows a tooltip instead.
    virtual Engine::Signal<>& Clicked() = 0;
    // Raised when the countdown on the button runs out. The controller answers by deselecting the
    // booster and refreshing the view.
    virtual Engine::Signal<>& UnlimitedExpired() = 0;
    virtual void Refresh(const BoosterButtonData& data) = 0;
    virtual void TearDown() = 0;
};

// Raised for the booster concerned; listeners are the buttons and the analytics.
class IBoosterEvents {
public:
    virtual ~IBoosterEvents() = default;
    using Event = Engine::Signal<const std::shared_ptr<IBooster>&>;
    // One signal serves all boosters, so a listener must compare the booster it is given with its
    // own.
    virtual Event& BoosterPurchased() = 0;
    virtual Event& BoosterRunStarted() = 0;
    virtual Event& BoosterActivated() = 0;
    virtual Event& BoosterRunCancelled() = 0;
    virtual Event& BoosterInventoryChanged() = 0;
};

// The raising side of IBoosterEvents, kept apart so that listeners need not see the means to
// notify.
class IBoosterEventsNotifier {
public:
    virtual ~IBoosterEventsNotifier() = default;
    virtual void NotifyBoosterPurchased(const std::shared_ptr<IBooster>& booster) = 0;
    virtual void NotifyBoosterRunStarted(const std::shared_ptr<IBooster>& booster) = 0;
    virtual void NotifyBoosterActivated(const std::shared_ptr<IBooster>& booster) = 0;
    virtual void NotifyBoosterRunCancelled(const std::shared_ptr<IBooster>& booster) = 0;
    virtual void NotifyBoosterInventoryChanged(const std::shared_ptr<IBooster>& booster) = 0;
};

class IBoosterButtonController {
public:
    virtual ~IBoosterButtonController() = default;
    virtual Engine::Signal<const std::shared_ptr<IBooster>&>& Clicked() = 0;
    // May be called again while already set up: the buttons row does so to refresh its buttons. An
    // implementation must not subscribe twice.
    virtual void Setup() = 0;
    virtual void TearDown() = 0;
};

class IBoosterButtonControllerFactory {
public:
    virtual ~IBoosterButtonControllerFactory() = default;
    virtual std::shared_ptr<IBoosterButtonController> Create(std::shared_ptr<IBoosterButton> button,
                                                             std::shared_ptr<IBooster> booster) = 0;
};

class IRefillBoosterFlowRunner {
public:
    virtual ~IRefillBoosterFlowRunner() = default;
    // The outcome goes into `result`, which the caller reads after the routine has ended.
    virtual Fibers::Routine Run(std::shared_ptr<IBooster> booster,
                                std::shared_ptr<Fibers::EnumeratorResult<BoosterPurchaseResult>> result) = 0;
};

class IBoosterButtonPrefabProvider {
public:
    virtual ~IBoosterButtonPrefabProvider() = default;
    virtual std::shared_ptr<Engine::GameObject> PreLevelButtonPrefab() = 0;
};

// One game core's booster services.
class IBoosterServices {
public:
    virtual ~IBoosterServices() = default;
    virtual std::shared_ptr<IBoosters> Boosters() = 0;
    virtual std::shared_ptr<IRefillBoosterFlowRunner> RefillBoosterFlowRunner() = 0;
    virtual std::shared_ptr<IBoosterRegistry> BoosterRegistry() = 0;
    virtual std::shared_ptr<IBoosterRunnableRegistry> BoosterRunnableRegistry() = 0;
    virtual std::shared_ptr<IBoosterButtonControllerFactory> BoosterButtonControllerFactory() = 0;
    // The selector alone, for code that needs no more than the choice for the next level. It may
    // be the same object as Boosters(), as it is in NoBoosterServices.
    virtual std::shared_ptr<IBoosterSelector> BoosterSelector() = 0;
    virtual std::shared_ptr<Engine::GameObject> PreLevelBoosterButtonPrefab() = 0;
};

class IPlayerLevelProvider {
public:
    virtual ~IPlayerLevelProvider() = default;
    virtual std::int32_t CurrentLevel() = 0;
};

class IBoosterFreeAmountProvider {
public:
    virtual ~IBoosterFreeAmountProvider() = default;
    virtual std::int32_t GetFreeAmount(const std::string& boosterId) = 0;
};

// Gives no booster a free use, so buttons fall back to the owned amount or the unlimited state.
class DefaultBoosterFreeAmountProvider final : public IBoosterFreeAmountProvider {
public:
    std::int32_t GetFreeAmount(const std::string&) override { return 0; }
};

// The services of a game core that has no boosters: nothing owned, nothing found, nothing done.
class NoBoosterServices final : public IBoosterServices {
public:
    static const std::shared_ptr<NoBoosterServices>& Instance();

    std::shared_ptr<IBoosters> Boosters() override;
    std::shared_ptr<IRefillBoosterFlowRunner> RefillBoosterFlowRunner() override;
    std::shared_ptr<IBoosterRegistry> BoosterRegistry() override;
    std::shared_ptr<IBoosterRunnableRegistry> BoosterRunnableRegistry() override;
    std::shared_ptr<IBoosterButtonControllerFactory> BoosterButtonControllerFactory() override;
    std::shared_ptr<IBoosterSelector> BoosterSelector() override;
    // Unlike the other accessors of this class, this one gives null, so callers must check before
    // instantiating.
    std::shared_ptr<Engine::GameObject> PreLevelBoosterButtonPrefab() override { return nullptr; }
};

} // namespace KorvaneModules::Boosters
