/*
 * Keeps a blend side's source and its lookup texture in step: a Set that changes something drops
 * the other kind of source and fetches the table at once. ResolveLut is the way to read the table,
 * since it fetches a new one when the old texture is no longer alive.
 */
#include "ui/luma_gradients/GradientSlot.h"

#include "platform/engine/render/Texture2D.h"
#include "ui/luma_gradients/GradientTexture.h"
#include "ui/luma_gradients/LumaImage.h"

namespace KorvaneModules::KorvaneUI {

bool GradientSlot::Set(const Engine::Gradient* g, int shift) {
    // The shift is not compared, so the same gradient at a new shift returns false and keeps its
    // table; Invalidate is what applies a new shift.
    if (IsAssigned && !texture && g != nullptr && gradient && *gradient == *g) return false;
    gradient = g ? std::optional<Engine::Gradient>(*g) : std::nullopt;
    texture.reset();
    IsAssigned = g != nullptr;
    Lut = g ? LumaImage::GetGradientLut(nullptr, &*gradient, shift) : nullptr;
    return true;
}

bool GradientSlot::Set(const std::shared_ptr<GradientTexture>& asset, int shift) {
    if (IsAssigned && !gradient && asset && texture == asset) return false;
    texture = asset;
    gradient.reset();
    IsAssigned = asset != nullptr;
    Lut = asset ? LumaImage::GetGradientLut(asset, nullptr, shift) : nullptr;
    return true;
}

bool GradientSlot::Clear() {
    if (!IsAssigned) return false;
    gradient.reset();
    texture.reset();
    Lut.reset();
    IsAssigned = false;
    return true;
}

void GradientSlot::Invalidate(int shift) {
    if (IsAssigned) Lut = LumaImage::GetGradientLut(texture, gradient ? &*gradient : nullptr, shift);
}

const std::shared_ptr<Engine::Texture2D>& GradientSlot::ResolveLut(int shift) {
    if (IsAssigned && !Engine::IsAlive(Lut)) Invalidate(shift);
    return Lut;
}

} // namespace KorvaneModules::KorvaneUI
