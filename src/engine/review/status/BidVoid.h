#pragma once

#include <QString>
#include <functional>

namespace bidreview::core {
class Prompter;
}
namespace bidreview::store {
class Database;
}

namespace bidreview::review {

inline constexpr char16_t kNoBidderChosenMessage[] = u"您必需选中否决投标人!";
inline constexpr char16_t kFewerThanThreeMessage[] = u"投标人少于三家,将返回投标人新增界面！";
inline constexpr char16_t kCancelVoidQuestion[] = u"是否确定要取消当前投标人的废标?";

// "确认要将以下投标人" ... "设为废标吗?" for the bidder's name.
QString DeclareVoidQuestion(const QString& bidderName);

enum class VoidOutcome {
    NotDeclared,             // no such bidder, reasons dialog cancelled or the question answered No
    Declared,                // the calling screen stays and reloads its list
    DeclaredReturnToBidders, // fewer than three bidders were left: reserves recalled, go back to registration
};

// Lets the user pick the rejection reasons of the bidder and writes them; false when cancelled.
using ChooseRejectionReasonsFn = std::function<bool(qint64 bidder)>;

// "设为废标": after the reasons and a confirmation, the bidder gets code 2. When fewer than three
// bidders are left in review, that many reserve bidders come back that seven are in review again
// (all of them when there are fewer), and the user is told to return to the registration screen.
VoidOutcome DeclareBidVoid(store::Database& db, qint64 bidder, core::Prompter& prompter,
                           const ChooseRejectionReasonsFn& chooseReasons);

// "取消废标": after confirmation a void bid returns to review and the reserves are ranked again.
// False when not confirmed or when the bidder's bid is not void (nothing is asked then).
bool CancelBidVoid(store::Database& db, qint64 bidder, core::Prompter& prompter);

} // namespace bidreview::review
