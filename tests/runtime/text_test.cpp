// Captions joined by the handlers: plain decimal numbers and UTF-8 literals.
#include "runtime/text.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

TEST(TextTest, NumbersArePlainDecimal)
{
    const struct {
        long long value;
        const char* text;
    } cases[] = {{0, "0"}, {7, "7"}, {26, "26"}, {-3, "-3"}, {-10, "-10"}, {32767, "32767"}, {-32768, "-32768"},
                 {LLONG_MAX, "9223372036854775807"}, {LLONG_MIN, "-9223372036854775808"}};
    for (const auto& c : cases)
        EXPECT_EQ(rt::Text(rt::Joined(rt::Str(c.value))), QString::fromLatin1(c.text)) << c.value;
}

TEST(TextTest, LiteralsAndNumbersJoinInOrder)
{
    EXPECT_EQ(rt::Text("Čas: 0" + rt::Str(9)), QString::fromUtf8("Čas: 09"));
    EXPECT_EQ(rt::Text("Skóre: " + rt::Str(-3) + "\rChceš opäť hrať?"), QString::fromUtf8("Skóre: -3\rChceš opäť hrať?"));
    EXPECT_EQ(rt::Text(rt::Joined("") + rt::Str(5)), QString::fromUtf8("5"));
    // Beyond the plane of the program's letters, and a stray byte.
    EXPECT_EQ(rt::Text(rt::Joined("\xF0\x9F\x99\x82 ok")), QString::fromUtf8("\xF0\x9F\x99\x82 ok"));
    EXPECT_EQ(rt::Text(rt::Joined("a\x80z")), QString::fromUtf8("a\xEF\xBF\xBDz"));
}

} // namespace
