#pragma once

#include "board/engine/play/BoardInputTypes.h"
#include "platform/engine/core/Signal.h"

#include <unordered_set>
#include <vector>

namespace KorvaneModules::CanvasViewPresentation {
class IViewPresenter;
}
namespace KorvaneModules::ViewFramework {
class IView;
}

namespace BrisevaleGameboardGameCore {

// Every view shown over the board screen is modal: while one is up the board takes no tap, so a
// tap on a sheet, a dialog or a card (its blank part, its buttons) is the view's alone. The board
// sees a tap in the frame its touch begins, and a view closed by that same press would otherwise
// hand the press on to the board below; a block lifted in a frame still holds for that frame.
class ViewsOverTheBoard final : public BoardEngine::IInputBlockingSystem {
public:
    // From now on, every view the presenter shows other than `boardView` counts as over the board.
    ViewsOverTheBoard(KorvaneModules::CanvasViewPresentation::IViewPresenter& presenter,
                      const KorvaneModules::ViewFramework::IView* boardView);

    bool IsBlockingInput() const override;

private:
    const KorvaneModules::ViewFramework::IView* boardView_;
    std::unordered_set<const KorvaneModules::ViewFramework::IView*> shown_;
    int liftedInFrame_ = -1;
    std::vector<Engine::Subscription> subscriptions_;
};

} // namespace BrisevaleGameboardGameCore
