/*
 * Lays out a slanted picture banner inside a scrolling dialog column and zooms it in and out. The
 * first layout sizes the picture, then the root, and last places the borders and masks from the
 * picture's world corners. A zoom remembers the collapsed positions once, derives its targets from
 * them and moves everything there frame by frame, while a spacer and a manual shift make room
 * among the siblings. The clip controller hands the mask rectangles to a material on the picture.
 * Layouts share one corner buffer, and clip controllers share one cached shader.
 */
#include "story/dialog_view/DialogImageLayout.h"

#include "platform/engine/core/Debug.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Object.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/loop/Time.h"
#include "platform/engine/math/Quaternion.h"
#include "platform/engine/render/Material.h"
#include "platform/engine/render/Shader.h"
#include "platform/engine/render/Sprite.h"
#include "platform/engine/render/Texture2D.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Layout.h"
#include "platform/engine/ui/RawImage.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/ScrollRect.h"
#include "platform/engine/ui/VertexHelper.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace Client::StoryDialogView {

using Engine::Vector2;
using Engine::Vector3;
using Engine::UI::RectTransform;

namespace {
// The smallest positive float: the guards below reject zero and negative sizes, not merely small
// ones.
constexpr float kLayoutEpsilon = std::numeric_limits<float>::denorm_min();

// Accepts null and returns null for a missing parent or a parent without a RectTransform, so
// callers can pass an unchecked rect and test only the result.
RectTransform* ParentRect(const RectTransform* rect) {
    auto* parent = rect ? rect->transform()->parent() : nullptr;
    return parent ? parent->gameObject()->GetComponent<RectTransform>() : nullptr;
}
// Rect transforms write their positions from their anchors lazily: sync before any point
// conversion.
Vector3 ToLocal(const RectTransform* rect, Vector3 world) {
    rect->SyncUp();
    return rect->transform()->InverseTransformPoint(world);
}
Vector3 ToWorld(const RectTransform* rect, Vector3 local) {
    rect->SyncUp();
    return rect->transform()->TransformPoint(local);
}
Vector3 WorldCenter(const RectTransform* rect) {
    return ToWorld(rect, Vector3(rect->rect().center().x, rect->rect().center().y, 0));
}
Vector2 Flat(Vector3 v) {
    return {v.x, v.y};
}
float Length(Vector2 v) {
    return std::sqrt(v.x * v.x + v.y * v.y);
}
void Centre(RectTransform* rect) {
    rect->SetAnchorMin({0.5f, 0.5f});
    rect->SetAnchorMax({0.5f, 0.5f});
    rect->SetPivot({0.5f, 0.5f});
}
// The local scale is reset to 1 so that size counts in the parent's units. The angle arrives in
// radians from atan2 and is turned into degrees for the Euler angles, so pi/4 becomes 45.
void PlaceRotated(RectTransform* rect, Vector2 position, Vector2 size, float angleRadians) {
    Centre(rect);
    rect->transform()->SetLocalScale({1, 1, 1});
    rect->transform()->SetLocalEulerAngles({0, 0, angleRadians * 180.0f / std::numbers::pi_v<float>});
    rect->SetAnchoredPosition(position);
    rect->SetSizeDelta(size);
}
// One buffer for every layout's corner queries: layouts run on the main thread only.
std::array<Vector3, 4>& SharedCorners() {
    static std::array<Vector3, 4> corners;
    return corners;
}
} // namespace

// ---- rects ------------------------------------------------------------------------------------------

float DialogImageRects::RootScaleY() const {
    // The sign is dropped so that a mirrored root still gives a usable size factor. Without a root
    // the result is 0, which FitHeight treats as nothing to lay out.
    return root_ ? std::abs(root_->transform()->localScale().y) : 0.0f;
}

// Moves the picture only in y, to the midpoint of the two border centres. With centres at 300 and
// 100 in the parent's space and the picture's centre at 180, the anchored y grows by 20. Nothing
// moves if the picture, its parent or either border is missing.
void DialogImageRects::AlignImageBetweenBorders() const {
    auto* parent = ParentRect(image_);
    if (!image_ || !borderTop_ || !borderBottom_ || !parent) return;
    const Vector3 middle = (WorldCenter(borderTop_) + WorldCenter(borderBottom_)) * 0.5f;
    const Vector3 local = ToLocal(parent, middle);
    // The anchored position is measured from the anchors' reference point, which the current
    // position already contains: move by the difference.
    const Vector3 current = ToLocal(parent, WorldCenter(image_));
    image_->SetAnchoredPosition(
        {image_->anchoredPosition().x, image_->anchoredPosition().y + local.y - current.y});
}

