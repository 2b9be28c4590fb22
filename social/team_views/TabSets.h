/*
 * Declares the parts of a tab set and the contracts between them. A factory claims identifiers and
 * makes two controllers for a tab, one for its button and one for its content; the registry finds
 * the factory, and the tab set's controller joins both to the widget. Presses travel up as signals
 * carrying the identifier, while show, hide and fit calls travel down to the content. Controllers
 * are owned through smart pointers, whereas widgets, buttons and contents are engine objects held
 * by raw pointer and ended with Destroy. A button controller needs Setup before its other calls
 * have any effect.
 */
#pragma once

#include "boot/component_lifecycle/ComponentLifecycleHandler.h"
#include "boot/component_lifecycle/LifecycleBroadcasting.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/Forward.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Signal.h"
#include "platform/engine/ui/Forward.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

// The tabs of the teams view: one button per tab identifier of the tab set's template, content
// made on a tab's first opening and kept until the tab set closes.
namespace KorvaneModules::Teams {

// Identifiers are compared as exact text, case included, so a template's list must spell them just
// as the factories do.
struct TabContentConstants {
    static constexpr const char* OVERVIEW_IDENTIFIER = "OVERVIEW";
    static constexpr const char* ABOUT_IDENTIFIER = "ABOUT";
    static constexpr const char* JOIN_IDENTIFIER = "JOIN";
    static constexpr const char* SEARCH_TAB = "SEARCH";
    static constexpr const char* CREATE_IDENTIFIER = "CREATE";
    static constexpr const char* CHAT_IDENTIFIER = "CHAT";
    static constexpr const char* INBOX_IDENTIFIER = "INBOX";
};

// Held by raw pointer: the button's controller ends it with Destroy and never deletes it.
class ITeamsTabButton {
public:
    virtual ~ITeamsTabButton() = default;
    virtual Engine::Signal<>& Pressed() = 0;
    virtual Engine::Transform* ButtonTransform() = 0;
    virtual std::string ButtonName() const = 0;
    virtual void SetButtonName(const std::string& name) = 0;
    virtual int SortingIndex() const = 0;
    virtual void SetSortingIndex(int index) = 0;
    virtual void SetActive() = 0;
    virtual void SetInactive() = 0;
    virtual void SetParent(Engine::Transform* parent) = 0;
    virtual void Destroy() = 0;
};

class ITabButtonController {
public:
    virtual ~ITabButtonController() = default;
    // Carries the tab's identifier, so one handler can serve all the buttons of a set.
    virtual Engine::Signal<const std::string&>& ButtonPressed() = 0;
    virtual std::string Identifier() const = 0;
    // May be null: before Setup, after TearDown, or when no button could be made.
    virtual ITeamsTabButton* TeamsTabButton() const = 0;
    virtual void Setup() = 0;
    virtual void TearDown() = 0;
    virtual void SetSortingIndex(int index) = 0;
    virtual void SetActive() = 0;
    virtual void SetInactive() = 0;
};

// The tab set's controller keeps one of these for each identifier opened, calls Show and then
// FitContentInElement on every switch to it, and calls TearDownContent once at the end.
class ITabContentController {
public:
    virtual ~ITabContentController() = default;
    virtual void TearDownContent() = 0;
    virtual void Show() = 0;
    virtual void FitContentInElement(Engine::Transform* element) = 0;
    virtual void Hide() = 0;
};

// Neither Create method is told the identifier, so a factory that claims several cannot tell from
// the call which one was asked for.
class ITabFactory {
public:
    virtual ~ITabFactory() = default;
    virtual bool HasContentForIdentifier(const std::string& identifier) = 0;
    virtual std::unique_ptr<ITabContentController> CreateTabContentController() = 0;
    virtual std::unique_ptr<ITabButtonController> CreateTabButtonController() = 0;
};

// The returned reference is to a factory the registry owns, and there is no way to unregister one,
// so it holds for as long as the registry does.
class ITabFactoryRegistry {
public:
    virtual ~ITabFactoryRegistry() = default;
    virtual void Register(std::shared_ptr<ITabFactory> factory) = 0;
    // Throws std::invalid_argument "No tab factory supports content with identifier '…'.".
    virtual ITabFactory& GetForContentIdentifier(const std::string& identifier) = 0;
};

// The first registered factory that claims an identifier wins.
class TabFactoryRegistry final : public ITabFactoryRegistry {
public:
    void Register(std::shared_ptr<ITabFactory> factory) override;
    ITabFactory& GetForContentIdentifier(const std::string& identifier) override;

private:
    // Searched from the front, so registration order is priority: if two factories claim CHAT, the
    // one added first serves it. Entries must not be null, as the search calls each one.
    std::vector<std::shared_ptr<ITabFactory>> factories_;
};

// A relay that separates tabs from their listeners: content controllers report through
// OnTabContentShown, and whoever is interested subscribes to TabContentShown.
class ITeamTabEvents {
public:
    virtual ~ITeamTabEvents() = default;
    virtual Engine::Signal<const std::string&>& TabContentShown() = 0;
    virtual void OnTabContentShown(const std::string& contentIdentifier) = 0;
};

class TeamTabEvents final : public ITeamTabEvents {
public:
    Engine::Signal<const std::string&>& TabContentShown() override { return shown_; }
    void OnTabContentShown(const std::string& contentIdentifier) override { shown_.Raise(contentIdentifier); }

private:
    Engine::Signal<const std::string&> shown_;
};

class ITabSetWidget {
public:
    virtual ~ITabSetWidget() = default;
    virtual Engine::Signal<>& WidgetResized() = 0;
    // Raised while the widget still exists, so handlers can still use it.
    virtual Engine::Signal<>& WillBeClosed() = 0;
    virtual Engine::Transform* ContentParent() const = 0;
    virtual std::vector<std::string> GetContentIdentifiers() const = 0;
    virtual std::string GetDefaultContentIdentifier() const = 0;
    virtual void Close() = 0;
    virtual void SetParent(Engine::Transform* parent) = 0;
    virtual void SetLayer(int layer) = 0;
    virtual void SetSizeBasedOnParent(Engine::Transform* parent) = 0;
    virtual void LayoutButtons(const std::vector<ITeamsTabButton*>& buttons) = 0;
};

class ITabSetWidgetController {
public:
    virtual ~ITabSetWidgetController() = default;
    virtual void Setup() = 0;
    virtual void TearDown() = 0;
};

// Owns the controllers of its buttons and contents but only borrows the widget, which must outlive
// its use here. The pieces have to be released through TearDown, because destroying the controller
// alone would not call theirs.
class TabSetWidgetController final : public ITabSetWidgetController {
public:
    TabSetWidgetController(std::shared_ptr<ITabFactoryRegistry> registry, ITabSetWidget* widget)
        : registry_(std::move(registry)), widget_(widget) {}
    void Setup() override;
    // A second call finds nothing left to tear down.
    void TearDown() override;
    // Null until the first tab opens and again after TearDown.
    ITabContentController* CurrentContent() const { return current_; }
    const std::vector<std::unique_ptr<ITabButtonController>>& Buttons() const { return buttons_; }
    // Counts tabs opened so far, not tabs listed: with five identifiers and two of them visited it
    // is 2.
    std::size_t ContentCount() const { return contents_.size(); }

private:
    // Throws when no factory claims an identifier that has not been opened before; the buttons
    // have changed their look by then.
    void SwitchTab(const std::string& identifier);

