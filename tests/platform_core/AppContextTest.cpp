/*
 * Checks how long the objects held by an AppContext live. The first get of a type makes its slot,
 * has only looks, drop ends it early, and a Scope makes its own context current until it closes.
 * Most helper types write to one shared list as they are built and destroyed, so tests close the
 * scope first and then compare the order of lines. The remaining tests compare context addresses
 * to see which one is current.
 */
#include "platform/core/AppContext.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace sl {
namespace {

// Shared by the whole process and not held in a context, so it can still be read after the scope
// under test has gone. SetUp empties it between tests.
std::vector<std::string>& events() {
    static std::vector<std::string> v;
    return v;
}

struct Counter {
    int value = 0;
};

// The letter makes each instantiation a separate type and so a separate slot: Tracked<'A'> and
// Tracked<'B'> live side by side.
template <char Name> struct Tracked {
    Tracked() { events().push_back(std::string("make ") + Name); }
    ~Tracked() { events().push_back(std::string("drop ") + Name); }
};

// Needs B while it is being made, and B again while it goes.
struct NeedsB {
    // B is complete before "make N" is written. That order of completion, not the order of the
    // requests, decides which goes first.
    NeedsB() {
        AppContext::current().get<Tracked<'B'>>();
        events().push_back("make N");
    }
    ~NeedsB() {
        // Asks with has, because get would make a missing B again and hide that it was gone.
        events().push_back(AppContext::current().has<Tracked<'B'>>() ? "drop N, B alive" : "drop N, B gone");
    }
};

// Records which context was current when it went.
struct SeesCurrent {
    // Static, since the object itself no longer exists when the test reads it.
    static inline AppContext* seen = nullptr;
    ~SeesCurrent() { seen = &AppContext::current(); }
};

struct NeedsItself {
    // Asks for the slot whose construction is still running. Without a guard this would recurse
    // until the stack ran out.
    NeedsItself() { AppContext::current().get<NeedsItself>(); }
};

// Reaches a slot that is already gone while it goes: that slot is made again and dropped too.
struct LateReacher {
    ~LateReacher() { AppContext::current().get<Tracked<'L'>>(); }
};

class AppContextTest : public ::testing::Test {
protected:
    void SetUp() override { events().clear(); }
};

TEST_F(AppContextTest, AFreshScopeSeesFreshSlotsAndTheOuterOnesComeBack) {
    AppContext::current().get<Counter>().value = 7;
    AppContext* outer = &AppContext::current();
    {
        AppContext::Scope scope;
        EXPECT_NE(&AppContext::current(), outer);
        EXPECT_FALSE(AppContext::current().has<Counter>());
        EXPECT_EQ(AppContext::current().get<Counter>().value, 0);
        AppContext::current().get<Counter>().value = 3;
    }
    EXPECT_EQ(&AppContext::current(), outer);
    EXPECT_EQ(AppContext::current().get<Counter>().value, 7);
    // The root context outlives this test, so the counter is removed by hand to keep its 7 from
    // reaching other tests in the process.
    AppContext::current().drop<Counter>();
}

TEST_F(AppContextTest, SlotsGoInReverseOrderOfMaking) {
    {
        AppContext::Scope scope;
        auto& c = AppContext::current();
        c.get<Tracked<'A'>>();
        c.get<Tracked<'C'>>();
        c.get<Tracked<'A'>>(); // already made: no second construction
        c.get<Tracked<'B'>>();
    }
    EXPECT_EQ(events(), (std::vector<std::string>{"make A", "make C", "make B", "drop B", "drop C", "drop A"}));
}

TEST_F(AppContextTest, ASlotMadeDuringAnothersConstructionOutlivesIt) {
    {
        AppContext::Scope scope;
        AppContext::current().get<NeedsB>();
    }
    EXPECT_EQ(events(), (std::vector<std::string>{"make B", "make N", "drop N, B alive", "drop B"}));
}

TEST_F(AppContextTest, NestedScopesRestoreTheirOuterContext) {
    AppContext* root = &AppContext::current();
    AppContext::Scope outer;
    outer.context().get<Counter>().value = 1;
    {
        AppContext::Scope inner;
        EXPECT_EQ(&AppContext::current(), &inner.context());
        EXPECT_EQ(AppContext::current().get<Counter>().value, 0);
    }
    EXPECT_EQ(&AppContext::current(), &outer.context());
    EXPECT_EQ(AppContext::current().get<Counter>().value, 1);
    EXPECT_NE(&outer.context(), root);
}

// A harness replaced by the next one ends after the next one began.
TEST_F(AppContextTest, AScopeEndingBeforeANewerOneLeavesTheNewerOneCurrent) {
    AppContext* root = &AppContext::current();
    auto first = std::make_unique<AppContext::Scope>();
    first->context().get<Tracked<'A'>>();
    auto second = std::make_unique<AppContext::Scope>();
    AppContext* newer = &second->context();
    // Closing the older scope must not bring root back while the second is still open.
    first.reset();
    EXPECT_EQ(&AppContext::current(), newer);
    EXPECT_FALSE(AppContext::current().has<Tracked<'A'>>());
    // The second scope was opened on top of a context that is now gone, so closing it has to lead
    // to root and not to that one.
    second.reset();
    EXPECT_EQ(&AppContext::current(), root);
    EXPECT_EQ(events(), (std::vector<std::string>{"make A", "drop A"}));
}

// Destructors that reach a slot must reach their own context's, even when a newer scope is open.
TEST_F(AppContextTest, AScopeEndingOutOfOrderDestroysItsContextWhileThatContextIsCurrent) {
    // The static keeps its value between tests, so it is cleared first.
    SeesCurrent::seen = nullptr;
    auto first = std::make_unique<AppContext::Scope>();
    // Kept after the scope ends only to compare addresses, never to reach the object.
    AppContext* older = &first->context();
    older->get<SeesCurrent>();
    auto second = std::make_unique<AppContext::Scope>();
    first.reset();
    EXPECT_EQ(SeesCurrent::seen, older);
    EXPECT_EQ(&AppContext::current(), &second->context());
}

TEST_F(AppContextTest, ADroppedSlotIsMadeAfreshAtItsNextUse) {
    AppContext::Scope scope;
    auto& c = AppContext::current();
    c.get<Tracked<'A'>>();
    c.drop<Tracked<'A'>>();
    EXPECT_FALSE(c.has<Tracked<'A'>>());
    c.drop<Tracked<'A'>>(); // nothing to drop
    c.get<Tracked<'A'>>();
    // Compared while the scope is still open, so the second A has no "drop" line yet.
    EXPECT_EQ(events(), (std::vector<std::string>{"make A", "drop A", "make A"}));
}

TEST_F(AppContextTest, ASlotThatNeedsItselfWhileBeingMadeFailsAndLeavesNoSlot) {
    AppContext::Scope scope;
    EXPECT_THROW(AppContext::current().get<NeedsItself>(), std::logic_error);
    // The failed construction must also clear its mark, or the slot would count as present.
    EXPECT_FALSE(AppContext::current().has<NeedsItself>());
}

TEST_F(AppContextTest, ASlotReachedByALaterDestructorIsMadeAgainAndDroppedToo) {
    {
        AppContext::Scope scope;
        AppContext::current().get<Tracked<'L'>>();
        AppContext::current().get<LateReacher>();
        // L goes by hand while LateReacher stays, so LateReacher's destructor finds no L when the
        // scope closes and makes it again.
        AppContext::current().drop<Tracked<'L'>>();
    }
    // The sanitizer build reports the second L should the context forget it.
    EXPECT_EQ(events(), (std::vector<std::string>{"make L", "drop L", "make L", "drop L"}));
}

} // namespace
} // namespace sl
