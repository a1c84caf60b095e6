#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <string_view>
#include <type_traits>

// Names of parameterised tests: the same in every build, and readable in a
// list of tests or a failure.
namespace hexquill::test {

// The text with every character but ASCII letters and digits as '_', the
// only characters a test's name may hold.
inline std::string testName(std::string_view text)
{
    std::string name(text);
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return name.empty() ? std::string("_") : name;
}

// For a table of cases that each have a name, or say what they are.
struct CaseName {
    template <class Case>
    std::string operator()(const testing::TestParamInfo<Case>& info) const
    {
        if constexpr (requires { info.param.name; })
            return testName(info.param.name);
        else
            return testName(info.param.what);
    }
};

// For a table of cases, one a writer.
struct WriterName {
    template <class Case>
    std::string operator()(const testing::TestParamInfo<Case>& info) const
    {
        return testName(info.param.writer);
    }
};

// For a table whose rows no field tells apart: what a row is about and its
// place in the table.
inline std::string rowName(std::string_view about, std::size_t index)
{
    return testName(about) + "_" + std::to_string(index);
}

struct WriterAndRow {
    template <class Case>
    std::string operator()(const testing::TestParamInfo<Case>& info) const
    {
        return rowName(info.param.writer, info.index);
    }
};

// For a table of numbers or texts.
struct ValueName {
    template <class Value>
    std::string operator()(const testing::TestParamInfo<Value>& info) const
    {
        if constexpr (std::is_arithmetic_v<Value>)
            return std::to_string(info.param);
        else
            return testName(info.param);
    }
};

} // namespace hexquill::test
