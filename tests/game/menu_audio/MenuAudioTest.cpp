/*
 * Plays menu sounds through the real audio core and compares the clips that reached the audio
 * output. The fixture writes a small clip database and a sound definitions file, then builds the
 * audio core and, on top of it, the menu audio system; triggers on buttons and views ask that
 * system for a sound by category. A category is a position in the definitions' list, so the list
 * order decides which clip is heard. The last two tests need no fixture and check the definitions'
 * lists and the category derived from a button's name.
 */
#include "core/fibers/Fiber.h"
#include "core/fibers/FiberCtrl.h"
#include "core/signed_prefs/KorvanePlayerPrefs.h"
#include "foundation/audio/AudioCoreComposer.h"
#include "foundation/audio/IAudioSettings.h"
#include "foundation/audio/SoundAsset.h"
#include "game/menu_audio/MenuAudioSystemComposer.h"
#include "game/menu_audio/MenuAudioTriggers.h"
#include "game/menu_audio/MenuSoundTriggerPlacement.h"
#include "platform/engine/audio/AudioOutput.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/player/Player.h"
#include "platform/engine/storage/PlayerPrefs.h"
#include "platform/engine/ui/Selectable.h"
#include "social/profiles/ProfileButton.h"
#include "tests/support/TempFolder.h"
#include "ui/audio/AudioAssetLoader.h"

#include <gtest/gtest.h>

namespace MenuAudioTest {

using namespace Client::MenuAudio;

// Five button sounds (no Purchase or Deselection), no view sound for None.
constexpr const char* kDatabase = R"({"entries": [
    {"guid": "b0", "tone": {"frequency": 800, "seconds": 0.1}},
    {"guid": "b1", "tone": {"frequency": 810, "seconds": 0.1}},
    {"guid": "b2", "tone": {"frequency": 820, "seconds": 0.1}},
    {"guid": "b3", "tone": {"frequency": 830, "seconds": 0.1}},
    {"guid": "b4", "tone": {"frequency": 840, "seconds": 0.1}},
    {"guid": "open", "tone": {"frequency": 500, "seconds": 0.1}},
    {"guid": "close", "tone": {"frequency": 400, "seconds": 0.1}}
]})";

// Builds the definition of one sound that points at a clip by its guid: Sound("b0") gives
// {"audioData": [{"guid": "b0"}], "maxPool": 8}. The guid is pasted in without escaping, so it
// must not contain quotes.
std::string Sound(const std::string& guid) {
    return R"({"audioData": [{"guid": ")" + guid + R"("}], "maxPool": 8})";
}

class MenuAudioTest : public ::testing::Test {
protected:
    MenuAudioTest() {
        root.Write("AudioClipDatabase.json", kDatabase);
        // The position in each list is the enum value: Normal is 0 and plays b0, Back is 3 and
        // plays b3. In the view list the null fills position 0 for None, which keeps open and
        // close at 1 and 2.
        root.Write("MenuAudio/MenuSoundDefinitions.json",
                   R"({"buttonSounds": [)" + Sound("b0") + "," + Sound("b1") + "," + Sound("b2") + "," +
                       Sound("b3") + "," + Sound("b4") + R"(], "viewSounds": [null, )" + Sound("open") + "," +
                       Sound("close") + "]}");
        // Preferences outlive a fixture, so they are cleared before the audio core is built and
        // again at the end; otherwise a value stored by one test could reach the next.
        Engine::PlayerPrefs::DeleteAll();
        Fibers::FiberCtrl::AttachTo(player);
        core = std::make_unique<BoardEngine::AudioCore::AudioCoreComposer>(
            std::make_shared<Client::Audio::AudioAssetLoader>());
        menu = std::make_unique<MenuAudioSystemComposer>(core->effectPlayer);
    }
    ~MenuAudioTest() override {
        // The menu system was built on the core's effect player, so it goes first. Fibers are
        // detached while the player still exists, because members are destroyed only after this
        // body has run.
        menu.reset();
        core.reset();
        Fibers::FiberCtrl::Detach();
        Engine::PlayerPrefs::DeleteAll();
    }
    // Lists the whole output history in order, not just what is new since the last call, so a
    // later expectation has to include the clips of earlier steps.
    static std::vector<std::string> Played() {
        std::vector<std::string> clips;
        for (const auto& play : Engine::AudioOutput::History())
            clips.push_back(play.clip);
        return clips;
    }
    Engine::UI::Button* Button(ButtonSound sound) {
        Engine::GameObject* object = Engine::GameObject::Create("Button");
        // The object is inactive while it is put together, so the trigger wakes only once its
        // button and sound type are set. Adding the trigger to an active object would wake it with
        // neither.
        object->SetActive(false);
        auto* button = object->AddComponent<Engine::UI::Button>();
        auto* trigger = object->AddComponent<ButtonSoundTrigger>();
        trigger->button = button;
        trigger->soundType = sound;
        object->SetActive(true);
        return button;
    }
    // Returned still inactive, so the test's own first SetActive(true) counts as the first showing
    // and plays the open sound.
    Engine::GameObject* View(ViewSound open, ViewSound close) {
        Engine::GameObject* object = Engine::GameObject::Create("View");
        object->SetActive(false);
        auto* trigger = object->AddComponent<ViewSoundTrigger>();
        trigger->openSound = open;
        trigger->closeSound = close;
        return object;
    }

