/*
 * Drives the loopback server over a raw socket, so that requests an HTTP client library would
 * refuse to build can still reach it. Post builds a request around any Content-Length text,
 * Exchange sends it and collects the reply, and the single test compares refused lengths with an
 * accepted one on the same running server. Each exchange opens its own connection and relies on
 * the server closing it to know that the reply is complete.
 */
#include "tests/support/net/LoopbackServer.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <string>
#include <sys/socket.h>
#include <unistd.h>

namespace LoopbackServerTest {
namespace {

using Req = TestSupport::LoopbackServer::Request;
using Res = TestSupport::LoopbackServer::Response;

// Sends the bytes as they are and answers all the server sent back until it hung up.
std::string Exchange(int port, const std::string& bytes) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    // Only a guard: a server that never answers fails the test instead of hanging it.
    const timeval guard{10, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &guard, sizeof guard);
    std::string answer;
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size())) {
        char buffer[1024];
        // Both a hang-up (0) and an expired guard or other error (-1) end the loop, so a late or
        // broken answer comes back as whatever arrived before it.
        for (ssize_t n; (n = ::recv(fd, buffer, sizeof buffer, 0)) > 0;)
            answer.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return answer;
}

// The length is not checked against the body, so the two may disagree.
std::string Post(const std::string& contentLength, const std::string& body) {
    return "POST /echo HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: " + contentLength + "\r\n\r\n" + body;
}

TEST(LoopbackServer, AMalformedContentLengthIsAnswered400AndTheServerServesOn) {
    // Declared before the server and so destroyed after it: the handler holds a reference to it
    // and runs on the server's threads.
    int calls = 0;
    TestSupport::LoopbackServer server;
    server.On("POST", "/echo", [&calls](const Req& request, Res& response) {
        ++calls;
        response.body = request.body;
    });
    server.Start();
    // The body is three bytes, so a lenient parser would accept "+3" or read "3x" as 3. The last
    // value is 2^32: plain digits, yet still refused.
    const char* malformed[] = {"abc",       "-1", "+3", "3x", "", "1e3", "0x3", "99999999999999999999999",
                               "4294967296"};
    for (const char* length : malformed) {
        SCOPED_TRACE(length);
        const std::string answer = Exchange(server.Port(), Post(length, "abc"));
        EXPECT_TRUE(answer.starts_with("HTTP/1.1 400 Bad Request\r\n")) << answer;
        EXPECT_NE(answer.find("Connection: close\r\n"), std::string::npos) << answer;
    }
    EXPECT_EQ(calls, 0) << "no handler sees a request it could not read";

    const std::string answer = Exchange(server.Port(), Post(" 3 ", "abc"));
    EXPECT_TRUE(answer.starts_with("HTTP/1.1 200 OK\r\n")) << answer;
    EXPECT_TRUE(answer.ends_with("\r\n\r\nabc")) << answer;
    EXPECT_EQ(calls, 1);
    // Refused requests count too: nine malformed ones and one good one make 10.
    EXPECT_EQ(server.RequestCount(), static_cast<int>(std::size(malformed)) + 1);
}

} // namespace
} // namespace LoopbackServerTest
