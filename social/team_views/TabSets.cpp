/*
 * Runs a tab set from its widget's setup to its closing. The lifecycle handler gives a widget a
 * controller, whose Setup makes the buttons through the factory registry, lays them out and opens
 * the starting tab. A press then goes from the button through its controller to SwitchTab, which
 * swaps the visible content. Opened contents stay in a map between switches, and teardown drops
 * the subscriptions before it destroys the objects they listen to.
 */
#include "social/team_views/TabSets.h"

#include "base/logging/ILogCategory.h"
#include "base/logging/Log.h"
#include "foundation/runtime_tools/GameObjectExtensions.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Object.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/ui/Layout.h"
#include "platform/engine/ui/RectTransform.h"

#include <algorithm>
#include <stdexcept>

namespace KorvaneModules::Teams {

namespace TabSetsHelpers {

class Category : public KorvaneLogging::NamedLogCategory {
public:
    Category() : NamedLogCategory("TeamTabs") {}
    static const Category& Instance() {
        static const Category instance;
        return instance;
    }
};

// The parent is set first because the position and scale that follow are local, measured against
// the new parent.
void PlaceUnder(Engine::Transform& child, Engine::Transform* parent) {
    child.SetParent(parent, false);
    child.SetLocalPosition(Engine::Vector3(0, 0, 0));
    child.SetLocalScale(Engine::Vector3(1, 1, 1));
}

// Anchors on the parent's opposite corners with no extra size make the rectangle as large as its
// parent: under one of 800 by 600 it is 800 by 600. The position is not touched here.
void Fill(Engine::UI::RectTransform& rect) {
    rect.SetAnchorMin({0, 0});
    rect.SetAnchorMax({1, 1});
    rect.SetSizeDelta({0, 0});
}

} // namespace TabSetsHelpers

// A missing element counts as layer 0, so callers can pass a null parent on without a check.
int LayerOf(Engine::Transform* element) {
    return element && element->gameObject() ? element->gameObject()->layer() : 0;
}

void TabFactoryRegistry::Register(std::shared_ptr<ITabFactory> factory) {
    // Compares pointers, so the same factory registered twice is kept once, while two factories
    // that claim the same identifier both stay and their order decides.
    if (std::find(factories_.begin(), factories_.end(), factory) == factories_.end())
        factories_.push_back(std::move(factory));
}

ITabFactory& TabFactoryRegistry::GetForContentIdentifier(const std::string& identifier) {
    for (const auto& factory : factories_)
        if (factory->HasContentForIdentifier(identifier)) return *factory;
    // Setup relies on this throw: the lifecycle handler catches it and takes the half-built tab
    // set down.
    throw std::invalid_argument("No tab factory supports content with identifier '" + identifier + "'.");
}

void TabSetWidgetController::Setup() {
    // Only the open content is refitted on a resize; hidden ones get their size when SwitchTab
    // next shows them.
    resized_ = widget_->WidgetResized().Subscribe([this] {
        if (current_) current_->FitContentInElement(widget_->ContentParent());
    });
    closed_ = widget_->WillBeClosed().Subscribe([this] { TearDown(); });
    buttons_.clear();
    const std::vector<std::string> identifiers = widget_->GetContentIdentifiers();
    for (std::size_t i = 0; i < identifiers.size(); ++i) {
        auto button = registry_->GetForContentIdentifier(identifiers[i]).CreateTabButtonController();
        // Setup has to come before SetSortingIndex, which does nothing until the button exists.
        button->Setup();
        buttonPresses_.push_back(button->ButtonPressed().Subscribe(
            [this](const std::string& identifier) { SwitchTab(identifier); }));
        button->SetSortingIndex(static_cast<int>(i));
        buttons_.push_back(std::move(button));
    }
    // A controller whose provider made no button adds a null here, which the layout skips.
    std::vector<ITeamsTabButton*> views;
    for (const auto& button : buttons_)
        views.push_back(button->TeamsTabButton());
    widget_->LayoutButtons(views);
    std::string open = widget_->GetDefaultContentIdentifier();
    // With no default the first listed tab opens: OVERVIEW for the list OVERVIEW, CHAT. A default
    // that is not in the list can still open if a factory claims it, but then no button is shown
    // active.
    if (open.empty() && !identifiers.empty()) open = identifiers.front();
    SwitchTab(open);
}

void TabSetWidgetController::SwitchTab(const std::string& identifier) {
    // Setting each button from the comparison means the previously active one need not be
    // remembered.
    for (const auto& button : buttons_) {
        if (button->Identifier() == identifier)
            button->SetActive();
        else
            button->SetInactive();
    }
    ITabContentController* next = nullptr;
    // The lookup comes before the old content is hidden, so if the registry throws, that content
    // stays visible and current_ still points at it.
    if (auto found = contents_.find(identifier); found != contents_.end()) {
        next = found->second.get();
    } else {
        ITabFactory& factory = registry_->GetForContentIdentifier(identifier);
        if (factory.HasContentForIdentifier(identifier)) {
            auto made = factory.CreateTabContentController();
            // The raw pointer stays valid after the move, since the map takes over the same
            // object. Opening OVERVIEW, CHAT and OVERVIEW again leaves two entries, not three.
            next = made.get();
            contents_.emplace(identifier, std::move(made));
        }
    }
    // Pressing the tab that is already open hides its content and shows it again through the same
    // controller.
    if (current_) current_->Hide();
    current_ = next;
    if (!current_) return;
    current_->Show();
    // Fitted on each switch, because the element may have been resized while this content was
    // hidden.
    current_->FitContentInElement(widget_->ContentParent());
}

void TabSetWidgetController::TearDown() {
    // Subscriptions go first, so no press, resize or close can call back into this controller
    // while its buttons and contents are being destroyed.
    resized_.Reset();
    closed_.Reset();
    buttonPresses_.clear();
    for (const auto& button : buttons_)
        button->TearDown();
    buttons_.clear();
    for (auto& [identifier, content] : contents_)
        content->TearDownContent();
    contents_.clear();
    // Its controller went with the map; the tab set is not used again.
    current_ = nullptr;
}

// Without a layout object the buttons are left with no parent and nothing is rebuilt.
void TeamButtonsSetWidget::LayoutButtons(const std::vector<ITeamsTabButton*>& buttons) {
    Engine::GameObject* layout = buttonsLayout.get();
    for (ITeamsTabButton* button : buttons) {
        if (!button) continue;
        button->SetParent(layout ? layout->transform() : nullptr);
        button->SetButtonName(std::to_string(button->SortingIndex()) + ". " + button->ButtonName());
    }
    // A layout group on the row places the buttons side by side at once.
    if (auto* rect = layout ? layout->GetComponent<Engine::UI::RectTransform>() : nullptr)
        Engine::UI::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
}

Engine::Transform* TabSetWidget::ContentParent() const {
    Engine::GameObject* parent = contentParent.get();
    return parent ? parent->transform() : nullptr;
}

void TabSetWidget::Close() {
    // Raised before the destruction, so that the controller can tear down its buttons and contents
    // while the widget still exists.
    closed_.Raise();
    Engine::Object::Destroy(gameObject());
}

void TabSetWidget::SetParent(Engine::Transform* parent) {
    TabSetsHelpers::PlaceUnder(*transform(), parent);
}

void TabSetWidget::SetLayer(int layer) {
    ::GameObjectExtensions::SetLayerRecursively(gameObject(), layer);
}

// The argument is ignored: the anchors tie mainRect to whatever parent it really has.
void TabSetWidget::SetSizeBasedOnParent(Engine::Transform*) {
    if (Engine::UI::RectTransform* rect = mainRect.get()) TabSetsHelpers::Fill(*rect);
}

void TabSetWidget::LayoutButtons(const std::vector<ITeamsTabButton*>& buttons) {
    if (TeamButtonsSetWidget* set = buttonsSetWidget.get()) set->LayoutButtons(buttons);
}

std::string TabButton::ButtonName() const {
    return gameObject()->name();
}

void TabButton::SetButtonName(const std::string& name) {
    gameObject()->SetName(name);
}

// The two pivots are opposite looks of one button; a template may lack either, and the other is
// still switched.
void TabButton::SetActive() {
    if (Engine::GameObject* pivot = activePivot.get()) pivot->SetActive(true);
    if (Engine::GameObject* pivot = inactivePivot.get()) pivot->SetActive(false);
}

void TabButton::SetInactive() {
    if (Engine::GameObject* pivot = activePivot.get()) pivot->SetActive(false);
    if (Engine::GameObject* pivot = inactivePivot.get()) pivot->SetActive(true);
}

// Takes the new parent's layer for the button and its children, or layer 0 when there is no
// parent.
void TabButton::SetParent(Engine::Transform* parent) {
    TabSetsHelpers::PlaceUnder(*transform(), parent);
    ::GameObjectExtensions::SetLayerRecursively(gameObject(), LayerOf(parent));
}

void TabButton::Destroy() {
    Engine::Object::Destroy(gameObject());
}

void TabButtonController::Setup() {
    button_ = provider_->InstantiateTabButton();
    // The identifier is a temporary that lives until Raise returns, so a listener that wants to
    // keep it must copy it.
    if (button_) pressed_ = button_->Pressed().Subscribe([this] { buttonPressed_.Raise(Identifier()); });
}

void TabButtonController::TearDown() {
    // The subscription is dropped before the button goes, and the cleared pointer turns a second
    // TearDown and later calls into no-ops.
    pressed_.Reset();
    if (button_) button_->Destroy();
    button_ = nullptr;
}

void TabButtonController::SetSortingIndex(int index) {
    if (!button_) return;
    button_->SetSortingIndex(index);
    // The index is put before the current name, so index 2 turns "Chat" into "2. Chat".
    button_->SetButtonName(std::to_string(index) + ". " + button_->ButtonName());
}

void TabButtonController::SetActive() {
    if (button_) button_->SetActive();
}

void TabButtonController::SetInactive() {
    if (button_) button_->SetInactive();
}

void TabContentBase::Destroy() {
    Engine::Object::Destroy(gameObject());
}

void TabContentBase::Show() {
    gameObject()->SetActive(true);
}

// Deactivates the object without destroying it, so the content is still there for the next Show.
void TabContentBase::Hide() {
    gameObject()->SetActive(false);
}

void TabContentBase::SetParent(Engine::Transform* parent) {
    TabSetsHelpers::PlaceUnder(*transform(), parent);
}

void TabContentBase::SetLayer(int layer) {
    ::GameObjectExtensions::SetLayerRecursively(gameObject(), layer);
}

void TabContentBase::SetSizeBasedOnParent() {
    if (auto* rect = gameObject()->GetComponent<Engine::UI::RectTransform>()) TabSetsHelpers::Fill(*rect);
}

void TabSetLifecycleHandler::InitializeComponent(TabSetWidget* widget) {
    auto controller = factory_->CreateTabSetWidgetController(widget);
    try {
        controller->Setup();
    } catch (const std::exception& error) {
        // The tab set stays without a controller: nothing of it is shown.
        const std::string message = error.what();
        KorvaneLogging::Log::Error(TabSetsHelpers::Category::Instance(), [&] { return message; });
        // Undoes whatever Setup had finished. If the second of two identifiers has no factory, the
        // first button already exists and is subscribed, and it is destroyed here.
        controller->TearDown();
        return;
    }
    // Stored only after Setup succeeds, so ControllerOf gives null for a widget whose setup
    // failed.
    controllers_[widget] = std::move(controller);
}

void TabSetLifecycleHandler::TeardownComponent(TabSetWidget* widget) {
    auto found = controllers_.find(widget);
    // A widget whose setup failed has no entry, and there is nothing left to do for it.
    if (found == controllers_.end()) return;
    found->second->TearDown();
    controllers_.erase(found);
}

ITabSetWidgetController* TabSetLifecycleHandler::ControllerOf(TabSetWidget* widget) const {
    auto found = controllers_.find(widget);
    return found == controllers_.end() ? nullptr : found->second.get();
}

} // namespace KorvaneModules::Teams
