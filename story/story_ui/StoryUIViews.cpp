/*
 * Fills, wires and builds three story screens: the day's task panel, the notice for too few stars
 * and the chest for a finished day. Create registers the templates, instantiates the one asked for
 * and hands its view back through an interface. From there data flows down through Refresh, which
 * writes localized texts and switches child objects on or off, while taps flow up as signals
 * raised by button handlers. The handlers capture this, so the views drop their subscriptions in
 * OnDestroy. The views test their object references with get() before use, so an absent part is
 * skipped.
 */
#include "story/story_ui/StoryUIViews.h"

#include "core/assets/TypeQuery.h"
#include "core/localization/L.h"
#include "economy/items/catalogue/DisplayCatalogue.h"
#include "economy/items/catalogue/InventoryItemCatalogue.h"
#include "economy/rewards/chest/ChestVisuals.h"
#include "economy/rewards/widgets/RewardTooltip.h"
#include "platform/engine/core/Object.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Layout.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "platform/system/Format.h"
#include "ui/progress_bars/ProgressBar.h"
#include "ui/view_templates/TemplateBuilding.h"

namespace Client::StoryUI {

using Engine::Color;
using KorvaneModules::CanvasViewPresentation::CanvasView;

namespace {
// A reference whose get() gives null turns the call into a no-op, so callers need no check of
// their own.
void SetActive(const Engine::Ref<Engine::GameObject>& object, bool active) {
    if (auto* o = object.get()) o->SetActive(active);
}
void SetText(const Engine::Ref<Engine::UI::Text>& label, std::string text) {
    if (auto* l = label.get()) l->SetText(std::move(text));
}
// With no button the result is an empty subscription, and the later Reset has nothing to end.
// Callers keep the result in a field so that OnDestroy can drop the handler.
Engine::Subscription Listen(const Engine::Ref<Engine::UI::Button>& button, std::function<void()> handler) {
    if (auto* b = button.get()) return b->onClick().AddListener(std::move(handler));
    return {};
}
} // namespace

// The lookup comes before the formatting, so all numbers share one localization key. For "Day {0}"
// and 3 the key is "Day {0}", and a translation equal to the source gives "Day 3". A translated
// text has to keep its {0}, or the number doesn't show.
std::string FormatWithNumber(const std::string& sourceText, int number) {
    return System::Format(L::Get(sourceText), number);
}

void StoryTaskTabButton::Awake() {
    click_ = Listen(button, [this] { clicked_.Raise(); });
}

// Shows exactly one of the two looks. The tab doesn't store its state; StoryTaskView owns the
// selection and pushes it here through RefreshTabs.
void StoryTaskTabButton::SetSelected(bool selected) {
    SetActive(selectedRoot, selected);
    SetActive(deselectedRoot, !selected);
}

// Taps are passed on unfiltered: the row doesn't check whether the task is done or affordable, so
// that decision lies with whoever listens.
void StoryTaskRow::Awake() {
    click_ = Listen(button, [this] { clicked_.Raise(); });
}

// IsEndOfContent picks one of two pivots, and the task's own parts are then set in either case.
// BuildStoryTaskView puts those parts under taskAvailablePivot, so at the end of content they are
// updated but hidden along with it.
void StoryTaskRow::Refresh(const StoryTaskRowViewData& data) {
    SetActive(taskAvailablePivot, !data.IsEndOfContent);
    SetActive(endOfContentPivot, data.IsEndOfContent);
    SetText(description, L::Get(data.Description));
    SetText(costLabel, std::to_string(data.StarCost));
    // Price and checkmark exclude each other: a task with StarCost 3 shows "3" until IsCompleted
    // is set, then the mark takes its place.
    SetActive(costRoot, !data.IsCompleted);
    SetActive(completedCheckmark, data.IsCompleted);
}

// Copies the references and the source text but leaves out the signals, the subscriptions and
// selectedTab_. A copied handler would still point at the other view; instead the copy makes its
// own in Awake and starts on the To do tab. A new reference field has to be listed here too, or
// copies get its default.
StoryTaskView::StoryTaskView(const StoryTaskView& other)
    : CanvasView(other), dayLabel(other.dayLabel), toDoTab(other.toDoTab), storiesTab(other.storiesTab),
      toDoBody(other.toDoBody), storiesBody(other.storiesBody), dayInProgressPivot(other.dayInProgressPivot),
      dayCompletedPivot(other.dayCompletedPivot), dayProgressBar(other.dayProgressBar),
      lockedChest(other.lockedChest), unlockedChest(other.unlockedChest),
      chestRewardTooltip(other.chestRewardTooltip), taskRow(other.taskRow), closeButton(other.closeButton),
      dayLabelText(other.dayLabelText) {}

void StoryTaskView::Awake() {
    if (auto* tab = toDoTab.get())
        toDo_ = tab->Clicked().Subscribe([this] { SelectTab(StoryTaskTab::ToDo); });
    if (auto* tab = storiesTab.get())
        stories_ = tab->Clicked().Subscribe([this] { SelectTab(StoryTaskTab::Stories); });
    if (auto* row = taskRow.get()) row_ = row->Clicked().Subscribe([this] { taskClicked_.Raise(); });
    close_ = Listen(closeButton, [this] { closeClicked_.Raise(); });
    // Paints the starting tab. SelectTab returns early for the tab already selected, so it can't
    // do this.
    RefreshTabs();
}

void StoryTaskView::OnDestroy() {
    toDo_.Reset();
    stories_.Reset();
    row_.Reset();
    close_.Reset();
}

// Can be called again whenever the data changes: it overwrites what the last call showed and adds
// no handlers.
void StoryTaskView::Refresh(const StoryTaskViewData& data) {
    SetText(dayLabel, FormatWithNumber(dayLabelText, data.Day));
    // IsDayComplete alone switches the header and the chest. It isn't compared with the task
    // counts, so the caller must keep the two in step.
    SetActive(dayInProgressPivot, !data.IsDayComplete);
    SetActive(dayCompletedPivot, data.IsDayComplete);
    if (auto* bar = dayProgressBar.get()) bar->SetProgressAndText(data.CompletedTasks, data.TotalTasks);
    SetActive(lockedChest, !data.IsDayComplete);
    SetActive(unlockedChest, data.IsDayComplete);
    if (auto* tooltip = chestRewardTooltip.get()) tooltip->Refresh(data.ChestRewards);
    // The chosen tab isn't part of the data, so a refresh keeps the player on the tab they picked.
    RefreshTabs();
    if (auto* row = taskRow.get()) {
        // With no task the whole row is switched off and keeps its old contents, as there is
        // nothing to fill it from.
        row->gameObject()->SetActive(data.Task.has_value());
        if (data.Task) row->Refresh(*data.Task);
    }
}

// Tapping the tab already shown changes nothing. Code that selects a tab by hand takes the same
// path as a tap.
void StoryTaskView::SelectTab(StoryTaskTab tab) {
    if (tab == selectedTab_) return;
    selectedTab_ = tab;
    RefreshTabs();
}

// Derives both tab looks and both bodies from selectedTab_ through a single flag, so one tab and
// its own body show at a time. A third tab would need more than this flag and its negation.
void StoryTaskView::RefreshTabs() {
    const bool toDo = selectedTab_ == StoryTaskTab::ToDo;
    if (auto* tab = toDoTab.get()) tab->SetSelected(toDo);
    if (auto* tab = storiesTab.get()) tab->SetSelected(!toDo);
    SetActive(toDoBody, toDo);
    SetActive(storiesBody, !toDo);
}

// As in StoryTaskView, signals and subscriptions stay behind, and the copy connects its own
// buttons in Awake.
NotEnoughStoryCurrencyView::NotEnoughStoryCurrencyView(const NotEnoughStoryCurrencyView& other)
    : CanvasView(other), titleLabel(other.titleLabel), bodyLabel(other.bodyLabel),
      playNowLabel(other.playNowLabel), closeButton(other.closeButton), playNowButton(other.playNowButton),
      titleText(other.titleText), bodyText(other.bodyText), playNowText(other.playNowText) {}

void NotEnoughStoryCurrencyView::Awake() {
    close_ = Listen(closeButton, [this] { closeClicked_.Raise(); });
    playNow_ = Listen(playNowButton, [this] { playNowClicked_.Raise(); });
}

void NotEnoughStoryCurrencyView::OnDestroy() {
    close_.Reset();
    playNow_.Reset();
}

// Takes no data: the texts are fixed source strings, looked up anew on each call. The template's
// title, body and button labels are blank until this has run.
void NotEnoughStoryCurrencyView::Refresh() {
    SetText(titleLabel, L::Get(titleText));
    SetText(bodyLabel, L::Get(bodyText));
    SetText(playNowLabel, L::Get(playNowText));
}

// The fiber, the chosen chest variant and hasOpened_ are left out, so a copy starts with an
// unopened chest and a fiber of its own.
StoryTaskRewardView::StoryTaskRewardView(const StoryTaskRewardView& other)
    : CanvasView(other), chestVisuals(other.chestVisuals), dayLabel(other.dayLabel),
      tapToOpenPivot(other.tapToOpenPivot), tapToOpenLabel(other.tapToOpenLabel),
      tapToOpenButton(other.tapToOpenButton), dayCompleteText(other.dayCompleteText),
      tapToOpenText(other.tapToOpenText) {}

// Ends a running opening as well as the taps, so Open isn't resumed by this view after it is
// destroyed.
void StoryTaskRewardView::OnDestroy() {
    chestClick_.Reset();
    tapToOpenClick_.Reset();
    openAnimationFiber_->Terminate();
}

// Connects the taps here and not in Awake, so the chest can't be opened before its first data has
// arrived. Each call drops the old subscriptions first; otherwise a second Refresh could leave a
// tap with two handlers.
void StoryTaskRewardView::Refresh(StoryTaskRewardViewData data) {
    chestClick_.Reset();
    if (auto* chest = chestVisuals.get())
        chestClick_ = chest->Clicked().Subscribe([this] { OnChestClicked(); });
    tapToOpenClick_.Reset();
    if (auto* box = tapToOpenButton.get())
        tapToOpenClick_ = box->onClick().AddListener([this] { OnChestClicked(); });
    // Stored even while the chest is opening: Open reads it after the animation, so the opened
    // chest shows the latest variant.
    chestVariant_ = data.ChestVariant;
    SetText(dayLabel, FormatWithNumber(dayCompleteText, data.Day));
    SetText(tapToOpenLabel, L::Get(tapToOpenText));
    // Past this point the chest would be drawn closed and the prompt shown again, which must not
    // happen once opening has begun. Texts and subscriptions above are renewed all the same.
    if (IsOpeningOrOpen()) return;
    SetActive(tapToOpenPivot, true);
    if (auto* chest = chestVisuals.get()) chest->Refresh({chestVariant_, false});
}

// The chest and the prompt box both lead here. The first tap starts the fiber, and the guard
// swallows later ones, whether the animation is still running or has finished.
void StoryTaskRewardView::OnChestClicked() {
    if (IsOpeningOrOpen()) return;
    SetActive(tapToOpenPivot, false);
    openAnimationFiber_->Start(Open());
}

// Plays the animation, switches the chest to its opened look and then reports it. Without chest
// visuals there is nothing to wait for, and the opening still completes and is reported.
Fibers::Routine StoryTaskRewardView::Open() {
    Engine::Ref<StoryTaskRewardView> self(this);
    if (auto* chest = chestVisuals.get()) co_yield chest->PlayOpenAnimation();
    // The view may be gone after the wait, so members are reached through the re-read reference
    // from here on, not through this.
    auto* view = self.get();
    if (!view) co_return;
    if (auto* chest = view->chestVisuals.get()) chest->Refresh({view->chestVariant_, true});
    // Set before the signal, so a listener that calls HasOpened or Refresh already finds the chest
    // open. Raising comes last: nothing here touches the view after a listener has run.
    view->hasOpened_ = true;
    view->chestOpened_.Raise();
}

namespace {

const Color Card(0.97f, 0.94f, 0.87f);
const Color Ink(0.22f, 0.2f, 0.28f);
const Color Accent(0.98f, 0.72f, 0.2f);
const Color Green(0.36f, 0.7f, 0.36f);

// Builds a tab from two full-size panels, one per state, and a button with zero opacity over them,
// so the panels supply the look and the button the text and the tap. Both panels start out active;
// SetSelected settles which one is seen.
StoryTaskTabButton* Tab(Engine::GameObject& parent, const std::string& name, Engine::Vector2 min,
                        Engine::Vector2 max, const std::string& text) {
    using namespace Client::ViewTemplates;
    Engine::GameObject* root = Child(parent, name, min, max);
    Engine::GameObject* selected = Child(*root, "Selected", {0, 0}, {1, 1});
    Panel(*selected, Accent);
    Engine::GameObject* deselected = Child(*root, "Deselected", {0, 0}, {1, 1});
    Panel(*deselected, Color(0.8f, 0.76f, 0.68f));
    auto parts = Button(*root, "Button", {0, 0}, {0, 0}, 0.5f, Color(0, 0, 0, 0), text);
    Place(*parts.pivot, {0, 0}, {1, 1});
    // A stretched button is built at no size, which would leave its text at size 0.
    parts.label->SetFontSize(40);
    parts.label->SetColor(Ink);
    auto* tab = root->AddComponent<StoryTaskTabButton>();
    tab->button = parts.button;
    tab->selectedRoot = selected;
    tab->deselectedRoot = deselected;
    return tab;
}

// Positions are fractions of the parent, measured from the bottom left. The card spans 0.06 to
// 0.94 of the root's width, so DayProgress, at 0.05 to 0.55 of the card, covers 0.104 to 0.544 of
// the root. Each part is stored in the view's fields as it is made, since Awake and Refresh find
// parts through those fields and not by name.
void BuildStoryTaskView(Engine::GameObject& root) {
    using namespace Client::ViewTemplates;
    root.AddComponent<Engine::UI::Canvas>();
    Place(root, {0, 0}, {1, 1});
    // Takes the taps beside the card: the home screen's buttons stay drawn beneath and would answer them.
    Backdrop(root, Color(0, 0, 0, 0.55f), BackdropOf::Background);
    Engine::GameObject* card = Child(root, "Card", {0.06f, 0.2f}, {0.94f, 0.82f});
    Panel(*card, Card);
    auto* view = root.AddComponent<StoryTaskView>();
    view->dayLabel = Label(*Child(*card, "Day", {0, 0.86f}, {1, 1}), "Label", "Day 1", 64, Ink);
    view->closeButton =
        Button(*card, "Close", {90, 90}, {0, 0}, 0.93f, Color(0.85f, 0.35f, 0.3f), "X").button;
    Place(*view->closeButton->gameObject(), {0.86f, 0.88f}, {0.98f, 0.99f});

    Engine::GameObject* progress = Child(*card, "DayProgress", {0.05f, 0.7f}, {0.55f, 0.84f});
    // InProgress and Completed share one rectangle, as do the two chest looks and the two tab
    // bodies further down. They rely on Refresh to show one of each pair.
    view->dayInProgressPivot = Child(*progress, "InProgress", {0, 0.55f}, {1, 1});
    Label(*view->dayInProgressPivot, "Label", "Today's tasks", 38, Ink);
    view->dayCompletedPivot = Child(*progress, "Completed", {0, 0.55f}, {1, 1});
    Label(*view->dayCompletedPivot, "Label", "Day complete!", 38, Green);
    Engine::GameObject* barObject = Child(*progress, "Bar", {0, 0}, {1, 0.5f});
    Panel(*barObject, Color(0.3f, 0.28f, 0.36f));
    auto* fill = Panel(*Child(*barObject, "Fill", {0, 0}, {1, 1}), Accent);
    // The day fills from the left, one straight edge, as the tasks get done.
    fill->SetType(Engine::UI::Image::Type::Filled);
    fill->SetFillMethod(Engine::UI::Image::FillMethod::Horizontal);
    fill->SetFillOrigin(static_cast<int>(Engine::UI::Image::OriginHorizontal::Left));
    auto* bar = barObject->AddComponent<KorvaneModules::KorvaneUI::FilledProgressBar>();
    bar->filledImage = fill;
    bar->text = Label(*barObject, "Text", "0/0", 36, Color(1, 1, 1));
    view->dayProgressBar = bar;

    Engine::GameObject* chest = Child(*card, "Chest", {0.58f, 0.66f}, {0.96f, 0.86f});
    view->lockedChest = Child(*chest, "Locked", {0, 0}, {1, 1});
    Panel(*view->lockedChest, Color(0.55f, 0.36f, 0.2f));
    view->unlockedChest = Child(*chest, "Unlocked", {0, 0}, {1, 1});
    Panel(*view->unlockedChest, Accent);
    // The contents lie on the chest, icon over amount, one per item, always in view.
    Client::Rewards::RegisterRewardWidgetTemplates();
    // Both anchors sit at the centre, so this box has a fixed size of 380 by 180 whatever the
    // chest measures. The 0.9 scale brings it to 342 by 162.
    Engine::GameObject* contents = Child(*chest, "Rewards", {0.5f, 0.5f}, {0.5f, 0.5f}, {380, 180});
    contents->transform()->SetLocalScale(Engine::Vector3::one * 0.9f);
    auto* line = contents->AddComponent<Engine::UI::HorizontalLayoutGroup>();
    line->childAlignment = Engine::UI::TextAnchor::MiddleCenter;
    line->childForceExpandWidth = false;
    line->childForceExpandHeight = false;
    line->spacing = 10;
    auto* tooltip = chest->AddComponent<Client::UI::RewardTooltip>();
    tooltip->contentPivot = contents;
    view->chestRewardTooltip = tooltip;

    view->toDoTab = Tab(*card, "ToDoTab", {0.05f, 0.58f}, {0.49f, 0.66f}, "To do");
    view->storiesTab = Tab(*card, "StoriesTab", {0.51f, 0.58f}, {0.95f, 0.66f}, "Stories");
    view->toDoBody = Child(*card, "ToDoBody", {0.05f, 0.05f}, {0.95f, 0.56f});
    view->storiesBody = Child(*card, "StoriesBody", {0.05f, 0.05f}, {0.95f, 0.56f});
    Label(*view->storiesBody, "Label", "Stories so far", 40, Ink);

    Engine::GameObject* rowObject = Child(*view->toDoBody, "TaskRow", {0, 0.6f}, {1, 1});
    Panel(*rowObject, Color(1, 1, 1));
    auto* row = rowObject->AddComponent<StoryTaskRow>();
    row->taskAvailablePivot = Child(*rowObject, "Available", {0, 0}, {1, 1});
    row->description =
        Label(*Child(*row->taskAvailablePivot, "Description", {0.04f, 0}, {0.66f, 1}), "Label", "", 40, Ink);
    // The cost box doubles as the row's button. It is built without a size and then stretched,
    // hence the explicit font size.
    auto cost = Button(*row->taskAvailablePivot, "Cost", {0, 0}, {0, 0}, 0.5f, Green, "");
    Place(*cost.pivot, {0.68f, 0.15f}, {0.97f, 0.85f});
    cost.label->SetFontSize(44);
    // The price is stars: the star's icon, then the amount.
    Place(*cost.label->gameObject(), {0.45f, 0}, {0.92f, 1});
    auto* star =
        Child(*cost.pivot, "StarIcon", {0.1f, 0.18f}, {0.45f, 0.82f})->AddComponent<Engine::UI::Image>();
    star->SetSprite(Client::InventoryItems::ItemDisplayIcon(Client::InventoryItems::ItemsConstants::STARS));
    star->SetPreserveAspect(true);
    // The icon lies over the button, so it must not catch the taps meant for it.
    star->SetRaycastTarget(false);
    row->button = cost.button;
    row->costRoot = cost.pivot;
    row->costLabel = cost.label;
    // Occupies the same rectangle as the cost box, which StoryTaskRow::Refresh hides when this
    // shows.
    row->completedCheckmark = Child(*row->taskAvailablePivot, "Done", {0.68f, 0.15f}, {0.97f, 0.85f});
    Label(*row->completedCheckmark, "Label", "Done", 40, Green);
    row->endOfContentPivot = Child(*rowObject, "EndOfContent", {0, 0}, {1, 1});
    Label(*row->endOfContentPivot, "Label", "More tasks coming soon", 40, Ink);
    view->taskRow = row;
}

// The title, body and play labels are created empty because NotEnoughStoryCurrencyView::Refresh
// supplies their localized texts.
void BuildNotEnoughStoryCurrencyView(Engine::GameObject& root) {
    using namespace Client::ViewTemplates;
    root.AddComponent<Engine::UI::Canvas>();
    Place(root, {0, 0}, {1, 1});
    // Takes the taps beside the card: the task panel's buttons stay drawn beneath and would answer them.
    Backdrop(root, Color(0, 0, 0, 0.6f), BackdropOf::Background);
    Engine::GameObject* card = Child(root, "Card", {0.1f, 0.36f}, {0.9f, 0.64f});
    Panel(*card, Card);
    auto* view = root.AddComponent<NotEnoughStoryCurrencyView>();
    view->titleLabel = Label(*Child(*card, "Title", {0, 0.72f}, {1, 0.95f}), "Label", "", 56, Ink);
    view->bodyLabel = Label(*Child(*card, "Body", {0, 0.42f}, {1, 0.7f}), "Label", "", 40, Ink);
    auto play = Button(*card, "PlayNow", {420, 120}, {0, 0}, 0.2f, Green, "");
    view->playNowButton = play.button;
    view->playNowLabel = play.label;
    view->closeButton = Button(*card, "Close", {80, 80}, {0, 0}, 0.9f, Color(0.85f, 0.35f, 0.3f), "X").button;
    Place(*view->closeButton->gameObject(), {0.86f, 0.8f}, {0.98f, 0.98f});
}

void BuildStoryTaskRewardView(Engine::GameObject& root) {
    using namespace Client::ViewTemplates;
    root.AddComponent<Engine::UI::Canvas>();
    Place(root, {0, 0}, {1, 1});
    // Takes the taps beside the chest: the home screen's buttons stay drawn beneath and would answer them.
    Backdrop(root, Color(0, 0, 0, 0.7f), BackdropOf::Background);
    auto* view = root.AddComponent<StoryTaskRewardView>();
    view->dayLabel = Label(*Child(root, "Day", {0, 0.7f}, {1, 0.8f}), "Label", "", 64, Color(1, 1, 1));
    Chest::RegisterChestVisualsTemplate();
    // The chest is a template of its own, placed as a child of the root. If it can't be
    // instantiated, chestVisuals stays empty and the prompt box can still open the screen's chest.
    if (auto* chest = Engine::Object::Instantiate(Chest::ChestVisualsTemplatePath, root.transform())) {
        Place(*chest, {0.2f, 0.35f}, {0.8f, 0.65f});
        view->chestVisuals = chest->GetComponent<Chest::ChestVisuals>();
    }
    // On a backing of its own: the home screen's story button lies under it, through the dim.
    view->tapToOpenPivot = Child(root, "TapToOpen", {0.16f, 0.235f}, {0.84f, 0.345f});
    // The button added to this object below needs the panel to receive taps.
    Panel(*view->tapToOpenPivot, Color(0.12f, 0.1f, 0.2f, 0.95f))->SetRaycastTarget(true);
    view->tapToOpenLabel = Label(*view->tapToOpenPivot, "Label", "", 48, Color(1, 0.95f, 0.7f));
    view->tapToOpenButton = view->tapToOpenPivot.get()->AddComponent<Engine::UI::Button>();
}

// Returns null when the template can't be instantiated or holds no component with the interface,
// so callers have to check the result.
template <class Interface, class View> std::shared_ptr<Interface> Create(const char* templatePath) {
    RegisterStoryUIViewTemplates();
    auto* instance = Engine::Object::Instantiate(templatePath);
    if (!instance) return nullptr;
    auto* view =
        KorvaneModules::AssetDelivery::TypeQuery::FindImplementationOfTypeOnAsset<Interface>(instance);
    // The interface isn't itself a component, so this casts across to the component side of the
    // same object. A null view gives null here as well.
    auto* component = dynamic_cast<Engine::Component*>(view);
    if (!component) return nullptr;
    // Shares the component's existing ownership while pointing at its interface. A shared_ptr made
    // straight from view would start a second, independent count and delete the object twice.
    return std::shared_ptr<Interface>(component->shared_from_this(), view);
}

} // namespace

// Runs before each creation, so the checks make repeated calls harmless. They also leave alone a
// template that was registered earlier under the same path.
void RegisterStoryUIViewTemplates() {
    if (!Engine::ObjectTemplates::Contains(StoryTaskView::TemplatePath))
        Engine::ObjectTemplates::Register(StoryTaskView::TemplatePath, &BuildStoryTaskView);
    if (!Engine::ObjectTemplates::Contains(NotEnoughStoryCurrencyView::TemplatePath))
        Engine::ObjectTemplates::Register(NotEnoughStoryCurrencyView::TemplatePath,
                                          &BuildNotEnoughStoryCurrencyView);
    if (!Engine::ObjectTemplates::Contains(StoryTaskRewardView::TemplatePath))
        Engine::ObjectTemplates::Register(StoryTaskRewardView::TemplatePath, &BuildStoryTaskRewardView);
}

std::shared_ptr<IStoryTaskView> AssetModel::CreateStoryTaskView() {
    return Create<IStoryTaskView, StoryTaskView>(StoryTaskView::TemplatePath);
}
// The value is written after the first yield, so callers must let the routine finish before
// reading it. It can still be null, just as with the direct call.
Fibers::Routine AssetModel::CreateStoryTaskViewAsync(ViewResult<IStoryTaskView> result) {
    co_yield nullptr; // built-in templates load in a frame
    result->value = CreateStoryTaskView();
}
std::shared_ptr<INotEnoughStoryCurrencyView> AssetModel::CreateNotEnoughStoryCurrencyView() {
    return Create<INotEnoughStoryCurrencyView, NotEnoughStoryCurrencyView>(
        NotEnoughStoryCurrencyView::TemplatePath);
}
Fibers::Routine
AssetModel::CreateNotEnoughStoryCurrencyViewAsync(ViewResult<INotEnoughStoryCurrencyView> result) {
    co_yield nullptr;
    result->value = CreateNotEnoughStoryCurrencyView();
}
std::shared_ptr<IStoryTaskRewardView> AssetModel::CreateStoryTaskRewardView() {
    return Create<IStoryTaskRewardView, StoryTaskRewardView>(StoryTaskRewardView::TemplatePath);
}
Fibers::Routine AssetModel::CreateStoryTaskRewardViewAsync(ViewResult<IStoryTaskRewardView> result) {
    co_yield nullptr;
    result->value = CreateStoryTaskRewardView();
}

} // namespace Client::StoryUI
