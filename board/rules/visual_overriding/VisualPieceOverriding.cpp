/*
 * Keeps pairs of piece id and override id, and answers which override a piece id has. The console
 * provider and the static testing list both change their entries through the same small helpers,
 * which keeps one entry per piece id. VisualPieceOverridingSystem copies a provider's pairs into a
 * map in its constructor, so a later change to a list does not reach a system that already exists.
 * The console commands are static and work on whatever was injected last, so injection has to come
 * before a command can have an effect.
 */
#include "board/rules/visual_overriding/VisualPieceOverriding.h"

#include "base/logging/Log.h"
#include "base/reflection/AssemblyFilter.h"
#include "base/reflection/TypeRegistry.h"
#include "board/engine/pieces/IPieceDefinition.h"
#include "board/engine/pieces/IPieceDefinitionDatabase.h"
#include "board/rules/visual_overriding/LogCategory.h"
#include "core/console/ConsoleCommand.h"

#include <algorithm>

namespace BoardEngine {
namespace {

using Overrides = std::vector<VisualPieceIdOverride>;

// Linear search with an exact, case-sensitive match; the result is end() when the id has no entry,
// so callers test it before use.
Overrides::iterator FindOverride(Overrides& overrides, const std::string& pieceId) {
    return std::find_if(overrides.begin(), overrides.end(),
                        [&](const VisualPieceIdOverride& entry) { return entry.PieceId == pieceId; });
}

// Erasing one entry is enough, because both lists gain entries only through Replace, which never
// leaves two for the same id.
void RemoveFirst(Overrides& overrides, const std::string& pieceId) {
    if (auto it = FindOverride(overrides, pieceId); it != overrides.end()) overrides.erase(it);
}

// The changed entry moves to the end of the list: with A→x, B→y, setting A to z gives B→y, A→z.
void Replace(Overrides& overrides, const std::string& pieceId, const std::string& overrideId) {
    RemoveFirst(overrides, pieceId);
    overrides.push_back({pieceId, overrideId});
}

} // namespace

VisualPieceOverridingSystem::VisualPieceOverridingSystem(const IVisualPieceOverrideProvider& provider) {
    // Assignment through the index lets the last entry win if a provider returns the same piece id
    // twice; insert would keep the first.
    for (const VisualPieceIdOverride& entry : provider.GetAllOverrides())
        pieceIdOverrides_[entry.PieceId] = entry.OverrideId;
}

// On a miss overrideId keeps the caller's value, unlike the testing class below, which clears it.
bool VisualPieceOverridingSystem::TryGetOverride(const std::string& pieceId, std::string& overrideId) const {
    auto it = pieceIdOverrides_.find(pieceId);
    if (it == pieceIdOverrides_.end()) return false;
    overrideId = it->second;
    return true;
}

void VisualPieceOverrideConsoleCommandsProvider::SetOverride(const std::string& pieceId,
                                                             const std::string& overrideId) {
    Replace(allOverrides_, pieceId, overrideId);
}

void VisualPieceOverrideConsoleCommandsProvider::ClearOverride(const std::string& pieceId) {
    RemoveFirst(allOverrides_, pieceId);
}

// Both pointers are empty until injected, and the commands and the suggestions each check their
// own one before using it.
std::shared_ptr<VisualPieceOverrideConsoleCommandsProvider> VisualPieceOverridingConsoleCommands::provider_;
std::shared_ptr<const IPieceDefinitionDatabase>
    VisualPieceOverridingConsoleCommands::pieceDefinitionDatabase_;

void VisualPieceOverridingConsoleCommands::InjectDependencies(
    std::shared_ptr<VisualPieceOverrideConsoleCommandsProvider> provider,
    std::shared_ptr<const IPieceDefinitionDatabase> pieceDefinitionDatabase) {
    // Both are replaced together, so passing an empty provider turns the two override commands
    // back into logged errors.
    provider_ = std::move(provider);
    pieceDefinitionDatabase_ = std::move(pieceDefinitionDatabase);
}

void VisualPieceOverridingConsoleCommands::InjectPieceDefinitionDatabase(
    std::shared_ptr<const IPieceDefinitionDatabase> pieceDefinitionDatabase) {
    pieceDefinitionDatabase_ = std::move(pieceDefinitionDatabase);
}

namespace {
// Shared guard of the two commands: a missing provider is reported in the log and the caller skips
// its work instead of dereferencing null.
bool HasProvider(const std::shared_ptr<VisualPieceOverrideConsoleCommandsProvider>& provider) {
    if (provider) return true;
    KorvaneModules::KorvaneLogging::Log::Error(Logging::VisualPieceOverridingLogCategory::Instance(), [] {
        return std::string("No console override provider is injected; the command does nothing");
    });
    return false;
}
} // namespace

void VisualPieceOverridingConsoleCommands::SetOverride(std::string pieceId, std::string overrideId) {
    if (HasProvider(provider_)) provider_->SetOverride(pieceId, overrideId);
}

void VisualPieceOverridingConsoleCommands::ClearOverride(std::string pieceId) {
    if (HasProvider(provider_)) provider_->ClearOverride(pieceId);
}

std::vector<std::string> VisualPieceOverridingConsoleCommands::GetPieceIds() {
    std::vector<std::string> ids;
    // Without a database the result is an empty list and nothing is logged, since this only feeds
    // suggestions.
    if (!pieceDefinitionDatabase_) return ids;
    for (const IPieceDefinition* definition : pieceDefinitionDatabase_->IterateDefinitions())
        ids.push_back(definition->Id());
    return ids;
}

std::vector<VisualPieceIdOverride>& VisualPieceOverridingTesting::AllOverrides() {
    // A function-local static is built on first use, so code that runs during static
    // initialization can already add overrides.
    static std::vector<VisualPieceIdOverride> allOverrides;
    return allOverrides;
}

void VisualPieceOverridingTesting::SetOverride(const std::string& pieceId, const std::string& overrideId) {
    Replace(AllOverrides(), pieceId, overrideId);
}

void VisualPieceOverridingTesting::RemoveOverride(const std::string& pieceId) {
    RemoveFirst(AllOverrides(), pieceId);
}

bool VisualPieceOverridingTesting::TryGetOverride(const std::string& pieceId, std::string& overrideId) {
    auto it = FindOverride(AllOverrides(), pieceId);
    if (it == AllOverrides().end()) {
        // Cleared on a miss so that a caller reusing the string does not carry over the override
        // of an earlier lookup.
        overrideId.clear();
        return false;
    }
    overrideId = it->OverrideId;
    return true;
}

bool VisualPieceOverridingTesting::HasOverride(const std::string& pieceId) {
    return FindOverride(AllOverrides(), pieceId) != AllOverrides().end();
}

// Makes the console commands known by name to the reflection registry, together with their group,
// help text and parameter names.
void RegisterVisualPieceOverridingConsoleTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry) {
    using KorvaneModules::ReflectionUtilities::Attr;
    using KorvaneModules::RuntimeConsole::AutoCompleteAttribute;
    using KorvaneModules::RuntimeConsole::ConsoleCommand;
    constexpr auto None = KorvaneModules::RuntimeConsole::ConsoleCommandOptions::None;
    constexpr const char* kGroup = "VisualPieceOverriding";
    using C = VisualPieceOverridingConsoleCommands;
    // The auto-complete attributes name their source as this type plus the text "GetPieceIds", so
    // that text has to match the method name registered at the end of the chain.
    const auto* declaring = registry.TypeOf<C>();
    registry.Assembly(KorvaneModules::ReflectionUtilities::GameAssemblySimpleName)
        .Class<C>("BoardEngine.VisualPieceOverridingConsoleCommands")
        .Static()
        .StaticMethod(
            "SetOverride", &C::SetOverride,
            {.Parameters = {"pieceId", "overrideId"},
             .Attributes = {Attr(ConsoleCommand(kGroup, "SetOverride",
                                                "Sets a visual piece override for a given piece ID.", None)),
                            Attr(AutoCompleteAttribute("pieceId", declaring, "GetPieceIds"))}})
        .StaticMethod("ClearOverride", &C::ClearOverride,
                      {.Parameters = {"pieceId"},
                       .Attributes = {Attr(ConsoleCommand(
                                          kGroup, "ClearOverride",
                                          "Clears a visual piece override for a given piece ID.", None)),
                                      Attr(AutoCompleteAttribute("pieceId", declaring, "GetPieceIds"))}})
        .StaticMethod("GetPieceIds", &C::GetPieceIds, {.NonPublic = true});
}

} // namespace BoardEngine
