#include "social/user_support/views/CloseableView.h"

namespace KorvaneModules::UserSupport::View {

void CloseableView::Closed() {
    if (wasClosed_) return;
    wasClosed_ = true;
    viewClosed_.Raise();
}

} // namespace KorvaneModules::UserSupport::View
