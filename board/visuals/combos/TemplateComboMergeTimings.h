#pragma once

#include "board/rules/combos/ComboMergeTimings.h"

#include <array>
#include <memory>

namespace BoardEngine {

// The combo merge lengths read from the bomb's and the rocket's view templates, the values their
// combo views hand the board, for boards that play without views.
class TemplateComboMergeTimings final : public IComboMergeTimings {
public:
    // Reads the registered templates once; a missing template gives zero lengths (no wait).
    static std::shared_ptr<const TemplateComboMergeTimings> FromTemplates();

    float BombBomb(bool verticalLine) const override;
    float BombRocket(bool verticalLine, Direction rocket) const override;
    float RocketRocket(Direction first, bool verticalLine, Direction other) const override;

private:
    static std::size_t Index(bool a, bool b) { return (a ? 2u : 0u) + (b ? 1u : 0u); }

    std::array<float, 2> bombBomb_{};
    std::array<float, 4> bombRocket_{};   // by (vertical line, vertical rocket)
    std::array<float, 8> rocketRocket_{}; // by (vertical first, vertical line, vertical other)
};

} // namespace BoardEngine
