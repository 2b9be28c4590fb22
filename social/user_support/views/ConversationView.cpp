#include "social/user_support/views/ConversationView.h"

#include "core/fibers/EnumeratorResult.h"
#include "core/fibers/FiberCtrl.h"
#include "core/localization/L.h"
#include "foundation/runtime_tools/DateHelper.h"
#include "foundation/runtime_tools/GameObjectExtensions.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Object.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/render/Sprite.h"
#include "platform/engine/render/Texture2D.h"
#include "platform/engine/storage/Resources.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Layout.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/ScrollRect.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "platform/system/Exceptions.h"
#include "services/files/UrlCaching.h"
#include "social/user_support/wrapper/IWrapperUserSupportService.h"
#include "ui/keyboard/KeyboardHandler.h"

namespace Model = KorvaneModules::UserSupport::Model;

namespace KorvaneModules::UserSupportForCanvas::View {

namespace {

void Show(const Engine::Ref<Engine::GameObject>& object, bool shown) {
    if (Engine::GameObject* target = object.get()) target->SetActive(shown);
}

Engine::UI::RectTransform* RectOf(Engine::Component& component) {
    return component.gameObject()->GetComponent<Engine::UI::RectTransform>();
}

std::string PrettyDateOf(const std::optional<std::string>& createdAt,
                         const std::shared_ptr<const RuntimeTools::IKorvaneDateTime>& clock) {
    if (!createdAt) return {};
    const auto parsed = System::DateTime::TryParse(*createdAt);
    if (!parsed) return {};
    if (clock) return RuntimeTools::PrettyDate::GetPrettyDate(*parsed, clock->UtcNow()).value_or("");
    return RuntimeTools::PrettyDate::GetPrettyDate(*parsed).value_or("");
}

// The label's height for its text wrapped at `width`: the engine's own preferred height counts only
// the text's line breaks. Words wrap greedily at a generous advance, so the estimate errs tall.
float WrappedHeight(const Engine::UI::Text& label, float width) {
    const float advance = 0.6f * static_cast<float>(label.fontSize());
    const float lineHeight = Engine::UI::Text::kLineHeightPerEm * static_cast<float>(label.fontSize());
    if (label.text().empty()) return 0;
    if (width <= advance) return lineHeight;
    int lines = 0;
    std::size_t start = 0;
    const std::string& text = label.text();
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        float used = 0;
        ++lines;
        std::size_t word = start;
        while (word < end) {
            std::size_t next = text.find(' ', word);
            if (next == std::string::npos || next > end) next = end;
            float wordWidth = 0;
            for (std::size_t i = word; i < next; ++i)
                if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) wordWidth += advance;
            if (used > 0 && used + advance + wordWidth > width) {
                ++lines;
                used = 0;
            }
            used += (used > 0 ? advance : 0) + wordWidth;
            while (used > width) {
                ++lines;
                used -= width;
            }
            word = next + 1;
        }
        start = end + 1;
    }
    return static_cast<float>(lines) * lineHeight;
}

// Keeps the picture's proportions in the widget's width.
void ShowPicture(Engine::UI::Image& widget, const std::shared_ptr<Engine::Texture2D>& texture) {
    widget.SetSprite(Engine::Sprite::Create(
        texture,
        Engine::Rect(0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())),
        {0.5f, 0.5f}));
    widget.SetPreserveAspect(true);
}

// Places an entry's part at the left of the entry's width.
void PlaceLeft(Engine::GameObject& part, float renderWidth, float margin) {
    auto* rect = part.GetComponent<Engine::UI::RectTransform>();
    if (rect == nullptr) return;
    // The anchored position is the canvas's own x: a later layout pass keeps it.
    Engine::Vector2 at = rect->anchoredPosition();
    at.x = rect->rect().width * 0.5f - renderWidth * 0.5f + margin;
    rect->SetAnchoredPosition(at);
}

} // namespace

