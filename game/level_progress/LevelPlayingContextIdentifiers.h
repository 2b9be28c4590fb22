#pragma once

namespace Client::LevelProgress {

// The texts a session's playing context carries for level types, difficulties and play flows.
struct LevelTypeIdentifiers {
    static constexpr const char* Regular = "Regular";
    static constexpr const char* Bonus = "Bonus";
    static constexpr const char* Challenge = "Challenge";
};

struct LevelDifficultyIdentifiers {
    static constexpr const char* Normal = "Normal";
    static constexpr const char* Hard = "Hard";
    static constexpr const char* SuperHard = "SuperHard";
};

struct RaviZezuIdentifiers {
    static constexpr const char* Main = "Main";
    static constexpr const char* EndOfContent = "EndOfContent";
};

} // namespace Client::LevelProgress
