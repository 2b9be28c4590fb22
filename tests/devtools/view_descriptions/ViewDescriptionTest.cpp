/*
 * Pins down how JSON text becomes a view description, how anchor names become vectors, and how a
 * managed camera places itself. Most parser tests go through Object, which turns a literal into
 * the hashtable that Parse takes, while ParseText gets raw text because it also handles the
 * failures. The camera tests share a fixture that puts a SteppedCamera on a new game object, and
 * Apply carries the camera's fields over to the transform and the projection. SteppedCamera
 * supplies the frame time and play state, so smoothing gives the same result in every run.
 */
#include "devtools/view_descriptions/ViewDescription.h"

#include "core/json/JsonText.h"
#include "devtools/view_descriptions/McpManagedCamera.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/render/Camera.h"
#include "platform/system/Exceptions.h"
#include "tests/support/LogCapture.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace ViewDescriptionTest {

using namespace KorvaneModules::EngineCanvasForAi;
using KorvaneModules::JSON::Hashtable;
using KorvaneModules::JSON::JsonText;

// EXPECT does not stop the test, so bad text is reported and the caller goes on with an empty
// hashtable instead of a null dereference. The table is returned by value because the parsed value
// ends with this call.
Hashtable Object(const std::string& json) {
    auto value = JsonText::Read(json);
    EXPECT_TRUE(value && value->AsObject()) << json;
    return value && value->AsObject() ? *value->AsObject() : Hashtable();
}

TEST(ViewDescriptionParser, AnEmptyObjectKeepsEveryDefault) {
    const auto description = ViewDescriptionParser::Parse(Object("{}"));
    EXPECT_EQ(description.Orientation, "portrait");
    EXPECT_EQ(description.RenderMode, "overlay");
    EXPECT_EQ(description.ReferenceResolution.Width, 1284);
    EXPECT_EQ(description.ReferenceResolution.Height, 2778);
    EXPECT_TRUE(description.EnsureCanvas);
    EXPECT_TRUE(description.Elements.empty());
}

TEST(ViewDescriptionParser, ReadsTheCanvasAndItsElementTree) {
    // One document mixes the cases. An absent key keeps its default (y 50, anchor "center"), while
    // an explicit null clears renderMode instead of restoring "overlay". Integer fields cut
    // fractions, so 720.9 gives 720 and 2.9 gives 2, and numbers may also come as text. The string
    // and the 3 inside the lists are not objects and are dropped, which leaves two elements and
    // one child.
    const auto description = ViewDescriptionParser::Parse(Object(R"({
        "orientation": "landscape", "renderMode": null, "ensureCanvas": false,
        "referenceResolution": {"width": 720.9, "height": "1280"},
        "elements": [
            {"id": "title", "type": "text", "x": 7, "sortOrder": 2.9, "sprite": 5, "fontSize": "30.5",
             "children": [{"id": "icon", "anchor": "top-left", "sprite": "star", "unknown": true}, 3]},
            "skipped",
            {"id": "second", "text": null, "width": true}
        ]})"));
    EXPECT_EQ(description.Orientation, "landscape");
    EXPECT_FALSE(description.RenderMode);
    EXPECT_FALSE(description.EnsureCanvas);
    EXPECT_EQ(description.ReferenceResolution.Width, 720);
    EXPECT_EQ(description.ReferenceResolution.Height, 1280);
    ASSERT_EQ(description.Elements.size(), 2u);
    const auto& title = description.Elements[0];
    EXPECT_EQ(title.Id, "title");
    EXPECT_EQ(title.Type, "text");
    EXPECT_FLOAT_EQ(title.X, 7.0f);
    EXPECT_FLOAT_EQ(title.Y, 50.0f);
    EXPECT_EQ(title.SortOrder, 2);
    // A sprite that is not text reads as absent, here the number 5; a color of the wrong kind
    // raises instead.
    EXPECT_FALSE(title.Sprite);
    EXPECT_FLOAT_EQ(title.FontSize, 30.5f);
    EXPECT_EQ(title.Anchor, "center");
    EXPECT_EQ(title.FontColor, "#FFFFFFFF");
    ASSERT_EQ(title.Children.size(), 1u);
    EXPECT_EQ(title.Children[0].Anchor, "top-left");
    EXPECT_EQ(title.Children[0].Sprite, "star");
    EXPECT_FALSE(description.Elements[1].Text);
    EXPECT_FLOAT_EQ(description.Elements[1].Width, 1.0f);
}

