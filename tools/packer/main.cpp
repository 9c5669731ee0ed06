// Builds resource packs from the sources in assets/ at build time, and checks the text tables.
//
//   sumlace-packer pack MANIFEST      one pack, described by MANIFEST (lines of tab-separated fields):
//       out <file>                    the pack to write
//       name <pack name>
//       dep <sub-path>                a dependency (repeatable)
//       keyfile <settings.json>       where the config cipher key ("configCipherKey") is read
//       asset <name> <type> <entry> <source file>
//       cipher <name> <type> <entry> <source file>   the same, enciphered with the config cipher
//   sumlace-packer check-text [--all-languages] DIR [STAMP]
//                                     checks every text table in DIR (and, with the option, that
//                                     each game language has both its tables); writes STAMP when sound
//   sumlace-packer list PACK                prints a pack's index
#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/content/EncryptUtil.h"
#include "foundation/text/TextTableCheck.h"
#include "platform/core/Files.h"
#include "platform/core/Json.h"
#include "platform/core/Utf.h"
#include "platform/res/Pack.h"
#include "platform/res/PackWriter.h"

namespace {

using namespace sl;

// An empty field between two tabs is kept, but a trailing tab adds none: "a<tab><tab>b" gives
// three fields, "a<tab>" gives one. Only an empty line gives an empty list, and pack() skips
// those, so reading f[0] there is valid.
std::vector<std::string> split(const std::string& line) {
    std::vector<std::string> out;
    std::stringstream ss(line);
    std::string field;
    while (std::getline(ss, field, '\t')) out.push_back(field);
    return out;
}

// Types whose bytes must parse as JSON before they go into a pack. A type not listed here is
// packed as raw bytes with no check of its content.
bool isJsonType(const std::string& type) {
    return type == "layout" || type == "config" || type == "text" || type == "anim" || type == "atlas" ||
           type == "font";
}

// Returns the exit code 1, so a caller can report and leave in one statement.
int fail(const std::string& why) {
    std::fprintf(stderr, "sumlace-packer: %s\n", why.c_str());
    return 1;
}

// Every sprite an atlas names must be packed beside it.
std::vector<std::string> checkAtlas(const std::string& entry, const Json& atlas, const std::set<std::string>& entries) {
    std::vector<std::string> problems;
    // Sprite files are named relative to the atlas, so an atlas at "ui/main.json" with the file
    // "btn.png" needs the entry "ui/btn.png". With no slash in the entry, find_last_of gives npos,
    // npos + 1 wraps to 0 and the folder is empty.
    const std::string folder = entry.substr(0, entry.find_last_of('/') + 1);
    const Json& sprites = json::member(atlas, "sprites");
    if (!sprites.is_object()) {
        problems.push_back(entry + ": no \"sprites\" object");
        return problems;
    }
    for (auto it = sprites.begin(); it != sprites.end(); ++it) {
        const std::string file = json::getString(it.value(), "file");
        if (file.empty() || !entries.count(folder + file))
            problems.push_back(entry + ": sprite " + it.key() + " names a file that is not packed: " + file);
    }
    return problems;
}

// Every face a font chain lists must be packed beside it.
std::vector<std::string> checkFontChain(const std::string& entry, const Json& chain, const std::set<std::string>& entries) {
    std::vector<std::string> problems;
    const Json& faces = json::member(chain, "faces");
    // Unlike sprite files, faces are full entry names and get no folder prefix. An empty list is
    // refused too. The string test below must come first, because get<std::string>() throws on
    // another JSON type.
    if (!faces.is_array() || faces.empty()) {
        problems.push_back(entry + ": no \"faces\" list");
        return problems;
    }
    for (const auto& f : faces)
        if (!f.is_string() || !entries.count(f.get<std::string>()))
            problems.push_back(entry + ": face " + f.dump() + " is not packed");
    return problems;
}

// Works in two passes: the manifest is read whole, then the sources are loaded, checked and added.
// A bad manifest line stops the run at once, while problems with sources are collected so that one
// run reports them together.
int pack(const std::string& manifestFile) {
    auto manifest = files::readText(manifestFile);
    if (!manifest) return fail("cannot read " + manifestFile);
    std::string out, name, keyText;
    bool haveKey = false;
    std::vector<std::string> deps;
    struct Source {
        std::string name, type, entry, file;
        bool cipher;
    };
    std::vector<Source> sources;
    std::istringstream lines(*manifest);
    std::string line;
    int lineNo = 0;
    while (std::getline(lines, line)) {
        ++lineNo;
        if (line.empty()) continue;
        auto f = split(line);
        const std::string where = manifestFile + ":" + std::to_string(lineNo);
        // The field count is part of each match, so a known keyword with too few or too many
        // fields ends in the last branch and fails. A second out or name line replaces the first,
        // while dep lines add up.
        if (f[0] == "out" && f.size() == 2) out = f[1];
        else if (f[0] == "name" && f.size() == 2) name = f[1];
        else if (f[0] == "dep" && f.size() == 2) deps.push_back(f[1]);
        else if (f[0] == "keyfile" && f.size() == 2) {
            // The key is only stored here and used after the last line is read, so the keyfile
            // line may stand below the cipher lines that need it.
            auto text = files::readText(f[1]);
            auto doc = text ? json::parse(*text) : std::nullopt;
            if (!doc) return fail(where + ": cannot read the settings " + f[1]);
            keyText = json::getString(*doc, EncryptUtil::KeySetting);
            haveKey = true;
        } else if ((f[0] == "asset" || f[0] == "cipher") && f.size() == 5)
            sources.push_back({f[1], f[2], f[3], f[4], f[0] == "cipher"});
        else
            return fail(where + ": cannot read this line");
    }
    if (out.empty() || name.empty()) return fail(manifestFile + ": needs an out and a name line");

    PackWriter w(name);
    for (const auto& d : deps) w.addDependency(d);
    std::set<std::string> entries;
    // Gathered before any source is checked, so an atlas or font chain may name files that the
    // manifest lists after it.
    for (const auto& s : sources) entries.insert(s.entry);
    std::vector<std::string> problems;
    for (const auto& s : sources) {
        auto bytes = files::readText(s.file);
        if (!bytes) {
            problems.push_back("cannot read " + s.file);
            continue;
        }
        // The parsed document serves the checks only. The pack gets the file's own bytes, not a
        // re-serialised copy.
        if (isJsonType(s.type)) {
            std::string err;
            auto doc = json::parse(*bytes, &err);
            if (!doc) {
                problems.push_back(s.file + " is not valid JSON: " + err);
                continue;
            }
            if (s.type == "atlas") {
                auto more = checkAtlas(s.entry, *doc, entries);
                problems.insert(problems.end(), more.begin(), more.end());
            }
            if (s.type == "font") {
                auto more = checkFontChain(s.entry, *doc, entries);
                problems.insert(problems.end(), more.begin(), more.end());
            }
        }
        std::string data = std::move(*bytes);
        if (s.cipher) {
            // Tested for each cipher asset, so a manifest without cipher lines needs no keyfile.
            if (!haveKey || utf::length(keyText) != 4) {
                problems.push_back("no 4-character \"" + std::string(EncryptUtil::KeySetting) + "\" to encipher " + s.name);
                continue;
            }
            data = EncryptUtil::Encrypt(data, keyText);
            // The file is read again because its first copy was moved into data and then replaced
            // by the enciphered text. A mismatch keeps the asset out and fails the run.
            if (EncryptUtil::Decrypt(data, keyText) != *files::readText(s.file)) {
                problems.push_back("enciphering " + s.name + " does not round-trip");
                continue;
            }
        }
        if (!w.addAsset(s.name, s.type, s.entry, std::move(data)))
            problems.push_back("asset " + s.name + " or entry " + s.entry + " appears twice");
    }
    // Nothing has been written up to this point, so a failed run leaves an existing pack at the
    // out path as it was.
    if (!problems.empty()) {
        for (const auto& p : problems) std::fprintf(stderr, "sumlace-packer: %s: %s\n", out.c_str(), p.c_str());
        return 1;
    }
    std::string err;
    if (!w.write(out, &err)) return fail(err);
    // Read it back the way the game will.
    if (!Pack::open(out, &err)) return fail("the written pack does not open: " + err);
    return 0;
}

// The stamp is written only after a check without problems, so its presence can tell a build step
// that the tables passed. An empty stamp path means that no stamp is wanted.
int checkText(const std::string& dir, const std::string& stamp, bool allLanguages) {
    const auto problems = allLanguages ? checkTextFolderComplete(dir) : checkTextFolder(dir);
    if (!problems.empty()) {
        std::fprintf(stderr, "sumlace-packer: the text tables in %s fail their check:\n", dir.c_str());
        // Long reports are cut: 55 problems print 40 lines and then "... and 15 more".
        const size_t shown = std::min<size_t>(problems.size(), 40);
        for (size_t i = 0; i < shown; ++i) std::fprintf(stderr, "sumlace-packer:   %s\n", problems[i].c_str());
        if (problems.size() > shown) std::fprintf(stderr, "sumlace-packer:   ... and %zu more\n", problems.size() - shown);
        return 1;
    }
    if (!stamp.empty() && !files::writeAtomic(stamp, "checked\n")) return fail("cannot write " + stamp);
    return 0;
}

// Prints the name and dependencies first, then one tab-separated line for each asset: name, type
// and path.
int list(const std::string& file) {
    std::string err;
    auto p = Pack::open(file, &err);
    if (!p) return fail(err);
    std::printf("name: %s\n", p->name().c_str());
    for (const auto& d : p->dependencies()) std::printf("dependency: %s\n", d.c_str());
    for (const auto& [n, a] : p->assets()) std::printf("%s\t%s\t%s\n", n.c_str(), a.type.c_str(), a.path.c_str());
    return 0;
}

} // namespace

// Exit codes: 0 for success, 1 when the work itself fails, 2 for a wrong command line, which falls
// through to the usage text.
int main(int argc, char** argv) {
    const std::string cmd = argc > 1 ? argv[1] : "";
    if (cmd == "pack" && argc == 3) return pack(argv[2]);
    if (cmd == "check-text") {
        // With no further arguments the range is empty, hence the test before args[0] is read.
        std::vector<std::string> args(argv + 2, argv + argc);
        const bool all = !args.empty() && args[0] == "--all-languages";
        // Dropping the option moves DIR to args[0] and STAMP to args[1] in both forms of the
        // command. The option is recognised only in first place.
        if (all) args.erase(args.begin());
        if (args.size() == 1 || args.size() == 2) return checkText(args[0], args.size() == 2 ? args[1] : "", all);
    }
    if (cmd == "list" && argc == 3) return list(argv[2]);
    std::fprintf(stderr, "usage: sumlace-packer pack MANIFEST | check-text [--all-languages] DIR [STAMP] | list PACK\n");
    return 2;
}
