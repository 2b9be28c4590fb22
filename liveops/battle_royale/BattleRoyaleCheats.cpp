/*
 * Connects developer console commands to the battle royale state. Registration binds static
 * methods to console names, and each method forwards to the cheats object handed over earlier
 * through Inject. That object writes player count and progress straight into the persisted state,
 * and for a full success starts a sprint first.
 */
#include "liveops/battle_royale/BattleRoyaleCheats.h"

#include "base/build/DevelopmentBuild.h"
#include "base/logging/Log.h"
#include "core/console/ConsoleCommand.h"
#include "liveops/battle_royale/LogCategory.h"

#include <string>

namespace KorvaneModules::BattleRoyale {

namespace {

using KorvaneLogging::Log;

} // namespace

void BattleRoyaleCommands::Inject(std::shared_ptr<BattleRoyaleCheats> cheats) {
    // Only a weak reference is kept, so the caller must hold its own shared_ptr for as long as the
    // commands should work. A later call replaces the earlier target.
    cheats_ = std::move(cheats);
}

void BattleRoyaleCommands::SetSuccess() {
    // The locked pointer keeps the object alive until the call returns; an expired or never
    // injected one locks to null.
    if (auto live = cheats_.lock()) live->SetSuccess();
}

void BattleRoyaleCommands::SetCurrentNumberOfPlayers(std::int32_t numberOfPlayers) {
    if (auto live = cheats_.lock()) live->SetCurrentNumberOfPlayers(numberOfPlayers);
}

void BattleRoyaleCommands::SetSuccessIndex(std::int32_t successIndex) {
    if (auto live = cheats_.lock()) live->SetCurrentSuccessIndex(successIndex);
}

void RegisterBattleRoyaleCommandTypes(ReflectionUtilities::TypeRegistry& registry, bool developmentBuild) {
    // Returns before touching the registry, so nothing is added to it.
    if (!developmentBuild) return;
    using ReflectionUtilities::Attr;
    using RuntimeConsole::ConsoleCommand;
    constexpr auto None = RuntimeConsole::ConsoleCommandOptions::None;
    constexpr const char* kGroup = "BattleRoyale";
    using C = BattleRoyaleCommands;
    registry.Assembly("com.zarozudidado.battleroyale")
        .Class<C>("KorvaneModules.BattleRoyale.BattleRoyaleCommands")
        .Static()
        .StaticMethod("SetSuccess", &C::SetSuccess,
                      {.Attributes = {Attr(ConsoleCommand(kGroup, "SetSuccess", "Set to success", None))}})
        .StaticMethod("SetCurrentNumberOfPlayers", &C::SetCurrentNumberOfPlayers,
                      {.Parameters = {"numberOfPlayers"},
                       .Attributes = {Attr(ConsoleCommand(kGroup, "SetCurrentNumberOfPlayers",
                                                          "Sets current number of players", None))}})
        .StaticMethod("SetSuccessIndex", &C::SetSuccessIndex,
                      {.Parameters = {"successIndex"},
                       .Attributes = {Attr(ConsoleCommand(kGroup, "SetSuccessIndex",
                                                          "Sets current number of successes", None))}});
}

void RegisterBattleRoyaleCommandTypes(ReflectionUtilities::TypeRegistry& registry) {
    RegisterBattleRoyaleCommandTypes(registry, Brisevale::Build::IsDevelopmentBuild());
}

void BattleRoyaleCheats::SetSuccess() {
    // Without a querier this check is skipped and the sprint starts unconditionally.
    if (featureQuerier_ && !featureQuerier_->HasActiveFeature()) {
        Log::Warning(BattleRoyaleLogCategory::Instance(),
                     [] { return std::string("SetSuccess: no battle royale is running"); });
        return;
    }
    // Starting comes first so that the two writes below have the last word: player count 6 and
    // progress 6.
    starter_->StartSprint();
    state_->SetNumberOfPlayersInCurrentRun(6);
    state_->SetProgress(6);
}

} // namespace KorvaneModules::BattleRoyale