TEST(ViewDescriptionParser, EnsureCanvasTakesOnlyABoolean) {
    // This flag gets no conversion, unlike the numeric fields, where true counts as 1. Both "true"
    // and 0 leave the default standing, so 0 does not switch the canvas off.
    EXPECT_TRUE(ViewDescriptionParser::Parse(Object(R"({"ensureCanvas": "true"})")).EnsureCanvas);
    EXPECT_TRUE(ViewDescriptionParser::Parse(Object(R"({"ensureCanvas": 0})")).EnsureCanvas);
    EXPECT_FALSE(ViewDescriptionParser::Parse(Object(R"({"ensureCanvas": false})")).EnsureCanvas);
}

TEST(ViewDescriptionParser, ValuesOfTheWrongKindRaise) {
    // The exception type tells the failures apart: a kind with no conversion is an invalid cast,
    // text that is no number is a format error, and 1e20 is too large for an int. One bad element
    // fails the whole parse, not just that element.
    EXPECT_THROW(ViewDescriptionParser::Parse(Object(R"({"elements": [{"color": 3}]})")),
                 System::InvalidCastException);
    EXPECT_THROW(ViewDescriptionParser::Parse(Object(R"({"orientation": ["portrait"]})")),
                 System::InvalidCastException);
    EXPECT_THROW(ViewDescriptionParser::Parse(Object(R"({"elements": [{"x": "left"}]})")),
                 System::FormatException);
    EXPECT_THROW(ViewDescriptionParser::Parse(Object(R"({"elements": [{"sortOrder": 1e20}]})")),
                 System::OverflowException);
    EXPECT_THROW(ViewDescriptionParser::Parse(Object(R"({"elements": [{"sortOrder": {}}]})")),
                 System::InvalidCastException);
}

TEST(ViewDescriptionParser, ConvertsNumbersAsTheGeneralConversionsDo) {
    using KorvaneModules::JSON::Value;
    // 0x100000005 is 4294967301, and taking away 4294967296 leaves 5. An integer that is too wide
    // wraps, while text that is too large raises, as "99999999999" does below.
    EXPECT_EQ(ViewDescriptionParser::ToInt(Value(std::int64_t{0x100000005})), 5); // the low 32 bits
    EXPECT_EQ(ViewDescriptionParser::ToInt(Value(-2.9)), -2);
    EXPECT_EQ(ViewDescriptionParser::ToInt(Value()), 0);
    EXPECT_EQ(ViewDescriptionParser::ToInt(Value(true)), 1);
    EXPECT_EQ(ViewDescriptionParser::ToInt(Value(" -12 ")), -12);
    // Text must spell a whole number, although the number -2.9 is simply cut to -2. Spaces around
    // the digits are accepted.
    EXPECT_THROW(ViewDescriptionParser::ToInt(Value("2.5")), System::FormatException);
    EXPECT_THROW(ViewDescriptionParser::ToInt(Value("99999999999")), System::OverflowException);
    EXPECT_FLOAT_EQ(ViewDescriptionParser::ToFloat(Value(std::int64_t{7})), 7.0f);
    EXPECT_FLOAT_EQ(ViewDescriptionParser::ToFloat(Value(false)), 0.0f);
    EXPECT_FLOAT_EQ(ViewDescriptionParser::ToFloat(Value("-1.25")), -1.25f);
}

TEST(ViewDescriptionFile, AMalformedFileLogsAnErrorAndGivesNothing) {
    // The texts fail at different points: broken JSON, two roots that are not objects, and a valid
    // object whose color raises inside Parse. ParseText turns each into an empty result, so the
    // exception does not reach the caller.
    const char* cases[] = {"{\"elements\": [", "[1, 2]", "\"text\"", R"({"elements": [{"color": 3}]})"};
    for (const char* text : cases) {
        // A new capture for each case keeps the expected count at one; a shared one would add up
        // over the loop.
        TestSupport::LogCapture log;
        EXPECT_FALSE(ViewDescriptionParser::ParseText(text)) << text;
        EXPECT_EQ(log.Errors().size(), 1u) << text;
    }
    TestSupport::LogCapture log;
    const auto description = ViewDescriptionParser::ParseText(R"({"orientation": "portrait"})");
    ASSERT_TRUE(description);
    EXPECT_TRUE(log.Errors().empty());
}

