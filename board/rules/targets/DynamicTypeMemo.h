#pragma once

#include "board/engine/grid/ICell.h"
#include "board/engine/pieces/IPiece.h"
#include "board/engine/pieces/IPieceDefinition.h"

#include <array>
#include <cstdint>
#include <typeinfo>
#include <utility>
#include <vector>

namespace BoardEngine::TargetValueEvaluation {

// The rules ask every piece of the board whether its states implement some interface; each failed
// cross-cast walks the class hierarchy comparing type names. Whether a cast succeeds depends only on
// the object's dynamic type, so the answer is remembered per dynamic type and a cast is only made for
// the types that do implement T. Type infos live for the whole program; a duplicate one for the same
// type would only cost a second remembered entry. The answers hold for every board, so each thread
// keeps them per T for all the boards it plays: a new board asks nothing again and allocates nothing
// for it. Components need no memo: a definition files them under every looked-up interface as it is
// built, so their look-up is an index.
template <class T> class DynamicTypeMemo final {
public:
    template <class From> T* Cast(From* object) const {
        if (object == nullptr) return nullptr;
        const std::type_info* type = &typeid(*object);
        // A few state classes come up again and again: a direct-mapped slot answers them without
        // walking the list.
        Answer& recent = Recent(type);
        if (recent.type == type) return recent.implements ? dynamic_cast<T*>(object) : nullptr;
        auto& answers = Answers();
        for (const Answer& known : answers)
            if (known.type == type) {
                recent = known;
                return known.implements ? dynamic_cast<T*>(object) : nullptr;
            }
        T* cast = dynamic_cast<T*>(object);
        answers.push_back({type, cast != nullptr});
        recent = answers.back();
        return cast;
    }

    // As IPieceStateCollection::GetStateImplementing: the first state in collection order.
    T* StateOf(const IPiece& piece) const {
        for (const auto& state : piece.States().IterateStates())
            if (T* t = Cast(state.get())) return t;
        return nullptr;
    }

    // As IPieceDefinition::GetComponent: the first component in definition order.
    T* ComponentOf(const IPieceDefinition& definition) const { return definition.template GetComponent<T>(); }
    bool HasComponent(const IPieceDefinition& definition) const {
        return definition.template HasComponent<T>();
    }

private:
    struct Answer {
        const std::type_info* type;
        bool implements;
    };
    static constexpr unsigned kRecentBits = 4;

    static Answer& Recent(const std::type_info* type) {
        thread_local std::array<Answer, std::size_t{1} << kRecentBits> recent{};
        const std::uint64_t bits = reinterpret_cast<std::uintptr_t>(type);
        return recent[(bits * 0x9E3779B97F4A7C15ull) >> (64 - kRecentBits)];
    }
    static std::vector<Answer>& Answers() {
        thread_local std::vector<Answer> answers;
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
