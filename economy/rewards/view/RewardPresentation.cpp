/*
 * Supplies the parts for presenting rewards: entries made from item amounts, the effect and view
 * objects, a backdrop that fades a set of images, and a layout that places widgets in centred
 * rows. The backdrop's methods work on one list of image handles and skip those that are gone. The
 * layout splits the widgets into rows, finds one common scale, then measures again and places
 * them, an order it needs because the positions depend on the shrunken sizes.
 */
#include "economy/rewards/view/RewardPresentation.h"

#include "core/fibers/FiberAnimation.h"
#include "economy/rewards/view/RewardView.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"

#include <algorithm>

namespace Client::RewardGiver {

namespace {

struct DrawnSize {
    float width = 0, height = 0;
};

// Applies the widget's local scale, so measuring again after a shrink gives the new size. A widget
// without a rect counts as zero by zero; the pointer itself must not be null.
DrawnSize Drawn(const Engine::Transform* widget) {
    const auto* rect = widget->gameObject()->GetComponent<Engine::UI::RectTransform>();
    if (rect == nullptr) return {};
    const Engine::Rect r = rect->rect();
    const Engine::Vector3 scale = widget->localScale();
    return {r.width * scale.x, r.height * scale.y};
}

void SetAlpha(Engine::UI::Image& image, float alpha) {
    Engine::Color color = image.color();
    color.a = alpha;
    image.SetColor(color);
}

} // namespace

// Keeps the order and any duplicates: two amounts of one item stay two entries.
std::vector<RewardEntry>
RewardEntries::From(const std::vector<KorvaneModules::GameItems::GameItemAmount>& rewards) {
    std::vector<RewardEntry> entries;
    entries.reserve(rewards.size());
    for (const auto& reward : rewards)
        entries.push_back({reward.Id, reward.Amount});
    return entries;
}

// Returns the loaded template itself, which the float-away flow copies for each reward.
Engine::GameObject* RewardGiverAssets::CreateFloatAwayRewardEffect() {
    return Engine::ObjectTemplates::Load(FloatAwayRewardPath);
}

// Unlike the effect above, this is a new instance at each call; the result is null if it cannot be
// made or has no RewardView.
RewardView* RewardGiverAssets::CreateRewardView() {
    Engine::GameObject* view = Engine::Object::Instantiate(RewardViewPath);
    return view != nullptr ? view->GetComponent<RewardView>() : nullptr;
}

// The first image speaks for the whole set, and only its own active flag counts, not its alpha.
bool RewardBackdrop::IsShowing() const {
    if (sprites_.empty()) return false;
    const Engine::UI::Image* first = sprites_.front().get();
    return first != nullptr && first->gameObject()->activeSelf();
}

void RewardBackdrop::Hide() {
    for (const auto& sprite : sprites_) {
        if (auto* image = sprite.get()) image->gameObject()->SetActive(false);
    }
}

// IsShowing is true after this although nothing can be seen yet, since the images are active at
// alpha 0.
void RewardBackdrop::ShowClear() {
    for (const auto& sprite : sprites_) {
        if (auto* image = sprite.get()) {
            image->gameObject()->SetActive(true);
            SetAlpha(*image, 0.0f);
        }
    }
}

Fibers::Routine RewardBackdrop::FadeIn() {
    // The alpha an image has on entry is the one it fades up to: 0.6 gives 0.3 halfway. A missing
    // image still adds an entry, so that the indices match the sprite list.
    std::vector<float> targets;
    for (const auto& sprite : sprites_) {
        auto* image = sprite.get();
        targets.push_back(image != nullptr ? image->color().a : 0.0f);
        if (image != nullptr) {
            image->gameObject()->SetActive(true);
            SetAlpha(*image, 0.0f);
        }
    }
    // The step works on copies, so it does not depend on the backdrop object while the fade runs.
    auto sprites = sprites_;
    co_yield FiberAnimation::Animate(fadeDuration_, [sprites, targets](float t) {
        for (std::size_t i = 0; i < sprites.size(); ++i) {
            if (auto* image = sprites[i].get()) SetAlpha(*image, targets[i] * t);
        }
    });
}

// Fades from the present alphas, so it can begin from a partly faded state. The images remain
// active at alpha 0 when it ends; Hide is what switches them off.
Fibers::Routine RewardBackdrop::FadeOut() {
    if (!IsShowing()) co_return;
    std::vector<float> starts;
    for (const auto& sprite : sprites_) {
        auto* image = sprite.get();
        starts.push_back(image != nullptr ? image->color().a : 0.0f);
    }
    auto sprites = sprites_;
    co_yield FiberAnimation::Animate(fadeDuration_, [sprites, starts](float t) {
        for (std::size_t i = 0; i < sprites.size(); ++i) {
            if (auto* image = sprites[i].get()) SetAlpha(*image, starts[i] * (1.0f - t));
        }
    });
}

std::vector<int> RewardRowLayout::Rows(int count) const {
    if (count <= 0) return {};
    const int perRow = std::max(maxPerRow_, 1);
    // Rounds up to the fewest rows that fit, then shares the widgets evenly with the extra ones in
    // the first rows. Seven widgets at three per row give three rows of 3, 2 and 2.
    const int rows = (count + perRow - 1) / perRow;
    std::vector<int> sizes(static_cast<std::size_t>(rows), count / rows);
    for (int i = 0; i < count % rows; ++i)
        ++sizes[static_cast<std::size_t>(i)];
    return sizes;
}

// Returns the factor by which the widgets were shrunk, or 1 when they were left at their own
// scale.
float RewardRowLayout::LayOut(const std::vector<Engine::Transform*>& widgets) const {
    if (widgets.empty()) return 1.0f;
    const std::vector<int> rows = Rows(static_cast<int>(widgets.size()));

    float fit = 1.0f;
    std::size_t at = 0;
    for (int size : rows) {
        float sum = 0;
        for (int i = 0; i < size; ++i)
            sum += Drawn(widgets[at + static_cast<std::size_t>(i)]).width;
        at += static_cast<std::size_t>(size);
        // The spacing is not scaled, so it is taken off before the factor is found: three widgets
        // of 200 with spacing 20 and a limit of 500 leave 460 for 600, about 0.77. The smallest
        // factor of all rows is used for every widget, which keeps their relative sizes.
        const float room = maxRowWidth_ - iconSpacing_ * static_cast<float>(size - 1);
        if (sum > 0 && room > 0 && sum > room) fit = std::min(fit, room / sum);
    }
    if (fit < 1.0f) {
        for (Engine::Transform* widget : widgets) {
            const Engine::Vector3 scale = widget->localScale();
            widget->SetLocalScale({scale.x * fit, scale.y * fit, scale.z});
        }
    }

    // Measured after the shrink, so that the rows close up around the smaller widgets.
    std::vector<float> heights;
    float total = rowSpacing_ * static_cast<float>(rows.size() - 1);
    at = 0;
    for (int size : rows) {
        float tallest = 0;
        for (int i = 0; i < size; ++i)
            tallest = std::max(tallest, Drawn(widgets[at + static_cast<std::size_t>(i)]).height);
        at += static_cast<std::size_t>(size);
        heights.push_back(tallest);
        total += tallest;
    }

    // The block is centred on zero with y pointing up. Rows 100 and 60 high with spacing 10 total
    // 170, so their centres are at 35 and -55.
    float centreY = total / 2 - heights[0] / 2;
    at = 0;
    for (std::size_t row = 0; row < rows.size(); ++row) {
        if (row > 0) centreY -= heights[row - 1] / 2 + rowSpacing_ + heights[row] / 2;
        const int size = rows[row];
        float width = iconSpacing_ * static_cast<float>(size - 1);
        for (int i = 0; i < size; ++i)
            width += Drawn(widgets[at + static_cast<std::size_t>(i)]).width;
        // Each row is centred by its own width: widgets of 100 and 50 with spacing 10 take 160,
        // start at -80 and have their centres at -30 and 55.
        float left = -width / 2;
        for (int i = 0; i < size; ++i) {
            Engine::Transform* widget = widgets[at + static_cast<std::size_t>(i)];
            const float drawnWidth = Drawn(widget).width;
            // A widget without a rect is not moved and adds no width, but still uses up one
            // spacing.
            if (auto* rect = widget->gameObject()->GetComponent<Engine::UI::RectTransform>())
                rect->SetAnchoredPosition({left + drawnWidth / 2, centreY});
            left += drawnWidth + iconSpacing_;
        }
        at += static_cast<std::size_t>(size);
    }
    return fit;
}

} // namespace Client::RewardGiver