void Toggle::Start() {
    if (auto* button = GetComponent<Engine::UI::Button>())
        click_ = button->onClick().AddListener([this] { Click(); });
    Draw();
}

void Toggle::Click() {
    on = !on;
    Draw();
    toggled_.Raise(this);
}

void Toggle::Draw() {
    Show(onImage, on);
    Show(offImage, !on);
}

void MessageAttachmentRenderer::HideGraphics() {
    Show(gift, false);
    Show(checkmark, false);
}

void MessageAttachmentRenderer::Render(const std::vector<Model::Attachment>& attachments) {
    attachments_ = attachments;
    HideGraphics();
    if (attachments_.empty()) return;
    Show(gift, true);
    const bool claimed = std::any_of(attachments_.begin(), attachments_.end(),
                                     [](const Model::Attachment& a) { return a.Claimed; });
    if (claimed) {
        Show(checkmark, true);
        return;
    }
    if (auto* button = GetComponent<Engine::UI::Button>())
        clicks_.push_back(button->onClick().AddListener([this] { attachmentClicked_.Raise(); }));
}

MessageAttachmentRenderer* MessageRenderer::GetAttachmentRenderer() const {
    Engine::GameObject* holder = attachmentsRenderer.get();
    return holder != nullptr ? holder->GetComponent<MessageAttachmentRenderer>() : nullptr;
}

void MessageRenderer::Render(const Model::Message& message, float width) {
    message_ = message;
    renderWidth_ = width;
    if (Engine::GameObject* translate = translateButton.get()) {
        if (auto* toggle = translate->GetComponent<Toggle>())
            translateToggled_ = toggle->Toggled().Subscribe([this](Toggle* t) { toggled_.Raise(t); });
    }
    SetProperties();
}

void MessageRenderer::SetProperties() {
    attachmentsRendererComp_ = GetAttachmentRenderer();
    Engine::UI::Text* body = messageLabel.get();
    if (body != nullptr) {
        if (auto* rect = RectOf(*body))
            rect->SetSizeWithCurrentAnchors(Engine::UI::RectTransform::Axis::Horizontal, renderWidth_);
        const bool translated =
            UseAutoTranslatedField && message_.IsFromSender(Model::MessageSender::SUPPORT);
        body->SetText(translated ? message_.GetTranslatedMessageBodyOrDefault() : message_.Body.value_or(""));
    }
    DisplayTranslatedIndicator();
    if (auto* own = RectOf(*this)) {
        const float labelWidth =
            body != nullptr && RectOf(*body) != nullptr ? RectOf(*body)->rect().width : 0;
        float translateHeight = 0;
        if (Engine::GameObject* translate = translateButton.get();
            translate != nullptr && message_.HasTranslatedMessageBody()) {
            if (auto* rect = translate->GetComponent<Engine::UI::RectTransform>())
                translateHeight = rect->rect().height;
        }
        const Engine::UI::Text* date = dateLabel.get();
        const float dateHeight = date != nullptr && RectOf(const_cast<Engine::UI::Text&>(*date)) != nullptr
                                     ? RectOf(const_cast<Engine::UI::Text&>(*date))->rect().height
                                     : 0;
        const float bodyHeight = body != nullptr ? WrappedHeight(*body, labelWidth) : 0;
        own->SetSizeWithCurrentAnchors(Engine::UI::RectTransform::Axis::Horizontal,
                                       labelWidth + renderWidth_ * horizontalMarginFactor);
        own->SetSizeWithCurrentAnchors(Engine::UI::RectTransform::Axis::Vertical,
                                       dateHeight + bodyHeight + verticalMarginValue + translateHeight);
    }
    RenderAttachments();
    DisplayDate();
}

