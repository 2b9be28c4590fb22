#pragma once

#include "board/engine/board/ISystem.h"
#include "board/engine/clusters/FormationSettings.h"
#include "board/engine/clusters/MatchColorsUtility.h"
#include "board/engine/grid/Coord.h"
#include "board/engine/pieces/RuntimeState.h"
#include "platform/engine/core/Signal.h"

#include <memory>
#include <optional>
#include <vector>

namespace BoardEngine {

class ClusterSystem;
class FormationSettings;
class IGameBoard;
class IPiece;
class ISpawnerSystem;
class PortalSystem;
struct Spawner;

// Level data ties pieces into a colour group; an unmatchable group gets neighbour-distinct colours.
class RandomColorGroupState final : public RuntimeState {
public:
    std::int32_t GroupID = 0;
    bool Unmatchable = false;
    bool IsStateWithoutComponent() const override { return true; }
    std::shared_ptr<IRuntimeState> CreateCopy() const override;
    bool CompareValues(const IRuntimeState* other) const override;
};

// The colours random pieces may take: those of the level's normal-piece spawners, weighted alike.
class RandomMatchColorsPool {
public:
    RandomMatchColorsPool(ISpawnerSystem* spawnerSystem, PortalSystem* portalSystem)
        : spawnerSystem_(spawnerSystem), portalSystem_(portalSystem) {}
    void Init();
    // Replaces the weights with the piece's own when its colour follows its column's spawners;
    // they stay so until the next such pool.
    std::vector<MatchColors> GetPool(IPiece* piece);
    // The same into a list the caller keeps: a pool is drawn for every random piece spawned.
    void FillPool(IPiece* piece, std::vector<MatchColors>& into);
    const std::vector<MatchColors>& GetPool() const { return colorsPool_; }
    MatchColorWeights& GetPoolWithWeights() { return colorWeights_; }
    MatchColorWeights& GetPoolWithWeights(IPiece* piece) {
        FillPool(piece, weighed_);
        return colorWeights_;
    }

private:
    void GeneratePool(IPiece* piece, std::vector<MatchColors>& list);
    bool IsSpawnerDisabledOnColumn(Coord coord, const Spawner& spawner) const;
    static void ValidatePool(std::vector<MatchColors>& list);

    ISpawnerSystem* spawnerSystem_;
    PortalSystem* portalSystem_;
    std::vector<MatchColors> colorsPool_;
    MatchColorWeights colorWeights_;
    std::vector<MatchColors> weighed_; // the pool GetPoolWithWeights draws, which only its weights need
};

// Colours the level's colourless pieces at start and random pieces during play, from one seeded
// stream in a fixed order.
class RandomMatchColorsAssignmentSystem final : public ISystem {
public:
    RandomMatchColorsAssignmentSystem(IGameBoard& gameBoard, ISpawnerSystem* spawnerSystem,
                                      ClusterSystem* clusterSystem, PortalSystem* portalSystem);

    Engine::Signal<> ColorsAssigned;

    void Start() override;
    void AssignRandomColor(IPiece* piece, bool ignoreFormationChecking);
    MatchColors GetRandomColorFromColorPool();
    MatchColors GetRandomColorFromColorPool(KorvaneModules::Random::IRandom& random) const;
    MatchColors GetRandomColorFromColorPool(const std::vector<MatchColors>& colorPool);
    RandomMatchColorsPool& Pool() { return randomMatchColorsPool_; }

private:
    MatchColors GetWeightedRandomColorForGroup(std::int32_t groupId);
    void AssignColorsToUnmatchableGroup(const std::vector<IPiece*>& group);
    MatchColors PickColor(const std::vector<MatchColors>& exclude);
    void AssignRandomColorFromWeights(IPiece* piece, bool ignoreFormationChecking);
    bool IsPartOfFormation(IPiece* piece) const;
    void DrawColour(IPiece* piece, std::vector<MatchColors>& available, bool ignoreFormationChecking);

    std::unique_ptr<KorvaneModules::Random::IRandom> random_;
    IGameBoard& gameBoard_;
    ClusterSystem* clusterSystem_;
    const FormationSettings* formationSettings_;
    // The board's own copy when its setup has no formations: the shapes cache their rotations.
    std::vector<MergeFormation> builtInFormations_;
    RandomMatchColorsPool randomMatchColorsPool_;
    std::optional<MatchColorWeights> colorsPoolWithWeights_;
    System::OrderedMap<std::int32_t, MatchColors> assignedColors_;
    // The list a random piece's colour is drawn from, kept between pieces; taken out while in use.
    std::vector<MatchColors> available_;
};

} // namespace BoardEngine