// The shift is relative, so calling this twice moves the rect twice. Refresh depends on a layout
// rebuild coming before it.
void DialogImageRects::ShiftVertically(RectTransform* rect, float deltaY) {
    if (!rect) return;
    rect->SetAnchoredPosition({rect->anchoredPosition().x, rect->anchoredPosition().y + deltaY});
}

// ---- edges ------------------------------------------------------------------------------------------

void DialogMediaEdgeGraphic::Configure(float newThickness, float newAntialiasWidth) {
    // Negative widths would turn the rows of the mesh inside out, so they become 0.
    thickness = std::max(newThickness, 0.0f);
    antialiasWidth = std::max(newAntialiasWidth, 0.0f);
    SetRaycastTarget(false);
    SetVerticesDirty();
}

// Builds a horizontal band through the rect's vertical centre; the slant comes from the rect's own
// rotation. The old mesh is cleared before the thickness test, so a thickness of 0 leaves nothing
// drawn.
void DialogMediaEdgeGraphic::OnPopulateMesh(Engine::UI::VertexHelper& vh) {
    vh.Clear();
    if (thickness <= kLayoutEpsilon) return;
    const auto* rt = rectTransform();
    if (!rt) return;
    const Engine::Rect r = rt->rect();
    const Engine::Color solid = color();
    Engine::Color faded = solid;
    faded.a = 0;
    const float c = r.center().y;
    const float h = thickness / 2;
    // Four rows from bottom to top. With thickness 21, antialias width 4 and a centre at 0 they
    // lie at -14.5, -10.5, 10.5 and 14.5. The outer two have alpha 0, so the colour fades out
    // across the 4 units on each side.
    const float rows[4] = {c - h - antialiasWidth, c - h, c + h, c + h + antialiasWidth};
    for (int row = 0; row < 4; ++row) {
        const Engine::Color32 colour = (row == 0 || row == 3) ? faded : solid;
        vh.AddVert({r.xMin(), rows[row], 0}, colour, {0, 0, 0, 0});
        vh.AddVert({r.xMax(), rows[row], 0}, colour, {1, 0, 0, 0});
    }
    // Each row added a left vertex with an even index and a right one with an odd index. Starting
    // at 0, 2 and 4, each pass joins a row to the next with two triangles, giving the lower fade,
    // the solid band and the upper fade.
    for (int i = 0; i <= 4; i += 2) {
        vh.AddTriangle(i, i + 2, i + 3);
        vh.AddTriangle(i, i + 3, i + 1);
    }
}

// Derives both slanted edges from the picture's current world corners, so the picture must have
// its final size and place before this is called. Working in world space lets each border and mask
// convert the same line into its own parent's space.
void DialogImageEdgeLayout::ConfigureFromMediaCorners() {
    if (!rects_.HasExpansionTargets()) return;
    auto& corners = SharedCorners();
    rects_.Image()->GetWorldCorners(reinterpret_cast<Vector3(&)[4]>(*corners.data()));
    // The corners come in the order bottom left, top left, top right, bottom right. They are
    // copied out because ConfigureMask refills the same shared buffer.
    const Vector3 bl = corners[0], tl = corners[1], tr = corners[2];
    Vector3 right = tr - tl;
    const float w = right.magnitude();
    if (w <= kLayoutEpsilon) return;
    right = right / w;
    Vector3 up = tl - bl;
    // A picture with no height has no up direction to normalize, so world up stands in.
    up = up.sqrMagnitude() > kLayoutEpsilon ? up.normalized() : Vector3(0, 1, 0);
    // At the default slope a picture 1410 wide gets a rise of about 160. The top edge ends at the
    // top right corner and the bottom edge starts at the bottom left one, so both slope up to the
    // right along the picture and stay parallel.
    const Vector3 rise = up * DialogImageGeometry::EdgeRise(w, settings_.edgeRisePerWidth);
    const DialogImageEdgeLine top = DialogImageGeometry::TopEdge(tr, right, rise, w);
    const DialogImageEdgeLine bottom = DialogImageGeometry::BottomEdge(bl, right, rise, w);
    ConfigureBorder(rects_.BorderTop(), top);
    ConfigureBorder(rects_.BorderBottom(), bottom);
    ConfigureMask(rects_.MaskTop(), top, true);
    ConfigureMask(rects_.MaskBottom(), bottom, false);
}

