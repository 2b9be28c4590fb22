/*
 * Runs the dialog's picture widget in a real canvas and scrolling column and measures what its
 * layout, masks, edges, clip material and zoom produce. The fixture builds the hierarchy, Show
 * gives the widget a texture and waits for its entrance, and the tests compare rects in world or
 * local space. A zoom starts with a banner click, runs over stepped frames, and ends with a spacer
 * opening the column below the widget. The remaining tests build the clip controller, the edge
 * graphic and the expansion classes by hand to reach cases the full widget does not show.
 */
#include "story/dialog_view/DialogImageLayout.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Object.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/loop/Time.h"
#include "platform/engine/render/Material.h"
#include "platform/engine/render/Sprite.h"
#include "platform/engine/render/Texture2D.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Layout.h"
#include "platform/engine/ui/ScrollRect.h"
#include "platform/engine/ui/VertexHelper.h"
#include "story/dialog_view/DialogView.h"
#include "tests/story/StoryTestSupport.h"

#include <cmath>
#include <cstdio>
#include <gtest/gtest.h>

namespace DialogImageLayoutTest {

using namespace Client::StoryDialogView;
using Engine::Vector2;
using Engine::UI::RectTransform;
using StoryTestSupport::Frame;

// Calls SyncUp before reading the transform, as ToLocal does. Chained, the two carry a point from
// one rect's space into another's, which is how centres of different parents are compared.
Engine::Vector3 ToWorld(const RectTransform* r, Engine::Vector3 p) {
    r->SyncUp();
    return r->transform()->TransformPoint(p);
}
Engine::Vector3 ToLocal(const RectTransform* r, Engine::Vector3 p) {
    r->SyncUp();
    return r->transform()->InverseTransformPoint(p);
}

// The walk begins at t itself, so a root counts as inside itself. A null t gives false.
bool IsInside(const Engine::Transform* t, const Engine::Transform* root) {
    for (; t; t = t->parent())
        if (t == root) return true;
    return false;
}

// A picture banner in a scrolling column 900 wide, below a widget 100 high.
class PictureFixture : public ::testing::Test {
protected:
    PictureFixture() {
        // Has to come before the Instantiate below, which finds "DialogView/Picture" by its
        // template name.
        RegisterDialogViewTemplates();
        canvasObject = Engine::GameObject::Create("Canvas");
        canvasObject->AddComponent<Engine::UI::Canvas>();
        auto* canvasRect = RectTransform::Of(canvasObject);
        canvasRect->SetSizeDelta({900, 1600});
        auto* scrollObject = Engine::GameObject::Create("Scroll", canvasObject->transform());
        viewport = RectTransform::Of(scrollObject);
        viewport->SetSizeDelta({900, 1200});
        scroll = scrollObject->AddComponent<Engine::UI::ScrollRect>();
        // The column is as high as the viewport, 1200, so centring an enlarged picture moves the
        // content beyond the viewport's bounds; this mode allows that.
        scroll->SetMovementType(Engine::UI::ScrollRect::MovementType::Unrestricted);
        scroll->SetViewport(viewport);
        auto* columnObject = Engine::GameObject::Create("Column", scrollObject->transform());
        column = RectTransform::Of(columnObject);
        column->SetSizeDelta({900, 1200});
        // The group places its children one under another, so a change in the height of the widget
        // or its spacer moves the siblings.
        columnObject->AddComponent<Engine::UI::VerticalLayoutGroup>();
        scroll->SetContent(column);
        above = RectTransform::Of(Engine::GameObject::Create("Above", columnObject->transform()));
        above->SetSizeDelta({900, 100});
        auto* object = Engine::Object::Instantiate("DialogView/Picture", columnObject->transform());
        object->SetActive(true);
        widget = object->GetComponent<DialogImageWidget>();
    }
    // The time scale is global, and the zoom test sets it to 0. Without the reset, later tests
    // would run with time stopped.
    ~PictureFixture() override { Engine::Time::SetTimeScale(1); }
    // Shown and bounced in.
    void Show(int width, int height) {
        widget->Initialize({std::make_shared<Engine::Texture2D>(width, height)});
        // Half a second lets the entrance bounce end; measuring earlier could read a scale still
        // in motion.
        Frames(0.5f);
    }
    RectTransform* Picture() const { return widget->Rects().Image(); }
    void Frames(float seconds) { world.Frames(seconds); }

