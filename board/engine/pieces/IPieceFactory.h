#pragma once

#include <memory>

namespace BoardEngine {

class IPiece;
class IPieceDefinition;
class IPieceStateCollection;
class IPieceBusyness;
class ICellOccupancy;

class IPieceFactory {
public:
    virtual ~IPieceFactory() = default;
    virtual std::unique_ptr<IPiece> CreatePiece(const IPieceDefinition& pieceDefinition) = 0;
    virtual std::unique_ptr<IPieceStateCollection> CreatePieceStateCollection(IPiece* piece) = 0;
    virtual std::unique_ptr<IPieceBusyness> CreatePieceBusyness(IPiece* piece) = 0;
    virtual std::unique_ptr<ICellOccupancy> CreateDefaultCellOccupancy(IPiece* piece) = 0;
};

} // namespace BoardEngine
