#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace Engine {
class WebRequest;
}

namespace KorvaneModules::KorvaneCloud::RequestManagement::RequestWrapper {

// One POST of one attempt. Error, text and headers are captured when it is disposed.
class ICloudWebRequest {
public:
    virtual ~ICloudWebRequest() = default;
    virtual void Send() = 0;
    virtual bool IsDone() = 0;
    // None when the captured error text is empty or white space.
    virtual std::optional<std::string> GetError() = 0;
    virtual std::string GetText() = 0;
    // Names lower-cased (they ignore case); empty before disposal.
    virtual const std::map<std::string, std::string>& GetResponseHeaders() = 0;
    virtual void Dispose() = 0;
};

class ICloudWebRequestFactory {
public:
    virtual ~ICloudWebRequestFactory() = default;
    virtual std::shared_ptr<ICloudWebRequest> Create(const std::string& url, const std::string& postData,
                                                     const std::map<std::string, std::string>& headers) = 0;
};

// Over the engine's web request. The engine verifies TLS; plain http is allowed only to this
// machine (the loopback addresses), and a URL that is not http or https at all (no base URL
// configured: the game runs offline) never opens a connection. Either ends at once with an error.
class CloudWebRequest final : public ICloudWebRequest {
public:
    // Answers larger than this are an error, not a body.
    static constexpr std::size_t MaxResponseBytes = std::size_t{8} << 20;

    CloudWebRequest(const std::string& url, const std::string& postData,
                    const std::map<std::string, std::string>& headers);
    ~CloudWebRequest() override;
    void Send() override;
    bool IsDone() override;
    std::optional<std::string> GetError() override;
    std::string GetText() override { return text_; }
    const std::map<std::string, std::string>& GetResponseHeaders() override { return headers_; }
    void Dispose() override;

    // Why a URL may not be fetched; none when it may. Asked of the base URL and of every redirect,
    // and a signed request follows none to another origin.
    static std::optional<std::string> RefusalOf(const std::string& url);
    // A URL holding a NUL or another control character: a C string would cut it and the rest go
    // elsewhere.
    static bool HoldsControlCharacter(const std::string& url);
    static constexpr const char* ControlCharacterRefusal =
        "The cloud URL holds a control character (a NUL, a line break) and is refused: no request was sent.";
    // The refusal when no base URL is configured: the game runs offline by choice.
    static constexpr const char* OfflineRefusal =
        "No cloud URL is configured: the game is offline and no request was sent.";

private:
    std::shared_ptr<Engine::WebRequest> request_;
    std::string error_;
    std::string text_;
    std::map<std::string, std::string> headers_;
    bool disposed_ = false;
};

class CloudWebRequestFactory final : public ICloudWebRequestFactory {
public:
    std::shared_ptr<ICloudWebRequest> Create(const std::string& url, const std::string& postData,
                                             const std::map<std::string, std::string>& headers) override {
        return std::make_shared<CloudWebRequest>(url, postData, headers);
    }
};

} // namespace KorvaneModules::KorvaneCloud::RequestManagement::RequestWrapper
