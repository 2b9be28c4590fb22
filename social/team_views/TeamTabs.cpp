/*
 * Turns the assets' button and content creators into tab factories, and supplies the widgets and
 * helpers that show and place popups. Each shipped factory holds deferred creation functions,
 * which it hands to a button controller and a content controller. When one of those functions
 * runs, Made guards it, so a tab that cannot be built yields null and a log entry instead of an
 * exception. Popups are handled apart from the tabs: one helper derives a world position from an
 * entry, another attaches the popup to a parent and matches its layer.
 */
#include "social/team_views/TeamTabs.h"

#include "base/logging/ILogCategory.h"
#include "base/logging/Log.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/ui/RectTransform.h"
#include "social/team_views/TeamsAssets.h"

namespace KorvaneModules::Teams {

namespace {

class Category : public KorvaneLogging::NamedLogCategory {
public:
    Category() : NamedLogCategory("TeamTabs") {}
    // The local static is built on first use, and every log call shares that one instance.
    static const Category& Instance() {
        static const Category instance;
        return instance;
    }
};

// Null has two meanings here: an empty function returns it silently, while a std::exception is
// logged first. A throw of "no prefab" for the content of tab 'chat' logs "The content of the tab
// 'chat' cannot be shown: no prefab". Exceptions of other types still reach the caller.
template <class T> T* Made(const std::function<T*()>& make, const std::string& identifier, const char* what) {
    try {
        return make ? make() : nullptr;
    } catch (const std::exception& failure) {
        const std::string reason = failure.what();
        // The message builder captures locals by reference, so it must run before this block ends.
        KorvaneLogging::Log::Error(Category::Instance(), [&] {
            return "The " + std::string(what) + " of the tab '" + identifier + "' cannot be shown: " + reason;
        });
        return nullptr;
    }
}

// Owns copies of the function and identifier, so it does not depend on the factory that made it
// staying alive.
class FunctionTabButtonProvider final : public ITabButtonProvider {
public:
    FunctionTabButtonProvider(std::function<ITeamsTabButton*()> make, std::string identifier)
        : make_(std::move(make)), identifier_(std::move(identifier)) {}
    ITeamsTabButton* InstantiateTabButton() override { return Made(make_, identifier_, "button"); }

private:
    std::function<ITeamsTabButton*()> make_;
    std::string identifier_;
};

class TemplateTabButtonController final : public TabButtonController {
public:
    TemplateTabButtonController(std::shared_ptr<ITabButtonProvider> provider, std::string identifier)
        : TabButtonController(std::move(provider)), identifier_(std::move(identifier)) {}
    std::string Identifier() const override { return identifier_; }

private:
    std::string identifier_;
};

class TemplateTabContentController final : public TabContentControllerBase<ITabContent> {
public:
    TemplateTabContentController(ContentFactory factory, std::shared_ptr<ITeamTabEvents> events,
                                 std::string identifier)
        : TabContentControllerBase(std::move(factory), std::move(events)),
          identifier_(std::move(identifier)) {}

protected:
    // The four hooks are empty because this controller adds only an identifier to the base's
    // handling of content.
    void OnContentInstantiated() override {}
    void OnContentWillBeDestroyed() override {}
    void OnContentShown() override {}
    void OnContentHidden() override {}
    std::string GetIdentifier() const override { return identifier_; }

private:
    std::string identifier_;
};

} // namespace

// The three tab sets come straight from the assets without Made, so an exception thrown there
// reaches the caller.
ITabSetWidget* TabSetProvider::InstantiatePlayerPartOfTeamTabSet() {
    return tabsAssets_->CreatePlayerPartOfTeamTabSet();
}

ITabSetWidget* TabSetProvider::InstantiatePlayerNotPartOfTeamTabSet() {
    return tabsAssets_->CreatePlayerNotPartOfTeamTabSet();
}

ITabSetWidget* TabSetProvider::InstantiateTeamsNotUnlockedTabSet() {
    return tabsAssets_->CreateTeamsNotUnlockedTabSet();
}

std::unique_ptr<ITabContentController> TemplateTabFactory::CreateTabContentController() {
    // Copied into locals so that the lambda captures values and not the factory itself; content
    // may be requested after the factory is gone.
    auto make = content_;
    auto identifier = identifier_;
    return std::make_unique<TemplateTabContentController>(
        [make, identifier] { return Made(make, identifier, "content"); }, events_, identifier_);
}

std::unique_ptr<ITabButtonController> TemplateTabFactory::CreateTabButtonController() {
    return std::make_unique<TemplateTabButtonController>(
        std::make_shared<FunctionTabButtonProvider>(button_, identifier_), identifier_);
}

// Nothing is created here; each button or content is made when its controller asks. The list order
// is join, search, create, chat, inbox. Every stored function shares ownership of the assets and
// dereferences them when called, so assets must not be null.
std::vector<std::shared_ptr<ITabFactory>>
ShippedTemplateTabFactories(std::shared_ptr<ITeamsAssets> assets, std::shared_ptr<ITeamTabEvents> events) {
    // The factories live with the composition, as the facade does.
    auto keep = [assets](auto make) { return [assets, make] { return make(*assets); }; };
    return {
        std::make_shared<TemplateTabFactory>(TabContentConstants::JOIN_IDENTIFIER,
                                             keep([](ITeamsAssets& s) { return s.CreateJoinTabButton(); }),
                                             keep([](ITeamsAssets& s) { return s.CreateJoinTabContent(); }),
                                             events),
        std::make_shared<TemplateTabFactory>(
            TabContentConstants::SEARCH_TAB, keep([](ITeamsAssets& s) { return s.CreateSearchTabButton(); }),
            keep([](ITeamsAssets& s) { return s.CreateSearchTabContent(); }), events),
        std::make_shared<TemplateTabFactory>(
            TabContentConstants::CREATE_IDENTIFIER,
            keep([](ITeamsAssets& s) { return s.CreateTeamCreationTabButton(); }),
            keep([](ITeamsAssets& s) { return s.CreateTeamCreationTabContent(); }), events),
        std::make_shared<TemplateTabFactory>(TabContentConstants::CHAT_IDENTIFIER,
                                             keep([](ITeamsAssets& s) { return s.CreateChatTabButton(); }),
                                             keep([](ITeamsAssets& s) { return s.CreateChatTabContent(); }),
                                             events),
        std::make_shared<TemplateTabFactory>(TabContentConstants::INBOX_IDENTIFIER,
                                             keep([](ITeamsAssets& s) { return s.CreateInboxTabButton(); }),
                                             keep([](ITeamsAssets& s) { return s.CreateInboxTabContent(); }),
                                             events),
    };
}

// One signal serves all buttons, and a listener may subscribe before any button has started.
Engine::Signal<GlobalButton*>& GlobalButton::AnyClicked() {
    static Engine::Signal<GlobalButton*> anyClicked;
    return anyClicked;
}

void GlobalButton::Start() {
    Button::Start();
    // Forwards this button's own click to the shared signal, passing the button so listeners can
    // tell which one was pressed. The lambda holds a raw this, so the subscription must not
    // outlive the button.
    click_ = onClick().AddListener([this] { AnyClicked().Raise(this); });
}

void PopupWidget::Show() {
    gameObject()->SetActive(true);
}

void PopupWidget::Hide() {
    gameObject()->SetActive(false);
}

void PopupWidget::SetParent(Engine::Transform* parent) {
    transform()->SetParent(parent, true);
}

// Sets the layer on the popup and then on all its descendants, depth first. A popup with two
// children, one of which has a child, gets four updates.
void PopupWidget::SetLayer(int layer) {
    // A named std::function lets the lambda call itself, which a plain auto lambda cannot do by
    // its own name.
    std::function<void(Engine::GameObject&)> apply = [&](Engine::GameObject& object) {
        object.SetLayer(layer);
        for (int i = 0; i < object.transform()->childCount(); ++i)
            apply(*object.transform()->GetChild(i)->gameObject());
    };
    apply(*gameObject());
}

// Takes a world position. Without a layout rectangle or a parent it is applied directly; otherwise
// it becomes a shift of the anchored position, worked out against the parent held at the time of
// the call.
void PopupWidget::SetPosition(Engine::Vector3 position) {
    Engine::Transform* t = transform();
    auto* rect = gameObject()->GetComponent<Engine::UI::RectTransform>();
    if (rect == nullptr || t->parent() == nullptr) {
        t->SetPosition(position);
        return;
    }
    // A layout rectangle takes its place from its anchored position on every sync: the place goes
    // there, or the popup snaps back to its anchors.
    rect->SyncUp();
    // Both points are in the parent's space, so their difference can be added to the anchored
    // position. With wanted (120, 40), now (100, 50) and an anchored position of (10, 0), the
    // result is (30, -10). Only x and y are carried over.
    const Engine::Vector3 wanted = t->parent()->InverseTransformPoint(position);
    const Engine::Vector3 now = t->localPosition();
    rect->SetAnchoredPosition(rect->anchoredPosition() + Engine::Vector2(wanted.x - now.x, wanted.y - now.y));
}

// The popup takes its parent's layer, or layer 0 when there is no parent.
void PlacePopupUnder(IPopupWidget& popup, Engine::Transform* parent) {
    popup.SetParent(parent);
    popup.SetLayer(parent && parent->gameObject() ? parent->gameObject()->layer() : 0);
}

// Gives a point 100 units behind the entry along its forward axis: an entry at (10, 20, 0) facing
// (0, 0, 1) gives (10, 20, -100). A null entry gives the origin.
Engine::Vector3 PopupPositionFor(Engine::Transform* entry) {
    if (!entry) return Engine::Vector3(0, 0, 0);
    // A row's place is its layout's: brought up to date before it is read.
    if (auto* rect = entry->gameObject()->GetComponent<Engine::UI::RectTransform>()) rect->SyncUp();
    return entry->position() - entry->forward() * 100.0f;
}

} // namespace KorvaneModules::Teams
