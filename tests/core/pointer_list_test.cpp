/*
 * Checks TMVTList, a list of untyped pointers, by comparing its contents with expected texts and
 * with a plain vector. Small numbers and letters are stored as if they were pointers, so the list
 * must hand them back without following them. Fixed cases cover moves and edges, a long random run
 * covers their combinations, and the last test covers ownership.
 */
#include "core/pointer_list.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <vector>

namespace {

// Items are small integers stored in pointers, so lists can be compared with plain vectors.
void* P(intptr_t v)
{
    // The result points to no object; it may be compared or cast back, but not dereferenced.
    return reinterpret_cast<void*>(v);
}

std::vector<intptr_t> Contents(TMVTList& list)
{
    std::vector<intptr_t> out;
    for (int i = 0; i < list.Count(); ++i)
        out.push_back(reinterpret_cast<intptr_t>(list.Get(i)));
    return out;
}

TMVTList* Letters(TMVTList& list, const char* letters)
{
    for (const char* c = letters; *c; ++c)
        list.Add(P(*c));
    return &list;
}

std::string AsText(TMVTList& list)
{
    std::string s;
    for (intptr_t v : Contents(list))
        s += char(v);
    return s;
}

} // namespace

TEST(MVTList, MovesAsDescribed)
{
    struct Case {
        int from, to;
        const char* expected;
    };
    // The target is the item's place in the finished list. For 1 to 4, taking B out of ABCDE
    // leaves ACDE, and putting it in at 4 gives ACDEB.
    const Case cases[] = {{2, 3, "ABDCE"}, {3, 2, "ABDCE"}, {0, 4, "BCDEA"}, {4, 0, "EABCD"},
                          {4, 1, "AEBCD"}, {1, 4, "ACDEB"}, {3, 0, "DABCE"}, {2, 2, "ABCDE"}};
    for (const Case& c : cases) {
        TMVTList list;
        Letters(list, "ABCDE");
        list.MoveItem(c.from, c.to);
        EXPECT_EQ(AsText(list), c.expected) << c.from << "->" << c.to;
        // Walking backwards from the end sees the same order, so the ring is whole.
        std::string backwards;
        for (int i = list.Count() - 1; i >= 0; --i)
            backwards += char(reinterpret_cast<intptr_t>(list.Get(i)));
        EXPECT_EQ(std::string(backwards.rbegin(), backwards.rend()), c.expected);
    }
}

TEST(MVTList, EdgesOfGetPutAndRemove)
{
    TMVTList list;
    EXPECT_EQ(list.Get(0), nullptr);
    list.Put(5, P(1)); // beyond the end: appends
    EXPECT_EQ(list.Count(), 1);
    EXPECT_EQ(list.Get(1), nullptr);
    // Removing the sole item must leave a list that can be filled again, with the next Add
    // returning index 0.
    list.Remove(0);
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.Get(0), nullptr);
    EXPECT_EQ(list.Add(P(7)), 0);
    EXPECT_EQ(list.Get(0), P(7));

    TMVTList many;
    for (int i = 0; i < 250; ++i)
        many.Add(P(i + 1));
    // Item i holds i + 1. The reads jump to the middle and then back, so they do not depend on
    // walking from the start.
    EXPECT_EQ(many.Get(150), P(151));
    EXPECT_EQ(many.Get(100), P(101));
    many.Remove(many.Count() - 1);
    EXPECT_EQ(many.Get(many.Count() - 1), P(249));
    many.Remove(many.Count() + 3); // nothing
    EXPECT_EQ(many.Count(), 249);
}

TEST(MVTList, BehavesLikeAVectorUnderRandomChanges)
{
    // The fixed seed repeats the same sequence of changes, so a reported step number can be
    // reproduced.
    std::mt19937 rng(20240229);
    TMVTList list;
    std::vector<intptr_t> model;
    intptr_t next = 1;
    for (int step = 0; step < 20000; ++step) {
        const int op = int(rng() % 10);
        const int n = int(model.size());
        // An empty list forces an Add, which also keeps the remainders below from dividing by
        // zero. Adds are twice as likely as removals, so the list grows during the run.
        if (op < 4 || n == 0) {
            list.Add(P(next));
            model.push_back(next++);
        } else if (op < 6) {
            const int i = int(rng() % unsigned(n));
            list.Remove(i);
            model.erase(model.begin() + i);
        } else if (op < 8) {
            const int from = int(rng() % unsigned(n)), to = int(rng() % unsigned(n));
            list.MoveItem(from, to);
            // Erasing first and then inserting at the target gives the model the same meaning of a
            // move as the list.
            const intptr_t v = model[size_t(from)];
            model.erase(model.begin() + from);
            model.insert(model.begin() + to, v);
        } else if (op < 9) {
            const int i = int(rng() % unsigned(n));
            list.Put(i, P(next));
            model[size_t(i)] = next++;
        } else {
            const int i = int(rng() % unsigned(n));
            ASSERT_EQ(list.Get(i), P(model[size_t(i)])) << "step " << step;
        }
        ASSERT_EQ(list.Count(), int(model.size()));
    }
    EXPECT_EQ(Contents(list), model);
}

TEST(MVTList, NeverFreesItsItems)
{
    auto item = std::make_shared<int>(5);
    {
        TMVTList list;
        // The same pointer goes in twice, so a list that freed its items would free this one
        // twice.
        list.Add(item.get());
        list.Add(item.get());
    }
    EXPECT_EQ(*item, 5);
    EXPECT_EQ(item.use_count(), 1);
}
