/*
 * Gives each text test a clean start and a way to serve config tables from a pack. reset points
 * the content paths into a temp directory, then drops the managers and the cached locales, so that
 * a table loaded by one test does not answer in the next. It runs both before and after a test. A
 * test can build table text with rows and store it with writeConfigPack.
 */
#pragma once
// A config pack in a temp packaged root, a temp download root, a fresh settings store and fresh
// text managers for each test.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "foundation/content/EncryptUtil.h"
#include "foundation/content/ResManager.h"
#include "foundation/content/ResUtil.h"
#include "foundation/core/LocalStorage.h"
#include "foundation/text/LocaleManager.h"
#include "foundation/text/TableLevel.h"
#include "foundation/text/TableManager.h"
#include "platform/core/AppSettings.h"
#include "platform/res/PackWriter.h"
#include "testkit/TempDir.h"

namespace sl::test {

class TextTest : public ::testing::Test {
public:
    void SetUp() override { reset(); }
    void TearDown() override {
        reset();
        // reset has no call for the two providers, so they are taken out here; one left set could
        // reach the next test.
        LocaleManager::setSystemLanguageProvider(nullptr);
        TableLevel::setDifficultGroupProvider(nullptr);
    }

    void reset() {
        ResUtil::setDataPath(dir / "data");
        ResUtil::setPersistentDataFolder(dir / "persist");
        ResManager::Release();
        TableManager::Release();
        TableLocale::_locales.reset();
        TableActivity::_locales.reset();
        LocaleManager::Release();
        LocalStorage::DeleteAll();
        // Clearing comes before the merge, or it would wipe the key that the merge puts in.
        AppSettings::clear();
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
};

} // namespace sl::test
