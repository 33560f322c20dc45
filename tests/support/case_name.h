// Names parameterised cases after the `name` field of their table row, so
// that each case keeps one readable name from build to build. Give the row's
// type a PrintTo that prints the same name, so that gtest's reports show it
// instead of a dump of the row's bytes:
//
//     void PrintTo(const OpenCase &c, std::ostream *os) { *os << c.name; }
#pragma once

#include <gtest/gtest.h>

#include <string>

struct CaseName {
    template <typename Case>
    std::string operator()(const testing::TestParamInfo<Case> &info) const
    {
        return info.param.name;
    }
};
