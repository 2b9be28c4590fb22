/*
 * Turns a banner id into a banner entry with its pictures and shield colour, and declares the
 * picker in which a player chooses one. Lookups share one path: a repository supplies its entries,
 * and the templates on IBannerRepository filter them by id and by the type asked for. In the
 * picker a widget raises a press, its controller pairs that widget with one banner, and a group
 * holds the controllers. The view has signals of its own for confirm and close. The choice goes
 * back to the caller through a shared EnumeratorResult, because the screen runs as a routine and
 * cannot simply return a banner.
 */
#pragma once

#include "boot/component_lifecycle/ComponentLifecycleHandler.h"
#include "boot/component_lifecycle/LifecycleBroadcasting.h"
#include "core/fibers/EnumeratorResult.h"
#include "core/fibers/Routine.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/Forward.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Signal.h"
#include "platform/engine/math/Color32.h"
#include "platform/engine/ui/Forward.h"
#include "services/assets/ViewAssetBundle.h"
#include "social/team_views/ListWidgets.h"
#include "social/team_views/TeamsView.h"
#include "social/teams/operations/TeamDialogs.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {
class Sprite;
} // namespace Engine

// Team banners: a banner id the server keeps with the team, turned into the pictures of the
// teams bundle's banner content, and the picker that chooses one.
namespace KorvaneModules::Teams {

class ITeamsAssets;
class ITeamBaseViewAssets;

// A decision without a banner.
class Nullbanner final : public IBanner {
public:
    const std::string& Id() const override {
        // Id() returns a reference, so the string has to outlive the call. The static does, and
        // all Nullbanner objects share it.
        static const std::string none;
        return none;
    }
};

// Holders of a plain IBanner see only the id. The pictures are reached by a cast to this type,
// which is what the repository templates do, so a banner without pictures such as Nullbanner never
// comes out of a lookup for it.
class IBannerForCanvasUI : public IBanner {
public:
    virtual std::shared_ptr<Engine::Sprite> Icon() const = 0;
    virtual std::shared_ptr<Engine::Sprite> LeaderboardIcon() const = 0;
    virtual std::shared_ptr<Engine::Sprite> Background() const = 0;
    virtual std::shared_ptr<Engine::Sprite> BackgroundInbox() const = 0;
    virtual Engine::Color32 ShieldColor() const = 0;
};

// One entry of the banner content. Its pictures are sprites of the teams atlas, named in the
// content and bound when first read (the atlas is answered by tag once the bundle is there).
class TeamBanner final : public IBannerForCanvasUI {
public:
    std::string id;
    std::string iconName;
    // Mutable because Icon() is const and still has to store the sprite it bound. Entries are
    // shared, so a sprite stored through one holder is there for the others too.
    mutable std::shared_ptr<Engine::Sprite> icon;
    Engine::Color32 shieldColor;

    const std::string& Id() const override { return id; }
    std::shared_ptr<Engine::Sprite> Icon() const override;
    // This getter and the two background ones all end in Icon(), so one iconName serves all four
    // uses. A banner with a separate background needs its own field and cache here.
    std::shared_ptr<Engine::Sprite> LeaderboardIcon() const override { return Icon(); }
    std::shared_ptr<Engine::Sprite> Background() const override { return Icon(); }
    std::shared_ptr<Engine::Sprite> BackgroundInbox() const override { return Icon(); }
    Engine::Color32 ShieldColor() const override { return shieldColor; }
};

// Lookups walk the entries in content order; ids compare exactly. The entries are the content's
// own and shared: callers never keep or change them.
class IBannerRepository {
public:
    // Matched like any other id: if the content has no entry called "d", GetDefaultBannerAs
    // returns null, and callers have to allow for that.
    static constexpr const char* DefaultId = "d";
    virtual ~IBannerRepository() = default;
    // The one method a repository must supply, as the templates below are built on it. The vector
    // is the caller's own copy, but its pointers lead to the shared entries.
    virtual std::vector<std::shared_ptr<IBanner>> Entries() = 0;

