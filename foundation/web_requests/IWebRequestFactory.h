/*
 * Creates web requests behind one interface, so calling code need not know which engine object
 * does the work. Whether the transfer has already begun on return depends on the implementation,
 * so callers should run WaitForCompletion in either case.
 */
#pragma once

#include "foundation/web_requests/IWebRequest.h"

#include <map>
#include <memory>
#include <string>

namespace Engine {
class WebForm;
}

namespace KorvaneModules::KorvaneRequest {

class IWebRequestFactory {
public:
    virtual ~IWebRequestFactory() = default;
    // Without a body this is a GET; the other overloads post.
    virtual std::shared_ptr<IWebRequest> CreateRequest(const std::string& url) = 0;
    virtual std::shared_ptr<IWebRequest> CreateRequest(const std::string& url,
                                                       const Engine::WebForm& form) = 0;
    virtual std::shared_ptr<IWebRequest> CreateRequest(const std::string& url,
                                                       const std::string& postData) = 0;
    virtual std::shared_ptr<IWebRequest> CreateRequest(const std::string& url, const std::string& postData,
                                                       const std::map<std::string, std::string>& headers) = 0;
};

} // namespace KorvaneModules::KorvaneRequest