TEST(AnchorPreset, ResolvesTheTwelveNamesExactly) {
    struct Case {
        const char* name;
        Engine::Vector2 min, max, pivot;
    };
    // For the nine point presets min, max and pivot coincide, with y 1 at the top. The three
    // stretch presets spread min and max from 0 to 1 along the stretched axis and keep the pivot
    // in the middle.
    const Case cases[] = {
        {"top-left", {0, 1}, {0, 1}, {0, 1}},
        {"top-center", {0.5f, 1}, {0.5f, 1}, {0.5f, 1}},
        {"top-right", {1, 1}, {1, 1}, {1, 1}},
        {"middle-left", {0, 0.5f}, {0, 0.5f}, {0, 0.5f}},
        {"center", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}},
        {"middle-right", {1, 0.5f}, {1, 0.5f}, {1, 0.5f}},
        {"bottom-left", {0, 0}, {0, 0}, {0, 0}},
        {"bottom-center", {0.5f, 0}, {0.5f, 0}, {0.5f, 0}},
        {"bottom-right", {1, 0}, {1, 0}, {1, 0}},
        {"stretch-horizontal", {0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}},
        {"stretch-vertical", {0.5f, 0}, {0.5f, 1}, {0.5f, 0.5f}},
        {"stretch-both", {0, 0}, {1, 1}, {0.5f, 0.5f}},
    };
    for (const auto& c : cases) {
        Engine::Vector2 min, max, pivot;
        EXPECT_TRUE(AnchorPreset::TryGetAnchors(std::string(c.name), min, max, pivot)) << c.name;
        EXPECT_EQ(min, c.min) << c.name;
        EXPECT_EQ(max, c.max) << c.name;
        EXPECT_EQ(pivot, c.pivot) << c.name;
    }
    const std::optional<std::string> unknown[] = {std::string("Top-Left"), std::string("middle"),
                                                  std::string(""), std::nullopt};
    for (const auto& name : unknown) {
        // No preset uses 9, so these seeds show that a failed lookup still writes the centre to
        // all three outputs. Names match whole and by case, which is why "Top-Left" and "middle"
        // are unknown.
        Engine::Vector2 min{9, 9}, max{9, 9}, pivot{9, 9};
        EXPECT_FALSE(AnchorPreset::TryGetAnchors(name, min, max, pivot)) << name.value_or("<none>");
        EXPECT_EQ(min, Engine::Vector2(0.5f, 0.5f));
        EXPECT_EQ(max, Engine::Vector2(0.5f, 0.5f));
        EXPECT_EQ(pivot, Engine::Vector2(0.5f, 0.5f));
    }
}

// A camera whose frame time and play state the test decides.
class SteppedCamera : public KorvaneModules::EngineMcp::McpManagedCamera {
public:
    // Plain fields, so a test can change them between two Apply calls on the same camera.
    float delta = 1.0f / 60.0f;
    bool playing = true;

protected:
    float DeltaTime() const override { return delta; }
    bool IsPlaying() const override { return playing; }
};

class McpManagedCameraFixture : public ::testing::Test {
protected:
    McpManagedCameraFixture() {
        object = Engine::GameObject::Create("AgentCamera");
        camera = object->AddComponent<SteppedCamera>();
    }
    // The component belongs to the object, so only the object is destroyed; camera must not be
    // used after this.
    ~McpManagedCameraFixture() override { Engine::GameObject::DestroyImmediate(object); }

    Engine::GameObject* object = nullptr;
    SteppedCamera* camera = nullptr;
};

TEST_F(McpManagedCameraFixture, GetsAnIdAndAnEngineCamera) {
    ASSERT_NE(camera->Camera(), nullptr);
    EXPECT_EQ(camera->id.size(), 8u);
    EXPECT_TRUE(std::all_of(camera->id.begin(), camera->id.end(),
                            [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); }));
    // OnValidate leaves an id that is already set as it is, even one that is not eight hex digits.
    camera->id = "keep";
    camera->OnValidate();
    EXPECT_EQ(camera->id, "keep");
}

