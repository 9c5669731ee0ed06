// The layout's work queue against std::deque: the same order through growth and wrap-around.
#include <gtest/gtest.h>

#include <deque>

#include "generator/NodeQueue.h"
#include "platform/core/Random.h"

namespace sl {
namespace {

TEST(NodeQueue, KeepsDequeOrderThroughGrowthAndWrap) {
    SeededRandom rnd(99);
    NodeQueue<int> queue;
    std::deque<int> model;
    for (int step = 0; step < 20000; ++step) {
        const int op = rnd.range(0, 3);
        if (op == 0) {
            // The step number is pushed as the value, so no two elements are equal and a wrong
            // order cannot go unnoticed.
            queue.push_back(step);
            model.push_back(step);
        } else if (op == 1) {
            queue.push_front(step);
            model.push_front(step);
        } else if (!model.empty()) {
            // Guarded by the model, since popping an empty std::deque is undefined. The size check
            // after each step means the queue has an element here too.
            ASSERT_EQ(queue.pop_front(), model.front()) << "step " << step;
            model.pop_front();
        }
        ASSERT_EQ(queue.size(), model.size());
        // Runs at steps 4999, 9999 and so on, so later pushes also test a queue reused after
        // clearing.
        if (step % 5000 == 4999) {
            queue.clear();
            model.clear();
            ASSERT_TRUE(queue.empty());
        }
    }
    while (!model.empty()) {
        ASSERT_EQ(queue.pop_front(), model.front());
        model.pop_front();
    }
}

} // namespace
} // namespace sl
