/*
 * Checks that each game has an attempt factory for its play flow.
 * GamesHubAttemptRunnerFactoryRegistry wraps the session runner's registry, noting each claimed
 * flow context before passing the factory on. The validator compares those claims with the game
 * registry and builds one text for missing games and duplicate claims. The validation composer
 * runs it from a fiber and logs a non-empty report as an error.
 */
#include "game/games_hub/AttemptRunnerFactoryRegistry.h"

#include "core/fibers/FiberCtrl.h"
#include "game/games_hub/GameRegistry.h"
#include "game/games_hub/IGame.h"
#include "game/games_hub/RaviZezuRunnerFactory.h"
#include "platform/engine/core/Debug.h"

#include <set>

namespace KorvaneModules::GamesHub {
namespace {

// Claims compare without case, by their ASCII lower-case forms.
std::string InvariantLower(const std::string& text) {
    std::string lowered = text;
    // Shifts A to Z by the fixed ASCII distance: 'Q' is 81, and 81 - 65 + 97 = 113, which is 'q'.
    // Other bytes stay, so accented letters of different case do not match.
    for (char& c : lowered)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return lowered;
}

} // namespace
} // namespace KorvaneModules::GamesHub

namespace KorvaneModules::GamesHub::RaviZezu {

void GamesHubAttemptRunnerFactoryRegistry::Register(
    std::shared_ptr<LevelSessionRunner::IContextBasedRunnerFactory<LevelSessionRunner::IAttemptRunner>>
        factory) {
    // A null factory, one of another type, or one with an empty identifier claims nothing but is
    // still passed on.
    if (const auto* raviZezu =
            dynamic_cast<const RaviZezuRunnerFactory<LevelSessionRunner::IAttemptRunner>*>(factory.get());
        raviZezu != nullptr && !raviZezu->RaviZezuIdentifier().empty()) {
        claimedFlowContexts_.push_back(raviZezu->RaviZezuIdentifier());
    }
    // Comes last because the move gives the factory away, and the raw pointer above borrows from
    // it.
    inner_->Register(std::move(factory));
}

bool GamesHubAttemptRunnerFactoryRegistry::HasFactoryForFlowContext(const std::string& flowContext) const {
    if (flowContext.empty()) return false;
    const std::string wanted = InvariantLower(flowContext);
    for (const auto& claim : claimedFlowContexts_)
        if (InvariantLower(claim) == wanted) return true;
    return false;
}

GamesHubAttemptRunnerFactoryRegistrySystemComposer::GamesHubAttemptRunnerFactoryRegistrySystemComposer(
    std::shared_ptr<LevelSessionRunner::LevelSessionRunnerSystem> levelSessionRunnerSystem) {
    // Both public members below are this one object, so claims are visible as soon as they are
    // registered. A factory added straight to the inner registry bypasses the record.
    auto registry = std::make_shared<GamesHubAttemptRunnerFactoryRegistry>(
        levelSessionRunnerSystem->contextBasedAttemptRunnerFactoryRegistry);
    attemptRunnerFactoryRegistry = registry;
    raviZezuFactoryClaims = registry;
}

} // namespace KorvaneModules::GamesHub::RaviZezu

namespace KorvaneModules::GamesHub::Validation {

std::vector<std::shared_ptr<IGame>> RaviZezuIntegrationValidator::FindGamesMissingAttemptFactory() const {
    std::vector<std::shared_ptr<IGame>> missing;
    // A game with an empty identifier is always reported, as HasFactoryForFlowContext is false for
    // it.
    for (const auto& game : gameRegistry_->All())
        if (!factoryClaims_->HasFactoryForFlowContext(game->RaviZezuIdentifier())) missing.push_back(game);
    return missing;
}

std::vector<std::string> RaviZezuIntegrationValidator::FindDuplicateFlowClaims() const {
    std::set<std::string> seen, reported;
    std::vector<std::string> duplicates;
    for (const auto& claim : factoryClaims_->ClaimedFlowContexts()) {
        std::string form = InvariantLower(claim);
        // With claims Flow, flow, FLOW: the first enters seen, the second enters reported and is
        // listed as flow, the third is already in reported and adds nothing.
        if (seen.insert(form).second) continue;
        if (reported.insert(form).second) duplicates.push_back(claim);
    }
    return duplicates;
}

std::string RaviZezuIntegrationValidator::BuildReport() const {
    const auto missing = FindGamesMissingAttemptFactory();
    const auto duplicates = FindDuplicateFlowClaims();
    if (missing.empty() && duplicates.empty()) return {};
    std::string message =
        "[GamesHub] RaviZezu wiring problem(s) detected at boot. Each game's *RaviZezuSystemComposer "
        "must register exactly one attempt factory whose RaviZezuIdentifier equals "
        "IGame.RaviZezuIdentifier.";
    if (!missing.empty()) {
        message += " No matching IAttemptRunner factory for:";
        for (const auto& game : missing)
            message += " [" + game->DisplayName() + " -> '" + game->RaviZezuIdentifier() + "']";
        message += ".";
    }
    if (!duplicates.empty()) {
        message += " Flow context claimed by more than one attempt factory (routing is order-dependent):";
        for (const auto& claim : duplicates)
            message += " '" + claim + "'";
        message += ".";
    }
    message += " Registered attempt-factory flows:";
    const auto& claims = RegisteredFlowContexts();
    if (claims.empty()) message += " (none)";
    for (const auto& claim : claims)
        message += " '" + claim + "'";
    message += ".";
    return message;
}

RaviZezuIntegrationValidationSystemComposer::RaviZezuIntegrationValidationSystemComposer(
    std::shared_ptr<IGameRegistry> gameRegistry,
    std::shared_ptr<RaviZezu::IRaviZezuFactoryClaims> factoryClaims) {
    Fibers::FiberCtrl::Pool().Run(Validate(std::move(gameRegistry), std::move(factoryClaims)), false);
}

// Takes its pointers by value, as the routine outlives the constructor that starts it and must own
// them across the yield.
Fibers::Routine RaviZezuIntegrationValidationSystemComposer::Validate(
    std::shared_ptr<IGameRegistry> gameRegistry,
    std::shared_ptr<RaviZezu::IRaviZezuFactoryClaims> factoryClaims) {
    // Gives composers that run after this one the chance to register their factories before the
    // check.
    co_yield nullptr;
    const RaviZezuIntegrationValidator validator(std::move(gameRegistry), std::move(factoryClaims));
    if (const std::string report = validator.BuildReport(); !report.empty()) Engine::Debug::LogError(report);
}

} // namespace KorvaneModules::GamesHub::Validation
