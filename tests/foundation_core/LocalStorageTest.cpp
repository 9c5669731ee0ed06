/*
 * Checks how LocalStorage reads and writes typed values over a settings store kept in memory, and
 * how a Singleton is built and rebuilt around Release(). Storage tests write with one accessor and
 * often read with another, which shows the stored form behind the types.
 */
#include <gtest/gtest.h>

#include "foundation/core/LocalStorage.h"
#include "foundation/core/Singleton.h"
#include "platform/store/SettingsStore.h"

using namespace sl;

namespace {
class Storage : public ::testing::Test {
protected:
    void SetUp() override { SettingsStore::instance().openMemory(); }
};
} // namespace

TEST_F(Storage, BoolsAreStoredAsOneOrZero) {
    LocalStorage::SetBool("flag", true);
    EXPECT_EQ(LocalStorage::GetInt("flag"), 1);
    LocalStorage::SetBool("flag", false);
    // The default of 9 tells a stored 0 from a missing key.
    EXPECT_EQ(LocalStorage::GetInt("flag", 9), 0);
    LocalStorage::SetInt("two", 2);
    // The key exists, so the default of true is not used either.
    EXPECT_FALSE(LocalStorage::GetBool("two", true)) << "only 1 reads as true";
    EXPECT_TRUE(LocalStorage::GetBool("absent", true));
    EXPECT_FALSE(LocalStorage::GetBool("absent", false));
}

TEST_F(Storage, PrefixFlagIsIgnored) {
    LocalStorage::SetInt("k", 5, true);
    // Written with the flag set and read both with and without it: the key must be the same in all
    // cases.
    EXPECT_EQ(LocalStorage::GetInt("k", 0, false), 5);
    EXPECT_EQ(LocalStorage::GetInt("k", 0, true), 5);
    EXPECT_TRUE(LocalStorage::HasKey("k"));
    LocalStorage::DeleteKey("k", true);
    EXPECT_FALSE(LocalStorage::HasKey("k"));
}

TEST_F(Storage, StringsAndDefaults) {
    EXPECT_EQ(LocalStorage::GetString("normal", "none"), "none");
    LocalStorage::SetString("normal", "{\"a\":1}");
    EXPECT_EQ(LocalStorage::GetString("normal"), "{\"a\":1}");
    LocalStorage::DeleteAll();
    EXPECT_FALSE(LocalStorage::HasKey("normal"));
}

namespace {
struct Counted : Singleton<Counted> {
    static inline int constructed = 0;
    Counted() { ++constructed; }
};
} // namespace

TEST(SingletonTest, ReleaseMakesTheNextUseBuildAFreshOne) {
    Counted::Release();
    // Zeroed after the release, so that instances built earlier do not enter the count.
    Counted::constructed = 0;
    EXPECT_FALSE(Counted::InstanceExists());
    Counted& a = Counted::Instance();
    Counted& b = Counted::Instance();
    EXPECT_EQ(&a, &b);
    EXPECT_EQ(Counted::constructed, 1);
    Counted::Release();
    EXPECT_FALSE(Counted::InstanceExists());
    Counted::Instance();
    EXPECT_EQ(Counted::constructed, 2);
}
