// Letter case and character classes by ASCII alone, never by the user's locale.
#pragma once
#include <algorithm>
#include <string>
#include <string_view>

// Case, spaces and digits by ASCII alone, the same in every locale: the
// game's letters are A to Z, names in SQL match as SQLite matches them, and
// stored numbers are read as SQLite wrote them. The C library's toupper
// follows the user's locale, where the capital of i may be İ (Turkish).
namespace plat {

constexpr char asciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
constexpr char asciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
// As the C library classes them in its "C" locale.
constexpr bool isAsciiSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
constexpr bool isAsciiDigit(char c) { return c >= '0' && c <= '9'; }

inline std::string asciiUpper(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](char c) { return asciiUpper(c); });
    return text;
}

inline bool equalsIgnoringAsciiCase(std::string_view a, std::string_view b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char x, char y) { return asciiLower(x) == asciiLower(y); });
}

} // namespace plat
