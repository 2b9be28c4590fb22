/*
 * Stores settings under hashed names and adds two things to the engine's store: signatures for
 * chosen texts and optional throttling of disk writes. A signed write appends an HMAC to the
 * value; a signed read recomputes it and returns the value only on a match. Both first run
 * CheckSecret, which tests a marker entry once per opened store. Save either writes at once or
 * leaves a flag for the per-frame saver step. Initialize must come before signed writes, which
 * throw without a secret.
 */
#include "core/signed_prefs/KorvanePlayerPrefs.h"

#include "base/logging/Log.h"
#include "core/signed_prefs/KorvanePrefsExtensions.h"
#include "core/signed_prefs/LogCategory.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Object.h"
#include "platform/engine/core/PlayerNotices.h"
#include "platform/engine/player/RunState.h"
#include "platform/engine/storage/PlayerPrefs.h"
#include "platform/system/Digest.h"
#include "platform/system/Utf16.h"

#include <string_view>

namespace {
// HMAC-SHA256 yields 32 bytes, written as two hex digits each.
constexpr std::size_t kSignatureLength = 64;

// A signed entry of a fixed value that every store with signed entries holds: when it fails its
// check, the whole store was signed with another secret (a changed build or settings file), not
// tampered with entry by entry.
constexpr const char* kSecretCheckName = "KorvanePlayerPrefs.SecretCheck";
constexpr std::string_view kSecretCheckValue = "signed";

// The cast is needed because bytes from 0x80 up are negative where char is signed and would pass
// the test.
bool AllAscii(std::string_view text) {
    for (const char c : text)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}
} // namespace

struct KorvanePlayerPrefs::RunState {
    // The store generation CheckSecret last handled; a different one makes it look again.
    std::uint64_t checkedGeneration = 0;
    bool savePending = false;
    // Starting at the minimum date lets the first requested save through without waiting for the
    // interval.
    System::DateTime lastLateUpdateSave = System::DateTime::MinValue;
    int minimumSecondsBetweenSaves = 10;
    std::function<bool()> pauseSave;
    // Decides in Save between an immediate write and one left to SaverStep.
    bool saverConfigured = false;
};

KorvanePlayerPrefs::RunState& KorvanePlayerPrefs::Run() {
    return Engine::RunState::Get<RunState>();
}

bool KorvanePlayerPrefs::SavePending() {
    return Run().savePending;
}

System::DateTime KorvanePlayerPrefs::LastLateUpdateSave() {
    return Run().lastLateUpdateSave;
}

void KorvanePlayerPrefs::KorvanePlayerPrefsLifecycle::LateUpdate() {
    SaverStep();
}

void KorvanePlayerPrefs::KorvanePlayerPrefsLifecycle::OnApplicationPause(bool paused) {
    PauseStep(paused);
}

void KorvanePlayerPrefs::Initialize(const std::string& gameSecret) {
    KorvanePrefsExtensions::Initialize(gameSecret);
}

void KorvanePlayerPrefs::Configure(std::function<bool()> pause, int minimumSeconds) {
    RunState& run = Run();
    // From here on Save only raises the flag, so writes depend on SaverStep being called. A second
    // call replaces the predicate and interval for all savers, as they share this state.
    run.saverConfigured = true;
    run.pauseSave = std::move(pause);
    run.minimumSecondsBetweenSaves = minimumSeconds;
    Engine::GameObject* saver = Engine::GameObject::Create("KorvanePlayerPrefsLifecycle");
    saver->AddComponent<KorvanePlayerPrefsLifecycle>();
    Engine::Object::DontDestroyOnLoad(saver);
}

void KorvanePlayerPrefs::Save() {
    RunState& run = Run();
    run.savePending = true;
    if (run.saverConfigured) return;
    Engine::PlayerPrefs::Save();
    // Cleared only after the write returns, so a write that throws leaves the request pending.
    run.savePending = false;
}

void KorvanePlayerPrefs::SaveImmediate() {
    // Leaves savePending alone, so a save already requested from the saver still takes place.
    Engine::PlayerPrefs::SaveNow();
}

std::string KorvanePlayerPrefs::HashName(const std::string& name) {
    // The key depends on the name alone, so a remembered one never goes stale, even across runs.
    if (const auto it = hashLookup.find(name); it != hashLookup.end()) return it->second;
    std::string key = System::Digest::ToHex(System::Digest::Md5(name));
    hashLookup.emplace(name, key);
    return key;
}