    // Keeps the order of Entries() and drops what is not a T. A null entry drops out as well,
    // since casting a null pointer gives null. Positions can therefore shift: of three entries
    // whose second is not a T, the third ends up at index 1.
    template <class T> std::vector<std::shared_ptr<T>> GetAllBannersAs() {
        std::vector<std::shared_ptr<T>> all;
        for (const auto& entry : Entries())
            if (auto typed = std::dynamic_pointer_cast<T>(entry)) all.push_back(std::move(typed));
        return all;
    }
    // Returns the first entry that has both the id and the type. An entry with the right id but
    // another type does not end the search: with "a" as a plain IBanner followed by "a" as a T,
    // the second is returned. Null entries are skipped before Id() is called on them, and a miss
    // gives null.
    template <class T> std::shared_ptr<T> GetBannerAs(const std::string& id) {
        for (const auto& entry : Entries())
            if (entry && entry->Id() == id)
                if (auto typed = std::dynamic_pointer_cast<T>(entry)) return typed;
        return nullptr;
    }
    template <class T> std::shared_ptr<T> GetDefaultBannerAs() { return GetBannerAs<T>(DefaultId); }
};

// The data asset "TeamFundamentals/TeamBannerContent"; its order is the picker's order.
class TeamBannerContent final : public AssetModels::DataAsset, public IBannerRepository {
public:
    static constexpr const char* TypeName = "TeamBannerContent";
    std::vector<std::shared_ptr<TeamBanner>> banners;
    // The iterator pair selects the vector's range constructor, which converts each TeamBanner
    // pointer to an IBanner pointer in the same order. The copies share ownership, so an entry
    // lives on while a caller still holds the result.
    std::vector<std::shared_ptr<IBanner>> Entries() override { return {banners.begin(), banners.end()}; }
    // {"type": "TeamBannerContent", "banners": [{"id", "icon", "color": [r, g, b]}]}; an entry
    // without an id is left out (logged).
    static std::shared_ptr<AssetModels::DataAsset> Read(const std::string& json);
};

// Adds no members, but keeps the injection apart by type: the lifecycle handler and the widgets
// take an ITeamBanners, so a BannerRepository, which derives from IBannerRepository directly,
// cannot be passed to them by mistake.
class ITeamBanners : public IBannerRepository {};

// Both ask the facade for the content on every call; nothing is kept. Without the bundle the
// content is absent and every lookup finds nothing.
class TeamBanners final : public ITeamBanners {
public:
    // Only stores the facade and reads no content, so the object can be built before the bundle
    // has arrived.
    explicit TeamBanners(std::shared_ptr<ITeamsAssets> assets) : assets_(std::move(assets)) {}
    std::vector<std::shared_ptr<IBanner>> Entries() override;

private:
    std::shared_ptr<ITeamsAssets> assets_;
};

class BannerRepository final : public IBannerRepository {
public:
    explicit BannerRepository(std::shared_ptr<ITeamsAssets> assets) : assets_(std::move(assets)) {}
    std::vector<std::shared_ptr<IBanner>> Entries() override;

private:
    std::shared_ptr<ITeamsAssets> assets_;
};

// A component opts in by deriving from this interface, as BannerSelectorWidget does; the handler
// below is instantiated for exactly this type.
class IInjectTeamBanners {
public:
    virtual ~IInjectTeamBanners() = default;
    virtual void Inject(std::shared_ptr<ITeamBanners> teamBanners) = 0;
};

// Hands the banners to every component that asks, when its object wakes.
class TeamBannersLifecycleHandler final
    : public ComponentLifecycle::ComponentLifecycleHandler<IInjectTeamBanners> {
public:
    explicit TeamBannersLifecycleHandler(std::shared_ptr<ITeamBanners> teamBanners)
        : ComponentLifecycleHandler(InitializationTiming::Creation), teamBanners_(std::move(teamBanners)) {}
    // Passes a copy of the shared pointer, so all components work with the same ITeamBanners and
    // keep it alive together with the handler.
    void InitializeComponent(IInjectTeamBanners* component) override { component->Inject(teamBanners_); }

private:
    std::shared_ptr<ITeamBanners> teamBanners_;
};

// Takes no part in the injection, as it does not derive from IInjectTeamBanners. Whoever updates
// the picture passes the lookup in with the call.
class TeamBannerWidget : public Engine::ScriptBehaviour {
public:
    Engine::Ref<Engine::UI::Image> bannerImage;
    Engine::Ref<Engine::GameObject> selectedPivot;

