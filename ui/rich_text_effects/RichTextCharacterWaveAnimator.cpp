/*
 * Animates a label's characters by rewriting its mesh each frame from a cached copy of the plain
 * layout. LateUpdate refreshes the cache when the layout has changed, then ApplyAnimation restores
 * the cached vertices and colours and adds the intro, idle and outro effects on top. Starting from
 * the cache each time keeps offsets, scales and fades from piling up. The progress fields are
 * inputs that nothing here advances; enabling only resets those for idle and outro.
 */
#include "ui/rich_text_effects/RichTextCharacterWaveAnimator.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/math/Mathf.h"
#include "platform/engine/ui/RichTextLabel.h"

#include <algorithm>
#include <cmath>

namespace KorvaneModules::RichTextUtilities {

using Engine::Keyframe;

RichTextCharacterWaveAnimator::RichTextCharacterWaveAnimator()
    : movementCurve{Keyframe(0, 0.5f), Keyframe(0.443f, 1.037f), Keyframe(0.757f, 1.093f), Keyframe(1, 1)},
      scaleCurve{Keyframe(0, 0.5f), Keyframe(0.5f, 1), Keyframe(1, 1)},
      alphaCurve{Keyframe(0, 0), Keyframe(0.303f, 1), Keyframe(1, 1)},
      idleCurve{Keyframe(0, 0), Keyframe(0.3f, 1), Keyframe(0.65f, -0.45f), Keyframe(1, 0)},
      outroMovementCurve{Keyframe(0, 0), Keyframe(0.25f, -0.12f), Keyframe(1, 1)},
      outroScaleCurve{Keyframe(0, 1), Keyframe(0.25f, 1.08f), Keyframe(1, 0.5f)},
      outroAlphaCurve{Keyframe(0, 1), Keyframe(0.65f, 0)} {}

// A copy (a template's instance) builds its own cache.
RichTextCharacterWaveAnimator::RichTextCharacterWaveAnimator(const RichTextCharacterWaveAnimator& other)
    : ScriptBehaviour(other), progress(other.progress), progressStagger(other.progressStagger),
      deltaMovement(other.deltaMovement), movementCurve(other.movementCurve), scaleCurve(other.scaleCurve),
      alphaCurve(other.alphaCurve), idleProgress(other.idleProgress), idleStagger(other.idleStagger),
      idleAmplitude(other.idleAmplitude), idleCurve(other.idleCurve), outroProgress(other.outroProgress),
      outroStagger(other.outroStagger), outroDeltaMovement(other.outroDeltaMovement),
      outroMovementCurve(other.outroMovementCurve), outroScaleCurve(other.outroScaleCurve),
      outroAlphaCurve(other.outroAlphaCurve), scaleOffsetWithFontSize(other.scaleOffsetWithFontSize),
      bendRadius(other.bendRadius) {}

void RichTextCharacterWaveAnimator::InvalidateCache() {
    baseVertices_.clear();
    baseColors_.clear();
    cachedText_.clear();
    hasCache_ = false;
}

void RichTextCharacterWaveAnimator::OnEnable() {
    text_ = Engine::Ref<Engine::UI::RichTextLabel>(GetComponent<Engine::UI::RichTextLabel>());
    idleProgress = 0.0f;
    outroProgress = 0.0f;
    InvalidateCache();
}

// Rebuilds the mesh so the label does not stay frozen in its last animated pose.
void RichTextCharacterWaveAnimator::OnDisable() {
    InvalidateCache();
    if (auto* label = text_.get()) label->ForceMeshUpdate();
}

void RichTextCharacterWaveAnimator::LateUpdate() {
    auto* label = text_.get();
    if (label == nullptr) return;
    // A layout made by someone else (a new rectangle, another effect) also replaces the cache.
    if (!hasCache_ || label->havePropertiesChanged() || label->text() != cachedText_ ||
        label->meshRebuilds() != cachedRebuilds_) {
        RebuildCache(*label);
    }
    ApplyAnimation(*label);
}

void RichTextCharacterWaveAnimator::RebuildCache(Engine::UI::RichTextLabel& label) {
    // The label must lay itself out first, or the copy below would take already animated vertices
    // as the base.
    label.ForceMeshUpdate();
    cachedText_ = label.text();
    const auto& meshes = label.textInfo().meshInfo;
    baseVertices_.resize(meshes.size());
    baseColors_.resize(meshes.size());
    for (std::size_t m = 0; m < meshes.size(); ++m) {
        baseVertices_[m] = meshes[m].vertices;
        baseColors_[m] = meshes[m].colors32;
    }
    hasCache_ = true;
    // Read after the forced update, so this rebuild is not mistaken for someone else's in the next
    // LateUpdate.
    cachedRebuilds_ = label.meshRebuilds();
    // Bends the cached copy once per rebuild, so the per-frame work starts from curved text. A
    // later change of bendRadius shows only after the next rebuild.
    BendCache(label);
}

// Wraps each line around a circle through the centre of its own bounds, so every line bends
// separately. The first pass measures the line and the second moves the vertices; they cannot be
// merged, because the centre must be known before any vertex changes.
void RichTextCharacterWaveAnimator::BendCache(const Engine::UI::RichTextLabel& label) {
    if (Engine::Mathf::Approximately(bendRadius, 0.0f)) return;
    const auto& info = label.textInfo();
    const float r = bendRadius;
    for (const auto& line : info.lineInfo) {
        const int first = std::max(line.firstCharacterIndex, 0);
        const int last = std::min(line.lastCharacterIndex, info.characterCount - 1);
        bool any = false;
        float minX = 0;
        float maxX = 0;
        float minY = 0;
        float maxY = 0;
        // Gives the four cached vertices of a character, or null when it is invisible or its quad
        // does not fit in the cached mesh.
        auto quadOf = [&](int c) -> Engine::Vector3* {
            const auto& ch = info.characterInfo[static_cast<std::size_t>(c)];
            if (!ch.isVisible) return nullptr;
            auto& vertices = baseVertices_[static_cast<std::size_t>(ch.materialReferenceIndex)];
            if (static_cast<std::size_t>(ch.vertexIndex) + 4 > vertices.size()) return nullptr;
            return vertices.data() + ch.vertexIndex;
        };
        for (int c = first; c <= last; ++c) {
            const Engine::Vector3* quad = quadOf(c);
            if (quad == nullptr) continue;
            for (int i = 0; i < 4; ++i) {
                if (!any) {
                    minX = maxX = quad[i].x;
                    minY = maxY = quad[i].y;
                    any = true;
                }
                minX = std::min(minX, quad[i].x);
                maxX = std::max(maxX, quad[i].x);
                minY = std::min(minY, quad[i].y);
                maxY = std::max(maxY, quad[i].y);
            }
        }
        if (!any) continue;
        const float cx = (minX + maxX) / 2;
        const float cy = (minY + maxY) / 2;
        for (int c = first; c <= last; ++c) {
            Engine::Vector3* quad = quadOf(c);
            if (quad == nullptr) continue;
            for (int i = 0; i < 4; ++i) {
                Engine::Vector3& v = quad[i];
                // Horizontal distance becomes an angle, and height becomes extra radius. With r
                // 100, a vertex 50 right of the centre at mid height gets angle 0.5 and lands
                // about 47.9 right and 12.2 down. A negative r bends the ends upward instead.
                const float angle = (v.x - cx) / r;
                const float radius = r + (v.y - cy);
                v = {cx + radius * std::sin(angle), cy + radius * std::cos(angle) - r, v.z};
            }
        }
    }
}

RichTextCharacterWaveAnimator::CharacterModifier RichTextCharacterWaveAnimator::Intro(float p,
                                                                                      float k) const {
    // p is the character's place from 0 to 1, so a negative stagger makes later characters trail
    // and a positive one puts them ahead.
    const float t = progress + progressStagger * p;
    // The curve tells how much of the way is done: 0.5 leaves half of deltaMovement, 1 leaves
    // none. k scales the distance with the font.
    const float m = (1.0f - movementCurve.Evaluate(t)) * k;
    return {{deltaMovement.x * m, deltaMovement.y * m, 0.0f},
            scaleCurve.Evaluate(t),
            Engine::Mathf::Clamp01(alphaCurve.Evaluate(t))};
}

RichTextCharacterWaveAnimator::CharacterModifier RichTextCharacterWaveAnimator::Idle(float p, float k) const {
    const float v = idleCurve.Evaluate(idleProgress + idleStagger * p);
    return {{0.0f, v * idleAmplitude * k, 0.0f}, 1.0f, 1.0f};
}

RichTextCharacterWaveAnimator::CharacterModifier RichTextCharacterWaveAnimator::Outro(float p,
                                                                                      float k) const {
    // Without this check the stagger alone could push later characters into the outro before it
    // begins.
    if (outroProgress <= 0.0f) return CharacterModifier::Identity();
    const float t = outroProgress + outroStagger * p;
    const float m = outroMovementCurve.Evaluate(t) * k;
    return {{outroDeltaMovement.x * m, outroDeltaMovement.y * m, 0.0f},
            outroScaleCurve.Evaluate(t),
            Engine::Mathf::Clamp01(outroAlphaCurve.Evaluate(t))};
}

void RichTextCharacterWaveAnimator::ApplyAnimation(Engine::UI::RichTextLabel& label) {
    auto& info = label.textInfo();
    // The cache is indexed by mesh, so it is used only while the mesh count matches.
    if (!hasCache_ || baseVertices_.size() != info.meshInfo.size()) return;
    for (std::size_t m = 0; m < info.meshInfo.size(); ++m) {
        auto& mesh = info.meshInfo[m];
        if (mesh.vertices.size() != baseVertices_[m].size() || mesh.colors32.size() != baseColors_[m].size())
            continue;
        std::ranges::copy(baseVertices_[m], mesh.vertices.begin());
        std::ranges::copy(baseColors_[m], mesh.colors32.begin());
    }
    const auto visible =
        std::ranges::count_if(info.characterInfo, [](const auto& ch) { return ch.isVisible; });
    if (visible == 0) return;
    // Divides by the gaps between characters: five visible ones get p 0, 0.25, 0.5, 0.75 and 1.
    // The minimum of 1 avoids dividing by zero for a single character, which gets 0.
    const float d = static_cast<float>(std::max<std::ptrdiff_t>(visible - 1, 1));
    const float k = scaleOffsetWithFontSize ? label.fontSize() / REFERENCE_FONT_SIZE : 1.0f;
    int n = 0;
    for (const auto& ch : info.characterInfo) {
        if (!ch.isVisible) continue;
        // Counted before the range check below, so a skipped quad does not shift the places of
        // those after it.
        const float p = static_cast<float>(n++) / d;
        const CharacterModifier intro = Intro(p, k);
        const CharacterModifier idle = Idle(p, k);
        const CharacterModifier outro = Outro(p, k);
        // The three effects apply together: offsets add up, while scales and alphas multiply, so a
        // neutral effect contributes 0 or 1.
        const Engine::Vector3 offset = intro.Offset + idle.Offset + outro.Offset;
        const float scale = intro.Scale * idle.Scale * outro.Scale;
        const float alpha = intro.Alpha * idle.Alpha * outro.Alpha;
        auto& mesh = info.meshInfo[static_cast<std::size_t>(ch.materialReferenceIndex)];
        const auto first = static_cast<std::size_t>(ch.vertexIndex);
        if (first + 4 > mesh.vertices.size() || first + 4 > mesh.colors32.size()) continue;
        // Taken before the loop moves the corners, so all four scale around the same point.
        Engine::Vector3 c = (mesh.vertices[first] + mesh.vertices[first + 1] + mesh.vertices[first + 2] +
                             mesh.vertices[first + 3]) /
                            4.0f;
        for (std::size_t i = first; i < first + 4; ++i) {
            // With centre 10, corner 14, scale 0.5 and offset 3, the corner lands at 15; the
            // offset itself is not scaled.
            mesh.vertices[i] = c + (mesh.vertices[i] - c) * scale + offset;
            // The factor stays within 0..1, so the result fits a byte, and the label's own
            // transparency is kept: 255 at 0.5 becomes 127.
            mesh.colors32[i].a = static_cast<std::uint8_t>(static_cast<float>(mesh.colors32[i].a) * alpha);
        }
    }
    // Sends only what was changed here, the positions and colours.
    label.UpdateVertexData(Engine::UI::VertexDataUpdateFlags::Vertices |
                           Engine::UI::VertexDataUpdateFlags::Colors32);
}

} // namespace KorvaneModules::RichTextUtilities
