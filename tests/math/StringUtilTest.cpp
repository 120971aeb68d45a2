/*
 * Checks that StringUtil pads text on the right up to a length, both as a new string and appended
 * to an existing one.
 */
#include <gtest/gtest.h>

#include "util/StringUtil.h"

namespace {

struct PadCase {
    const char* str;
    std::size_t len;
    const char* pad;
    const char* expected;
};

// Length counts characters, not bytes: "äö" to 4 gets two dots. The pad is added whole, so "ab" to
// 5 with "xy" ends up 6 long. An empty or malformed pad adds nothing.
TEST(StringUtil, PadRight) {
    const PadCase cases[] = {
        {"fps", 6, " ", "fps   "},      {"", 2, " ", "  "},
        {"exactly", 7, " ", "exactly"}, {"longer key", 3, " ", "longer key"},
        {"ab", 5, "xy", "abxyxy"},      {"ab", 4, "xy", "abxy"},
        {"äö", 4, ".", "äö.."},         {"short", 20, "", "short"},
        {"short", 20, "\x80", "short"},
    };
    for (const PadCase& c : cases) {
        EXPECT_EQ(StringUtil::padRight(c.str, c.len, c.pad), c.expected)
            << '"' << c.str << "\" to " << c.len << " with \"" << c.pad << '"';
        // Appending pads the appended text alone, whatever the target held before.
        std::string out = "held: ";
        StringUtil::appendPadRight(out, c.str, c.len, c.pad);
        EXPECT_EQ(out, std::string("held: ") + c.expected);
    }
}

TEST(StringUtil, PadRightDefaultsToBlanks) {
    EXPECT_EQ(StringUtil::padRight("key", 20), "key                 ");
}

} // namespace
