#pragma once

#include "board/engine/play/GoalLogics.h"

#include <string>
#include <utility>

namespace BoardEngine {

class IPieces;
class IPieceTrackingListFactory;

// A goal logic factory whose logics follow the board's pieces through tracking lists; it serves
// the level goals that name its id.
class TrackingGoalLogicFactory : public IGoalLogicFactory {
public:
    const std::string& ID() const override { return id_; }

protected:
    TrackingGoalLogicFactory(IPieces& pieces, IPieceTrackingListFactory& pieceTrackingListFactory,
                             std::string id)
        : pieces_(pieces), pieceTrackingListFactory_(pieceTrackingListFactory), id_(std::move(id)) {}

    IPieces& pieces_;
    IPieceTrackingListFactory& pieceTrackingListFactory_;

private:
    std::string id_;
};

} // namespace BoardEngine
