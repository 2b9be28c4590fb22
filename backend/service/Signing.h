#pragma once

#include <string>

// The request signature as the client computes it: HMAC-SHA256 of the endpoint path followed by
// the posted text, under a key of three runs (first halves of the secret part and the shared
// secret, the nonce value, then the second halves; a half of n characters is floor(n/2) long).
namespace Backend::Signing {

std::string Key(const std::string& secretPart, const std::string& sharedSecret,
                const std::string& nonceValue);
// 64 lower-case hex digits.
std::string Sign(const std::string& key, const std::string& path, const std::string& body);
// In fixed time: a mismatch tells nothing about where it lies.
bool Matches(const std::string& expected, const std::string& given);

} // namespace Backend::Signing
