/*
 * Wires the main flow into the game's composition in three separate steps: dependency bindings,
 * the place of extra composers in the build order, and the type registrations behind both.
 * ConfigureDI says which composer answers a request when the asking composer matters. AddTypes
 * edits a caller-owned order list in place, finding positions by anchor entries through
 * InsertAfter and InsertBefore. RegisterBootMainFlowTypes describes constructors and offered
 * fields to the type registry. The three meet at the straight-to-level rule: it is registered,
 * ordered and bound so that the main flow receives it wrapped in a check for failed level
 * sessions.
 */
#include "app/composition/BootMainFlow.h"

#include "app/composition/CrashServiceSystem.h"
#include "app/composition/GameCompositionParts.h"
#include "base/random/IRandom.h"
#include "base/reflection/TypeRegistry.h"
#include "boot/canvas_view_analytics/CanvasViewAnalytics.h"
#include "core/di/Configuration.h"
#include "core/fullscreen/FullScreenSystem.h"
#include "game/command_flows/CommandFlows.h"
#include "game/home_screen/HomeScreenActionImplementations.h"
#include "game/home_screen/MainFlow.h"
#include "game/home_screen/MainView.h"
#include "game/home_screen/MemoriesTab.h"
#include "game/level_map/MainMapSystemComposer.h"
#include "game/level_rewards/LevelRewards.h"
#include "game/level_session/LevelSessionClientComposition.h"
#include "game/level_session/LevelSessionStarter.h"
#include "game/main_flow/ISkippedHomeScreenActionsHandler.h"
#include "game/main_flow/MainFlowTabsSystem.h"
#include "game/menu_audio/MenuAudioSystemComposer.h"
#include "game/prerequisite_resolution/PrerequisiteResolvement.h"
#include "game/simplified_gameboard_tutorials/SimplifiedGameboardTutorialCard.h"
#include "levels/abstractions/LevelSession.h"
#include "levels/asset_databases/LevelAssetDatabaseAssetBundles.h"
#include "levels/session_runner/LevelSessionRunner.h"
#include "services/crash_recovery/CrashRecovery.h"
#include "services/crash_reporting/CrashReporting.h"
#include "services/player_consent/PlayerConsent.h"
#include "story/game_tutorials/GameTutorials.h"
#include "story/view_tutorials/ViewTutorials.h"
#include "ui/audio/GameAudioSystemComposer.h"
#include "ui/shell_adaptors/FullScreenInstantTransition.h"
#include "ui/terms_and_privacy/TermsAndPrivacy.h"
#include "ui/tooltips/SimpleTooltip.h"
#include "ui/view_scene_binding/IViewSceneBinder.h"

#include <algorithm>

