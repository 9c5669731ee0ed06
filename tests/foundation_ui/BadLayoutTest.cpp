#include <gtest/gtest.h>

#include "testkit/ui/UiFixture.h"
#include "foundation/content/ResManager.h"
#include "foundation/ui/dialogs/ConfirmController.h"
#include "foundation/ui/dialogs/NoticeController.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"

using namespace sl;
using namespace sl::test;

namespace {
// Layouts whose NoticePop is broken in one way, beside a working confirm in the same pack.
class BadNoticeLayout : public UiTest, public ::testing::WithParamInterface<const char*> {
protected:
    void editLayouts() override {
        Json j = Json::parse(layouts["UI/game.ab"]["NoticePop"]);
        const std::string fault = GetParam();
        if (fault == std::string("no controller")) j["components"] = Json::array();
        if (fault == std::string("unbound field")) j["components"][0]["fields"].erase("content");
        if (fault == std::string("controller below the root")) {
            j["children"][0]["components"].push_back(j["components"][0]);
            j["components"] = Json::array();
        }
        layouts["UI/game.ab"]["NoticePop"] = j.dump();
    }
};
} // namespace

TEST_P(BadNoticeLayout, IsAFailedLoadThatHoldsNothing) {
    LogCapture log;
    bool called = false;
    EXPECT_EQ(NoticeController::createAndPopup("x", [&] { called = true; }, nullptr), nullptr);
    EXPECT_FALSE(ui().ExistsUI<NoticeController>());
    EXPECT_EQ(ui().getPopupCount(), 0);
    EXPECT_EQ(layer("HighestPopupLayer")->childCount(), 0) << "no screen, no mask";
    EXPECT_EQ(mainRoot()->childCount(), 11) << "nothing left under the manager either";
    // The load's reference on the pack is given back: no screen holds it.
    EXPECT_EQ(ResManager::Instance().referenceCount("UI/game.ab"), 0);
    EXPECT_TRUE(log.contains("NoticePop")) << log.text();
    h().frames(3);
    EXPECT_FALSE(called);
    // The pack itself is sound: the next screen from it opens.
    auto* confirm = ConfirmController::createAndPopup("?", "y", "n", nullptr);
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(ResManager::Instance().referenceCount("UI/game.ab"), 1);
}

INSTANTIATE_TEST_SUITE_P(Faults, BadNoticeLayout,
                         ::testing::Values("no controller", "unbound field", "controller below the root"));
