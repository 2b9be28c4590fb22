#pragma once

#include "board/engine/clusters/FormationSettings.h"
#include "board/engine/grid/CellsFilter.h"

#include <span>
#include <unordered_set>
#include <vector>

namespace BoardEngine {

class ClusterSystem;
class IPiece;

struct FormationChecking {
    static std::vector<Coord> TranslateCoords(std::span<const Coord> formation, Coord translation);
    static bool HasFormation(const std::unordered_set<Coord>& cluster, std::span<const Coord> formation);
    static bool ClusterContainsFormation(const std::vector<Coord>& cluster,
                                         const std::vector<MergeFormation>& formations);
    // True when the piece's same-colour group holds any formation anywhere, through the piece or not.
    static bool IsPiecePartOfFormation(const ClusterSystem& clusterSystem, IPiece* piece,
                                       const std::vector<MergeFormation>& formations, CellsFilter filter);
};

} // namespace BoardEngine
