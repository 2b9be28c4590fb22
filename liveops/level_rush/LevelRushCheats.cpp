/*
 * Lets a developer change level rush state from the console. A console command calls a static
 * method of LevelRushCommands, which locks the injected cheats and forwards to them;
 * LevelRushCheats then works on the activator or writes the persisted state. Without live cheats a
 * command returns without output or effect.
 */
#include "liveops/level_rush/LevelRushCheats.h"

#include "base/reflection/TypeRegistry.h"
#include "core/console/ConsoleCommand.h"
#include "platform/engine/core/Debug.h"
#include "platform/system/Format.h"

#include <algorithm>

namespace KorvaneModules::LevelRush {

// With five tiers, a current index of 3 and claims 0, 1 and 2, a call with 1 walks tiers 3, 2 and
// 1 and leaves only claim 0. Moving up skips the loop and keeps every claim. Asking for the
// current index still takes back that tier's claim.
void LevelRushCheats::SetCurrentTierIndex(std::int32_t index) {
    const std::int32_t target = std::clamp(index, 0, rewards->TierCount());
    std::vector<std::int32_t> claimed = persistedState->TiersClaimed();
    for (std::int32_t tier = persistedState->CurrentTierIndex(); tier >= target; --tier) {
        auto found = std::find(claimed.begin(), claimed.end(), tier);
        if (found != claimed.end()) claimed.erase(found);
    }
    persistedState->SetTiersClaimed(std::move(claimed));
    // Written after the loop, which needs the old index as its starting point.
    persistedState->SetCurrentTierIndex(target);
    // The tier starts with a full set of attempts. When no metadata is available, the count comes
    // from a default-built LevelRushMetaData, which is 3.
    std::shared_ptr<LevelRushMetaData> metaData = metaDataReader->Get();
    persistedState->SetAttemptsRemaining(metaData ? metaData->AttemptsPerTier
                                                  : LevelRushMetaData().AttemptsPerTier);
}

// Zero and negative counts are ignored and the stored attempts stay as they were.
void LevelRushCheats::SetAttempts(std::int32_t attempts) {
    if (attempts > 0) persistedState->SetAttemptsRemaining(attempts);
}

void LevelRushCommands::Inject(std::shared_ptr<LevelRushCheats> injected) {
    cheats = std::move(injected);
}

void LevelRushCommands::TryActivate() {
    if (auto live = cheats.lock())
        Engine::Debug::Log(System::Format("LevelRush activated = {0}", live->TryActivateFeature()));
}

void LevelRushCommands::TryDeactivate() {
    if (auto live = cheats.lock())
        Engine::Debug::Log(System::Format("LevelRush deactivated = {0}", live->TryDeactivateFeature()));
}

// Tier 1 becomes index 0. Out-of-range numbers are left to the clamp in SetCurrentTierIndex: with
// five tiers, 0 gives index 0 and 9 gives index 5.
void LevelRushCommands::SetTier(std::int32_t tierNumber) {
    if (auto live = cheats.lock()) live->SetCurrentTierIndex(tierNumber - 1);
}

void LevelRushCommands::SetAttempts(std::int32_t amount) {
    if (auto live = cheats.lock()) live->SetAttempts(amount);
}

// Registration needs no cheats yet, since the commands look them up when they run.
void RegisterLevelRushCommandTypes(ReflectionUtilities::TypeRegistry& registry, bool developmentBuild) {
    if (!developmentBuild) return;
    using ReflectionUtilities::Attr;
    using RuntimeConsole::ConsoleCommand;
    constexpr auto None = RuntimeConsole::ConsoleCommandOptions::None;
    registry.Assembly("com.zarozudidado.levelrush")
        .Class<LevelRushCommands>("KorvaneModules.LevelRush.LevelRushCommands")
        .Static()
        .StaticMethod("TryActivate", &LevelRushCommands::TryActivate,
                      {.Attributes = {Attr(ConsoleCommand("LevelRush", "TryActivate",
                                                          "Attempts to activate the feature", None))}})
        .StaticMethod("TryDeactivate", &LevelRushCommands::TryDeactivate,
                      {.Attributes = {Attr(ConsoleCommand("LevelRush", "TryDeactivate",
                                                          "Attempts to deactivate the feature", None))}})
        .StaticMethod("SetTier", &LevelRushCommands::SetTier,
                      {.Parameters = {"tierNumber"},
                       .Attributes = {Attr(
                           ConsoleCommand("LevelRush", "SetTier", "Sets the current Tier Number", None))}})
        .StaticMethod("SetAttempts", &LevelRushCommands::SetAttempts,
                      {.Parameters = {"amount"},
                       .Attributes = {Attr(ConsoleCommand("LevelRush", "SetAttempts",
                                                          "Sets the remaining Attempts", None))}});
}

} // namespace KorvaneModules::LevelRush
