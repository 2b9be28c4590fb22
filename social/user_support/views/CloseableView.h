#pragma once

#include "boot/canvas_view_presentation/CanvasView.h"
#include "social/user_support/controllers/SupportViewContracts.h"

namespace KorvaneModules::UserSupport::View {

// The base of every support view: it reports its closing at most once per enabling, however many
// controls and controllers end it.
class CloseableView : public CanvasViewPresentation::CanvasView, public virtual ICloseableView {
public:
    CloseableView() = default;
    CloseableView(const CloseableView& other) : CanvasView(other) {}

    Engine::Signal<>& ViewClosed() override { return viewClosed_; }
    // Raises this class's own event, never a derived view's replacement of it.
    void Closed() override;
    bool WasClosed() const { return wasClosed_; }

protected:
    void OnEnable() override { wasClosed_ = false; }

private:
    Engine::Signal<> viewClosed_;
    bool wasClosed_ = false;
};

} // namespace KorvaneModules::UserSupport::View
