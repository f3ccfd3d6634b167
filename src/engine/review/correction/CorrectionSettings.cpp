/*
 * Copies the two correction switches out of the workstation configuration into a plain value.
 */
#include "review/correction/CorrectionSettings.h"

#include "core/SysConfig.h"

namespace bidreview::review {

CorrectionSettings CorrectionSettingsOf(const core::SysConfig& settings)
{
    return {settings.recalculateAllProjects(), settings.checkChenxiEquipmentFee()};
}

} // namespace bidreview::review
