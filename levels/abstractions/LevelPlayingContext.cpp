/*
 * Grades how closely two level contexts agree. The constructor lowercases the three parts,
 * replaces an absent or empty one by the wildcard and joins them with dots into one key. Grading
 * compares the keys first, then walks the parts, giving up at the first real mismatch and
 * otherwise counting the real matches.
 */
#include "levels/abstractions/LevelPlayingContext.h"

#include <algorithm>

namespace KorvaneModules::LevelAbstractions {
namespace {

// Only A to Z change, so the result does not depend on the locale and other bytes pass through
// untouched.
char AsciiLower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string Normalise(const std::optional<std::string>& part) {
    if (!part || part->empty()) return std::string(LevelPlayingContext::Any);
    std::string lowered = *part;
    std::transform(lowered.begin(), lowered.end(), lowered.begin(), AsciiLower);
    return lowered;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char x, char y) { return AsciiLower(x) == AsciiLower(y); });
}

bool IsAny(std::string_view part) {
    return EqualsIgnoreCase(part, LevelPlayingContext::Any);
}

} // namespace

LevelPlayingContext::LevelPlayingContext(std::optional<std::string> flowContext,
                                         std::optional<std::string> levelType,
                                         std::optional<std::string> difficulty)
    : flowContext_(Normalise(flowContext)), levelType_(Normalise(levelType)),
      difficulty_(Normalise(difficulty)),
      fullContextKey_(flowContext_ + "." + levelType_ + "." + difficulty_) {}

bool LevelPlayingContext::IsMatch(std::string_view a, std::string_view b) {
    // A wildcard makes this false and IsMismatch false too, so neither function is the negation of
    // the other.
    if (IsAny(a) || IsAny(b)) return false;
    return EqualsIgnoreCase(a, b);
}

bool LevelPlayingContext::IsMismatch(std::string_view a, std::string_view b) {
    if (IsAny(a) || IsAny(b)) return false;
    return !EqualsIgnoreCase(a, b);
}

bool LevelPlayingContext::IsFullMatch(const LevelPlayingContext& other) const {
    return EqualsIgnoreCase(fullContextKey_, other.fullContextKey_);
}

LevelPlayingContextMatch LevelPlayingContext::GetMatchResult(const LevelPlayingContext& other) const {
    // This must come before the loop: two contexts made only of wildcards are equal, yet the loop
    // would count no match in them.
    if (IsFullMatch(other)) return LevelPlayingContextMatch::Full;
    const std::string_view mine[] = {flowContext_, levelType_, difficulty_};
    const std::string_view theirs[] = {other.flowContext_, other.levelType_, other.difficulty_};
    int matches = 0;
    for (int i = 0; i < 3; ++i) {
        if (IsMismatch(mine[i], theirs[i])) return LevelPlayingContextMatch::None;
        if (IsMatch(mine[i], theirs[i])) ++matches;
    }
    switch (matches) {
    case 0:
        return LevelPlayingContextMatch::PartialNoMatch;
    case 1:
        return LevelPlayingContextMatch::PartialOneMatch;
    // Three matches would have meant equal keys, so only two arrive here.
    default:
        return LevelPlayingContextMatch::PartialTwoMatches;
    }
}

} // namespace KorvaneModules::LevelAbstractions
