#pragma once

#include <string>

namespace Client::LevelPlayingContext {

// What the theme asks of the main UI's level button, which styles itself by difficulty.
class IDifficultyThemedButton {
public:
    virtual ~IDifficultyThemedButton() = default;
    virtual void SetThemeDifficulty(const std::string& difficulty) = 0;
};

} // namespace Client::LevelPlayingContext