void KorvanePlayerPrefs::SetBool(const std::string& name, bool value) {
    SetInt(name, value ? 1 : 0);
}
bool KorvanePlayerPrefs::GetBool(const std::string& name) {
    // Only 1 reads as true; an integer 2 stored under the same name reads as false.
    return GetInt(name) == 1;
}
bool KorvanePlayerPrefs::GetBool(const std::string& name, bool defaultValue) {
    return GetInt(name, defaultValue ? 1 : 0) == 1;
}
void KorvanePlayerPrefs::SetInt(const std::string& name, std::int32_t value) {
    Engine::PlayerPrefs::SetInt(HashName(name), value);
}
std::int32_t KorvanePlayerPrefs::GetInt(const std::string& name) {
    return GetInt(name, 0);
}
std::int32_t KorvanePlayerPrefs::GetInt(const std::string& name, std::int32_t defaultValue) {
    return Engine::PlayerPrefs::GetInt(HashName(name), defaultValue);
}
void KorvanePlayerPrefs::SetFloat(const std::string& name, float value) {
    Engine::PlayerPrefs::SetFloat(HashName(name), value);
}
float KorvanePlayerPrefs::GetFloat(const std::string& name) {
    return GetFloat(name, 0.0f);
}
float KorvanePlayerPrefs::GetFloat(const std::string& name, float defaultValue) {
    return Engine::PlayerPrefs::GetFloat(HashName(name), defaultValue);
}
void KorvanePlayerPrefs::SetString(const std::string& name, const std::string& value) {
    // No signature is added, so GetSignedString will not accept such text. In the other direction,
    // GetString on a signed entry returns the value with its 64 digits still attached.
    Engine::PlayerPrefs::SetString(HashName(name), value);
}
std::string KorvanePlayerPrefs::GetString(const std::string& name) {
    return GetString(name, "");
}
std::string KorvanePlayerPrefs::GetString(const std::string& name, const std::string& defaultValue) {
    return Engine::PlayerPrefs::GetString(HashName(name), defaultValue);
}

// Compares the stored marker with the one the current secret would produce, "signed" plus 64
// digits, 70 characters in all. A mismatch moves the whole store aside before single entries are
// judged and deleted.
void KorvanePlayerPrefs::CheckSecret() {
    RunState& run = Run();
    // Without a secret the generation is not recorded, so the check still runs on the first call
    // after Initialize.
    if (run.checkedGeneration == Engine::PlayerPrefs::Generation() ||
        !KorvanePrefsExtensions::IsInitialized())
        return;
    run.checkedGeneration = Engine::PlayerPrefs::Generation();
    const std::string key = HashName(kSecretCheckName);
    if (!Engine::PlayerPrefs::HasKey(key)) return; // nothing signed yet
    const std::string expected =
        std::string(kSecretCheckValue) +
        KorvanePrefsExtensions::KorvanePlayerPrefsHash(kSecretCheckValue, kSecretCheckName);
    if (System::Digest::FixedTimeEquals(Engine::PlayerPrefs::GetString(key), expected)) return;
    // One warning and the store kept whole, rather than every signed record deleted one by one.
    const auto kept = Engine::PlayerPrefs::SetAside(Engine::PlayerPrefs::SetAsideFileName);
    KorvaneModules::KorvaneLogging::Log::Warning(
        KorvaneModules::KorvanePrefs::Logging::LogCategory::Instance(), [&] {
            return std::string(
                       "The save was made with another game secret, so none of its signed records can "
                       "be read; the game starts with an empty store") +
                   (kept ? " and the old one is kept whole as " + kept->string()
                         : " and the old one stays in its file, which is not saved over");
        });
    Engine::PlayerNotices::Post("Your save could not be read by this copy of the game and was kept aside");
}

