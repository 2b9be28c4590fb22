/*
 * Tracks the views shown over the board and reports input as blocked while there is one, and also
 * for the rest of the frame in which the last one was hidden.
 */
#include "game/gameboard_core/play/ViewsOverTheBoard.h"

#include "foundation/view_framework/IViewPresenter.h"
#include "platform/engine/loop/Time.h"

namespace BrisevaleGameboardGameCore {

using KorvaneModules::ViewFramework::IView;

ViewsOverTheBoard::ViewsOverTheBoard(KorvaneModules::CanvasViewPresentation::IViewPresenter& presenter,
                                     const IView* boardView)
    : boardView_(boardView) {
    subscriptions_.push_back(presenter.ViewShown().Subscribe([this](IView* view) {
        if (view != nullptr && view != boardView_) shown_.insert(view);
    }));
    // Testing erase first means that hiding an untracked view, such as the board's own, doesn't
    // mark the frame.
    subscriptions_.push_back(presenter.ViewHidden().Subscribe([this](IView* view) {
        if (shown_.erase(view) > 0 && shown_.empty()) liftedInFrame_ = Engine::Time::frameCount();
    }));
}

bool ViewsOverTheBoard::IsBlockingInput() const {
    return !shown_.empty() || liftedInFrame_ == Engine::Time::frameCount();
}

} // namespace BrisevaleGameboardGameCore
