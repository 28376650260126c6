#include <gtest/gtest.h>

#include <vector>

#include "platform/util/indexed_list.h"

namespace {
struct Item {
    int id;
    size_t slot = IndexedList<Item>::kNowhere;
};

// Every listed item's slot names its place; an unlisted one's reads nowhere.
void ExpectSlotsExact(const IndexedList<Item>& list, const std::vector<Item*>& all) {
    for (size_t i = 0; i < list.items().size(); ++i) EXPECT_EQ(list.items()[i]->slot, i);
    for (const Item* item : all) {
        const bool listed = std::find(list.items().begin(), list.items().end(), item) != list.items().end();
        if (!listed) { EXPECT_EQ(item->slot, IndexedList<Item>::kNowhere) << item->id; }
    }
}
}  // namespace

// Items leave from the middle, the ends and twice; a second add is ignored;
// sorting and clearing keep every slot exact.
TEST(IndexedList, SlotsStayExactThroughAddRemoveSortAndClear) {
    Item a{1}, b{2}, c{3}, d{4};
    const std::vector<Item*> all{&a, &b, &c, &d};
    IndexedList<Item> list;
    for (Item* item : all) EXPECT_TRUE(list.Add(item, &item->slot));
    EXPECT_FALSE(list.Add(&b, &b.slot)) << "already listed";
    EXPECT_EQ(list.items().size(), 4u);

    EXPECT_TRUE(list.Remove(&b, &b.slot));  // the last takes its place
    EXPECT_EQ(list.items(), (std::vector<Item*>{&a, &d, &c}));
    ExpectSlotsExact(list, all);
    EXPECT_FALSE(list.Remove(&b, &b.slot)) << "not listed any more";
    EXPECT_TRUE(list.Remove(&c, &c.slot));  // the last one
    ExpectSlotsExact(list, all);

    list.Add(&b, &b.slot);
    list.Sort([](const Item* x, const Item* y) { return x->id > y->id; });
    EXPECT_EQ(list.items(), (std::vector<Item*>{&d, &b, &a}));
    ExpectSlotsExact(list, all);

    list.Clear();
    EXPECT_TRUE(list.items().empty());
    ExpectSlotsExact(list, all);
}

// A list whose first item's owner overwrote its place behind the list's back.
void CheckAListWithAnOverwrittenSlot() {
    Item a{1};
    Item b{2};
    IndexedList<Item> list;
    list.Add(&a, &a.slot);
    list.Add(&b, &b.slot);
    a.slot = 7;
    list.Validate();
}

// With the checks on (as in every test), a slot changed behind the list's
// back stops the run when the list is next checked.
TEST(IndexedListDeathTest, ASlotChangedBehindTheListsBackStopsTheRun) {
    EXPECT_DEATH(CheckAListWithAnOverwrittenSlot(), "invariant broken in IndexedList");
}
