#pragma once

#include "board/engine/grid/TypeNames.h"
#include "board/engine/pieces/RuntimeState.h"
#include "core/fibers/BlockPool.h"
#include "platform/system/Exceptions.h"

#include <memory>
#include <optional>
#include <typeindex>
#include <vector>

namespace BoardEngine {

class IPiece;
class IPieceDefinition;

class IPieceComponent {
public:
    virtual ~IPieceComponent() = default;
    virtual const IPieceDefinition* PieceDefinition() const = 0;
    virtual std::optional<std::type_index> RuntimeDataType() const = 0;
    virtual void InitializeState(IRuntimeState& state) const = 0;
    virtual void PieceInitialized(IPiece& piece) const = 0;
    virtual std::shared_ptr<IRuntimeState> CreateRuntimeState() const = 0;
    // The classes a run-time type look-up finds this component under: its own class and its
    // generic state base. A component with further bases of its own adds them.
    virtual void AppendKeyTypes(std::vector<std::type_index>& keys) const {
        keys.emplace_back(RuntimeType(*this));
    }
};

// One behaviour of a piece type; shared by every piece of the type and by every board, so a
// component keeps no per-piece data (that lives in its runtime state).
class PieceComponent : public IPieceComponent {
public:
    const IPieceDefinition* PieceDefinition() const override { return definition_; }
    std::optional<std::type_index> RuntimeDataType() const override { return std::nullopt; }
    void InitializeState(IRuntimeState&) const override {}
    void PieceInitialized(IPiece&) const override {}
    std::shared_ptr<IRuntimeState> CreateRuntimeState() const override { return nullptr; }

    void SetPieceDefinition(const IPieceDefinition* definition) { definition_ = definition; }

private:
    const IPieceDefinition* definition_ = nullptr;
};

// A component whose pieces each get a T.
template <class T> class PieceComponentOf : public PieceComponent {
public:
    std::optional<std::type_index> RuntimeDataType() const override { return std::type_index(typeid(T)); }
    // Every piece made gets one: from the pool, with its count in the same block.
    std::shared_ptr<IRuntimeState> CreateRuntimeState() const override {
        return Fibers::MakePooledShared<T>();
    }
    void AppendKeyTypes(std::vector<std::type_index>& keys) const override {
        PieceComponent::AppendKeyTypes(keys);
        keys.emplace_back(typeid(PieceComponentOf<T>));
    }
    void InitializeState(IRuntimeState& state) const override {
        // Exactly T, so no cast need search the class tree: every made piece passes here.
        if (typeid(state) != typeid(T)) throw System::InvalidCastException("Specified cast is not valid.");
        SetInitialState(static_cast<T&>(state));
    }

protected:
    virtual void SetInitialState(T& state) const = 0;
};

} // namespace BoardEngine
