// The config cipher over outside text: Decrypt never fails outward (a text it cannot decipher
// comes back as it was), and whatever it deciphers enciphers back to a text that deciphers to
// the same plain text.
#include <cstdlib>

#include "foundation/content/EncryptUtil.h"
#include "kit/FuzzKit.h"

using namespace sl;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::quietLog();
    const std::string input(fuzz::asText(data, size));
    const std::string plain = EncryptUtil::Decrypt(input, "smlc");
    if (plain != input && EncryptUtil::Decrypt(EncryptUtil::Encrypt(plain, "smlc"), "smlc") != plain) std::abort();
    // A key text of the wrong length (a damaged setting) must be refused, not read past.
    (void)EncryptUtil::Decrypt(input, "k");
    return 0;
}