// Lays the border rect along the line, measured in the border's parent space, and lets a generated
// child draw the visible band. The border's own Image is switched off so that it does not draw as
// well.
void DialogImageEdgeLayout::ConfigureBorder(RectTransform* border, const DialogImageEdgeLine& line) const {
    auto* parent = ParentRect(border);
    if (!parent) return;
    const Vector2 a = Flat(ToLocal(parent, line.start));
    const Vector2 b = Flat(ToLocal(parent, line.end));
    const float angle = std::atan2(b.y - a.y, b.x - a.x);
    PlaceRotated(border, (a + b) * 0.5f, DialogImageGeometry::BorderSize(Length(b - a), settings_), angle);
    if (auto* own = border->gameObject()->GetComponent<Engine::UI::Image>()) own->SetEnabled(false);
    Engine::Transform* edgeTransform = nullptr;
    for (int i = 0; i < border->transform()->childCount(); ++i)
        if (border->transform()->GetChild(i)->gameObject()->name() == GeneratedEdgeName)
            edgeTransform = border->transform()->GetChild(i);
    // The child is looked up by name first, so laying out again reuses it instead of stacking
    // another edge on top.
    if (!edgeTransform) {
        auto* edge = Engine::GameObject::Create(GeneratedEdgeName);
        edge->SetLayer(border->gameObject()->layer());
        edge->transform()->SetParent(border->transform(), false);
        auto* rect = RectTransform::Of(edge);
        // Anchors at opposite corners with zero offsets make the edge fill the border, so it
        // follows the border's length and rotation without being placed itself.
        rect->SetAnchorMin({0, 0});
        rect->SetAnchorMax({1, 1});
        rect->SetOffsetMin({0, 0});
        rect->SetOffsetMax({0, 0});
        rect->SetPivot({0.5f, 0.5f});
        edge->AddComponent<DialogMediaEdgeGraphic>();
        edgeTransform = edge->transform();
    }
    auto* graphic = edgeTransform->gameObject()->GetComponent<DialogMediaEdgeGraphic>();
    if (!graphic) graphic = edgeTransform->gameObject()->AddComponent<DialogMediaEdgeGraphic>();
    graphic->SetEnabled(true);
    // The edge lies over the picture, whose taps the dialog's screen-wide button takes.
    graphic->SetRaycastTarget(false);
    graphic->SetColor({1, 1, 1, 1});
    graphic->Configure(settings_.edgeThickness, settings_.edgeAntialiasWidth);
}

// Covers one side of the line with a square rotated to match it, one side of the square lying on
// the line. The square has to be large enough to hide all of the picture beyond the edge.
void DialogImageEdgeLayout::ConfigureMask(RectTransform* mask, const DialogImageEdgeLine& line,
                                          bool coverAboveEdge) const {
    auto* parent = ParentRect(mask);
    if (!mask || !parent) return;
    const Vector2 a = Flat(ToLocal(parent, line.start));
    const Vector2 b = Flat(ToLocal(parent, line.end));
    const Vector2 d = b - a;
    const float length = Length(d);
    if (length <= kLayoutEpsilon) return;
    const Vector2 c = (a + b) * 0.5f;
    float radius = length;
    auto& corners = SharedCorners();
    rects_.Image()->GetWorldCorners(reinterpret_cast<Vector3(&)[4]>(*corners.data()));
    // Grows the radius to the picture corner farthest from the line's midpoint, measured in the
    // mask's parent space.
    for (const Vector3& corner : corners)
        radius = std::max(radius, Length(Flat(ToLocal(parent, corner)) - c));
    // A length of 100 and a radius of 100 give a side of 300. The centre then lies 150 from the
    // line, and the square reaches 150 to each side of the midpoint and 300 deep, beyond the
    // farthest corner.
    const float side = length + 2 * radius;
    const float offset = coverAboveEdge ? side / 2 : -side / 2;
    // The line's direction turned a quarter counterclockwise and scaled to length 1. For a line
    // running to the right it points up, so a positive offset puts the mask above the edge and a
    // negative one below it.
    const Vector2 normal{-d.y / length, d.x / length};
    PlaceRotated(mask, c + normal * offset, {side, side}, std::atan2(d.y, d.x));
    if (auto* image = mask->gameObject()->GetComponent<Engine::UI::Image>()) {
        // Without a sprite, PushMask falls back to the white texture and the full UV rect, which
        // makes the mask a plain solid square.
        image->SetSprite(nullptr);
        image->SetType(Engine::UI::Image::Type::Simple);
        image->SetPreserveAspect(false);
        image->SetRaycastTarget(false);
    }
}

// ---- media clip ---------------------------------------------------------------------------------------

