/*
 * Routes booster calls to whichever game is selected at that moment. Each game core registers its
 * services under its game id, and every facade method asks SelectedGameBoosterServicesProvider for
 * the current services, picks the part it needs and forwards the call. Nothing is cached between
 * calls, so a change of selection takes effect at the next call without any notification. A game
 * that registered nothing is served by the neutral services. Player levels are kept in a separate
 * registry with its own fallback of 0.
 */
#include "game/games_hub/SelectedGameBoosters.h"

#include "game/games_hub/SelectedGameProvider.h"
#include "platform/system/Exceptions.h"

namespace KorvaneModules::GamesHub::Boosters {

using KorvaneModules::Boosters::NoBoosterServices;

// Rejects the none id before the map is touched, so a failed call leaves the registrations as they
// were.
void GameBoosterServicesRegistry::Register(const GameId& gameId, std::shared_ptr<IBoosterServices> services) {
    if (gameId == GameId::None)
        throw System::ArgumentException(
            "Cannot register booster services without a valid game id. (Parameter 'gameId')");
    // A null argument is stored as the neutral services, and a second registration for the same
    // game replaces the first.
    servicesByGameId_.insert_or_assign(gameId,
                                       services ? std::move(services) : NoBoosterServices::Instance());
}

// An id that was not registered, the none id included, falls back to the neutral services instead
// of failing.
std::shared_ptr<IBoosterServices> GameBoosterServicesRegistry::Get(const GameId& gameId) {
    auto found = servicesByGameId_.find(gameId);
    if (found == servicesByGameId_.end()) return NoBoosterServices::Instance();
    return found->second;
}

// Tells "not registered" apart from "registered", which Get hides. A game registered with null
// still counts as registered and yields the neutral services.
bool GameBoosterServicesRegistry::TryGet(const GameId& gameId, std::shared_ptr<IBoosterServices>& services) {
    auto found = servicesByGameId_.find(gameId);
    if (found == servicesByGameId_.end()) {
        // Clears the caller's pointer so that an earlier value is not mistaken for a result.
        services = nullptr;
        return false;
    }
    services = found->second;
    return true;
}

void GameBoosterPlayerLevelRegistry::RegisterGame(
    const GameId& gameId, std::shared_ptr<KorvaneModules::Boosters::IPlayerLevelProvider> provider) {
    // A repeated registration swaps the provider but keeps the game's single place in the list. A
    // null provider is accepted, and the game then reports level 0.
    auto [at, added] = providerByGame_.insert_or_assign(gameId, std::move(provider));
    if (added) registeredGameIds_.push_back(gameId);
}

std::int32_t GameBoosterPlayerLevelRegistry::GetCurrentLevel(const GameId& gameId) {
    if (!gameId.IsValid()) return 0;
    auto found = providerByGame_.find(gameId);
    // A game can be registered with a null provider, so finding the entry is not enough.
    if (found == providerByGame_.end() || !found->second) return 0;
    return found->second->CurrentLevel();
}

// Reads the selection on each call, which is what lets long-lived facades follow a change of game.
std::shared_ptr<IBoosterServices> SelectedGameBoosterServicesProvider::Current() const {
    return registry_->Get(selectedGameProvider_->Selected());
}

// Like the other forwards below, this resolves the game anew: an amount read before a change of
// selection says nothing about a TrySpend made after it.
std::int32_t SelectedGameBoosters::GetAmount(const std::string& boosterId) {
    return services_->Current()->Boosters()->GetAmount(boosterId);
}
bool SelectedGameBoosters::IsUnlimited(const std::string& boosterId) {
    return services_->Current()->Boosters()->IsUnlimited(boosterId);
}
float SelectedGameBoosters::GetUnlimitedTimeRemainingSeconds(const std::string& boosterId) {
    return services_->Current()->Boosters()->GetUnlimitedTimeRemainingSeconds(boosterId);
}
void SelectedGameBoosters::Add(const std::string& boosterId, std::int32_t amount) {
    services_->Current()->Boosters()->Add(boosterId, amount);
}
bool SelectedGameBoosters::TrySpend(const std::string& boosterId) {
    return services_->Current()->Boosters()->TrySpend(boosterId);
}
bool SelectedGameBoosters::CanAfford(const std::shared_ptr<IBooster>& booster) {
    return services_->Current()->Boosters()->CanAfford(booster);
}
void SelectedGameBoosters::Purchase(const std::shared_ptr<IBooster>& booster) {
    services_->Current()->Boosters()->Purchase(booster);
}
bool SelectedGameBoosters::IsUnlocked(const std::string& boosterId) {
    return services_->Current()->Boosters()->IsUnlocked(boosterId);
}

namespace {

// A free coroutine with by-value parameters keeps the provider and the request in its own frame,
// so the routine can outlive the SelectedGameBoosters object that returned it.
Fibers::Routine RunOnCurrent(ServicesProvider services, BoosterRunRequest request) {
    // The services returned by Current() are a temporary that lives until the whole co_yield
    // expression ends, so they stay alive across this suspension.
    co_yield services->Current()->Boosters()->Run(std::move(request));
}

// Works like RunOnCurrent. The result holder is shared, so the caller can keep its own pointer and
// read the outcome from it.
Fibers::Routine RefillOnCurrent(ServicesProvider services, std::shared_ptr<IBooster> booster,
                                std::shared_ptr<Fibers::EnumeratorResult<BoosterPurchaseResult>> result) {
    co_yield services->Current()->RefillBoosterFlowRunner()->Run(std::move(booster), std::move(result));
}

} // namespace

// Not a coroutine itself: it only creates the routine, so a game selected between this call and
// the first step is the one that runs the booster.
Fibers::Routine SelectedGameBoosters::Run(BoosterRunRequest request) {
    return RunOnCurrent(services_, std::move(request));
}
std::vector<std::shared_ptr<IBoosterMetaData>> SelectedGameBoosters::GetAllBoosters() {
    return services_->Current()->Boosters()->GetAllBoosters();
}
std::shared_ptr<IBoosterMetaData> SelectedGameBoosters::GetBooster(const std::string& boosterId) {
    return services_->Current()->Boosters()->GetBooster(boosterId);
}
std::shared_ptr<IBoosterMetaData> SelectedGameBoosters::Find(const BoosterMetaDataPredicate& predicate) {
    return services_->Current()->Boosters()->Find(predicate);
}
std::vector<std::shared_ptr<IBoosterMetaData>>
SelectedGameBoosters::FindAll(const BoosterMetaDataPredicate& predicate) {
    return services_->Current()->Boosters()->FindAll(predicate);
}
// This and the selection methods below use BoosterSelector(), not Boosters(), so a choice is kept
// by the selected game's own services.
void SelectedGameBoosters::Select(const std::string& boosterId, BoosterSelectionSource source) {
    services_->Current()->BoosterSelector()->Select(boosterId, source);
}
void SelectedGameBoosters::Deselect(const std::string& boosterId) {
    services_->Current()->BoosterSelector()->Deselect(boosterId);
}
bool SelectedGameBoosters::IsSelected(const std::string& boosterId) {
    return services_->Current()->BoosterSelector()->IsSelected(boosterId);
}
BoosterSelectionSource SelectedGameBoosters::GetSelectionSource(const std::string& boosterId) {
    return services_->Current()->BoosterSelector()->GetSelectionSource(boosterId);
}
std::vector<std::string> SelectedGameBoosters::GetSelectedBoosters() {
    return services_->Current()->BoosterSelector()->GetSelectedBoosters();
}
// Reaches only the selector of the game selected now; to clear another game's selector, that game
// must be selected first.
void SelectedGameBoosters::Clear() {
    services_->Current()->BoosterSelector()->Clear();
}

// The booster goes to the game selected at this moment, so the intended game must be selected
// before registering. The same holds for runnables below.
void SelectedGameBoosterRegistry::Register(std::shared_ptr<IBooster> booster) {
    services_->Current()->BoosterRegistry()->Register(std::move(booster));
}
std::shared_ptr<IBooster> SelectedGameBoosterRegistry::Get(const std::string& boosterId) {
    return services_->Current()->BoosterRegistry()->Get(boosterId);
}
std::vector<std::shared_ptr<IBooster>> SelectedGameBoosterRegistry::GetAll() {
    return services_->Current()->BoosterRegistry()->GetAll();
}
std::shared_ptr<IBooster> SelectedGameBoosterRegistry::Find(const BoosterPredicate& predicate) {
    return services_->Current()->BoosterRegistry()->Find(predicate);
}
std::vector<std::shared_ptr<IBooster>>
SelectedGameBoosterRegistry::FindAll(const BoosterPredicate& predicate) {
    return services_->Current()->BoosterRegistry()->FindAll(predicate);
}

void SelectedGameBoosterRunnableRegistry::Register(
    const std::string& boosterId, std::shared_ptr<KorvaneModules::Boosters::IRunnableBooster> runnable) {
    services_->Current()->BoosterRunnableRegistry()->Register(boosterId, std::move(runnable));
}
std::shared_ptr<KorvaneModules::Boosters::IRunnableBooster>
SelectedGameBoosterRunnableRegistry::Get(const std::string& boosterId) {
    return services_->Current()->BoosterRunnableRegistry()->Get(boosterId);
}

// The game is chosen once, when the controller is created; a later change of selection does not
// replace a controller already handed out.
std::shared_ptr<KorvaneModules::Boosters::IBoosterButtonController>
SelectedGameBoosterButtonControllerFactory::Create(
    std::shared_ptr<KorvaneModules::Boosters::IBoosterButton> button, std::shared_ptr<IBooster> booster) {
    return services_->Current()->BoosterButtonControllerFactory()->Create(std::move(button),
                                                                          std::move(booster));
}

// Starts nothing by itself; RefillOnCurrent looks up the selected game's flow once the routine is
// stepped.
Fibers::Routine SelectedGameRefillBoosterFlowRunner::Run(
    std::shared_ptr<IBooster> booster,
    std::shared_ptr<Fibers::EnumeratorResult<BoosterPurchaseResult>> result) {
    return RefillOnCurrent(services_, std::move(booster), std::move(result));
}

std::shared_ptr<Engine::GameObject> SelectedGameBoosterButtonPrefabProvider::PreLevelButtonPrefab() {
    return services_->Current()->PreLevelBoosterButtonPrefab();
}

// Wires all facades to one lookup object and one registry. Game cores may register after this
// constructor has run, because the registry is read at each use.
SelectedGameBoostersSystemComposer::SelectedGameBoostersSystemComposer(
    std::shared_ptr<ISelectedGameProvider> selectedGameProvider) {
    auto registry = std::make_shared<GameBoosterServicesRegistry>();
    gameBoosterServicesRegistry = registry;
    // Must receive the same registry that is published above, or registrations by game cores would
    // not reach the facades.
    auto services = std::make_shared<const SelectedGameBoosterServicesProvider>(
        std::move(selectedGameProvider), registry);
    boosters = std::make_shared<SelectedGameBoosters>(services);
    boosterRegistry = std::make_shared<SelectedGameBoosterRegistry>(services);
    boosterRunnableRegistry = std::make_shared<SelectedGameBoosterRunnableRegistry>(services);
    boosterButtonControllerFactory = std::make_shared<SelectedGameBoosterButtonControllerFactory>(services);
    refillBoosterFlowRunner = std::make_shared<SelectedGameRefillBoosterFlowRunner>(services);
    boosterButtonPrefabProvider = std::make_shared<SelectedGameBoosterButtonPrefabProvider>(services);
}

} // namespace KorvaneModules::GamesHub::Boosters