    TestSupport::ResourceRoot root;
    Engine::Player player;
    std::unique_ptr<BoardEngine::AudioCore::AudioCoreComposer> core;
    std::unique_ptr<MenuAudioSystemComposer> menu;
};

TEST_F(MenuAudioTest, ButtonsPlayTheSoundOfTheirCategoryAndNothingPastTheList) {
    Button(ButtonSound::Confirmation)->onClick().Invoke();
    Button(ButtonSound::Normal)->onClick().Invoke();
    // Purchase is 6 and the list has five sounds, so this click must add nothing. The Create click
    // after it shows that playing goes on normally.
    Button(ButtonSound::Purchase)->onClick().Invoke();
    Button(ButtonSound::Create)->onClick().Invoke();
    EXPECT_EQ(Played(), (std::vector<std::string>{"b2", "b0", "b4"}));
}

TEST_F(MenuAudioTest, ViewsPlayOpenOnEveryShowAndCloseOnHideAndDestruction) {
    Engine::GameObject* view = View(ViewSound::ViewOpen, ViewSound::ViewClose);
    view->SetActive(true);
    view->SetActive(false);
    view->SetActive(true);
    // The view is visible at this point, so the fourth clip comes from the destruction alone,
    // without a hide before it.
    Engine::Object::DestroyImmediate(view);
    EXPECT_EQ(Played(), (std::vector<std::string>{"open", "close", "open", "close"}));
}

TEST_F(MenuAudioTest, AViewWithoutAnOpenSoundStaysSilentUntilItHides) {
    Engine::GameObject* quiet = View(ViewSound::None, ViewSound::ViewClose);
    quiet->SetActive(true);
    EXPECT_TRUE(Played().empty()) << "None stays silent";
    quiet->SetActive(false);
    EXPECT_EQ(Played(), std::vector<std::string>{"close"});
}

TEST_F(MenuAudioTest, ProfileButtonClicksPlayTheNormalSoundUntilItIsDestroyed) {
    Engine::GameObject* object = Engine::GameObject::Create("Profile");
    // No sound trigger is added here: the profile button's own click is enough to reach the menu
    // sounds.
    auto* profile = object->AddComponent<Client::Profiles::ProfileButton>();
    profile->Click();
    EXPECT_EQ(Played(), std::vector<std::string>{"b0"});
    Engine::Object::DestroyImmediate(object);
    // Still one clip, so destroying the button makes no sound of its own.
    EXPECT_EQ(Played().size(), 1u);
}

TEST_F(MenuAudioTest, SoundEffectsOffSilencesEveryMenuSoundWithoutTouchingTheTriggers) {
    auto* button = Button(ButtonSound::Back);
    Engine::GameObject* view = View(ViewSound::ViewOpen, ViewSound::ViewClose);
    // Set after the button and the view have been made, so the setting must be looked at when a
    // sound is about to play and not when a trigger wakes.
    core->audioSettings->SetIsAllowedToPlaySoundEffects(false);
    button->onClick().Invoke();
    view->SetActive(true);
    EXPECT_TRUE(Played().empty());
    core->audioSettings->SetIsAllowedToPlaySoundEffects(true);
    button->onClick().Invoke();
    // Only the new click is heard. The open sound refused while effects were off is not played
    // later, even though the view is still showing.
    EXPECT_EQ(Played(), std::vector<std::string>{"b3"});
}

