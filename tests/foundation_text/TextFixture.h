#pragma once
// A config pack in a temp packaged root, a temp download root, and a fresh app context (settings
// store, settings, text managers) for each test.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "foundation/content/EncryptUtil.h"
#include "foundation/content/ResManager.h"
#include "foundation/content/ResUtil.h"
#include "foundation/core/LocalStorage.h"
#include "foundation/text/LocaleManager.h"
#include "foundation/text/TableLevel.h"
#include "foundation/text/TableManager.h"
#include "platform/core/AppContext.h"
#include "platform/core/AppSettings.h"
#include "platform/res/PackWriter.h"
#include "testkit/TempDir.h"

namespace sl::test {

// A difficulty group fixed by the test.
struct FixedGroup : IDifficultGroup {
    explicit FixedGroup(std::string g) : group(std::move(g)) {}
    std::string difficultGroup() override { return group; }
    std::string group;
};

class TextTest : public ::testing::Test {
public:
    void SetUp() override { reset(); }

    // A fresh context on the same folders, as at a process start.
    void reset() {
        _context.reset();
        _context.emplace();
        ResUtil::setDataPath(dir / "data");
        ResUtil::setPersistentDataFolder(dir / "persist");
        AppSettings::mergeJson({{"configCipherKey", "smlc"}});
    }

    // configs: name -> text
    void writeConfigPack(const std::map<std::string, std::string>& configs) {
        PackWriter w("configs");
        // A failed ASSERT here leaves only this helper, not the test that called it.
        for (const auto& [name, text] : configs) ASSERT_TRUE(w.addAsset(name, "config", "config/" + name + ".json", text));
        std::string err;
        ASSERT_TRUE(w.write(dir / "data" / "Config" / "configs.ab", &err)) << err;
    }

    // Ids follow the sorted order of the map, not the order written: keys b and a give a the id 1
    // and b the id 2.
    static std::string rows(const std::map<std::string, std::string>& keyValues) {
        Json a = Json::array();
        int id = 1;
        for (const auto& [k, v] : keyValues) a.push_back({{"id", id++}, {"key", k}, {"value", v}});
        return a.dump();
    }

    TempDir dir;

private:
    std::optional<AppContext::Scope> _context;
};

} // namespace sl::test
