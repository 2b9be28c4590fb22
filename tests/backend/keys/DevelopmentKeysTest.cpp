#include "backend/keys/DevelopmentKeys.h"

#include "backend/logging/BackendLog.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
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

} // namespace

} // namespace DevelopmentKeysTest