void MessageRenderer::RenderAttachments() {
    MessageAttachmentRenderer* renderer = attachmentsRendererComp_;
    if (renderer == nullptr) return;
    attachmentTapped_ =
        renderer->AttachmentClicked().Subscribe([this] { attachmentClicked_.Raise(message_); });
    renderer->Render(message_.Attachments.value_or(std::vector<Model::Attachment>()));
}

void MessageRenderer::DisplayDate() {
    if (Engine::UI::Text* date = dateLabel.get()) date->SetText(PrettyDateOf(message_.CreatedAt, clock_));
}

void MessageRenderer::DisplayTranslatedIndicator() {
    Engine::GameObject* translate = translateButton.get();
    if (translate == nullptr) return;
    if (!message_.HasTranslatedMessageBody()) {
        translate->SetActive(false);
        return;
    }
    if (auto* toggle = translate->GetComponent<Toggle>()) toggle->SetIsOn(UseAutoTranslatedField);
}

void ImageMessageRenderer::Render(const Model::Message& message, float width) {
    message_ = message;
    renderWidth_ = width;
    if (Engine::UI::Text* date = dateLabel.get()) date->SetText(PrettyDateOf(message_.CreatedAt, clock_));
    Show(loadingIndicator, true);
    if (Engine::UI::Image* quad = imageQuad.get()) quad->gameObject()->SetActive(false);
    if (urlCacherFactory_ == nullptr) return;
    std::shared_ptr<UrlCaching::IUrlCacher> cacher = urlCacherFactory_->Create();
    if (fileAttachment_ && fileAttachment_->Url)
        Fibers::FiberCtrl::Pool().Run(
            Load(Engine::Ref<ImageMessageRenderer>(this), *fileAttachment_->Url, cacher), true);
}

Fibers::Routine ImageMessageRenderer::Load(Engine::Ref<ImageMessageRenderer> self, std::string url,
                                           std::shared_ptr<UrlCaching::IUrlCacher> cacher) {
    auto cached = std::make_shared<Fibers::EnumeratorResult<bool>>();
    co_yield cacher->Cache(url, cached);
    // An image that cannot be had keeps its loading indicator.
    if (!cached->value) co_return;
    std::shared_ptr<Engine::Texture2D> image = cacher->LoadTextureFromCache(url);
    if (ImageMessageRenderer* entry = self.get()) entry->ShowImage(std::move(image));
}

void ImageMessageRenderer::ShowImage(std::shared_ptr<Engine::Texture2D> image) {
    image_ = std::move(image);
    Engine::UI::Image* quad = imageQuad.get();
    if (quad == nullptr || image_ == nullptr) return;
    Show(loadingIndicator, false);
    quad->gameObject()->SetActive(true);
    ShowPicture(*quad, image_);
    auto* rect = quad->gameObject()->GetComponent<Engine::UI::RectTransform>();
    if (rect == nullptr) return;
    const float w = rect->rect().width;
    Engine::Vector2 at = rect->anchoredPosition();
    // Both sides add the margin.
    at.x = message_.IsFromSender(Model::MessageSender::USER) ? renderWidth_ * 0.5f - w * 0.5f + MARGIN_WIDTH
                                                             : w * 0.5f - renderWidth_ * 0.5f + MARGIN_WIDTH;
    rect->SetAnchoredPosition(at);
}

void FileMessageRenderer::Render(const Model::Message& /*message*/, float /*width*/) {
    if (!fileAttachment_) return;
    const std::string icon = fileAttachment_->GetIconPathForMimeType(fileAttachment_->Type.value_or(""));
    if (icon.empty()) return;
    auto texture = Engine::Resources::Load<Engine::Texture2D>(icon);
    Engine::UI::Image* widget = iconRenderer.get();
    if (texture == nullptr || widget == nullptr) return;
    widget->SetOverrideSprite(Engine::Sprite::Create(
        texture,
        Engine::Rect(0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())),
        {0.5f, 0.5f}));
    widget->SetPreserveAspect(true);
}