TEST_F(McpManagedCameraFixture, TopDownSitsAtLeastALittleAboveItsAnchor) {
    using KorvaneModules::EngineMcp::CameraMode;
    camera->mode = CameraMode::OrthographicTopDown;
    camera->center = {1, 2, 3};
    // Zero is raised to 0.01 for both the distance and the orthographic size, so the camera ends
    // at y 2 + 0.01 = 2.01 and the projection keeps a size above zero.
    camera->distance = 0;
    camera->orthographicSize = 0;
    camera->Apply();
    const auto position = object->transform()->position();
    EXPECT_FLOAT_EQ(position.x, 1.0f);
    EXPECT_FLOAT_EQ(position.y, 2.01f);
    EXPECT_FLOAT_EQ(position.z, 3.0f);
    EXPECT_TRUE(camera->Camera()->orthographic());
    EXPECT_FLOAT_EQ(camera->Camera()->orthographicSize(), 0.01f);
    // Looking straight down.
    const auto forward = object->transform()->forward();
    EXPECT_NEAR(forward.y, -1.0f, 1e-5f);
}

TEST_F(McpManagedCameraFixture, PerspectiveClampsTheFieldOfViewAndLooksAtTheAnchor) {
    using KorvaneModules::EngineMcp::CameraMode;
    camera->mode = CameraMode::FixedPerspective;
    // A perspective projection needs an angle below 180 degrees, so 200 is cut to 179. The anchor
    // keeps its default, and with pitch 0 a distance of 5 puts the camera at z -5, looking along
    // positive z.
    camera->fieldOfView = 200;
    camera->pitchDegrees = 0;
    camera->distance = 5;
    camera->Apply();
    EXPECT_FALSE(camera->Camera()->orthographic());
    EXPECT_FLOAT_EQ(camera->ProjectionFieldOfView(), 179.0f);
    const auto position = object->transform()->position();
    EXPECT_NEAR(position.z, -5.0f, 1e-5f);
    EXPECT_NEAR(object->transform()->forward().z, 1.0f, 1e-5f);
}

TEST_F(McpManagedCameraFixture, FollowWithoutATargetOnlySetsTheProjection) {
    using KorvaneModules::EngineMcp::CameraMode;
    camera->mode = CameraMode::Follow;
    camera->orthographic = true;
    camera->orthographicSize = 3;
    // With no target there is nowhere to move to, so this position has to survive Apply while the
    // projection fields still take effect.
    object->transform()->SetPosition({4, 5, 6});
    camera->Apply();
    EXPECT_TRUE(camera->Camera()->orthographic());
    EXPECT_FLOAT_EQ(camera->Camera()->orthographicSize(), 3.0f);
    EXPECT_EQ(object->transform()->position(), Engine::Vector3(4, 5, 6));

    auto* target = Engine::GameObject::Create("Target");
    target->transform()->SetPosition({0, 0, 0});
    camera->followTarget = target->transform();
    camera->smoothing = 0.9f;
    // The start shares x and y with the goal, so only z moves: the gap is 10, a smoothing of 0.9
    // keeps nine tenths of it, and z goes from -20 to -19.
    object->transform()->SetPosition({0, 10, -20});
    camera->Apply(); // one frame at 60 per second closes a tenth of the way to (0, 10, -10)
    EXPECT_NEAR(object->transform()->position().z, -19.0f, 1e-4f);
    camera->playing = false;
    camera->Apply(); // outside play it snaps
    EXPECT_NEAR(object->transform()->position().z, -10.0f, 1e-4f);
    // The fixture destroys only its own object, so the target made here is removed by hand, after
    // the last Apply that reads it.
    Engine::GameObject::DestroyImmediate(target);
}

TEST_F(McpManagedCameraFixture, FreeModeLeavesTheCameraAlone) {
    // The mode is never assigned, so this test also fixes free mode as the default of a new
    // camera.
    object->transform()->SetPosition({1, 1, 1});
    camera->Apply();
    EXPECT_EQ(object->transform()->position(), Engine::Vector3(1, 1, 1));
}

} // namespace ViewDescriptionTest
