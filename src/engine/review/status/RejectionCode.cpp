/*
 * Gives the caption of the screen that writes a rejection code, and tells which codes a reject
 * tick may write (3 to 16).
 */
#include "review/status/RejectionCode.h"

#include <array>

namespace bidreview::review {

QString RejectionCodeCaption(int code)
{
    static const std::array<const char16_t*, 15> captions{
        u"增加投标人",     u"资格标评审", u"技术标评审",         u"符合性评审",       u"算术性修正",
        u"清单核对",       u"报价负数",   u"主要项目清单评审",   u"主要措施项目评审", u"措施不可竞争费评审",
        u"材料与设备评审", u"其它评审",   u"合理性分部分项评审", u"措施项目评审",     u"报价偏差评审",
    };
    // The table starts at code 3, so index = code - 3; for example, 13 gives index 10, "材料与设备评审",
    // and codes outside 3 to 17 give an empty string.
    const int index = code - RejectionCode::Registration;
    if (index < 0 || index >= int(captions.size()))
        return {};
    return QString::fromUtf16(captions[size_t(index)]);
}

bool IsTickCode(int code)
{
    return code >= RejectionCode::Registration && code <= RejectionCode::ReasonableMeasures;
}

} // namespace bidreview::review