const Model::Message& FileMessageRenderer::GetMessage() const {
    throw System::NotSupportedException("A file entry keeps no message");
}

void BackupMessageRenderer::Render(const Model::Message& message, float width) {
    message_ = message;
    renderWidth_ = width;
    const std::string state =
        message_.Backup && message_.Backup->State ? *message_.Backup->State : std::string();
    Show(pendingPivot, state == Model::Backup::PENDING);
    Show(appliedPivot, state == Model::Backup::APPLIED);
    Show(dismissedPivot, state == Model::Backup::DISMISSED);
    for (const auto* pivot : {&pendingPivot, &appliedPivot, &dismissedPivot}) {
        if (Engine::GameObject* part = pivot->get()) PlaceLeft(*part, renderWidth_, MARGIN_WIDTH);
    }
}

void GreetingMessageRenderer::GreetUser(const std::string& name) {
    Engine::UI::Text* shown = label.get();
    if (shown == nullptr) return;
    std::string text = L::Get(shown->text());
    const std::string placeholder = "[Username]";
    for (std::size_t at = text.find(placeholder); at != std::string::npos;
         at = text.find(placeholder, at + name.size())) {
        // Without a name the blank before the placeholder goes too: "Hi,", not "Hi ,".
        if (name.empty() && at > 0 && text[at - 1] == ' ') {
            --at;
            text.erase(at, 1);
        }
        text.replace(at, placeholder.size(), name);
    }
    shown->SetText(text);
}

ConversationView::ConversationView(const ConversationView& other)
    : CloseableView(other), scroller(other.scroller), itemList(other.itemList),
      messageRendererUser(other.messageRendererUser), messageRendererSupport(other.messageRendererSupport),
      messageRendererInitial(other.messageRendererInitial),
      messageRendererSentResponse(other.messageRendererSentResponse),
      messageRendererImage(other.messageRendererImage), messageRendererFile(other.messageRendererFile),
      messageRendererBackup(other.messageRendererBackup), imageSelectorButton(other.imageSelectorButton),
      loadingIndicator(other.loadingIndicator), margin(other.margin) {}

CanvasKeyboardHandler* ConversationView::KeyboardHandler() const {
    return keyboardHandler_.get();
}

void ConversationView::Init() {
    HideLoadingIndicator();
    keyboardHandler_ = Engine::Ref<CanvasKeyboardHandler>(GetComponent<CanvasKeyboardHandler>());
    keyboardSubscriptions_.clear();
    CanvasKeyboardHandler* keyboard = keyboardHandler_.get();
    if (keyboard == nullptr) return;
    // Return sends the reply, as in the team chat; a new line in a message is not worth losing that.
    keyboard->SetMultiline(false);
    keyboardSubscriptions_.push_back(
        keyboard->Input().Subscribe([this](const std::string& t) { keyboardText_ = t; }));
    keyboardSubscriptions_.push_back(
        keyboard->Cancelled().Subscribe([this](const std::string& t) { keyboardText_ = t; }));
    // A sent text is cleared; an empty one is the controller's to ignore.
    keyboardSubscriptions_.push_back(keyboard->Done().Subscribe([this](const std::string& t) {
        keyboardText_.clear();
        submitMessage_.Raise(t);
    }));
}

void ConversationView::ShowLoadingIndicator() {
    Show(imageSelectorButton, false);
    Show(loadingIndicator, true);
}

void ConversationView::HideLoadingIndicator() {
    Show(imageSelectorButton, true);
    Show(loadingIndicator, false);
}

void ConversationView::HideKeyboard() {
    if (CanvasKeyboardHandler* keyboard = keyboardHandler_.get()) keyboard->Hide();
}

void ConversationView::OnReply() {
    if (CanvasKeyboardHandler* keyboard = keyboardHandler_.get()) keyboard->Show(keyboardText_);
}

float ConversationView::RenderWidth() const {
    return renderWidth_;
}

