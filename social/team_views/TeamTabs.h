#pragma once

#include "platform/engine/core/Component.h"
#include "platform/engine/core/Forward.h"
#include "platform/engine/core/Signal.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/ui/Selectable.h"
#include "social/team_views/ListWidgets.h"
#include "social/team_views/TabSets.h"
#include "social/team_views/TeamsView.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace KorvaneModules::Teams {

class ITeamsAssets;
class ITeamTabsAssets;

class TabSetProvider final : public ITabSetProvider {
public:
    explicit TabSetProvider(std::shared_ptr<ITeamTabsAssets> tabsAssets)
        : tabsAssets_(std::move(tabsAssets)) {}
    ITabSetWidget* InstantiatePlayerPartOfTeamTabSet() override;
    ITabSetWidget* InstantiatePlayerNotPartOfTeamTabSet() override;
    // No template among the teams assets: raises.
    ITabSetWidget* InstantiateTeamsNotUnlockedTabSet() override;

private:
    std::shared_ptr<ITeamTabsAssets> tabsAssets_;
};

// A tab made of a button template and a content template and nothing else: the shipped tabs'
// place until their screens register factories of their own ahead of these (the first wins).
// A template that cannot be made logs an Error and shows nothing.
class TemplateTabFactory final : public ITabFactory {
public:
    TemplateTabFactory(std::string identifier, std::function<ITeamsTabButton*()> button,
                       std::function<ITabContent*()> content, std::shared_ptr<ITeamTabEvents> events)
        : identifier_(std::move(identifier)), button_(std::move(button)), content_(std::move(content)),
          events_(std::move(events)) {}
    bool HasContentForIdentifier(const std::string& identifier) override { return identifier == identifier_; }
    std::unique_ptr<ITabContentController> CreateTabContentController() override;
    std::unique_ptr<ITabButtonController> CreateTabButtonController() override;

private:
    std::string identifier_;
    std::function<ITeamsTabButton*()> button_;
    std::function<ITabContent*()> content_;
    std::shared_ptr<ITeamTabEvents> events_;
};

// The tabs the shipped tab sets list: "JOIN", "SEARCH", "CREATE" and "CHAT".
std::vector<std::shared_ptr<ITabFactory>> ShippedTemplateTabFactories(std::shared_ptr<ITeamsAssets> assets,
                                                                      std::shared_ptr<ITeamTabEvents> events);

// A button that reports every click of any such button to one event, from when it starts.
class GlobalButton final : public Engine::UI::Button {
public:
    GlobalButton() : Button(WithStart{}) {}
    static Engine::Signal<GlobalButton*>& AnyClicked();

protected:
    void Start() override;

private:
    Engine::Subscription click_;
};

// --- Popups next to a pressed list entry ---

class IPopupWidget {
public:
    virtual ~IPopupWidget() = default;
    virtual Engine::Signal<>& HidePressed() = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual void SetParent(Engine::Transform* parent) = 0;
    virtual void SetLayer(int layer) = 0;
    virtual void SetPosition(Engine::Vector3 position) = 0;
};

class PopupWidget : public Engine::ScriptBehaviour, public virtual IPopupWidget {
public:
    Engine::Signal<>& HidePressed() override { return hidePressed_; }
    void HidePopupPressRegistered() { hidePressed_.Raise(); }
    void Show() override;
    void Hide() override;
    // Keeps the world position.
    void SetParent(Engine::Transform* parent) override;
    void SetLayer(int layer) override;
    void SetPosition(Engine::Vector3 position) override;

private:
    Engine::Signal<> hidePressed_;
};

class IPopupWidgetController {
public:
    virtual ~IPopupWidgetController() = default;
    virtual bool IsVisible() const = 0;
    virtual void Setup() = 0;
    virtual void TearDown() = 0;
    virtual void Hide() = 0;
};

void PlacePopupUnder(IPopupWidget& popup, Engine::Transform* parent);
// 100 world units from the entry, against its forward direction.
Engine::Vector3 PopupPositionFor(Engine::Transform* entry);

// A press while the popup is shown only closes it; the list starting to move closes it too. The
// popup is a child of the parent and goes with it.
template <class T> class PopupWidgetControllerBase : public IPopupWidgetController {
public:
    PopupWidgetControllerBase(Engine::Transform* parentTransform,
                              ListWidgetController<T>* listWidgetController)
        : parentTransform_(parentTransform), listWidgetController_(listWidgetController) {}

    bool IsVisible() const override { return visible_; }
    void Hide() override {
        if (popupWidget_) popupWidget_->Hide();
        visible_ = false;
    }
    void Setup() override {
        popupWidget_ = CreateWidget();
        SetPopupWidgetEventHandlers(*popupWidget_);
        PlacePopupUnder(*popupWidget_, parentTransform_);
        Hide();
        hidePressed_ = popupWidget_->HidePressed().Subscribe([this] { Hide(); });
        startedMoving_ = listWidgetController_->StartedMoving().Subscribe([this] { Hide(); });
        entryPressed_ = listWidgetController_->EntryPressed().Subscribe(
            [this](const PressedEntryData<T>& pressed) { OnEntryPressed(pressed); });
    }
    void TearDown() override {
        if (popupWidget_) ClearPopupWidgetEventHandlers(*popupWidget_);
        hidePressed_.Reset();
        startedMoving_.Reset();
        entryPressed_.Reset();
    }
    const std::shared_ptr<T>& TargetEntryData() const { return targetEntryData_; }
    IListEntryWidget<T>* TargetListEntry() const { return targetListEntry_; }

protected:
    virtual IPopupWidget* CreateWidget() = 0;
    virtual void SetPopupWidgetEventHandlers(IPopupWidget& popupWidget) = 0;
    virtual bool CanShowPopupForEntry(const std::shared_ptr<T>& entryData) = 0;
    virtual void OnWidgetShown(IPopupWidget&) {}
    virtual void ClearPopupWidgetEventHandlers(IPopupWidget& popupWidget) = 0;
    IPopupWidget* Widget() const { return popupWidget_; }

private:
    void OnEntryPressed(const PressedEntryData<T>& pressed) {
        if (visible_) {
            Hide();
            return;
        }
        targetEntryData_ = pressed.EntryData;
        targetListEntry_ = pressed.ListEntry;
        if (!CanShowPopupForEntry(targetEntryData_)) return;
        popupWidget_->SetPosition(
            PopupPositionFor(targetListEntry_ ? targetListEntry_->EntryTransform() : nullptr));
        popupWidget_->Show();
        visible_ = true;
        OnWidgetShown(*popupWidget_);
    }

    Engine::Transform* parentTransform_;
    ListWidgetController<T>* listWidgetController_;
    IPopupWidget* popupWidget_ = nullptr;
    std::shared_ptr<T> targetEntryData_;
    IListEntryWidget<T>* targetListEntry_ = nullptr;
    bool visible_ = false;
    Engine::Subscription hidePressed_, startedMoving_, entryPressed_;
};

} // namespace KorvaneModules::Teams
