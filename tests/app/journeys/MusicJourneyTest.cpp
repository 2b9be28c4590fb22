// The game's music and its level-end sounds through a player's journey: the home screen and the
// board each play their own track, the win plays its jingle with the music ducked under it, and a
// lost level its sting, and the curtains between home and the board sound on their skeleton's cues;
// heard through the audio players the screens' sounds go to.

#include "foundation/audio/AudioCooldowns.h"
#include "foundation/audio/AudioPlayerFactory.h"
#include "foundation/audio/AudioSourcePool.h"
#include "foundation/audio/IAudioSettings.h"
#include "foundation/audio/MusicPlayer.h"
#include "foundation/audio/SoundAsset.h"
#include "foundation/audio/SoundEffectPlayer.h"
#include "platform/engine/audio/AudioClip.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Scene.h"
#include "tests/app/journeys/Journey.h"
#include "ui/audio/AudioTriggers.h"
#include "ui/audio/GameSounds.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace Journeys {

namespace {

using namespace Client::Audio;

// The GUID of the clip of the asset's first entry, which names the clip the database made.
std::string ClipOf(const BoardEngine::AudioCore::SoundAsset& asset) {
    return asset.audioData.empty() ? std::string() : asset.audioData.front().audioClipGuid;
}

} // namespace

class MusicJourney : public Journey {
protected:
    // The track is playing, on a source that holds its clip.
    bool Plays(const std::shared_ptr<const BoardEngine::AudioCore::MusicAsset>& music) {
        auto managed = std::dynamic_pointer_cast<BoardEngine::AudioCore::ManagedMusicPlayer>(
            Service<BoardEngine::AudioCore::IManagedMusicPlayer>());
        if (managed == nullptr) return false;
        auto track =
            std::dynamic_pointer_cast<BoardEngine::AudioCore::MusicPlayer>(managed->PlayerOf(*music));
        return track != nullptr && track->IsPlaying() && track->Source() != nullptr &&
               track->Source()->Clip() != nullptr && track->Source()->Clip()->name() == ClipOf(*music);
    }
    // The sound the shown view of that name played as it opened.
    std::shared_ptr<BoardEngine::AudioCore::ISoundEffectPlayer> OpeningSoundOf(const std::string& view) {
        for (Engine::GameObject* root : Engine::Scene::GetRootGameObjects())
            for (AudioEffectTrigger* trigger : root->GetComponentsInChildren<AudioEffectTrigger>(false))
                if (trigger->gameObject()->name().rfind(view, 0) == 0 && trigger->SoundPlayer() != nullptr)
                    return trigger->SoundPlayer();
        return nullptr;
    }
    float MusicVolume() { return Service<KorvaneModules::AudioSystem::IAudioSettings>()->MusicVolume(); }
};

TEST_F(MusicJourney, TheBoardAndHomePlayTheirOwnTracksAndTheWinsJingleDucksTheMusic) {
    StartFresh();
    ASSERT_TRUE(StepUntil([&] { return IsShown("SimplifiedGameboardTutorialView"); }, 900, "level 1's card"));
    Step(70);
    TapAt(
        {static_cast<float>(Engine::Screen::width()) / 2, static_cast<float>(Engine::Screen::height()) / 2});
    ASSERT_TRUE(StepUntil([&] { return Board() != nullptr && BoardTakesATap(); }, 900, "level 1's board"));
    EXPECT_TRUE(Plays(GameSounds::LevelMusic())) << "the board plays no music";
    EXPECT_FALSE(Plays(GameSounds::HomeMusic()));

    PlayUntil([&] { return Level() != 1; }, 40);
    ASSERT_EQ(Level(), 2) << "level 1 not won";
    ASSERT_TRUE(
        StepUntil([&] { return OpeningSoundOf("LevelWonView") != nullptr; }, 900, "the win's jingle"));
    auto jingle = OpeningSoundOf("LevelWonView");
    ASSERT_NE(jingle->CurrentClip(), nullptr);
    EXPECT_EQ(jingle->CurrentClip()->name(), ClipOf(*GameSounds::LevelWonJingle()));
    EXPECT_NEAR(MusicVolume(), 0.4f, 0.01f) << "the music is not ducked under the jingle";
    Step(90);
    EXPECT_FLOAT_EQ(MusicVolume(), 1.0f) << "the music comes back after the jingle";

    ASSERT_TRUE(StepUntil([&] { return WonViewWaits(); }, 900, "level won view"));
    LeaveWonView();
    ASSERT_TRUE(StepUntil([&] { return OnTop("MainView"); }, 900, "home screen after the win"));
    Step(30);
    EXPECT_TRUE(Plays(GameSounds::HomeMusic())) << "home plays no music";
    EXPECT_FALSE(Plays(GameSounds::LevelMusic())) << "the board's track goes on at home";
}

