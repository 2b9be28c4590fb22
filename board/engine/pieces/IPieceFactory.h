/*
 * Makes a piece from its definition and hands the caller sole ownership of it.
 */
#pragma once

#include <memory>

namespace BoardEngine {

class IPiece;
class IPieceDefinition;

class IPieceFactory {
public:
    virtual ~IPieceFactory() = default;
    virtual std::unique_ptr<IPiece> CreatePiece(const IPieceDefinition& pieceDefinition) = 0;
};

} // namespace BoardEngine
