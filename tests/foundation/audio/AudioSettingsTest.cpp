/*
 * The tests drive AudioSettings through PersistedAudioSettings against the real PlayerPrefs store,
 * so both the settings object and the stored keys can be checked. The fixture opens the store on a
 * temporary folder, and Make() builds a settings object whose four events are logged by name. A
 * test must call Load() before it relies on the on/off switches, since they read as off until
 * then. The volumes need no load and have no stored key checked beyond the music one.
 */
#include "foundation/audio/AudioSettings.h"

#include "core/signed_prefs/KorvanePlayerPrefs.h"
#include "platform/engine/storage/PlayerPrefs.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace AudioSettingsTest {

using namespace KorvaneModules::AudioSystem;

// The stored keys, as `openssl dgst -md5` gives them for the key names.
constexpr const char* kMusicKey = "0cbe437ee100bbd6671784ce7de7f356";
constexpr const char* kSfxKey = "325998564292955641e25cfe8361d19a";

// The constructor body runs after temp is built and the destructor body before temp goes, so the
// store is open only while its folder exists. DeleteAll makes each test begin without stored keys.
class AudioSettingsTest : public ::testing::Test {
protected:
    AudioSettingsTest() {
        Engine::PlayerPrefs::Open(temp.Path());
        Engine::PlayerPrefs::DeleteAll();
    }
    ~AudioSettingsTest() override { Engine::PlayerPrefs::Close(); }
    // A settings object over the real store that logs its events in order.
    std::unique_ptr<AudioSettings> Make() {
        auto settings = std::make_unique<AudioSettings>(std::make_shared<PersistedAudioSettings>());
        // Old handles are dropped first, so a test that calls Make() repeatedly holds only the
        // four subscriptions of the latest object. The events log is not cleared here.
        subscriptions.clear();
        subscriptions.push_back(settings->MusicOn().Subscribe([this] { events.push_back("MusicOn"); }));
        subscriptions.push_back(settings->MusicOff().Subscribe([this] { events.push_back("MusicOff"); }));
        subscriptions.push_back(
            settings->SoundEffectsOn().Subscribe([this] { events.push_back("SoundEffectsOn"); }));
        subscriptions.push_back(
            settings->SoundEffectsOff().Subscribe([this] { events.push_back("SoundEffectsOff"); }));
        return settings;
    }

    TestSupport::TempFolder temp;
    std::vector<std::string> events;
    std::vector<Engine::Subscription> subscriptions;
};

TEST_F(AudioSettingsTest, FreshInstallLoadsBothOnAndRaisesBothEventsOnEveryLoad) {
    auto settings = Make();
    // Before Load() both switches answer false, although a store without keys loads as true.
    EXPECT_FALSE(settings->IsAllowedToPlayMusic());
    EXPECT_FALSE(settings->IsAllowedToPlaySoundEffects());
    settings->Load();
    EXPECT_TRUE(settings->IsAllowedToPlayMusic());
    EXPECT_TRUE(settings->IsAllowedToPlaySoundEffects());
    // A second load changes no value and still raises both events, music first.
    settings->Load();
    EXPECT_EQ(events, (std::vector<std::string>{"MusicOn", "SoundEffectsOn", "MusicOn", "SoundEffectsOn"}));
    EXPECT_FALSE(Engine::PlayerPrefs::HasKey(kMusicKey)) << "loading writes nothing";
}

TEST_F(AudioSettingsTest, ASwitchChangeWritesBothHashedKeysOnceAndRaisesOnce) {
    auto settings = Make();
    settings->Load();
    // Drops the two events raised by the load, so only those of the setters are compared below.
    events.clear();
    settings->SetIsAllowedToPlayMusic(false);
    // The fallback of -1 tells an absent key from a stored 0. Changing music alone also writes the
    // sound effects key, with its current value 1.
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(kMusicKey, -1), 0);
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(kSfxKey, -1), 1);
    EXPECT_FALSE(Engine::PlayerPrefs::HasKey("AudioManager_music")) << "never under the plain name";
    // With the keys gone, any write by the next call would show as a key that exists again.
    Engine::PlayerPrefs::DeleteAll();
    settings->SetIsAllowedToPlayMusic(false);
    EXPECT_FALSE(Engine::PlayerPrefs::HasKey(kMusicKey)) << "the same value writes nothing";
    settings->SetIsAllowedToPlaySoundEffects(false);
    settings->SetIsAllowedToPlaySoundEffects(true);
    EXPECT_EQ(events, (std::vector<std::string>{"MusicOff", "SoundEffectsOff", "SoundEffectsOn"}));
}

TEST_F(AudioSettingsTest, SwitchesSurviveARestartAndOnlyOneReadsAsOn) {
    struct Case {
        const char* name;
        int stored;
        bool musicOn;
    };
    for (const Case& c :
         {Case{"off", 0, false}, Case{"on", 1, true}, Case{"two", 2, false}, Case{"negative", -1, false}}) {
        // The value goes straight into the store, past the settings object, so numbers its setters
        // are not shown to write, such as 2 and -1, can be loaded too.
        Engine::PlayerPrefs::SetInt(kMusicKey, c.stored);
        Engine::PlayerPrefs::Save();
        // Closing and reopening on the same folder makes the load depend on what Save() put on
        // disk.
        Engine::PlayerPrefs::Close();
        Engine::PlayerPrefs::Open(temp.Path());
        auto settings = Make();
        settings->Load();
        EXPECT_EQ(settings->IsAllowedToPlayMusic(), c.musicOn) << c.name;
        // The sound effects key is absent in each round, so this switch takes its default of on.
        EXPECT_TRUE(settings->IsAllowedToPlaySoundEffects()) << c.name;
    }
}

TEST_F(AudioSettingsTest, VolumesAreRunTimeFactorsPassedOnUnclamped) {
    auto settings = Make();
    EXPECT_EQ(settings->MusicVolume(), 1.0f);
    EXPECT_EQ(settings->SfxVolume(), 1.0f);
    // 1.75 and -0.5 lie outside 0 to 1 and must come back exactly as given, with no event raised.
    settings->SetMusicVolume(1.75f);
    settings->SetSfxVolume(-0.5f);
    EXPECT_EQ(settings->MusicVolume(), 1.75f);
    EXPECT_EQ(settings->SfxVolume(), -0.5f);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(Engine::PlayerPrefs::HasKey(kMusicKey));
}

} // namespace AudioSettingsTest
