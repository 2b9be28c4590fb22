#pragma once

#include "board/engine/pieces/IPiece.h"
#include "board/engine/pieces/MatchColors.h"
#include "platform/engine/core/Signal.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace BoardEngine {

class IPieces;
class ICells;

using PiecePredicate = std::function<bool(IPiece*)>;

// A live list of the board's pieces that satisfied a predicate when they arrived.
class IPieceTrackingList {
public:
    virtual ~IPieceTrackingList() = default;
    virtual std::int32_t Count() const = 0;
    virtual Engine::Signal<IPiece*>& Added() = 0;
    virtual Engine::Signal<IPiece*>& Removed() = 0;
    // The live list: walk a copy when pieces may come or go meanwhile.
    virtual const std::vector<IPiece*>& GetAllPieces() const = 0;

    auto begin() const { return GetAllPieces().begin(); }
    auto end() const { return GetAllPieces().end(); }
};

// Over all cells: the predicate is asked only when a piece arrives.
class PieceTrackingList final : public IPieceTrackingList {
public:
    PieceTrackingList(IPieces& pieces, PiecePredicate predicate);
    std::int32_t Count() const override { return static_cast<std::int32_t>(list_.size()); }
    Engine::Signal<IPiece*>& Added() override { return added_; }
    Engine::Signal<IPiece*>& Removed() override { return removed_; }
    const std::vector<IPiece*>& GetAllPieces() const override { return list_; }

private:
    Engine::Signal<IPiece*> added_;
    Engine::Signal<IPiece*> removed_;
    std::vector<IPiece*> list_;
    PiecePredicate predicate_;
    Engine::Subscription onAdded_, onRemoved_;
};

// Over enabled cells only, kept current when cells are enabled or disabled.
class EnabledPieceTrackingList final : public IPieceTrackingList {
public:
    EnabledPieceTrackingList(IPieces& pieces, ICells& cells, PiecePredicate predicate);
    std::int32_t Count() const override { return static_cast<std::int32_t>(list_.size()); }
    Engine::Signal<IPiece*>& Added() override { return added_; }
    Engine::Signal<IPiece*>& Removed() override { return removed_; }
    const std::vector<IPiece*>& GetAllPieces() const override { return list_; }

private:
    void OnEnabledCellsChanged();

    Engine::Signal<IPiece*> added_;
    Engine::Signal<IPiece*> removed_;
    std::vector<IPiece*> list_;
    PiecePredicate predicate_;
    IPieces& pieces_;
    Engine::Subscription onAdded_, onRemoved_, onCellsChanged_;
};

class IPieceTrackingListFactory {
public:
    virtual ~IPieceTrackingListFactory() = default;
    virtual std::shared_ptr<IPieceTrackingList> CreateAllPieceTrackingList(PiecePredicate predicate) = 0;
    virtual std::shared_ptr<IPieceTrackingList> CreateEnabledPieceTrackingList(PiecePredicate predicate) = 0;
};

class PieceTrackingListFactory final : public IPieceTrackingListFactory {
public:
    PieceTrackingListFactory(IPieces& pieces, ICells& cells) : pieces_(pieces), cells_(cells) {}
    std::shared_ptr<IPieceTrackingList> CreateAllPieceTrackingList(PiecePredicate predicate) override;
    std::shared_ptr<IPieceTrackingList> CreateEnabledPieceTrackingList(PiecePredicate predicate) override;

private:
    IPieces& pieces_;
    ICells& cells_;
};

// The random colour assignment of the spawning rules, as far as counts need it.
class IColorsAssignedNotifier {
public:
    virtual ~IColorsAssignedNotifier() = default;
    virtual Engine::Signal<>& ColorsAssigned() = 0;
};

// Counts of the pieces on enabled cells by id and colour.
class PieceCountTracker {
public:
    PieceCountTracker(IPieces& pieces, ICells& cells,
                      IColorsAssignedNotifier* randomMatchColorsAssignmentSystem);
    std::int32_t NumberOfPieces(const std::string& pieceId, MatchColors color) const;
    std::int32_t AmountOfPiecesWithRandomColor() const {
        return static_cast<std::int32_t>(coloredPiecesWithRandomColor_.size());
    }

private:
    void Rebuild();
    void Count(IPiece* piece, std::int32_t change);

    IPieces& pieces_;
    std::map<std::string, std::map<MatchColors, std::int32_t>> pieceCounts_;
    std::vector<IPiece*> coloredPiecesWithRandomColor_;
    Engine::Subscription onAdded_, onRemoved_, onCellsChanged_, onColorsAssigned_;
};

struct TargetCounterUtility {
    // Ties go to the colour met first.
    static MatchColors GetMostFrequentNonBusyColorForId(const IPieces& pieces,
                                                        const std::string& pieceTypeId);
};

} // namespace BoardEngine
