// The teams access table, the view state, and the generic lists of the team screens composed by
// hand: reuse across data lists, presses, emphasis, tear-down and the scrolling list widget.

#include "foundation/configuration/ConfigurationInterfaces.h"
#include "foundation/lifecycle/IApplicationLifeCycleEvents.h"
#include "levels/abstractions/LevelSession.h"
#include "levels/main_progression/MainLevelsProgression.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Object.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/player/Player.h"
#include "platform/engine/ui/Layout.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/ScrollRect.h"
#include "social/team_views/ListWidgets.h"
#include "social/team_views/TeamsAccess.h"
#include "social/teams/TeamRecords.h"

#include <gtest/gtest.h>
#include <map>

namespace TeamListsAndAccessTest {

using namespace KorvaneModules::Teams;
namespace Configuration = KorvaneModules::Configuration;

// This one object plays both the factory and the getter. GetRepositoryGetter hands out
// shared_from_this(), so a Config must already be owned by a shared_ptr; on a stack object the
// call would throw std::bad_weak_ptr.
class Config final : public Configuration::IConfigurationGetterFactory,
                     public Configuration::IConfigurationRepositoryGetter,
                     public std::enable_shared_from_this<Config> {
public:
    std::shared_ptr<TeamConfig> teams = std::make_shared<TeamConfig>();
    std::shared_ptr<Configuration::IConfigurationRepositoryGetter> GetRepositoryGetter() override {
        return shared_from_this();
    }
    // Reads the teams pointer afresh at each call, so a test publishes a new configuration simply
    // by replacing that pointer. Any type other than TeamConfig gets null.
    std::shared_ptr<void> GetConfigOfType(std::type_index type) override {
        return type == typeid(TeamConfig) ? teams : nullptr;
    }
};

class Progression final : public KorvaneModules::MainLevelsProgression::IMainLevelsProgression {
public:
    std::int32_t level = 1;
    // Counts calls of CurrentLevelNumber only; CurrentLevelIndex answers without being counted.
    int reads = 0;
    std::function<void()>& ProgressionChanged() override { return changed_; }
    std::int32_t CurrentLevelIndex() override { return level - 1; }
    std::int32_t CurrentLevelNumber() override {
        ++reads;
        return level;
    }
    bool CompletedAllAvailableLevels() override { return false; }
    std::int32_t NumAvailableLevels() override { return 1000; }

private:
    std::function<void()> changed_;
};

class Assets final : public ITeamsAssetsAvailability {
public:
    bool available = true;
    int asked = 0;
    bool AreAssetsAvailable() override {
        ++asked;
        return available;
    }
};

// The order of the checks is proven through the counters of the fakes: a check that is reached
// leaves a trace in asked or reads, and one that an earlier refusal cuts off leaves zero.
TEST(TeamsAccessStateTest, EnabledThenAssetsThenLevel) {
    struct Case {
        const char* what;
        bool enabled, assets;
        int available, unlocked, level;
        bool isAvailable, isUnlocked;
        bool assetsAsked, levelRead;
        // The level the locked teams tab names.
        int opensAt;
    };
    // With available 10 and unlocked 5, level 7 has passed the unlock level but not the available
    // one, so teams stay locked and 10 is named. Missing assets do not hide that level: at 9 it is
    // still 10, while at 99 there is no level left to reach and the answer is 0. Switched off
    // gives 0 at either level.
    const Case cases[] = {
        {"switched off", false, true, 10, 20, 99, false, false, false, false, 0},
        {"switched off, below available", false, true, 10, 20, 9, false, false, false, false, 0},
        {"no assets", true, false, 10, 20, 99, false, false, true, false, 0},
        {"no assets, below available", true, false, 10, 20, 9, false, false, true, false, 10},
        {"below available", true, true, 10, 20, 9, false, false, true, true, 10},
        {"at available", true, true, 10, 20, 10, true, false, true, true, 0},
        {"at unlocked", true, true, 10, 20, 20, true, true, true, true, 0},
        {"unlock below available", true, true, 10, 5, 10, true, true, true, true, 0},
        {"unlock below available, below both", true, true, 10, 5, 7, false, false, true, true, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto config = std::make_shared<Config>();
        config->teams->Enabled = c.enabled;
        config->teams->AvailableLevel = c.available;
        config->teams->UnlockedLevel = c.unlocked;
        auto progression = std::make_shared<Progression>();
        progression->level = c.level;
        auto assets = std::make_shared<Assets>();
        assets->available = c.assets;
        TeamsAccessState access(config, progression, assets);
        // IsAvailable has to be the first question, and both counters are compared before the next
        // one. The later questions may consult the same fakes, which would blur what IsAvailable
        // alone touched.
        EXPECT_EQ(access.IsAvailable(), c.isAvailable);
        EXPECT_EQ(assets->asked > 0, c.assetsAsked);
        EXPECT_EQ(progression->reads > 0, c.levelRead);
        EXPECT_EQ(access.IsUnlocked(), c.isUnlocked);
        EXPECT_EQ(access.UnlockLevel(), c.unlocked) << "as configured, also when switched off";
        EXPECT_EQ(access.LevelThatOpensTeams(), c.opensAt);
    }
}

TEST(TeamsAccessStateTest, AConfigurationUpdateCountsAtTheNextQuestionAndTheViewStateAlwaysRaises) {
    auto config = std::make_shared<Config>();
    config->teams->Enabled = true;
    config->teams->UnlockedLevel = 30;
    auto progression = std::make_shared<Progression>();
    progression->level = 12;
    TeamsAccessState access(config, progression, std::make_shared<Assets>());
    EXPECT_FALSE(access.IsUnlocked());
    // The update swaps in a copy and changes only that copy. An access state that held on to the
    // first TeamConfig would still compare level 12 with 30 and answer false below.
    config->teams = std::make_shared<TeamConfig>(*config->teams);
    config->teams->UnlockedLevel = 12;
    EXPECT_TRUE(access.IsUnlocked());

    TeamViewState state;
    state.SetOpen(); // no subscriber yet
    int raised = 0;
    auto counting = state.StateChanged().Subscribe([&] { ++raised; });
    state.SetOpen();
    state.SetOpen();
    EXPECT_TRUE(state.IsOpen());
    state.SetClosed();
    state.SetClosed();
    EXPECT_FALSE(state.IsOpen());
    // Two opens and two closes after subscribing make 4, although only one of them changes the
    // state. The SetOpen before the subscription is not counted.
    EXPECT_EQ(raised, 4);
}

// Teams and members match by id; inbox-like items only by identity.
struct Team {
    std::string id;
    std::string name;
    // InboxLike has no such method, and that is what separates the two kinds of item in these
    // tests: equal ids join different Team objects, while equal texts join nothing.
    std::string Id() const { return id; }
};
struct InboxLike {
    std::string text;
};

// Counts are kept outside the entries because they must outlive them. All entries share these
// maps, so SetUp has to clear them or one test would see the counts of another.
std::map<std::string, int> initialized, destroyedEntries;

template <class T> class Entry final : public ListEntryWidgetBase<T> {
public:
    void Initialize(const std::shared_ptr<T>& data) override {
        ++initialized[Key(data)];
        shown = data;
    }
    // Replaces shown as well as the index, so a reused entry is afterwards read, and counted at
    // its destruction, under its latest data object. The index remains -1 until the first update.
    void UpdateEntry(const std::shared_ptr<T>& data, int listIndex) override {
        shown = data;
        index = listIndex;
        ++updates;
    }
    void Emphasize() override { emphasized = true; }
    void DeEmphasize() override { emphasized = false; }
    void Press() { this->OnEntryPressed(); }
    // The choice is made at compile time because the branches name different fields; an ordinary
    // if would not compile for either type.
    static std::string Key(const std::shared_ptr<T>& data) {
        if constexpr (std::is_same_v<T, Team>)
            return data->id;
        else
            return data->text;
    }

    std::shared_ptr<T> shown;
    int index = -1;
    int updates = 0;
    bool emphasized = false;

protected:
    // An entry destroyed before it received data is counted under "?", which makes it show up as a
    // surplus key when a test compares the whole map.
    void OnDestroy() override { ++destroyedEntries[shown ? Key(shown) : "?"]; }
};

template <class T> class Provider final : public IListEntryProvider<T> {
public:
    // The entry is created without a parent. Shown() looks only below the vertical group, so an
    // entry counts as listed only once the list has placed it there.
    IListEntryWidget<T>* InstantiateListEntry(const std::shared_ptr<T>&) override {
        return Engine::GameObject::Create("Entry")->template AddComponent<Entry<T>>();
    }
};

// Refuses items named "refused".
template <class T> class Factory final : public IListEntryWidgetControllerFactory<T> {
public:
    // The refusal comes before the counter, so made holds the controllers really handed out. They
    // all share one provider.
    std::shared_ptr<ListEntryWidgetController<T>>
    CreateListEntryController(const std::shared_ptr<T>& data) override {
        if (Entry<T>::Key(data) == "refused") return nullptr;
        ++made;
        return std::make_shared<ListEntryWidgetController<T>>(provider);
    }
    std::shared_ptr<Provider<T>> provider = std::make_shared<Provider<T>>();
    int made = 0;
};

class ListFixture : public ::testing::Test {
protected:
    // Builds the smallest tree the list widget works with: a group for the entries and one pivot
    // each for the empty and the loading state. The placeholder stands for content left in a
    // template, which the list must clear away itself.
    void SetUp() override {
        initialized.clear();
        destroyedEntries.clear();
        Engine::GameObject* root = Engine::GameObject::Create("List");
        root->AddComponent<Engine::UI::RectTransform>();
        widget = root->AddComponent<TeamListWidget>();
        Engine::GameObject* group = Engine::GameObject::Create("Group", root->transform());
        widget->verticalGroup = group->AddComponent<Engine::UI::RectTransform>();
        widget->noEntriesPivot = Engine::GameObject::Create("NoEntries", root->transform());
        widget->loadingPivot = Engine::GameObject::Create("Loading", root->transform());
        Engine::GameObject::Create("Placeholder", group->transform());
        player.Step(1.0 / 60);
    }
    // Follows the child order of the group, so the result is the order on screen and not the order
    // of creation. A child without an Entry still takes up a place, so a leftover placeholder
    // would spoil the size checks.
    template <class T> std::vector<Entry<T>*> Shown() {
        std::vector<Entry<T>*> entries;
        Engine::Transform* group = widget->verticalGroup.get()->transform();
        for (int i = 0; i < group->childCount(); ++i)
            entries.push_back(group->GetChild(i)->gameObject()->template GetComponent<Entry<T>>());
        return entries;
    }
    // Each call makes a new object, so two calls with the same id give items that are equal by id
    // but not by identity. Without a name the id serves as the name.
    static std::shared_ptr<Team> T(const std::string& id, const std::string& name = "") {
        return std::make_shared<Team>(Team{id, name.empty() ? id : name});
    }

    Engine::Player player;
    TeamListWidget* widget = nullptr;
};

using ListWidgetsTest = ListFixture;

TEST_F(ListWidgetsTest, NewDataReusesEntriesByIdAndDestroysOnlyThoseGone) {
    auto factory = std::make_shared<Factory<Team>>();
    // The list owns the repository, while the factory stays shared with the test so that its
    // counter can be read throughout.
    ListWidgetController<Team> list(widget, std::make_unique<ListEntryControllerRepository<Team>>(factory));
    list.ShowLoading();
    EXPECT_TRUE(widget->loadingPivot->activeSelf());
    // Five items go in and three come out. Their indices must be 0, 1 and 2; counting the skipped
    // null and refused items would give 0, 3 and 4.
    list.ApplyNewListData({T("a"), nullptr, T("refused"), T("b"), T("c")});
    list.ShowList();
    EXPECT_FALSE(widget->loadingPivot->activeSelf());
    EXPECT_FALSE(widget->noEntriesPivot->activeSelf());
    player.Step(1.0 / 60);
    auto first = Shown<Team>();
    ASSERT_EQ(first.size(), 3u)
        << "the template's placeholder is gone; absent and refused items are left out";
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(first[i]->index, i) << "indices stay contiguous";

    struct Step {
        const char* what;
        std::vector<std::shared_ptr<Team>> data;
        std::vector<std::string> order;
        int made; // new controllers in all
        // Running total like made, not the change of one step. That is why b appears again in the
        // last row.
        std::map<std::string, int> destroyed;
    };
    auto freshC = T("c", "Crew renamed");
    // The steps build on each other and cannot be reordered. In the third, the list goes from c,
    // a, b to c, d, a: c and a are reused, d raises made from 3 to 4, and b is destroyed.
    const Step steps[] = {
        {"same data again", {T("a"), T("b"), T("c")}, {"a", "b", "c"}, 3, {}},
        {"reordered, fresh objects", {freshC, T("a"), T("b")}, {"c", "a", "b"}, 3, {}},
        {"one gone, one new", {T("c"), T("d"), T("a")}, {"c", "d", "a"}, 4, {{"b", 1}}},
        {"empty", {}, {}, 4, {{"b", 1}, {"c", 1}, {"d", 1}, {"a", 1}}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        list.ShowLoading();
        list.ApplyNewListData(step.data);
        list.ShowList();
        // A frame passes before anything is counted, so that destruction put off to the end of a
        // frame is included.
        player.Step(1.0 / 60);
        std::vector<std::string> order;
        auto shown = Shown<Team>();
        for (std::size_t i = 0; i < shown.size(); ++i) {
            order.push_back(shown[i]->shown->id);
            EXPECT_EQ(shown[i]->index, static_cast<int>(i));
            EXPECT_EQ(initialized[shown[i]->shown->id], 1) << "a reused entry is never initialized again";
        }
        EXPECT_EQ(order, step.order);
        EXPECT_EQ(factory->made, step.made);
        EXPECT_EQ(destroyedEntries, step.destroyed);
        // The size is tested first because the last step has no data, and data[0] of an empty
        // vector is undefined. Only the reordering step holds freshC itself.
        if (step.data.size() == 3 && step.data[0] == freshC)
            EXPECT_EQ(shown[0]->shown, freshC) << "the entry shows the fresh object";
    }
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_TRUE(widget->noEntriesPivot->activeSelf()) << "an empty list shows its no-entries pivot";
    list.TearDown();
}

TEST_F(ListWidgetsTest, PressesEmphasisAndTearDown) {
    auto factory = std::make_shared<Factory<Team>>();
    ListWidgetController<Team> list(widget, std::make_unique<ListEntryControllerRepository<Team>>(factory));
    list.ApplyNewListData({T("a"), T("b")});
    // Same id, other object and other name. The press is recorded by name because the id could not
    // tell whether the entry still delivers the item it was created with.
    auto fresh = T("b", "Bee");
    list.ApplyNewListData({T("a"), fresh});
    std::vector<std::string> pressed;
    auto presses = list.EntryPressed().Subscribe([&](const PressedEntryData<Team>& data) {
        pressed.push_back(data.EntryData->name);
        EXPECT_NE(data.ListEntry, nullptr);
    });
    auto shown = Shown<Team>();
    ASSERT_EQ(shown.size(), 2u);
    shown[1]->Press();
    EXPECT_EQ(pressed, std::vector<std::string>{"Bee"}) << "the current data item, after the update";

    // The argument is a new object that was never in the list, so the entry can only be found by
    // its id.
    list.EmphasizeEntry(T("b"));
    EXPECT_FALSE(shown[0]->emphasized);
    EXPECT_TRUE(shown[1]->emphasized);
    list.EmphasizeEntry(T("zz"));
    EXPECT_FALSE(shown[1]->emphasized) << "no match de-emphasizes all";
    EXPECT_NE(list.GetEntryControllerForObject(T("a")), nullptr);
    EXPECT_EQ(list.GetEntryControllerForObject(T("zz")), nullptr);

    int moved = 0;
    auto moving = list.StartedMoving().Subscribe([&] { ++moved; });
    widget->StartedMoving().Raise();
    EXPECT_EQ(moved, 1);
    list.TearDown();
    // Pressing must come before the next frame. The pointers in shown are raw, and after that step
    // both entries have been destroyed, as the last check confirms.
    shown[0]->Press();
    widget->StartedMoving().Raise();
    EXPECT_EQ(pressed.size(), 1u) << "after tear-down presses reach nobody";
    EXPECT_EQ(moved, 1) << "and movement is no longer relayed";
    player.Step(1.0 / 60);
    EXPECT_EQ(destroyedEntries.size(), 2u);
}

TEST_F(ListWidgetsTest, ItemsWithoutAnIdMatchOnlyThemselves) {
    auto factory = std::make_shared<Factory<InboxLike>>();
    ListWidgetController<InboxLike> list(widget,
                                         std::make_unique<ListEntryControllerRepository<InboxLike>>(factory));
    auto kept = std::make_shared<InboxLike>(InboxLike{"kept"});
    // The second call repeats kept but brings another object with the text "life". That makes
    // three controllers: kept, the first life and the second. Only the first life is destroyed;
    // kept is missing from the map because it survived.
    list.ApplyNewListData({kept, std::make_shared<InboxLike>(InboxLike{"life"})});
    list.ApplyNewListData({kept, std::make_shared<InboxLike>(InboxLike{"life"})});
    player.Step(1.0 / 60);
    EXPECT_EQ(factory->made, 3) << "a new object of the same message gets a new entry";
    EXPECT_EQ(destroyedEntries, (std::map<std::string, int>{{"life", 1}}));
    list.TearDown();
}

TEST_F(ListWidgetsTest, TheListIsHeldAtTheBottomAndMovesAboveASmallVelocity) {
    // A viewport of 100 by 100 over content four times as tall.
    widget->gameObject()->GetComponent<Engine::UI::RectTransform>()->SetSizeDelta({100, 100});
    Engine::UI::RectTransform* content = widget->verticalGroup.get();
    // Anchored and pivoted at the top edge, the content takes its width from its parent and
    // extends downwards, 300 units beyond the viewport. Without that overflow there would be
    // nothing to scroll.
    content->SetAnchorMin({0, 1});
    content->SetAnchorMax({1, 1});
    content->SetPivot({0.5f, 1});
    content->SetSizeDelta({0, 400});
    auto* scroll = widget->gameObject()->AddComponent<Engine::UI::ScrollRect>();
    scroll->SetContent(content);
    scroll->SetHorizontal(false);
    widget->scrollRect = scroll;
    widget->maxDurationMovingToBottom = 0.1f;
    scroll->SetVelocity({0, 0.05f});
    EXPECT_FALSE(widget->IsMoving());
    // Each component is below the 0.05 that just counted as standing still, but together they have
    // a length of about 0.057. Testing the components one by one would miss this movement.
    scroll->SetVelocity({0.04f, 0.04f});
    EXPECT_TRUE(widget->IsMoving()) << "the length counts";
    widget->JumpToTarget({0, 1});
    EXPECT_FALSE(widget->IsAtBottom());
    widget->JumpToBottom();
    // This asks for the top, the same target that was not the bottom before JumpToBottom. The
    // answer now differs only because the hold is running.
    widget->JumpToTarget({0, 1}); // content moving under the hold
    EXPECT_TRUE(widget->IsAtBottom()) << "the hold counts as the bottom";
    // Twenty frames last about 0.33 seconds, well past the hold of 0.1, so the next check sees the
    // position the hold left behind rather than the hold itself.
    for (int i = 0; i < 20; ++i)
        player.Step(1.0 / 60);
    EXPECT_TRUE(widget->IsAtBottom());
    widget->JumpToTarget({0, 0.5f});
    EXPECT_FALSE(widget->IsAtBottom()) << "the hold has ended";
}

class LifeCycle final : public KorvaneModules::ApplicationLifeCycle::IApplicationLifeCycleEvents {
public:
    Engine::Signal<>& ApplicationWillEnterForeground() override { return foreground; }
    Engine::Signal<>& BootCompleted() override { return boot; }
    void BootWasCompleted() override { boot.Raise(); }
    bool DidCompleteBootstrappingPreviousSession() override { return true; }
    Engine::Signal<> foreground, boot;
};

// Counts only IsAvailable and always answers no, so each count is one occasion on which the
// starter asked.
class CountingAccess final : public ITeamsAccessState {
public:
    int asked = 0;
    bool IsAvailable() override {
        ++asked;
        return false;
    }
    bool IsUnlocked() override { return false; }
    std::int32_t UnlockLevel() override { return 0; }
    std::int32_t LevelThatOpensTeams() override { return 0; }
};

TEST(TeamGridWidgetTest, HoldsExactlyTheGivenElementsInOrderOnTheGridsLayer) {
    Engine::Player player;
    Engine::GameObject* root = Engine::GameObject::Create("Grid");
    root->AddComponent<Engine::UI::RectTransform>();
    root->SetLayer(5);
    auto* grid = root->AddComponent<TeamGridWidget>();
    grid->gridGroup = root->AddComponent<Engine::UI::GridLayoutGroup>();
    // A Ref reads as null once its object is destroyed, which a raw pointer could not show.
    Engine::Ref<Engine::GameObject> placeholder(Engine::GameObject::Create("Placeholder", root->transform()));

    std::vector<Engine::Transform*> elements;
    for (const char* name : {"b", "a", "c"}) {
        Engine::GameObject* element = Engine::GameObject::Create(name);
        element->AddComponent<Engine::UI::RectTransform>();
        Engine::GameObject::Create("Icon", element->transform());
        // Scale 3 and a layer not set to 5 are there to be corrected: the grid has to bring each
        // element to scale 1 and to its own layer, including the icon child.
        element->transform()->SetLocalScale(Engine::Vector3(3, 3, 3));
        elements.push_back(element->transform());
    }
    grid->RecreateList(elements);
    player.Step(1.0 / 60);
    EXPECT_EQ(placeholder.get(), nullptr) << "what the grid held before is destroyed";
    ASSERT_EQ(root->transform()->childCount(), 3);
    for (int i = 0; i < 3; ++i) {
        Engine::Transform* shown = root->transform()->GetChild(i);
        EXPECT_EQ(shown, elements[static_cast<std::size_t>(i)]);
        EXPECT_EQ(shown->localScale().x, 1.0f);
        EXPECT_EQ(shown->gameObject()->layer(), 5);
        EXPECT_EQ(shown->GetChild(0)->gameObject()->layer(), 5) << "descendants too";
    }

    // Taken while the element still exists; after the content is destroyed, the pointers in
    // elements must no longer be followed.
    Engine::Ref<Engine::GameObject> first(elements[0]->gameObject());
    grid->DestroyAllContent();
    player.Step(1.0 / 60);
    EXPECT_EQ(root->transform()->childCount(), 0);
    EXPECT_EQ(first.get(), nullptr);
    Engine::Object::DestroyImmediate(root);
}

TEST(AssetsDownloadStarter, AsksAfterBootOnEveryReturnAndAfterEverySessionUntilDropped) {
    LifeCycle life;
    KorvaneModules::LevelAbstractions::LevelSessionEvents sessions;
    auto access = std::make_shared<CountingAccess>();
    auto starter = std::make_unique<AssetsDownloadStarter>(life, access, sessions);
    EXPECT_EQ(access->asked, 0) << "nothing at construction";
    life.BootWasCompleted();
    life.foreground.Raise();
    life.foreground.Raise();
    sessions.InvokeSessionEnded(nullptr);
    // One boot, two returns to the foreground and one ended session make 4. The session passed is
    // null, so the asking must not depend on it.
    EXPECT_EQ(access->asked, 4);
    // Both event sources outlive the starter, so raising them again would reach a destroyed object
    // if its subscriptions did not end with it.
    starter.reset();
    life.foreground.Raise();
    sessions.InvokeSessionEnded(nullptr);
    EXPECT_EQ(access->asked, 4);
}

} // namespace TeamListsAndAccessTest
