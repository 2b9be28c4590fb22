/*
 * Turns a vector of data items into list widgets and keeps the widgets of items that stay.
 * ListWidgetController passes new data to the repository, which reuses, creates or tears down one
 * entry controller per item; the list controller then refreshes the entries and gives their
 * transforms to the list widget. Presses travel the other way, from the entry widget through its
 * controller to the list controller's signal. Entry widgets are held by raw pointer and destroyed
 * by the repository. The list widget is not owned and must outlive its controller's use of it.
 */
#pragma once

#include "platform/engine/core/Component.h"
#include "platform/engine/core/Forward.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Signal.h"
#include "platform/engine/math/Vector2.h"
#include "platform/engine/ui/Forward.h"

#include <algorithm>
#include <concepts>
#include <memory>
#include <vector>

// The scrolling lists of the team screens: entries are kept per data item and reused when the
// list gets new data, so a list refreshed after every answer does not rebuild its widgets.
namespace KorvaneModules::Teams {

// Items with an id (teams, members, messages) are the same entry when the ids are equal; any
// other item only when it is the same object.
template <class T> bool IsSameEntry(const std::shared_ptr<T>& a, const std::shared_ptr<T>& b) {
    // Two nulls are the same entry, a null and an item are not. This also protects the Id() calls
    // below.
    if (!a || !b) return a == b;
    // Decided at compile time for each T. Two separately loaded objects with the id "7" match,
    // while for a T without a suitable const Id() a reloaded item counts as new and gets a new
    // widget.
    if constexpr (requires(const T& t) {
                      { t.Id() } -> std::convertible_to<std::string>;
                  })
        return a->Id() == b->Id();
    else
        return a == b;
}

template <class T> class IListEntryWidget;

// What a press reports. The widget pointer does not own anything and is good only until the
// repository destroys the entry; the data is shared and can be kept.
template <class T> struct PressedEntryData {
    IListEntryWidget<T>* ListEntry = nullptr;
    std::shared_ptr<T> EntryData;
};

template <class T> class IListEntryWidget {
public:
    virtual ~IListEntryWidget() = default;
    virtual Engine::Signal<>& EntryPressed() = 0;
    virtual Engine::Transform* EntryTransform() = 0;
    // Called once by the controller's Setup, before the first UpdateEntry.
    virtual void Initialize(const std::shared_ptr<T>& data) = 0;
    // Called on each Refresh with the current data, so it has to overwrite what an earlier item
    // version showed. The index is the zero-based position among the listed items, and it can
    // change while the widget is reused.
    virtual void UpdateEntry(const std::shared_ptr<T>& data, int listIndex) = 0;
    virtual void Emphasize() = 0;
    virtual void DeEmphasize() = 0;
    virtual void Destroy() = 0;
};

// The base of entry components: a press area calls OnEntryPressed.
template <class T>
class ListEntryWidgetBase : public Engine::ScriptBehaviour, public virtual IListEntryWidget<T> {
public:
    Engine::Signal<>& EntryPressed() override { return entryPressed_; }
    Engine::Transform* EntryTransform() override { return transform(); }
    // Final, so derived entries cannot change how they are destroyed: the whole game object goes,
    // not just this component.
    void Destroy() final;

protected:
    void OnEntryPressed() { entryPressed_.Raise(); }

private:
    Engine::Signal<> entryPressed_;
};

void DestroyEntryObject(Engine::Component& entry);

template <class T> void ListEntryWidgetBase<T>::Destroy() {
    DestroyEntryObject(*this);
}

template <class T> class IListEntryProvider {
public:
    virtual ~IListEntryProvider() = default;
    // A new entry, under no list yet.
    virtual IListEntryWidget<T>* InstantiateListEntry(const std::shared_ptr<T>& data) = 0;
};

void UnparentTransform(Engine::Transform* transform);

// Ties one data item to one entry widget. Setup has to run before the widget is used; if the
// provider returns no widget, the calls that would reach it do nothing.
template <class T> class ListEntryWidgetController {
public:
    explicit ListEntryWidgetController(std::shared_ptr<IListEntryProvider<T>> provider)
        : provider_(std::move(provider)) {}
    virtual ~ListEntryWidgetController() = default;

    Engine::Signal<const PressedEntryData<T>&>& EntryPressed() { return entryPressed_; }
    const std::shared_ptr<T>& EntryData() const { return entryData_; }
    IListEntryWidget<T>* ListEntry() const { return listEntry_; }
    int ListIndex() const { return listIndex_; }

    // Run it once per controller, since it replaces listEntry_ without destroying a former widget.
    // The handlers come last, when the widget has been initialized.
    virtual void Setup(std::shared_ptr<T> entryData) {
        entryData_ = std::move(entryData);
        listEntry_ = provider_->InstantiateListEntry(entryData_);
        if (listEntry_) listEntry_->Initialize(entryData_);
        SetEventHandlers();
    }
    // Only swaps the data. The widget keeps showing the old values until Refresh, which
    // ApplyNewListData calls after the repository has updated its controllers.
    void UpdateData(std::shared_ptr<T> newData) { entryData_ = std::move(newData); }
    void SetEntryListIndex(int listIndex) { listIndex_ = listIndex; }
    virtual void Refresh() {
        if (listEntry_) listEntry_->UpdateEntry(entryData_, listIndex_);
    }
    void UnparentEntry() {
        if (listEntry_) UnparentTransform(listEntry_->EntryTransform());
    }
    void EmphasizeEntry() {
        if (listEntry_) listEntry_->Emphasize();
    }
    void DeEmphasizeEntry() {
        if (listEntry_) listEntry_->DeEmphasize();
    }
    // Leaves the widget alive: the repository destroys it.
    virtual void TearDown() { ClearEventHandlers(); }

protected:
    virtual void SetEventHandlers() {
        if (listEntry_)
            pressed_ = listEntry_->EntryPressed().Subscribe([this] {
                // Reads the fields at the time of the press, so after UpdateData a press reports
                // the new item without subscribing again.
                entryPressed_.Raise({listEntry_, entryData_});
            });
    }
    virtual void ClearEventHandlers() { pressed_.Reset(); }

private:
    std::shared_ptr<IListEntryProvider<T>> provider_;
    int listIndex_ = 0;
    std::shared_ptr<T> entryData_;
    // Not owned, and not cleared by TearDown, because the repository still needs it afterwards to
    // destroy the widget.
    IListEntryWidget<T>* listEntry_ = nullptr;
    Engine::Signal<const PressedEntryData<T>&> entryPressed_;
    // Declared last and so destroyed first, before the signal and data its callback uses.
    Engine::Subscription pressed_;
};

template <class T> class IListEntryWidgetControllerFactory {
public:
    virtual ~IListEntryWidgetControllerFactory() = default;
    // None leaves the item out of the list.
    virtual std::shared_ptr<ListEntryWidgetController<T>>
    CreateListEntryController(const std::shared_ptr<T>& data) = 0;
};

template <class T> class ListEntryControllerRepository {
public:
    using Controller = ListEntryWidgetController<T>;
    explicit ListEntryControllerRepository(std::shared_ptr<IListEntryWidgetControllerFactory<T>> factory)
        : factory_(std::move(factory)) {}

    // Raised after Setup, so listeners can already use the controller's widget. Reused controllers
    // do not raise it.
    Engine::Signal<Controller*>& ControllerWasCreated() { return created_; }
    // Raised while the controller still has its handlers and its widget, so listeners can let go
    // of both.
    Engine::Signal<Controller*>& ControllerWillBeTornDown() { return tornDown_; }
    const std::vector<std::shared_ptr<Controller>>& GetAll() const { return controllers_; }

    // Matches the new data against the current controllers. With A, B, C listed and C, A, D coming
    // in, C is reused at index 0, A at index 1, D is created at index 2 and B is torn down. Items
    // equal to the same listed entry would share its controller, so ids should be unique within
    // the data.
    void CreateControllersFromData(const std::vector<std::shared_ptr<T>>& listData) {
        // Detaches the current widgets first. RecreateList destroys whatever is still under the
        // container, which would include the widgets being reused.
        for (const auto& controller : controllers_)
            controller->UnparentEntry();
        // This copy keeps the dropped controllers alive until they are torn down at the end, after
        // controllers_ has been replaced.
        std::vector<std::shared_ptr<Controller>> old = controllers_;
        std::vector<std::shared_ptr<Controller>> fresh;
        int i = 0;
        for (const auto& item : listData) {
            if (!item) continue;
            std::shared_ptr<Controller> controller;
            for (const auto& current : controllers_)
                if (IsSameEntry(current->EntryData(), item)) {
                    controller = current;
                    break;
                }
            if (controller) {
                controller->UpdateData(item);
            } else {
                controller = factory_->CreateListEntryController(item);
                // The index is not advanced for a skipped item, so the listed entries stay
                // numbered without gaps.
                if (!controller) continue;
                controller->Setup(item);
                // At this point GetAll still returns the previous list, so a listener must use the
                // controller it is given.
                created_.Raise(controller.get());
            }
            controller->SetEntryListIndex(i++);
            fresh.push_back(std::move(controller));
        }
        // Replaced before the teardown below, so a listener that calls GetAll then sees the new
        // list.
        controllers_ = std::move(fresh);
        for (const auto& controller : old)
            if (std::find(controllers_.begin(), controllers_.end(), controller) == controllers_.end())
                TearDownController(*controller);
    }

    void TearDownAllControllers() {
        for (const auto& controller : controllers_)
            if (controller) TearDownController(*controller);
        controllers_.clear();
    }

private:
    void TearDownController(Controller& controller) {
        // The order matters: listeners hear of it first, then the handlers are cleared, and the
        // widget is destroyed last, since both earlier steps may still use it.
        tornDown_.Raise(&controller);
        controller.TearDown();
        if (IListEntryWidget<T>* entry = controller.ListEntry()) entry->Destroy();
    }

    std::shared_ptr<IListEntryWidgetControllerFactory<T>> factory_;
    std::vector<std::shared_ptr<Controller>> controllers_;
    Engine::Signal<Controller*> created_, tornDown_;
};

// Free of the item type, so one widget class can serve lists of different data. It sees only
// transforms.
class IListWidget {
public:
    virtual ~IListWidget() = default;
    virtual Engine::Signal<>& StartedMoving() = 0;
    virtual Engine::Signal<>& StoppedMoving() = 0;
    virtual bool IsMoving() const = 0;
    virtual void JumpToBottom() = 0;
    virtual void JumpToTarget(Engine::Vector2 target) = 0;
    virtual bool IsAtBottom() const = 0;
    virtual void ShowLoadingGraphics() = 0;
    virtual void HideLoadingGraphics() = 0;
    virtual void RecreateList(const std::vector<Engine::Transform*>& elements) = 0;
    virtual bool HasAnyEntries() const = 0;
    virtual void ShowNoEntriesPivot() = 0;
    virtual void HideNoEntriesPivot() = 0;
};

template <class T> class ListWidgetController {
public:
    using Controller = ListEntryWidgetController<T>;
    // The widget must not be null, as it is used at once. The callbacks capture this, and the two
    // repository ones call virtual methods, so a derived class's overrides run for later events.
    ListWidgetController(IListWidget* listWidget,
                         std::unique_ptr<ListEntryControllerRepository<T>> repository)
        : listWidget_(listWidget), repository_(std::move(repository)) {
        started_ = listWidget_->StartedMoving().Subscribe([this] { startedMoving_.Raise(); });
        stopped_ = listWidget_->StoppedMoving().Subscribe([this] { stoppedMoving_.Raise(); });
        created_ = repository_->ControllerWasCreated().Subscribe(
            [this](Controller* c) { OnEntryControllerWasCreated(*c); });
        tornDown_ = repository_->ControllerWillBeTornDown().Subscribe(
            [this](Controller* c) { OnEntryControllerWillBeTornDown(*c); });
    }
    virtual ~ListWidgetController() = default;

    Engine::Signal<>& StartedMoving() { return startedMoving_; }
    Engine::Signal<>& StoppedMoving() { return stoppedMoving_; }
    Engine::Signal<const PressedEntryData<T>&>& EntryPressed() { return entryPressed_; }

    void ShowLoading() {
        listWidget_->ShowLoadingGraphics();
        listWidget_->HideNoEntriesPivot();
    }
    // Call it after ApplyNewListData, because it asks the widget whether it has entries. It only
    // ever shows the no-entries graphics; ShowLoading is what hides them again.
    void ShowList() {
        listWidget_->HideLoadingGraphics();
        if (!listWidget_->HasAnyEntries()) listWidget_->ShowNoEntriesPivot();
    }
    void ApplyNewListData(const std::vector<std::shared_ptr<T>>& listData) {
        repository_->CreateControllersFromData(listData);
        std::vector<Engine::Transform*> elements;
        for (const auto& controller : repository_->GetAll()) {
            // Brings reused and new entries up to date with their data and index before they are
            // placed back in the list.
            controller->Refresh();
            if (controller->ListEntry()) elements.push_back(controller->ListEntry()->EntryTransform());
        }
        listWidget_->RecreateList(elements);
    }
    // Counts controllers, not widgets, so an entry whose provider returned no widget still makes
    // the list non-empty.
    bool IsEmpty() const { return repository_->GetAll().empty(); }
    // Leaves the matching entry as the emphasized one by resetting the rest. An item that is not
    // listed, or null, therefore clears the emphasis.
    void EmphasizeEntry(const std::shared_ptr<T>& objectToEmphasize) {
        for (const auto& controller : repository_->GetAll()) {
            if (IsSameEntry(controller->EntryData(), objectToEmphasize))
                controller->EmphasizeEntry();
            else
                controller->DeEmphasizeEntry();
        }
    }
    void DeEmphasizeAllEntries() {
        for (const auto& controller : repository_->GetAll())
            controller->DeEmphasizeEntry();
    }
    // The returned pointer is not owned. It can dangle once new data drops the item or the list is
    // torn down.
    Controller* GetEntryControllerForObject(const std::shared_ptr<T>& entryData) const {
        for (const auto& controller : repository_->GetAll())
            if (IsSameEntry(controller->EntryData(), entryData)) return controller.get();
        return nullptr;
    }
    // The list widget itself is left as it is.
    virtual void TearDown() {
        started_.Reset();
        stopped_.Reset();
        // Done while the teardown subscription is still active, so OnEntryControllerWillBeTornDown
        // can remove each entry from presses_. Resetting tornDown_ first would leave those
        // subscriptions behind.
        repository_->TearDownAllControllers();
        created_.Reset();
        tornDown_.Reset();
    }

protected:
    IListWidget* ListWidget() const { return listWidget_; }
    // Overrides should call this version too, or presses on the new entry are not passed on.
    virtual void OnEntryControllerWasCreated(Controller& controller) {
        presses_.emplace_back(&controller,
                              controller.EntryPressed().Subscribe(
                                  [this](const PressedEntryData<T>& data) { entryPressed_.Raise(data); }));
    }
    virtual void OnEntryControllerWillBeTornDown(Controller& controller) {
        presses_.erase(std::remove_if(presses_.begin(), presses_.end(),
                                      [&](const auto& press) { return press.first == &controller; }),
                       presses_.end());
    }

private:
    IListWidget* listWidget_;
    std::unique_ptr<ListEntryControllerRepository<T>> repository_;
    Engine::Signal<> startedMoving_, stoppedMoving_;
    Engine::Signal<const PressedEntryData<T>&> entryPressed_;
    Engine::Subscription started_, stopped_, created_, tornDown_;
    // The pointer is a key for finding the subscription and is only compared, not followed.
    std::vector<std::pair<Controller*, Engine::Subscription>> presses_;
};

// The one scrolling list of the team screens. Never raises its moving events.
class TeamListWidget final : public Engine::ScriptBehaviour, public IListWidget {
public:
    // Where the forced layout pass starts after a rebuild. When it is unset, no pass is forced.
    Engine::Ref<Engine::UI::RectTransform> groupRecalculationRoot;
    Engine::Ref<Engine::UI::RectTransform> verticalGroup;
    Engine::Ref<Engine::UI::ScrollRect> scrollRect;
    Engine::Ref<Engine::GameObject> loadingPivot;
    Engine::Ref<Engine::GameObject> noEntriesPivot;
    // In seconds. At 0 the hold ends with a single snap in the next Update.
    float maxDurationMovingToBottom = 0.5f;