void ConversationView::RenderMessages(const std::vector<Model::Message>& messages) {
    messages_ = messages;
    Engine::UI::RectTransform* list = itemList.get();
    // The screen is filled right after it is made, before its canvas was first fitted to the
    // screen: fit it now, once, so the list has its width.
    if (list != nullptr) {
        if (auto* canvas = list->gameObject()->GetComponentInParent<Engine::UI::Canvas>())
            canvas->UpdateRoot();
    }
    renderWidth_ = (list != nullptr ? list->rect().width : 0) - margin;
    ClearList();
    AddInitialUserSupportMessage();
    for (const Model::Message& message : messages_)
        AddMessageToList(message);
    if (!messages_.empty() && !messages_.back().IsFromSender(Model::MessageSender::SUPPORT))
        AddSentResponseSupportMessage();
    // Laid out once the whole thread is in: a rebuild per entry made a long thread quadratic.
    if (list != nullptr) {
        if (auto* group = list->gameObject()->GetComponent<Engine::UI::VerticalLayoutGroup>())
            group->SetLayout();
        Engine::UI::LayoutRebuilder::ForceRebuildLayoutImmediate(list);
    }
    if (Engine::UI::ScrollRect* scroll = scroller.get()) {
        const bool atStart =
            scrollPosition_.x * scrollPosition_.x + scrollPosition_.y * scrollPosition_.y < 9.9999994e-11f;
        scroll->SetVerticalNormalizedPosition(atStart ? 0.0f : 1.0f);
    }
}

void ConversationView::ClearList() {
    entrySubscriptions_.clear();
    Engine::UI::RectTransform* list = itemList.get();
    if (list == nullptr) return;
    std::vector<Engine::Transform*> children;
    for (int i = 0; i < list->transform()->childCount(); ++i)
        children.push_back(list->transform()->GetChild(i));
    for (Engine::Transform* child : children) {
        child->SetParent(nullptr);
        Engine::Object::Destroy(child->gameObject());
    }
}

Engine::GameObject* ConversationView::MakeEntry(const std::string& path) {
    return Engine::Object::Instantiate(path);
}

void ConversationView::AddToList(Engine::GameObject& entry) {
    Engine::UI::RectTransform* list = itemList.get();
    if (list == nullptr) return;
    entry.transform()->SetParent(list->transform(), true);
    entry.transform()->SetLocalPosition({0, 0, 0});
    entry.transform()->SetLocalScale({1, 1, 1});
    ::GameObjectExtensions::SetLayerRecursively(&entry, list->gameObject()->layer());
}

void ConversationView::AddInitialUserSupportMessage() {
    Engine::GameObject* entry = MakeEntry(messageRendererInitial);
    AddToList(*entry);
    if (auto* greeting = entry->GetComponent<GreetingMessageRenderer>())
        greeting->GreetUser(user_ ? user_->Name() : "");
}

void ConversationView::AddSentResponseSupportMessage() {
    AddToList(*MakeEntry(messageRendererSentResponse));
}

IConversationEntry* ConversationView::CreateItemRenderer(const Model::Message& message) {
    if (message.HasImages() && message.IsFromSender(Model::MessageSender::USER)) {
        auto* image = MakeEntry(messageRendererImage)->GetComponent<ImageMessageRenderer>();
        if (image == nullptr) return nullptr;
        const auto& files = *message.FileAttachments;
        image->SetFileAttachment(files.empty() ? nullptr : files.front());
        image->SetUrlCacher(urlCacherFactory_);
        image->SetClock(clock_);
        return image;
    }
    const bool fromSupport = message.IsFromSender(Model::MessageSender::SUPPORT);
    auto* text = MakeEntry(fromSupport ? messageRendererSupport : messageRendererUser)
                     ->GetComponent<MessageRenderer>();
    if (text == nullptr) return nullptr;
    text->UseAutoTranslatedField = user_ != nullptr && user_->PrefersTranslation();
    text->SetClock(clock_);
    entrySubscriptions_.push_back(text->Toggled().Subscribe([this](Toggle* t) { ItemRendererOnToggled(t); }));
    entrySubscriptions_.push_back(
        text->Clicked().Subscribe([this](IConversationEntry* e) { messageClicked_.Raise(e); }));
    entrySubscriptions_.push_back(text->AttachmentClicked().Subscribe(
        [this](const Model::Message& m) { attachmentClicked_.Raise(m); }));
    return text;
}

