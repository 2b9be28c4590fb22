/*
 * Lays out a support conversation as a scrolling list of entries and passes the player's taps,
 * text and file choices outward as signals. ConversationView is given its user, clock and URL
 * cacher factory, then receives messages through RenderMessages, which builds the entries anew.
 * The entry classes render themselves from a message and a width, and share IConversationEntry so
 * that the view can treat them alike. Taps travel the other way: an entry raises its own signal
 * with a pointer to itself, and the view has handlers and signals of its own for passing them on.
 * Entries last until the next rebuild, so whatever must outlive one is kept in the view or held by
 * shared pointer.
 */
#pragma once

#include "core/fibers/Routine.h"
#include "foundation/runtime_tools/DateHelper.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/Forward.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Signal.h"
#include "platform/engine/math/Vector2.h"
#include "platform/engine/ui/Forward.h"
#include "social/user_support/views/CloseableView.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {
class Texture2D;
} // namespace Engine
// A forward declaration is enough here because the header names this type just as a pointer and
// inside a Ref; code that calls its members needs the full definition.
class CanvasKeyboardHandler;
namespace KorvaneModules::UrlCaching {
class IUrlCacher;
class IUrlCacherFactory;
} // namespace KorvaneModules::UrlCaching

// The support conversation screen and the entries of its list. The screen never talks to the
// support service: its controller feeds it messages and hears its events.
namespace KorvaneModules::UserSupportForCanvas::View {

using namespace KorvaneModules::UserSupport::View;

// A two-state switch drawn by two images; a click flips it and reports it.
class Toggle final : public Engine::ScriptBehaviour {
public:
    Engine::Ref<Engine::GameObject> onImage, offImage;
    // Writing this field directly changes what IsOn returns but leaves the images as they were;
    // SetIsOn keeps the two in step.
    bool on = false;

    bool IsOn() const { return on; }
    // Stores the value before calling Draw, so the drawing sees the new state. It does not raise
    // toggled_, so setting the switch from code is not reported as a player's click.
    void SetIsOn(bool value) {
        on = value;
        Draw();
    }
    // Passes the toggle itself, so a listener can read the new state with IsOn.
    Engine::Signal<Toggle*>& Toggled() { return toggled_; }
    void Click();

protected:
    void Start() override;

private:
    void Draw();

    Engine::Signal<Toggle*> toggled_;
    // Declared after the signal, so it is destroyed before it.
    Engine::Subscription click_;
};

// The reward gift inside a text entry: a tap claims it, a check mark shows it was claimed.
class MessageAttachmentRenderer final : public Engine::ScriptBehaviour {
public:
    Engine::Ref<Engine::GameObject> checkmark, gift;

    // Carries no payload; MessageRenderer's signal of the same name is the one that carries the
    // message the gift belongs to.
    Engine::Signal<>& AttachmentClicked() { return attachmentClicked_; }
    void Render(const std::vector<KorvaneModules::UserSupport::Model::Attachment>& attachments);
    void HideGraphics();

private:
    Engine::Signal<> attachmentClicked_;
    // Held by value, so the gift does not depend on the vector passed to Render staying alive.
    std::vector<KorvaneModules::UserSupport::Model::Attachment> attachments_;
    std::vector<Engine::Subscription> clicks_;
};

// A text message of the player or of the staff.
class MessageRenderer final : public Engine::ScriptBehaviour, public IConversationEntry {
public:
    Engine::Ref<Engine::UI::Text> messageLabel, dateLabel;
    Engine::Ref<Engine::GameObject> translateButton, attachmentsRenderer;
    float verticalMarginValue = 0;
    float horizontalMarginFactor = 0;
    // The staff's translated body when there is one.
    bool UseAutoTranslatedField = false;

