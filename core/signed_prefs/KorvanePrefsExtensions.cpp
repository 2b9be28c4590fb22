/*
 * Keeps one signing secret per engine run and passes it to HmacHasher. Initialize must succeed
 * before KorvanePlayerPrefsHash is called, and the secret then stays fixed for the run, so
 * signatures made early still verify later.
 */
#include "core/signed_prefs/KorvanePrefsExtensions.h"

#include "core/signed_prefs/HmacHasher.h"
#include "platform/engine/player/RunState.h"
#include "platform/system/Exceptions.h"

namespace {

struct RunSecret {
    // Empty means not initialized; IsInitialized reads exactly this.
    std::optional<std::vector<std::uint8_t>> bytes;
};

} // namespace

std::optional<std::vector<std::uint8_t>>& KorvanePrefsExtensions::Secret() {
    return Engine::RunState::Get<RunSecret>().bytes;
}

void KorvanePrefsExtensions::Initialize(const std::string& gameSecret) {
    if (gameSecret.empty())
        throw System::ArgumentException("Game secret cannot be null or empty (Parameter 'gameSecret')");
    std::vector<std::uint8_t> bytes(gameSecret.begin(), gameSecret.end());
    // A reference into the run's state, so the assignment below is what stores the secret.
    auto& secretBytes = Secret();
    if (!secretBytes) {
        secretBytes = std::move(bytes);
        return;
    }
    if (ByteArraysEqual(*secretBytes, bytes)) return;
    throw System::InvalidOperationException(
        "KorvanePrefsExtensions has already been initialized with a different secret");
}

std::string KorvanePrefsExtensions::KorvanePlayerPrefsHash(std::string_view value, std::string_view salt) {
    const auto& secretBytes = Secret();
    // Throwing here keeps a value from being signed with no secret at all.
    if (!secretBytes)
        throw System::InvalidOperationException("KorvanePrefsExtensions has not been initialized. Call "
                                                "Initialize(gameSecret) during application startup.");
    return HmacHasher::CreateHash(value, salt, *secretBytes);
}

bool KorvanePrefsExtensions::ByteArraysEqual(const std::vector<std::uint8_t>& a,
                                             const std::vector<std::uint8_t>& b) {
    // Equal sizes are what make indexing b by a's length valid below.
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i]) return false;
    return true;
}
