#pragma once

#include <memory>

namespace BoardEngine {

class IPiece;

class IRuntimeStateInternalAccess {
public:
    virtual ~IRuntimeStateInternalAccess() = default;
    virtual void Initialized(IPiece* piece) = 0;
};

// Per-piece mutable data. A state belongs to one collection and names one owning piece.
class IRuntimeState : public IRuntimeStateInternalAccess {
public:
    // May be restored from level data onto a piece whose type has no component creating it.
    virtual bool IsStateWithoutComponent() const = 0;
    virtual std::shared_ptr<IRuntimeState> CreateCopy() const = 0;
    virtual bool CompareValues(const IRuntimeState* other) const = 0;
};

class RuntimeState : public IRuntimeState {
public:
    IPiece* Piece = nullptr;

    void Initialized(IPiece* piece) override {
        Piece = piece;
        Initialized();
    }
    bool IsStateWithoutComponent() const override { return false; }

protected:
    virtual void Initialized() {}
};

} // namespace BoardEngine
