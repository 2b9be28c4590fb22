#pragma once

#include "levels/main_progression/MainLevelsProgression.h"

namespace BrisevaleGameboardGameCore {

// The board game core's main levels, read and advanced by its own play flow.
class IBrisevaleGameboardGameCoreProgression
    : public KorvaneModules::MainLevelsProgression::IMainLevelsProgression,
      public KorvaneModules::MainLevelsProgression::IMainLevelsProgressor {};

} // namespace BrisevaleGameboardGameCore