namespace {
std::shared_ptr<Engine::Shader>& SharedClipShader() {
    static std::shared_ptr<Engine::Shader> shader;
    return shader;
}
struct MaskProperties {
    std::string texture, alphaTexture, enableExternalAlpha, uvRect, mapU, mapV;
};
const MaskProperties& PropertiesOf(bool top) {
    static const MaskProperties topMask{"_TopMaskTex",    "_TopMaskAlphaTex", "_TopMaskEnableExternalAlpha",
                                        "_TopMaskUVRect", "_TopMaskMapU",     "_TopMaskMapV"};
    static const MaskProperties bottomMask{
        "_BottomMaskTex",    "_BottomMaskAlphaTex", "_BottomMaskEnableExternalAlpha",
        "_BottomMaskUVRect", "_BottomMaskMapU",     "_BottomMaskMapV"};
    return top ? topMask : bottomMask;
}
} // namespace

// Clears only the cache. A controller that already has a material keeps it until its next
// EnsureMaterial, which finds the shader again and replaces the material if the shader differs.
void DialogMediaClipController::ResetSharedShader() {
    SharedClipShader() = nullptr;
}

void DialogMediaClipController::Setup(Engine::UI::RawImage* image, RectTransform* topMaskRect,
                                      RectTransform* bottomMaskRect, Engine::UI::Image* topMaskGraphic,
                                      Engine::UI::Image* bottomMaskGraphic) {
    targetImage_ = image;
    topMaskRectTransform_ = topMaskRect;
    bottomMaskRectTransform_ = bottomMaskRect;
    topMaskImage_ = topMaskGraphic;
    bottomMaskImage_ = bottomMaskGraphic;
    // The material must exist before the mask data is pushed, since PushMaskData returns without
    // one.
    EnsureMaterial();
    PushMaskData();
}

// If this runs before Setup there is no target image yet, and both calls return without doing
// anything.
void DialogMediaClipController::OnEnable() {
    EnsureMaterial();
    PushMaskData();
}

void DialogMediaClipController::OnDestroy() {
    // Only this controller's reference is dropped; the cached shader stays for the others.
    runtimeMaterial_ = nullptr;
}

// Looks for the shader in the shared cache, then in the component's own reference, then by name,
// and the first hit is cached for all controllers. If none is found the picture keeps the material
// it has.
void DialogMediaClipController::EnsureMaterial() {
    auto* image = targetImage_.get();
    if (!image) return;
    auto& shader = SharedClipShader();
    if (!shader) shader = mediaClipShaderReference;
    if (!shader) shader = Engine::Shader::Find(ShaderName);
    if (!shader) {
        Engine::Debug::LogWarning(
            "DialogMediaClipController: shader 'UI/StoryDialog/Media Clip' was not found. "
            "If this happens on device builds, add the shader to Always Included Shaders.");
        return;
    }
    // Each controller owns its material because the mask mapping written into it belongs to one
    // picture. It is made anew only when the shader has changed.
    if (!runtimeMaterial_ || runtimeMaterial_->shader() != shader) {
        runtimeMaterial_ = std::make_shared<Engine::Material>(shader);
        runtimeMaterial_->SetName(MaterialName);
        runtimeMaterial_->SetDontSave(true);
    }
    if (image->material() != runtimeMaterial_) image->SetMaterial(runtimeMaterial_);
}

// Both masks are pushed or neither: a missing mask rect, target or material stops the update
// before anything is written. The mask graphics may be null.
void DialogMediaClipController::PushMaskData() {
    auto* top = topMaskRectTransform_.get();
    auto* bottom = bottomMaskRectTransform_.get();
    if (!targetImage_.get() || !runtimeMaterial_ || !top || !bottom) return;
    PushMask(true, top, topMaskImage_.get());
    PushMask(false, bottom, bottomMaskImage_.get());
}

