#include "registration/BatchBidderImportDialog.h"

namespace bidreview::ui {

BatchBidderImportDialog::BatchBidderImportDialog(ScreenContext context, QWidget* parent)
    : QDialog(parent), m_context(context)
{
    setWindowTitle(QStringLiteral("批量导入投标人"));
}

} // namespace bidreview::ui
