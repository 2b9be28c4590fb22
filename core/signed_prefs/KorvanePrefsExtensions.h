#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Holds the signing secret of the prefs store and signs values with it.
class KorvanePrefsExtensions {
public:
    // Sets the secret once per process (per run of the engine's Player, which in the shipped game
    // is the process): the same secret again is harmless, another one fails and the first stays in
    // force. The secret itself is never stored or logged.
    static void Initialize(const std::string& gameSecret);
    // The 64-digit signature of value with salt (the entry's plain name).
    static std::string KorvanePlayerPrefsHash(std::string_view value, std::string_view salt);
    static bool ByteArraysEqual(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b);

    static bool IsInitialized() { return Secret().has_value(); }
    // Tests only, where no Player's run ends between them: forgets the secret, as a new process
    // would. The secret is the run's and goes with its Player.
    static void ResetForTests() { Secret().reset(); }

private:
    static std::optional<std::vector<std::uint8_t>>& Secret();
};
