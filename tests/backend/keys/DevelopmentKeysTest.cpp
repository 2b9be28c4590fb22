#include "backend/keys/DevelopmentKeys.h"

#include "backend/http/BackendServer.h"
#include "backend/logging/BackendLog.h"
#include "backend/storage/StateStore.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <sys/stat.h>

namespace DevelopmentKeysTest {

namespace {

using Backend::DevelopmentKeys;
using TestSupport::TempFolder;

TEST(DevelopmentKeys, TheFirstStartMakesAPairThatLaterStartsKeepAndItsSignaturesVerify) {
    TempFolder folder;
    Backend::BackendLog log(nullptr);
    const std::string first = DevelopmentKeys::LoadOrCreate(folder.Path(), log).PublicKeyBase64();
    struct stat info {};
    ASSERT_EQ(::stat((folder / DevelopmentKeys::PrivateKeyFile).c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 077, 0u) << "the private key is the owner's only";
    EXPECT_EQ(folder.Read(DevelopmentKeys::PublicKeyFile), first + "\n");

    const DevelopmentKeys again = DevelopmentKeys::LoadOrCreate(folder.Path(), log);
    EXPECT_EQ(again.PublicKeyBase64(), first);
    const std::string signature = again.Sign("patch bytes");
    EXPECT_TRUE(DevelopmentKeys::Verify(first, "patch bytes", signature));
    EXPECT_FALSE(DevelopmentKeys::Verify(first, "patch bytez", signature));
    EXPECT_FALSE(DevelopmentKeys::Verify("bm90IGEga2V5", "patch bytes", signature));
}

TEST(DevelopmentKeys, AnUnreadableKeyIsSetAsideAndReplaced) {
    TempFolder folder;
    Backend::BackendLog log(nullptr);
    folder.Write(DevelopmentKeys::PrivateKeyFile, "-----BEGIN PRIVATE KEY-----\nnonsense\n");
    const DevelopmentKeys keys = DevelopmentKeys::LoadOrCreate(folder.Path(), log);
    EXPECT_TRUE(DevelopmentKeys::Verify(keys.PublicKeyBase64(), "x", keys.Sign("x")));
    EXPECT_EQ(folder.Read(std::string(DevelopmentKeys::PrivateKeyFile) + ".unreadable"),
              "-----BEGIN PRIVATE KEY-----\nnonsense\n");
}

// A data folder's first start killed after its signing key, or after its database, served nothing:
// the next start makes the rest and serves with the key already made; a later loss of the
// database is still refused.
TEST(DevelopmentKeys, AFirstStartKilledPartWayIsFinishedByTheNextOne) {
    for (const std::string stop : {"signing key", "database"}) {
        SCOPED_TRACE(stop);
        TempFolder folder;
        Backend::BackendLog log(nullptr, Backend::BackendLog::Level::Error);
        Backend::BackendServer::Options options;
        options.dataDir = folder.Path();
        options.afterStartStep = [stop](std::string_view step) {
            if (step == stop) throw std::runtime_error("killed");
        };
        {
            Backend::BackendServer killed(options, log);
            EXPECT_THROW(killed.Bind(), std::runtime_error);
        }
        ASSERT_TRUE(std::filesystem::exists(folder / DevelopmentKeys::PrivateKeyFile));
        options.afterStartStep = nullptr;
        std::string key;
        {
            Backend::BackendServer next(options, log);
            ASSERT_NO_THROW(next.Bind());
            key = next.PublicKeyBase64();
        }
        EXPECT_EQ(folder.Read(DevelopmentKeys::PublicKeyFile), key + "\n");
        EXPECT_FALSE(std::filesystem::exists(folder / Backend::BackendServer::FirstStartFile));

        std::filesystem::remove(folder / Backend::StateStore::FileName);
        Backend::BackendServer lost(options, log);
        EXPECT_THROW(lost.Bind(), std::runtime_error) << "a database lost after a finished first start";
    }
}

} // namespace

} // namespace DevelopmentKeysTest
