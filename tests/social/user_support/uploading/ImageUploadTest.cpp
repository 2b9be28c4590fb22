// The screenshot upload: the form as the object store reads it, its answers and faults, the secure
// address rule, and the readers of the store's XML and of the form.
#include "platform/engine/render/Texture2D.h"
#include "services/cloud/api/IRequestFactory.h"
#include "social/user_support/uploading/ImageUploader.h"
#include "social/user_support/uploading/UploadForms.h"
#include "tests/services/cloud/CloudTestSupport.h"
#include "tests/support/net/FakeBackend.h"

#include <atomic>
#include <gtest/gtest.h>
#include <httplib.h>
#include <mutex>
#include <regex>
#include <string>
#include <thread>

namespace ImageUploadTest {

using namespace CloudTests;
using namespace KorvaneModules::UserSupport;
using namespace KorvaneModules::UserSupport::ImageUploading;
using TestSupport::FakeBackend;
namespace Api = KorvaneModules::KorvaneCloud::Api;

// Uploads a small texture through the real request chain: a fake back end hands out the form, then
// a local object store takes the post. The store runs on its own thread, so its records are read
// under its mutex, while the upload moves forward as the test steps frames. One of two callbacks
// ends an upload, unless it is cancelled. The last tests check the answer reader, the address rule
// and the form builder without any network.
constexpr const char* UploadPath = "/game/v1/user-support-conversations/generate-partial-upload-request";

// An object store on the loopback: it records the field names of each post in order and answers
// as told.
class ObjectStore {
public:
    ObjectStore() {
        // A connection kept open for the next post would hold the server's stop for its whole
        // idle timeout (five seconds).
        server.set_keep_alive_max_count(1);
        server.Post("/store/", [this](const httplib::Request&, httplib::Response& res,
                                      const httplib::ContentReader& reader) {
            std::vector<std::string> names;
            std::string raw;
            // The first callback gets each part's header and the second its content, so the log
            // reads as a header line followed by data. Content may arrive in several pieces, each
            // ended by a newline here.
            reader(
                [&](const httplib::MultipartFormData& part) {
                    names.push_back(part.name);
                    raw += "name=" + part.name + " filename=" + part.filename + "\n";
                    return true;
                },
                [&](const char* data, std::size_t length) {
                    raw.append(data, length);
                    raw += "\n";
                    return true;
                });
            {
                // This runs on the server's thread while tests read the same lists from theirs.
                std::lock_guard lock(mutex);
                posts.push_back(names);
                bodies.push_back(raw);
            }
            // Comes after the recording, so a stalled post is still listed. The delay makes the
            // upload fail even though a 204 with an empty body would otherwise be a success.
            if (stall) std::this_thread::sleep_for(std::chrono::milliseconds(1500));
            res.status = status;
            res.set_content(answer, "application/xml");
        });
        // Binding before the thread starts makes the port known at once, so the address can be
        // built without waiting for the server to listen.
        port = server.bind_to_any_port("127.0.0.1");
        serving = std::thread([this] { server.listen_after_bind(); });
    }
    ~ObjectStore() {
        // Stopping makes the listen call return; joining without it would wait forever. Both
        // happen before the members used by the thread are destroyed.
        server.stop();
        serving.join();
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port) + "/store/"; }

    httplib::Server server;
    int port = 0;
    std::thread serving;
    std::mutex mutex;
    std::vector<std::vector<std::string>> posts;
    std::vector<std::string> bodies;
    std::atomic<int> status{204};
    std::string answer;
    std::atomic<bool> stall{false};
};