namespace Code::BootStrapping {

using namespace KorvaneModules;

// The wrapped rule is asked first, and the failures are looked at only when it says yes. With the
// rule at true and one failed session the answer is false; with the rule at false it is false
// whatever the failures say. Both pointers are used unchecked, so the constructor must be given
// non-null ones.
bool StraightToLevelsWhileSessionsRun::ShouldGoStraightToLevel() {
    return rule_->ShouldGoStraightToLevel() && !failures_->HasFailedSession();
}

void BootMainFlow::ConfigureDI(DI::IDIConfiguration& c) {
    // This binding is for whoever asks, and hands out one ready-made object instead of naming a
    // composer to build. The For bindings below apply only when the named composer is the one
    // asking.
    c.ForAll().WhenInjecting<PuzzleGames::GameCore::IFullScreenTransition>().UseObject(
        std::static_pointer_cast<PuzzleGames::GameCore::IFullScreenTransition>(
            std::make_shared<Client::ShellAdaptors::FullScreenInstantTransition>()));
    // A return home that skips its actions (a story task plays) drops the rewards waiting to fly,
    // and with them the counters they hold back.
    c.For<Client::MainFlow::MainFlowSystemComposer>()
        .WhenInjecting<Client::MainFlow::ISkippedHomeScreenActionsHandler>()
        .Use<Client::LevelRewards::LevelRewardsSystemComposer>();
    // First link of a two-step chain: the main flow gets the rule from the adapters composer,
    // whose field holds the wrapped version. Bound directly to the rule's own composer, the main
    // flow would no longer hear of failed sessions.
    c.For<Client::MainFlow::MainFlowSystemComposer>()
        .WhenInjecting<Client::StraightToMultipleLevels::IStraightToMultipleLevels>()
        .Use<MainFlowAdaptersComposer>();
    // Second link: the adapters composer offers the same interface that its constructor asks for,
    // so its own request is pointed at the composer of the plain rule. Change the two bindings
    // together.
    c.For<MainFlowAdaptersComposer>()
        .WhenInjecting<Client::StraightToMultipleLevels::IStraightToMultipleLevels>()
        .Use<Client::StraightToMultipleLevels::StraightToMultipleLevelsSystemComposer>();
}

namespace {

using GameCompositionParts::OrderEntry;

// After `anchor`, or at the end when the list does not hold it.
void InsertAfter(GameCompositionParts::OwnTypeOrder& types, const OrderEntry& anchor,
                 std::vector<OrderEntry> added) {
    // The end iterator must not be advanced, hence the separate case for a missing anchor. With
    // types A, B, anchor A and added X, Y the result is A, X, Y, B. Only the first match counts,
    // and a later call with the same anchor puts its entries ahead of X and Y.
    auto at = std::find(types.begin(), types.end(), anchor);
    types.insert(at == types.end() ? types.end() : at + 1, added.begin(), added.end());
}

// Before `anchor`, or at the end when the list does not hold it.
void InsertBefore(GameCompositionParts::OwnTypeOrder& types, const OrderEntry& anchor,
                  std::vector<OrderEntry> added) {
    // No special case is needed here: a missing anchor gives the end iterator, and inserting
    // before it appends. With types A, B, anchor B and added X the result is A, X, B.
    auto at = std::find(types.begin(), types.end(), anchor);
    types.insert(at, added.begin(), added.end());
}

} // namespace

// Each at its place in the game's order; what they stand on (the full-screen manager, the
// level-session client, the story and the feature activators) is built as they ask for it.
void BootMainFlow::AddTypes(GameCompositionParts::OwnTypeOrder& types) {
    using namespace Client::MainFlow;
    // The calls in this method run on the same list, so each one searches what the earlier ones
    // left behind. An anchor that is absent raises no error; its entries just go last.
    InsertAfter(types, typeid(CanvasViewAnalytics::CanvasViewAnalyticsSystemComposer),
                {typeid(LevelSessionRunner::LevelSessionRunnerSystem)});
    // The six land as one block right behind the tabs system, in the order written.
    // MainFlowAdaptersComposer is not among them: it is reached through the main flow's binding in
    // ConfigureDI.
    InsertAfter(types, typeid(MainFlowTabs::MainFlowTabsSystem),
                {typeid(Client::MainMap::MainMapSystemComposer),
                 typeid(Client::StraightToMultipleLevels::StraightToMultipleLevelsSystemComposer),
                 typeid(HomeTabSystemComposer), typeid(MainFlowSystemComposer),
                 typeid(MemoriesMainFlowTabSystemComposer), typeid(MainUISystemComposer)});
    // The board tutorial cards, ahead of the streaks as in the game's order.
    InsertBefore(
        types, OrderEntry::Phase("StreakCore"),
        {typeid(Client::SimplifiedGameboardTutorials::SimplifiedGameboardTutorialsSystemComposer),
         typeid(Client::SimplifiedGameboardTutorials::SimplifiedGameboardTutorialsCoreBridgeSystemComposer)});
    // The added entry is a named phase, not a composer type; both kinds share the one list and can
    // serve as anchors as well.
    InsertAfter(types, typeid(Client::TermsAndPrivacy::TermsAndPrivacyViewSystemComposer),
                {OrderEntry::Phase("LevelStreakTracking")});
    // After the prerequisite client, which follows the level databases' glue in the game's order.
    InsertAfter(types, typeid(Client::PrerequisiteResolution::PrerequisiteClientSystemComposer),
                {typeid(FeatureSideButtonsClientSystemComposer), typeid(SideButtonAnimationSystemComposer)});
    // The phase sits in the middle of the block on purpose of order: the tutorial composers come
    // before it, the two home-screen composers after it. Moving a line within the braces moves it
    // in the game's order.
    InsertAfter(types, typeid(Client::MenuAudio::MenuAudioSystemComposer),
                {typeid(ViewTutorials::ViewTutorialsForCanvasSystemComposer),
                 typeid(ViewTutorials::ViewTutorialsSystemComposer),
                 typeid(Client::GameTutorials::ViewTutorialBlockersSystemComposer),
                 typeid(ViewTutorials::ViewTutorialTriggerRegistrySystemComposer),
                 typeid(Client::GameTutorials::MapFtueTutorialsSystemComposer),
                 typeid(Client::GameTutorials::PreGameBoostersTutorialsSystemComposer),
                 OrderEntry::Phase("HomeScreenActions"),
                 typeid(HomeScreenActionsImplementationsSystemComposer),
                 typeid(HomeScreenFeatureSideButtonAnimationsSystemComposer)});
    // The command handlers come directly ahead of the home scene, as long as the list holds that
    // anchor; otherwise they are appended.
    InsertBefore(types, typeid(Client::Scenes::HomeSceneSystemComposer),
                 {typeid(Client::CommandFlows::DefaultCommandHandlersSystemComposer)});
    InsertBefore(types, typeid(PlayerConsent::PlayerConsentSystemBuilder),
                 {typeid(Client::CommandFlows::CommandFlowsSystemComposer)});
    InsertBefore(types, typeid(Client::Audio::GameAudioSystemComposer),
                 {typeid(Client::Tooltips::SimpleTooltipSystem)});
}

// The quoted type, field and parameter names are plain strings that the compiler does not compare
// with the C++ names, so a rename has to be carried over by hand.
void RegisterBootMainFlowTypes(ReflectionUtilities::TypeRegistry& registry) {
    auto runner = registry.Assembly("com.zarozudidado.levelsessionrunner");
    runner.Interface<LevelSessionRunner::ILevelSessionRunnerFactory>(
        "KorvaneModules.LevelSessionRunner.ILevelSessionRunnerFactory");
    runner.Interface<LevelSessionRunner::IContextBasedPreAttemptFactoryRegistry>(
        "KorvaneModules.LevelSessionRunner.IContextBasedPreAttemptFactoryRegistry");
    // The template arguments list the constructor's parameter types in order, and Parameters gives
    // one name for each, in the same order.
    runner
        .Class<LevelSessionRunner::LevelSessionRunnerSystem>(
            "KorvaneModules.LevelSessionRunner.LevelSessionRunnerSystem")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<LevelAbstractions::ILevelSessionEventsInvoker>,
                     std::shared_ptr<LevelSessionRunner::ILevelContextExtractor>>(
            {.Parameters = {"levelSessionEventsInvoker", "levelContextExtractor"}})
        .Field("levelSessionRunnerFactory",
               &LevelSessionRunner::LevelSessionRunnerSystem::levelSessionRunnerFactory)
        .Field("contextBasedPreAttemptFactoryRegistry",
               &LevelSessionRunner::LevelSessionRunnerSystem::contextBasedPreAttemptFactoryRegistry);
    // The container's seeded random source.
    registry.Assembly("com.zarozudidado.random").Interface<Random::IRandom>("KorvaneModules.Random.IRandom");
    // Analytics' answer to whether the last run crashed, from the crash reporter.
    registry.Assembly("com.zarozudidado.crashreporting")
        .Interface<KorvaneModules::CrashReporting::ICrashReporter>(
            "KorvaneModules.CrashReporting.ICrashReporter");
    registry.Assembly("GameAdapters")
        .Class<CrashServiceSystem>("Code.BootStrapping.CrashServiceSystem")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<KorvaneModules::CrashReporting::ICrashReporter>>(
            {.Parameters = {"crashReporter"}})
        .Field("crashService", &CrashServiceSystem::crashService);
    // Injected into the features that ask whether the last run crashed.
    registry.Assembly("com.zarozudidado.crashrecovery")
        .Interface<KorvaneModules::CrashRecovery::ICrashService>(
            "KorvaneModules.CrashRecovery.ICrashService");
    // The registered parameter names differ from those in the C++ constructor, which calls them
    // rule and failures. The wrapper class has no registration of its own, because this composer's
    // constructor creates it and the field offers it.
    auto adapters = registry.Assembly("GameAdapters");
    adapters.Class<MainFlowAdaptersComposer>("Code.BootStrapping.MainFlowAdaptersComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<Client::StraightToMultipleLevels::IStraightToMultipleLevels>,
                     std::shared_ptr<Client::LevelSessionClient::ILevelSessionFailures>>(
            {.Parameters = {"straightToMultipleLevels", "levelSessionFailures"}})
        .Field("straightToMultipleLevels", &MainFlowAdaptersComposer::straightToMultipleLevels);
}

} // namespace Code::BootStrapping
