#pragma once

#include "core/fibers/Routine.h"
#include "platform/engine/core/Component.h"

namespace KorvaneModules::CanvasViewPresentation {

enum class CanvasViewSortOrder { Default = 0, Bottom = 1, Top = 2 };

// A view that asks to be drawn above all others.
class ICanvasView {
public:
    virtual ~ICanvasView() = default;
    virtual bool OnTop() const = 0;
};

// A view that names its layer order; it takes precedence over OnTop.
class ISortedCanvasView {
public:
    virtual ~ISortedCanvasView() = default;
    virtual CanvasViewSortOrder SortOrder() const = 0;
};

// A view that can hide everything below it.
class IFullScreenView {
public:
    virtual ~IFullScreenView() = default;
    virtual bool HideViewsBelow() const = 0;
};

// A component on a view's own object that plays its entry and exit animation.
class IViewRevealAnimator {
public:
    virtual ~IViewRevealAnimator() = default;
    virtual Fibers::Routine AnimateIn() = 0;
    virtual Fibers::Routine AnimateOut() = 0;
};

// Marks a view as a dialog: put on the view's object or one of its children (a popup's dimmer).
// Of the dialogs shown, only the top one draws and takes taps; the others wait under it until it
// closes, so the player faces one dialog at a time. A graphic on the marked object is taken for the
// dimmer over the screen beneath.
class DialogMarker final : public Engine::Component {
public:
    DialogMarker() = default;
    DialogMarker(const DialogMarker&) = default;
};

} // namespace KorvaneModules::CanvasViewPresentation
