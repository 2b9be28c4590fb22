#pragma once

#include "core/fibers/Routine.h"
#include "platform/engine/core/Signal.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace KorvaneModules::Map {

enum class MapLoadOperationKind : std::int32_t {
    RegionAssetLoad = 0,
    RegionInstantiate = 1,
    RegionUnload = 2,
    PropAssetLoad = 3,
    PropInstantiate = 4,
};

// One slow step of the map's streaming. Listeners get the same object in the started and the
// ended event and may pair them by address.
class MapLoadOperation {
public:
    MapLoadOperation(MapLoadOperationKind kind_, std::string key_, bool isBundleDownloaded_)
        : kind(kind_), key(std::move(key_)), isBundleDownloaded(isBundleDownloaded_) {}

    // "prop:stage", the default stage being -1.
    static std::string PropKey(const std::string& propId, int stage);

    const MapLoadOperationKind kind;
    const std::string key;
    const bool isBundleDownloaded;
};

using MapLoadOperationPtr = std::shared_ptr<const MapLoadOperation>;

class IMapLoadEvents {
public:
    using Handler = std::function<void(const MapLoadOperationPtr&)>;
    virtual ~IMapLoadEvents() = default;

    [[nodiscard]] virtual Engine::Subscription SubscribeOperationStarted(Handler handler) = 0;
    [[nodiscard]] virtual Engine::Subscription SubscribeOperationEnded(Handler handler) = 0;
    virtual void RaiseStarted(const MapLoadOperationPtr& operation) = 0;
    virtual void RaiseEnded(const MapLoadOperationPtr& operation) = 0;
};

// One per run, shared by the facade, the view and every pivot.
class MapLoadEvents final : public IMapLoadEvents {
public:
    [[nodiscard]] Engine::Subscription SubscribeOperationStarted(Handler handler) override {
        return started_.Subscribe(std::move(handler));
    }
    [[nodiscard]] Engine::Subscription SubscribeOperationEnded(Handler handler) override {
        return ended_.Subscribe(std::move(handler));
    }
    void RaiseStarted(const MapLoadOperationPtr& operation) override { started_.Raise(operation); }
    void RaiseEnded(const MapLoadOperationPtr& operation) override { ended_.Raise(operation); }

private:
    Engine::Signal<const MapLoadOperationPtr&> started_;
    Engine::Signal<const MapLoadOperationPtr&> ended_;
};

class MapLoadEventScope {
public:
    // `inner` between a started and an ended event; the ended event comes however the routine
    // ends (finished, failed or terminated with its fiber).
    static Fibers::Routine Around(std::shared_ptr<IMapLoadEvents> events, MapLoadOperationPtr operation,
                                  Fibers::Routine inner);
    // Started and ended directly around a synchronous step.
    static void AroundNow(IMapLoadEvents& events, const MapLoadOperationPtr& operation,
                          const std::function<void()>& step);
};

} // namespace KorvaneModules::Map
