// pack.json, the index of a pack: put into a sound archive beside two entries it may name, then
// the pack opened and every asset it indexes read.
#include "kit/FuzzKit.h"
#include "platform/res/Pack.h"
#include "platform/res/PackWriter.h"

using namespace sl;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::quietLog();
    PackWriter writer("fuzz");
    writer.omitIndex();
    writer.addRawEntry(Pack::IndexEntry, std::string(fuzz::asText(data, size)));
    writer.addRawEntry("ui/NoticePop.json", R"({"name": "NoticePop"})");
    writer.addRawEntry("ui/atlas.json", R"({"sprites": {}})");
    const auto file = fuzz::scratchDir() / "fuzz.ab";
    if (!writer.write(file)) return 0;
    auto pack = Pack::open(file);
    if (!pack) return 0;
    for (const auto& [name, asset] : pack->assets()) {
        (void)pack->readAsset(name);
        (void)pack->readIndexedPath(asset.path);
    }
    return 0;
}