void KorvanePlayerPrefs::SetSignedString(const std::string& name, const std::string& value) {
    // Must come before the marker is looked up: if the old store is set aside here, the new one
    // has no marker and gets one under the current secret.
    CheckSecret();
    if (const std::string check = HashName(kSecretCheckName); !Engine::PlayerPrefs::HasKey(check))
        Engine::PlayerPrefs::SetString(
            check, std::string(kSecretCheckValue) +
                       KorvanePrefsExtensions::KorvanePlayerPrefsHash(kSecretCheckValue, kSecretCheckName));
    // The plain name is the salt while its hash is the key, so an entry moved to another key no
    // longer verifies. The hash is computed before the store is touched; if it throws for lack of
    // a secret, this entry is not written.
    Engine::PlayerPrefs::SetString(HashName(name),
                                   value + KorvanePrefsExtensions::KorvanePlayerPrefsHash(value, name));
}

std::string KorvanePlayerPrefs::GetSignedString(const std::string& name, const std::string& defaultValue) {
    // Runs before the lookup so that a store signed with another secret is set aside whole instead
    // of losing this entry to the deletion below.
    CheckSecret();
    if (!HasKey(name)) return defaultValue;
    const std::string key = HashName(name);
    const std::string stored = Engine::PlayerPrefs::GetString(key);
    // Lengths count UTF-16 code units. A signature is 64 ASCII digits, so when the last 64 bytes
    // are not all ASCII the last 64 units cannot be a signature either: that entry is tampered.
    if (System::Utf16::CodeUnitCount(stored) < kSignatureLength) return defaultValue;
    // Entries too short to hold a signature have already returned the default, with no warning and
    // no deletion.
    if (stored.size() >= kSignatureLength) {
        const std::string_view text(stored);
        const std::string_view signature = text.substr(text.size() - kSignatureLength);
        if (AllAscii(signature)) {
            // The ASCII check guarantees that this cut does not split a multi-byte character. A
            // 70-byte entry gives a 6-byte value; one of exactly 64 bytes gives an empty value,
            // which is valid if its signature matches.
            const std::string_view value = text.substr(0, text.size() - kSignatureLength);
            const std::string expected = KorvanePrefsExtensions::KorvanePlayerPrefsHash(value, name);
            if (System::Digest::FixedTimeEquals(signature, expected)) return std::string(value);
        }
    }
    // Edited outside the game or copied under another name: worth a trace, as a player may be
    // missing what the entry held.
    KorvaneModules::KorvaneLogging::Log::Warning(
        KorvaneModules::KorvanePrefs::Logging::LogCategory::Instance(),
        [&] { return "The signed entry \"" + name + "\" failed its signature check and was deleted."; });
    // Once deleted, the entry is simply absent, so the next read returns the default without
    // another warning.
    Engine::PlayerPrefs::DeleteKey(key);
    return defaultValue;
}

bool KorvanePlayerPrefs::HasKey(const std::string& name) {
    // Otherwise a key could be reported from a store that the next signed read sets aside.
    CheckSecret();
    return Engine::PlayerPrefs::HasKey(HashName(name));
}
void KorvanePlayerPrefs::DeleteKey(const std::string& name) {
    Engine::PlayerPrefs::DeleteKey(HashName(name));
}

// The early returns keep savePending set, so a held-back request is tried again next frame, and
// many Save calls within one interval end in a single write.
void KorvanePlayerPrefs::SaverStep() {
    RunState& run = Run();
    if (!run.savePending) return;
    if (run.pauseSave && run.pauseSave()) return;
    const System::DateTime now = System::DateTime::UtcNow();
    // The gap must be strictly longer: with 10 seconds configured, exactly 10.0 still waits and
    // 10.1 writes.
    if (!((now - run.lastLateUpdateSave).TotalSeconds() >
          static_cast<double>(run.minimumSecondsBetweenSaves)))
        return;
    run.lastLateUpdateSave = now;
    Engine::PlayerPrefs::Save();
    run.savePending = false;
}

// Ignores the pause predicate, the interval and savePending: each pause writes, while a resume
// does nothing.
void KorvanePlayerPrefs::PauseStep(bool paused) {
    if (!paused) return;
    KorvaneModules::KorvaneLogging::Log::Info(
        KorvaneModules::KorvanePrefs::Logging::LogCategory::Instance(), [] {
            return std::string("KorvanePlayerPrefsLifecycle/OnApplicationPause - PlayerPrefs saved to disk");
        });
    Engine::PlayerPrefs::SaveNow();
}

void KorvanePlayerPrefs::ResetForTests() {
    // Resets the recorded generation and removes the saver setting too, so Save writes at once
    // again until Configure is called.
    Run() = RunState{};
}
