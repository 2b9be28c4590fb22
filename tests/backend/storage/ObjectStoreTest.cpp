// The development server's object store for support screenshots: the game's own upload against
// the desk's form is stored and served back; a form in another order, without a file, wrongly
// signed or with a key outside the store is refused with the store's XML error.
#include "backend/storage/ObjectStore.h"

#include "backend/http/BackendServer.h"
#include "backend/logging/BackendLog.h"
#include "backend/service/SupportDesk.h"
#include "backend/storage/StateStore.h"
#include "core/fibers/Fiber.h"
#include "core/fibers/FiberCtrl.h"
#include "platform/engine/render/Texture2D.h"
#include "social/user_support/uploading/ImageUploader.h"
#include "social/user_support/uploading/UploadForms.h"
#include "tests/support/TempFolder.h"

#include <chrono>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <set>
#include <thread>

namespace ObjectStoreTest {

namespace {

using KorvaneModules::JSON::Hashtable;
using KorvaneModules::UserSupport::Cloud::CloudResponses::ImageUploadParameters;
using KorvaneModules::UserSupport::Cloud::CloudResponses::PartialRequest;
using KorvaneModules::UserSupport::ImageUploading::AmazonErrorResponse;
using KorvaneModules::UserSupport::ImageUploading::AmazonUploadRequest;
using KorvaneModules::UserSupport::ImageUploading::MultipartForm;

// Exercises the object store three ways: through a running server with the game's own upload
// request, directly with hand-built multipart bodies, and through a server that twelve threads
// post to at once. A server must be bound before its URL or port is used, and it serves on a
// thread of its own while the test acts as the client. Refusals are read through the client's own
// error parser, so what is checked is what the game would understand. Each test has its own
// temporary folder, and nothing stored carries over. Form fields that are absent or not strings
// read as empty text.
std::string Text(const Hashtable& table, const char* key) {
    const auto* value = table.Find(key);
    return value && value->AsString() ? *value->AsString() : "";
}

// The desk's form for one device, as the game reads it.
std::shared_ptr<ImageUploadParameters> DeskForm(const std::string& objectStoreUrl) {
    Hashtable document;
    // Numbers the ids the desk asks for, so they are predictable: the first of kind "upload"
    // becomes "upload-1", which the stored URL is later checked for.
    int made = 0;
    Backend::SupportDesk desk(
        document, [&made](const char* kind) { return std::string(kind) + "-" + std::to_string(++made); }, 0,
        objectStoreUrl);
    const Backend::Answer answer =
        desk.Handle("/game/v1/user-support-conversations/generate-partial-upload-request", {}, "device-1");
    // Both references point into the answer, so it is kept in a named variable until the fields
    // are copied out.
    const Hashtable& result = *answer.result.Find("result")->AsObject();
    const Hashtable& form = *result.Find("partialRequest")->AsObject();
    auto parameters = std::make_shared<ImageUploadParameters>();
    parameters->PostUrl = Text(result, "postUrl");
    // The six strings are matched by position and share one type, so swapping two would still
    // compile and send a wrong form.
    parameters->PartialRequest = std::make_shared<PartialRequest>(
        PartialRequest{Text(form, "AWSAccessKeyId"), Text(form, "policy"), Text(form, "signature"),
                       Text(form, "acl"), Text(form, "Cache-Control"), Text(form, "key")});
    return parameters;
}

TEST(ObjectStoreTest, TheGamesUploadIsStoredUnderItsKeyAndServedBack) {
    // Declared before the server, so it is destroyed after it and the folder outlives whatever the
    // server still has open.
    TestSupport::TempFolder data;
    Backend::BackendLog log{nullptr, Backend::BackendLog::Level::Error};
    Backend::BackendServer::Options options;
    options.dataDir = data.Path();
    options.sharedSecret = "secret";
    Backend::BackendServer server(options, log);
    server.Bind();
    std::thread serving([&] { server.Serve(); });

    auto parameters = DeskForm(server.BaseUrl() + Backend::ObjectStore::PathPrefix);
    auto image = std::make_shared<Engine::Texture2D>(4, 4);
    image->SetPixel(1, 2, Engine::Color(1, 0, 0, 1));
    AmazonUploadRequest upload(parameters, image, 10.0);
    {
        Fibers::Fiber fiber;
        fiber.Start(upload.Execute());
        // Nothing else advances the fibers here, so the loop plays the frame updates itself. The
        // error is set on success too, as NO_ERROR, which ends the loop early. 20,000 frames of at
        // least 500 microseconds give the upload ten seconds or more before the next assertion
        // fails on an unset value.
        for (int frame = 0; frame < 20000 && !upload.Error().has_value(); ++frame) {
            Fibers::FiberCtrl::ForceUpdate();
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
    }
    ASSERT_EQ(upload.Error(), AmazonErrorResponse::NO_ERROR);
    ASSERT_TRUE(upload.ImageUrl().has_value());
    const std::string url = *upload.ImageUrl();
    // "device-1" is the device that asked the desk for the form and "upload-1" its first made id.
    // Only the start is compared, as the test does not fix what follows the underscore.
    ASSERT_TRUE(url.starts_with(server.BaseUrl() + "/object-store/support/device-1/upload-1_")) << url;

    httplib::Client client("127.0.0.1", server.Port());
    // The client takes a path, so the base URL is cut off and "/object-store/support/device-1/..."
    // remains.
    const auto served = client.Get(url.substr(server.BaseUrl().size()).c_str());
    ASSERT_TRUE(served);
    EXPECT_EQ(served->status, 200);
    EXPECT_EQ(served->body, image->EncodeToPNG());
    const auto missing = client.Get("/object-store/support/device-1/none.png");
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->status, 404);
    // Stop comes first because the serving thread ends only then; joining before it would wait
    // forever.
    server.Stop();
    serving.join();
}

TEST(ObjectStoreTest, AFormTheStoreDoesNotTakeIsRefusedWithItsXmlError) {
    TestSupport::TempFolder data;
    const Backend::ObjectStore store(data.Path());
    struct Field {
        std::string name, value;
    };
    // The cases below change fields by index: 2 is the signature, 3 acl, 4 Cache-Control and 5 the
    // key. Reordering this list means renumbering them.
    const std::vector<Field> inOrder = {{"AWSAccessKeyId", "local-desk"},  {"policy", "local-policy"},
                                        {"signature", "local-signature"},  {"acl", "public-read"},
                                        {"Cache-Control", "max-age=3600"}, {"key", "support/d/u_1.png"},
                                        {"fileName", "support/d/u_1.png"}, {"Content-Type", "image/png"}};
    struct Case {
        const char* name;
        std::function<void(std::vector<Field>&)> change;
        bool withFile;
        int status;
        const char* code; // the client's reading of the answer
    };
    // Each case departs from the accepted form in one respect, so its status can be put down to
    // that. Swapping 3 and 5 sends key, Cache-Control, acl with their values intact; erasing index
    // 4 drops Cache-Control and moves the key up to its place.
    const Case cases[] = {
        {"the game's form", [](std::vector<Field>&) {}, true, 204, AmazonErrorResponse::NO_ERROR},
        {"key before acl", [](std::vector<Field>& f) { std::swap(f[3], f[5]); }, true, 400,
         "InvalidArgument"},
        {"no file", [](std::vector<Field>&) {}, false, 400, "InvalidArgument"},
        {"a field missing", [](std::vector<Field>& f) { f.erase(f.begin() + 4); }, true, 400,
         "InvalidArgument"},
        {"wrong signature", [](std::vector<Field>& f) { f[2].value = "forged"; }, true, 403, "AccessDenied"},
        {"key outside the store", [](std::vector<Field>& f) { f[5].value = "support/../../state.json"; },
         true, 400, "InvalidArgument"},
        {"key of another kind", [](std::vector<Field>& f) { f[5].value = "patches/x.png"; }, true, 400,
         "InvalidArgument"},
    };
    for (const Case& c : cases) {
        // A fresh copy for each case, so one case's change does not reach the next.
        std::vector<Field> fields = inOrder;
        c.change(fields);
        MultipartForm form("----boundary-7");
        for (const Field& f : fields)
            form.AddField(f.name, f.value);
        // The hex escape ends at "P", which is no hex digit. The bytes are no real picture, and
        // the 204 case shows that the store takes them all the same.
        if (c.withFile) form.SetFile("file", "u_1.png", "image/png", "\x89PNG-bytes");
        const auto body = form.Body();
        // The content type carries the boundary that splits the body, so both must come from the
        // same form.
        const auto answer = store.Upload(form.ContentType(), std::string(body.begin(), body.end()));
        EXPECT_EQ(answer.status, c.status) << c.name;
        AmazonErrorResponse read;
        read.Parse(answer.body);
        EXPECT_EQ(read.ErrorCode(), c.code) << c.name << ": " << answer.body;
    }
    // Read takes the served path, prefix included, not the bare key. Refused cases that used this
    // same key came after the accepted one and must have left its object intact.
    EXPECT_EQ(store.Read("/object-store/support/d/u_1.png"), "\x89PNG-bytes");
    EXPECT_FALSE(std::filesystem::exists(data.Path() / "state.json"));

    // The status is 400 as for a bad field, so only the code in the XML tells a body that is no
    // form from a form with a wrong field.
    const auto notAForm = store.Upload("application/json", "{}");
    EXPECT_EQ(notAForm.status, 400);
    AmazonErrorResponse read;
    read.Parse(notAForm.body);
    EXPECT_EQ(read.ErrorCode(), "MalformedPOSTRequest");
}

// A key that names no file (a folder, ".", a path through an object) is refused, and nothing
// of the upload stays in the store.
TEST(ObjectStoreTest, ARefusedUploadLeavesNothingBehind) {
    TestSupport::TempFolder data;
    const Backend::ObjectStore store(data.Path());
    // Sends an otherwise acceptable form with the key in both key and fileName, so the two agree
    // and the key alone decides the status.
    const auto upload = [&](const std::string& key) {
        MultipartForm form("----boundary-9");
        for (const auto& [name, value] :
             std::vector<std::pair<std::string, std::string>>{{"AWSAccessKeyId", "local-desk"},
                                                              {"policy", "local-policy"},
                                                              {"signature", "local-signature"},
                                                              {"acl", "public-read"},
                                                              {"Cache-Control", "max-age=3600"},
                                                              {"key", key},
                                                              {"fileName", key},
                                                              {"Content-Type", "image/png"}})
            form.AddField(name, value);
        form.SetFile("file", "u.png", "image/png", "\x89PNG-bytes");
        const auto body = form.Body();
        return store.Upload(form.ContentType(), std::string(body.begin(), body.end())).status;
    };
    // This upload must succeed first: it makes "support/d" a folder and "support/d/u.png" an
    // object, which two of the refused keys below rely on.
    ASSERT_EQ(upload("support/d/u.png"), 204);
    for (const char* key : {"support/", "support/.", "support/d/./x.png", "support/d",
                            "support/d/u.png/x.png", "support/d/x.png.part"})
        EXPECT_EQ(upload(key), 400) << key;
    std::vector<std::string> files;
    // Folders are passed over, since those above the accepted object rightly remain; any file
    // besides it fails the exact match.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(data.Path()))
        if (entry.is_regular_file()) files.push_back(entry.path().lexically_relative(data.Path()).string());
    EXPECT_THAT(files, ::testing::ElementsAre("support/d/u.png"));
}

// Uploads of one key at once: the stored object is one of them whole, its row says its size, and
// no upload's temporary file stays.
TEST(ObjectStoreTest, UploadsOfOneKeyAtOnceLeaveOneOfThemWholeAndItsRowAgrees) {
    TestSupport::TempFolder data;
    Backend::BackendLog log{nullptr, Backend::BackendLog::Level::Error};
    Backend::BackendServer::Options options;
    options.dataDir = data.Path();
    options.sharedSecret = "secret";
    const std::string key = "support/d/race.png";
    std::vector<std::string> contents;
    // Sized before the threads start, and each thread writes only its own element, so no lock is
    // needed. A request that got no answer leaves -1.
    std::vector<int> statuses(12, 0);
    // Every content has its own letter and length: upload 0 is 20,000 times "a", upload 1 is
    // 21,337 times "b", upload 11 is 34,707 times "l". A mix of two uploads therefore equals none
    // of them.
    for (int i = 0; i < 12; ++i)
        contents.push_back(
            std::string(20'000 + 1'337 * static_cast<std::size_t>(i), static_cast<char>('a' + i)));
    {
        // The server lives in this inner scope so that it has let go of the data folder before the
        // state store below opens it; a folder is held by one store at a time.
        Backend::BackendServer server(options, log);
        server.Bind();
        std::thread serving([&] { server.Serve(); });
        std::vector<std::thread> uploads;
        // The index is captured by value because the loop moves on while the threads run; the rest
        // may be captured by reference, as the threads are joined within this scope.
        for (int i = 0; i < 12; ++i)
            uploads.emplace_back([&, i] {
                MultipartForm form("----boundary-" + std::to_string(i));
                for (const auto& [name, value] :
                     std::vector<std::pair<std::string, std::string>>{{"AWSAccessKeyId", "local-desk"},
                                                                      {"policy", "local-policy"},
                                                                      {"signature", "local-signature"},
                                                                      {"acl", "public-read"},
                                                                      {"Cache-Control", "max-age=3600"},
                                                                      {"key", key},
                                                                      {"fileName", key},
                                                                      {"Content-Type", "image/png"}})
                    form.AddField(name, value);
                form.SetFile("file", "race.png", "image/png", contents[static_cast<std::size_t>(i)]);
                const auto body = form.Body();
                // A client for each thread, as requests made through a shared one would wait for
                // each other and not race.
                httplib::Client client("127.0.0.1", server.Port());
                const auto answer = client.Post(Backend::ObjectStore::PathPrefix,
                                                std::string(body.begin(), body.end()), form.ContentType());
                statuses[static_cast<std::size_t>(i)] = answer ? answer->status : -1;
            });
        // All uploads are joined before the server stops, so none is cut off and every status is
        // filled in.
        for (auto& upload : uploads)
            upload.join();
        server.Stop();
        serving.join();
    }
    // Uploads whose object was replaced by another's are answered as stored too.
    EXPECT_THAT(statuses, ::testing::Each(204));
    // A server keeps its objects in a subfolder of the data folder, so the store is opened on that
    // subfolder here.
    const auto stored = Backend::ObjectStore(data.Path() / Backend::ObjectStore::FolderName)
                            .Read(std::string(Backend::ObjectStore::PathPrefix) + key);
    ASSERT_TRUE(stored);
    EXPECT_THAT(contents, ::testing::Contains(*stored));
    Backend::StateStore store(data.Path(), log);
    store.Load();
    const auto rows = store.Objects();
    ASSERT_TRUE(rows.contains(key));
    // Since the lengths differ, the size shows which upload the row came from: if the "c" content
    // won, both must say 22,674.
    EXPECT_EQ(rows.at(key), static_cast<std::int64_t>(stored->size()));
    std::set<std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(data.Path() / "object-store"))
        if (entry.is_regular_file()) files.insert(entry.path().filename().string());
    EXPECT_THAT(files, ::testing::ElementsAre("race.png"));
}

} // namespace

} // namespace ObjectStoreTest
