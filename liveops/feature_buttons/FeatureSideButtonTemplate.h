#pragma once

namespace Client::CanvasElements {

inline constexpr const char* FeatureSideButtonTemplatePath = "FeatureButtons/FeatureSideButton";

// A placeholder side button of a live-ops feature: a round button with a glyph, its attention and
// reward badges and state label, and a token that flies into it with its amount label and arrival
// burst. Registered unless a template of that path exists already.
void RegisterFeatureSideButtonTemplate();

} // namespace Client::CanvasElements
