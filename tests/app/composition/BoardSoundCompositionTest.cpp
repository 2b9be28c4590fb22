// A board's sound-effect system gets the game's audio factory from the component life cycle as it
// starts, whoever made the board: only the level's board runner used to hand it over, and a board
// made elsewhere played no sound.

#include "board/visuals/board/VisualBoard.h"
#include "board/visuals/sounds/SoundEffectSystem.h"
#include "foundation/audio/AudioPlayerFactory.h"
#include "foundation/audio/SoundAsset.h"
#include "tests/app/composition/ComposedGame.h"

#include <gtest/gtest.h>

namespace BoardSoundCompositionTest {

using namespace BoardEngine;

class BoardSoundCompositionTest : public ComposedGameTest::ComposedGame {
protected:
    BoardSoundCompositionTest() : ComposedGame("board-sound-composition-test") {}
};

TEST_F(BoardSoundCompositionTest, ABoardMadeFromTheTemplatePlaysThroughTheGamesAudio) {
    Start();
    auto factory = Get<AudioCore::IAudioPlayerFactory>();
    ASSERT_NE(factory, nullptr);
    int created = 0;
    auto subscription = factory->PlayerCreated().Subscribe(
        [&](const std::shared_ptr<AudioCore::ISoundEffectPlayer>&) { ++created; });

    Engine::GameObject* board = Engine::Object::Instantiate(std::string(VisualBoard::TemplatePath));
    ASSERT_NE(board, nullptr);
    Step();
    auto* system = board->GetComponent<SoundEffectSystem>();
    ASSERT_NE(system, nullptr);
    system->Play(std::make_shared<AudioCore::SoundEffectAsset>());
    EXPECT_EQ(created, 1);
    Engine::Object::Destroy(board);
    Step();
}

} // namespace BoardSoundCompositionTest
