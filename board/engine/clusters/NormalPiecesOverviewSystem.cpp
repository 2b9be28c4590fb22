#include "board/engine/clusters/NormalPiecesOverviewSystem.h"

#include "board/engine/grid/ICell.h"
#include "board/engine/grid/ICells.h"
#include "board/engine/pieces/ColorableState.h"
#include "board/engine/pieces/IPieces.h"
#include "board/engine/pieces/RoutedPieceSignals.h"

#include <algorithm>
#include <climits>

namespace BoardEngine {

bool NormalPiecesOverviewSystem::IsNormalPiece(const IPiece* piece) {
    const std::string& id = piece->Definition().Id();
    return id.size() == 1 && (id[0] == 'n' || id[0] == 'N');
}

void NormalPiecesOverviewSystem::Tick() {
    if (initializedPieces_) return;
    initializedPieces_ = true;
    for (IPiece* piece : pieces_.IteratePieces(CellsFilter::OnlyEnabledCells))
        OnPieceAdded(piece);
    subscriptions_.push_back(SubscribePieceAdded(pieces_, [this](IPiece* piece) { OnPieceAdded(piece); }));
    subscriptions_.push_back(
        SubscribePieceRemoved(pieces_, [this](IPiece* piece) { OnPieceRemoved(piece); }));
    subscriptions_.push_back(cells_.EnabledCellsChanged().Subscribe([this] { OnEnabledCellsChanged(); }));
}

void NormalPiecesOverviewSystem::OnPieceAdded(IPiece* piece) {
    if (!IsNormalPiece(piece)) return;
    const auto* colour = piece->GetState<ColorableState>();
    if (colour == nullptr || colour->Colors == MatchColors::None || piecesToOverview_.contains(piece)) return;
    auto& list = colorGroups_[colour->Colors];
    if (!list) {
        list = std::make_unique<std::vector<IPiece*>>();
        // A colour's pieces may fill the grid: room for them at once, not by doubling.
        list->reserve(static_cast<std::size_t>(std::max(0, cells_.Columns()) * std::max(0, cells_.Rows())));
    }
    list->push_back(piece);
    piecesToOverview_.emplace(piece, list.get());
}

void NormalPiecesOverviewSystem::OnPieceRemoved(IPiece* piece) {
    if (!IsNormalPiece(piece)) return;
    auto it = piecesToOverview_.find(piece);
    if (it == piecesToOverview_.end()) return;
    auto& list = *it->second;
    if (auto at = std::find(list.begin(), list.end(), piece); at != list.end()) list.erase(at);
}

void NormalPiecesOverviewSystem::OnEnabledCellsChanged() {
    for (const ICell* cell : cells_.Iterate(CellsFilter::OnlyEnabledCells))
        if (IPiece* piece = cell->GetPiece()) OnPieceAdded(piece);
}

const std::vector<IPiece*>& NormalPiecesOverviewSystem::GetPiecesOfColorList(MatchColors color) {
    auto it = colorGroups_.find(color);
    if (it != colorGroups_.end()) return *it->second;
    static const std::vector<IPiece*> none;
    return none;
}

MatchColors
NormalPiecesOverviewSystem::FindMostFrequentColor(const std::vector<MatchColors>* ignoreColors) const {
    MatchColors best = MatchColors::None;
    long long bestCount = INT_MIN;
    for (const auto& [colour, list] : colorGroups_) {
        if (ignoreColors != nullptr &&
            std::find(ignoreColors->begin(), ignoreColors->end(), colour) != ignoreColors->end())
            continue;
        if (static_cast<long long>(list->size()) > bestCount) {
            best = colour;
            bestCount = static_cast<long long>(list->size());
        }
    }
    return best;
}

MatchColors NormalPiecesOverviewSystem::FindMostFrequentColor(MatchColors ignoreColor) const {
    const std::vector<MatchColors> ignore{ignoreColor};
    return FindMostFrequentColor(&ignore);
}

} // namespace BoardEngine
