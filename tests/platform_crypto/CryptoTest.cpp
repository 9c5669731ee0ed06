/*
 * Checks DES in CBC mode, Base64 and MD5 against fixed vectors, round trips and malformed input.
 * Keys and some plain texts are made from UTF-16LE text, so the UTF helper is part of the path to
 * the cipher. Refused input comes back as an empty optional from the two decoders, while a file
 * that cannot be opened for its digest throws.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/core/Utf.h"
#include "platform/crypto/Base64.h"
#include "platform/crypto/Des.h"
#include "platform/crypto/Md5.h"
#include "testkit/TempDir.h"

namespace sl::crypto {
namespace {

// Four ASCII characters make exactly the eight key bytes. The text must give at least eight bytes,
// because the copy does not check the length.
DesBlock keyOf(const std::string& text) {
    auto bytes = utf::toUtf16LE(text);
    DesBlock k{};
    std::copy(bytes.begin(), bytes.begin() + 8, k.begin());
    return k;
}

std::vector<uint8_t> bytesOf(std::string_view s) { return {s.begin(), s.end()}; }

TEST(Des, MatchesIndependentVector) {
    // DES-CBC/PKCS7 of UTF-16LE "{}" under key = IV = UTF-16LE "abcd".
    const DesBlock k = keyOf("abcd");
    // The text is 4 bytes and gets 4 of padding, so one block of 8 becomes 12 Base64 characters.
    EXPECT_EQ(base64Encode(desCbcEncrypt(k, k, utf::toUtf16LE("{}"))), "3gcNszMA/lg=");
}

TEST(Des, RoundTripsAcrossBlockBoundaries) {
    const DesBlock k = keyOf("smlc");
    // The sizes sit on and beside the 8-byte boundary: 7 bytes fill up to 8, while 8 bytes grow to
    // 16 because a whole block of padding is added.
    for (size_t n : {0u, 1u, 7u, 8u, 9u, 16u, 100u}) {
        std::vector<uint8_t> plain(n);
        for (size_t i = 0; i < n; ++i) plain[i] = static_cast<uint8_t>(i * 37 + 1);
        auto cipher = desCbcEncrypt(k, k, plain);
        EXPECT_EQ(cipher.size() % 8, 0u);
        EXPECT_GT(cipher.size(), n) << "PKCS7 always adds padding";
        auto back = desCbcDecrypt(k, k, cipher);
        ASSERT_TRUE(back) << n;
        EXPECT_EQ(*back, plain);
    }
}

TEST(Des, RejectsWrongKeyAndTruncatedInput) {
    const DesBlock k = keyOf("smlc");
    auto cipher = desCbcEncrypt(k, k, bytesOf("a level table"));
    // A wrong key yields garbage padding (almost always); this pair is checked to do so.
    EXPECT_FALSE(desCbcDecrypt(keyOf("abcd"), keyOf("abcd"), cipher));
    // The 13 bytes of text encrypt to 16; with one removed, the length is no longer a multiple of
    // 8.
    EXPECT_FALSE(desCbcDecrypt(k, k, std::vector<uint8_t>(cipher.begin(), cipher.end() - 1)));
    // Even an empty plain text encrypts to one block, so an empty cipher cannot be genuine.
    EXPECT_FALSE(desCbcDecrypt(k, k, {}));
}

// The cipher of `blocks` exactly, without padding of its own: encrypting adds a whole block of
// padding after a full last block, and in CBC dropping that last block leaves the cipher of the rest.
std::vector<uint8_t> cipherOfBlocks(const DesBlock& k, const std::vector<uint8_t>& blocks) {
    // The input must be a multiple of 8 bytes long. Otherwise the cut would fall inside a block
    // and the result could not be decrypted.
    auto cipher = desCbcEncrypt(k, k, blocks);
    cipher.resize(blocks.size());
    return cipher;
}

TEST(Des, RefusesPaddingWhoseBytesDisagree) {
    const DesBlock k = keyOf("smlc");
    struct Case {
        std::vector<uint8_t> lastBlock;
        bool ok;
    };
    // Padding holds when the last byte n is from 1 to 8 and the last n bytes all equal n. The 0
    // and 9 cases break the range; the other refused ones have a differing byte among the last n,
    // even where the final byte looks right.
    const Case cases[] = {
        {{'a', 'b', 'c', 'd', 'e', 3, 3, 3}, true},
        {{'a', 'b', 'c', 'd', 'e', 'f', 'g', 1}, true},
        {{8, 8, 8, 8, 8, 8, 8, 8}, true},
        {{'a', 'b', 'c', 'd', 'e', 1, 2, 3}, false}, // the last byte alone says 3
        {{'a', 'b', 'c', 'd', 'e', 3, 4, 3}, false},
        {{7, 8, 8, 8, 8, 8, 8, 8}, false},
        {{'a', 'b', 'c', 'd', 'e', 'f', 'g', 0}, false},
        {{'a', 'b', 'c', 'd', 'e', 'f', 'g', 9}, false},
    };
    for (const auto& c : cases) {
        std::vector<uint8_t> plain = bytesOf("{\"1\":23}"); // one whole block
        plain.insert(plain.end(), c.lastBlock.begin(), c.lastBlock.end());
        auto back = desCbcDecrypt(k, k, cipherOfBlocks(k, plain));
        // This has to be an assertion that stops the test, since the next line reads through the
        // optional. The bytes are cast to int to print as numbers.
        ASSERT_EQ(back.has_value(), c.ok) << int(c.lastBlock[5]) << " " << int(c.lastBlock[6]) << " " << int(c.lastBlock.back());
        // Of 16 bytes, a padding of 3 leaves 13, and a full block of padding leaves 8.
        if (c.ok) EXPECT_EQ(back->size(), plain.size() - c.lastBlock.back());
    }
}

TEST(Base64, EncodesAndDecodesStandardAlphabet) {
    EXPECT_EQ(base64Encode(bytesOf("")), "");
    EXPECT_EQ(base64Encode(bytesOf("f")), "Zg==");
    EXPECT_EQ(base64Encode(bytesOf("fo")), "Zm8=");
    EXPECT_EQ(base64Encode(bytesOf("foo")), "Zm9v");
    // These two bytes are chosen because they encode to both + and /, the characters in which
    // Base64 alphabets differ.
    EXPECT_EQ(base64Encode({0xfb, 0xff}), "+/8=");
    EXPECT_EQ(*base64Decode("Zm8="), bytesOf("fo"));
    EXPECT_EQ(*base64Decode("+/8="), (std::vector<uint8_t>{0xfb, 0xff}));
}

TEST(Base64, RefusesWhatIsNotCipherText) {
    // The list covers empty text, a length that is not a multiple of 4, a space, misplaced or
    // excess padding, plain JSON, and two encodings joined together.
    for (const char* bad : {"", "{}", "Zm8", "Zm 8=", "Z===", "Zm=8", "{\"1\": 2}", "Zm8=Zm8="})
        EXPECT_FALSE(base64Decode(bad)) << bad;
}

TEST(Md5, KnownDigests) {
    EXPECT_EQ(md5Hex(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(md5Hex("The quick brown fox jumps over the lazy dog"), "9e107d9d372bb6826bd81d3542a419d6");
}

TEST(Md5, FileDigestStreamsAndMissingFileThrows) {
    sl::test::TempDir dir;
    {
        // The unnamed stream closes at the end of the statement and leaves a file of zero bytes.
        std::ofstream(dir / "empty");
        std::ofstream big(dir / "big", std::ios::binary);
        big << std::string(200000, 'x');
    }
    EXPECT_EQ(md5HexOfFile(dir / "empty"), "d41d8cd98f00b204e9800998ecf8427e");
    // The file's digest has to match the one computed over the same 200000 bytes in memory.
    EXPECT_EQ(md5HexOfFile(dir / "big"), md5Hex(std::string(200000, 'x')));
    EXPECT_THROW(md5HexOfFile(dir / "none"), std::filesystem::filesystem_error);
}

} // namespace
} // namespace sl::crypto
