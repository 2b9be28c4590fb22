/*
 * Checks a component that duplicates the image on its own object for the tutorial highlights
 * layer. The fixture prepares a canvas with an inactive button; a test adds an image and the
 * highlight component, then switches the button on, which creates the copy. ShowHighlight makes
 * that copy visible and DestroyHighlight removes it. Plain and raw images are both covered, as is
 * an object that has neither.
 */
#include "game/gameboard_core/tutorial/CanvasImageHighlight.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/player/Player.h"
#include "platform/engine/render/Material.h"
#include "platform/engine/render/RenderLayers.h"
#include "platform/engine/render/Shader.h"
#include "platform/engine/render/Sprite.h"
#include "platform/engine/render/Texture2D.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RawImage.h"
#include "platform/engine/ui/RectTransform.h"
#include "tests/support/LogCapture.h"
#include "ui/view_templates/TemplateBuilding.h"

#include <gtest/gtest.h>

namespace CanvasImageHighlightTest {

using namespace BrisevaleGameboardGameCore;

class CanvasImageHighlightTest : public ::testing::Test {
protected:
    CanvasImageHighlightTest() {
        canvas = Engine::GameObject::Create("Canvas");
        canvas->AddComponent<Engine::UI::Canvas>();
        // The 200 by 100 size comes back in the checks on the copy's rectangles.
        element =
            Client::ViewTemplates::Child(*canvas, "Button", {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 100}, {30, 40});
        // Inactive while the tests add components, so the highlight component is enabled only once
        // the image beside it has all its settings.
        element->SetActive(false);
    }
    // Takes the element and any highlight copies below it along with the canvas.
    ~CanvasImageHighlightTest() override { Engine::Object::DestroyImmediate(canvas); }

    Engine::Player player;
    Engine::GameObject* canvas = nullptr;
    Engine::GameObject* element = nullptr;
};

TEST_F(CanvasImageHighlightTest, EnablingMakesOneHiddenCopyOfTheImageOnTheHighlightsLayer) {
    auto* image = element->AddComponent<Engine::UI::Image>();
    image->SetSprite(
        Engine::Sprite::Create(std::make_shared<Engine::Texture2D>(4, 4), Engine::Rect(0, 0, 4, 4)));
    // The fill settings are picked so that a clone with untouched settings would not match: a
    // filled type, an amount of 0.4, an origin of 2 and a preserved aspect.
    image->SetType(Engine::UI::Image::Type::Filled);
    image->SetFillAmount(0.4f);
    image->SetFillOrigin(2);
    image->SetPreserveAspect(true);
    auto* highlight = element->AddComponent<CanvasImageHighlight>();
    element->SetActive(true);

    // Nothing has asked for the highlight yet. Enabling alone made the copy, and it stays hidden
    // until ShowHighlight.
    Engine::GameObject* copy = highlight->HighlightObject();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name(), "Highlight-Button");
    EXPECT_FALSE(copy->activeSelf());
    EXPECT_NE(copy->GetComponent<Engine::UI::Canvas>(), nullptr);
    // Being a child of the element, the copy moves and disappears together with it.
    EXPECT_EQ(copy->transform()->parent(), element->transform());
    Engine::Transform* clone = copy->transform()->Find("ImageClone");
    ASSERT_NE(clone, nullptr);
    const auto* cloned = clone->GetComponent<Engine::UI::Image>();
    EXPECT_EQ(cloned->sprite(), image->sprite());
    EXPECT_EQ(cloned->type(), Engine::UI::Image::Type::Filled);
    EXPECT_FLOAT_EQ(cloned->fillAmount(), 0.4f);
    EXPECT_EQ(cloned->fillOrigin(), 2);
    EXPECT_TRUE(cloned->preserveAspect());
    // The copy lies over the original, so it must not catch pointer input meant for the button.
    EXPECT_FALSE(cloned->raycastTarget());
    // The layer is checked on the holder and on the clone inside it, because setting it on a
    // parent does not pass it on to the children.
    for (const Engine::GameObject* part : {copy, clone->gameObject()}) {
        EXPECT_EQ(part->layer(), Engine::RenderLayers::TutorialHighlights);
        // Both fill the element exactly.
        const auto* rect = part->GetComponent<Engine::UI::RectTransform>();
        EXPECT_EQ(rect->rect().width, 200.0f);
        EXPECT_EQ(rect->rect().height, 100.0f);
        // With width and height already equal, one matching corner is enough to show that the
        // rectangles coincide.
        EXPECT_EQ(rect->GetWorldCorners()[0],
                  element->GetComponent<Engine::UI::RectTransform>()->GetWorldCorners()[0]);
    }

    // Showing reuses the copy made on enabling. The same pointer and a child count of 1 rule out a
    // second one.
    highlight->ShowHighlight(true);
    EXPECT_EQ(highlight->HighlightObject(), copy);
    EXPECT_TRUE(copy->activeSelf());
    EXPECT_EQ(element->transform()->childCount(), 1);
    highlight->DestroyHighlight();
    // The component drops its pointer within the call, so the caller never gets a destroyed object
    // back.
    EXPECT_EQ(highlight->HighlightObject(), nullptr);
}

// Raw images take a separate path with a clone of another name, and here the texture, material and
// texture window have to survive the copy.
TEST_F(CanvasImageHighlightTest, ARawImageKeepsItsTextureMaterialAndUvRectAndNoImageIsAWarning) {
    auto* raw = element->AddComponent<Engine::UI::RawImage>();
    raw->SetTexture(std::make_shared<Engine::Texture2D>(2, 2));
    raw->SetMaterial(std::make_shared<Engine::Material>(Engine::Shader::Find("UI/Default")));
    // An off-centre window with unequal sides, so swapped or default values would be noticed.
    raw->SetUvRect(Engine::Rect(0.25f, 0.5f, 0.5f, 0.25f));
    auto* highlight = element->AddComponent<CanvasImageHighlight>();
    element->SetActive(true);
    // Guards the chain of calls below, which dereferences the object directly.
    ASSERT_NE(highlight->HighlightObject(), nullptr);
    const auto* cloned = highlight->HighlightObject()
                             ->transform()
                             ->Find("RawImageClone")
                             ->GetComponent<Engine::UI::RawImage>();
    EXPECT_EQ(cloned->texture(), raw->texture());
    EXPECT_EQ(cloned->material(), raw->material());
    EXPECT_EQ(cloned->uvRect(), raw->uvRect());

    // Capturing starts only now, so the messages of the raw image part above are not counted.
    TestSupport::LogCapture log;
    // This object is active from the start, unlike the fixture's element, so its highlight
    // component is enabled as soon as it is added.
    Engine::GameObject* plain = Client::ViewTemplates::Child(*canvas, "Plain", {0, 0}, {1, 1});
    auto* nothing = plain->AddComponent<CanvasImageHighlight>();
    nothing->ShowHighlight(true);
    EXPECT_EQ(nothing->HighlightObject(), nullptr);
    // Two attempts, two warnings: the first comes from enabling and the second from ShowHighlight,
    // which tries again because there is still no copy. Neither attempt throws or leaves an object
    // behind.
    EXPECT_EQ(log.Messages(TestSupport::LogCapture::Level::Warning),
              (std::vector<std::string>{"CanvasImageHighlight: No Image or RawImage component found.",
                                        "CanvasImageHighlight: No Image or RawImage component found."}));
}

} // namespace CanvasImageHighlightTest
