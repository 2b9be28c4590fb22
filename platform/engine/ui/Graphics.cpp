#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/render/Sprite.h"
#include "platform/engine/render/Texture2D.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RawImage.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"

#include <algorithm>
#include <sstream>

namespace Engine::UI {

RectTransform* Graphic::rectTransform() const { return RectTransform::Of(gameObject()); }
RectTransform* Mask::rectTransform() const { return RectTransform::Of(gameObject()); }

Canvas* Graphic::canvas() const {
    for (const GameObject* go = gameObject(); go != nullptr;) {
        for (auto* c : go->GetComponents<Canvas>()) {
            if (c->enabled()) return c;
        }
        Transform* parent = go->transform()->parent();
        go = parent ? parent->gameObject() : nullptr;
    }
    return nullptr;
}

bool Graphic::Raycast(Vector3 canvasWorldPoint) const {
    const RectTransform* rect = rectTransform();
    if (rect == nullptr || !rect->ContainsWorldPoint(canvasWorldPoint)) return false;
    if (!maskable_) return true;
    // Every mask above (and a mask on this object itself) must contain the point too.
    for (const GameObject* go = gameObject(); go != nullptr;) {
        const auto* mask = go->GetComponent<Mask>();
        const auto* rectMask = go->GetComponent<RectMask2D>();
        if ((mask != nullptr && mask->enabled()) || (rectMask != nullptr && rectMask->enabled())) {
            const auto* maskRect = go->GetComponent<RectTransform>();
            if (maskRect != nullptr && !maskRect->ContainsWorldPoint(canvasWorldPoint)) return false;
        }
        Transform* parent = go->transform()->parent();
        go = parent ? parent->gameObject() : nullptr;
    }
    return true;
}

Color Graphic::DrawnColor() const {
    Color c = color_;
    c.a *= CanvasGroup::EffectOn(gameObject()).alpha;
    return c;
}

void Image::SetFillAmount(float amount) { fillAmount_ = std::clamp(amount, 0.0f, 1.0f); }

void Image::SetNativeSize() {
    const auto& s = overrideSprite();
    auto* rect = rectTransform();
    if (!s || rect == nullptr) return;
    rect->SetAnchorMax(rect->anchorMin());
    rect->SetSizeDelta({s->rect().width / pixelsPerUnitMultiplier_, s->rect().height / pixelsPerUnitMultiplier_});
}

float Image::preferredWidth() const {
    const auto& s = overrideSprite();
    return s ? s->rect().width / pixelsPerUnitMultiplier_ : 0.0f;
}
float Image::preferredHeight() const {
    const auto& s = overrideSprite();
    return s ? s->rect().height / pixelsPerUnitMultiplier_ : 0.0f;
}

void RawImage::SetNativeSize() {
    auto* rect = rectTransform();
    if (!texture_ || rect == nullptr) return;
    rect->SetAnchorMax(rect->anchorMin());
    rect->SetSizeDelta({static_cast<float>(texture_->width()) * uvRect_.width,
                        static_cast<float>(texture_->height()) * uvRect_.height});
}

namespace {

bool IsTagName(const std::string& tag) {
    static const char* const kTags[] = {"b", "i", "u", "s", "color", "size", "material", "quad", "sprite", "font",
                                        "align", "alpha", "mark", "sub", "sup", "link", "style", "voffset",
                                        "line-height", "cspace", "mspace", "nobr", "noparse", "lowercase",
                                        "uppercase", "smallcaps", "indent", "margin", "pos", "space", "width",
                                        "rotate", "gradient"};
    std::string name = tag;
    if (!name.empty() && name.front() == '/') name.erase(0, 1);
    name = name.substr(0, name.find_first_of("= "));
    return std::ranges::any_of(kTags, [&](const char* t) { return name == t; });
}

} // namespace

std::string Text::StripTags(const std::string& text, const std::string& spriteGlyph) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            const std::size_t close = text.find('>', i + 1);
            if (close != std::string::npos) {
                const std::string tag = text.substr(i + 1, close - i - 1);
                if (IsTagName(tag)) {
                    if (tag.rfind("sprite", 0) == 0 || tag.rfind("quad", 0) == 0) out += spriteGlyph;
                    i = close + 1;
                    continue;
                }
            }
        }
        out += text[i++];
    }
    return out;
}

int Text::CodePointCount(const std::string& text) {
    return static_cast<int>(std::ranges::count_if(text, [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

std::string Text::VisibleText() const { return richText_ ? StripTags(text_) : text_; }

namespace {

std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::string line;
    std::istringstream in(text);
    while (std::getline(in, line)) lines.push_back(line);
    if (lines.empty() || (!text.empty() && text.back() == '\n')) lines.emplace_back();
    return lines;
}

} // namespace

float Text::preferredWidth() const {
    int longest = 0;
    for (const auto& line : SplitLines(VisibleText())) longest = std::max(longest, CodePointCount(line));
    return static_cast<float>(longest) * kAdvancePerEm * static_cast<float>(fontSize_);
}

float Text::preferredHeight() const {
    if (text_.empty()) return 0.0f;
    const auto lines = static_cast<float>(SplitLines(VisibleText()).size());
    return lines * kLineHeightPerEm * static_cast<float>(fontSize_) * lineSpacing_;
}

std::vector<std::string> Text::WrappedLines() const {
    const auto lines = SplitLines(VisibleText());
    const RectTransform* rect = gameObject() ? gameObject()->GetComponent<RectTransform>() : nullptr;
    if (horizontalOverflow_ == HorizontalWrapMode::Overflow || rect == nullptr) return lines;
    const float advance = kAdvancePerEm * static_cast<float>(fontSize_);
    const int perLine = std::max(1, static_cast<int>(rect->rect().width / advance));
    std::vector<std::string> out;
    for (const auto& line : lines) {
        std::string current;
        std::istringstream words(line);
        std::string word;
        while (words >> word) {
            const std::string candidate = current.empty() ? word : current + " " + word;
            if (CodePointCount(candidate) <= perLine || current.empty()) {
                current = candidate;
            } else {
                out.push_back(current);
                current = word;
            }
        }
        out.push_back(current);
    }
    return out;
}

} // namespace Engine::UI
