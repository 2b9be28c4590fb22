#pragma once

#include "board/engine/pieces/MatchColors.h"
#include "board/engine/pieces/RuntimeState.h"
#include "core/fibers/BlockPool.h"
#include "platform/engine/core/Signal.h"

#include <type_traits>

namespace BoardEngine {

// A piece state whose colour the colouring systems may set from outside.
class IStateWithAssignableColour {
public:
    virtual ~IStateWithAssignableColour() = default;
    virtual MatchColors GetColors() const = 0;
    virtual void SetColors(MatchColors value) = 0;
};

// A piece's colour; None while a colour to be given at random has not been assigned yet. The
// colouring rules own its changes; goals and counts only read it. Writing `Colors` directly
// (level loading, tests) tells no view; SetColors also tells the piece's views.
//
// Every change of the colour, however written, is noted on the board's grid changes once the
// state belongs to a piece: under the piece's cells while it stands in the grid (the cluster pass
// reads again only the cells the grid names), as a change of the grid's count while it stands in
// none. A reader that kept GridChanges::Count() knows no piece of the board changed colour while
// the count stands still.
class ColorableState final : public RuntimeState, public IStateWithAssignableColour {
public:
    // Reads as the colour; assigning it notes a change.
    class Colours {
    public:
        explicit Colours(ColorableState& owner) : owner_(owner) {}
        Colours(const Colours&) = delete;
        Colours& operator=(const Colours& other) { return *this = other.value_; }
        Colours& operator=(MatchColors value) {
            if (value_ == value) return *this;
            value_ = value;
            owner_.NoteColourChange();
            return *this;
        }
        operator MatchColors() const { return value_; }
        template <class T>
            requires std::is_integral_v<T>
        explicit operator T() const {
            return static_cast<T>(value_);
        }
        MatchColors Get() const { return value_; }

    private:
        ColorableState& owner_;
        MatchColors value_ = MatchColors::None;
    };

    ColorableState() = default;
    ColorableState(const ColorableState&) = delete;
    ColorableState& operator=(const ColorableState&) = delete;

    Colours Colors{*this};
    Engine::Signal<> ColorChanged;

    MatchColors GetColors() const override { return Colors; }
    void SetColors(MatchColors value) override {
        if (Colors == value) return;
        Colors = value;
        ColorChanged.Raise();
    }

    std::shared_ptr<IRuntimeState> CreateCopy() const override {
        auto copy = Fibers::MakePooledShared<ColorableState>();
        copy->Colors = Colors;
        return copy;
    }
    bool CompareValues(const IRuntimeState* other) const override {
        const auto* o = dynamic_cast<const ColorableState*>(other);
        return o != nullptr && o->Colors == Colors;
    }

private:
    // A state of no piece yet (a copy, a spawner's template) notes nothing: attaching it notes
    // the piece.
    void NoteColourChange() {
        if (Piece != nullptr) NoteOnBoard();
    }
    void NoteOnBoard();
};

} // namespace BoardEngine
