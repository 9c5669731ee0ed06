// Level tables (enciphered or plain, as the config pack or a download holds them): deciphered,
// parsed, and each level read into the board's cells as a classic game starts it.
#include "foundation/content/EncryptUtil.h"
#include "foundation/text/TableLevel.h"
#include "kit/FuzzKit.h"

using namespace sl;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::quietLog();
    auto table = json::parse(EncryptUtil::Decrypt(std::string(fuzz::asText(data, size)), "smlc"));
    if (!table) return 0;
    const int count = TableLevel::levelCount(&*table);
    for (int level = 0; level <= std::min(count, 16) + 1; ++level)
        if (auto board = TableLevel::readLevel(*table, level))
            for (int r = 0; r < board->side; ++r)
                for (int c = 0; c < board->side; ++c) (void)board->at(r, c);
    return 0;
}
