// The shared helpers: the time formatter and the Enter-key test.
#include "ui/globals.h"

#include <gtest/gtest.h>

namespace {

TEST(DisplayTime, MinutesUnpaddedSecondsTwoDigitsNeverHours)
{
    // Each pair is a count of seconds and the text it must give. 3600 gives 60:00 and 6000 gives
    // 100:00, so minutes keep counting past an hour and past two digits and never roll over into
    // hours.
    const std::pair<std::int32_t, const char*> cases[] = {
        {0, "0:00"},    {5, "0:05"},     {59, "0:59"},    {60, "1:00"},     {75, "1:15"},
        {600, "10:00"}, {3600, "60:00"}, {5999, "99:59"}, {6000, "100:00"},
    };
    for (const auto& [seconds, text] : cases)
        EXPECT_EQ(gDisplayTime(seconds), text) << seconds;
}

TEST(IsEnterKey, OnlyReturnAndEnterAlone)
{
    // Only a key of exactly one character, a carriage return or code 3, counts as Enter. Any
    // second character after either one, even a null, makes the result false.
    const std::pair<std::string, bool> cases[] = {
        {"\r", true},  {"\x03", true},   {"\t", false},         {"", false},
        {"\n", false}, {"a", false},     {"\r\r", false},       {std::string("\r\0", 2), false},
        {"\ra", false}, {"\x03\r", false},
    };
    for (const auto& [key, expected] : cases)
        EXPECT_EQ(gIsEnterKey(key), expected) << "key of " << key.size() << " chars, first "
                                               << (key.empty() ? -1 : int(key[0]));
}

} // namespace
