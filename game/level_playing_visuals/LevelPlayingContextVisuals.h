#pragma once

#include "boot/component_lifecycle/LifecycleBroadcasting.h"
#include "levels/abstractions/LevelPlayingContext.h"
#include "platform/system/Exceptions.h"

#include <memory>
#include <string>
#include <vector>

namespace Client::LevelPlayingContext {

// The look of one level-playing context for one themed element.
class ILevelPlayingContextVisualData {
public:
    virtual ~ILevelPlayingContextVisualData() = default;
    virtual const KorvaneModules::LevelAbstractions::LevelPlayingContext& Context() const = 0;
};

class ILevelPlayingContextVisuals {
public:
    virtual ~ILevelPlayingContextVisuals() = default;
    // The context presets the element carries.
    virtual std::vector<std::shared_ptr<ILevelPlayingContextVisualData>> Entries() const = 0;
    // None when nothing matches the current context.
    virtual void Refresh(const std::shared_ptr<ILevelPlayingContextVisualData>& visualData) = 0;
};

// The base of every themed element; the controller reaches them through it, untyped.
class LevelPlayingContextVisuals : public KorvaneModules::ComponentLifecycle::ComponentLifecycleBroadcaster,
                                   public ILevelPlayingContextVisuals {
public:
    // For the no-match warning.
    virtual const char* TypeName() const = 0;
};

} // namespace Client::LevelPlayingContext

namespace Client::LevelPlayingVisuals {

// Bridges the controller's untyped refresh to an element that takes one kind of data: no data
// keeps what the element shows, data of another kind is a wiring fault and throws.
template <class T> class LevelPlayingContextVisuals : public LevelPlayingContext::LevelPlayingContextVisuals {
public:
    void
    Refresh(const std::shared_ptr<LevelPlayingContext::ILevelPlayingContextVisualData>& visualData) final {
        if (visualData == nullptr) return;
        auto* typed = dynamic_cast<T*>(visualData.get());
        if (typed == nullptr)
            throw System::InvalidCastException("Specified cast is not valid: the visual data of context '" +
                                               visualData->Context().FullContextKey() +
                                               "' is of another kind");
        Refresh(*typed);
    }

protected:
    virtual void Refresh(const T& visualData) = 0;
};

} // namespace Client::LevelPlayingVisuals
