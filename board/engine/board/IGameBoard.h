#pragma once

#include "base/random/IRandom.h"
#include "board/engine/board/IGameBoardSystemProvider.h"
#include "board/engine/board/ISystem.h"
#include "board/engine/grid/TypeNames.h"
#include "core/fibers/Routine.h"
#include "platform/engine/core/Signal.h"
#include "platform/system/Exceptions.h"

#include <cstdint>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <vector>

namespace BoardEngine {

class BoardCaches;
class IBoardClock;
class ICells;
class IPieces;
class IGameBoardSetupRepository;
using IRandom = KorvaneModules::Random::IRandom;

// The board as systems and callers see it.
class IGameBoard : public IGameBoardSystemProvider {
public:
    virtual IPieces& Pieces() const = 0;
    virtual ICells& Cells() const = 0;
    virtual Engine::Signal<IGameBoard*>& OnStart() = 0;
    virtual Engine::Signal<IGameBoard*>& OnDestroy() = 0;
    virtual Engine::Signal<IGameBoard*>& OnTicked() = 0;
    virtual void BindInterface(std::type_index type, ISystem* system) = 0;
    // Runs up to the routine's first yield inside the call.
    virtual void RunLogic(Fibers::Routine routine) = 0;
    virtual const IGameBoardSetupRepository& Setup() const = 0;
    // The board's own clock; routines that wait on it hold a copy.
    virtual const std::shared_ptr<const IBoardClock>& Clock() const = 0;
    // What the board shares with its maker's other boards, or keeps for itself alone.
    virtual BoardCaches& Caches() const = 0;
    virtual std::int32_t FrameCount() const = 0;
    virtual std::int32_t Seed() const = 0;
    // A new stream over the seed on every call: every stream of a board starts alike.
    virtual std::unique_ptr<IRandom> CreateRandom() const = 0;
    virtual void Destroy() = 0;
    virtual void Tick() = 0;

    template <class T> void RegisterSystemByInterfaceType(ISystem* system) {
        if (!TypeNames::IsInterface(typeid(T), std::is_abstract_v<T>))
            throw System::InvalidOperationException("Type: " + TypeNames::FullName(typeid(T)) +
                                                    " is not an interface");
        {
            if (FindSystemByInterface(typeid(T)) != nullptr)
                throw System::InvalidOperationException(
                    "System for interface type: " + TypeNames::FullName(typeid(T)) +
                    " was already registered");
            BindInterface(typeid(T), system);
        }
    }
};

} // namespace BoardEngine