TEST_F(MenuAudioTest, MissingDefinitionsAndComponentsBeforeCompositionPlayNothing) {
    // The menu system has to be gone while the early button wakes. Composing it again afterwards
    // does not help that button, because a trigger finds its handler only when it wakes.
    menu.reset();
    auto* early = Button(ButtonSound::Normal);
    menu = std::make_unique<MenuAudioSystemComposer>(core->effectPlayer);
    early->onClick().Invoke();
    EXPECT_TRUE(Played().empty()) << "awoken before the handlers existed";
    auto* button = Button(ButtonSound::Normal);
    // This button woke with the handlers in place, but the file goes before the first click.
    // Silence shows that the definitions are read on demand and not when the system is composed.
    std::filesystem::remove(root / "MenuAudio/MenuSoundDefinitions.json");
    button->onClick().Invoke();
    EXPECT_TRUE(Played().empty());
}

TEST_F(MenuAudioTest, RepeatedClicksShareTheSoundsCooldown) {
    // Replaces the fixture's file after composition, which works because nothing has asked for the
    // definitions yet.
    root.Write("MenuAudio/MenuSoundDefinitions.json",
               R"({"buttonSounds": [{"audioData": [{"guid": "b0"}], "maxPool": 8, "cooldown": 0.25}]})");
    auto* button = Button(ButtonSound::Normal);
    button->onClick().Invoke();
    button->onClick().Invoke();
    // The second click falls at the same moment as the first and is swallowed. A step of exactly
    // 0.25 seconds is enough to end the cooldown, so the third click plays.
    player.Step(0.25);
    button->onClick().Invoke();
    EXPECT_EQ(Played(), (std::vector<std::string>{"b0", "b0"})) << "a double click sounds once";
}

TEST_F(MenuAudioTest, TheAsyncLoadGivesTheSameDefinitionsObjectAsTheDirectRead) {
    MenuAudioAssets assets;
    auto direct = assets.GetMenuSoundDefinitions();
    ASSERT_NE(direct, nullptr);
    auto result = std::make_shared<Fibers::EnumeratorResult<std::shared_ptr<MenuSoundDefinitions>>>();
    // In the manual bucket the fiber moves only when Step is called. The loop gives up after five
    // steps, so a load that does not finish fails the comparison below instead of hanging the
    // test.
    Fibers::Fiber load(assets.GetMenuSoundDefinitionsAsync(result), Fibers::FiberBucket::Manual);
    for (int frame = 0; frame < 5 && !load.IsTerminated(); ++frame)
        load.Step();
    EXPECT_EQ(result->value, direct);
}

TEST(MenuSoundDefinitionsTest, SettersGrowTheListsAndGettersAnswerNullPastThem) {
    MenuSoundDefinitions definitions;
    auto sound = std::make_shared<BoardEngine::AudioCore::SoundEffectAsset>();
    definitions.SetButtonSoundEffect(ButtonSound::Purchase, sound);
    // Purchase is 6, so the list grows to 7 and the skipped positions 0 to 5 hold null. That is
    // why Normal answers null although it lies inside the list, while the view list is empty and
    // answers null for being too short.
    EXPECT_EQ(definitions.buttonSounds.size(), 7u);
    EXPECT_EQ(definitions.GetButtonSoundEffect(ButtonSound::Purchase), sound);
    EXPECT_EQ(definitions.GetButtonSoundEffect(ButtonSound::Normal), nullptr);
    EXPECT_EQ(definitions.GetViewSoundEffect(ViewSound::ViewClose), nullptr);
}

} // namespace MenuAudioTest

namespace MenuAudioTest {

// The category a button's name gives it where the menus place its trigger.
TEST(MenuSoundTriggerPlacementTest, AButtonsNameGivesItsCategory) {
    // Names without a known word, the empty one included, count as Normal, so a button with an
    // unfamiliar name still gets a click sound.
    const std::pair<const char*, ButtonSound> cases[] = {
        {"CloseButton", ButtonSound::Back},        {"BackButton", ButtonSound::Back},
        {"CancelButton", ButtonSound::Back},       {"BuyButton", ButtonSound::Purchase},
        {"PurchaseButton", ButtonSound::Purchase}, {"PlayButton", ButtonSound::Normal},
        {"SettingsButton", ButtonSound::Normal},   {"", ButtonSound::Normal},
    };
    for (const auto& [name, sound] : cases)
        EXPECT_EQ(MenuSoundTriggerPlacement::SoundOfButton(name), sound) << name;
}

} // namespace MenuAudioTest
