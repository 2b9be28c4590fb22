#pragma once

#include "platform/engine/core/Component.h"
#include "platform/system/DateTime.h"

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>

// The one door to the engine's prefs store. Names are never written as they are: each becomes the
// lower-case hex MD5 of its UTF-8 bytes. Signed texts carry an HMAC of value and name, so a value
// edited outside the game or copied under another name reads as the caller's default (and is
// deleted, with a logged warning). A store signed with another secret as a whole is not deleted
// entry by entry: at the first signed read or write of a newly opened store it is set aside whole
// (Engine::PlayerPrefs::SetAside), with one warning, and the game goes on with an empty store.
// Set and Delete only change the store in memory; `Save` writes it (see there).
class KorvanePlayerPrefs {
public:
    // Runs the saver step after every frame's updates and the pause step on pause and resume.
    class KorvanePlayerPrefsLifecycle : public Engine::ScriptBehaviour {
    public:
        KorvanePlayerPrefsLifecycle() = default;

    protected:
        void LateUpdate() override;
        void OnApplicationPause(bool paused) override;
    };

    static void Initialize(const std::string& gameSecret);
    // Stores the predicate and interval and creates one more saver object.
    static void Configure(std::function<bool()> pauseSave, int minimumSecondsBetweenSaves);
    // With a saver, asks it for a write; without one (the composed game configures none) writes at
    // once, so a record saved before a crash is on disk (during the boot, while the engine holds
    // saves, with the boot's other saves at its end).
    static void Save();
    // Writes at once, even while the engine holds saves.
    static void SaveImmediate();
    static std::string HashName(const std::string& name);

    static void SetBool(const std::string& name, bool value);
    static bool GetBool(const std::string& name);
    static bool GetBool(const std::string& name, bool defaultValue);
    static void SetInt(const std::string& name, std::int32_t value);
    static std::int32_t GetInt(const std::string& name);
    static std::int32_t GetInt(const std::string& name, std::int32_t defaultValue);
    static void SetFloat(const std::string& name, float value);
    static float GetFloat(const std::string& name);
    static float GetFloat(const std::string& name, float defaultValue);
    static void SetString(const std::string& name, const std::string& value);
    static std::string GetString(const std::string& name);
    static std::string GetString(const std::string& name, const std::string& defaultValue);
    static void SetSignedString(const std::string& name, const std::string& value);
    static void SetSecuredString(const std::string& name, const std::string& value) {
        SetSignedString(name, value);
    }
    static std::string GetSignedString(const std::string& name, const std::string& defaultValue);
    static std::string GetSecuredString(const std::string& name, const std::string& defaultValue) {
        return GetSignedString(name, defaultValue);
    }
    static bool HasKey(const std::string& name);
    static void DeleteKey(const std::string& name);

    // The saver step (after each frame's updates) and the pause step.
    static void SaverStep();
    static void PauseStep(bool paused);

    static bool SavePending();
    static System::DateTime LastLateUpdateSave();
    // Tests only, where no Player's run ends between them: the saver state back to its start (the
    // key memo is kept, as it is pure). The state is the run's and goes with its Player.
    static void ResetForTests();

private:
    // Sets the store aside when it was signed with another secret; once per opened store.
    static void CheckSecret();

    // The saver's and the secret check's state, one per run.
    struct RunState;
    static RunState& Run();

    static inline std::unordered_map<std::string, std::string> hashLookup;
};
