/*
 * Exercises turning C++ records into JSON and back. A record describes itself once, in a templated
 * Visit that passes each member with its name to a visitor, and that same Visit serves both
 * writing and reading. Lists of mixed item types also need a kind table, which links a stored kind
 * name to a C++ type. Results carry ok, value and error, and the tests compare error texts closely
 * because they give the path to the faulty value, such as datas[0].color.r.
 */
#include "platform/store/json_records.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A record family shaped like the game's inventory items.
struct ItemColor {
    // These defaults do not stand in for absent members: Visit uses Field for all four, so a
    // colour without "a" fails to read even though a starts at 1.
    float r = 0, g = 0, b = 0, a = 1;
    template <class V>
    void Visit(V& v) {
        v.Field("r", r);
        v.Field("g", g);
        v.Field("b", b);
        v.Field("a", a);
    }
    // Compares floats exactly. Round trips still match because a float widened to double and
    // printed with enough digits comes back as the same float, 0.1f included.
    bool operator==(const ItemColor&) const = default;
};

// The virtual destructor lets the kinds be held and destroyed through ItemData pointers, and makes
// the dynamic_cast checks possible. Visit is a template and so cannot be virtual, which is why the
// concrete type has to come from the kind table.
struct ItemData {
    virtual ~ItemData() = default;
    std::string name;
    int price = 0;
    template <class V>
    void Visit(V& v) {
        v.Field("name", name);
        v.Field("price", price);
    }
};

struct ColorItem : ItemData {
    ItemColor color;
    template <class V>
    void Visit(V& v) {
        // The derived Visit hides the base one, so without this call name and price would be
        // neither written nor read.
        ItemData::Visit(v);
        v.Field("color", color);
    }
};

struct StencilItem : ItemData {
    std::string sprite, stencil;
    template <class V>
    void Visit(V& v) {
        ItemData::Visit(v);
        v.Field("sprite", sprite);
        v.Field("stencil", stencil);
    }
};

// Deliberately absent from Kinds(), to test writing an item that has no kind name.
struct UnregisteredItem : ItemData {};

// Built once on first use and then shared by reference. A new item type needs a Register call here
// before lists can hold it, and its name becomes part of the stored text.
const RecordKinds<ItemData>& Kinds() {
    static const RecordKinds<ItemData> kinds = [] {
        RecordKinds<ItemData> k;
        k.Register<ColorItem>("InventoryColorData").Register<StencilItem>("InventoryStencilData");
        return k;
    }();
    return kinds;
}

struct Inventory {
    std::vector<std::shared_ptr<ItemData>> datas;
    template <class V>
    void Visit(V& v) {
        // The third argument tells the visitor how to name and create the entries, which a pointer
        // to ItemData alone cannot do.
        v.Field("datas", datas, Kinds());
    }
};

// Inside this namespace the function's name hides the global Color type, so the latter is written
// ::Color further down.
std::shared_ptr<ColorItem> Color(std::string name, int price, ItemColor c) {
    auto item = std::make_shared<ColorItem>();
    item->name = std::move(name);
    item->price = price;
    item->color = c;
    return item;
}

std::shared_ptr<StencilItem> Stencil(std::string name, std::string sprite, std::string stencil) {
    auto item = std::make_shared<StencilItem>();
    item->name = std::move(name);
    item->sprite = std::move(sprite);
    item->stencil = std::move(stencil);
    return item;
}

