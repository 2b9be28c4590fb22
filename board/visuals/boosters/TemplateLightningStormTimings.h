#pragma once

#include "board/rules/boosters/LightningStormTimings.h"

#include <memory>

namespace BoardEngine {

// The lightning view's pacing, read from the view the board template's booster views hold, for
// boards that play without views; none when the template has no lightning view.
std::shared_ptr<const Lightning::LightningStormTimings> TemplateLightningStormTimings();

} // namespace BoardEngine