// Writes one mask's textures and its world-to-mask mapping into the material. A null graphic or
// sprite counts as a fully opaque white mask.
void DialogMediaClipController::PushMask(bool top, RectTransform* rect, Engine::UI::Image* graphic) {
    const MaskProperties& names = PropertiesOf(top);
    Engine::Material& m = *runtimeMaterial_;
    const auto sprite = graphic ? graphic->sprite() : nullptr;
    std::shared_ptr<Engine::Texture2D> alpha;
    if (sprite) {
        // At most four secondary textures are looked at; the one named "_AlphaTex" supplies a
        // separate alpha channel. If there is none, the flag below is set to 0 and white fills the
        // slot.
        Engine::SecondarySpriteTexture secondary[4];
        const int count = sprite->GetSecondaryTextures(secondary);
        for (int i = 0; i < count; ++i)
            if (secondary[i].name == "_AlphaTex") alpha = secondary[i].texture;
    }
    const auto& white = Engine::Texture2D::whiteTexture();
    m.SetTexture(names.texture, sprite && sprite->texture() ? sprite->texture() : white);
    m.SetTexture(names.alphaTexture, alpha ? alpha : white);
    m.SetFloat(names.enableExternalAlpha, alpha ? 1.0f : 0.0f);
    m.SetVector(names.uvRect, sprite ? sprite->uvRect() : Engine::Vector4(0, 0, 1, 1));
    // The world-to-local map of an affine transform, read off from where the origin and the two
    // axes land; world z does not enter.
    const Vector3 o = ToLocal(rect, {0, 0, 0});
    const Vector3 ex = ToLocal(rect, {1, 0, 0}) - o;
    const Vector3 ey = ToLocal(rect, {0, 1, 0}) - o;
    const Engine::Rect r = rect->rect();
    // A rect without width or height cannot be divided by, so the mapping becomes all zeros.
    if (std::abs(r.width) <= kLayoutEpsilon || std::abs(r.height) <= kLayoutEpsilon) {
        m.SetVector(names.mapU, {0, 0, 0, 0});
        m.SetVector(names.mapV, {0, 0, 0, 0});
        return;
    }
    // For a world point, mapU.x * x + mapU.y * y + mapU.z runs from 0 at the rect's left side to 1
    // at its right. An unrotated, unscaled rect 200 wide and centred at world x 50 gives 0.005, 0
    // and 0.25: x = -50 maps to 0 and x = 150 to 1. mapV does the same from bottom to top.
    m.SetVector(names.mapU, {ex.x / r.width, ey.x / r.width, (o.x - r.xMin()) / r.width, 0});
    m.SetVector(names.mapV, {ex.y / r.height, ey.y / r.height, (o.y - r.yMin()) / r.height, 0});
}

// ---- spacer, refresher, centring ------------------------------------------------------------------------

void DialogImageExpansionSpacer::Ensure() {
    // Repeated calls keep the existing spacer, so Toggle can call this every time.
    if (Exists()) return;
    auto* column = ParentRect(widgetRect_);
    if (!column) return;
    auto* object = Engine::GameObject::Create(SpacerName);
    object->SetLayer(widgetRect_->gameObject()->layer());
    object->transform()->SetParent(column->transform(), false);
    // Placed directly after the widget, so that in a column layout its height pushes down only
    // what follows the widget.
    object->transform()->SetSiblingIndex(widgetRect_->transform()->GetSiblingIndex() + 1);
    auto* rect = RectTransform::Of(object);
    Centre(rect);
    rect->SetAnchoredPosition({0, 0});
    rect->transform()->SetLocalScale({1, 1, 1});
    rect->SetSizeDelta({widgetRect_->sizeDelta().x, 0});
    spacerRect_ = rect;
}

// Does nothing without a spacer, and a negative height counts as 0.
void DialogImageExpansionSpacer::SetHeight(float height) {
    if (auto* rect = spacerRect_.get()) rect->SetSizeDelta({rect->sizeDelta().x, std::max(height, 0.0f)});
}

void DialogImageExpansionSpacer::Destroy() {
    if (auto* rect = spacerRect_.get()) Engine::Object::Destroy(rect->gameObject());
    // Cleared at once, so from here on SetHeight does nothing and Height returns 0.
    spacerRect_ = nullptr;
}

float DialogImageExpansionSpacer::Height() const {
    auto* rect = spacerRect_.get();
    return rect ? rect->sizeDelta().y : 0.0f;
}

// Rebuilds the column, then moves the siblings before the widget by the given offset. The spacer
// makes room only below, so the room above has to come from this shift.
void DialogSiblingLayoutRefresher::Refresh(float topSiblingOffset) const {
    auto* column = ParentRect(widgetRect_);
    if (!column) return;
    Engine::UI::Canvas::ForceUpdateCanvases();
    // The rebuild has to come before the shift, which is added to the positions it leaves. Without
    // it the offsets of successive animation frames would add up.
    Engine::UI::LayoutRebuilder::ForceRebuildLayoutImmediate(column);
    Engine::UI::Canvas::ForceUpdateCanvases();
    // For a negligible offset the siblings stay where the rebuild put them.
    if (std::abs(topSiblingOffset) < MinimumOffset) return;
    const int index = widgetRect_->transform()->GetSiblingIndex();
    for (int i = 0; i < index; ++i)
        if (auto* sibling = column->transform()->GetChild(i)->gameObject()->GetComponent<RectTransform>())
            DialogImageRects::ShiftVertically(sibling, topSiblingOffset);
}

// Use the two pointers only when this returns true; content can be set even though the viewport is
// missing.
bool DialogImageScrollCenterer::TryGetScrollRefs(RectTransform*& content, RectTransform*& viewport) const {
    content = nullptr;
    viewport = nullptr;
    if (!scrollRect_ || !rects_.Image()) return false;
    content = scrollRect_->content();
    viewport = scrollRect_->viewport();
    return content && viewport;
}

