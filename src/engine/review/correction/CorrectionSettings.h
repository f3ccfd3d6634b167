#pragma once

namespace bidreview::core {
class SysConfig;
}

namespace bidreview::review {

// The two workstation switches (section 功能设置) the arithmetic correction obeys.
struct CorrectionSettings
{
    // 重新计算所有项目: rate-priced measure items, statutory fees and the tax are recomputed as well,
    // instead of keeping their stated amounts.
    bool recalculateAll = false;
    // 检查晨曦设备费: a unit project whose price list holds codes of 15 or more characters gets its
    // equipment fee added to its corrected total.
    bool checkEquipmentFee = true;
};

CorrectionSettings CorrectionSettingsOf(const core::SysConfig& settings);

} // namespace bidreview::review