    Engine::Signal<>& StartedMoving() override { return startedMoving_; }
    Engine::Signal<>& StoppedMoving() override { return stoppedMoving_; }
    bool IsMoving() const override;
    void JumpToBottom() override;
    void JumpToTarget(Engine::Vector2 target) override;
    // Also true for the whole hold that JumpToBottom started.
    bool IsAtBottom() const override;
    void ShowLoadingGraphics() override;
    void HideLoadingGraphics() override;
    void RecreateList(const std::vector<Engine::Transform*>& elements) override;
    bool HasAnyEntries() const override;
    void ShowNoEntriesPivot() override;
    void HideNoEntriesPivot() override;

protected:
    void Awake() override { HideNoEntriesPivot(); }
    void Update() override;

private:
    Engine::Signal<> startedMoving_, stoppedMoving_;
    // True from JumpToBottom until Update ends the hold. The widget must receive Update calls for
    // that, or IsAtBottom keeps answering true.
    bool moveToBottom_ = false;
    float moveToBottomTimer_ = 0;
};

// A grid that holds the elements it is given; the grid container lays them out.
class TeamGridWidget final : public Engine::ScriptBehaviour {
public:
    Engine::Ref<Engine::UI::GridLayoutGroup> gridGroup;

    // Destroys whatever the grid held, then takes the elements in their order.
    void RecreateList(const std::vector<Engine::Transform*>& elements);
    // Detaches the elements as well as destroying them, so the grid has no children as soon as
    // this returns.
    void DestroyAllContent();
};

} // namespace KorvaneModules::Teams
