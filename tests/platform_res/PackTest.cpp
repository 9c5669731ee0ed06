#include <gtest/gtest.h>

#include <fstream>

#include "platform/core/Files.h"
#include "platform/res/Pack.h"
#include "platform/res/PackWriter.h"
#include "testkit/TempDir.h"

namespace sl {
namespace {

TEST(Pack, WrittenPackReadsBackByIndexName) {
    sl::test::TempDir dir;
    PackWriter w("game");
    w.addDependency("UI/common_atlas.ab");
    ASSERT_TRUE(w.addAsset("NoticePop", "layout", "layouts/NoticePop.json", R"({"name":"NoticePop"})"));
    ASSERT_TRUE(w.addAsset("blob", "data", "raw/blob.bin", std::string("\0\x01\xff", 3)));
    ASSERT_TRUE(w.write(dir / "UI/game.ab"));

    std::string err;
    auto p = Pack::open(dir / "UI/game.ab", &err);
    ASSERT_TRUE(p) << err;
    EXPECT_EQ(p->name(), "game");
    EXPECT_EQ(p->dependencies(), std::vector<std::string>{"UI/common_atlas.ab"});
    ASSERT_TRUE(p->asset("NoticePop"));
    EXPECT_EQ(p->asset("NoticePop")->type, "layout");
    EXPECT_EQ(*p->readAsset("NoticePop"), R"({"name":"NoticePop"})");
    EXPECT_EQ(*p->readAsset("blob"), std::string("\0\x01\xff", 3));
    // Entries are reached by index name only, not by their archive path.
    EXPECT_FALSE(p->readAsset("layouts/NoticePop.json"));
    EXPECT_FALSE(p->readAsset("Missing", &err));
}

TEST(Pack, SameSourcesGiveSameBytes) {
    sl::test::TempDir dir;
    for (const char* name : {"a.ab", "b.ab"}) {
        PackWriter w("x");
        w.addAsset("one", "text", "one.txt", "1");
        ASSERT_TRUE(w.write(dir / name));
    }
    EXPECT_EQ(*files::readText(dir / "a.ab"), *files::readText(dir / "b.ab"));
}

TEST(Pack, WriterRefusesDuplicates) {
    PackWriter w("x");
    EXPECT_TRUE(w.addAsset("one", "text", "one.txt", "1"));
    EXPECT_FALSE(w.addAsset("one", "text", "other.txt", "1"));
    EXPECT_FALSE(w.addAsset("two", "text", "one.txt", "1"));
    EXPECT_FALSE(w.addAsset("three", "text", Pack::IndexEntry, "{}"));
}

TEST(Pack, BrokenFilesAreRefusedWithAReason) {
    sl::test::TempDir dir;
    std::string err;
    EXPECT_FALSE(Pack::open(dir / "none.ab", &err));
    EXPECT_NE(err.find("none.ab"), std::string::npos);

    files::writeAtomic(dir / "junk.ab", "this is not a zip archive");
    EXPECT_FALSE(Pack::open(dir / "junk.ab", &err));

    PackWriter noIndex("x");
    noIndex.omitIndex();
    noIndex.addRawEntry("a.txt", "a");
    ASSERT_TRUE(noIndex.write(dir / "noindex.ab"));
    EXPECT_FALSE(Pack::open(dir / "noindex.ab", &err));
    EXPECT_NE(err.find("index"), std::string::npos);

    PackWriter badIndex("x");
    badIndex.omitIndex();
    badIndex.addRawEntry(Pack::IndexEntry, R"({"name":"x","assets":{"a":{"type":"text","path":"gone.txt"}}})");
    ASSERT_TRUE(badIndex.write(dir / "badindex.ab"));
    EXPECT_FALSE(Pack::open(dir / "badindex.ab", &err));
    EXPECT_NE(err.find("no entry"), std::string::npos);

    PackWriter notJson("x");
    notJson.omitIndex();
    notJson.addRawEntry(Pack::IndexEntry, "{ nope");
    ASSERT_TRUE(notJson.write(dir / "notjson.ab"));
    EXPECT_FALSE(Pack::open(dir / "notjson.ab", &err));
}

TEST(Pack, TruncatedArchiveIsRefused) {
    sl::test::TempDir dir;
    PackWriter w("x");
    w.addAsset("one", "text", "one.txt", std::string(5000, 'q'));
    ASSERT_TRUE(w.write(dir / "whole.ab"));
    auto bytes = *files::readText(dir / "whole.ab");
    for (size_t cut : {bytes.size() / 2, bytes.size() - 10}) {
        files::writeAtomic(dir / "cut.ab", std::string_view(bytes).substr(0, cut));
        EXPECT_FALSE(Pack::open(dir / "cut.ab")) << cut;
    }
}

TEST(Pack, CorruptEntryDataFailsOnRead) {
    sl::test::TempDir dir;
    PackWriter w("x");
    std::string payload;
    for (int i = 0; i < 4000; ++i) payload += std::to_string(i * 7919 % 1000);
    w.addAsset("one", "text", "one.txt", payload);
    ASSERT_TRUE(w.write(dir / "p.ab"));
    auto bytes = *files::readText(dir / "p.ab");
    // Flip bytes in the middle of the compressed data of "one.txt" (after its local header).
    const size_t at = bytes.find("one.txt");
    ASSERT_NE(at, std::string::npos);
    for (size_t i = at + 40; i < at + 60; ++i) bytes[i] = static_cast<char>(bytes[i] ^ 0x5a);
    // The directory is intact, so the pack opens; the damage shows when the entry is read.
    auto p = Pack::openBytes(bytes);
    ASSERT_TRUE(p);
    std::string err;
    EXPECT_FALSE(p->readAsset("one", &err));
    EXPECT_NE(err.find("corrupt"), std::string::npos);
}

// A pack may read its entries from its file when asked: a file that changes under an open pack (a
// download replacing it in place) must give the entry as it was or fail with a reason, never crash
// or hand out a mix of the two.
TEST(Pack, AFileChangedUnderAnOpenPackFailsItsReads) {
    sl::test::TempDir dir;
    PackWriter w("x");
    // Larger than any read buffer, and not compressible to less.
    std::string noise(300000, '\0');
    uint32_t x = 12345;
    for (char& c : noise) c = static_cast<char>((x = x * 1664525u + 1013904223u) >> 24);
    ASSERT_TRUE(w.addAsset("one", "data", "one.bin", noise));
    ASSERT_TRUE(w.write(dir / "p.ab"));
    auto p = Pack::open(dir / "p.ab");
    ASSERT_TRUE(p);
    {
        std::ofstream out(dir / "p.ab", std::ios::binary | std::ios::trunc);
        out << std::string(100, 'z');
    }
    std::string err;
    auto got = p->readAsset("one", &err);
    if (got) EXPECT_TRUE(*got == noise) << "a mixed entry";
    else EXPECT_FALSE(err.empty());
}

} // namespace
} // namespace sl