void ConversationView::AddMessageToList(const Model::Message& message) {
    IConversationEntry* entry = CreateItemRenderer(message);
    if (entry == nullptr) return;
    entry->Render(message, RenderWidth());
    entrySubscriptions_.push_back(
        entry->Selected().Subscribe([this](IConversationEntry* e) { ItemRendererOnSelected(e); }));
    AddToList(*dynamic_cast<Engine::Component*>(entry)->gameObject());
    AddFileEntries(message);
    AddBackupEntry(message);
}

void ConversationView::AddFileEntries(const Model::Message& message) {
    if (!message.IsFromSender(Model::MessageSender::SUPPORT) || !message.FileAttachments) return;
    for (const std::shared_ptr<Model::FileAttachment>& file : *message.FileAttachments) {
        if (file == nullptr) continue;
        if (file->IsFile()) {
            auto* entry = MakeEntry(messageRendererFile)->GetComponent<FileMessageRenderer>();
            if (entry == nullptr) continue;
            entry->SetFileAttachment(file);
            entry->Render(message, RenderWidth());
            entrySubscriptions_.push_back(
                entry->Selected().Subscribe([this](IConversationEntry* e) { FileRendererOnSelected(e); }));
            AddToList(*entry->gameObject());
        } else if (file->IsImage()) {
            auto* entry = MakeEntry(messageRendererImage)->GetComponent<ImageMessageRenderer>();
            if (entry == nullptr) continue;
            AddToList(*entry->gameObject());
            entry->SetFileAttachment(file);
            entrySubscriptions_.push_back(
                entry->Selected().Subscribe([this](IConversationEntry* e) { FileRendererOnSelected(e); }));
            entry->SetUrlCacher(urlCacherFactory_);
            entry->SetClock(clock_);
            entry->Render(message, RenderWidth());
        }
    }
}

void ConversationView::AddBackupEntry(const Model::Message& message) {
    if (!message.IsFromSender(Model::MessageSender::SUPPORT) || message.Backup == nullptr) return;
    auto* entry = MakeEntry(messageRendererBackup)->GetComponent<BackupMessageRenderer>();
    if (entry == nullptr) return;
    AddToList(*entry->gameObject());
    entry->Render(message, RenderWidth());
    std::shared_ptr<Model::Backup> backup = message.Backup;
    entrySubscriptions_.push_back(
        entry->Selected().Subscribe([this, backup](IConversationEntry*) { backupClicked_.Raise(backup); }));
}

void ConversationView::ItemRendererOnSelected(IConversationEntry* entry) {
    if (entry->GetMessage().HasImages()) {
        if (auto* file = dynamic_cast<IFileAttachmentEntry*>(entry))
            fileClicked_.Raise(file->FileAttachment());
        return;
    }
    OnReply();
}

void ConversationView::FileRendererOnSelected(IConversationEntry* entry) {
    if (auto* file = dynamic_cast<IFileAttachmentEntry*>(entry)) fileClicked_.Raise(file->FileAttachment());
}

void ConversationView::ItemRendererOnToggled(Toggle* toggle) {
    if (user_ != nullptr) user_->SetPrefersTranslation(toggle->IsOn());
    // The rebuild destroys the entry that raised this; the list is copied first.
    const std::vector<Model::Message> messages = messages_;
    RenderMessages(messages);
}

} // namespace KorvaneModules::UserSupportForCanvas::View
