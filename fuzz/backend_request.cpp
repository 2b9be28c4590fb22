// libFuzzer target for what the development server reads of a request itself, once the HTTP
// library has framed it: the path, the signature header and the JSON body with its nonce, context
// and an endpoint's fields. Input: one flag byte, the path up to a newline, then the body. With
// the flag's low bit the target signs the body as the device it names would, so that the
// endpoints behind the signature check are reached too. Any input must be answered with the
// envelope (a JSON object with a return code and a fresh nonce) and never throw.
#include "backend/service/BackendService.h"
#include "backend/service/Signing.h"
#include "core/json/JsonText.h"
#include "fuzz/QuietLog.h"

#include <cstdint>
#include <cstdlib>
#include <exception>
#include <string>

namespace {

using KorvaneModules::JSON::JsonText;
using KorvaneModules::JSON::Value;

constexpr const char* kSecret = "fuzz-shared-secret";

std::string TextAt(const Value* value, const char* key) {
    const auto* table = value ? value->AsObject() : nullptr;
    const Value* found = table ? table->Find(key) : nullptr;
    return found && found->AsString() ? *found->AsString() : std::string();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzSupport::SilenceEngineLog();
    if (size == 0) return 0;
    const std::uint8_t flags = data[0];
    const std::string rest(reinterpret_cast<const char*>(data + 1), size - 1);
    const std::size_t newline = rest.find('\n');
    Backend::Request request;
    request.path = rest.substr(0, newline);
    request.body = newline == std::string::npos ? std::string() : rest.substr(newline + 1);

    Backend::BackendService service(Backend::BackendService::Options{
        .sharedSecret = kSecret, .requireNonce = false, .clock = [] { return std::int64_t{1'700'000'000}; }});
    if (flags & 1) {
        const std::optional<Value> body = JsonText::Read(request.body);
        const Value* context = body && body->AsObject() ? body->AsObject()->Find("context") : nullptr;
        const std::string key = Backend::Signing::Key(TextAt(context, "deviceUid"), kSecret,
                                                      TextAt(body ? &*body : nullptr, "nonceValue"));
        request.headers["x-cloud-signature"] = Backend::Signing::Sign(key, request.path, request.body);
    } else if (flags & 2) {
        request.headers["x-cloud-signature"] = request.body.substr(0, 64);
    }
    std::string answer;
    try {
        // Twice: the second request meets the state the first one left.
        service.Handle(request);
        answer = service.Handle(request);
        (void)service.TakeChanges();
    } catch (const std::exception&) {
        std::abort();
    }
    const std::optional<Value> envelope = JsonText::Read(answer);
    const auto* table = envelope ? envelope->AsObject() : nullptr;
    if (!table) std::abort();
    const Value* code = table->Find("returnCode");
    const Value* nonce = table->Find("nonce");
    if (!code || !code->AsFiniteNumber() || !nonce || !nonce->AsObject()) std::abort();
    return 0;
}