TEST_F(MusicJourney, TheCurtainsSoundOnTheWayToTheBoardAndALostLevelPlaysItsSting) {
    StartAt(2);
    ASSERT_TRUE(StepUntil([&] { return Plays(GameSounds::HomeMusic()); }, 120, "home's music"));
    std::vector<std::string> heard;
    Engine::Subscription listening =
        Service<BoardEngine::AudioCore::IAudioEvents>()->SoundTriggered().Subscribe(
            [&heard](const BoardEngine::AudioCore::ISoundEffectAsset& sound) {
                heard.push_back(sound.EffectName());
            });
    ASSERT_TRUE(PlayFromHome());
    listening.Reset();
    EXPECT_TRUE(Plays(GameSounds::LevelMusic()));
    EXPECT_NE(std::find(heard.begin(), heard.end(), GameSounds::CurtainsClosing()->name), heard.end())
        << "the curtains closed silently";
    EXPECT_NE(std::find(heard.begin(), heard.end(), GameSounds::CurtainsOpening()->name), heard.end())
        << "the curtains opened silently";
    SpendAllMoves();
    // Declining the continue offers, as the lost journeys do, down to the failed view.
    if (StepUntil([&] { return IsDrawn("ContinueButton"); }, 900, "continue offer when out of moves"))
        TapView("QuitButton");
    ASSERT_TRUE(StepUntil([&] { return IsShown("ContinueView") || IsShown("FailedView"); }, 600,
                          "what follows a declined continue"));
    if (IsShown("ContinueView")) TapView("CloseButton");
    ASSERT_TRUE(
        StepUntil([&] { return OpeningSoundOf("FailedView") != nullptr; }, 900, "the failed view's sting"));
    auto sting = OpeningSoundOf("FailedView");
    ASSERT_NE(sting->CurrentClip(), nullptr);
    EXPECT_EQ(sting->CurrentClip()->name(), ClipOf(*GameSounds::LevelFailedSting()));
}

// The menus sound: a home button clicks, the dialog it opens sounds as it opens, and its close
// button and its closing sound their own.
TEST_F(MusicJourney, AMenuButtonClicksAndTheDialogItOpensSoundsOpeningAndClosing) {
    StartAt(4);
    ASSERT_TRUE(CloseTheDaysGifts());
    ASSERT_TRUE(StepUntil([&] { return HomeAtRest() && IsDrawn("SettingsButton"); }, 1800, "home at rest"));
    std::vector<std::string> heard;
    Engine::Subscription listening =
        Service<BoardEngine::AudioCore::IAudioEvents>()->SoundTriggered().Subscribe(
            [&heard](const BoardEngine::AudioCore::ISoundEffectAsset& sound) {
                heard.push_back(sound.EffectName());
            });
    const auto heardOnce = [&heard](const std::string& name) {
        return std::count(heard.begin(), heard.end(), name) == 1;
    };
    ASSERT_TRUE(TapView("SettingsButton"));
    ASSERT_TRUE(StepUntil([&] { return IsShown("SettingsView") && IsDrawn("CloseButton"); }, 600,
                          "the settings dialog"));
    EXPECT_TRUE(heardOnce("Button_Normal")) << "the settings button was silent";
    EXPECT_TRUE(heardOnce("View_Open")) << "the dialog opened silently";
    EXPECT_FALSE(heardOnce("View_Close"));

    ASSERT_TRUE(TapView("CloseButton"));
    ASSERT_TRUE(StepUntil([&] { return !IsShown("SettingsView"); }, 600, "the settings dialog closed"));
    EXPECT_TRUE(heardOnce("Button_Back")) << "the close button was silent";
    EXPECT_TRUE(heardOnce("View_Close")) << "the dialog closed silently";

    // Shown again, it opens with its sound again.
    ASSERT_TRUE(StepUntil([&] { return HomeAtRest(); }, 600, "home again"));
    ASSERT_TRUE(TapView("SettingsButton"));
    ASSERT_TRUE(StepUntil([&] { return IsShown("SettingsView"); }, 600, "the settings dialog again"));
    EXPECT_EQ(std::count(heard.begin(), heard.end(), std::string("View_Open")), 2);
}

} // namespace Journeys