    // An unknown id keeps the picture there is: no default banner here.
    virtual void UpdateBannerSprite(ITeamBanners* teamBanners, const IBanner& banner);
    void SetSelectedState(bool selected);
};

// --- Banner selection ---

class IBannerSelectorWidget {
public:
    virtual ~IBannerSelectorWidget() = default;
    virtual Engine::GameObject* GetWidgetObject() = 0;
    virtual Engine::Signal<>& BannerPressed() = 0;
    virtual void SetBanner(const IBanner& banner) = 0;
    virtual void ShowCheckMark() = 0;
    virtual void HideCheckMark() = 0;
    virtual void Select() = 0;
    virtual void Deselect() = 0;
};

class BannerSelectorWidget final : public ComponentLifecycle::ComponentLifecycleBroadcaster,
                                   public IBannerSelectorWidget,
                                   public IInjectTeamBanners {
public:
    Engine::Ref<Engine::GameObject> selectionFramePivot;
    Engine::Ref<Engine::GameObject> checkMarkPivot;
    Engine::Ref<Engine::UI::Image> bannerSprite;

    void Inject(std::shared_ptr<ITeamBanners> teamBanners) override { teamBanners_ = std::move(teamBanners); }
    // Only raises the signal. The selection frame does not change here, so what a press means is
    // left to the subscriber.
    void PressRegistered() { pressed_.Raise(); }
    Engine::GameObject* GetWidgetObject() override { return gameObject(); }
    Engine::Signal<>& BannerPressed() override { return pressed_; }
    void SetBanner(const IBanner& banner) override;
    // The current banner's mark stays as the template has it.
    void ShowCheckMark() override {}
    // With both mark methods empty, SetAsCurrent on the controller changes nothing visible on this
    // widget.
    void HideCheckMark() override {}
    void Select() override;
    void Deselect() override;
    // False until Inject has run with a non-null lookup; a widget created in code has to go
    // through that step first.
    bool HasBanners() const { return teamBanners_ != nullptr; }

private:
    std::shared_ptr<ITeamBanners> teamBanners_;
    Engine::Signal<> pressed_;
};

class IBannerSelectorWidgetController {
public:
    virtual ~IBannerSelectorWidgetController() = default;
    virtual bool IsBannerSelected() const = 0;
    virtual std::shared_ptr<IBanner> GetBanner() const = 0;
    // The signal carries the banner, so one listener attached to many controllers can tell which
    // was chosen without knowing the controller that raised it.
    virtual Engine::Signal<const std::shared_ptr<IBanner>&>& BannerSelected() = 0;
    virtual void Setup() = 0;
    virtual void TearDown() = 0;
    virtual void SelectBanner() = 0;
    virtual void DeselectBanner() = 0;
    virtual void SetAsCurrent() = 0;
    virtual IBannerSelectorWidget* GetWidget() const = 0;
};

class BannerSelectorWidgetController final : public IBannerSelectorWidgetController {
public:
    // The controller shares the banner but does not own the widget. The widget must be non-null
    // and outlive the controller, since SetAsCurrent uses the pointer unchecked.
    BannerSelectorWidgetController(std::shared_ptr<IBanner> banner, IBannerSelectorWidget* widget)
        : banner_(std::move(banner)), widget_(widget) {}
    bool IsBannerSelected() const override { return selected_; }
    std::shared_ptr<IBanner> GetBanner() const override { return banner_; }
    Engine::Signal<const std::shared_ptr<IBanner>&>& BannerSelected() override { return bannerSelected_; }
    void Setup() override;
    // Ends only the press subscription. The banner and the selected flag stay, so GetBanner and
    // IsBannerSelected still answer afterwards.
    void TearDown() override { pressed_.Reset(); }
    void SelectBanner() override;
    void DeselectBanner() override;
    // Being current is separate from being selected: this leaves selected_ as it was.
    void SetAsCurrent() override { widget_->ShowCheckMark(); }
    IBannerSelectorWidget* GetWidget() const override { return widget_; }

private:
    std::shared_ptr<IBanner> banner_;
    IBannerSelectorWidget* widget_;
    bool selected_ = false;
    Engine::Signal<const std::shared_ptr<IBanner>&> bannerSelected_;
    // Declared last and so destroyed first: the press subscription ends while the banner, the flag
    // and the signal above still exist.
    Engine::Subscription pressed_;
};

class IBannerSelectorWidgetControllerFactory {
public:
    virtual ~IBannerSelectorWidgetControllerFactory() = default;
    virtual std::unique_ptr<IBannerSelectorWidgetController>
    CreateBannerSelectorWidgetController(std::shared_ptr<IBanner> banner) = 0;
};

class BannerSelectorWidgetControllerFactory final : public IBannerSelectorWidgetControllerFactory {
public:
    explicit BannerSelectorWidgetControllerFactory(std::shared_ptr<ITeamsAssets> assets)
        : assets_(std::move(assets)) {}
    // The caller owns the returned controller, but not the widget behind it, which GetWidget()
    // hands out as a plain pointer.
    std::unique_ptr<IBannerSelectorWidgetController>
    CreateBannerSelectorWidgetController(std::shared_ptr<IBanner> banner) override;

private:
    std::shared_ptr<ITeamsAssets> assets_;
};

class IBannerSelectorWidgetControllerGroup {
public:
    virtual ~IBannerSelectorWidgetControllerGroup() = default;
    virtual void Setup() = 0;
    virtual void SelectDefaultBanner() = 0;
    virtual void SelectBanner(const std::string& bannerId) = 0;
    virtual void SetCurrentBanner(const std::string& bannerId) = 0;
    virtual void BlackListIds(const std::vector<std::string>& blackListedIds) = 0;
    virtual std::shared_ptr<IBanner> GetSelectedBanner() const = 0;
    virtual std::vector<Engine::GameObject*> GetWidgetsObjects() const = 0;
    virtual void TearDown() = 0;
};

class BannerSelectorWidgetControllerGroup final : public IBannerSelectorWidgetControllerGroup {
public:
    BannerSelectorWidgetControllerGroup(std::shared_ptr<IBannerRepository> repository,
                                        std::shared_ptr<IBannerSelectorWidgetControllerFactory> factory)
        : repository_(std::move(repository)), factory_(std::move(factory)) {}
    void Setup() override;
    // The content's first banner, black-listed or not (then nothing shows selected).
    void SelectDefaultBanner() override;
    void SelectBanner(const std::string& bannerId) override;
    void SetCurrentBanner(const std::string& bannerId) override;
    void BlackListIds(const std::vector<std::string>& blackListedIds) override;
    std::shared_ptr<IBanner> GetSelectedBanner() const override;
    std::vector<Engine::GameObject*> GetWidgetsObjects() const override;
    // Widgets stay: they go with the screen.
    void TearDown() override;
    // Refers to the group's own vector, so the result is valid only while the group lives and its
    // list stays unchanged. The const covers the pointers alone: a caller cannot take a controller
    // out, but can still call SelectBanner on it.
    const std::vector<std::unique_ptr<IBannerSelectorWidgetController>>& Controllers() const {
        return controllers_;
    }

private:
    std::shared_ptr<IBannerRepository> repository_;
    std::shared_ptr<IBannerSelectorWidgetControllerFactory> factory_;
    std::vector<std::unique_ptr<IBannerSelectorWidgetController>> controllers_;
    // Declared after controllers_, so these subscriptions are destroyed before the controllers
    // are. Keep that order when adding fields.
    std::vector<Engine::Subscription> selections_;
};

class IBannerSelectView : public virtual ITeamsClosableView {
public:
    virtual void Show() = 0;
    virtual void Close() = 0;
    virtual Engine::Signal<>& ConfirmPressed() = 0;
    virtual Engine::Signal<>& ClosePressed() = 0;
    virtual void Recreate(IBannerSelectorWidgetControllerGroup& controllerGroup) = 0;
};

class BannerSelectView final : public TeamsGenericView, public IBannerSelectView {
public:
    // The grid the widgets are laid into, left to right then down.
    Engine::Ref<TeamGridWidget> bannerGrid;
    Engine::Ref<Engine::GameObject> confirmButton;
    std::vector<std::string> blackListedBannerIds;

