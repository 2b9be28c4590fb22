#pragma once

#include "base/reflection/Forward.h"
#include "board/engine/board/GameboardSessionServices.h"
#include "board/engine/board/ISystem.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

// Drawing a piece type with an alternative view while its logic stays the same. Overrides reach a
// board through the run's provider registry, read once when the board is built.
namespace BoardEngine {

class IPieceDefinitionDatabase;

class IVisualPieceOverridingSystem : public virtual ISystem {
public:
    virtual bool TryGetOverride(const std::string& pieceId, std::string& overrideId) const = 0;
};

// The board's snapshot of the overrides in force when it was built; a later entry for a piece id
// replaces an earlier one.
class VisualPieceOverridingSystem final : public SystemNoStart, public IVisualPieceOverridingSystem {
public:
    explicit VisualPieceOverridingSystem(const IVisualPieceOverrideProvider& provider);
    bool TryGetOverride(const std::string& pieceId, std::string& overrideId) const override;

private:
    std::map<std::string, std::string, std::less<>> pieceIdOverrides_;
};

// The overrides set from the developer console; one entry per piece id.
class VisualPieceOverrideConsoleCommandsProvider final : public IVisualPieceOverrideProvider {
public:
    void SetOverride(const std::string& pieceId, const std::string& overrideId);
    // Nothing when the piece id has no override.
    void ClearOverride(const std::string& pieceId);
    std::vector<VisualPieceIdOverride> GetAllOverrides() const override { return allOverrides_; }

private:
    std::vector<VisualPieceIdOverride> allOverrides_;
};

// The console commands of the group "VisualPieceOverriding". Without injected dependencies the
// commands log an error and change nothing, and no piece ids are suggested.
class VisualPieceOverridingConsoleCommands {
public:
    static void InjectDependencies(std::shared_ptr<VisualPieceOverrideConsoleCommandsProvider> provider,
                                   std::shared_ptr<const IPieceDefinitionDatabase> pieceDefinitionDatabase);
    // The run's piece database alone, once the run has one; the provider stays.
    static void
    InjectPieceDefinitionDatabase(std::shared_ptr<const IPieceDefinitionDatabase> pieceDefinitionDatabase);
    static void SetOverride(std::string pieceId, std::string overrideId);
    static void ClearOverride(std::string pieceId);
    // Every definition's id, in the database's order: the suggestions for `pieceId`.
    static std::vector<std::string> GetPieceIds();

private:
    static std::shared_ptr<VisualPieceOverrideConsoleCommandsProvider> provider_;
    static std::shared_ptr<const IPieceDefinitionDatabase> pieceDefinitionDatabase_;
};

// A run-wide list that tests and tools fill in code; one entry per piece id.
class VisualPieceOverridingTesting {
public:
    static void SetOverride(const std::string& pieceId, const std::string& overrideId);
    static void RemoveOverride(const std::string& pieceId);
    static bool TryGetOverride(const std::string& pieceId, std::string& overrideId);
    static bool HasOverride(const std::string& pieceId);
    static const std::vector<VisualPieceIdOverride>& GetAllOverrides() { return AllOverrides(); }

private:
    static std::vector<VisualPieceIdOverride>& AllOverrides();
};

class VisualPieceOverrideTestingProvider final : public IVisualPieceOverrideProvider {
public:
    std::vector<VisualPieceIdOverride> GetAllOverrides() const override {
        return VisualPieceOverridingTesting::GetAllOverrides();
    }
};

void RegisterVisualPieceOverridingConsoleTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry);

} // namespace BoardEngine
