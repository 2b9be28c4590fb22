#pragma once

#include "platform/engine/core/Forward.h"
#include "platform/engine/math/Color.h"

#include <string_view>

namespace Client::CanvasElements {

inline constexpr const char* FeatureSideButtonTemplatePath = "FeatureButtons/FeatureSideButton";

// A placeholder side button of a live-ops feature: a round button with a glyph, its attention and
// reward badges and state label, and a token that flies into it with its amount label and arrival
// burst. Registered unless a template of that path exists already.
void RegisterFeatureSideButtonTemplate();

class FeatureButtonFlyingTokensAnimator;
// The shared button's token flight (token, amount label, arrival burst) on `root`, which a button
// built on its own art may carry too; the token arcs into `root`'s centre.
FeatureButtonFlyingTokensAnimator* AddFlyingTokens(Engine::GameObject& root);

// A feature's face on its side button, inside `parent`: the feature's drawn icon (object "Glyph")
// above its name (object "Name"), both from the display table, so the button says what it opens.
void AddFeatureFace(Engine::GameObject& parent, std::string_view feature);

class RadialProgressBar;
// A side button's progress ring: a radial fill of `fill` over the inner 90 % of `parent`, child
// "Progress", driven by the bar returned.
RadialProgressBar* AddProgressRing(Engine::GameObject& parent, Engine::Color fill);

} // namespace Client::CanvasElements
