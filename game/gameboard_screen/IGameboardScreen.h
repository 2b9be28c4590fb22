#pragma once

namespace BrisevaleGameboardGameCore {

// What marks the full-screen owner that shows the board, so that a feature can tell the board
// screen from the others (interstitials show only when the board screen closes) without
// including the board screen and all it composes.
class IGameboardScreen {
public:
    virtual ~IGameboardScreen() = default;
};

} // namespace BrisevaleGameboardGameCore
