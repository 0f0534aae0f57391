// The comma-separated number reader of the font widths, tours and tables.
#include <gtest/gtest.h>

#include <vector>

#include "engine/Utils.h"

TEST(ParseNumbersFromString, ReadsEveryFieldUpToTheCapacity) {
    struct Case {
        const char* text;
        int capacity;
        std::vector<int> values;
    };
    const Case cases[] = {
        {"3,17,5", 8, {3, 17, 5}},
        {"4", 8, {4}},
        {"1,,2", 8, {1, 0, 2}},
        {"-7, 8 ,x9,", 8, {-7, 8, 0, 0}},  // a field without digits gives 0, as does the empty last one
        {"", 8, {0}},
        {"1,2,3,4,5", 3, {1, 2, 3}},  // the rest does not fit and is not written
        {"1,2", 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        int values[9];
        for (int& v : values) v = 99;
        int count = -1;
        int stored = ParseNumbersFromString(c.text, values, c.capacity, &count);
        EXPECT_EQ(stored, static_cast<int>(c.values.size()));
        EXPECT_EQ(count, stored);
        EXPECT_EQ(std::vector<int>(values, values + stored), c.values);
        EXPECT_EQ(values[stored], 99);  // nothing beyond what was stored
    }
}

TEST(ParseNumbersFromString, NullTextChangesNothing) {
    int values[2] = {5, 6};
    int count = 42;
    EXPECT_EQ(ParseNumbersFromString(nullptr, values, 2, &count), 0);
    EXPECT_EQ(count, 42);
    EXPECT_EQ(values[0], 5);
    EXPECT_EQ(ParseNumbersFromString("1,2", values, 2), 2);  // count is optional
}