// Finds the content position that centres the enlarged picture by trying it out: it applies the
// final targets, rebuilds the layout, measures the picture, then puts everything back and rebuilds
// again. All of this happens within one call, before the animation moves anything.
Vector2 DialogImageScrollCenterer::CalculateCenteredContentPosition(
    const DialogImageExpansionTargets& targets, RectTransform* content, RectTransform* viewport,
    Vector2 startContentPosition, float topSiblingOffset) const {
    auto position = [](RectTransform* r) { return r ? r->anchoredPosition() : Vector2{}; };
    auto restore = [](RectTransform* r, Vector2 p) {
        if (r) r->SetAnchoredPosition(p);
    };
    // Everything that ApplyExpansionTargets changes has to be saved here and restored below, or
    // the animation would start from a layout that is already enlarged.
    const Vector2 maskTop = position(rects_.MaskTop()), borderTop = position(rects_.BorderTop()),
                  maskBottom = position(rects_.MaskBottom()), borderBottom = position(rects_.BorderBottom()),
                  image = position(rects_.Image()), imageSize = rects_.Image()->sizeDelta(),
                  contentPosition = content->anchoredPosition();
    const float spacerHeight = spacer_ ? spacer_->Height() : 0.0f;

    ApplyExpansionTargets(rects_, spacer_, targets);
    content->SetAnchoredPosition(startContentPosition);
    layoutRefresher_->Refresh(topSiblingOffset);
    const float pictureY = ToLocal(viewport, WorldCenter(rects_.Image())).y;
    const float viewportY = viewport->rect().center().y;

    restore(rects_.MaskTop(), maskTop);
    restore(rects_.BorderTop(), borderTop);
    restore(rects_.MaskBottom(), maskBottom);
    restore(rects_.BorderBottom(), borderBottom);
    restore(rects_.Image(), image);
    rects_.Image()->SetSizeDelta(imageSize);
    if (spacer_) spacer_->SetHeight(spacerHeight);
    content->SetAnchoredPosition(contentPosition);
    layoutRefresher_->Refresh(topSiblingOffset);
    // If the viewport's centre is at 0 and the picture was measured at -250, the content moves up
    // by 250. The horizontal position is kept, and the result is not limited to the scroll range.
    return {startContentPosition.x, startContentPosition.y + viewportY - pictureY};
}

// ---- zoom ---------------------------------------------------------------------------------------------

void ApplyExpansionTargets(const DialogImageRects& rects, DialogImageExpansionSpacer* spacer,
                           const DialogImageExpansionTargets& targets) {
    // The borders, the bottom mask and the picture must exist; only the top mask and the spacer
    // may be null. The picture is aligned after both borders are set because its centre is taken
    // from theirs.
    rects.BorderTop()->SetAnchoredPosition(targets.borderTopPosition);
    if (auto* maskTop = rects.MaskTop()) maskTop->SetAnchoredPosition(targets.maskTopPosition);
    rects.MaskBottom()->SetAnchoredPosition(targets.maskBottomPosition);
    rects.BorderBottom()->SetAnchoredPosition(targets.borderBottomPosition);
    rects.Image()->SetSizeDelta(targets.imageSize);
    rects.AlignImageBetweenBorders();
    if (spacer) spacer->SetHeight(targets.spacerHeight);
}

// Records the picture's size as the collapsed one, so it must run while the picture is not
// enlarged. A size with a zero or negative side is not accepted as valid.
void DialogImageExpansionAnimator::CaptureState() {
    if (auto* image = rects_.Image()) {
        collapsedImageSize_ = image->sizeDelta();
        hasCollapsedImageSize_ =
            collapsedImageSize_.x > kLayoutEpsilon && collapsedImageSize_.y > kLayoutEpsilon;
    }
    CaptureLayout();
}

// Records the positions only once, and only when a spacer exists. Later targets start from these
// values and not from the current positions, so repeated zooming does not drift.
void DialogImageExpansionAnimator::CaptureLayout() {
    if (hasExpandedLayoutState_ || !rects_.HasExpansionTargets() || !spacer_ || !spacer_->Exists()) return;
    if (auto* maskTop = rects_.MaskTop()) originalMaskTopPosition_ = maskTop->anchoredPosition();
    originalMaskBottomPosition_ = rects_.MaskBottom()->anchoredPosition();
    originalBorderTopPosition_ = rects_.BorderTop()->anchoredPosition();
    originalBorderBottomPosition_ = rects_.BorderBottom()->anchoredPosition();
    hasExpandedLayoutState_ = true;
}