    // Never raised: a text entry reports taps through Clicked.
    Engine::Signal<IConversationEntry*>& Selected() override { return selected_; }
    // Not part of IConversationEntry, so a subscriber needs the concrete MessageRenderer, not the
    // interface pointer.
    Engine::Signal<IConversationEntry*>& Clicked() { return clicked_; }
    Engine::Signal<Toggle*>& Toggled() { return toggled_; }
    Engine::Signal<KorvaneModules::UserSupport::Model::Message>& AttachmentClicked() {
        return attachmentClicked_;
    }
    void Render(const KorvaneModules::UserSupport::Model::Message& message, float width) override;
    // Refers to the entry's own member: it is a default-constructed message before the first
    // Render, and the reference dies with the entry. Copy the message to keep it past a rebuild.
    const KorvaneModules::UserSupport::Model::Message& GetMessage() const override { return message_; }
    MessageAttachmentRenderer* GetAttachmentRenderer() const;
    void OnClick() { clicked_.Raise(this); }
    float RenderWidth() const { return renderWidth_; }
    // What the message's age is read against; none: the device's clock.
    void SetClock(std::shared_ptr<const RuntimeTools::IKorvaneDateTime> clock) { clock_ = std::move(clock); }

private:
    void SetProperties();
    void RenderAttachments();
    void DisplayDate();
    void DisplayTranslatedIndicator();

    Engine::Signal<IConversationEntry*> selected_, clicked_;
    Engine::Signal<Toggle*> toggled_;
    Engine::Signal<KorvaneModules::UserSupport::Model::Message> attachmentClicked_;
    KorvaneModules::UserSupport::Model::Message message_;
    std::shared_ptr<const RuntimeTools::IKorvaneDateTime> clock_;
    // A plain pointer that owns nothing; null until it is assigned.
    MessageAttachmentRenderer* attachmentsRendererComp_ = nullptr;
    Engine::Subscription translateToggled_, attachmentTapped_;
    float renderWidth_ = 0;
};

// An image of the staff, or the player's screenshot; loaded from the URL cache.
class ImageMessageRenderer final : public Engine::ScriptBehaviour,
                                   public IConversationEntry,
                                   public IFileAttachmentEntry {
public:
    static constexpr float MARGIN_WIDTH = 25;

    Engine::Ref<Engine::UI::Image> imageQuad;
    Engine::Ref<Engine::GameObject> loadingIndicator;
    Engine::Ref<Engine::UI::Text> dateLabel;

    Engine::Signal<IConversationEntry*>& Selected() override { return selected_; }
    void Render(const KorvaneModules::UserSupport::Model::Message& message, float width) override;
    const KorvaneModules::UserSupport::Model::Message& GetMessage() const override { return message_; }
    const std::shared_ptr<KorvaneModules::UserSupport::Model::FileAttachment>&
    FileAttachment() const override {
        return fileAttachment_;
    }
    // Render receives just the message, so the file has to be handed over separately; until then
    // FileAttachment returns a null pointer.
    void SetFileAttachment(
        std::shared_ptr<KorvaneModules::UserSupport::Model::FileAttachment> fileAttachment) override {
        fileAttachment_ = std::move(fileAttachment);
    }
    void SetUrlCacher(std::shared_ptr<UrlCaching::IUrlCacherFactory> factory) {
        urlCacherFactory_ = std::move(factory);
    }
    void SetClock(std::shared_ptr<const RuntimeTools::IKorvaneDateTime> clock) { clock_ = std::move(clock); }
    // Raises the entry whether or not its picture has arrived, so a listener may still find Image
    // null.
    void ImageClicked() { selected_.Raise(this); }
    const std::shared_ptr<Engine::Texture2D>& Image() const { return image_; }

private:
    // The entry may be destroyed by a rebuild while its picture loads: the routine checks first.
    static Fibers::Routine Load(Engine::Ref<ImageMessageRenderer> self, std::string url,
                                std::shared_ptr<UrlCaching::IUrlCacher> cacher);
    void ShowImage(std::shared_ptr<Engine::Texture2D> image);

    Engine::Signal<IConversationEntry*> selected_;
    std::shared_ptr<KorvaneModules::UserSupport::Model::FileAttachment> fileAttachment_;
    KorvaneModules::UserSupport::Model::Message message_;
    // Null until a picture has been loaded. Anyone who copies the pointer from Image keeps the
    // texture alive after the entry is gone.
    std::shared_ptr<Engine::Texture2D> image_;
    // Load takes its URL and its cacher by value, so a load under way does not lean on this
    // member, which goes away with the entry.
    std::shared_ptr<UrlCaching::IUrlCacherFactory> urlCacherFactory_;
    std::shared_ptr<const RuntimeTools::IKorvaneDateTime> clock_;
    float renderWidth_ = 0;
};

// A PDF or a video of the staff, shown by its icon.
class FileMessageRenderer final : public Engine::ScriptBehaviour,
                                  public IConversationEntry,
                                  public IFileAttachmentEntry {
public:
    Engine::Ref<Engine::UI::Image> iconRenderer;

    Engine::Signal<IConversationEntry*>& Selected() override { return selected_; }
    void Render(const KorvaneModules::UserSupport::Model::Message& message, float width) override;
    // A file entry keeps no message; the view never asks it for one.
    const KorvaneModules::UserSupport::Model::Message& GetMessage() const override;
    const std::shared_ptr<KorvaneModules::UserSupport::Model::FileAttachment>&
    FileAttachment() const override {
        return fileAttachment_;
    }
    void SetFileAttachment(
        std::shared_ptr<KorvaneModules::UserSupport::Model::FileAttachment> fileAttachment) override {
        fileAttachment_ = std::move(fileAttachment);
    }
    // Listeners get an IConversationEntry pointer but should reach the file through
    // IFileAttachmentEntry, since this entry has no message to give. Unlike MessageRenderer's
    // Clicked, which returns a signal, this one raises it.
    void Clicked() { selected_.Raise(this); }

private:
    Engine::Signal<IConversationEntry*> selected_;
    std::shared_ptr<KorvaneModules::UserSupport::Model::FileAttachment> fileAttachment_;
};

// A progress backup the staff offer, in its state.
class BackupMessageRenderer final : public Engine::ScriptBehaviour, public IConversationEntry {
public:
    // Separate from the constant of the same name and value in ImageMessageRenderer; changing one
    // leaves the other as it is.
    static constexpr float MARGIN_WIDTH = 25;

