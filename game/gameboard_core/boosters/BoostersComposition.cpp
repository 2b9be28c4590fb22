/*
 * Puts together the boosters of this game core and the look of their buttons. The composer
 * registers the player-level source and the view templates, loads the database, creates the
 * booster services and then builds a facade and two activation flows on top of them. The facade
 * and the flows work on the same services, so selection and forced tutorial use are shared state.
 * The order of these steps matters, because later ones use what earlier ones registered. The
 * templates build buttons whose badges are switched by this game core's own refresh rules.
 */
#include "game/gameboard_core/boosters/BoostersComposition.h"

#include "base/reflection/AssemblyFilter.h"
#include "base/reflection/TypeRegistry.h"
#include "economy/boosters/BoosterServicesFactory.h"
#include "foundation/shared_view_controllers/SharedViewControllers.h"
#include "game/gameboard_core/boosters/InGameBoosterActivationFlow.h"
#include "game/gameboard_core/boosters/PreLevelPowerUpSpawnFlow.h"
#include "game/gameboard_core/core/BrisevaleGameboardGameCoreIdentifiers.h"
#include "game/gameboard_core/core/IBrisevaleGameboardGameCoreProgression.h"
#include "game/games_hub/SelectedGameBoosters.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/ui/Image.h"

#include <utility>

