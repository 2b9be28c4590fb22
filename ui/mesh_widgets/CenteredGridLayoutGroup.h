#pragma once

#include "platform/engine/ui/Layout.h"

namespace KorvaneModules::KorvaneUI {

// A grid layout whose last, incomplete line is aligned on its own (centred under the full lines
// with a centring alignment).
class CenteredGridLayoutGroup : public Engine::UI::GridLayoutGroup {
public:
    CenteredGridLayoutGroup() = default;
    CenteredGridLayoutGroup(const CenteredGridLayoutGroup&) = default;

    void SetLayout() override;
    // Cells across and down for `count` children.
    Engine::Vector2Int CellCounts(int count) const;
};

} // namespace KorvaneModules::KorvaneUI