    // Both bases bring these names, and the overrides join them in the TeamsGenericView version.
    // The class name in front is needed: a plain Show() here would call this override again
    // without end.
    void Show() override { TeamsGenericView::Show(); }
    void Close() override { TeamsGenericView::Close(); }
    Engine::Signal<>& Closed() override { return TeamsGenericView::Closed(); }
    void Initialize(std::shared_ptr<CanvasViewPresentation::IViewPresenter> presenter) override {
        TeamsGenericView::Initialize(std::move(presenter));
    }
    Engine::Signal<>& ConfirmPressed() override { return confirm_; }
    Engine::Signal<>& ClosePressed() override { return close_; }
    // These two only raise their signals; neither closes the view nor settles which banner was
    // chosen, so a listener has to do both.
    void ConfirmPressRegistered() { confirm_.Raise(); }
    void ClosePressRegistered() { close_.Raise(); }
    void Recreate(IBannerSelectorWidgetControllerGroup& controllerGroup) override;

private:
    Engine::Signal<> confirm_, close_;
};

class IBannerSelectViewController {
public:
    virtual ~IBannerSelectViewController() = default;
    // The strings and the result holder are taken by value, so they do not depend on the caller's
    // variables lasting while the routine waits. The shared holder lets either side finish first.
    virtual Fibers::Routine ShowAndWaitFordBannerDecision(
        std::string defaultBannerId, std::string currentBannerId,
        std::shared_ptr<Fibers::EnumeratorResult<std::shared_ptr<IBanner>>> result) = 0;
};

// The decision is read on the frame after it was taken; no exit handler closes the screen.
class BannerSelectViewController final : public IBannerSelectViewController {
public:
    BannerSelectViewController(std::shared_ptr<ITeamBaseViewAssets> viewAssets,
                               std::shared_ptr<IBannerSelectorWidgetControllerGroup> controllerGroup)
        : viewAssets_(std::move(viewAssets)), controllerGroup_(std::move(controllerGroup)) {}
    Fibers::Routine ShowAndWaitFordBannerDecision(
        std::string defaultBannerId, std::string currentBannerId,
        std::shared_ptr<Fibers::EnumeratorResult<std::shared_ptr<IBanner>>> result) override;

private:
    std::shared_ptr<ITeamBaseViewAssets> viewAssets_;
    std::shared_ptr<IBannerSelectorWidgetControllerGroup> controllerGroup_;
    // The state of an open picker sits in members, not in locals of the routine, so one controller
    // object can serve only one picker at a time.
    IBannerSelectView* view_ = nullptr;
    // Starts as a Nullbanner, not as a null pointer, so its Id() can be read before anything has
    // been picked.
    std::shared_ptr<IBanner> selected_ = std::make_shared<Nullbanner>();
    bool decisionTaken_ = false;
};

class IBannerSelectionController {
public:
    virtual ~IBannerSelectionController() = default;
    virtual Fibers::Routine
    ShowBannerSelectView(std::string defaultBannerId, std::string currentBannerId,
                         std::shared_ptr<Fibers::EnumeratorResult<std::shared_ptr<IBanner>>> result) = 0;
};

// Holds the parts that the constructors above ask for: the view assets for a
// BannerSelectViewController, and the repository and factory for its controller group.
class BannerSelectionController final : public IBannerSelectionController {
public:
    BannerSelectionController(std::shared_ptr<ITeamBaseViewAssets> viewAssets,
                              std::shared_ptr<IBannerRepository> bannerRepository,
                              std::shared_ptr<IBannerSelectorWidgetControllerFactory> factory)
        : viewAssets_(std::move(viewAssets)), bannerRepository_(std::move(bannerRepository)),
          factory_(std::move(factory)) {}
    Fibers::Routine
    ShowBannerSelectView(std::string defaultBannerId, std::string currentBannerId,
                         std::shared_ptr<Fibers::EnumeratorResult<std::shared_ptr<IBanner>>> result) override;

private:
    std::shared_ptr<ITeamBaseViewAssets> viewAssets_;
    std::shared_ptr<IBannerRepository> bannerRepository_;
    std::shared_ptr<IBannerSelectorWidgetControllerFactory> factory_;
};

} // namespace KorvaneModules::Teams
