#pragma once

#include "board/engine/grid/CellTrait.h"
#include "board/engine/grid/Coord.h"
#include "board/engine/pieces/RuntimeState.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace BoardEngine {

// "CD": one existing cell and its traits (a null trait is a trait the reader did not know).
struct CellData {
    std::int32_t X = 0;
    std::int32_t Y = 0;
    std::vector<std::shared_ptr<CellTrait>> Traits;

    Coord Pos() const { return Coord(X, Y); }
    void SetPos(Coord c) { X = c.x, Y = c.y; }
};

// "PD": one piece on the board at the start, with its stored states.
struct PieceData {
    std::int32_t X = 0;
    std::int32_t Y = 0;
    std::optional<std::string> Id;
    std::vector<std::shared_ptr<IRuntimeState>> States;

    Coord Pos() const { return Coord(X, Y); }
    void SetPos(Coord c) { X = c.x, Y = c.y; }
    template <class T> T* GetState() const {
        for (const auto& s : States)
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }
    template <class T> T* FindStateImplementing() const { return GetState<T>(); }
    template <class T> bool HasState() const { return GetState<T>() != nullptr; }
};

// "BD": the grid's size, its cells and the starting pieces.
struct BoardData {
    std::vector<PieceData> Pieces;
    std::vector<CellData> Cells;
    std::int32_t Width = 0;
    std::int32_t Height = 0;
};

} // namespace BoardEngine
