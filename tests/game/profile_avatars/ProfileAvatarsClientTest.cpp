/*
 * Tests the avatar catalogue, the record of awarded avatars and the widget that shows a picture.
 * One group reads the shipped catalogue through a fixture that points the resource root at it; the
 * other works on states and catalogue texts written in the tests. The composer joins the
 * catalogue, the frames and the award state over a settings store, and the avatars a player may
 * pick come from the catalogue and that award state together. The catalogue tests at the end fix
 * what is kept, dropped or logged when a text is malformed.
 */
#include "game/profile_avatars/ProfileAvatarsClient.h"

#include "BuildPaths.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/player/Player.h"
#include "platform/engine/render/Sprite.h"
#include "platform/engine/render/Texture2D.h"
#include "platform/engine/storage/Resources.h"
#include "platform/engine/ui/Image.h"
#include "tests/social/user_stats/MemoryUserSettings.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

namespace ProfileAvatarsClientTest {

namespace {

using namespace Client::ProfileAvatars;
using KorvaneModules::ComponentLifecycle::LifecycleBroadcasting;

// The shipped catalogue, read from the resources.
class ShippedCatalogue : public ::testing::Test {
protected:
    // The root is shared by the whole process. The old one is saved before the body replaces it,
    // and the destructor puts it back for the tests that follow.
    ShippedCatalogue() : previous_(Engine::Resources::Root()) {
        Engine::Resources::SetRoot(BRISEVALE_RESOURCE_ROOT);
    }
    ~ShippedCatalogue() override { Engine::Resources::SetRoot(previous_); }
    Engine::Player player;

private:
    std::filesystem::path previous_;
};

TEST_F(ShippedCatalogue, UnknownIdGivesTheDefaultAvatarAndFramesHaveADefault) {
    ProfileAvatarsAssetModel model;
    auto sprites = model.GetAvatarSpriteContainer();
    ASSERT_TRUE(sprites);
    ASSERT_FALSE(sprites->GetAllAvatarSprites().empty());
    EXPECT_EQ(sprites->GetAvatarSprite("avatar_owl")->Id(), "avatar_owl");
    auto fallback = sprites->GetAvatarSprite("no-such-avatar");
    ASSERT_TRUE(fallback);
    EXPECT_EQ(fallback->Id(), "avatar_default");
    // The container returns a general sprite without a picture. The picture is on the canvas
    // interface, so the cast also checks that the default avatar can really be drawn.
    const auto* canvas =
        dynamic_cast<const KorvaneModules::ProfileAvatars::IAvatarSpriteForCanvas*>(fallback.get());
    ASSERT_TRUE(canvas && canvas->Sprite());
    EXPECT_EQ(canvas->Sprite()->texture()->width(), 64);

    auto frames = model.GetAvatarFrameContainer();
    ASSERT_TRUE(frames && frames->DefaultAvatarFrame());
    EXPECT_EQ(frames->GetAvatarFrame("nope")->Id(), "frame_default");
    // The default frame is what an unknown id falls back to, and it is kept out of the list of
    // frames.
    for (const auto& frame : frames->GetAllAvatarFrames())
        EXPECT_NE(frame->Id(), "frame_default");
}

TEST_F(ShippedCatalogue, AwardableAvatarsAreOfferedOnlyOnceAwarded) {
    auto settings = std::make_shared<ProfileTests::MemoryUserSettings>();
    ProfileAvatarsClientSystemComposer composer(settings);
    ASSERT_TRUE(composer.avatarSpriteContainer && composer.avatarFrameContainer);
    // Builds the list anew on every call, so the same lambda shows the state before and after the
    // award.
    auto ids = [&] {
        std::vector<std::string> offered;
        for (const auto& sprite :
             SelectableAvatars(*composer.avatarSpriteContainer, *composer.awardStateProvider))
            offered.push_back(sprite->Id());
        return offered;
    };
    const auto before = ids();
    EXPECT_EQ(std::count(before.begin(), before.end(), "avatar_crown"), 0);
    composer.awardStateProvider->AwardAvatar("avatar_crown");
    // The second award of the same avatar changes nothing: one save and one id in the state, not
    // two.
    composer.awardStateProvider->AwardAvatar("avatar_crown");
    EXPECT_EQ(settings->saves, 1);
    EXPECT_EQ(composer.awardStateProvider->GetState()->AwardedAvatarIds,
              std::vector<std::string>{"avatar_crown"});
    const auto after = ids();
    // One more entry than before: the award adds its avatar and takes none of the others away.
    EXPECT_EQ(after.size(), before.size() + 1);
}

TEST_F(ShippedCatalogue, WidgetShowsTheCataloguePictureAndFreesItsTextureSprites) {
    auto settings = std::make_shared<ProfileTests::MemoryUserSettings>();
    // The composer has to exist before the widget is added, because the widget gets its catalogue
    // when it is created.
    ProfileAvatarsClientSystemComposer composer(settings);
    Engine::GameObject* object = Engine::GameObject::Create("Widget");
    auto* icon = Engine::GameObject::Create("Icon", object->transform())->AddComponent<Engine::UI::Image>();
    Engine::GameObject* defaultFrame = Engine::GameObject::Create("DefaultFrame", object->transform());
    // Switched off first, so that finding it on later is the work of ShowDefault.
    defaultFrame->SetActive(false);
    auto* widget = object->AddComponent<UserImageWidget>();
    widget->avatarIcon = icon;
    widget->defaultFrame = defaultFrame;

    // Injected on creation by the lifecycle handler.
    auto unknown = std::make_shared<AvatarSprite>("no-such-avatar", nullptr);
    // This sprite has an id that is not in the catalogue and no picture of its own, so the widget
    // has to fall back to the default avatar.
    widget->ShowSprite(unknown);
    auto fallback = composer.avatarSpriteContainer->GetAvatarSprite("avatar_default");
    ASSERT_TRUE(icon->sprite());
    // The widget's catalogue is its own load of the same asset.
    EXPECT_EQ(icon->sprite()->name(), dynamic_cast<const AvatarSprite&>(*fallback).Sprite()->name());
    EXPECT_EQ(icon->sprite()->name(), "?");

    auto texture = std::make_shared<Engine::Texture2D>(32, 16);
    widget->ShowTexture(texture);
    // A weak pointer, so the test does not keep the sprite alive itself; the locks below last for
    // one expression each.
    std::weak_ptr<Engine::Sprite> first = icon->sprite();
    ASSERT_FALSE(first.expired());
    EXPECT_EQ(first.lock()->rect().width, 32);
    // The pivot is in pixels and lies in the middle: 32 by 16 gives 16 and 8.
    EXPECT_EQ(first.lock()->pivot().x, 16);
    EXPECT_EQ(first.lock()->pivot().y, 8);
    widget->ShowTexture(std::make_shared<Engine::Texture2D>(8, 8));
    // The widget made the first sprite for the first texture and must let go of it when the next
    // one arrives, or each new picture would leave one behind.
    EXPECT_TRUE(first.expired());

    widget->ShowDefault();
    EXPECT_TRUE(defaultFrame->activeSelf());
    widget->HideDefaultFrame();
    EXPECT_FALSE(defaultFrame->activeSelf());
}

TEST(AvatarAwardsState, MergeKeepsLastThenNewestWithoutDuplicates) {
    AvatarAwardsState last{{"a", "b", ""}}, newest{{"b", "c", "a"}}, merged;
    // The newest state is the first argument, but the ids of the last one lead the result: a and b
    // come from it, then newest adds c, as its b and a are already there.
    merged.MergeFromOther(&newest, &last);
    EXPECT_EQ(merged.AwardedAvatarIds, (std::vector<std::string>{"a", "b", "c"}));
    // Without a last state the newest is taken in its own order. The a, b, c from the merge before
    // is replaced, not added to.
    merged.MergeFromOther(&newest, nullptr);
    EXPECT_EQ(merged.AwardedAvatarIds, (std::vector<std::string>{"b", "c", "a"}));
}

TEST(AvatarSpriteContainer, BadCatalogueTextGivesNothing) {
    // The text is valid JSON, but its root is a list and not an object, so there is no container
    // at all.
    EXPECT_EQ(AvatarSpriteContainer::FromResource({"x.json", "x", "[1, 2]"}), nullptr);
    // Here single entries are bad, not the whole text: the 5 is left out, while q stays despite
    // its unreadable color.
    auto sparse = AvatarSpriteContainer::FromResource(
        {"x.json", "x", R"({"avatarSprites": [5, {"id": "q", "color": "#zz"}]})"});
    ASSERT_TRUE(sparse);
    ASSERT_EQ(sparse->GetAllAvatarSprites().size(), 1u);
    // This catalogue names no default avatar, so an unknown id gives null. Callers can count on a
    // fallback only where the catalogue has one.
    EXPECT_EQ(sparse->GetAvatarSprite("other"), nullptr);
}

// Texts written as numbers were read as empty without a word: each has its line with file and key.
TEST(AvatarSpriteContainer, WrongTypedFieldsAreRefusedWithTheirFileAndKey) {
    // Set up before the catalogue is read, since the lines are written during the reading.
    TestSupport::LogCapture logs;
    auto container = AvatarSpriteContainer::FromResource(
        {"ProfileAvatars/AvatarSpriteContainer.json", "AvatarSpriteContainer",
         R"({"defaultAvatarSprite": {"id": "avatar_default", "color": 8359833},
             "avatarSprites": [{"id": 12, "initials": "TW"}, {"id": "avatar_fox", "initials": 7}, "avatar_owl"]})"});
    ASSERT_TRUE(container);
    // Two of the three entries stay. A wrong field costs just that field, so the entry with the
    // number as its id is still counted; the bare text is no object and is left out whole.
    EXPECT_EQ(container->GetAllAvatarSprites().size(), 2u);
    EXPECT_NE(container->GetAvatarSprite("avatar_fox"), nullptr);
    const std::string file = "ProfileAvatars/AvatarSpriteContainer.json: ";
    // The number in brackets is the place in the text's own list, counted from 0, so the entry
    // that was left out is still named as 2.
    for (const std::string& line :
         {file + "\"defaultAvatarSprite\" \"color\" refused: a number where a text belongs",
          file + "\"avatarSprites\"[0] \"id\" refused: a number where a text belongs",
          file + "\"avatarSprites\"[1] \"initials\" refused: a number where a text belongs",
          file +
              "\"avatarSprites\"[2] \"id\" refused: a text where an object belongs; the entry is left out"})
        EXPECT_TRUE(logs.Logged(line)) << line << "\n" << logs.Text();
}

} // namespace

} // namespace ProfileAvatarsClientTest
