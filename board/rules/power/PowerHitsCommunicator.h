/*
 * Announces that a power piece went off, with its id, expected hits and origin. The system side
 * raises the announcement through its concrete class, while listeners use the interface to read or
 * replace the one handler.
 */
#pragma once

#include "board/engine/board/ISystem.h"
#include "board/engine/grid/Coord.h"

#include <cstdint>
#include <functional>
#include <string>

namespace BoardEngine {

// What a power piece that just went off expects to deal, and from where.
class PowerPieceActivatedData {
public:
    // Takes the id by value and moves it in, so the data owns its text and a handler may keep it
    // after the call.
    PowerPieceActivatedData(std::string pieceId, std::int32_t expectedAmountOfHits, Coord origin)
        : pieceId_(std::move(pieceId)), expectedAmountOfHits_(expectedAmountOfHits), origin_(origin) {}
    const std::string& PieceId() const { return pieceId_; }
    std::int32_t ExpectedAmountOfHits() const { return expectedAmountOfHits_; }
    Coord Origin() const { return origin_; }

private:
    std::string pieceId_;
    std::int32_t expectedAmountOfHits_;
    Coord origin_;
};

using PowerPieceActivatedHandler = std::function<void(PowerPieceActivatedData)>;

class IPowerHitsCommunicator {
public:
    virtual ~IPowerHitsCommunicator() = default;
    // Returns a reference to the current handler. To add to it, copy it first and call the copy
    // from the new one, since setting a handler overwrites what this refers to.
    virtual const PowerPieceActivatedHandler& OnPowerPieceActivated() const = 0;
    // Replaces the handler; a listener that must keep others combines them itself.
    virtual void SetOnPowerPieceActivated(PowerPieceActivatedHandler handler) = 0;
};

class PowerHitsCommunicator final : public SystemNoStart, public IPowerHitsCommunicator {
public:
    PowerHitsCommunicator();
    const PowerPieceActivatedHandler& OnPowerPieceActivated() const override {
        return onPowerPieceActivated_;
    }
    void SetOnPowerPieceActivated(PowerPieceActivatedHandler handler) override;
    void CommunicatePowerPieceActivated(const std::string& pieceId, std::int32_t expectedHitsFromPowerPiece,
                                        Coord origin);

private:
    PowerPieceActivatedHandler onPowerPieceActivated_;
};

} // namespace BoardEngine
