// The tab framework composed by hand: a tab set template's identifiers and default, factories of
// recording tabs, switching, the shown event, closing and an identifier no factory knows.

#include "social/team_views/TabSets.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Object.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/player/Player.h"

#include <gtest/gtest.h>

namespace TabSetsTest {

using namespace KorvaneModules::Teams;

// Counts are kept under the tab's identifier, and an entry appears with its first event. Comparing
// a whole map therefore also proves that no other tab had that event.
struct Log {
    std::map<std::string, int> instantiated, shown, hidden, destroyed;
    int buttonsMade = 0;
};

// Adds nothing to the base. It exists so that there is a component to put on a content object.
class Content final : public TabContentBase {};

// Builds a button by hand where the game would have a template. The two pivots are its children,
// and which of them is active tells whether the tab is selected.
class Buttons final : public ITabButtonProvider {
public:
    explicit Buttons(std::string name) : name_(std::move(name)) {}
    ITeamsTabButton* InstantiateTabButton() override {
        Engine::GameObject* object = Engine::GameObject::Create(name_);
        auto* button = object->AddComponent<TabButton>();
        button->activePivot = Engine::GameObject::Create("Active", object->transform());
        button->inactivePivot = Engine::GameObject::Create("Inactive", object->transform());
        return button;
    }

private:
    std::string name_;
};

class Button final : public TabButtonController {
public:
    Button(std::string id, Log& log)
        : TabButtonController(std::make_shared<Buttons>(id + "Button")), id_(id), log_(log) {}
    std::string Identifier() const override { return id_; }
    // The base sets up first, so a button whose set-up throws is not counted.
    void Setup() override {
        TabButtonController::Setup();
        ++log_.buttonsMade;
    }

private:
    std::string id_;
    Log& log_;
};

class Tab final : public TabContentControllerBase<ITabContent> {
public:
    // The base is built before the members, so the lambda has copied the identifier by the time it
    // is moved into id_. The content object is made when the lambda is called, not when the tab is
    // built.
    Tab(std::string id, Log& log, std::shared_ptr<ITeamTabEvents> events)
        : TabContentControllerBase(
              [id] { return Engine::GameObject::Create(id + "Content")->AddComponent<Content>(); },
              std::move(events)),
          id_(std::move(id)), log_(log) {}

protected:
    void OnContentInstantiated() override { ++log_.instantiated[id_]; }
    void OnContentWillBeDestroyed() override { ++log_.destroyed[id_]; }
    void OnContentShown() override { ++log_.shown[id_]; }
    void OnContentHidden() override { ++log_.hidden[id_]; }
    std::string GetIdentifier() const override { return id_; }

private:
    std::string id_;
    Log& log_;
};

// The tag is added to the content's identifier but not to the button's, so two factories for one
// identifier can be told apart in the log.
class Factory final : public ITabFactory {
public:
    Factory(std::string id, Log& log, std::shared_ptr<ITeamTabEvents> events, std::string tag = "")
        : id_(std::move(id)), log_(log), events_(std::move(events)), tag_(std::move(tag)) {}
    // Only an exact match counts. The tag plays no part in it.
    bool HasContentForIdentifier(const std::string& identifier) override { return identifier == id_; }
    std::unique_ptr<ITabContentController> CreateTabContentController() override {
        // Counts the content controllers asked for, which shows whether a tab was ever opened.
        ++contents;
        return std::make_unique<Tab>(id_ + tag_, log_, events_);
    }
    std::unique_ptr<ITabButtonController> CreateTabButtonController() override {
        return std::make_unique<Button>(id_, log_);
    }
    int contents = 0;

private:
    std::string id_;
    Log& log_;
    std::shared_ptr<ITeamTabEvents> events_;
    std::string tag_;
};

class TabSetFixture : public ::testing::Test {
protected:
    // The members are already built when this body runs, so the log and the events can be handed
    // out. The four tabs have distinct identifiers, so their order of registration does not
    // matter.
    TabSetFixture() {
        for (const char* id : {"CHAT", "JOIN", "SEARCH", "CREATE"}) {
            factories[id] = std::make_shared<Factory>(id, log, events);
            registry->Register(factories[id]);
        }
        shownSubscription =
            events->TabContentShown().Subscribe([this](const std::string& id) { shownEvents.push_back(id); });
    }
    // A tab set as its template makes it, woken once its data is set.
    TabSetWidget* MakeTabSet(std::vector<std::string> identifiers, std::string defaultIdentifier,
                             bool withButtonsSet = true) {
        Engine::GameObject* object = Engine::GameObject::Create("TabSet");
        // Switched off before the widget is added, which holds back its waking until the fields
        // below are filled in.
        object->SetActive(false);
        auto* widget = object->AddComponent<TabSetWidget>();
        widget->contentIdentifiers = std::move(identifiers);
        widget->defaultContentIdentifiers = std::move(defaultIdentifier);
        widget->contentParent = Engine::GameObject::Create("Content", object->transform());
        if (withButtonsSet) {
            Engine::GameObject* set = Engine::GameObject::Create("Buttons", object->transform());
            auto* buttons = set->AddComponent<TeamButtonsSetWidget>();
            buttons->buttonsLayout = Engine::GameObject::Create("Layout", set->transform());
            widget->buttonsSetWidget = buttons;
        }
        // This wakes the widget. The handler makes the controller here and opens the first tab, so
        // all fields have to be set by now.
        object->SetActive(true);
        return widget;
    }
    // Needs a widget that has a controller, so tests ask ControllerOf first. Each entry is the
    // button's name followed by on or off, read from the active pivot.
    std::vector<std::string> ButtonStates(TabSetWidget* widget) {
        auto* controller = dynamic_cast<TabSetWidgetController*>(handler.ControllerOf(widget));
        std::vector<std::string> states;
        for (const auto& button : controller->Buttons()) {
            auto* view = dynamic_cast<TabButton*>(button->TeamsTabButton());
            states.push_back(view->ButtonName() + (view->activePivot->activeSelf() ? " on" : " off"));
        }
        return states;
    }