void DialogImageExpansionAnimator::Toggle() {
    if (isTransitioning_) return;
    // The spacer comes first, because CaptureLayout refuses to record without one and
    // StartAnimation then does nothing.
    if (spacer_) spacer_->Ensure();
    CaptureLayout();
    StartAnimation(!isExpanded_);
}

// Ignored while a zoom is running, so a call made during the expansion does not collapse the
// picture afterwards.
void DialogImageExpansionAnimator::Collapse() {
    if (isExpanded_ && !isTransitioning_) StartAnimation(false);
}

void DialogImageExpansionAnimator::StartAnimation(bool expand) {
    if (!hasExpandedLayoutState_) return;
    fiber_->Start(Animate(expand));
}

// With a collapsed height of 400 and a zoom of 1.0 the picture grows by 400. The top border and
// mask go up by 200 and the bottom ones down by 200, so the opening grows exactly as much as the
// picture. Collapsing uses a shift of 0 and returns to the recorded positions.
DialogImageExpansionTargets DialogImageExpansionAnimator::BuildTargets(bool expand) {
    const float shift =
        hasCollapsedImageSize_
            ? DialogImageGeometry::ExpandedShift(collapsedImageSize_.y, settings_.zoomExpandPercent)
            : 0.0f;
    const float half = shift / 2;
    const float up = expand ? half : 0.0f;
    DialogImageExpansionTargets targets;
    targets.borderTopPosition = originalBorderTopPosition_ + Vector2{0, up};
    targets.maskTopPosition = originalMaskTopPosition_ + Vector2{0, up};
    targets.maskBottomPosition = originalMaskBottomPosition_ - Vector2{0, up};
    targets.borderBottomPosition = originalBorderBottomPosition_ - Vector2{0, up};
    if (!hasCollapsedImageSize_) CaptureState();
    targets.imageSize =
        expand ? DialogImageGeometry::ExpandedImageSize(collapsedImageSize_, settings_.zoomExpandPercent)
               : collapsedImageSize_;
    // The column lies outside the root's scale, so the shift is converted: 200 inside a root
    // scaled to 0.5 is 100 in the column. The spacer takes this below the widget and the siblings
    // above move up by the same amount.
    targets.spacerHeight = targets.topSiblingOffset =
        expand ? DialogImageGeometry::ContentSpaceShift(half, rects_.RootScaleY()) : 0.0f;
    return targets;
}

// Runs as a fiber: it notes the starting values, works out the targets and moves a step each
// frame. The start is read from the live layout, the end from the recorded one.
Fibers::Routine DialogImageExpansionAnimator::Animate(bool expand) {
    isTransitioning_ = true;
    auto* maskTop = rects_.MaskTop();
    const Vector2 borderTop0 = rects_.BorderTop()->anchoredPosition();
    const Vector2 maskTop0 = maskTop ? maskTop->anchoredPosition() : Vector2{};
    const Vector2 maskBottom0 = rects_.MaskBottom()->anchoredPosition();
    const Vector2 borderBottom0 = rects_.BorderBottom()->anchoredPosition();
    const Vector2 size0 = rects_.Image()->sizeDelta();
    const float spacer0 = spacer_ ? spacer_->Height() : 0.0f;
    const float offset0 = appliedTopSiblingOffset_;
    const DialogImageExpansionTargets targets = BuildTargets(expand);

    RectTransform* content = nullptr;
    RectTransform* viewport = nullptr;
    bool movesContent = false;
    Vector2 content0, contentTarget;
    // Only expanding scrolls the content; collapsing leaves the scroll position alone.
    if (expand && scrollCenterer_ && scrollCenterer_->TryGetScrollRefs(content, viewport)) {
        movesContent = true;
        content0 = content->anchoredPosition();
        contentTarget =
            scrollCenterer_->CalculateCenteredContentPosition(targets, content, viewport, content0, offset0);
    }

    const auto lerp = [](auto a, auto b, float t) { return a + (b - a) * t; };
    float elapsed = 0;
    while (elapsed < settings_.expandDuration) {
        elapsed += Engine::Time::unscaledDeltaTime(); // real time: a paused game still zooms
        // Clamped so that a long frame stops at the target instead of passing it.
        const float t = std::clamp(elapsed / std::max(settings_.expandDuration, kLayoutEpsilon), 0.0f, 1.0f);
        rects_.BorderTop()->SetAnchoredPosition(lerp(borderTop0, targets.borderTopPosition, t));
        if (maskTop) maskTop->SetAnchoredPosition(lerp(maskTop0, targets.maskTopPosition, t));
        rects_.MaskBottom()->SetAnchoredPosition(lerp(maskBottom0, targets.maskBottomPosition, t));
        rects_.BorderBottom()->SetAnchoredPosition(lerp(borderBottom0, targets.borderBottomPosition, t));
        rects_.Image()->SetSizeDelta(lerp(size0, targets.imageSize, t));
        if (spacer_) spacer_->SetHeight(lerp(spacer0, targets.spacerHeight, t));
        rects_.AlignImageBetweenBorders();
        if (movesContent) content->SetAnchoredPosition(lerp(content0, contentTarget, t));
        appliedTopSiblingOffset_ = lerp(offset0, targets.topSiblingOffset, t);
        // Runs every step, since the spacer's new height moves the siblings only after a rebuild
        // and their upward shift has to be applied again after it.
        if (layoutRefresher_) layoutRefresher_->Refresh(appliedTopSiblingOffset_);
        co_yield nullptr;
    }
    // Sets the exact end values whatever the rounding in the loop. A duration of 0 skips the loop
    // and jumps straight here.
    ApplyExpansionTargets(rects_, spacer_, targets);
    if (movesContent) content->SetAnchoredPosition(contentTarget);
    isTransitioning_ = false;
    isExpanded_ = expand;
    appliedTopSiblingOffset_ = targets.topSiblingOffset;
    if (layoutRefresher_) layoutRefresher_->Refresh(appliedTopSiblingOffset_);
    // Raised last, when the flags and the layout are already in the collapsed state, so a handler
    // can start a new zoom.
    if (!expand) collapsed_.Raise();
}

