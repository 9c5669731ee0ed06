/*
 * Checks that singletons belong to the current AppContext: each scope builds its own on first use,
 * and leaving an inner scope brings the outer ones back unchanged. Each test opens a scope of its
 * own, so managers from elsewhere do not affect it.
 */
#include "foundation/core/Singleton.h"

#include <gtest/gtest.h>

#include "foundation/core/EventManager.h"
#include "platform/core/AppContext.h"

namespace sl {
namespace {

int g_made = 0;

class Made : public Singleton<Made> {
public:
    int value = 0;

private:
    Made() { ++g_made; }
    // The constructor is private, so the base class needs this to build the instance.
    friend class Singleton<Made>;
};

TEST(SingletonAccess, ReleaseForgetsTheInstanceAndTheNextUseConstructsAgain) {
    AppContext::Scope scope;
    g_made = 0;
    EXPECT_FALSE(Made::InstanceExists());
    Made::Instance().value = 5;
    EXPECT_EQ(&Made::Instance(), &Made::Instance());
    EXPECT_EQ(g_made, 1);
    Made::Release();
    EXPECT_FALSE(Made::InstanceExists());
    // The value is back to 0 and not 5, which shows a new object rather than the old one reused.
    EXPECT_EQ(Made::Instance().value, 0);
    EXPECT_EQ(g_made, 2);
}

TEST(SingletonAccess, AFreshContextHasItsOwnManagersAndTheOuterOnesSurviveIt) {
    AppContext::Scope outer;
    Made::Instance().value = 9;
    int heard = 0;
    EventManager::Instance().AddListener("ThemeChange",
                                         EventListener::named(&heard, "count", [&](IEventParam*) { ++heard; }));
    {
        AppContext::Scope inner;
        EXPECT_FALSE(Made::InstanceExists());
        EXPECT_EQ(Made::Instance().value, 0);
        // The listener is registered with the outer EventManager, so the inner one has nobody to
        // call.
        EventManager::Instance().TriggerEvent("ThemeChange");
        EXPECT_EQ(heard, 0);
    }
    EXPECT_EQ(Made::Instance().value, 9);
    EventManager::Instance().TriggerEvent("ThemeChange");
    EXPECT_EQ(heard, 1);
}

} // namespace
} // namespace sl