namespace BrisevaleGameboardGameCore {

using namespace KorvaneModules;
using Boosters::BoosterButtonData;

namespace {

// A badge that a button lacks, or whose object is gone, is skipped, so callers need no test of
// their own.
void SetActive(const Engine::Ref<Engine::GameObject>& visual, bool active) {
    if (Engine::GameObject* object = visual.get()) object->SetActive(active);
}

// The shared button whose selected, count and "+" badges are taken over by the green ones.
void BuildGameCoreBoosterButton(Engine::GameObject& root, float size) {
    // The callback writes the new component through a captured reference and must have run by the
    // time BuildBoosterButton returns, because the lines below use view without a null test.
    BrisevaleGameboardGameCoreBoosterButton* view = nullptr;
    Boosters::GameCore::BuildBoosterButton(root, size, [&view](Engine::GameObject& object) {
        view = object.AddComponent<BrisevaleGameboardGameCoreBoosterButton>();
        return view;
    });
    // Each exchange moves a badge to its green field and empties the shared one, so a badge has a
    // single holder and the base class cannot switch it through its own field. This must follow
    // the build, which sets up the shared fields.
    view->checkmarkGreen = std::exchange(view->selectedCheckmark, nullptr);
    view->amountGreen = std::exchange(view->amountPivot, nullptr);
    view->plusGreen = std::exchange(view->addPivot, nullptr);
    // The count badge alone is recoloured, and just when it exists and has an image of its own;
    // green is the strongest of the three channels.
    if (Engine::GameObject* amount = view->amountGreen.get()) {
        if (auto* image = amount->GetComponent<Engine::UI::Image>())
            image->SetColor(Engine::Color(0.22f, 0.63f, 0.3f));
    }
}

} // namespace

// The base refresh runs first, so the green badges get their final state from the rules below.
void BrisevaleGameboardGameCoreBoosterButton::Refresh(const BoosterButtonData& data) {
    GameCoreBoosterButton::Refresh(data);
    RefreshPembleVisuals(data);
}

// For an unlocked booster with amount 3, an unselected button shows the count alone and a selected
// one the checkmark alone. With amount 0 the plus shows, next to the checkmark if the booster is
// selected. A locked booster shows none of the three, whatever its amount or selection.
void BrisevaleGameboardGameCoreBoosterButton::RefreshPembleVisuals(const BoosterButtonData& data) {
    if (!data.IsUnlocked) {
        SetActive(checkmarkGreen, false);
        SetActive(amountGreen, false);
        SetActive(plusGreen, false);
        return;
    }
    SetActive(checkmarkGreen, data.IsSelected);
    SetActive(plusGreen, data.Amount == 0);
    SetActive(amountGreen, data.Amount >= 1 && !data.IsSelected);
}

// The Contains tests let a repeated call leave the two button templates as they are. The refill
// view is registered without such a test, because it has to take the place of an entry that may
// already be there.
void BrisevaleGameboardGameCoreBoosterTemplates::Register() {
    Boosters::GameCore::RegisterBoosterButtonTemplates();
    if (!Engine::ObjectTemplates::Contains(PreLevelButtonPath))
        Engine::ObjectTemplates::Register(PreLevelButtonPath, [](Engine::GameObject& root) {
            // The two button templates share one builder and differ in size alone, so a change to
            // the badges reaches both.
            BuildGameCoreBoosterButton(root, Boosters::GameCore::PreLevelButtonSize);
        });
    if (!Engine::ObjectTemplates::Contains(InGameButtonPath))
        Engine::ObjectTemplates::Register(InGameButtonPath, [](Engine::GameObject& root) {
            BuildGameCoreBoosterButton(root, Boosters::GameCore::InGameButtonSize);
        });
    // This game core's refill view replaces the economy's plain one under the same path.
    Engine::ObjectTemplates::Register(
        Boosters::AssetModel::RefillBoosterViewPath, [](Engine::GameObject& root) {
            // The shared builder makes the view and the callback decides which component drives
            // it, so the layout stays common while the behaviour is this game core's.
            Boosters::BuildRefillBoosterView(root, [](Engine::GameObject& object) {
                return object.AddComponent<BrisevaleGameboardGameCoreRefillBoosterView>();
            });
        });
}

// All the work happens in the constructor, and the three public fields are ready when it returns.
// The factory, both registries and the services that the factory returns are used without null
// tests, so each must be a real object.
BrisevaleGameboardGameCoreBoostersSystemComposer::BrisevaleGameboardGameCoreBoostersSystemComposer(
    std::shared_ptr<Boosters::IBoosterServicesFactory> boosterServicesFactory,
    std::shared_ptr<IBrisevaleGameboardGameCoreProgression> progression,
    std::shared_ptr<GamesHub::Boosters::IGameBoosterPlayerLevelRegistry> gameBoosterPlayerLevelRegistry,
    std::shared_ptr<GamesHub::Boosters::IGameBoosterServicesRegistry> gameBoosterServicesRegistry,
    std::shared_ptr<SharedViewControllers::IBasicDialogViewController> basicDialogViewController,
    std::shared_ptr<Boosters::GameCore::IPendingBoardBoosterRequests> pendingBoardBoosterRequests) {
    const GamesHub::GameId gameId(BrisevaleGameboardGameCoreIdentifiers::GameId);
    // One provider goes to the registry here and to the services below, so both read the player's
    // level from the same progression.
    auto playerLevelProvider =
        std::make_shared<Boosters::GameCore::ProgressionPlayerLevelProvider>(progression);
    gameBoosterPlayerLevelRegistry->RegisterGame(gameId, playerLevelProvider);

    // The database names the button templates: they must exist before the services are made.
    BrisevaleGameboardGameCoreBoosterTemplates::Register();
    std::shared_ptr<Boosters::BoostersDatabase> boostersDatabase =
        Boosters::BoostersDatabase::Load(Boosters::BoostersDatabase::GameDatabasePath);
    // The services take their free amounts from the default provider and their boosters from the
    // database just loaded. They are then registered under the same game id as the level provider,
    // which lets the hub find the two together.
    std::shared_ptr<Boosters::BoosterServices> services = boosterServicesFactory->Create(
        playerLevelProvider, std::make_shared<Boosters::DefaultBoosterFreeAmountProvider>(),
        boostersDatabase);
    gameBoosterServicesRegistry->Register(gameId, services);

    // The same object goes to the facade and to the in-level flow. A tutorial that begins a forced
    // use through the facade thereby changes what the flow sees; two separate objects would break
    // that link.
    auto tutorialForcedBoosterUse = std::make_shared<TutorialForcedBoosterUse>();
    auto facade = std::make_shared<BrisevaleGameboardGameCoreBoosters>(
        *services->boosterRegistry, services->boosterEvents, services->boosterSelector,
        tutorialForcedBoosterUse);
    // Published as a field while the local facade stays in use below, where its PreLevel and
    // InGame groups are handed to the matching flows.
    brisevaleGameboardBoosters = facade;

    // The placeholders first: the in-level flow replaces those of the in-level boosters with its
    // board runnables, and the pre-level boosters keep theirs (the pre-level flow places them).
    Boosters::GameCore::GameCoreBoosterDefaults::RegisterPlaceholderRunnables(
        *services->boosterRunnableRegistry, static_cast<const Boosters::GameCore::GameCoreBoosters&>(*facade),
        std::move(basicDialogViewController));
    // Here the pending requests are moved, since no later step needs them. The settings object
    // supplies the delay before the pieces are placed.
    preLevelBoosterActivationFlow = std::make_shared<BoardPreLevelPowerUpSpawnFlow>(
        services->boosters, services->boosterSelector, facade->PreLevel(),
        std::move(pendingBoardBoosterRequests), std::make_shared<GameBoardAssetsPowerUpSpawnSettings>());
    // This flow gets the runnable registry itself, not just the boosters, because it registers its
    // own runnables there. It also takes the refill runner and the forced-use state, which decide
    // what happens when a booster has run out.
    inGameBoosterActivationFlow = std::make_shared<BoardInGameBoosterActivationFlow>(
        services->boosters, services->boosterSelector, *services->boosterRunnableRegistry,
        services->refillBoosterFlowRunner, tutorialForcedBoosterUse, facade->InGame());
}

// Registers the interfaces and the composer under their type names in the game assembly.
void RegisterGameboardGameCoreBoostersTypes(ReflectionUtilities::TypeRegistry& registry) {
    auto game = registry.Assembly(ReflectionUtilities::GameAssemblySimpleName);
    game.Interface<IBrisevaleGameboardGameCoreBoosters>(
        "BrisevaleGameboardGameCore.IBrisevaleGameboardGameCoreBoosters");
    game.Interface<IBoardInGameBoosterActivationFlow>(
        "BrisevaleGameboardGameCore.IBoardInGameBoosterActivationFlow");
    game.Interface<IBoardPreLevelPowerUpSpawnFlow>(
        "BrisevaleGameboardGameCore.IBoardPreLevelPowerUpSpawnFlow");
    using Composer = BrisevaleGameboardGameCoreBoostersSystemComposer;
    // The six parameter names follow the order of the constructor's arguments. The compiler checks
    // the types and the member pointers but not these strings, so a renamed argument or field has
    // to be changed here by hand.
    game.Class<Composer>("BrisevaleGameboardGameCore.BrisevaleGameboardGameCoreBoostersSystemComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<Boosters::IBoosterServicesFactory>,
                     std::shared_ptr<IBrisevaleGameboardGameCoreProgression>,
                     std::shared_ptr<GamesHub::Boosters::IGameBoosterPlayerLevelRegistry>,
                     std::shared_ptr<GamesHub::Boosters::IGameBoosterServicesRegistry>,
                     std::shared_ptr<SharedViewControllers::IBasicDialogViewController>,
                     std::shared_ptr<Boosters::GameCore::IPendingBoardBoosterRequests>>(
            {.Parameters = {"boosterServicesFactory", "progression", "gameBoosterPlayerLevelRegistry",
                            "gameBoosterServicesRegistry", "basicDialogViewController",
                            "pendingBoardBoosterRequests"}})
        .Field("preLevelBoosterActivationFlow", &Composer::preLevelBoosterActivationFlow)
        .Field("inGameBoosterActivationFlow", &Composer::inGameBoosterActivationFlow)
        .Field("brisevaleGameboardBoosters", &Composer::brisevaleGameboardBoosters);
}

} // namespace BrisevaleGameboardGameCore
