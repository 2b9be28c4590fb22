#include "platform/engine/net/WebForm.h"

namespace Engine {

std::string WebForm::Escape(const std::string& text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (unsigned char c : text) {
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                                c == '-' || c == '_' || c == '.' || c == '~';
        if (unreserved) {
            out.push_back(static_cast<char>(c));
        } else {
            out.push_back('%');
            out.push_back(kHex[c >> 4]);
            out.push_back(kHex[c & 0x0F]);
        }
    }
    return out;
}

std::string WebForm::Data() const {
    std::string body;
    for (const auto& [name, value] : fields_) {
        if (!body.empty()) body.push_back('&');
        body += Escape(name);
        body.push_back('=');
        body += Escape(value);
    }
    return body;
}

} // namespace Engine