// ---- first layout ---------------------------------------------------------------------------------------

void DialogImageInitialLayout::Apply(const std::shared_ptr<Engine::Texture2D>& texture) {
    // The width comes first because FitHeight reads the picture's new height from its size delta.
    ResizeToViewportWidth(texture);
    FitHeight();
}

void DialogImageInitialLayout::ResizeToViewportWidth(const std::shared_ptr<Engine::Texture2D>& texture) {
    auto* image = rects_.Image();
    auto* parent = ParentRect(image);
    if (!image || !texture || !viewport_ || !parent) return;
    const float viewportWidth = viewport_->rect().width;
    const float parentScaleX = std::abs(parent->transform()->lossyScale().x);
    // Each of these values is a divisor or a size the result depends on; if one is unusable the
    // picture keeps its size.
    if (viewportWidth <= kLayoutEpsilon || texture->height() < 1 || parentScaleX <= kLayoutEpsilon ||
        image->rect().width <= kLayoutEpsilon)
        return;
    const float target = DialogImageGeometry::TargetWidthInParentSpace(
        viewportWidth, std::abs(viewport_->transform()->lossyScale().x), parentScaleX);
    const Vector2 size = DialogImageGeometry::FitToWidth(static_cast<float>(texture->width()),
                                                         static_cast<float>(texture->height()), target);
    // With both anchors at one point the size delta is the picture's actual size and not a
    // difference from its parent's.
    Centre(image);
    image->SetSizeDelta(size);
}

// Sets the root's height from the picture's, moves the picture so that it overlaps the top and
// leaves a gap at the bottom, then rebuilds the edges.
void DialogImageInitialLayout::FitHeight() {
    auto* root = rects_.Root();
    auto* image = rects_.Image();
    if (!rects_.HasExpansionTargets() || !root) return;
    const float h = image->sizeDelta().y;
    const float s = rects_.RootScaleY();
    if (h <= kLayoutEpsilon || s <= kLayoutEpsilon) return;
    root->SetSizeDelta(
        {root->sizeDelta().x,
         DialogImageGeometry::RootHeight(h, s, settings_.topOverlapFraction, settings_.bottomGapFraction)});
    const float targetY = DialogImageGeometry::MediaCenterYInWidgetSpace(h, s, settings_.topOverlapFraction,
                                                                         settings_.bottomGapFraction);
    auto* parent = ParentRect(image);
    if (parent) {
        // The wanted centre is known in the root's space, but the picture is positioned in its
        // parent's, which may be another rect. Both the current and the wanted centre go through
        // world space, and the picture moves by the difference. This is measured after the root
        // has its new height, which can move its children.
        const Vector3 centreInRoot = ToLocal(root, WorldCenter(image));
        const Vector3 wanted = ToWorld(root, {centreInRoot.x, targetY, centreInRoot.z});
        const float from = ToLocal(parent, WorldCenter(image)).y;
        const float to = ToLocal(parent, wanted).y;
        DialogImageRects::ShiftVertically(image, to - from);
    }
    // Last, because the edges are read from the picture's world corners and would otherwise lie
    // along its old place.
    if (edgeLayout_) edgeLayout_->ConfigureFromMediaCorners();
}

} // namespace Client::StoryDialogView
