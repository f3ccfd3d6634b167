#pragma once

// Left alone, gtest names parameterised cases /0, /1, ... and prints them as byte dumps, so test lists and
// failure reports do not say which behaviour a case checks. Every case therefore carries a label, is named
// after it and prints it.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>
#include <type_traits>

namespace bidreview::test {

// gtest accepts only ASCII letters, digits and '_' in a name, so any other character separates words and
// the words are joined in CamelCase: "in range" -> "InRange".
inline std::string TestNameFromLabel(std::string_view label)
{
    std::string name;
    bool wordStart = true;
    for (const char c : label) {
        const bool lower = c >= 'a' && c <= 'z';
        const bool alnum = lower || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (alnum)
            name += wordStart && lower ? static_cast<char>(c - 'a' + 'A') : c;
        wordStart = !alnum;
    }
    return name;
}

// A string parameter is its own label; a case struct carries one in its member `label`.
template <typename Case> std::string_view CaseLabel(const Case& c)
{
    if constexpr (std::is_convertible_v<const Case&, std::string_view>)
        return c;
    else
        return c.label;
}

// The name generator for INSTANTIATE_TEST_SUITE_P.
struct NameFromLabel
{
    template <typename Case> std::string operator()(const ::testing::TestParamInfo<Case>& info) const
    {
        return TestNameFromLabel(CaseLabel(info.param));
    }
};

} // namespace bidreview::test

// gtest finds PrintTo by argument-dependent lookup, so this has to be used in the namespace of the case type.
// The static_assert only makes a use end with ';' like any other declaration.
#define BIDREVIEW_PRINT_CASE_LABEL(Type)                                                                     \
    inline void PrintTo(const Type& c, std::ostream* os)                                                     \
    {                                                                                                        \
        *os << ::bidreview::test::CaseLabel(c);                                                              \
    }                                                                                                        \
    static_assert(true)
