#pragma once

#include "platform/engine/core/Component.h"
#include "platform/engine/core/Ref.h"

#include <memory>
#include <string>

namespace KorvaneModules::KorvaneUI {

class LumaGradientPalette;
class LumaImage;

// Applies one palette entry to a gradient-mapped image (the one on its own object unless set).
class LumaGradientSelector : public Engine::ScriptBehaviour {
public:
    LumaGradientSelector() = default;
    LumaGradientSelector(const LumaGradientSelector&) = default;

    // Template settings.
    Engine::Ref<LumaImage> targetImage;
    std::shared_ptr<LumaGradientPalette> palette;
    int selectedIndex = 0;
    bool applyOnEnable = true;

    const std::shared_ptr<LumaGradientPalette>& Palette() const { return palette; }
    int SelectedIndex() const { return selectedIndex; }
    LumaImage* TargetImage();

    // False, with nothing changed, without palette, entry or entry asset.
    bool TrySelect(int index);
    void Select(int index) { (void)TrySelect(index); }
    // An id matching no entry changes nothing.
    void Select(const std::string& id);
    void ApplySelected() { Select(selectedIndex); }

protected:
    void OnEnable() override;
};

} // namespace KorvaneModules::KorvaneUI
