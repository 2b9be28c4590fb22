/*
 * Builds small scenes and checks the draw commands DrawList::Build makes of them: tiled image
 * quads, styled text runs, camera passes, and particles with their trails. Each command names the
 * object it came from in its source field, and the tests find commands and check drawing order by
 * that name. Some tests read a label's layout directly through WrappedRuns and WrappedLines,
 * without building a list. Others follow buffer addresses to see that a FrameScratch hands the
 * memory of a destroyed list to the next one built from it.
 */
#include "platform/engine/backend/DrawList.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/loop/Screen.h"
#include "platform/engine/player/Player.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/ParticleSystem.h"
#include "platform/engine/render/ParticleSystemRenderer.h"
#include "platform/engine/render/Sprite.h"
#include "platform/engine/render/SpriteRenderer.h"
#include "platform/engine/render/Texture2D.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <set>
#include <tuple>

namespace DrawListTest {

namespace {

using namespace Engine;

// An overlay canvas at 1 screen pixel per unit, with one child rectangle centred on it.
struct DrawListTest : testing::Test {
    // Members are constructed before the constructor's body runs and destroyed after the test
    // body, so the player is there for every object the fixture and its tests create.
    Player player;
    GameObject* child = nullptr;

    DrawListTest() {
        Screen::SetResolution(400, 400);
        auto* canvas = GameObject::Create("canvas")->AddComponent<UI::Canvas>();
        child = GameObject::Create("child", canvas->transform());
    }

    void Size(Vector2 size) { UI::RectTransform::Of(child)->SetSizeDelta(size); }

