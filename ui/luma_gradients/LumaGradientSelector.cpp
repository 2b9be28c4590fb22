/*
 * Puts the gradient of a chosen palette entry on an image, by index, by id or on enable. Selection
 * goes through TrySelect, which checks palette, entry and gradient before it changes anything.
 */
#include "ui/luma_gradients/LumaGradientSelector.h"

#include "platform/engine/core/GameObject.h"
#include "ui/luma_gradients/LumaGradientPalette.h"
#include "ui/luma_gradients/LumaImage.h"
#include "ui/luma_gradients/LumaImageBlended.h"

namespace KorvaneModules::KorvaneUI {

LumaImage* LumaGradientSelector::TargetImage() {
    if (!targetImage && gameObject() != nullptr) targetImage = gameObject()->GetComponent<LumaImage>();
    return targetImage.get();
}

bool LumaGradientSelector::TrySelect(int index) {
    if (!palette) return false;
    const auto* entry = palette->GetEntry(index);
    if (entry == nullptr || !entry->gradient) return false;
    // The index is stored even when there is no image, so ApplySelected can apply it later.
    selectedIndex = index;
    if (LumaImage* image = TargetImage()) {
        image->SetGradientTextureAsset(entry->gradient);
        // Resets the live blend weight so the new primary gradient shows alone; the authored
        // gradientBlend field keeps its value.
        if (auto* blended = dynamic_cast<LumaImageBlended*>(image)) blended->SetGradientBlend(0.0f);
    }
    return true;
}

void LumaGradientSelector::Select(const std::string& id) {
    if (palette) Select(palette->FindIndex(id));
}

void LumaGradientSelector::OnEnable() {
    if (applyOnEnable) ApplySelected();
}

} // namespace KorvaneModules::KorvaneUI
