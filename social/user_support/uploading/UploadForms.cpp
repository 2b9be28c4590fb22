#include "social/user_support/uploading/UploadForms.h"

#include <cctype>

namespace KorvaneModules::UserSupport::ImageUploading {

void MultipartForm::SetFile(std::string name, std::string fileName, std::string contentType,
                            std::string data) {
    file_ = File{std::move(name), std::move(fileName), std::move(contentType), std::move(data)};
}

std::vector<std::uint8_t> MultipartForm::Body() const {
    std::string body;
    for (const auto& [name, value] : fields_) {
        body += "--" + boundary_ + "\r\n";
        body += "Content-Disposition: form-data; name=\"" + name + "\"\r\n\r\n";
        body += value + "\r\n";
    }
    if (file_) {
        body += "--" + boundary_ + "\r\n";
        body += "Content-Disposition: form-data; name=\"" + file_->name + "\"; filename=\"" +
                file_->fileName + "\"\r\n";
        body += "Content-Type: " + file_->contentType + "\r\n\r\n";
        body += file_->data + "\r\n";
    }
    body += "--" + boundary_ + "--\r\n";
    return std::vector<std::uint8_t>(body.begin(), body.end());
}

std::vector<std::string> MultipartForm::FieldOrder() const {
    std::vector<std::string> order;
    for (const auto& field : fields_)
        order.push_back(field.first);
    if (file_) order.push_back(file_->name);
    return order;
}

namespace {

// A reader of the few shapes the store answers with: a prolog, one root element and child elements
// with text. Entities and attributes are skipped over, never interpreted.
class XmlCursor {
public:
    explicit XmlCursor(std::string_view text) : text_(text) {}

    bool SkipProlog() {
        SkipSpace();
        while (Starts("<?") || Starts("<!--") || Starts("<!")) {
            const char* end = Starts("<?") ? "?>" : Starts("<!--") ? "-->" : ">";
            const std::size_t at = text_.find(end, pos_);
            if (at == std::string_view::npos) return false;
            pos_ = at + std::string_view(end).size();
            SkipSpace();
        }
        return true;
    }
    // Reads "<name ...>" or "<name .../>"; false when no element starts here.
    bool OpenTag(std::string& name, bool& selfClosing) {
        if (!Starts("<") || Starts("</")) return false;
        const std::size_t end = text_.find('>', pos_);
        if (end == std::string_view::npos) return false;
        std::string_view tag = text_.substr(pos_ + 1, end - pos_ - 1);
        selfClosing = !tag.empty() && tag.back() == '/';
        if (selfClosing) tag.remove_suffix(1);
        std::size_t n = 0;
        while (n < tag.size() && !std::isspace(static_cast<unsigned char>(tag[n])))
            ++n;
        name = std::string(tag.substr(0, n));
        pos_ = end + 1;
        return !name.empty();
    }
    bool CloseTag(const std::string& name) {
        const std::string close = "</" + name;
        if (!Starts(close)) return false;
        const std::size_t end = text_.find('>', pos_);
        if (end == std::string_view::npos) return false;
        pos_ = end + 1;
        return true;
    }
    // Text up to the next tag, and the element's end; nested children are skipped whole.
    bool ElementContent(const std::string& name, std::string& text, int depth = 0) {
        if (depth > 32) return false;
        while (pos_ < text_.size()) {
            const std::size_t lt = text_.find('<', pos_);
            if (lt == std::string_view::npos) return false;
            text += std::string(text_.substr(pos_, lt - pos_));
            pos_ = lt;
            if (CloseTag(name)) return true;
            std::string child;
            bool selfClosing = false;
            if (!OpenTag(child, selfClosing)) return false;
            if (selfClosing) continue;
            std::string ignored;
            if (!ElementContent(child, ignored, depth + 1)) return false;
        }
        return false;
    }
    void SkipSpace() {
        while (pos_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[pos_])))
            ++pos_;
    }
    bool Starts(std::string_view s) const { return text_.substr(pos_, s.size()) == s; }
    bool AtEnd() const { return pos_ >= text_.size(); }

private:
    std::string_view text_;
    std::size_t pos_ = 0;
};

} // namespace

void AmazonErrorResponse::Parse(std::string_view text) {
    if (text.empty()) return;
    root_.clear();
    code_.reset();
    message_.reset();
    malformed_ = true;
    if (text.size() > MaxAnswerLength) return;
    XmlCursor xml(text);
    std::string root;
    bool selfClosing = false;
    if (!xml.SkipProlog() || !xml.OpenTag(root, selfClosing)) return;
    root_ = root;
    if (!selfClosing) {
        for (;;) {
            xml.SkipSpace();
            if (xml.CloseTag(root)) break;
            std::string child;
            bool childClosed = false;
            if (!xml.OpenTag(child, childClosed)) return;
            std::string value;
            if (!childClosed && !xml.ElementContent(child, value)) return;
            if (child == "Code" && !code_) code_ = value;
            if (child == "Message" && !message_) message_ = value;
        }
    }
    xml.SkipSpace();
    malformed_ = !xml.AtEnd();
}

bool IsAllowedUploadUrl(std::string_view url) {
    if (url.starts_with("https://")) return url.size() > 8;
    if (!url.starts_with("http://")) return false;
    std::string_view host = url.substr(7);
    host = host.substr(0, host.find_first_of("/?#"));
    if (host.starts_with('[')) {
        host = host.substr(0, host.find(']') == std::string_view::npos ? host.size() : host.find(']') + 1);
    } else if (const std::size_t colon = host.rfind(':'); colon != std::string_view::npos) {
        host = host.substr(0, colon);
    }
    return host == "127.0.0.1" || host == "localhost" || host == "[::1]";
}

} // namespace KorvaneModules::UserSupport::ImageUploading
