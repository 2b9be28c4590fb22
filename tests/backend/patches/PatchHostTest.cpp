// The development server's hot-fix patch path: HEAD and GET of the patch of one app version with
// its ETag and signature, "no patch" without a file, and the game's downloader taking it from there.
#include "backend/patches/PatchHost.h"

#include "backend/http/BackendServer.h"
#include "backend/logging/BackendLog.h"
#include "platform/engine/assets/AssetBundle.h"
#include "platform/engine/storage/PlayerPrefs.h"
#include "services/crash_recovery/PatchDownloader.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <thread>

namespace PatchHostTest {

namespace {

using KorvaneModules::CrashRecovery::DownloaderData;
using KorvaneModules::CrashRecovery::GoogleCloudStoragePatchDownloader;
using KorvaneModules::CrashRecovery::PatchHostSettings;
using KorvaneModules::CrashRecovery::ProjectData;
using KorvaneModules::CrashRecovery::ResultType;

TEST(PatchHost, OnlyPatchPathsNameAFile) {
    struct Case {
        const char* path;
        const char* file; // nullptr: not a patch path
    };
    const Case cases[] = {
        {"/patches/brisevale/2.10.0-android-production-123.assetbundle",
         "brisevale/2.10.0-android-production-123.assetbundle"},
        {"/patches/Brisevale/2.10.0-android-production-123.assetbundle", nullptr},
        {"/patches/../2.10.0-android-production-123.assetbundle", nullptr},
        {"/patches/brisevale/2..0-android-production-123.assetbundle", nullptr},
        {"/patches/brisevale/2.10.0-ios-production-123.assetbundle", nullptr},
        {"/patches/brisevale/sub/2.10.0-android-production-123.assetbundle", nullptr},
        {"/patches/brisevale/2.10.0-android-production-123.assetbundle/", nullptr},
    };
    for (const auto& c : cases) {
        const auto file = Backend::PatchHost::FileOf(c.path);
        EXPECT_EQ(file.has_value(), c.file != nullptr) << c.path;
        if (file && c.file) EXPECT_EQ(file->string(), c.file);
    }
}

TEST(PatchHost, ServesThePatchOfTheVersionWithItsETagAndSignature) {
    TestSupport::TempFolder data, prefs;
    Backend::BackendLog log{nullptr, Backend::BackendLog::Level::Error};
    Backend::BackendServer::Options options;
    options.dataDir = data.Path();
    options.sharedSecret = "secret";
    Backend::BackendServer server(options, log);
    server.Bind();
    std::thread serving([&] { server.Serve(); });
    const std::string path = "/patches/brisevale/2.10.0-android-production-123.assetbundle";
    httplib::Client client("127.0.0.1", server.Port());

    auto head = client.Head(path);
    ASSERT_TRUE(head);
    EXPECT_EQ(head->status, 404); // no file: no patch

    const auto bundle = Engine::AssetBundle::Write({{"a.patch", "BRVPATCH 1\nmodule com.zarozudidado.a\n"}});
    data.Write("patches/brisevale/2.10.0-android-production-123.assetbundle",
               std::string(bundle.begin(), bundle.end()));
    head = client.Head(path);
    ASSERT_TRUE(head);
    EXPECT_EQ(head->status, 200);
    const std::string etag = head->get_header_value("ETag");
    EXPECT_EQ(etag.size(), 66u);

    Engine::PlayerPrefs::Open(prefs.Path());
    PatchHostSettings settings;
    settings.URL_BASE = server.BaseUrl() + "/patches/";
    settings.PublicKey = server.PublicKeyBase64();
    GoogleCloudStoragePatchDownloader downloader(
        settings, DownloaderData("2.10.0", 123, ProjectData::Create("Brisevale"), settings.URL_BASE));
    const auto result = downloader.DownloadPatchSynchronous();
    ASSERT_EQ(result.Result, ResultType::Success);
    EXPECT_EQ(result.Patch->hash, etag);
    EXPECT_EQ(result.Patch->assetBundle, bundle);

    // Another key does not verify what this server signs.
    settings.PublicKey = "q83vEjRWeJq83vEjRWeJq83vEjRWeJq83vEjRWeJq80=";
    GoogleCloudStoragePatchDownloader wrongKey(
        settings, DownloaderData("2.10.0", 123, ProjectData::Create("brisevale"), settings.URL_BASE));
    EXPECT_EQ(wrongKey.DownloadPatchSynchronous().Result, ResultType::Error);
    Engine::PlayerPrefs::Close();
    server.Stop();
    serving.join();
}

} // namespace

} // namespace PatchHostTest