    std::shared_ptr<ITabFactoryRegistry> registry_;
    ITabSetWidget* widget_;
    std::map<std::string, std::unique_ptr<ITabContentController>> contents_;
    std::vector<std::unique_ptr<ITabButtonController>> buttons_;
    // Declared after buttons_, so it is destroyed first and no subscription outlives the signal it
    // listens to.
    std::vector<Engine::Subscription> buttonPresses_;
    // Points into contents_ and owns nothing, so it must be cleared whenever the map is.
    ITabContentController* current_ = nullptr;
    Engine::Subscription resized_, closed_;
};

// Makes a separate controller for each widget, while all of them share one registry and so the
// same factories.
class TabSetWidgetControllersFactory {
public:
    explicit TabSetWidgetControllersFactory(std::shared_ptr<ITabFactoryRegistry> registry)
        : registry_(std::move(registry)) {}
    std::unique_ptr<ITabSetWidgetController> CreateTabSetWidgetController(ITabSetWidget* widget) {
        return std::make_unique<TabSetWidgetController>(registry_, widget);
    }

private:
    std::shared_ptr<ITabFactoryRegistry> registry_;
};

class TeamButtonsSetWidget final : public Engine::ScriptBehaviour {
public:
    // The row that becomes the buttons' parent and whose layout is rebuilt once they are in place.
    Engine::Ref<Engine::GameObject> buttonsLayout;
    void LayoutButtons(const std::vector<ITeamsTabButton*>& buttons);
};

class TabSetWidget final : public ComponentLifecycle::ComponentLifecycleBroadcaster, public ITabSetWidget {
public:
    // Holds a single identifier despite the plural; when it is empty the first entry of
    // contentIdentifiers opens.
    std::string defaultContentIdentifiers;
    // The order here is the order of the buttons, and an entry's position becomes its sorting
    // index, starting at 0.
    std::vector<std::string> contentIdentifiers;
    Engine::Ref<Engine::GameObject> contentParent;
    Engine::Ref<Engine::UI::RectTransform> mainRect;
    Engine::Ref<TeamButtonsSetWidget> buttonsSetWidget;

