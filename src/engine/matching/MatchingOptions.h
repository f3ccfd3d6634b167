#pragma once

namespace bidreview::matching {

// The project settings matching depends on; the caller fills them from the evaluation parameters.
struct MatchingOptions
{
    // 比较项目特征序号: enumeration markers at the start of feature segments count as differences.
    bool compareFeatureNumbers = false;
};

} // namespace bidreview::matching
