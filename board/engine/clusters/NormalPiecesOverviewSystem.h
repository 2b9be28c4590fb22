#pragma once

#include "board/engine/board/ISystem.h"
#include "board/engine/pieces/MatchColors.h"
#include "core/fibers/BlockPool.h"
#include "platform/engine/core/Signal.h"
#include "platform/system/OrderedMap.h"

#include <memory>
#include <unordered_map>
#include <vector>

namespace BoardEngine {

class ICells;
class IPiece;
class IPieces;

class INormalPiecesOverview : public virtual ITickableSystem {
public:
    virtual const std::vector<IPiece*>& GetPiecesOfColorList(MatchColors color) = 0;
    virtual MatchColors FindMostFrequentColor(const std::vector<MatchColors>* ignoreColors) const = 0;
    virtual MatchColors FindMostFrequentColor(MatchColors ignoreColor) const = 0;
};

// The normal pieces on enabled cells by the colour they had when first seen; a piece is
// tracked once and never moves to another colour's list.
class NormalPiecesOverviewSystem final : public INormalPiecesOverview {
public:
    static constexpr const char* NORMAL_PIECE_ID = "n";
    NormalPiecesOverviewSystem(IPieces& pieces, ICells& cells) : pieces_(pieces), cells_(cells) {}

    void Start() override { initializedPieces_ = false; }
    void Tick() override;
    // The live list; an empty one for a colour never tracked.
    const std::vector<IPiece*>& GetPiecesOfColorList(MatchColors color) override;
    MatchColors FindMostFrequentColor(const std::vector<MatchColors>* ignoreColors) const override;
    MatchColors FindMostFrequentColor(MatchColors ignoreColor) const override;

    static bool IsNormalPiece(const IPiece* piece);

private:
    void OnPieceAdded(IPiece* piece);
    void OnPieceRemoved(IPiece* piece);
    void OnEnabledCellsChanged();

    IPieces& pieces_;
    ICells& cells_;
    System::OrderedMap<MatchColors, std::unique_ptr<std::vector<IPiece*>>> colorGroups_;
    // A node per normal piece made: recycled.
    std::unordered_map<IPiece*, std::vector<IPiece*>*, std::hash<IPiece*>, std::equal_to<IPiece*>,
                       Fibers::PoolAllocator<std::pair<IPiece* const, std::vector<IPiece*>*>>>
        piecesToOverview_;
    bool initializedPieces_ = false;
    std::vector<Engine::Subscription> subscriptions_;
};

} // namespace BoardEngine
