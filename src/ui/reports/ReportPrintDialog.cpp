/*
 * Wraps a ReportPrintPanel in a dialog of its own; the panel's closeRequested signal, raised by
 * its 关闭 button, rejects the dialog, so closing counts as cancel.
 */
#include "reports/ReportPrintDialog.h"

#include "reports/ReportPrintPanel.h"

#include <QVBoxLayout>

namespace bidreview::ui {

ReportPrintDialog::ReportPrintDialog(store::DataModule& data, core::SysConfig& settings, QWidget* parent)
    : QDialog(parent), m_panel(new ReportPrintPanel(data, settings, this))
{
    setObjectName(QStringLiteral("TfrmPrintDialog"));
    setWindowTitle(QStringLiteral("报表列印"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_panel);
    connect(m_panel, &ReportPrintPanel::closeRequested, this, &QDialog::reject);
    resize(520, 380);
}

} // namespace bidreview::ui
