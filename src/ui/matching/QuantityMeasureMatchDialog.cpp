/*
 * Binds the shared measure matching dialog to quantity-priced measure items: table DECS, its own
 * form and grid layout names, a double click that confirms, and MatchQuantityMeasure as the write.
 */
#include "matching/QuantityMeasureMatchDialog.h"

#include "matching/ManualMatching.h"

namespace bidreview::ui {

QuantityMeasureMatchDialog::QuantityMeasureMatchDialog(store::DataModule& data, qint64 bidder,
                                                       qint64 controlDivision, qint64 controlItem,
                                                       QWidget* parent)
    : MeasureMatchDialog({QStringLiteral("DECS"), QStringLiteral("TfrmMatchDECS"),
                          QStringLiteral("匹配措施项目"), QStringLiteral("asgMatchDECS"), true,
                          &matching::MatchQuantityMeasure},
                         data, bidder, controlDivision, controlItem, parent)
{
}

bool MatchQuantityMeasureDialog(QWidget* parent, store::DataModule& data, qint64 bidder,
                                qint64 controlDivision, qint64 controlItem)
{
    QuantityMeasureMatchDialog dialog(data, bidder, controlDivision, controlItem, parent);
    dialog.exec();
    // Cancel, closing the window, or a failed write all leave changed() false.
    return dialog.changed();
}

} // namespace bidreview::ui
