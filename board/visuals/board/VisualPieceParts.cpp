/*
 * Small parts that toggle a view's objects, and a rectangle that is resized or turned about a
 * pivot. The hiding part reacts to the piece's death signal, subscribed at binding. The rectangle
 * treats its local position as its centre, so each change notes where the pivot lies, applies the
 * new size or angle, then moves the centre until the pivot is back in place.
 */
#include "board/visuals/board/VisualPieceParts.h"

#include "board/engine/pieces/IPiece.h"
#include "board/visuals/board/VisualPiece.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"

#include <cmath>

namespace BoardEngine {

void VisualPieceHider::Hide() {
    if (pivot != nullptr) pivot->SetActive(false);
}

void VisualPieceHider::Show() {
    if (pivot != nullptr) pivot->SetActive(true);
}

Engine::GameObject* VisualHideOnDeathSequence::Target() const {
    return objectToHide != nullptr ? objectToHide : gameObject();
}

void VisualHideOnDeathSequence::HideNow() {
    Target()->SetActive(false);
}

void VisualHideOnDeathSequence::OnInitialized() {
    Own(GetVisualPiece()->Piece()->DeathSequenceStarted().Subscribe([this] { HideNow(); }));
    // After an earlier death the target is still inactive; with this flag set, binding shows it
    // again.
    if (enableOnInit) Target()->SetActive(true);
}

namespace {

struct Axes {
    Engine::Vector2 right;
    Engine::Vector2 up;
};

Axes AxesOf(const Engine::Transform& t) {
    // fmod keeps the sign, so -90 stays -90 and becomes 270 on the next line.
    float degrees = std::fmod(t.localEulerAngles().z, 360.0f);
    if (degrees < 0.0f) degrees += 360.0f;
    const float theta = degrees * 3.14159265f / 180.0f;
    return {
        {std::cos(theta), std::sin(theta)},
        {std::cos(theta + VisualLayoutElement::HalvedPi), std::sin(theta + VisualLayoutElement::HalvedPi)}};
}

} // namespace

// For size (2, 1), pivot (0, 0) and centre (3, 4), unrotated, the pivot lies at (2, 3.5).
Engine::Vector2 VisualLayoutElement::PivotPosition() const {
    const Axes a = AxesOf(*transform());
    const Engine::Vector3 p = transform()->localPosition();
    return Engine::Vector2(p.x, p.y) + a.right * (size_.x * (pivot_.x - 0.5f)) +
           a.up * (size_.y * (pivot_.y - 0.5f));
}

void VisualLayoutElement::PlacePivotAt(Engine::Vector2 q) {
    const Axes a = AxesOf(*transform());
    const Engine::Vector2 xy =
        q + a.right * (size_.x * (0.5f - pivot_.x)) + a.up * (size_.y * (0.5f - pivot_.y));
    transform()->SetLocalPosition({xy.x, xy.y, transform()->localPosition().z});
}

void VisualLayoutElement::ScaleAroundPivot(Engine::Vector2 newSize) {
    // Must be read before the size changes. Widening that rectangle to (4, 1) moves its centre to
    // (4, 4), and the left edge stays at x = 2.
    const Engine::Vector2 q = PivotPosition();
    size_ = newSize;
    PlacePivotAt(q);
}

void VisualLayoutElement::ScaleAroundPivot(Engine::Vector2 newSize, Engine::Vector2 customPivot) {
    const Engine::Vector2 previous = pivot_;
    // The stored pivot is swapped only for this call, then restored.
    pivot_ = customPivot;
    ScaleAroundPivot(newSize);
    pivot_ = previous;
}

void VisualLayoutElement::RotateAroundPivot(float rotationInDegrees) {
    const Engine::Vector2 q = PivotPosition();
    transform()->SetLocalEulerAngles({0.0f, 0.0f, rotationInDegrees});
    PlacePivotAt(q);
}

void VisualLayoutElement::RotateAroundPivot(float rotationInDegrees, Engine::Vector2 customPivot) {
    const Engine::Vector2 previous = pivot_;
    pivot_ = customPivot;
    RotateAroundPivot(rotationInDegrees);
    pivot_ = previous;
}

} // namespace BoardEngine
