#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace KorvaneModules::LevelAbstractions {

enum class LevelPlayingContextMatch : std::int32_t {
    None = 0,
    PartialNoMatch = 1,
    PartialOneMatch = 2,
    PartialTwoMatches = 3,
    Full = 4
};

// Which play flow runs a level, of which type and difficulty; "any" is the wildcard of a part.
class LevelPlayingContext {
public:
    static constexpr std::string_view Any = "any";

    LevelPlayingContext(std::optional<std::string> flowContext, std::optional<std::string> levelType,
                        std::optional<std::string> difficulty);

    const std::string& FlowContext() const { return flowContext_; }
    const std::string& LevelType() const { return levelType_; }
    const std::string& Difficulty() const { return difficulty_; }
    const std::string& FullContextKey() const { return fullContextKey_; }

    LevelPlayingContextMatch GetMatchResult(const LevelPlayingContext& other) const;
    bool IsFullMatch(const LevelPlayingContext& other) const;
    // A wildcard on either side is neither a match nor a mismatch.
    static bool IsMatch(std::string_view a, std::string_view b);
    static bool IsMismatch(std::string_view a, std::string_view b);
    bool IsFlowContextAFullMatch(std::string_view flowContext) const {
        return IsMatch(flowContext, flowContext_);
    }
    bool IsLevelTypeAFullMatch(std::string_view levelType) const { return IsMatch(levelType, levelType_); }
    bool IsDifficultyAFullMatch(std::string_view difficulty) const {
        return IsMatch(difficulty, difficulty_);
    }

private:
    std::string flowContext_;
    std::string levelType_;
    std::string difficulty_;
    std::string fullContextKey_;
};

} // namespace KorvaneModules::LevelAbstractions
