/*
 * Builds the support conversation screen and the entries of its list, and registers a builder for
 * each under a template name. The view receives the names of the entry templates, not the entries,
 * so those names are what ties it to the builders. A typical builder puts a component on the root
 * it is given, creates child objects, stores them in the component's fields and routes taps to the
 * component's methods. RegisterConversationViewTemplates has to run before anything here is
 * instantiated by name.
 */
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Layout.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/ScrollRect.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "social/user_support/views/ConversationView.h"
#include "social/user_support/views/SupportAssetModel.h"
#include "ui/keyboard/KeyboardHandler.h"
#include "ui/view_templates/TemplateBuilding.h"

#include <functional>

namespace KorvaneModules::UserSupport::Assets {

namespace {

using Engine::Color;
using namespace Client::ViewTemplates;
using namespace KorvaneModules::UserSupportForCanvas::View;
using Engine::UI::RectTransform;

// These names are used twice: as keys in the registration table at the end and as the paths stored
// in the view by BuildConversationView. Both sides must use the same constant, or the view would
// ask for a template that is not registered under that name.
constexpr const char* UserEntry = "UserSupport/MessageRendererUser";
constexpr const char* SupportEntry = "UserSupport/MessageRendererSupport";
constexpr const char* GreetingEntry = "UserSupport/MessageRendererInitial";
constexpr const char* SentEntry = "UserSupport/MessageRendererSentResponse";
constexpr const char* ImageEntry = "UserSupport/MessageRendererImage";
constexpr const char* FileEntry = "UserSupport/MessageRendererFile";
constexpr const char* BackupEntry = "UserSupport/MessageRendererBackup";

const Color Ink(0.16f, 0.18f, 0.26f);
const Color White(1, 1, 1);
const Color Staff(0.9f, 0.93f, 0.99f);
const Color Player(0.84f, 0.95f, 0.86f);
const Color Calm(0.35f, 0.45f, 0.7f);
const Color Go(0.25f, 0.6f, 0.4f);

// A null button is ignored. Detach gives up the subscription handle, so the listener cannot be
// removed from here later; the action must therefore capture only objects that live as long as the
// button, such as components in the same object tree.
void OnTap(Engine::UI::Button* button, std::function<void()> action) {
    if (button != nullptr) button->onClick().AddListener(std::move(action)).Detach();
}

// An entry of the list: as wide as the list, `height` tall.
RectTransform* Entry(Engine::GameObject& root, float height) {
    // Anchors and pivot both sit at the top centre, so a later change of height moves only the
    // bottom edge: growing from 200 to 300 leaves the top where it was.
    RectTransform* rect = Place(root, {0.5f, 1}, {0.5f, 1}, {1200, height});
    rect->SetPivot({0.5f, 1});
    return rect;
}

// Creates two nested objects, an area called `name` and a "Text" inside it, and returns the inner
// one. A caller that wants to move or size the area has to go up to the text's parent, as
// BuildTextEntry does for the date.
Engine::UI::Text* LeftLabel(Engine::GameObject& parent, const std::string& name, Engine::Vector2 from,
                            Engine::Vector2 to, int size, Color color) {
    Engine::UI::Text* label = Label(*Child(parent, name, from, to), "Text", "", size, color);
    label->SetAlignment(Engine::UI::TextAnchor::UpperLeft);
    return label;
}

// Shared by the player's and the support team's messages. The side decides the colour and the text
// alignment, and only support messages get the translate and gift controls.
void BuildTextEntry(Engine::GameObject& root, bool fromSupport) {
    Entry(root, 200);
    // The panel has to accept raycasts for the button added to this same root to be tappable
    // across the whole bubble.
    Panel(root, fromSupport ? Staff : Player)->SetRaycastTarget(true);
    auto* entry = root.AddComponent<MessageRenderer>();
    // The width is fixed at 1100, but the height follows the entry less 110: an entry of 200
    // leaves 90 for the text. When the entry grows, the text area grows with it and the strip
    // below stays free for the date and buttons.
    Engine::GameObject* body = Child(root, "Body", {0.5f, 0}, {0.5f, 1}, {1100, -110}, {0, 20});
    entry->messageLabel = Label(*body, "Text", "", 42, Ink);
    entry->messageLabel.get()->SetAlignment(fromSupport ? Engine::UI::TextAnchor::UpperLeft
                                                        : Engine::UI::TextAnchor::UpperRight);
    entry->dateLabel = LeftLabel(root, "Date", {0, 0}, {1, 0}, 30, Color(0.45f, 0.47f, 0.55f));
    // Both anchors lie on the bottom edge, so the area has no height of its own until it is given
    // one here: 50 units tall, and 60 narrower than the entry.
    Place(*entry->dateLabel.get()->gameObject()->transform()->parent()->gameObject(), {0, 0}, {1, 0},
          {-60, 50}, {0, 30});
    entry->verticalMarginValue = 70;
    // The bubble is this much wider than its text: a padding on both sides (see the view's margin).
    entry->horizontalMarginFactor = 0.08f;
    OnTap(root.AddComponent<Engine::UI::Button>(), [entry] { entry->OnClick(); });
    // For a player's message translateButton and attachmentsRenderer are not assigned, so code
    // that handles a MessageRenderer must allow for both being unset.
    if (!fromSupport) return;

    Engine::GameObject* translate = Child(root, "Translate", {1, 0}, {1, 0}, {220, 60}, {-130, 35});
    Panel(*translate, Color(0.8f, 0.84f, 0.95f))->SetRaycastTarget(true);
    auto* toggle = translate->AddComponent<Toggle>();
    // The caption names what a tap will do, not the current state: while translation is on the
    // button offers "Original", while it is off it offers "Translate".
    Engine::GameObject* onImage = Child(*translate, "On", {0, 0}, {1, 1});
    Label(*onImage, "Text", "Original", 28, Calm);
    Engine::GameObject* offImage = Child(*translate, "Off", {0, 0}, {1, 1});
    Label(*offImage, "Text", "Translate", 28, Calm);
    toggle->onImage = onImage;
    toggle->offImage = offImage;
    translate->AddComponent<Engine::UI::Button>();
    entry->translateButton = translate;

    // The gift's word on the left, the mark of a claimed gift beside it: neither covers the other.
    Engine::GameObject* gift = Child(root, "Attachments", {1, 0}, {1, 0}, {280, 60}, {-405, 35});
    // With centred pivots this box spans 545 to 265 units from the right edge and the translate
    // button 240 to 20, which leaves a gap of 25. Widening either one means moving the other.
    gift->AddComponent<Engine::UI::Button>();
    auto* attachments = gift->AddComponent<MessageAttachmentRenderer>();
    Engine::GameObject* box = Child(*gift, "Gift", {0, 0}, {1, 1});
    Panel(*box, Color(0.95f, 0.7f, 0.2f))->SetRaycastTarget(true);
    // Of the 280 units of width the word ends at 0.45 (126) and the check mark starts at 0.47
    // (about 132), so both can be shown together.
    Label(*Child(*box, "Word", {0, 0}, {0.45f, 1}), "Text", "Gift", 32, White);
    Engine::GameObject* check = Child(*gift, "Checkmark", {0.47f, 0.08f}, {0.97f, 0.92f});
    Panel(*check, Go);
    Label(*check, "Text", "Claimed", 26, White);
    attachments->gift = box;
    attachments->checkmark = check;
    // Both parts start hidden while their parent stays active, so the renderer on the parent can
    // reveal either one on its own.
    box->SetActive(false);
    check->SetActive(false);
    // The field takes the object that carries the MessageAttachmentRenderer, not the component
    // itself.
    entry->attachmentsRenderer = gift;
}

// The registration table holds plain function pointers that take only the root, so the choice of
// side is fixed in these two small wrappers.
void BuildUserEntry(Engine::GameObject& root) {
    BuildTextEntry(root, false);
}
void BuildSupportEntry(Engine::GameObject& root) {
    BuildTextEntry(root, true);
}

void BuildGreetingEntry(Engine::GameObject& root) {
    Entry(root, 220);
    Panel(root, Staff);
    auto* greeting = root.AddComponent<GreetingMessageRenderer>();
    // The initial text is read from the component's own labelText, so the component must be added
    // before the label is made.
    greeting->label =
        Label(*Child(root, "Label", {0.04f, 0.08f}, {0.96f, 0.92f}), "Text", greeting->labelText, 44, Ink);
}

// A fixed notice: it has no renderer component, no background panel and nothing to tap.
void BuildSentEntry(Engine::GameObject& root) {
    Entry(root, 110);
    Label(root, "Text", "Message sent. We will answer you soon.", 34, Color(0.4f, 0.42f, 0.5f));
}

void BuildImageEntry(Engine::GameObject& root) {
    Entry(root, 460);
    auto* entry = root.AddComponent<ImageMessageRenderer>();
    // Shifted up by 20, the 400-unit picture covers heights 50 to 450 of the 460. The date takes
    // the lowest 8 percent, about 37 units, so the two do not touch.
    Engine::GameObject* quad = Child(root, "Image", {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 400}, {0, 20});
    entry->imageQuad = Panel(*quad, White);
    quad->AddComponent<Engine::UI::Button>();
    OnTap(quad->GetComponent<Engine::UI::Button>(), [entry] { entry->ImageClicked(); });
    entry->imageQuad.get()->SetRaycastTarget(true);
    // Created after the picture, so it is drawn over it. It is left active, which means a new
    // entry shows the loading notice until something hides it.
    Engine::GameObject* loading = Child(root, "Loading", {0.3f, 0.4f}, {0.7f, 0.6f});
    Panel(*loading, Color(0.82f, 0.84f, 0.9f));
    Label(*loading, "Text", "Loading picture...", 34, Ink);
    entry->loadingIndicator = loading;
    entry->dateLabel = LeftLabel(root, "Date", {0.05f, 0}, {0.95f, 0.08f}, 28, Color(0.45f, 0.47f, 0.55f));
}

void BuildFileEntry(Engine::GameObject& root) {
    Entry(root, 200);
    Panel(root, Staff)->SetRaycastTarget(true);
    auto* entry = root.AddComponent<FileMessageRenderer>();
    // The icon spans 45 to 195 units from the left edge, and the caption starts at 0.2 of 1200,
    // which is 240. The caption is a fixed text and does not carry the file's name.
    Engine::GameObject* icon = Child(root, "Icon", {0, 0.5f}, {0, 0.5f}, {150, 150}, {120, 0});
    entry->iconRenderer = Panel(*icon, Calm);
    Label(*icon, "Text", "FILE", 34, White);
    Label(*Child(root, "Caption", {0.2f, 0}, {1, 1}), "Text", "A file from support: tap to open", 38, Ink);
    OnTap(root.AddComponent<Engine::UI::Button>(), [entry] { entry->Clicked(); });
}

Engine::GameObject* BackupPivot(Engine::GameObject& root, const std::string& name, const std::string& text,
                                Color color) {
    // The returned object holds both the panel and its text, so one SetActive call on it shows or
    // hides the whole state.
    Engine::GameObject* pivot = Child(root, name, {0.5f, 0.5f}, {0.5f, 0.5f}, {760, 180});
    Panel(*pivot, color);
    Label(*pivot, "Text", text, 38, White);
    return pivot;
}

void BuildBackupEntry(Engine::GameObject& root) {
    Entry(root, 220);
    auto* entry = root.AddComponent<BackupMessageRenderer>();
    // The three states share one place and size, so showing more than one at a time would draw
    // them over each other.
    entry->pendingPivot = BackupPivot(root, "Pending", "Saved progress offered: tap to see", Go);
    entry->appliedPivot = BackupPivot(root, "Applied", "Saved progress restored", Calm);
    entry->dismissedPivot =
        BackupPivot(root, "Dismissed", "Saved progress declined", Color(0.6f, 0.6f, 0.65f));
    // Practically invisible; it is there to receive taps over the full entry, whichever of the
    // three states is showing.
    Panel(root, Color(1, 1, 1, 0.01f))->SetRaycastTarget(true);
    OnTap(root.AddComponent<Engine::UI::Button>(), [entry] { entry->SelectedClicked(); });
}

// Lays out three bands that must keep meeting: the reply bar up to 0.1 of the height, the list
// from 0.1 to 0.92 and the header above. On a canvas 2778 tall that is about 278, 2278 and 222
// units. Moving one border means changing both bands beside it.
void BuildConversationView(Engine::GameObject& root) {
    root.AddComponent<Engine::UI::Canvas>();
    Place(root, {0, 0}, {1, 1});
    Panel(root, Color(0.97f, 0.97f, 0.99f))->SetRaycastTarget(true);
    // Kept in a local because the input line built at the end needs this same handler.
    auto* keyboard = root.AddComponent<CanvasKeyboardHandler>();
    auto* view = root.AddComponent<ConversationView>();
    // Entries are this much narrower than the list: a text bubble with its padding stays within the
    // greeting's width, clear of the screen's edges (at 140 it ran to them in a desktop window), and
    // a phone's list still fits a picture on either side.
    view->margin = 470;
    view->messageRendererUser = UserEntry;
    view->messageRendererSupport = SupportEntry;
    view->messageRendererInitial = GreetingEntry;
    view->messageRendererSentResponse = SentEntry;
    view->messageRendererImage = ImageEntry;
    view->messageRendererFile = FileEntry;
    view->messageRendererBackup = BackupEntry;

    Engine::GameObject* header = Child(root, "Header", {0, 0.92f}, {1, 1});
    Panel(*header, Color(0.24f, 0.36f, 0.62f));
    Label(*header, "Title", "Support", 80, White);
    // The position given here does not last: the Place call below anchors the button to the
    // header's right edge.
    ButtonParts close =
        Button(*header, "CloseButton", {130, 130}, {0, 0}, 0.5f, Color(0.75f, 0.3f, 0.3f), "X");
    // A little below the header's middle: the top of a phone's screen is the notch's.
    Place(*close.pivot, {1, 0.5f}, {1, 0.5f}, {130, 130}, {-90, -24});
    OnTap(close.button, [view] { view->DismissClicked(); });

    Engine::GameObject* scrollObject = Child(root, "Scroll", {0, 0.1f}, {1, 0.92f});
    auto* scroll = scrollObject->AddComponent<Engine::UI::ScrollRect>();
    scroll->SetHorizontal(false);
    Engine::GameObject* viewport = Child(*scrollObject, "Viewport", {0, 0}, {1, 1});
    // Clips entries that are scrolled out of the viewport, which would otherwise be drawn over the
    // header and the reply bar.
    viewport->AddComponent<Engine::UI::RectMask2D>();
    Engine::GameObject* contentObject = Child(*viewport, "ItemList", {0, 1}, {1, 1});
    auto* content = RectTransform::Of(contentObject);
    // The list hangs from the top of the viewport and grows downwards, so adding an entry at the
    // end does not shift those above it.
    content->SetPivot({0.5f, 1});
    auto* column = contentObject->AddComponent<Engine::UI::VerticalLayoutGroup>();
    column->spacing = 24;
    column->padding = {20, 20, 24, 24};
    column->childAlignment = Engine::UI::TextAnchor::UpperCenter;
    // Without these two settings the group would share out spare room among the entries and
    // stretch them beyond their own sizes.
    column->childForceExpandWidth = false;
    column->childForceExpandHeight = false;
    auto* fitter = contentObject->AddComponent<Engine::UI::ContentSizeFitter>();
    // Gives the content the height its entries need, which is what the scroller measures. Three
    // entries of 200 need 3 * 200 + 2 * 24 = 648, plus the vertical padding.
    fitter->verticalFit = Engine::UI::ContentSizeFitter::FitMode::PreferredSize;
    scroll->SetViewport(RectTransform::Of(viewport));
    scroll->SetContent(content);
    view->scroller = scroll;
    view->itemList = content;

    Engine::GameObject* bar = Child(root, "ReplyBar", {0, 0}, {1, 0.1f});
    Panel(*bar, Color(0.88f, 0.9f, 0.95f));
    // Reply spans -590 to 270 around the bar's centre and Picture 320 to 580. The input line below
    // repeats these sizes and offsets for its field and Send button, so nothing jumps when one bar
    // replaces the other.
    ButtonParts reply = Button(*bar, "ReplyButton", {860, 150}, {-160, 0}, 0.5f, Go, "Write a message");
    OnTap(reply.button, [view] { view->OnReply(); });
    ButtonParts picture = Button(*bar, "ImageSelectorButton", {260, 150}, {450, 0}, 0.5f, Calm, "Picture");
    OnTap(picture.button, [view] { view->SelectImage(); });
    view->imageSelectorButton = picture.pivot;
    // Same size and place as the picture button, which it covers while shown.
    Engine::GameObject* loading =
        Child(*bar, "LoadingIndicator", {0.5f, 0.5f}, {0.5f, 0.5f}, {260, 150}, {450, 0});
    Panel(*loading, Color(0.3f, 0.32f, 0.4f));
    Label(*loading, "Text", "Sending...", 36, White);
    loading->SetActive(false);
    view->loadingIndicator = loading;

    // Where the phone's keyboard would echo the reply: the desktop has no keyboard to show it. It
    // takes the reply bar's place while the keyboard is open, so no entry is covered.
    Engine::GameObject* line = Child(root, "KeyboardInputLine", {0, 0}, {1, 0.1f});
    // The reply bar stays active underneath, so this panel is opaque and takes the taps that would
    // otherwise reach the buttons below it.
    Panel(*line, Color(0.88f, 0.9f, 0.95f))->SetRaycastTarget(true);
    Engine::GameObject* field = Child(*line, "Field", {0.5f, 0.5f}, {0.5f, 0.5f}, {860, 150}, {-160, 0});
    Panel(*field, White);
    // Leaves 800 by 130 of the 860 by 150 field, a padding of 30 at the sides and 10 above and
    // below.
    Engine::GameObject* typed = Child(*field, "Typed", {0, 0}, {1, 1}, {-60, -20});
    Engine::UI::Text* typedLabel = Label(*typed, "Text", "", 44, Ink);
    typedLabel->SetAlignment(Engine::UI::TextAnchor::MiddleLeft);
    ButtonParts send = Button(*line, "SendButton", {260, 150}, {450, 0}, 0.5f, Go, "Send");
    // Closing the keyboard finishes it, which sends the text.
    OnTap(send.button, [view] { view->HideKeyboard(); });
    // Sits on the root and not on the line, because the line is switched off at first and a
    // component on it would be inactive along with it.
    auto* echo = root.AddComponent<KeyboardInputLine>();
    echo->handler = keyboard;
    echo->line = line;
    echo->label = typedLabel;
    echo->placeholder = "Type your message";
    line->SetActive(false);
}

} // namespace

void RegisterConversationViewTemplates() {
    const std::pair<const char*, void (*)(Engine::GameObject&)> templates[] = {
        {"ConversationView", &BuildConversationView},
        {UserEntry, &BuildUserEntry},
        {SupportEntry, &BuildSupportEntry},
        {GreetingEntry, &BuildGreetingEntry},
        {SentEntry, &BuildSentEntry},
        {ImageEntry, &BuildImageEntry},
        {FileEntry, &BuildFileEntry},
        {BackupEntry, &BuildBackupEntry},
    };
    // A name that is already registered keeps its first builder, so calling this again changes
    // nothing.
    for (const auto& [path, build] : templates) {
        if (!Engine::ObjectTemplates::Contains(path)) Engine::ObjectTemplates::Register(path, build);
    }
}

} // namespace KorvaneModules::UserSupport::Assets
