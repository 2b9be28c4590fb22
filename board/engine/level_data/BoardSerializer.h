#pragma once

#include "board/engine/level_data/BoardData.h"
#include "board/engine/pieces/IPiece.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace BoardEngine {

class IPieces;

// Builds a live board from board data and captures a live board back into data.
struct BoardSerializer {
    using InitialiseNewPieceHandler = std::function<void(IPiece*)>;

    static void SetBoardData(IPieces* pieces, const BoardData* boardData,
                             const InitialiseNewPieceHandler& customInitialization);
    static void DeserializeIntoBoard(IPieces* pieces, const BoardData* data,
                                     const InitialiseNewPieceHandler& customInitialization);
    static void DeserializeIntoBoard(IPieces* pieces, std::string_view json,
                                     const InitialiseNewPieceHandler& customInitialization);
    static std::shared_ptr<BoardData> DeserializeBoardData(std::string_view json);
    static void DeserializePiecesIntoBoard(IPieces* targetPieces, const std::vector<PieceData>* pieceData,
                                           const InitialiseNewPieceHandler& customInitialization);
    static void DeserializePieceData(const PieceData& pieceData, IPiece* newPiece,
                                     const InitialiseNewPieceHandler& customInitialization);
    // The pieces' own state objects: turn the data into text or drop it before play goes on.
    static BoardData GenerateBoardData(const IPieces& pieces);
    static std::vector<PieceData> GeneratePieceData(const std::vector<IPiece*>& pieces);
    static std::string Serialize(const IPieces& pieces);
    static void CopyStateData(const IPiece& from, IPiece& to);
};

} // namespace BoardEngine