    Engine::Player player;
    // Tabs, buttons and factories refer to the log without owning it. Declared before them, it is
    // destroyed after them.
    Log log;
    std::shared_ptr<TeamTabEvents> events = std::make_shared<TeamTabEvents>();
    std::shared_ptr<TabFactoryRegistry> registry = std::make_shared<TabFactoryRegistry>();
    std::map<std::string, std::shared_ptr<Factory>> factories;
    TabSetLifecycleHandler handler{std::make_shared<TabSetWidgetControllersFactory>(registry)};
    std::vector<std::string> shownEvents;
    Engine::Subscription shownSubscription;
};

using TabSetTest = TabSetFixture;

TEST_F(TabSetTest, TheDefaultOrElseTheFirstTabOpensAndButtonsAreNamedByTheirPlace) {
    struct Case {
        const char* what;
        std::string defaultIdentifier;
        std::string opened;
        std::vector<std::string> states;
    };
    // Each name starts with the button's place, counted from 0. CREATE is not among the listed
    // tabs but its factory is registered, so its content opens while neither button is on.
    const Case cases[] = {
        {"the default", "SEARCH", "SEARCH", {"0. 0. JOINButton off", "1. 1. SEARCHButton on"}},
        {"empty default: the first", "", "JOIN", {"0. 0. JOINButton on", "1. 1. SEARCHButton off"}},
        {"a default without a button",
         "CREATE",
         "CREATE",
         {"0. 0. JOINButton off", "1. 1. SEARCHButton off"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share the fixture, so events from the case before would be counted again.
        shownEvents.clear();
        TabSetWidget* widget = MakeTabSet({"JOIN", "SEARCH"}, c.defaultIdentifier);
        ASSERT_NE(handler.ControllerOf(widget), nullptr);
        EXPECT_EQ(ButtonStates(widget), c.states);
        EXPECT_EQ(shownEvents, std::vector<std::string>{c.opened});
        EXPECT_EQ(widget->ContentParent()->childCount(), 1)
            << "the open tab's content sits in the content area";
        widget->Close();
        // Lets the closed tab set be destroyed before the next case makes its own.
        player.Step(1.0 / 60);
    }
}

TEST_F(TabSetTest, ContentIsMadeOnFirstUseAndReShowingTheOpenTabRaisesShownAgain) {
    TabSetWidget* widget = MakeTabSet({"CHAT", "JOIN", "SEARCH"}, "");
    auto* controller = dynamic_cast<TabSetWidgetController*>(handler.ControllerOf(widget));
    // The index is the tab's place in the list given to MakeTabSet: 0 is CHAT, 1 is JOIN and 2 is
    // SEARCH.
    auto press = [&](int i) {
        dynamic_cast<TabButton*>(controller->Buttons()[i]->TeamsTabButton())->PressRegistered();
    };
    press(1);
    press(0);
    press(0); // the open tab again
    EXPECT_EQ(log.instantiated, (std::map<std::string, int>{{"CHAT", 1}, {"JOIN", 1}}));
    // CHAT is shown at the start, again after JOIN, and once more when pressed while open, which
    // makes 3. The last press hides it before showing it, so it is hidden twice: once for JOIN and
    // once for itself.
    EXPECT_EQ(log.shown, (std::map<std::string, int>{{"CHAT", 3}, {"JOIN", 1}}));
    EXPECT_EQ(log.hidden, (std::map<std::string, int>{{"CHAT", 2}, {"JOIN", 1}}));
    EXPECT_EQ(shownEvents, (std::vector<std::string>{"CHAT", "JOIN", "CHAT", "CHAT"}));
    // Content stays after its tab is hidden, so CHAT and JOIN are both still held.
    EXPECT_EQ(controller->ContentCount(), 2u);
    EXPECT_EQ(factories["SEARCH"]->contents, 0) << "never opened, never made";

    // Closing raises WillBeClosed first, tears down once for the event and once more when destroyed.
    bool closing = false;
    auto closingSubscription = widget->WillBeClosed().Subscribe([&] { closing = true; });
    widget->Close();
    EXPECT_TRUE(closing);
    // Checked before any frame has passed: the tear-down belongs to the close call, and it reaches
    // the hidden JOIN as well as the open CHAT.
    EXPECT_EQ(log.destroyed, (std::map<std::string, int>{{"CHAT", 1}, {"JOIN", 1}}));
    player.Step(1.0 / 60);
    EXPECT_EQ(handler.ControllerOf(widget), nullptr);
    EXPECT_EQ(log.destroyed, (std::map<std::string, int>{{"CHAT", 1}, {"JOIN", 1}}))
        << "the second tear-down does nothing";
}

TEST_F(TabSetTest, FirstFactoryWinsAndAnUnknownIdentifierLeavesTheTabSetWithoutAController) {
    // Registered after the fixture's own JOIN factory, so it loses to it and is not asked for
    // content.
    auto late = std::make_shared<Factory>("JOIN", log, events, "-late");
    registry->Register(late);
    // Registering the same factory a second time neither doubles it nor changes its place.
    registry->Register(factories["JOIN"]); // again: kept once
    TabSetWidget* widget = MakeTabSet({"JOIN"}, "");
    EXPECT_EQ(late->contents, 0);
    EXPECT_EQ(factories["JOIN"]->contents, 1);
    widget->Close();
    player.Step(1.0 / 60);

    try {
        // Asking the registry directly throws. The tab set below meets the same failure but does
        // not pass it on to the code that wakes it.
        registry->GetForContentIdentifier("INBOX");
        ADD_FAILURE() << "no factory for the inbox";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "No tab factory supports content with identifier 'INBOX'.");
    }
    // The count runs on from the tab set above, so only the difference is compared. JOIN is set
    // up, INBOX has no factory, and SEARCH behind it is not reached, which makes one more.
    const int before = log.buttonsMade;
    widget = MakeTabSet({"JOIN", "INBOX", "SEARCH"}, "");
    EXPECT_EQ(handler.ControllerOf(widget), nullptr) << "logged, nothing shown";
    EXPECT_EQ(log.buttonsMade, before + 1) << "set-up stopped at the unknown tab";
    widget->Close();
    player.Step(1.0 / 60);
}

} // namespace TabSetsTest
