/*
 * Pins down the order and identity rules of the event bus: who is called for a trigger, and what
 * adding, removing or dying in between changes. Listeners push names into a shared log, and the
 * tests compare that log after each trigger, clearing it in between. A listener is identified by
 * its target together with a method or a given name, and a trigger works through the listeners
 * that were registered when it began.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/AppContext.h"
#include "foundation/core/EventManager.h"

using namespace sl;

namespace {

// A plain struct, so the bus has no way to ask whether it is still alive. The log is borrowed and
// must outlive the recorder.
struct Recorder {
    std::vector<std::string>* log;
    std::string name;
    void onEvent(IEventParam*) { log->push_back(name); }
};

// Stands for a scene component: an engine object that can die while still registered.
struct OwnedListener : Object {
    std::vector<std::string>* log;
    void onEvent(IEventParam*) { log->push_back("owned"); }
    void kill() { markDestroyed(); }
};

class EventBus : public ::testing::Test {
protected:
    AppContext::Scope context; // the bus starts empty
    EventManager& bus() { return EventManager::Instance(); }
    std::vector<std::string> log;
};

} // namespace

TEST_F(EventBus, ListenerAddedTwiceRunsTwiceAndOneRemoveTakesBoth) {
    Recorder a{&log, "a"};
    bus().AddListener(EventManager::Keys::ThemeChange, &a, &Recorder::onEvent);
    bus().AddListener(EventManager::Keys::ThemeChange, &a, &Recorder::onEvent);
    bus().TriggerEvent(EventManager::Keys::ThemeChange);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "a"}));
    // One call takes out every entry with the same target and method, so the count goes from 2 to
    // 0.
    bus().RemoveListener(EventManager::Keys::ThemeChange, &a, &Recorder::onEvent);
    log.clear();
    bus().TriggerEvent(EventManager::Keys::ThemeChange);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(bus().listenerCount(EventManager::Keys::ThemeChange), 0u);
}

TEST_F(EventBus, UnknownOrEmptyNamesDoNothing) {
    Recorder a{&log, "a"};
    bus().TriggerEvent("NeverAdded");
    bus().RemoveListener("NeverAdded", &a, &Recorder::onEvent);
    bus().AddListener("X", &a, &Recorder::onEvent);
    bus().RemoveListener("X", &a, &Recorder::onEvent);
    bus().TriggerEvent("X");
    EXPECT_TRUE(log.empty());
}

// The remover comes first in the list and takes b out while the trigger is still running; b is
// called once more and is gone for the next trigger.
TEST_F(EventBus, RemovalDuringTriggerStillCallsLaterListenerThisTime) {
    Recorder b{&log, "b"};
    bus().AddListener("E", EventListener::named(this, "remover", [&](IEventParam*) {
        log.push_back("remover");
        bus().RemoveListener("E", &b, &Recorder::onEvent);
    }));
    bus().AddListener("E", &b, &Recorder::onEvent);
    bus().TriggerEvent("E");
    EXPECT_EQ(log, (std::vector<std::string>{"remover", "b"}));
    log.clear();
    bus().TriggerEvent("E");
    EXPECT_EQ(log, (std::vector<std::string>{"remover"}));
}

TEST_F(EventBus, ListenerAddedDuringTriggerRunsFromTheNextTrigger) {
    Recorder late{&log, "late"};
    bool added = false;
    bus().AddListener("E", EventListener::named(this, "adder", [&](IEventParam*) {
        log.push_back("adder");
        // The flag keeps the second trigger from registering the same listener again.
        if (!added) bus().AddListener("E", &late, &Recorder::onEvent);
        added = true;
    }));
    bus().TriggerEvent("E");
    EXPECT_EQ(log, (std::vector<std::string>{"adder"}));
    log.clear();
    bus().TriggerEvent("E");
    EXPECT_EQ(log, (std::vector<std::string>{"adder", "late"}));
}

TEST_F(EventBus, DestroyedOwnerIsSkippedAndStaysRegistered) {
    OwnedListener owned;
    owned.log = &log;
    Recorder after{&log, "after"};
    bus().AddListener("E", &owned, &OwnedListener::onEvent);
    bus().AddListener("E", &after, &Recorder::onEvent);
    // The owner is only marked as destroyed and its memory stays valid, so the bus can still ask
    // it. The entry is passed over but not removed, which is why the count below stays 2.
    owned.kill();
    bus().TriggerEvent("E");
    EXPECT_EQ(log, (std::vector<std::string>{"after"}));
    EXPECT_EQ(bus().listenerCount("E"), 2u);
}

TEST_F(EventBus, PayloadReachesEveryListenerAndNullStaysNull) {
    std::vector<IEventParam*> seen;
    bus().AddListener("P", EventListener::named(this, "one", [&](IEventParam* p) { seen.push_back(p); }));
    bus().AddListener("P", EventListener::named(this, "two", [&](IEventParam* p) { seen.push_back(p); }));
    PurchaseEventParam param("sumlace.app.noads");
    bus().TriggerEvent("P", &param);
    bus().TriggerEvent("P", nullptr);
    ASSERT_EQ(seen.size(), 4u);
    // Two listeners and two triggers give four entries: 0 and 1 hold the payload, 2 and 3 the
    // null.
    EXPECT_EQ(dynamic_cast<PurchaseEventParam*>(seen[1])->productId, "sumlace.app.noads");
    EXPECT_EQ(seen[2], nullptr);
    EXPECT_EQ(seen[3], nullptr);
}

TEST_F(EventBus, NamedListenersAreIdentifiedByTargetAndName) {
    int x = 0, y = 0;
    bus().AddListener("E", EventListener::named(&x, "f", [&](IEventParam*) { ++x; }));
    bus().AddListener("E", EventListener::named(&y, "f", [&](IEventParam*) { ++y; }));
    // The callback takes no part in the comparison, so a null one is enough to remove x's
    // listener. y shares the name but has another target and stays.
    bus().RemoveListener("E", EventListener::named(&x, "f", nullptr));
    bus().TriggerEvent("E");
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 1);
}