    // Finds the first command that came from the child. The reference points into the list, so a
    // list built inside the same expression may only be used up to the end of that expression.
    const DrawCommand& Only(const DrawList& list) {
        const auto it = std::ranges::find(list.commands, std::string("child"), &DrawCommand::source);
        EXPECT_NE(it, list.commands.end());
        return *it;
    }
};

TEST_F(DrawListTest, TiledImagesRepeatTheSpriteAtItsSizeAndCutTheLastTiles) {
    // A 100 x 200 rectangle of 40 x 60 texel tiles from a 80 x 60 texture's right half.
    auto texture = std::make_shared<Texture2D>(80, 60);
    // The rectangle is no whole multiple of the 40 x 60 tile in either direction, so both the last
    // column and the last row have to be cut.
    Size({100, 200});
    auto* image = child->AddComponent<UI::Image>();
    image->SetSprite(Sprite::Create(texture, Rect(40, 0, 40, 60), {0.5f, 0.5f}, 100.0f));
    image->SetType(UI::Image::Type::Tiled);

    const DrawList list = DrawList::Build();
    const DrawCommand& cmd = Only(list);
    ASSERT_EQ(cmd.vertices.size(), 3u * 4u * 4u); // 3 columns (40, 40, 20) by 4 rows (60, 60, 60, 20)
    // Quads run (min, min), (min, max), (max, max), (max, min), row by row from the bottom.
    const Vector2 rectMin{150, 100};
    // The child is centred on a 400 x 400 screen, so its lower left corner is (200 - 100 / 2, 200
    // - 200 / 2) = (150, 100).
    EXPECT_EQ(cmd.vertices[0].position, rectMin);
    EXPECT_EQ(cmd.vertices[2].position, rectMin + Vector2(40, 60));
    // The sprite starts at texel 40 of an 80 texel wide texture, so u runs from 0.5 to 1, while v
    // covers the whole height.
    EXPECT_EQ(cmd.vertices[0].uv, Vector2(0.5f, 0.0f));
    EXPECT_EQ(cmd.vertices[2].uv, Vector2(1.0f, 1.0f));
    const auto corner = cmd.vertices.begin() + 11 * 4; // the last, cut tile
    EXPECT_EQ(corner[0].position, rectMin + Vector2(80, 180));
    EXPECT_EQ(corner[2].position, rectMin + Vector2(100, 200));
    // A cut tile shows part of the sprite instead of squeezing it: 20 of 40 texels give u = 0.5 +
    // 0.5 * 20 / 40 = 0.75, and 20 of 60 give v = 1 / 3.
    EXPECT_FLOAT_EQ(corner[2].uv.x, 0.75f);
    EXPECT_NEAR(corner[2].uv.y, 1.0f / 3.0f, 1e-6f);

    // A multiplier of 2 halves the tiles; a huge rectangle grows its tiles instead of drawing
    // a quad per texel.
    image->SetPixelsPerUnitMultiplier(2.0f);
    // Tiles are now 20 x 30, so 100 / 20 = 5 columns and 200 / 30, rounded up, 7 rows.
    EXPECT_EQ(Only(DrawList::Build()).vertices.size(), 5u * 7u * 4u);
    image->SetSprite(Sprite::Create(texture, Rect(0, 0, 1, 1), {0.5f, 0.5f}, 100.0f));
    Size({4000, 4000});
    // With the multiplier still at 2, a one texel tile would be half a unit wide, which makes 8000
    // x 8000 quads. The bound allows 4200 quads of four vertices.
    EXPECT_LE(Only(DrawList::Build()).vertices.size(), 4u * 4200u);
}

TEST_F(DrawListTest, RichTextRunsCarryTheirTagsStyleWhileTheTextKeepsItsTags) {
    Size({400, 100});
    auto* text = child->AddComponent<UI::Text>();
    // Without wrapping, the newline in the text is the one thing that breaks a line, so the two
    // lines expected below do not depend on the label's width.
    text->SetHorizontalOverflow(UI::HorizontalWrapMode::Overflow);
    text->SetFontSize(20);
    text->SetColor(Color(1, 1, 1, 0.5f));
    // The tags overlap on purpose: the bold tag closes while the colour tag inside it is still
    // open. So c is bold and red, d is red and large but no longer bold, and e is back to the
    // label's own style.
    text->SetText("a<b>b<color=#ff000080>c</b><size=40>d</size></color>e\n<i>f</i>");

    const DrawList list = DrawList::Build();
    const DrawCommand& cmd = Only(list);
    EXPECT_EQ(text->text(), "a<b>b<color=#ff000080>c</b><size=40>d</size></color>e\n<i>f</i>");
    ASSERT_EQ(cmd.lines, (std::vector<std::string>{"abcde", "f"}));
    ASSERT_EQ(cmd.runs.size(), 2u);
    const auto& runs = cmd.runs[0];
    ASSERT_EQ(runs.size(), 5u);
    // A tag's alpha multiplies the label's: hex 80 is 128, so c and d get 128 / 255 * 0.5, about
    // 0.25. The red itself replaces the label's white.
    const struct {
        const char* text;
        Color color;
        float size;
        bool bold;
    } expected[] = {
        {"a", Color(1, 1, 1, 0.5f), 20, false},
        {"b", Color(1, 1, 1, 0.5f), 20, true},
        {"c", Color(1, 0, 0, 128.0f / 255.0f * 0.5f), 20, true},
        {"d", Color(1, 0, 0, 128.0f / 255.0f * 0.5f), 40, false},
        {"e", Color(1, 1, 1, 0.5f), 20, false},
    };
    for (std::size_t i = 0; i < runs.size(); ++i) {
        EXPECT_EQ(runs[i].text, expected[i].text);
        // Alpha is a product of fractions and gets a tolerance. The other channels are compared
        // exactly, with alpha set to zero on both sides.
        EXPECT_NEAR(runs[i].color.a, expected[i].color.a, 1e-6f) << i;
        EXPECT_EQ(runs[i].color.WithAlpha(0), expected[i].color.WithAlpha(0)) << i;
        EXPECT_FLOAT_EQ(runs[i].fontSize, expected[i].size) << i;
        EXPECT_EQ(runs[i].bold, expected[i].bold) << i;
        EXPECT_FALSE(runs[i].italic) << i;
    }
    ASSERT_EQ(cmd.runs[1].size(), 1u);
    EXPECT_TRUE(cmd.runs[1][0].italic);
}

// A picture of an image and a label whose line is too long for a string's own room.
struct DrawListRoomTest : DrawListTest {
    DrawListRoomTest() {
        Size({200, 100});
        child->AddComponent<UI::Image>();
        GameObject* label = GameObject::Create("label", child->transform());
        UI::RectTransform::Of(label)->SetSizeDelta({300, 40});
        // The line must be longer than the buffer inside a std::string, so that its characters lie
        // in memory of their own whose address can be followed from one list to the next.
        label->AddComponent<UI::Text>()->SetText("a line long enough to leave the string's own room behind");
    }
    // Collects the addresses of the vertex, index and text buffers as identities to compare. They
    // are not dereferenced, so a set stays usable after its list is gone. Empty buffers are left
    // out because their address says nothing about memory in use.
    static std::set<const void*> RoomOf(const DrawList& list) {
        std::set<const void*> room;
        for (const DrawCommand& command : list.commands) {
            if (!command.vertices.empty()) room.insert(command.vertices.data());
            if (!command.indices.empty()) room.insert(command.indices.data());
            for (const std::string& line : command.lines)
                room.insert(line.data());
        }
        return room;
    }
    // One common address is enough: two lists that are both alive and share a buffer would write
    // over each other.
    static bool Shares(const std::set<const void*>& a, const std::set<const void*>& b) {
        return std::ranges::any_of(a, [&](const void* room) { return b.contains(room); });
    }
};

TEST_F(DrawListRoomTest, AFrameLikeTheOneBeforeDrawsInTheRoomThatOneLeftInItsScratch) {
    FrameScratch frame;
    std::set<const void*> before;
    {
        // The inner scope matters: the first list gives its buffers back to the scratch when it is
        // destroyed, which has to happen before the second is built.
        const DrawList first = DrawList::Build(frame);
        before = RoomOf(first);
        ASSERT_GE(before.size(), 3u) << "an image's vertices and indices, and the label's line";
    }
    const DrawList second = DrawList::Build(frame);
    // Equal sets mean that the second frame took up every buffer of the first and needed no new
    // one.
    EXPECT_EQ(RoomOf(second), before);
    // Given back by a list that lives on, nothing is shared: the two lists stay apart.
    const DrawList third = DrawList::Build(frame);
    EXPECT_FALSE(Shares(RoomOf(third), before));
}

TEST_F(DrawListRoomTest, EachScratchKeepsItsOwnRoomAndAListMayOutliveItsScratch) {
    FrameScratch window;
    FrameScratch other;
    std::set<const void*> given;
    {
        // This list is destroyed at the end of the scope, so its room lies unused in the window's
        // scratch while the other lists are built. They could take it if scratches were shared.
        const DrawList first = DrawList::Build(window);
        given = RoomOf(first);
    }
    // Another owner's frames (another window, another thread) never draw in this one's room.
    const DrawList elsewhere = DrawList::Build(other);
    EXPECT_FALSE(Shares(RoomOf(elsewhere), given));
    // Nor does a one-off picture.
    EXPECT_FALSE(Shares(RoomOf(DrawList::Build()), given));

    // The optional lets the list be built inside the scope of its scratch and live on after it.
    // The names are copied while the scratch still exists, for comparison afterwards.
    std::optional<DrawList> kept;
    std::vector<std::string> sources;
    {
        FrameScratch brief;
        kept = DrawList::Build(brief);
        sources = kept->Sources();
    }
    // Its scratch gone, the list still holds its picture, and frees it (the sanitizers watch).
    EXPECT_EQ(kept->Sources(), sources);
    EXPECT_EQ(std::ranges::count(sources, std::string("label")), 1);
    // Two ways of letting go of an orphaned list are run here: the emptied source of a move is
    // destroyed, then the moved list is overwritten by a new one. Neither may reach for the
    // scratch that is gone.
    DrawList moved = std::move(*kept);
    kept.reset();
    moved = DrawList::Build(window);
    EXPECT_TRUE(Shares(RoomOf(moved), given)) << "the window's room still serves its next frame";
}

TEST_F(DrawListTest, ALabelIsLaidOutAgainOnlyWhenWhatItsLayoutReadsChanges) {
    Size({110, 40}); // 10 characters a line at 20 points
    auto* text = child->AddComponent<UI::Text>();
    text->SetFontSize(20);
    text->SetText("one two three four");
    const auto* first = &text->WrappedRuns();
    const auto firstLines = text->WrappedLines();
    // The second line, "three four", has exactly 10 characters and still fits, while "one two
    // three" would need 13.
    EXPECT_EQ(firstLines, (std::vector<std::string>{"one two", "three four"}));
    EXPECT_EQ(&text->WrappedRuns(), first);
    // The changes add up, each starting from the state the one before left. At 220 wide there is
    // room for 20 characters and the 13 fit on one line; doubling the font size brings the room
    // back to 10, which splits them again.
    const struct {
        const char* change;
        std::function<void()> make;
        std::vector<std::string> lines;
    } cases[] = {
        {"the text", [&] { text->SetText("one two three"); }, {"one two", "three"}},
        {"the width",
         [&] {
             Size({220, 40});
         },
         {"one two three"}},
        {"the size", [&] { text->SetFontSize(40); }, {"one two", "three"}},
        {"no wrapping",
         [&] { text->SetHorizontalOverflow(UI::HorizontalWrapMode::Overflow); },
         {"one two three"}},
    };
    for (const auto& c : cases) {
        // Each change goes through a setter and nothing asks for a new layout, so the lines read
        // next show whether the label noticed the change by itself.
        c.make();
        EXPECT_EQ(text->WrappedLines(), c.lines) << c.change;
    }
}

// A label of one plain run is laid out in the room of its layout before; whatever the text, the
// lines are those of the full layout, which an empty tag pair at the end forces.
TEST_F(DrawListTest, AOneRunLabelIsLaidOutInItsOldRoomAsTheFullLayoutWouldLayIt) {
    Size({110, 40}); // 10 characters a line at 20 points
    auto* text = child->AddComponent<UI::Text>();
    text->SetFontSize(20);
    GameObject* other = GameObject::Create("other", child->transform());
    UI::RectTransform::Of(other)->SetSizeDelta({110, 40});
    auto* full = other->AddComponent<UI::Text>();
    full->SetFontSize(20);
    // Copies the runs into tuples that compare by value. Of the colour only its presence is kept,
    // which tells a run with a colour of its own from one that uses the label's.
    const auto runsOf = [](const UI::Text& label) {
        std::vector<std::vector<std::tuple<std::string, int, bool, bool, bool>>> out;
        for (const auto& line : label.WrappedRuns()) {
            auto& runs = out.emplace_back();
            for (const auto& run : line)
                runs.emplace_back(run.text, run.fontSize, run.bold, run.italic, run.color.has_value());
        }
        return out;
    };
    for (const auto overflow : {UI::HorizontalWrapMode::Wrap, UI::HorizontalWrapMode::Overflow}) {
        text->SetHorizontalOverflow(overflow);
        full->SetHorizontalOverflow(overflow);
        // The texts probe the edges of wrapping: "ten chars!" just fits, "eleven char" is one too
        // long, and blanks come doubled, leading and trailing. The two-byte letters make 13 bytes
        // but 7 characters, so counting bytes would wrap too early. Two continuation bytes without
        // a lead byte open another text.
        for (const char* t :
             {"1234", "Moves 12", "ten chars!", "eleven char", "two  spaces", " lead", "trail ", "tab\there",
              "one two three four", "", "\xC3\xBC\xC3\xBC\xC3\xBC \xC3\xBC\xC3\xBC\xC3\xBC",
              "\x80\x80stray start", "a\nb"}) {
            for (const auto style : {UI::FontStyle::Normal, UI::FontStyle::BoldAndItalic}) {
                // Both labels take the same style and text on every pass, and keep their layouts
                // between passes, so short texts are laid out after long ones and the other way
                // round.
                text->SetFontStyle(style);
                full->SetFontStyle(style);
                text->SetText(t);
                full->SetText(std::string(t) + "<b></b>");
                EXPECT_EQ(runsOf(*text), runsOf(*full))
                    << '"' << t << "\" overflow " << static_cast<int>(overflow);
            }
        }
    }
    // A counter's next number takes the room its last one left.
    text->SetFontStyle(UI::FontStyle::Normal);
    text->SetHorizontalOverflow(UI::HorizontalWrapMode::Overflow);
    // The text is too long for a string's inner buffer, and the next one has the same length, so
    // it fits the memory already there. Not wrapping keeps its 25 characters in a single run.
    text->SetText("a score of 1000000 points");
    const char* room = text->WrappedRuns().front().front().text.data();
    text->SetText("a score of 1000001 points");
    ASSERT_EQ(text->WrappedLines(), (std::vector<std::string>{"a score of 1000001 points"}));
    EXPECT_EQ(text->WrappedRuns().front().front().text.data(), room);
}

TEST_F(DrawListTest, ATurnedLabelKeepsItsFontSize) {
    // A wide, low label turned by a quarter or an eighth: the box around it grows, its text does not.
    Size({140, 40});
    auto* text = child->AddComponent<UI::Text>();
    text->SetFontSize(30);
    text->SetText("500");
    // At 90 degrees the box around the label is 40 wide and 140 high, and at 45 degrees larger
    // than the label both ways. A font size taken from that box would change with the angle.
    for (const float angle : {0.0f, 45.0f, 90.0f, 180.0f}) {
        child->transform()->SetLocalEulerAngles({0, 0, angle});
        EXPECT_NEAR(Only(DrawList::Build()).fontSize, 30.0f, 1e-3f) << angle;
    }
    // The label is still turned by 180 degrees from the loop's last step, so turn and scale are
    // checked together: 30 * 2 = 60.
    child->transform()->SetLocalScale({2, 2, 1});
    EXPECT_NEAR(Only(DrawList::Build()).fontSize, 60.0f, 1e-3f) << "a scaled label still scales its text";
}

TEST_F(DrawListTest, ALabelScaledToNothingDrawsNothing) {
    Size({140, 40});
    auto* text = child->AddComponent<UI::Text>();
    text->SetFontSize(30);
    text->SetText("Claim");
    // A scale of 0.01 is not zero but leaves a font size of 30 * 0.01 = 0.3, too small to draw, so
    // the label must give no command at all.
    for (const float scale : {0.0f, 0.01f}) {
        child->transform()->SetLocalScale({scale, scale, 1});
        const DrawList list = DrawList::Build();
        EXPECT_EQ(std::ranges::count(list.commands, std::string("child"), &DrawCommand::source), 0) << scale;
    }
    // Back at a visible scale the same label draws again, at 30 * 0.5 = 15.
    child->transform()->SetLocalScale({0.5f, 0.5f, 1});
    EXPECT_NEAR(Only(DrawList::Build()).fontSize, 15.0f, 1e-3f);
}

TEST(TextRunsTest, BadTagValuesAndStrayClosersLeaveTheStyleAlone) {
    Player player;
    auto* text = GameObject::Create("label")->AddComponent<UI::Text>();
    text->SetFontSize(10);
    // A known tag with a bad value disappears from the text together with its closer but changes
    // no style, so x and y stay one run. Text that only resembles a tag stays visible. The valid
    // 50% size gives x a run apart from y.
    const struct {
        const char* source;
        const char* visible;
        int runs;
    } cases[] = {
        {"<color=#zz0000>x</color>y", "xy", 1},         // not a colour
        {"<size=big>x</size>y", "xy", 1},               // not a size
        {"</b></color></size>xy", "xy", 1},             // closers without openers
        {"a < b > c", "a < b > c", 1},                  // only looks like a tag
        {"<color=red>x<sprite=1>", "x\xE2\x96\xA1", 1}, // a sprite takes the run's style
        {"<size=50%>x</size>y", "xy", 2},
    };
    for (const auto& c : cases) {
        text->SetText(c.source);
        const auto lines = text->WrappedRuns();
        ASSERT_EQ(lines.size(), 1u) << c.source;
        std::string joined;
        for (const auto& run : lines[0])
            joined += run.text;
        EXPECT_EQ(joined, c.visible) << c.source;
        EXPECT_EQ(static_cast<int>(lines[0].size()), c.runs) << c.source;
    }
    text->SetText("<size=50%>x</size>");
    // A percentage is taken of the label's own size: 50% of 10 is 5.
    EXPECT_EQ(text->WrappedRuns()[0][0].fontSize, 5);
    // With rich text off, tags are plain characters: they stay in the run and set no style.
    text->SetSupportRichText(false);
    text->SetText("<b>x</b>");
    EXPECT_EQ(text->WrappedRuns()[0][0].text, "<b>x</b>");
    EXPECT_FALSE(text->WrappedRuns()[0][0].bold);
}

// A world camera over sprites at orders 0 and 20 (a map's tile and prop) and a particle system
// made before them: where it draws follows its renderer's sorting layer and order.
// Every camera's pass draws from one walk over the scene: each draws its own layers, in the
// scene's order, and nothing under an object that is off, frame after frame as objects change.
TEST(CameraPassesTest, EachCameraDrawsItsLayersOfOneWalkOverTheScene) {
    Player player;
    Screen::SetResolution(200, 200);
    const auto makeCamera = [](const char* name, int layer, float depth) {
        auto* camera = GameObject::Create(name)->AddComponent<Camera>();
        camera->transform()->SetPosition({0, 0, -10});
        // The mask has a single bit set, so each camera sees one layer. The depth orders the
        // passes, lower first.
        camera->SetCullingMask(1 << layer);
        camera->SetDepth(depth);
        return camera;
    };
    makeCamera("back camera", 8, 0);
    makeCamera("front camera", 9, 1);
    const auto makeSprite = [](const char* name, int layer, Transform* parent) {
        GameObject* go = GameObject::Create(name, parent);
        go->SetLayer(layer);
        go->AddComponent<SpriteRenderer>()->SetSprite(
            Sprite::Create(Texture2D::whiteTexture(), Rect(0, 0, 4, 4), {0.5f, 0.5f}, 4.0f));
        return go;
    };
    // The group draws nothing itself, so its name is missing from the expected sources. It is
    // there to be switched off above the tile, the shelf and the book.
    GameObject* group = GameObject::Create("group");
    makeSprite("tile", 8, group->transform());
    GameObject* shelf = makeSprite("shelf", 9, group->transform());
    makeSprite("book", 9, shelf->transform());
    makeSprite("floor", 8, nullptr);
    makeSprite("sky", 9, nullptr);
    // Each camera is listed ahead of what it draws. Within a pass the order is parent, children,
    // then the next root: shelf, the book under it, then sky.
    const std::vector<std::string> all{"back camera", "tile", "floor", "front camera",
                                       "shelf",       "book", "sky"};
    EXPECT_EQ(DrawList::Build().Sources(), all);
    shelf->SetActive(false);
    EXPECT_EQ(DrawList::Build().Sources(),
              (std::vector<std::string>{"back camera", "tile", "floor", "front camera", "sky"}))
        << "an object that is off hides what lies under it";
    // The shelf is switched on again but stays hidden, because the group above it is off. The book
    // lies two levels below the group and must vanish too.
    group->SetActive(false);
    shelf->SetActive(true);
    EXPECT_EQ(DrawList::Build().Sources(),
              (std::vector<std::string>{"back camera", "floor", "front camera", "sky"}))
        << "however far down";
    group->SetActive(true);
    EXPECT_EQ(DrawList::Build().Sources(), all);
}

TEST(ParticleDrawOrderTest, ParticlesDrawWhereTheirRenderersOrderPutsThem) {
    Player player;
    Screen::SetResolution(200, 200);
    auto* camera = GameObject::Create("camera")->AddComponent<Camera>();
    camera->transform()->SetPosition({0, 0, -10});
    auto* petals = GameObject::Create("petals");
    auto* system = petals->AddComponent<ParticleSystem>();
    system->Stop(); // only the particles emitted here
    system->main().startSpeed = 0.0f;
    system->Emit(3);
    auto* renderer = petals->AddComponent<ParticleSystemRenderer>();
    // The petals exist before both sprites, so creation order alone would put them first in every
    // case. Only the renderer's sorting order can move them.
    for (const auto& [name, order] : {std::pair{"tile", 0}, std::pair{"prop", 20}}) {
        auto* sprite = GameObject::Create(name)->AddComponent<SpriteRenderer>();
        sprite->SetSprite(Sprite::Create(Texture2D::whiteTexture(), Rect(0, 0, 4, 4), {0.5f, 0.5f}, 4.0f));
        sprite->SetSortingOrder(order);
    }
    // The sprites have orders 0 and 20, so 60 puts the petals last, 10 between the two and -1 in
    // front of both.
    const struct {
        int order;
        std::vector<std::string> sources;
    } cases[] = {
        {60, {"camera", "tile", "prop", "petals"}},
        {10, {"camera", "tile", "petals", "prop"}},
        {-1, {"camera", "petals", "tile", "prop"}},
    };
    for (const auto& c : cases) {
        renderer->SetSortingOrder(c.order);
        EXPECT_EQ(DrawList::Build().Sources(), c.sources) << c.order;
    }
    renderer->SetEnabled(false);
    EXPECT_EQ(DrawList::Build().Sources(), (std::vector<std::string>{"camera", "tile", "prop"}))
        << "a disabled renderer leaves its particles to whoever bakes them";
    renderer->SetEnabled(true);

    // Trails: one strip per particle with a past, drawn before the particle quads.
    system->Clear();
    // The system was just cleared, so the one particle emitted below accounts for all the
    // geometry. It covers 2 * 0.1 = 0.2 units a step, more than the least vertex distance of 0.1,
    // and its lifetime of 10 far outlasts the four steps.
    system->main().startSpeed = 2.0f;
    system->main().startLifetime = 10.0f;
    system->trails().enabled = true;
    system->trails().minVertexDistance = 0.1f;
    system->Emit(1);
    for (int i = 0; i < 4; ++i)
        system->Advance(0.1f);
    // The strip runs through the stored trail points and ends at the particle's present position,
    // hence one more.
    const std::size_t points = system->GetTrails()[0].size() + 1;
    ASSERT_GE(points, 3u);
    const DrawList list = DrawList::Build();
    const auto it = std::ranges::find(list.commands, std::string("petals"), &DrawCommand::source);
    ASSERT_NE(it, list.commands.end());
    // The strip has two vertices a point and six indices a segment, and the particle quad adds
    // four and six. With 5 points that makes 14 vertices and 30 indices.
    EXPECT_EQ(it->vertices.size(), 2 * points + 4);
    EXPECT_EQ(it->indices.size(), 6 * (points - 1) + 6);
    // The strip starts at the tail, and its last vertex, at 2 * points - 1, belongs to the head.
    // The quad's vertices come after it.
    EXPECT_LT(it->vertices.front().position.y, it->vertices[2 * points - 1].position.y)
        << "the tail lies below the head of a particle going up";
}

} // namespace

} // namespace DrawListTest
