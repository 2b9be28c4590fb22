#pragma once

#include "board/engine/grid/ICell.h"
#include "board/engine/pieces/IPiece.h"
#include "board/engine/pieces/IPieceDefinition.h"

#include <typeinfo>
#include <utility>
#include <vector>

namespace BoardEngine::TargetValueEvaluation {

// The rules ask every piece of the board whether its states or its definition's components
// implement some interface; each failed cross-cast walks the class hierarchy comparing type names.
// Whether a cast succeeds depends only on the object's dynamic type, so the answer is remembered
// per dynamic type and a cast is only made for the types that do implement T. Type infos live for
// the whole program; a duplicate one for the same type would only cost a second remembered entry.
// The answers hold for every board, so each thread keeps one list per T for all the boards it
// plays: a new board asks nothing again and allocates nothing for it.
template <class T> class DynamicTypeMemo final {
public:
    template <class From> T* Cast(From* object) const {
        if (object == nullptr) return nullptr;
        const std::type_info* type = &typeid(*object);
        auto& answers = Answers();
        for (const auto& [known, implements] : answers)
            if (known == type) return implements ? dynamic_cast<T*>(object) : nullptr;
        T* cast = dynamic_cast<T*>(object);
        answers.emplace_back(type, cast != nullptr);
        return cast;
    }

    // As IPieceStateCollection::GetStateImplementing: the first state in collection order.
    T* StateOf(const IPiece& piece) const {
        for (const auto& state : piece.States().IterateStates())
            if (T* t = Cast(state.get())) return t;
        return nullptr;
    }

    // As IPieceDefinition::GetComponent: the first component in definition order.
    T* ComponentOf(const IPieceDefinition& definition) const {
        for (IPieceComponent* component : definition.GetComponents())
            if (T* t = Cast(component)) return t;
        return nullptr;
    }
    bool HasComponent(const IPieceDefinition& definition) const { return ComponentOf(definition) != nullptr; }

private:
    static std::vector<std::pair<const std::type_info*, bool>>& Answers() {
        thread_local std::vector<std::pair<const std::type_info*, bool>> answers;
        return answers;
    }
};

// ICell::IteratePieces without the copy: bottom layer first, empty slots skipped. A piece sits in
// the slot of its definition's layer, so the layers up to the top piece's hold every piece.
template <class F> void ForEachPieceOf(const ICell& cell, F&& visit) {
    IPiece* top = cell.GetTopPiece();
    if (top == nullptr) return;
    const std::int32_t topLayer = top->Definition().BoardLayer();
    for (std::int32_t layer = 0; layer < topLayer; ++layer)
        if (IPiece* piece = cell.GetPiece(layer)) visit(piece);
    visit(top);
}

} // namespace BoardEngine::TargetValueEvaluation
