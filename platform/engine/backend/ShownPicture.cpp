/*
 * Decides whether a new draw list would paint what the kept one did, walking both command by
 * command and leaving each command at its first difference. Keep takes a list over and records its
 * textures' revisions in one flat vector, which Compare reads back with a running index.
 * Recording, comparing and counting must therefore visit textures in the same order: a command's
 * own, then its parts'. Before the first Keep and after Forget, Compare answers Other.
 */
#include "platform/engine/backend/ShownPicture.h"

#include "platform/engine/render/Texture2D.h"

namespace Engine {
namespace {

// Floats compare exactly: the engine's approximate vector equality would miss a slow slide.
bool Same(Color a, Color b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}
bool Same(const Rect& a, const Rect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}
bool Same(const std::optional<Rect>& a, const std::optional<Rect>& b) {
    return a.has_value() == b.has_value() && (!a || Same(*a, *b));
}
bool Same(const DrawVertex& a, const DrawVertex& b) {
    return a.position.Equals(b.position) && Same(a.color, b.color) && a.uv.Equals(b.uv);
}
bool Same(const DrawTextRun& a, const DrawTextRun& b) {
    return a.text == b.text && Same(a.color, b.color) && a.fontSize == b.fontSize && a.bold == b.bold &&
           a.italic == b.italic;
}
// Declared ahead of SameAll, whose call to Same cannot find a later overload in this unnamed
// namespace through its arguments.
bool Same(const std::vector<DrawTextRun>& a, const std::vector<DrawTextRun>& b);
template <class T> bool SameAll(const std::vector<T>& a, const std::vector<T>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (!Same(a[i], b[i])) return false;
    return true;
}
bool Same(const std::vector<DrawTextRun>& a, const std::vector<DrawTextRun>& b) {
    return SameAll(a, b);
}

bool SameCommand(const DrawCommand& a, const DrawCommand& b, const std::vector<std::uint64_t>& revisions,
                 std::size_t& textureIndex) {
    if (a.kind != b.kind || a.texture != b.texture) return false;
    if (b.texture) {
        // Both commands point at the same texture here, so comparing their revisions with each
        // other would show nothing; the number recorded by Keep is what reveals a write since.
        if (textureIndex >= revisions.size() || revisions[textureIndex] != a.texture->revision())
            return false;
        ++textureIndex;
    }
    if (a.indices != b.indices || a.lines != b.lines || !SameAll(a.vertices, b.vertices) ||
        !SameAll(a.runs, b.runs))
        return false;
    if (a.fontSize != b.fontSize || a.lineHeight != b.lineHeight || a.hAlign != b.hAlign ||
        a.vAlign != b.vAlign || !Same(a.color, b.color) || !Same(a.rect, b.rect) || !Same(a.clip, b.clip))
        return false;
    if (a.parts.size() != b.parts.size()) return false;
    for (std::size_t i = 0; i < a.parts.size(); ++i)
        if (!SameCommand(a.parts[i], b.parts[i], revisions, textureIndex)) return false;
    return true;
}

void CollectRevisions(const DrawCommand& command, std::vector<std::uint64_t>& out) {
    if (command.texture) out.push_back(command.texture->revision());
    for (const DrawCommand& part : command.parts)
        CollectRevisions(part, out);
}

// Must count exactly what CollectRevisions pushes for the command, or Compare would read the wrong
// revisions after a mismatch.
std::size_t TextureCount(const DrawCommand& command) {
    std::size_t count = command.texture ? 1 : 0;
    for (const DrawCommand& part : command.parts)
        count += TextureCount(part);
    return count;
}

} // namespace

ShownPicture::Change ShownPicture::Compare(const DrawList& list,
                                           std::optional<std::vector<std::size_t>>* changed) const {
    if (changed != nullptr) changed->reset();
    // Returning here leaves `changed` without a value, since indices would not line up; an empty
    // vector instead means that nothing differs.
    if (!held_ || list.commands.size() != list_.commands.size()) return Change::Other;
    if (changed != nullptr) changed->emplace();
    Change change = Change::None;
    std::size_t textureIndex = 0;
    for (std::size_t i = 0; i < list.commands.size(); ++i) {
        const DrawCommand& kept = list_.commands[i];
        // A mismatch can leave the index part-way: if a kept command starts at 4, has 3 textures
        // and differs at its second, the index stands at 5, and start plus count moves it to 7.
        const std::size_t start = textureIndex;
        if (SameCommand(list.commands[i], kept, revisions_, textureIndex)) continue;
        if (changed != nullptr) (*changed)->push_back(i);
        // Other is final: AmbientOnly is set only from None, so a later ambient difference cannot
        // lower it.
        if (!list.commands[i].ambient || !kept.ambient) {
            // Only the list of what changed needs the rest of the pass.
            if (changed == nullptr) return Change::Other;
            change = Change::Other;
        } else if (change == Change::None) {
            change = Change::AmbientOnly;
        }
        // The comparison stopped part-way: the next command's textures start after this one's.
        textureIndex = start + TextureCount(kept);
    }
    return change;
}

std::optional<std::vector<std::size_t>> ShownPicture::Changed(const DrawList& list) const {
    std::optional<std::vector<std::size_t>> changed;
    Compare(list, &changed);
    return changed;
}

void ShownPicture::Keep(DrawList&& list, double now) {
    list_ = std::move(list);
    keptAt_ = now;
    // Revisions are read now, because the kept list shares its textures and a later write would
    // change what they report.
    revisions_.clear();
    for (const DrawCommand& command : list_.commands)
        CollectRevisions(command, revisions_);
    held_ = true;
}

void ShownPicture::Forget() {
    // The list and revisions stay, so kept() still returns the old picture; callers need holds()
    // to tell.
    held_ = false;
}

} // namespace Engine