class ImageUploadTest : public ::testing::Test {
protected:
    ImageUploadTest() {
        // The back end and the provider must hold the same secret part, or the signed form request
        // would not match.
        backend.SetSecretPart(FakeBackend::Device, "devicePart");
        p.providers->Register(std::make_shared<FakeProvider>(AuthenticationMode::Device, "devicePart"));
        image->SetPixel(1, 2, Engine::Color(1, 0, 0, 1));
    }
    // Lets the back end be started inside a member initializer, because the pipeline below needs
    // its address while the fixture is still being built.
    static FakeBackend& Started(FakeBackend& b) {
        b.Start();
        return b;
    }
    // Scripts the form call's answer. The order of the partial request's fields matters, since the
    // post repeats it before adding its own fields. The key is only a stem, to which the upload
    // adds a unique ending.
    void ScriptForm(const std::string& postUrl) {
        backend.Script(UploadPath, R"({"result": {"postUrl": ")" + postUrl + R"(", "partialRequest":
            {"AWSAccessKeyId": "AK", "policy": "P=", "signature": "S", "acl": "public-read",
             "Cache-Control": "max-age=60", "key": "support/uid"}}})");
    }
    struct Outcome {
        std::optional<std::string> url;
        std::optional<std::string> error;
        // Counts both callbacks together, so a second answer of either kind would show.
        int calls = 0;
    };
    // The callbacks keep a reference to the outcome, which must live until the upload ends or is
    // cancelled.
    std::shared_ptr<ImageUploadRequest> Start(Outcome& outcome) {
        return uploader.Upload(
            image,
            [&outcome](const std::string& url) {
                outcome.url = url;
                ++outcome.calls;
            },
            [&outcome](const std::string& error) {
                outcome.error = error;
                ++outcome.calls;
            });
    }
    bool Finish(const Outcome& outcome) {
        return frames.Until([&] { return outcome.calls > 0; });
    }

    // The order of these members is the order of their making: back end, pipeline, request
    // factory, uploader. Each uses the one before it.
    FakeBackend backend{Pipeline::SharedSecret};
    Pipeline p{Started(backend).BaseUrl(), std::make_shared<RequestWrapper::CloudWebRequestFactory>()};
    std::shared_ptr<Cloud::Requests::CloudRequestFactory> requests =
        std::make_shared<Cloud::Requests::CloudRequestFactory>(
            std::make_shared<Api::RequestFactory>(p.interceptor), nullptr);
    ImageUploader uploader{requests, std::make_shared<AmazonImageUploadRequestFactory>(0.5)};
    std::shared_ptr<Engine::Texture2D> image = std::make_shared<Engine::Texture2D>(4, 4);
    ObjectStore store;
    FiberFrames frames;
};

TEST_F(ImageUploadTest, TheFormGoesInOrderAndAnEmptyAnswerGivesTheUrl) {
    ScriptForm(store.Url());
    Outcome first;
    auto handle = Start(first);
    ASSERT_TRUE(Finish(first));
    ASSERT_TRUE(first.url) << first.error.value_or("");
    EXPECT_EQ(first.calls, 1);
    EXPECT_TRUE(handle->IsCancelled()); // ended
    // The scripted key "support/uid" is followed by an underscore, a random version 4 UUID and
    // ".png"; the fixed 4 opening the third group is the version digit.
    const std::regex name(
        R"(support/uid_[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[0-9a-f]{4}-[0-9a-f]{12}\.png)");
    ASSERT_TRUE(first.url->starts_with(store.Url()));
    const std::string objectName = first.url->substr(store.Url().size());
    EXPECT_TRUE(std::regex_match(objectName, name)) << objectName;
    {
        std::lock_guard lock(store.mutex);
        ASSERT_EQ(store.posts.size(), 1u);
        EXPECT_EQ(store.posts[0],
                  (std::vector<std::string>{"AWSAccessKeyId", "policy", "signature", "acl", "Cache-Control",
                                            "key", "fileName", "Content-Type", "file"}));
        // The file part carries the same object name that ends the returned address.
        EXPECT_NE(store.bodies[0].find("name=file filename=" + objectName), std::string::npos);
        // These bytes open the PNG signature, so the texture was encoded and not sent as raw
        // pixels. The hex escape ends before P, which is not a hex digit.
        EXPECT_NE(store.bodies[0].find("\x89PNG"), std::string::npos);
        EXPECT_NE(store.bodies[0].find("name=policy filename=\nP=\n"),
                  std::string::npos); // the policy as sent
    }

    Outcome second;
    Start(second);
    ASSERT_TRUE(Finish(second));
    ASSERT_TRUE(second.url);
    // The image and key are the same, so only the fresh UUID keeps the second upload from
    // replacing the first.
    EXPECT_NE(*second.url, *first.url);
}

TEST_F(ImageUploadTest, StoreFaultsReportTheirTextAndNoUrl) {
    ScriptForm(store.Url());
    struct Case {
        int status;
        std::string answer;
        bool stall;
        std::string error;
    };
    // A 200 status does not mean success: an error document in the body gives its code, and one
    // that breaks off gives the malformed code. The status 500 and the stall fail in the web
    // request itself, whose wording is not fixed, so their expected text is left empty.
    for (const Case& c :
         {Case{200, "<?xml version=\"1.0\"?><Error><Code>AccessDenied</Code><Message>No</Message></Error>",
               false, "AccessDenied"},
          Case{200, "<Error><Code>unclosed", false, AmazonErrorResponse::MALFORMED},
          Case{500, "oops", false, ""}, Case{204, "", true, ""}}) {
        store.status = c.status;
        store.answer = c.answer;
        store.stall = c.stall;
        Outcome outcome;
        Start(outcome);
        ASSERT_TRUE(Finish(outcome)) << c.status;
        EXPECT_FALSE(outcome.url) << c.status;
        ASSERT_TRUE(outcome.error) << c.status;
        if (!c.error.empty()) {
            EXPECT_EQ(*outcome.error, c.error);
        } else {
            EXPECT_FALSE(outcome.error->empty()); // the web request's own text
        }
    }
}

