/*
 * Builds the two buttons as children of the dialog, places them at the right of a new row appended
 * to the caller's layout, and connects only 取消, to reject.
 */
#include "shell/OkCancelRow.h"

#include <QBoxLayout>
#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>

namespace bidreview::ui {

OkCancelButtons AddOkCancelRow(QDialog& dialog, QBoxLayout& layout)
{
    OkCancelButtons buttons;
    buttons.ok = new QPushButton(QStringLiteral("确定(&O)"), &dialog);
    buttons.ok->setObjectName(QStringLiteral("btnOK"));
    buttons.cancel = new QPushButton(QStringLiteral("取消(&C)"), &dialog);
    buttons.cancel->setObjectName(QStringLiteral("btnCancel"));
    // Default on 确定 and auto-default off on 取消 keep Enter on 确定 even while 取消 has the focus.
    buttons.ok->setDefault(true);
    buttons.cancel->setAutoDefault(false);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(buttons.ok);
    row->addWidget(buttons.cancel);
    layout.addLayout(row);
    QObject::connect(buttons.cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
    return buttons;
}

} // namespace bidreview::ui
