/*
 * Declares two IWebRequest wrappers and a factory for each, so that callers can work with either
 * kind through the same interface. The choice of factory decides when network traffic starts: at
 * WaitForCompletion with EngineWebRequestFactory, or already at CreateRequest with WWWFactory.
 */
#pragma once

#include "foundation/web_requests/IWebRequestFactory.h"

#include <memory>

namespace Engine {
// A forward declaration is enough because only shared pointers to it are held here.
class WebRequest;
}

namespace KorvaneModules::KorvaneRequest {

// Over an engine request that is sent only by `WaitForCompletion()`.
class KorvaneWebRequest final : public IWebRequest {
public:
    // The pointer must not be null, as every method uses it unchecked.
    explicit KorvaneWebRequest(std::shared_ptr<Engine::WebRequest> engineWebRequest)
        : engineWebRequest(std::move(engineWebRequest)) {}
    std::string Error() const override;
    std::string Text() const override;
    std::string Url() const override;
    bool IsDone() const override;
    std::vector<std::uint8_t> Bytes() const override;
    std::map<std::string, std::string> ResponseHeaders() const override;
    void Dispose() override;
    // Starts the transfer as well as waiting; a request whose routine is never run is never sent.
    Fibers::Routine WaitForCompletion() override;

    // Shared with the running routine, which holds its own reference.
    std::shared_ptr<Engine::WebRequest> engineWebRequest;
};

// Over an engine request whose transfer starts when it is created.
class Www final : public IWebRequest {
public:
    explicit Www(std::shared_ptr<Engine::WebRequest> www) : www(std::move(www)) {}
    std::string Error() const override;
    std::string Text() const override;
    std::string Url() const override;
    bool IsDone() const override;
    std::vector<std::uint8_t> Bytes() const override;
    std::map<std::string, std::string> ResponseHeaders() const override;
    void Dispose() override;
    // Only waits, so skipping it does not stop the transfer.
    Fibers::Routine WaitForCompletion() override;

    std::shared_ptr<Engine::WebRequest> www;
};

// Creates unsent requests, which leaves time to queue them before WaitForCompletion.
class EngineWebRequestFactory final : public IWebRequestFactory {
public:
    std::shared_ptr<IWebRequest> CreateRequest(const std::string& url) override;
    std::shared_ptr<IWebRequest> CreateRequest(const std::string& url, const Engine::WebForm& form) override;
    std::shared_ptr<IWebRequest> CreateRequest(const std::string& url, const std::string& postData) override;
    // The headers are applied at creation, before anything is sent.
    std::shared_ptr<IWebRequest> CreateRequest(const std::string& url, const std::string& postData,
                                               const std::map<std::string, std::string>& headers) override;
};

// Game text is UTF-8 already, so posting a text posts its bytes as they are.
class WWWFactory final : public IWebRequestFactory {
public:
    std::shared_ptr<IWebRequest> CreateRequest(const std::string& url) override;
    std::shared_ptr<IWebRequest> CreateRequest(const std::string& url, const Engine::WebForm& form) override;
    std::shared_ptr<IWebRequest> CreateRequest(const std::string& url, const std::string& postData) override;
    std::shared_ptr<IWebRequest> CreateRequest(const std::string& url, const std::string& postData,
                                               const std::map<std::string, std::string>& headers) override;
};

} // namespace KorvaneModules::KorvaneRequest
