/*
 * Binds the shared measure matching dialog to rate-priced measure items: table FLCS, its own form
 * and grid layout names, no double-click confirm, and MatchRateMeasure as the write.
 */
#include "matching/RateMeasureMatchDialog.h"

#include "matching/ManualMatching.h"

namespace bidreview::ui {

RateMeasureMatchDialog::RateMeasureMatchDialog(store::DataModule& data, qint64 bidder, qint64 controlDivision,
                                               qint64 controlItem, QWidget* parent)
    : MeasureMatchDialog({QStringLiteral("FLCS"), QStringLiteral("TfrmMatchFLCS"), QStringLiteral("匹配项目"),
                          QStringLiteral("asgMatchFLCS"), false, &matching::MatchRateMeasure},
                         data, bidder, controlDivision, controlItem, parent)
{
}

bool MatchRateMeasureDialog(QWidget* parent, store::DataModule& data, qint64 bidder, qint64 controlDivision,
                            qint64 controlItem)
{
    RateMeasureMatchDialog dialog(data, bidder, controlDivision, controlItem, parent);
    dialog.exec();
    // Only a confirmed choice that was written makes this true.
    return dialog.changed();
}

} // namespace bidreview::ui