TEST_F(ImageUploadTest, AnInsecureAddressOrAFailedFormCallNeverPosts) {
    // Plain HTTP is refused for a host that is not the local machine, even though the form call
    // succeeded.
    ScriptForm("http://uploads.example/store/");
    Outcome insecure;
    Start(insecure);
    ASSERT_TRUE(Finish(insecure));
    EXPECT_EQ(insecure.error, "The upload address is not secure");

    // Here the form call itself fails, so no address is ever received, and the back end's text
    // reaches the error callback unchanged.
    backend.FailPath(UploadPath,
                     FakeBackend::Fault{FakeBackend::Fault::Kind::ReturnCode, -5, 0, "", "Form refused"});
    Outcome refused;
    Start(refused);
    ASSERT_TRUE(Finish(refused));
    EXPECT_EQ(refused.error, "Form refused");
    std::lock_guard lock(store.mutex);
    EXPECT_TRUE(store.posts.empty());
}

TEST_F(ImageUploadTest, ACancelledUploadCallsNothing) {
    ScriptForm(store.Url());
    store.stall = true;
    Outcome outcome;
    auto handle = Start(outcome);
    EXPECT_FALSE(handle->IsCancelled());
    handle->Cancel();
    EXPECT_TRUE(handle->IsCancelled());
    // Fifty frames with 2 ms pauses give at least 100 ms in which a late callback could still
    // appear.
    for (int i = 0; i < 50; ++i) {
        frames.Frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(outcome.calls, 0);
}

TEST(UploadFormsTest, TheStoreAnswerReader) {
    struct Case {
        std::string text;
        std::string code;
        std::string message;
    };
    // Only a code directly under the root counts, so the nested "Deep" is ignored and reads as no
    // error. Text that is not one complete document is malformed: an unclosed root, two roots or
    // no markup. The 100000-character code is refused in the same way although its markup is well
    // formed. An empty answer is no error.
    for (const Case& c :
         {Case{"", "NoError", "NoError"},
          Case{"<Error><Code>SlowDown</Code><Message>Too fast</Message></Error>", "SlowDown", "Too fast"},
          Case{"<PostResponse><Location>x</Location></PostResponse>", "NoError", "NoError"},
          Case{"<Error><Inner><Code>Deep</Code></Inner></Error>", "NoError", "NoError"},
          Case{"<Error/>", "NoError", "NoError"}, Case{"not xml", "MalformedAnswer", "NoError"},
          Case{"<Error><Code>A</Code>", "MalformedAnswer", "NoError"},
          Case{"<a></a><b></b>", "MalformedAnswer", "NoError"},
          Case{"<Error><Code>" + std::string(100000, 'x') + "</Code></Error>", "MalformedAnswer",
               "NoError"}}) {
        AmazonErrorResponse answer;
        answer.Parse(c.text);
        EXPECT_EQ(answer.ErrorCode(), c.code) << c.text.substr(0, 40);
        EXPECT_EQ(answer.ErrorMessage(), c.message) << c.text.substr(0, 40);
    }
    AmazonErrorResponse empty;
    // An answer that has parsed nothing already has a root name, so it can be read without a
    // parse.
    EXPECT_EQ(empty.RootName(), "Empty");
}

TEST(UploadFormsTest, SecureAddressesAndTheFileLast) {
    struct Case {
        const char* url;
        bool allowed;
    };
    // HTTPS needs a host after the scheme. Plain HTTP passes only for a loopback host, with or
    // without a port, and the host is compared whole: "127.0.0.1.evil.example" merely begins like
    // one and is refused.
    for (const Case& c :
         {Case{"https://store.example/up", true}, Case{"https://", false},
          Case{"http://127.0.0.1:8080/store/", true}, Case{"http://localhost/x", true},
          Case{"http://[::1]:9/x", true}, Case{"http://127.0.0.1.evil.example/", false},
          Case{"http://store.example/", false}, Case{"ftp://127.0.0.1/", false}, Case{"", false}}) {
        EXPECT_EQ(IsAllowedUploadUrl(c.url), c.allowed) << c.url;
    }
    MultipartForm form("b");
    // The file is set before the field to show that call order does not matter; the form still
    // puts it last, as S3 ignores fields that follow the file.
    form.SetFile("file", "f.png", "image/png", "DATA");
    form.AddField("key", "k");
    EXPECT_EQ(form.FieldOrder(), (std::vector<std::string>{"key", "file"}));
    const std::vector<std::uint8_t> body = form.Body();
    const std::string text(body.begin(), body.end());
    EXPECT_LT(text.find("name=\"key\""), text.find("name=\"file\""));
    // With boundary "b" the closing delimiter is "--b--"; without its final dashes a reader would
    // expect another part.
    EXPECT_TRUE(text.ends_with("--b--\r\n"));
    EXPECT_EQ(form.ContentType(), "multipart/form-data; boundary=b");
}

} // namespace ImageUploadTest
