#pragma once

namespace bidreview::bidfile {

// The settings an import depends on, passed in so the engine does not care where they are kept.
struct ImportOptions
{
    // Store each item's consumption breakdown in HLXML (workstation setting "导入定额消耗量").
    bool importConsumption = false;
    // Keep the enumeration markers of feature segments in XMTZ1 (project parameter "比较项目特征序号").
    bool compareFeatureNumbers = false;
};

} // namespace bidreview::bidfile