TEST(JsonRecords, MixedListRoundTripKeepsKindsAndFields) {
    Inventory inventory;
    // The list mixes both kinds, a negative price and a null entry; the null must keep its place
    // so that four entries come back.
    inventory.datas = {Color("Red", 10, {1, 0, 0.1f, 1}), Stencil("Star", "sprites/star", "templates/star"),
                       Color("Sky", -3, {0.2f, 0.6f, 1, 0.5f}), nullptr};
    auto text = RecordToText(inventory);
    ASSERT_TRUE(text.ok) << text.error;

    auto stored = ParseJson(text.value);
    ASSERT_TRUE(stored.ok);
    EXPECT_EQ(stored.value["datas"][0]["$type"], "InventoryColorData");
    EXPECT_EQ(stored.value["datas"][1]["$type"], "InventoryStencilData");
    EXPECT_TRUE(stored.value["datas"][0]["price"].is_number_integer());

    auto read = RecordFromText<Inventory>(text.value);
    ASSERT_TRUE(read.ok) << read.error;
    ASSERT_EQ(read.value.datas.size(), 4u);
    auto* red = dynamic_cast<ColorItem*>(read.value.datas[0].get());
    auto* star = dynamic_cast<StencilItem*>(read.value.datas[1].get());
    auto* sky = dynamic_cast<ColorItem*>(read.value.datas[2].get());
    ASSERT_TRUE(red && star && sky);
    EXPECT_EQ(red->name, "Red");
    EXPECT_EQ(red->price, 10);
    EXPECT_EQ(red->color, (ItemColor{1, 0, 0.1f, 1}));
    EXPECT_EQ(star->name, "Star");
    EXPECT_EQ(star->sprite, "sprites/star");
    EXPECT_EQ(star->stencil, "templates/star");
    EXPECT_EQ(sky->price, -3);
    EXPECT_EQ(sky->color, (ItemColor{0.2f, 0.6f, 1, 0.5f}));
    EXPECT_EQ(read.value.datas[3], nullptr);
    // New objects, not the ones written.
    EXPECT_NE(read.value.datas[0], inventory.datas[0]);
}

TEST(JsonRecords, EmptyListReadsAsEmpty) {
    auto read = RecordFromText<Inventory>(R"({"datas":[]})");
    ASSERT_TRUE(read.ok) << read.error;
    EXPECT_TRUE(read.value.datas.empty());
}

