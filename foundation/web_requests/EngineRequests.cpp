/*
 * Implements two wrappers over the engine's web request and the factories that build them. The
 * wrappers forward their queries to the engine object and differ in when the transfer begins:
 * KorvaneWebRequest sends inside WaitForCompletion, while Www gets a request already under way and
 * only waits. EngineWebRequestFactory therefore assembles its requests by hand, and WWWFactory
 * uses the engine's static Get and Post helpers.
 */
#include "foundation/web_requests/EngineRequests.h"

#include "platform/engine/net/WebForm.h"
#include "platform/engine/net/WebRequest.h"

namespace KorvaneModules::KorvaneRequest {

namespace {

// Copies char by char with no conversion or terminator: "é" held as two chars becomes the two
// bytes 0xC3 0xA9.
std::vector<std::uint8_t> Utf8Bytes(const std::string& text) {
    return {text.begin(), text.end()};
}

// Taking the pointer by value keeps the engine request alive in the routine while it waits, even
// if the wrapper is dropped.
Fibers::Routine AwaitDone(std::shared_ptr<Engine::WebRequest> request) {
    co_yield request;
}

Fibers::Routine SendAndAwait(std::shared_ptr<Engine::WebRequest> request) {
    // Must come before the yield, since nothing else here starts this request and the wait would
    // have nothing to finish it.
    request->Send();
    co_yield request;
}

// Builds a POST without sending it, so the wrapper still controls the start.
std::shared_ptr<Engine::WebRequest> FormPost(const std::string& url, const std::string& postData,
                                             const std::map<std::string, std::string>& headers) {
    auto request = std::make_shared<Engine::WebRequest>(Engine::WebRequest::kPost, url);
    request->SetUploadData(Utf8Bytes(postData), Engine::WebForm::kContentType);
    // Set after the body and its content type; an empty map adds nothing.
    for (const auto& [name, value] : headers)
        request->SetRequestHeader(name, value);
    return request;
}

} // namespace

std::string KorvaneWebRequest::Error() const {
    return engineWebRequest->error();
}
std::string KorvaneWebRequest::Text() const {
    return engineWebRequest->text();
}
std::string KorvaneWebRequest::Url() const {
    return engineWebRequest->url();
}
bool KorvaneWebRequest::IsDone() const {
    return engineWebRequest->isDone();
}
std::vector<std::uint8_t> KorvaneWebRequest::Bytes() const {
    return engineWebRequest->bytes();
}
std::map<std::string, std::string> KorvaneWebRequest::ResponseHeaders() const {
    return engineWebRequest->responseHeaders();
}
void KorvaneWebRequest::Dispose() {
    engineWebRequest->Dispose();
}
// Each call makes a routine that sends, so use one per request.
Fibers::Routine KorvaneWebRequest::WaitForCompletion() {
    return SendAndAwait(engineWebRequest);
}

std::string Www::Error() const {
    return www->error();
}
std::string Www::Text() const {
    return www->text();
}
std::string Www::Url() const {
    return www->url();
}
bool Www::IsDone() const {
    return www->isDone();
}
std::vector<std::uint8_t> Www::Bytes() const {
    return www->bytes();
}
std::map<std::string, std::string> Www::ResponseHeaders() const {
    return www->responseHeaders();
}
void Www::Dispose() {
    www->Dispose();
}
// Does not send, as the transfer began when the request was created.
Fibers::Routine Www::WaitForCompletion() {
    return AwaitDone(www);
}

std::shared_ptr<IWebRequest> EngineWebRequestFactory::CreateRequest(const std::string& url) {
    return std::make_shared<KorvaneWebRequest>(
        std::make_shared<Engine::WebRequest>(Engine::WebRequest::kGet, url));
}

std::shared_ptr<IWebRequest> EngineWebRequestFactory::CreateRequest(const std::string& url,
                                                                    const Engine::WebForm& form) {
    // The form is reduced to its encoded text and takes the same path as a plain string body.
    return std::make_shared<KorvaneWebRequest>(FormPost(url, form.Data(), {}));
}

std::shared_ptr<IWebRequest> EngineWebRequestFactory::CreateRequest(const std::string& url,
                                                                    const std::string& postData) {
    return std::make_shared<KorvaneWebRequest>(FormPost(url, postData, {}));
}

std::shared_ptr<IWebRequest>
EngineWebRequestFactory::CreateRequest(const std::string& url, const std::string& postData,
                                       const std::map<std::string, std::string>& headers) {
    return std::make_shared<KorvaneWebRequest>(FormPost(url, postData, headers));
}

std::shared_ptr<IWebRequest> WWWFactory::CreateRequest(const std::string& url) {
    return std::make_shared<Www>(Engine::WebRequest::Get(url));
}

std::shared_ptr<IWebRequest> WWWFactory::CreateRequest(const std::string& url, const Engine::WebForm& form) {
    // The form goes to the engine whole here, not as text through Utf8Bytes.
    return std::make_shared<Www>(Engine::WebRequest::Post(url, form));
}

std::shared_ptr<IWebRequest> WWWFactory::CreateRequest(const std::string& url, const std::string& postData) {
    // A plain string is posted under the form content type, so callers pass form-encoded text.
    return std::make_shared<Www>(
        Engine::WebRequest::Post(url, Utf8Bytes(postData), Engine::WebForm::kContentType));
}

std::shared_ptr<IWebRequest> WWWFactory::CreateRequest(const std::string& url, const std::string& postData,
                                                       const std::map<std::string, std::string>& headers) {
    return std::make_shared<Www>(
        Engine::WebRequest::Post(url, Utf8Bytes(postData), Engine::WebForm::kContentType, headers));
}

} // namespace KorvaneModules::KorvaneRequest
