/*
 * Declares what the game core needs to offer its boosters and the composer that carries the
 * result. The boosters class joins the pre-level and in-level lists of its base with the event,
 * selector and tutorial services, so that users reach them through one interface. The button and
 * refill view are types for templates, and the template struct holds the button paths. The
 * composer takes its services in the constructor and exposes the two board flows and the boosters
 * object as public fields.
 */
#pragma once

#include "base/reflection/Forward.h"
#include "core/di/SystemComposition.h"
#include "economy/boosters/BoosterButtons.h"
#include "economy/boosters/BoosterModel.h"
#include "economy/boosters/RefillBoosterView.h"
#include "game/gameboard_core/boosters/BoardBoosterInterfaces.h"

#include <memory>

namespace KorvaneModules::Boosters {
// Forward declarations are enough for these types because the header names them only inside
// shared_ptr parameters. Code that calls into them needs their full definitions.
class IBoosterServicesFactory;
}
namespace KorvaneModules::GamesHub::Boosters {
class IGameBoosterPlayerLevelRegistry;
class IGameBoosterServicesRegistry;
} // namespace KorvaneModules::GamesHub::Boosters
namespace KorvaneModules::SharedViewControllers {
class IBasicDialogViewController;
}

namespace BrisevaleGameboardGameCore {

class IBrisevaleGameboardGameCoreProgression;

// The item ids of the game core's boosters. In-level boosters are named by their board types.
struct BrisevaleGameboardGameCoreBoosterItems {
    // The pre-level flow translates these ids through its own table, for example
    // "BoosterPreLevel1" to "BoosterRocket". An id changed here but not there finds no entry, and
    // the flow then skips that booster.
    static constexpr const char* BOOSTER_PRE_LEVEL_1 = "BoosterPreLevel1";
    static constexpr const char* BOOSTER_PRE_LEVEL_2 = "BoosterPreLevel2";
    static constexpr const char* BOOSTER_PRE_LEVEL_3 = "BoosterPreLevel3";
    // No table translates the in-level ids: the in-game flow passes a booster's Id() to the board
    // utility unchanged.
    static constexpr const char* BOOSTER_IN_GAME_1 = "BoosterInGame1";
    static constexpr const char* BOOSTER_IN_GAME_2 = "BoosterInGame2";
};

class BrisevaleGameboardGameCoreBoosters final : public KorvaneModules::Boosters::GameCore::GameCoreBoosters,
                                                 public IBrisevaleGameboardGameCoreBoosters {
public:
    // The pointers are stored as given, without a null check, and the accessors return them the
    // same way.
    BrisevaleGameboardGameCoreBoosters(KorvaneModules::Boosters::IBoosterRegistry& registry,
                                       std::shared_ptr<KorvaneModules::Boosters::IBoosterEvents> events,
                                       std::shared_ptr<KorvaneModules::Boosters::IBoosterSelector> selector,
                                       std::shared_ptr<ITutorialForcedBoosterUse> tutorialForcedBoosterUse)
        : GameCoreBoosters(registry), events_(std::move(events)), selector_(std::move(selector)),
          tutorialForcedBoosterUse_(std::move(tutorialForcedBoosterUse)) {}

    // The qualified call matters: an unqualified PreLevel() would find this override and recurse
    // without end. InGame() follows the same pattern.
    const std::vector<std::shared_ptr<KorvaneModules::Boosters::IBooster>>& PreLevel() const override {
        return GameCoreBoosters::PreLevel();
    }
    const std::vector<std::shared_ptr<KorvaneModules::Boosters::IBooster>>& InGame() const override {
        return GameCoreBoosters::InGame();
    }
    // The accessors return copies of the pointers, so a caller shares ownership and can keep a
    // service longer than this object.
    std::shared_ptr<KorvaneModules::Boosters::IBoosterEvents> Events() const override { return events_; }
    std::shared_ptr<KorvaneModules::Boosters::IBoosterSelector> Selector() const override {
        return selector_;
    }
    // The in-game flow asks the object it was given whether a use is forced. A forced use begun
    // through this accessor reaches the flow only if both hold the same instance.
    std::shared_ptr<ITutorialForcedBoosterUse> TutorialForcedBoosterUse() const override {
        return tutorialForcedBoosterUse_;
    }

private:
    std::shared_ptr<KorvaneModules::Boosters::IBoosterEvents> events_;
    std::shared_ptr<KorvaneModules::Boosters::IBoosterSelector> selector_;
    std::shared_ptr<ITutorialForcedBoosterUse> tutorialForcedBoosterUse_;
};

// The game core's booster button: the shared look, with green badges for selected, held and "+".
class BrisevaleGameboardGameCoreBoosterButton final
    : public KorvaneModules::Boosters::GameCore::GameCoreBoosterButton {
public:
    // Has to be spelled out, since the declared copy constructor suppresses the implicit default
    // one.
    BrisevaleGameboardGameCoreBoosterButton() = default;
    // Copies each badge reference by hand. A field added to this class must be added here too, or
    // copied buttons will hold its default value.
    BrisevaleGameboardGameCoreBoosterButton(const BrisevaleGameboardGameCoreBoosterButton& other)
        : GameCoreBoosterButton(other), checkmarkGreen(other.checkmarkGreen), amountGreen(other.amountGreen),
          plusGreen(other.plusGreen) {}

    void Refresh(const KorvaneModules::Boosters::BoosterButtonData& data) override;
    void RefreshPembleVisuals(const KorvaneModules::Boosters::BoosterButtonData& data);

    // Template settings; any may be missing.
    Engine::Ref<Engine::GameObject> checkmarkGreen;
    Engine::Ref<Engine::GameObject> amountGreen;
    Engine::Ref<Engine::GameObject> plusGreen;
};

// The view type of the game core's refill view template.
class BrisevaleGameboardGameCoreRefillBoosterView final
    : public KorvaneModules::Boosters::GameCore::GameCoreRefillBoosterView {
public:
    using GameCoreRefillBoosterView::GameCoreRefillBoosterView;
};

// The game core's booster templates: the pre-level and in-level buttons, and the refill view
// under the economy's refill path.
struct BrisevaleGameboardGameCoreBoosterTemplates {
    static constexpr const char* PreLevelButtonPath =
        "BrisevaleGameboardGameCore/Boosters/PreLevelBoosterButton";
    static constexpr const char* InGameButtonPath = "BrisevaleGameboardGameCore/Boosters/InGameBoosterButton";
    static void Register();
};

// The game core's booster services: registered with the games hub under the game's id, with
// the board runnables of the in-level boosters and the two board flows.
class BrisevaleGameboardGameCoreBoostersSystemComposer final
    : public KorvaneModules::SystemComposition::ISystemComposer {
public:
    BrisevaleGameboardGameCoreBoostersSystemComposer(
        std::shared_ptr<KorvaneModules::Boosters::IBoosterServicesFactory> boosterServicesFactory,
        std::shared_ptr<IBrisevaleGameboardGameCoreProgression> progression,
        std::shared_ptr<KorvaneModules::GamesHub::Boosters::IGameBoosterPlayerLevelRegistry>
            gameBoosterPlayerLevelRegistry,
        std::shared_ptr<KorvaneModules::GamesHub::Boosters::IGameBoosterServicesRegistry>
            gameBoosterServicesRegistry,
        std::shared_ptr<KorvaneModules::SharedViewControllers::IBasicDialogViewController>
            basicDialogViewController,
        std::shared_ptr<KorvaneModules::Boosters::GameCore::IPendingBoardBoosterRequests>
            pendingBoardBoosterRequests);

    std::shared_ptr<IBoardPreLevelPowerUpSpawnFlow> preLevelBoosterActivationFlow;
    // The owner of this pointer keeps the in-level boosters working. The runnables registered by
    // the flow hold only a weak handle to it, so after its destruction they report failure.
    std::shared_ptr<IBoardInGameBoosterActivationFlow> inGameBoosterActivationFlow;
    std::shared_ptr<IBrisevaleGameboardGameCoreBoosters> brisevaleGameboardBoosters;
};

void RegisterGameboardGameCoreBoostersTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry);

} // namespace BrisevaleGameboardGameCore