TEST(JsonRecords, UnreadableTextGivesAnErrorNamingThePlace) {
    struct Case {
        const char* text;
        const char* error;
    };
    // Expected texts are matched as substrings. The three price cases also have an empty color,
    // yet price must be the one named, because Visit reaches it first. 4294967296 is 2 to the
    // 32nd, too large for a 32-bit int, and 1e300 is far beyond the largest float, about 3.4e38.
    // The last case is an ordinary literal so that \xff becomes a real byte, one that never occurs
    // in UTF-8.
    const Case cases[] = {
        {R"({"datas":[{"$type":"InventoryBrushData","name":"x","price":1}]})", "datas[0]: unknown kind 'InventoryBrushData'"},
        {R"({"datas":[{"name":"x","price":1}]})", "datas[0]: missing kind field '$type'"},
        {R"({"datas":[{"$type":"InventoryStencilData","name":"x","price":1,"sprite":"s"}]})",
         "datas[0]: missing field 'stencil'"},
        {R"({"datas":[{"$type":"InventoryColorData","name":"x","price":1,"color":{"r":1,"g":0,"b":0}}]})",
         "datas[0].color: missing field 'a'"},
        {R"({"datas":[{"$type":"InventoryColorData","name":"x","price":"1","color":{}}]})",
         "datas[0].price: expected an integer, found string"},
        {R"({"datas":[{"$type":"InventoryColorData","name":"x","price":1.5,"color":{}}]})",
         "datas[0].price: expected an integer"},
        {R"({"datas":[{"$type":"InventoryColorData","name":"x","price":4294967296,"color":{}}]})",
         "datas[0].price: expected an integer in range"},
        {R"({"datas":[{"$type":"InventoryColorData","name":"x","price":1,"color":{"r":1e300,"g":0,"b":0,"a":1}}]})",
         "datas[0].color.r: expected a number in range"},
        {R"({"datas":{}})", "datas: expected an array, found object"},
        {R"({})", "missing field 'datas'"},
        {R"([1,2])", "expected an object, found array"},
        {R"({"datas":[)", "malformed JSON"},
        {"", "malformed JSON"},
        {"{\"datas\":[{\"$type\":\"InventoryColorData\",\"name\":\"\xff\"}]}", "malformed JSON"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto read = RecordFromText<Inventory>(c.text);
        EXPECT_FALSE(read.ok);
        EXPECT_NE(read.error.find(c.error), std::string::npos) << read.error;
        // A failed read must not hand back a partly filled list.
        EXPECT_TRUE(read.value.datas.empty());
    }
}

TEST(JsonRecords, WritingAnUnregisteredKindFailsInsteadOfDroppingIt) {
    Inventory inventory;
    // A writable item comes first, so the error has to point at index 1 and not merely at the
    // list.
    inventory.datas = {Color("Red", 1, {}), std::make_shared<UnregisteredItem>()};
    auto text = RecordToText(inventory);
    EXPECT_FALSE(text.ok);
    EXPECT_NE(text.error.find("datas[1]"), std::string::npos) << text.error;
    EXPECT_NE(text.error.find("no registered kind"), std::string::npos) << text.error;
}

struct Settings {
    bool sound = true;
    std::vector<int> order;
    std::vector<ItemColor> palette;
    std::string title = "untitled";
    template <class V>
    void Visit(V& v) {
        v.Field("sound", sound);
        v.Field("order", order);
        v.Field("palette", palette);
        v.OptionalField("title", title);
    }
};

TEST(JsonRecords, PlainFieldsAndOptionalOnes) {
    // sound and title differ from their defaults, so a member skipped on either side would show up
    // as true or "untitled".
    Settings written{false, {2, 0, 1}, {{0.5f, 0.25f, 0, 1}}, "kitchen"};
    auto json = RecordToJson(written);
    ASSERT_TRUE(json.ok) << json.error;
    EXPECT_EQ(json.value["order"], nlohmann::json({2, 0, 1}));

    auto read = RecordFromJson<Settings>(json.value);
    ASSERT_TRUE(read.ok) << read.error;
    EXPECT_FALSE(read.value.sound);
    EXPECT_EQ(read.value.order, (std::vector<int>{2, 0, 1}));
    EXPECT_EQ(read.value.palette, (std::vector<ItemColor>{{0.5f, 0.25f, 0, 1}}));
    EXPECT_EQ(read.value.title, "kitchen");

    // An absent optional member is no error: the value keeps the member's initialiser.
    json.value.erase("title");
    EXPECT_EQ(RecordFromJson<Settings>(json.value).value.title, "untitled");
    json.value["order"][1] = "x";
    auto bad = RecordFromJson<Settings>(json.value);
    EXPECT_FALSE(bad.ok);
    EXPECT_NE(bad.error.find("order[1]: expected an integer"), std::string::npos) << bad.error;
}

TEST(JsonRecords, TextThatIsNotUtf8IsStillWritten) {
    Inventory inventory;
    // The same byte is refused as malformed when it appears raw in input, so the writer cannot
    // simply copy it through. Only success and the entry count are checked, not what the name
    // turns into.
    inventory.datas = {Stencil("bad \xff name", "s", "t")};
    auto text = RecordToText(inventory);
    ASSERT_TRUE(text.ok) << text.error;
    auto read = RecordFromText<Inventory>(text.value);
    ASSERT_TRUE(read.ok) << read.error;
    EXPECT_EQ(read.value.datas.size(), 1u);
}

// Points and colours read and write as arrays of their floats, and a wrong
// count or a non-number names the value.
struct Placed {
    Vec3 at{0.f};
    ::Color tint = ::Color::White();
    std::vector<Vec2> path;
    template <class V>
    void Visit(V& v) {
        v.Field("at", at);
        v.OptionalField("tint", tint);
        v.Field("path", path);
    }
};

TEST(JsonRecords, PointsAndColoursAreArraysOfTheirParts) {
    // Every number here is an exact binary fraction, so the comparisons with the JSON and with the
    // read values need no tolerance.
    Placed written{Vec3(1.f, -2.f, 0.5f), ::Color(0.25f, 0.5f, 0.75f, 1.f), {Vec2(3.f, 4.f)}};
    auto json = RecordToJson(written);
    ASSERT_TRUE(json.ok) << json.error;
    EXPECT_EQ(json.value["at"], nlohmann::json({1.f, -2.f, 0.5f}));
    EXPECT_EQ(json.value["tint"], nlohmann::json({0.25f, 0.5f, 0.75f, 1.f}));
    auto read = RecordFromJson<Placed>(json.value);
    ASSERT_TRUE(read.ok) << read.error;
    EXPECT_EQ(read.value.at, written.at);
    EXPECT_EQ(read.value.tint, written.tint);
    EXPECT_EQ(read.value.path, written.path);

    struct Case { const char* member; nlohmann::json value; const char* error; };
    // Each case spoils one member of the good JSON and leaves the rest valid, so the error can
    // only come from that member. In path[0][1] the first index picks the point and the second its
    // coordinate.
    for (const auto& c : {Case{"at", {1, 2}, "at: expected an array of 3 values, found 2 values"},
                          Case{"tint", {1, 1, "x", 1}, "tint[2]: expected a number"},
                          Case{"path", {{1, 1e300}}, "path[0][1]: expected a number in range"},
                          Case{"at", "here", "at: expected an array of 3 values, found string"}}) {
        SCOPED_TRACE(c.error);
        nlohmann::json broken = json.value;
        broken[c.member] = c.value;
        auto bad = RecordFromJson<Placed>(broken);
        EXPECT_FALSE(bad.ok);
        EXPECT_NE(bad.error.find(c.error), std::string::npos) << bad.error;
    }
}

// A kept list judges its entries one by one: a collecting read leaves out
// only the broken entry, lists its problem with its place, and keeps the
// others with theirs; a plain read stops at the first problem.
struct Shelf {
    KeptEntries<ItemColor> colors;
    template <class V>
    void Visit(V& v) { v.Field("colors", colors); }
};

TEST(JsonRecords, AKeptListLeavesOutOnlyTheBrokenEntries) {
    // Entry 1 has text for r and entry 3 lacks r, so good and broken entries alternate and a
    // reader that stopped at the first problem would miss entry 2.
    const auto in = nlohmann::json::parse(R"({"colors": [{"r": 1, "g": 0, "b": 0, "a": 1},
        {"r": "x", "g": 0, "b": 0, "a": 1}, {"r": 0, "g": 1, "b": 0, "a": 1}, {"g": 0, "b": 0, "a": 1}]})");
    Shelf shelf;
    const std::vector<std::string> problems = RecordProblems(in, shelf);
    EXPECT_EQ(problems, (std::vector<std::string>{"colors[1].r: expected a number, found string",
                                                  "colors[3]: missing field 'r'"}));
    // count covers all four input entries, broken ones included, while entries holds only the
    // readable ones. Each is paired with its input index, here 0 and 2, so positions in entries
    // must not be taken for positions in the file.
    EXPECT_EQ(shelf.colors.count, 4u);
    ASSERT_EQ(shelf.colors.entries.size(), 2u);
    EXPECT_EQ(shelf.colors.entries[0].first, 0u);
    EXPECT_EQ(shelf.colors.entries[1].first, 2u);
    EXPECT_EQ(shelf.colors.entries[1].second.g, 1.f);

    auto plain = RecordFromJson<Shelf>(in);
    EXPECT_FALSE(plain.ok);
    EXPECT_EQ(plain.error, "colors[1].r: expected a number, found string");
    // Writing puts out the kept entries only, so the array shrinks from four to two and the
    // original indexes are not preserved by a save.
    auto written = RecordToJson(shelf);
    ASSERT_TRUE(written.ok) << written.error;
    EXPECT_EQ(written.value["colors"].size(), 2u);
}

}  // namespace