    // Declared first, so it is built before the constructor body creates objects. The raw pointers
    // below are borrowed from the scene and the fixture deletes none of them.
    StoryTestSupport::StoryWorld world;
    Engine::GameObject* canvasObject = nullptr;
    RectTransform* viewport = nullptr;
    RectTransform* column = nullptr;
    RectTransform* above = nullptr;
    Engine::UI::ScrollRect* scroll = nullptr;
    DialogImageWidget* widget = nullptr;
};

TEST_F(PictureFixture, AStepWidgetCopiedFromTheViewsTemplatesHoldsItsOwnParts) {
    // A copy made part by part kept references to the hidden original's children, so the layout
    // moved the template and the shown banner never changed.
    auto view = AssetModel().CreateDialogView();
    auto* pictureCopy = Engine::Object::Instantiate(*view->dialogImageWidget.get(), column->transform());
    auto* picture = pictureCopy->GetComponent<DialogImageWidget>();
    // The casts give the braced list one element type, which the loop needs because the parts are
    // of different component classes.
    for (Engine::Component* part : {static_cast<Engine::Component*>(picture->image.get()),
                                    static_cast<Engine::Component*>(picture->maskTop.get()),
                                    static_cast<Engine::Component*>(picture->borderBottom.get()),
                                    static_cast<Engine::Component*>(picture->bounceScaleAnimation.get())}) {
        // ASSERT leaves the test on null, before the next line dereferences the part.
        ASSERT_NE(part, nullptr);
        EXPECT_TRUE(IsInside(part->transform(), pictureCopy->transform())) << part->gameObject()->name();
    }
    auto* messageCopy =
        Engine::Object::Instantiate(*view->dialogMessageWidgetRight.get(), column->transform());
    auto* message = messageCopy->GetComponent<DialogMessageWidget>();
    for (Engine::Component* part : {static_cast<Engine::Component*>(message->text.get()),
                                    static_cast<Engine::Component*>(message->characterImage.get()),
                                    static_cast<Engine::Component*>(message->animator.get())}) {
        ASSERT_NE(part, nullptr);
        EXPECT_TRUE(IsInside(part->transform(), messageCopy->transform())) << part->gameObject()->name();
    }
}

TEST_F(PictureFixture, APictureFitsTheViewportWidthAndTheWidgetHeightAndEdgesFollowIt) {
    // Scaled by 900 / 1024, the picture becomes 900 x 450; the later numbers start from that
    // height.
    Show(1024, 512);
    EXPECT_NEAR(Picture()->sizeDelta().x, 900, 1e-3);
    EXPECT_NEAR(Picture()->sizeDelta().y, 450, 1e-3);
    auto* root = widget->Rects().Root();
    // 0.972 * 450 = 437.4, a little less than the picture, which reaches above its root.
    EXPECT_NEAR(root->sizeDelta().y, 0.972f * 450, 1e-2);
    // The picture's centre sits 0.036 h above the root's centre.
    const auto centre =
        ToLocal(root, ToWorld(Picture(), {Picture()->rect().center().x, Picture()->rect().center().y, 0}));
    EXPECT_NEAR(centre.y - root->rect().center().y, 0.036f * 450, 1e-2);

    // Edges: a 900-wide picture rises 102.13; each border is 29 high and 60 longer than its line.
    const float rise = 900 * 0.11347517f;
    // The line is the hypotenuse of width and rise: about 905.78, so a border is about 965.78
    // long. The tilt is atan2(102.13, 900), about 6.47 degrees.
    const float length = std::sqrt(900.0f * 900.0f + rise * rise);
    for (auto* border : {widget->Rects().BorderTop(), widget->Rects().BorderBottom()}) {
        EXPECT_NEAR(border->sizeDelta().x, length + 60, 1e-2);
        EXPECT_NEAR(border->sizeDelta().y, 29, 1e-4);
        EXPECT_NEAR(border->transform()->localEulerAngles().z, std::atan2(rise, 900.0f) * 180 / 3.14159265f,
                    1e-2);
        auto* edge = border->transform()->Find(DialogImageEdgeLayout::GeneratedEdgeName);
        ASSERT_NE(edge, nullptr);
        EXPECT_NE(edge->gameObject()->GetComponent<DialogMediaEdgeGraphic>(), nullptr);
    }
    // The top line runs from the top-left corner lowered by the rise to the top-right corner:
    // its middle is half the rise below the picture's top.
    const float pictureTop = Picture()->anchoredPosition().y + 225;
    EXPECT_NEAR(widget->Rects().BorderTop()->anchoredPosition().y, pictureTop - rise / 2, 1e-2);
    const float pictureBottom = Picture()->anchoredPosition().y - 225;
    EXPECT_NEAR(widget->Rects().BorderBottom()->anchoredPosition().y, pictureBottom + rise / 2, 1e-2);

    // The spacer sits right after the widget, closed.
    ASSERT_TRUE(widget->Spacer()->Exists());
    EXPECT_EQ(widget->Spacer()->Rect()->transform()->GetSiblingIndex(),
              widget->transform()->GetSiblingIndex() + 1);
    EXPECT_EQ(widget->Spacer()->Height(), 0);
}

TEST_F(PictureFixture, WithoutATextureThePictureKeepsItsAuthoredSize) {
    const Vector2 authored = widget->image->GetComponent<RectTransform>()->sizeDelta();
    // 64 x 1 fits to 900 x 14.06, a shape unlike the authored one, so this shows that a real
    // texture does resize the picture.
    widget->Initialize({std::make_shared<Engine::Texture2D>(64, 1)});
    EXPECT_NE(Picture()->sizeDelta(), authored); // a real texture is fitted
    // The authored size is put back by hand, since the call before changed it. The null texture
    // must then leave it alone, not restore it.
    widget->image->GetComponent<RectTransform>()->SetSizeDelta(authored);
    widget->Initialize({nullptr});
    EXPECT_EQ(Picture()->sizeDelta(), authored);
}

TEST_F(PictureFixture, TheMasksCoverWhatLiesBeyondTheirEdgesAndLeaveTheBand) {
    Show(1024, 512);
    auto* top = widget->Rects().MaskTop();
    auto* bottom = widget->Rects().MaskBottom();
    // Square, one side on the edge line: the top mask's centre lies above the top line's middle,
    // the bottom mask's below the bottom line's.
    EXPECT_NEAR(top->sizeDelta().x, top->sizeDelta().y, 1e-3);
    // More than twice the picture's width, so that a tilted square still covers the corner it has
    // to hide.
    EXPECT_GT(top->sizeDelta().x, 900 * 2);
    EXPECT_GT(top->anchoredPosition().y, widget->Rects().BorderTop()->anchoredPosition().y);
    EXPECT_LT(bottom->anchoredPosition().y, widget->Rects().BorderBottom()->anchoredPosition().y);
    // The band rises to the right: the top-left corner is cut off by the top mask, the
    // bottom-right by the bottom mask, and the middle is in neither.
    const auto corners = Picture()->GetWorldCorners();
    // The corners run bottom-left, top-left, top-right, bottom-right. The offset of one unit moves
    // the test point just inside the picture, away from the border of the rect.
    EXPECT_TRUE(top->ContainsWorldPoint(corners[1] + Engine::Vector3(1, -1, 0)));
    EXPECT_FALSE(bottom->ContainsWorldPoint(corners[1] + Engine::Vector3(1, -1, 0)));
    EXPECT_TRUE(bottom->ContainsWorldPoint(corners[3] + Engine::Vector3(-1, 1, 0)));
    EXPECT_FALSE(top->ContainsWorldPoint(corners[3] + Engine::Vector3(-1, 1, 0)));
    // The mean of two opposite corners is the picture's centre.
    const auto middle = (corners[0] + corners[2]) * 0.5f;
    EXPECT_FALSE(top->ContainsWorldPoint(middle));
    EXPECT_FALSE(bottom->ContainsWorldPoint(middle));
}

TEST_F(PictureFixture, TheClipMaterialGetsBothMasksAndFollowsThemEachFrame) {
    Show(1024, 512);
    auto* controller = Picture()->gameObject()->GetComponent<DialogMediaClipController>();
    ASSERT_NE(controller, nullptr);
    const auto material = controller->RuntimeMaterial();
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(material->name(), "DialogMediaClipMaterial");
    EXPECT_EQ(widget->image->material(), material);
    // Masks without a sprite: plain white, whole UV rectangle, no external alpha.
    EXPECT_EQ(material->GetTexture("_TopMaskTex"), Engine::Texture2D::whiteTexture());
    EXPECT_EQ(material->GetVector("_BottomMaskUVRect"), Engine::Vector4(0, 0, 1, 1));
    EXPECT_EQ(material->GetFloat("_TopMaskEnableExternalAlpha"), 0);
    // The maps send the mask's own centre to (0.5, 0.5).
    auto* top = widget->Rects().MaskTop();
    const auto c = ToWorld(top, {top->rect().center().x, top->rect().center().y, 0});
    // Each map vector holds one texture coordinate as a linear function of world position: x and y
    // are the factors and z the constant. w is not used.
    auto mapped = [&](const char* name) {
        const auto m = material->GetVector(name);
        return m.x * c.x + m.y * c.y + m.z;
    };
    EXPECT_NEAR(mapped("_TopMaskMapU"), 0.5f, 1e-3);
    EXPECT_NEAR(mapped("_TopMaskMapV"), 0.5f, 1e-3);
    // A moved mask is pushed again after the frame.
    const auto before = material->GetVector("_TopMaskMapV");
    DialogImageRects::ShiftVertically(top, 50);
    // The new position reaches the material during the frame, not when the mask is moved, so one
    // frame must pass before the vector is read again.
    Frames(Frame);
    EXPECT_NE(material->GetVector("_TopMaskMapV"), before);
}

TEST(MediaClip, AMaskSpritesSeparateAlphaTurnsExternalAlphaOnAndAFlatMaskGetsZeroMaps) {
    StoryTestSupport::StoryWorld world;
    auto* root = Engine::GameObject::Create("Root");
    RectTransform::Of(root)->SetSizeDelta({100, 100});
    auto* picture = Engine::GameObject::Create("Picture", root->transform());
    auto* image = picture->AddComponent<Engine::UI::RawImage>();
    auto* topObject = Engine::GameObject::Create("Top", root->transform());
    auto* top = RectTransform::Of(topObject);
    top->SetSizeDelta({40, 40});
    auto* topImage = topObject->AddComponent<Engine::UI::Image>();
    auto texture = std::make_shared<Engine::Texture2D>(8, 8);
    // Covers the left 4 of the texture's 8 columns, so its UV rectangle differs from the whole one
    // and the check below can tell them apart.
    auto sprite = Engine::Sprite::Create(texture, Engine::Rect(0, 0, 4, 8));
    auto alpha = std::make_shared<Engine::Texture2D>(8, 8);
    sprite->SetSecondaryTextures({{"_AlphaTex", alpha}});
    topImage->SetSprite(sprite);
    auto* bottom = RectTransform::Of(Engine::GameObject::Create("Bottom", root->transform()));
    // A width of 0 has no inverse from world position to texture coordinate. The maps must become
    // all zeros instead of dividing by zero.
    bottom->SetSizeDelta({0, 40});
    auto* controller = picture->AddComponent<DialogMediaClipController>();
    // The bottom mask has no image, so the last argument is null, while the top one brings its
    // sprite and separate alpha.
    controller->Setup(image, top, bottom, topImage, nullptr);
    const auto& m = *controller->RuntimeMaterial();
    EXPECT_EQ(m.GetFloat("_TopMaskEnableExternalAlpha"), 1);
    EXPECT_EQ(m.GetTexture("_TopMaskAlphaTex"), alpha);
    EXPECT_EQ(m.GetTexture("_TopMaskTex"), texture);
    EXPECT_EQ(m.GetVector("_TopMaskUVRect"), sprite->uvRect());
    EXPECT_EQ(m.GetVector("_BottomMaskMapU"), Engine::Vector4(0, 0, 0, 0));
    EXPECT_EQ(m.GetVector("_BottomMaskMapV"), Engine::Vector4(0, 0, 0, 0));
}

TEST(EdgeGraphic, AStrokeIsFourRowsFadingOutsideAndNothingWhenThin) {
    StoryTestSupport::StoryWorld world;
    auto* object = Engine::GameObject::Create("Edge");
    RectTransform::Of(object)->SetSizeDelta({200, 29});
    auto* edge = object->AddComponent<DialogMediaEdgeGraphic>();
    // A core 21 thick with a fade of 4 on both sides: the rows lie at 21 / 2 = 10.5 and 10.5 + 4 =
    // 14.5 from the middle, 29 in all.
    edge->Configure(21, 4);
    EXPECT_FALSE(edge->raycastTarget());
    Engine::UI::VertexHelper vh;
    edge->FillMesh(vh);
    // Four rows of two vertices make 8. The three bands between them take two triangles each, 3 *
    // 2 * 3 = 18 indices.
    ASSERT_EQ(vh.currentVertCount(), 8);
    EXPECT_EQ(vh.currentIndexCount(), 18);
    const float rows[4] = {-14.5f, -10.5f, 10.5f, 14.5f};
    const int alphas[4] = {0, 255, 255, 0};
    // i / 2 picks the row from bottom to top, and i % 2 the side: even is left at -100, odd is
    // right at 100.
    for (int i = 0; i < 8; ++i) {
        Engine::UI::UIVertex v;
        vh.PopulateUIVertex(v, i);
        EXPECT_NEAR(v.position.y, rows[i / 2], 1e-4);
        EXPECT_NEAR(v.position.x, i % 2 ? 100 : -100, 1e-4);
        EXPECT_EQ(v.color.a, alphas[i / 2]);
    }
    edge->Configure(-3, -1); // clamped to nothing
    // The helper still holds the 8 vertices of the first stroke, so a count of 0 also shows that
    // FillMesh clears it before drawing nothing.
    edge->FillMesh(vh);
    EXPECT_EQ(vh.currentVertCount(), 0);
}

TEST_F(PictureFixture, AZoomDoublesThePictureMovesTheEdgesApartAndOpensTheColumnAroundIt) {
    Show(1800, 900); // 900 x 450 in the column
    const auto& r = widget->Rects();
    const float borderTop = r.BorderTop()->anchoredPosition().y, maskTop = r.MaskTop()->anchoredPosition().y,
                maskBottom = r.MaskBottom()->anchoredPosition().y,
                borderBottom = r.BorderBottom()->anchoredPosition().y;
    // Settles the column first, so that aboveY is a laid-out position and the later difference
    // comes from the zoom alone.
    Engine::UI::LayoutRebuilder::ForceRebuildLayoutImmediate(column);
    const float aboveY = above->anchoredPosition().y;
    // Counts closings: it must stay 0 through the opening, reach 1 after the close, and not rise
    // when a closed picture is dragged.
    int collapsedEvents = 0;
    auto subscription = widget->Collapsed().Subscribe([&] { ++collapsedEvents; });

    Engine::Time::SetTimeScale(0); // a paused game still zooms: real time drives it
    // A closed picture does not claim a tap that misses it, so the dialog can use it.
    ASSERT_TRUE(widget->TryHandleBannerClick(Vector2{-1e6f, -1e6f}) == false); // outside, closed
    const auto centre = ToWorld(Picture(), {0, 0, 0});
    ASSERT_TRUE(widget->TryHandleBannerClick({centre.x, centre.y}));
    EXPECT_TRUE(widget->IsTransitioning());
    EXPECT_TRUE(widget->TryHandleBannerClick({-1e6f, -1e6f})); // claimed while animating, ignored
    Frames(0.4f);
    ASSERT_TRUE(widget->IsExpanded());
    EXPECT_FALSE(widget->IsTransitioning());
    EXPECT_NEAR(Picture()->sizeDelta().x, 1800, 1e-2);
    EXPECT_NEAR(Picture()->sizeDelta().y, 900, 1e-2);
    // The height grows from 450 to 900, and half of the added 450 goes to each side: the top parts
    // rise by 225 and the bottom parts sink by 225.
    EXPECT_NEAR(r.BorderTop()->anchoredPosition().y, borderTop + 225, 1e-2);
    EXPECT_NEAR(r.MaskTop()->anchoredPosition().y, maskTop + 225, 1e-2);
    EXPECT_NEAR(r.MaskBottom()->anchoredPosition().y, maskBottom - 225, 1e-2);
    EXPECT_NEAR(r.BorderBottom()->anchoredPosition().y, borderBottom - 225, 1e-2);
    // The spacer makes room for the lower half, while the widget above moves up by the same 225 to
    // clear the upper half.
    EXPECT_NEAR(widget->Spacer()->Height(), 225, 1e-2);
    EXPECT_NEAR(above->anchoredPosition().y, aboveY + 225, 1e-1);
    EXPECT_EQ(collapsedEvents, 0);
    // The enlarged picture sits in the middle of the viewport.
    const auto pictureCentre = ToLocal(
        viewport, ToWorld(Picture(), {Picture()->rect().center().x, Picture()->rect().center().y, 0}));
    EXPECT_NEAR(pictureCentre.y, viewport->rect().center().y, 1.0f);

    // Open: a tap anywhere closes it and is left to the dialog, which goes on; the column closes
    // without moving the others.
    EXPECT_FALSE(widget->TryHandleBannerClick({-1e6f, -1e6f}));
    Frames(0.4f);
    EXPECT_FALSE(widget->IsExpanded());
    EXPECT_NEAR(Picture()->sizeDelta().y, 450, 1e-2);
    EXPECT_NEAR(r.BorderTop()->anchoredPosition().y, borderTop, 1e-2);
    EXPECT_EQ(widget->Spacer()->Height(), 0);
    EXPECT_EQ(collapsedEvents, 1);
    widget->OnScrollDragStarted(); // closed: nothing to collapse
    Frames(0.4f);
    EXPECT_EQ(collapsedEvents, 1);
}

TEST_F(PictureFixture, ADragClosesAnOpenPictureAndDestroyingTheWidgetTakesItsSpacer) {
    Show(1024, 512);
    const auto c = ToWorld(Picture(), {0, 0, 0});
    ASSERT_TRUE(widget->TryHandleBannerClick({c.x, c.y}));
    Frames(0.4f);
    ASSERT_TRUE(widget->IsExpanded());
    // A drag collapses the picture through its own entry point, without a tap position.
    widget->OnScrollDragStarted();
    Frames(0.4f);
    EXPECT_FALSE(widget->IsExpanded());
    auto* spacerObject = widget->Spacer()->Rect()->gameObject();
    // A Ref reads as null once its object is destroyed. The raw pointer would be left dangling and
    // could not be checked.
    Engine::Ref<Engine::GameObject> spacer(spacerObject);
    Engine::Object::Destroy(widget->gameObject());
    // Destroy, unlike DestroyImmediate, does not act at once, so frames are run before the spacer
    // is looked for.
    Frames(Frame * 2);
    EXPECT_EQ(spacer.get(), nullptr);
}

TEST(ExpansionTargets, WithoutACollapsedSizeNothingMovesAndWithoutAScrollViewTheColumnStays) {
    StoryTestSupport::StoryWorld world;
    auto* root = Engine::GameObject::Create("Column");
    RectTransform::Of(root)->SetSizeDelta({900, 900});
    auto* widgetObject = Engine::GameObject::Create("Widget", root->transform());
    auto* widgetRect = RectTransform::Of(widgetObject);
    auto make = [&](const char* name) {
        return RectTransform::Of(Engine::GameObject::Create(name, widgetObject->transform()));
    };
    auto* image = make("Image");
    // A picture of size 0 x 0 gives the expansion no height to grow from, so every target must
    // equal the current state.
    image->SetSizeDelta({0, 0});
    // The top mask is left out, so the rects also have to work with a null part.
    const DialogImageRects rects(widgetRect, image, nullptr, make("MaskBottom"), make("BorderTop"),
                                 make("BorderBottom"));
    DialogImageExpansionSpacer spacer(widgetRect);
    spacer.Ensure();
    DialogSiblingLayoutRefresher refresher(widgetRect);
    // The null last argument is the scroll view. Without it there is no content or viewport to
    // find, and TryGetScrollRefs must report false.
    DialogImageScrollCenterer centerer(rects, &spacer, &refresher, nullptr);
    RectTransform *content = nullptr, *viewport = nullptr;
    EXPECT_FALSE(centerer.TryGetScrollRefs(content, viewport));
    DialogImageExpansionAnimator animator(rects, {}, &spacer, &centerer, &refresher);
    // Comes before BuildTargets, which works out its targets from the captured collapsed positions
    // and sizes.
    animator.CaptureState();
    // Asks for the expanded targets; even so the spacer stays at 0 and the border where it was.
    const auto targets = animator.BuildTargets(true);
    EXPECT_EQ(targets.spacerHeight, 0);
    EXPECT_EQ(targets.borderTopPosition, rects.BorderTop()->anchoredPosition());
    EXPECT_EQ(targets.imageSize, Vector2(0, 0));
    animator.Collapse(); // collapsed already: nothing starts
    EXPECT_FALSE(animator.IsTransitioning());
}

} // namespace DialogImageLayoutTest
