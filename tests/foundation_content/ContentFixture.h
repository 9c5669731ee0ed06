#pragma once
// A packaged root and a download root in a temp folder, in a fresh app context, with helpers to
// write packs into them.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "foundation/content/AtlasLoader.h"
#include "foundation/content/FontLoader.h"
#include "foundation/content/ResManager.h"
#include "foundation/content/ResUtil.h"
#include "platform/core/AppContext.h"
#include "platform/core/AppSettings.h"
#include "platform/res/PackWriter.h"
#include "testkit/TempDir.h"

namespace sl::test {

class ContentTest : public ::testing::Test {
public:
    void SetUp() override {
        ResUtil::setDataPath(dir / "data");
        ResUtil::setPersistentDataFolder(dir / "persist");
        AppSettings::mergeJson({{"configCipherKey", "smlc"}});
    }

    // assets: name -> (type, bytes)
    static void writePack(const std::filesystem::path& file, const std::string& name,
                          const std::map<std::string, std::pair<std::string, std::string>>& assets,
                          const std::vector<std::string>& deps = {}) {
        PackWriter w(name);
        for (const auto& d : deps) w.addDependency(d);
        // A failed ASSERT_TRUE leaves only writePack; the calling test records the failure but
        // runs on.
        for (const auto& [n, a] : assets) ASSERT_TRUE(w.addAsset(n, a.first, "files/" + n, a.second));
        std::string err;
        ASSERT_TRUE(w.write(file, &err)) << err;
    }
    std::filesystem::path data(const std::string& sub) const { return dir / "data" / sub; }
    // The download root is the slcache folder, so a file placed directly in persist lies outside
    // it.
    std::filesystem::path persist(const std::string& sub) const { return dir / "persist" / "slcache" / sub; }
    static ResManager& res() { return ResManager::Instance(); }

    TempDir dir;

private:
    AppContext::Scope _context; // goes before the folder
};

} // namespace sl::test