    Engine::Ref<Engine::GameObject> pendingPivot, appliedPivot, dismissedPivot;

    Engine::Signal<IConversationEntry*>& Selected() override { return selected_; }
    void Render(const KorvaneModules::UserSupport::Model::Message& message, float width) override;
    const KorvaneModules::UserSupport::Model::Message& GetMessage() const override { return message_; }
    void SelectedClicked() { selected_.Raise(this); }

private:
    Engine::Signal<IConversationEntry*> selected_;
    KorvaneModules::UserSupport::Model::Message message_;
    float renderWidth_ = 0;
};

// Stands outside IConversationEntry: it has no message and no selection signal, so it cannot be
// handled through the entry interface.
class GreetingMessageRenderer final : public Engine::ScriptBehaviour {
public:
    Engine::Ref<Engine::UI::Text> label;
    // The placeholder must survive translation with its brackets, or the name has nowhere to go.
    // With this text left untranslated and the name "Ann", the label reads "Hi Ann," and then the
    // question on the next line.
    std::string labelText = "Hi [Username],\nHow can we help you?";

    // The label's translated text with each "[Username]" replaced by the name.
    void GreetUser(const std::string& name);
};

class ConversationView final : public CloseableView, public IConversationView {
public:
    // Has to be spelled out, because declaring the copy constructor below stops the language from
    // supplying a default one.
    ConversationView() = default;
    ConversationView(const ConversationView& other);

    Engine::Ref<Engine::UI::ScrollRect> scroller;
    Engine::Ref<Engine::UI::RectTransform> itemList;
    // The entries' templates, by resource path.
    std::string messageRendererUser, messageRendererSupport, messageRendererInitial,
        messageRendererSentResponse, messageRendererImage, messageRendererFile, messageRendererBackup;
    Engine::Ref<Engine::GameObject> imageSelectorButton, loadingIndicator;
    // Subtracted from the list's width to give the entries' width: a list 600 wide leaves 560. A
    // change takes effect at the next rebuild.
    float margin = 40;

