/*
 * Turns the banner content from JSON into banner objects, finds their pictures in the teams atlas,
 * and runs the screen on which a banner is chosen. In that screen a group makes one controller per
 * banner and keeps at most one id selected, the view lays the controllers' widgets out in its
 * grid, and a routine waits for confirm or close. The answer comes back in the caller's result
 * box, with a Nullbanner standing for no choice.
 */
#include "social/team_views/TeamBanners.h"

#include "base/logging/ILogCategory.h"
#include "base/logging/Log.h"
#include "core/json/JsonText.h"
#include "core/json/Value.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Object.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/render/Sprite.h"
#include "platform/engine/render/SpriteAtlas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "social/team_views/TeamsAssets.h"

#include <algorithm>

namespace KorvaneModules::Teams {

namespace TeamBannersHelpers {

class Category : public KorvaneLogging::NamedLogCategory {
public:
    Category() : NamedLogCategory("TeamBanners") {}
    static const Category& Instance() {
        static const Category instance;
        return instance;
    }
};

// TeamBanners and BannerRepository both read through here, so they list the same banners. The list
// is fetched on each call and is empty, not an error, when there is no content.
std::vector<std::shared_ptr<IBanner>> EntriesOf(ITeamsAssets& assets) {
    // Without the bundle there is no content: nothing is found.
    if (!assets.AreAssetsAvailable()) return {};
    IBannerRepository* content = assets.GetTeamBannerContent();
    return content ? content->Entries() : std::vector<std::shared_ptr<IBanner>>{};
}

// The banner's picture: its sprite in the teams atlas, bound late by the atlas's tag.
std::shared_ptr<Engine::Sprite> AtlasSprite(const std::string& name) {
    std::shared_ptr<Engine::Sprite> found;
    Engine::SpriteAtlasManager::RequestAtlas(TeamsAtlasName, [&](Engine::SpriteAtlas* atlas) {
        if (atlas) found = atlas->GetSprite(name);
    });
    return found;
}

} // namespace TeamBannersHelpers

// Bad input doesn't fail the read: unreadable JSON or a missing list gives empty content and a
// logged error, and a bad entry costs just that entry. The result is never null. Ids are not
// compared, so entries with the same id are all kept.
std::shared_ptr<AssetModels::DataAsset> TeamBannerContent::Read(const std::string& json) {
    const auto doc = JSON::JsonText::Read(json);
    const JSON::Hashtable* root = doc ? doc->AsObject() : nullptr;
    const JSON::Value* list = root ? root->Find("banners") : nullptr;
    auto content = std::make_shared<TeamBannerContent>();
    if (list == nullptr || list->AsArray() == nullptr) {
        KorvaneLogging::Log::Error(TeamBannersHelpers::Category::Instance(),
                                   [] { return std::string("Banner content without banners"); });
        return content;
    }
    for (const JSON::Value& item : *list->AsArray()) {
        const JSON::Hashtable* entry = item.AsObject();
        const JSON::Value* id = entry ? entry->Find("id") : nullptr;
        const std::string* text = id ? id->AsString() : nullptr;
        if (text == nullptr || text->empty()) {
            KorvaneLogging::Log::Error(TeamBannersHelpers::Category::Instance(),
                                       [] { return std::string("A banner without an id is left out"); });
            continue;
        }
        auto banner = std::make_shared<TeamBanner>();
        banner->id = *text;
        const JSON::Value* icon = entry->Find("icon");
        const std::string* iconName = icon ? icon->AsString() : nullptr;
        // The icon name is optional: an entry with id "7" and no icon text looks for the sprite
        // "Banner_7".
        banner->iconName = iconName ? *iconName : "Banner_" + *text;
        // Used just when it is an array of exactly three values; otherwise the banner keeps its
        // default shield colour.
        if (const JSON::Value* color = entry->Find("color");
            color && color->AsArray() && color->AsArray()->size() == 3) {
            const auto& rgb = *color->AsArray();
            auto channel = [](const JSON::Value& v) {
                const double value = v.AsFiniteNumber().value_or(0.0);
                // Maps 0..1 to 0..255, rounding to nearest by adding a half before the cast cuts
                // the fraction: 0.25 gives 63.75 + 0.5 = 64.25, so 64. The clamp comes first, so
                // 1.7 gives 255 and not an overflowing byte. A value that isn't a finite number
                // counts as 0.
                return static_cast<std::uint8_t>(std::clamp(value, 0.0, 1.0) * 255.0 + 0.5);
            };
            banner->shieldColor = Engine::Color32(channel(rgb[0]), channel(rgb[1]), channel(rgb[2]), 255);
        }
        content->banners.push_back(std::move(banner));
    }
    return content;
}

// Looked up on first use and then kept. A failed lookup leaves icon null, so the next call tries
// again, which matters when the atlas wasn't there yet.
std::shared_ptr<Engine::Sprite> TeamBanner::Icon() const {
    if (!icon) icon = TeamBannersHelpers::AtlasSprite(iconName);
    return icon;
}

std::vector<std::shared_ptr<IBanner>> TeamBanners::Entries() {
    return TeamBannersHelpers::EntriesOf(*assets_);
}

std::vector<std::shared_ptr<IBanner>> BannerRepository::Entries() {
    return TeamBannersHelpers::EntriesOf(*assets_);
}

void TeamBannerWidget::UpdateBannerSprite(ITeamBanners* teamBanners, const IBanner& banner) {
    if (teamBanners == nullptr) return;
    // The passed banner supplies just its id; the picture comes from the repository's entry. With
    // an unknown id the image keeps what it showed before.
    auto found = teamBanners->GetBannerAs<IBannerForCanvasUI>(banner.Id());
    if (Engine::UI::Image* image = bannerImage.get(); image && found) {
        image->SetSprite(found->Icon());
        // The shield in its own colours, not tinted by the placeholder's.
        if (found->Icon()) image->SetColor(Engine::Color(1, 1, 1));
    }
}

void TeamBannerWidget::SetSelectedState(bool selected) {
    if (Engine::GameObject* pivot = selectedPivot.get()) pivot->SetActive(selected);
}

void BannerSelectorWidget::SetBanner(const IBanner& banner) {
    if (!teamBanners_) return;
    // An id that the repository doesn't know leaves the sprite unchanged.
    auto found = teamBanners_->GetBannerAs<IBannerForCanvasUI>(banner.Id());
    if (Engine::UI::Image* image = bannerSprite.get(); image && found) image->SetSprite(found->Icon());
}

void BannerSelectorWidget::Select() {
    if (Engine::GameObject* frame = selectionFramePivot.get()) frame->SetActive(true);
}

void BannerSelectorWidget::Deselect() {
    if (Engine::GameObject* frame = selectionFramePivot.get()) frame->SetActive(false);
}

void BannerSelectorWidgetController::Setup() {
    widget_->SetBanner(*banner_);
    widget_->HideCheckMark();
    // A press doesn't select the banner here. It is reported to the group, which selects this one
    // and deselects the others in the same pass.
    pressed_ = widget_->BannerPressed().Subscribe([this] { bannerSelected_.Raise(banner_); });
}

void BannerSelectorWidgetController::SelectBanner() {
    widget_->Select();
    selected_ = true;
}

void BannerSelectorWidgetController::DeselectBanner() {
    widget_->Deselect();
    selected_ = false;
}

std::unique_ptr<IBannerSelectorWidgetController>
BannerSelectorWidgetControllerFactory::CreateBannerSelectorWidgetController(std::shared_ptr<IBanner> banner) {
    return std::make_unique<BannerSelectorWidgetController>(std::move(banner),
                                                            assets_->CreateBannerSelectorWidget());
}

// Adds one controller and one subscription per banner, so the two lists match index by index,
// which BlackListIds relies on. It doesn't clear them first: call TearDown before a second Setup,
// or the banners appear twice.
void BannerSelectorWidgetControllerGroup::Setup() {
    for (const auto& banner : repository_->GetAllBannersAs<IBanner>()) {
        auto controller = factory_->CreateBannerSelectorWidgetController(banner);
        controller->Setup();
        selections_.push_back(controller->BannerSelected().Subscribe(
            [this](const std::shared_ptr<IBanner>& chosen) { SelectBanner(chosen->Id()); }));
        controllers_.push_back(std::move(controller));
    }
}

void BannerSelectorWidgetControllerGroup::SelectDefaultBanner() {
    const auto all = repository_->GetAllBannersAs<IBanner>();
    // An empty repository leaves nothing to select, and front() on an empty list would be
    // undefined.
    if (all.empty()) return;
    SelectBanner(all.front()->Id());
}

// Visits all the controllers, not just the chosen one, to keep the selection single: with a, b and
// c, choosing b also deselects a and c. An unknown id leaves nothing selected.
void BannerSelectorWidgetControllerGroup::SelectBanner(const std::string& bannerId) {
    for (const auto& controller : controllers_) {
        if (controller->GetBanner()->Id() == bannerId)
            controller->SelectBanner();
        else
            controller->DeselectBanner();
    }
}

// Marks the banner in use now, apart from the selection, so one banner can be current while
// another is selected. An unknown id marks none.
void BannerSelectorWidgetControllerGroup::SetCurrentBanner(const std::string& bannerId) {
    for (const auto& controller : controllers_)
        if (controller->GetBanner()->Id() == bannerId) controller->SetAsCurrent();
}

void BannerSelectorWidgetControllerGroup::BlackListIds(const std::vector<std::string>& blackListedIds) {
    // Goes from the end so that an erase doesn't shift entries still to be visited. With a, b, c
    // and a blacklist of a and c, index 2 removes c, index 1 keeps b and index 0 removes a.
    for (std::size_t i = controllers_.size(); i-- > 0;) {
        const std::string id = controllers_[i]->GetBanner()->Id();
        if (std::find(blackListedIds.begin(), blackListedIds.end(), id) == blackListedIds.end()) continue;
        controllers_[i]->TearDown();
        if (Engine::GameObject* widget = controllers_[i]->GetWidget()->GetWidgetObject())
            Engine::Object::Destroy(widget);
        // Both lists lose the same index, which keeps each subscription paired with its
        // controller.
        controllers_.erase(controllers_.begin() + static_cast<std::ptrdiff_t>(i));
        selections_.erase(selections_.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

// Returns a Nullbanner and not a null pointer when nothing is selected, so callers can read its id
// without a check.
std::shared_ptr<IBanner> BannerSelectorWidgetControllerGroup::GetSelectedBanner() const {
    for (const auto& controller : controllers_)
        if (controller->IsBannerSelected()) return controller->GetBanner();
    return std::make_shared<Nullbanner>();
}

// Entries can be null when a widget has no object; Recreate skips those.
std::vector<Engine::GameObject*> BannerSelectorWidgetControllerGroup::GetWidgetsObjects() const {
    std::vector<Engine::GameObject*> objects;
    for (const auto& controller : controllers_)
        objects.push_back(controller->GetWidget()->GetWidgetObject());
    return objects;
}

void BannerSelectorWidgetControllerGroup::TearDown() {
    // The subscriptions go first, so a press can't reach SelectBanner while the controllers are
    // being torn down.
    selections_.clear();
    for (const auto& controller : controllers_)
        controller->TearDown();
    controllers_.clear();
}

// Expects a group that has been set up. The grid is emptied first, and the blacklisted widgets are
// destroyed before the rest are collected, so they don't get into the new list. Without a grid the
// blacklist still applies.
void BannerSelectView::Recreate(IBannerSelectorWidgetControllerGroup& controllerGroup) {
    TeamGridWidget* grid = bannerGrid.get();
    if (grid) grid->DestroyAllContent();
    controllerGroup.BlackListIds(blackListedBannerIds);
    if (!grid) return;
    std::vector<Engine::Transform*> elements;
    for (Engine::GameObject* widget : controllerGroup.GetWidgetsObjects())
        if (widget) elements.push_back(widget->transform());
    grid->RecreateList(elements);
}

Fibers::Routine BannerSelectViewController::ShowAndWaitFordBannerDecision(
    std::string defaultBannerId, std::string currentBannerId,
    std::shared_ptr<Fibers::EnumeratorResult<std::shared_ptr<IBanner>>> result) {
    decisionTaken_ = false;
    view_ = viewAssets_->CreateBannerSelectView();
    // Closed from outside, the screen is gone by the time the decision is read.
    auto* component = dynamic_cast<Engine::Component*>(view_);
    Engine::Ref<Engine::GameObject> screen(component ? component->gameObject() : nullptr);
    view_->Show();
    // The order matters: Setup makes the controllers, Recreate removes the blacklisted ones and
    // places the rest, and selecting and marking work on those that remain.
    controllerGroup_->Setup();
    view_->Recreate(*controllerGroup_);
    if (defaultBannerId.empty())
        controllerGroup_->SelectDefaultBanner();
    else
        controllerGroup_->SelectBanner(defaultBannerId);
    controllerGroup_->SetCurrentBanner(currentBannerId);
    Engine::Subscription confirm = view_->ConfirmPressed().Subscribe([this] {
        // The choice is taken at the press, before the group is torn down and forgets its
        // selection.
        selected_ = controllerGroup_->GetSelectedBanner();
        decisionTaken_ = true;
    });
    // The close button and a view closed from elsewhere end alike, with a Nullbanner, so a
    // selection that wasn't confirmed is not handed back.
    auto close = [this] {
        selected_ = std::make_shared<Nullbanner>();
        decisionTaken_ = true;
    };
    Engine::Subscription closePressed = view_->ClosePressed().Subscribe(close);
    Engine::Subscription closed = view_->Closed().Subscribe(close);
    // Cleared once more just before waiting, so a decision raised during the setup above doesn't
    // end the screen.
    decisionTaken_ = false;
    co_yield nullptr;
    while (!decisionTaken_)
        co_yield nullptr;
    result->value = selected_;
    // The handlers are dropped before Close, so a Closed signal raised by that call can't run the
    // close handler again.
    confirm.Reset();
    closePressed.Reset();
    closed.Reset();
    controllerGroup_->TearDown();
    // The reference reads null once the screen object has been destroyed, and view_ must not be
    // used then.
    if (screen.get() != nullptr) view_->Close();
    view_ = nullptr;
}

Fibers::Routine BannerSelectionController::ShowBannerSelectView(
    std::string defaultBannerId, std::string currentBannerId,
    std::shared_ptr<Fibers::EnumeratorResult<std::shared_ptr<IBanner>>> result) {
    // A new group and controller for each showing, so no selection carries over. As locals of this
    // routine they live until the awaited decision has come and the screen has been cleaned up.
    auto group = std::make_shared<BannerSelectorWidgetControllerGroup>(bannerRepository_, factory_);
    auto controller = std::make_shared<BannerSelectViewController>(viewAssets_, group);
    co_yield controller->ShowAndWaitFordBannerDecision(std::move(defaultBannerId), std::move(currentBannerId),
                                                       result);
}

} // namespace KorvaneModules::Teams
