#pragma once

#include <cstdint>
#include <memory>
#include <typeindex>

namespace BoardEngine {
class ICell;
class IPiece;
class IPieceDefinition;
class IGameBoardSystemProvider;
} // namespace BoardEngine

namespace BoardEngine::TargetValueEvaluation::Overriders {

// Claims a piece: a claimed piece silences the evaluators for its whole cell.
class ITargetValueOverrider {
public:
    virtual ~ITargetValueOverrider() = default;
    virtual void Initialize(const IGameBoardSystemProvider& gameBoardSystemProvider) = 0;
    virtual bool ShouldOverride(IPiece* piece) const = 0;
    // False when no piece of the type is ever claimed, whatever its states and neighbours: a
    // calculation then does not ask about pieces of the type.
    virtual bool MayOverride(const IPieceDefinition&) const { return true; }
    // Only asked after ShouldOverride answered true for the same piece.
    virtual std::int32_t GetOverrideValue(IPiece* piece) const = 0;
};

// Decides a whole cell before anything else is asked. It claims a piece exactly when it claims the
// piece's cell, so a cell it turned down is not asked about again for the pieces of that cell.
class ITargetCellValueOverrider : public ITargetValueOverrider {
public:
    using ITargetValueOverrider::GetOverrideValue;
    using ITargetValueOverrider::ShouldOverride;
    virtual bool ShouldOverride(ICell* cell) const = 0;
    virtual std::int32_t GetOverrideValue(ICell* cell) const = 0;
};

class ITargetValueOverriderData {
public:
    virtual ~ITargetValueOverriderData() = default;
    virtual std::type_index OverriderType() const = 0;
    // That class's name, for configuration errors.
    virtual const char* OverriderTypeName() const = 0;
};

template <class T> class ITargetValueOverriderDataFactory {
public:
    virtual ~ITargetValueOverriderDataFactory() = default;
    virtual std::shared_ptr<T> Create() const = 0;
};

} // namespace BoardEngine::TargetValueEvaluation::Overriders