    Engine::Signal<std::string>& SubmitMessage() override { return submitMessage_; }
    Engine::Signal<KorvaneModules::UserSupport::Model::Message>& AttachmentClicked() override {
        return attachmentClicked_;
    }
    Engine::Signal<>& ImageSelectorClicked() override { return imageSelectorClicked_; }
    // Hands out a shared pointer, so a listener can keep the file after its entry has been
    // destroyed.
    Engine::Signal<std::shared_ptr<KorvaneModules::UserSupport::Model::FileAttachment>>&
    FileClicked() override {
        return fileClicked_;
    }
    Engine::Signal<std::shared_ptr<KorvaneModules::UserSupport::Model::Backup>>& BackupClicked() override {
        return backupClicked_;
    }
    // Passes a raw pointer to an entry, good until the next rebuild; listeners must not store it
    // across RenderMessages.
    Engine::Signal<IConversationEntry*>& MessageClicked() override { return messageClicked_; }
    void Init() override;
    // This setter and the two below just store their pointer. Entries already built hold their own
    // clock and factory and are not updated, so call these before RenderMessages.
    void SetUser(std::shared_ptr<UserSupport::IUser> user) override { user_ = std::move(user); }
    void SetupUrlCaching(std::shared_ptr<UrlCaching::IUrlCacherFactory> factory) override {
        urlCacherFactory_ = std::move(factory);
    }
    void SetupClock(std::shared_ptr<const RuntimeTools::IKorvaneDateTime> clock) override {
        clock_ = std::move(clock);
    }
    void RenderMessages(const std::vector<KorvaneModules::UserSupport::Model::Message>& messages) override;
    void ShowLoadingIndicator() override;
    void HideLoadingIndicator() override;
    void HideKeyboard() override;
    void KeepUnsentText(const std::string& text) override {
        // Text already held wins: with "Hel" in place, a call with "old" changes nothing, while an
        // empty field takes "old".
        if (keyboardText_.empty()) keyboardText_ = text;
    }

    // Bound to the screen's controls.
    void OnReply();
    void SelectImage() { imageSelectorClicked_.Raise(); }
    // The argument is ignored, so every result ends the same way as DismissClicked.
    void Close(int /*result*/) { Closed(); }
    void DismissClicked() { Closed(); }

    const std::string& KeyboardText() const { return keyboardText_; }
    CanvasKeyboardHandler* KeyboardHandler() const;
    // The entries' render width: the list's width less the margin, as of the last rebuild.
    float RenderWidth() const;

private:
    void ClearList();
    // Takes no message, like AddSentResponseSupportMessage, so the list can hold entries with no
    // counterpart in messages_. Do not use a position in one as an index into the other.
    void AddInitialUserSupportMessage();
    void AddMessageToList(const KorvaneModules::UserSupport::Model::Message& message);
    IConversationEntry* CreateItemRenderer(const KorvaneModules::UserSupport::Model::Message& message);
    void AddSentResponseSupportMessage();
    void AddFileEntries(const KorvaneModules::UserSupport::Model::Message& message);
    void AddBackupEntry(const KorvaneModules::UserSupport::Model::Message& message);
    void AddToList(Engine::GameObject& entry);
    Engine::GameObject* MakeEntry(const std::string& path);
    void ItemRendererOnSelected(IConversationEntry* entry);
    // File entries need a handler apart from ItemRendererOnSelected because a FileMessageRenderer
    // cannot answer GetMessage.
    void FileRendererOnSelected(IConversationEntry* entry);
    void ItemRendererOnToggled(Toggle* toggle);

    Engine::Signal<std::string> submitMessage_;
    Engine::Signal<KorvaneModules::UserSupport::Model::Message> attachmentClicked_;
    Engine::Signal<> imageSelectorClicked_;
    Engine::Signal<std::shared_ptr<KorvaneModules::UserSupport::Model::FileAttachment>> fileClicked_;
    Engine::Signal<std::shared_ptr<KorvaneModules::UserSupport::Model::Backup>> backupClicked_;
    Engine::Signal<IConversationEntry*> messageClicked_;
    Engine::Ref<CanvasKeyboardHandler> keyboardHandler_;
    std::vector<KorvaneModules::UserSupport::Model::Message> messages_;
    std::shared_ptr<UserSupport::IUser> user_;
    std::shared_ptr<UrlCaching::IUrlCacherFactory> urlCacherFactory_;
    std::shared_ptr<const RuntimeTools::IKorvaneDateTime> clock_;
    // Kept in the view, not in an entry, so that it survives the list being rebuilt.
    Engine::Vector2 scrollPosition_{0, 0};
    std::string keyboardText_;
    // Zero until the first rebuild has measured the list.
    float renderWidth_ = 0;
    // Kept apart from the entries' subscriptions so that a rebuild, which drops those, leaves the
    // keyboard connected.
    std::vector<Engine::Subscription> keyboardSubscriptions_;
    // The entries' subscriptions, dropped with the entries on every rebuild.
    std::vector<Engine::Subscription> entrySubscriptions_;
};

} // namespace KorvaneModules::UserSupportForCanvas::View
