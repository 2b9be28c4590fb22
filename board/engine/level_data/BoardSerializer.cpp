/*
 * Builds a live board from board data or its text, and turns a live board back into either.
 * Loading resizes the grid, finds or creates the listed cells, adds their traits and then creates
 * the pieces, filling in their states from a callback given to CreatePieceAt. Saving gathers
 * cells, traits and pieces, and keeps just the states whose class has a JSON type id. Loaded
 * pieces get copies of the states, while traits, and the states in generated data, are shared by
 * pointer.
 */
#include "board/engine/level_data/BoardSerializer.h"

#include "base/logging/Log.h"
#include "board/engine/grid/ICells.h"
#include "board/engine/level_data/BoardDataCodec.h"
#include "board/engine/level_data/JsonTypeIds.h"
#include "board/engine/level_data/LogCategory.h"
#include "board/engine/pieces/IPieces.h"
#include "core/json/JsonText.h"

#include <array>
#include <typeinfo>

namespace BoardEngine {

void BoardSerializer::SetBoardData(IPieces* pieces, const BoardData* boardData,
                                   const InitialiseNewPieceHandler& customInitialization) {
    DeserializeIntoBoard(pieces, boardData, customInitialization);
}

void BoardSerializer::DeserializeIntoBoard(IPieces* pieces, const BoardData* data,
                                           const InitialiseNewPieceHandler& customInitialization) {
    // Tested before Resize, so refused input leaves the board untouched. The text overload relies
    // on it too: a text that does not decode arrives here as null and ends in this exception.
    if (pieces == nullptr || data == nullptr)
        throw System::InvalidOperationException("Cannot Deserialize Game Board. BoardData invalid");
    ICells& cells = pieces->Cells();
    cells.Resize(data->Width, data->Height);
    for (const CellData& cellData : data->Cells) {
        // AllCells finds a disabled cell as well, so it is reused and not created a second time.
        ICell* cell = cells.Get(cellData.Pos(), CellsFilter::AllCells);
        if (cell == nullptr) cell = cells.CreateCell(cellData.Pos());
        if (cell == nullptr) continue;
        for (const auto& trait : cellData.Traits)
            if (trait) cell->Traits().Add(trait); // shared with every board of this level: read-only
    }
    DeserializePiecesIntoBoard(pieces, &data->Pieces, customInitialization);
}

void BoardSerializer::DeserializeIntoBoard(IPieces* pieces, std::string_view json,
                                           const InitialiseNewPieceHandler& customInitialization) {
    auto data = DeserializeBoardData(json);
    // The decoded records may go when this returns: the cells share ownership of the traits, and
    // the pieces hold copies of the states.
    DeserializeIntoBoard(pieces, data.get(), customInitialization);
}

std::shared_ptr<BoardData> BoardSerializer::DeserializeBoardData(std::string_view json) {
    return BoardDataCodec::DecodeBoardData(json);
}

namespace {

// Whether a type's definition holds a component for a state class. A level's pieces are a handful
// of types with the same few states each, so a load asks each pair once.
class StateSupport {
public:
    bool Supports(const IPieceDefinition& definition, const IRuntimeState& state) {
        // Compared by address. Should one class have two type_info objects, the scan merely misses
        // and asks the definition again; it cannot return another class's answer.
        const std::type_info* type = &typeid(state);
        for (std::size_t i = 0; i < count_; ++i)
            if (known_[i].definition == &definition && known_[i].type == type) return known_[i].supported;
        const bool supported = definition.HasComponentForStateType(RuntimeType(state));
        // A ring of 8: the eighth miss fills slot 7 and takes next_ back to 0, so the ninth
        // overwrites the oldest entry while count_ stays at 8.
        known_[next_] = {&definition, type, supported};
        next_ = (next_ + 1) % known_.size();
        if (count_ < known_.size()) ++count_;
        return supported;
    }

private:
    struct Known {
        const IPieceDefinition* definition = nullptr;
        const std::type_info* type = nullptr;
        bool supported = false;
    };
    std::array<Known, 8> known_{};
    std::size_t count_ = 0;
    std::size_t next_ = 0;
};

// With a null `support` the definition is asked directly for each state. A null state or an
// unsupported one is skipped with a warning, and the rest still load.
void CopyPieceData(const PieceData& pieceData, IPiece* newPiece,
                   const BoardSerializer::InitialiseNewPieceHandler& customInitialization,
                   StateSupport* support) {
    for (const auto& state : pieceData.States) {
        if (!state) {
            KorvaneModules::KorvaneLogging::Log::Warning(Logging::LevelDataLogCategory::Instance(), [&] {
                return std::string("DeserializePiecesIntoBoard stateData is null, skipping ...");
            });
            continue;
        }
        if (!state->IsStateWithoutComponent() &&
            !(support != nullptr ? support->Supports(newPiece->Definition(), *state)
                                 : newPiece->Definition().HasComponentForStateType(RuntimeType(*state)))) {
            KorvaneModules::KorvaneLogging::Log::Warning(Logging::LevelDataLogCategory::Instance(), [&] {
                return "Skipping state " + TypeNames::ShortName(RuntimeType(*state)) +
                       " as piece has no supporting component.";
            });
            continue;
        }
        // A copy, because the record may fill other pieces or boards, and a shared state would
        // carry one piece's changes to them.
        newPiece->States().OverwriteState(state->CreateCopy());
    }
    // Runs after the states are in, so the handler sees the loaded values and has the last word.
    if (customInitialization) customInitialization(newPiece);
}

} // namespace

void BoardSerializer::DeserializePiecesIntoBoard(IPieces* targetPieces,
                                                 const std::vector<PieceData>* pieceData,
                                                 const InitialiseNewPieceHandler& customInitialization) {
    if (targetPieces == nullptr || pieceData == nullptr) return;
    // Two references, so that the handler stays inside the function object, with no allocation.
    struct Load {
        const InitialiseNewPieceHandler& customInitialization;
        // One cache for the whole list, so later pieces reuse the answers found for earlier ones.
        StateSupport support;
    } load{customInitialization, {}};
    for (const PieceData& data : *pieceData) {
        if (!data.Id) continue;
        // The callback holds references to `data` and to the local `load`, so it must run before
        // this function returns and must not be kept.
        targetPieces->CreatePieceAt(*data.Id, data.Pos(), [&data, &load](IPiece* piece) {
            CopyPieceData(data, piece, load.customInitialization, &load.support);
        });
    }
}

void BoardSerializer::DeserializePieceData(const PieceData& pieceData, IPiece* newPiece,
                                           const InitialiseNewPieceHandler& customInitialization) {
    CopyPieceData(pieceData, newPiece, customInitialization, nullptr);
}

BoardData BoardSerializer::GenerateBoardData(const IPieces& pieces) {
    BoardData data;
    const ICells& cells = pieces.Cells();
    for (ICell* cell : cells.Iterate(CellsFilter::AllCells)) {
        CellData cellData;
        cellData.SetPos(cell->coord());
        // Copies the list but not the traits: the data points at the same trait objects as the
        // cell.
        cellData.Traits = cell->Traits().Iterate();
        data.Cells.push_back(std::move(cellData));
    }
    // Cells are saved whether enabled or not, but pieces only from enabled cells.
    data.Pieces = GeneratePieceData(pieces.IteratePieces(CellsFilter::OnlyEnabledCells));
    data.Width = cells.Columns();
    data.Height = cells.Rows();
    return data;
}

std::vector<PieceData> BoardSerializer::GeneratePieceData(const std::vector<IPiece*>& pieces) {
    std::vector<PieceData> result;
    for (IPiece* piece : pieces) {
        ICell* cell = piece->Cell();
        // A piece standing in no cell has no position to store.
        if (cell == nullptr) continue;
        PieceData data;
        data.SetPos(cell->coord());
        data.Id = piece->Definition().Id();
        // The states are shared, not copied, so a later change to the piece shows in the data
        // until it is written out.
        for (const auto& state : piece->States().IterateStates())
            if (state && JsonTypeIds::Get(RuntimeType(*state))) data.States.push_back(state);
        result.push_back(std::move(data));
    }
    return result;
}

std::string BoardSerializer::Serialize(const IPieces& pieces) {
    return KorvaneModules::JSON::JsonText::Write(
        BoardDataCodec::WriteBoardData(GenerateBoardData(pieces), true));
}

// Copies the states that saving would keep. A state that `to` has and `from` lacks is not removed
// here.
void BoardSerializer::CopyStateData(const IPiece& from, IPiece& to) {
    for (const auto& state : from.States().IterateStates())
        if (state && JsonTypeIds::Get(RuntimeType(*state))) to.States().OverwriteState(state->CreateCopy());
}

} // namespace BoardEngine