    Engine::Signal<>& WidgetResized() override { return resized_; }
    Engine::Signal<>& WillBeClosed() override { return closed_; }
    Engine::Transform* ContentParent() const override;
    std::vector<std::string> GetContentIdentifiers() const override { return contentIdentifiers; }
    std::string GetDefaultContentIdentifier() const override { return defaultContentIdentifiers; }
    void Close() override;
    void SetParent(Engine::Transform* parent) override;
    void SetLayer(int layer) override;
    void SetSizeBasedOnParent(Engine::Transform* parent) override;
    void LayoutButtons(const std::vector<ITeamsTabButton*>& buttons) override;

private:
    Engine::Signal<> resized_, closed_;
};

class TabButton : public Engine::ScriptBehaviour, public ITeamsTabButton {
public:
    Engine::Ref<Engine::GameObject> activePivot;
    Engine::Ref<Engine::GameObject> inactivePivot;

    // Start of the press path: this signal reaches the button's controller, which raises its own
    // with the identifier, and that one leads to SwitchTab.
    void PressRegistered() { pressed_.Raise(); }
    Engine::Signal<>& Pressed() override { return pressed_; }
    Engine::Transform* ButtonTransform() override { return transform(); }
    std::string ButtonName() const override;
    void SetButtonName(const std::string& name) override;
    int SortingIndex() const override { return sortingIndex_; }
    void SetSortingIndex(int index) override { sortingIndex_ = index; }
    void SetActive() override;
    void SetInactive() override;
    void SetParent(Engine::Transform* parent) override;
    void Destroy() override;

private:
    Engine::Signal<> pressed_;
    int sortingIndex_ = 0;
};

class ITabButtonProvider {
public:
    virtual ~ITabButtonProvider() = default;
    // May return null; the button controller then subscribes to nothing and its later calls do
    // nothing.
    virtual ITeamsTabButton* InstantiateTabButton() = 0;
};

// Each tab returns its identifier and may extend Setup and TearDown, calling these first.
class TabButtonController : public ITabButtonController {
public:
    explicit TabButtonController(std::shared_ptr<ITabButtonProvider> provider)
        : provider_(std::move(provider)) {}
    Engine::Signal<const std::string&>& ButtonPressed() override { return buttonPressed_; }
    ITeamsTabButton* TeamsTabButton() const override { return button_; }
    void Setup() override;
    void TearDown() override;
    void SetSortingIndex(int index) override;
    void SetActive() override;
    void SetInactive() override;

private:
    std::shared_ptr<ITabButtonProvider> provider_;
    // Borrowed from the engine: set by Setup, and cleared by TearDown once the button has been
    // destroyed.
    ITeamsTabButton* button_ = nullptr;
    Engine::Signal<const std::string&> buttonPressed_;
    Engine::Subscription pressed_;
};

class ITabContent {
public:
    virtual ~ITabContent() = default;
    virtual Engine::Transform* ContentTransform() = 0;
    virtual void Destroy() = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual void SetParent(Engine::Transform* parent) = 0;
    virtual void SetLayer(int layer) = 0;
    virtual void SetSizeBasedOnParent() = 0;
};

// The interface is a virtual base, so a content class that also implements an interface derived
// virtually from ITabContent has one shared base instead of two.
class TabContentBase : public Engine::ScriptBehaviour, public virtual ITabContent {
public:
    Engine::Transform* ContentTransform() override { return transform(); }
    void Destroy() override;
    void Show() override;
    void Hide() override;
    void SetParent(Engine::Transform* parent) override;
    void SetLayer(int layer) override;
    void SetSizeBasedOnParent() override;
};

// Content is made on first use, by any operation; a torn-down controller is not used again.
template <class T> class TabContentControllerBase : public ITabContentController {
public:
    using ContentFactory = std::function<T*()>;
    // Both arguments may be empty: without a provider there is never any content, and without
    // events showing a tab is not reported.
    TabContentControllerBase(ContentFactory provider, std::shared_ptr<ITeamTabEvents> events)
        : provider_(std::move(provider)), events_(std::move(events)) {}

    // The hook runs after hiding but before Destroy, so a derived class can still reach its
    // content there to unsubscribe or save state.
    void TearDownContent() override {
        Hide();
        OnContentWillBeDestroyed();
        if (T* content = GetContent()) content->Destroy();
    }
    void Show() override {
        if (T* content = GetContent()) content->Show();
        // The hook and the event follow even when there is no content to show, so neither proves
        // that any exists. The event comes last, when the derived class has finished its own work.
        OnContentShown();
        if (events_) events_->OnTabContentShown(GetIdentifier());
    }
    void FitContentInElement(Engine::Transform* element) override;
    void Hide() override {
        if (T* content = GetContent()) content->Hide();
        OnContentHidden();
    }

protected:
    // Runs after each attempt to make the content, failed ones included. Overrides should read
    // MadeContent here: after a failure GetContent would try again and call this hook again,
    // without end if the provider keeps failing.
    virtual void OnContentInstantiated() = 0;
    virtual void OnContentWillBeDestroyed() = 0;
    virtual void OnContentShown() = 0;
    virtual void OnContentHidden() = 0;
    virtual std::string GetIdentifier() const = 0;
    // Null when the controller was built without events.
    ITeamTabEvents* TeamTabEvents() const { return events_.get(); }

    T* GetContent() {
        // A failed attempt is not remembered, so the next operation tries the provider again and a
        // tab can recover once its content can be made.
        if (!content_) CreateContent();
        return content_;
    }
    // The content made so far, without making it: none while it could not be made.
    T* MadeContent() const { return content_; }

private:
    void CreateContent() {
        content_ = provider_ ? provider_() : nullptr;
        OnContentInstantiated();
    }

    ContentFactory provider_;
    std::shared_ptr<ITeamTabEvents> events_;
    // Not owned: the content is ended by its own Destroy, and this pointer is not cleared
    // afterwards.
    T* content_ = nullptr;
};

// Has to be declared before the template below, because the call there does not depend on T and is
// looked up where the template is defined.
int LayerOf(Engine::Transform* element);

template <class T> void TabContentControllerBase<T>::FitContentInElement(Engine::Transform* element) {
    T* content = GetContent();
    if (!content) return;
    // Parent, layer and size all follow the same element. Parenting comes first, so that the size
    // is then taken from the new parent. A null element detaches the content and puts it on layer
    // 0.
    content->SetParent(element);
    content->SetLayer(LayerOf(element));
    content->SetSizeBasedOnParent();
}

// Gives every tab set that wakes its controller, and tears it down when it goes.
class TabSetLifecycleHandler final : public ComponentLifecycle::ComponentLifecycleHandler<TabSetWidget> {
public:
    explicit TabSetLifecycleHandler(std::shared_ptr<TabSetWidgetControllersFactory> factory)
        : ComponentLifecycleHandler(InitializationTiming::Creation), factory_(std::move(factory)) {}
    // Logs a std::exception from Setup instead of passing it on, so one badly configured tab set
    // does not stop whoever wakes it.
    void InitializeComponent(TabSetWidget* widget) override;
    // Can follow a close that has already torn the controller down; the second TearDown is
    // harmless and the entry is then removed.
    void TeardownComponent(TabSetWidget* widget) override;
    // Null for a widget that was never set up, whose setup failed, or that has been torn down.
    ITabSetWidgetController* ControllerOf(TabSetWidget* widget) const;

private:
    std::shared_ptr<TabSetWidgetControllersFactory> factory_;
    // Owns the controllers. The widget's address serves as the key, so an entry must go when its
    // widget does, or a later widget at the same address would find it.
    std::map<TabSetWidget*, std::unique_ptr<ITabSetWidgetController>> controllers_;
};

} // namespace KorvaneModules::Teams
