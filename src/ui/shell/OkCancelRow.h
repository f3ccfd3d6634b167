#pragma once

class QBoxLayout;
class QDialog;
class QPushButton;

namespace bidreview::ui {

struct OkCancelButtons
{
    QPushButton* ok = nullptr;
    QPushButton* cancel = nullptr;
};

// The right-aligned "确定(&O)" / "取消(&C)" row of a dialog, added to layout: Enter presses 确定,
// 取消 rejects the dialog. The caller connects 确定 to its own confirmation.
OkCancelButtons AddOkCancelRow(QDialog& dialog, QBoxLayout& layout);

} // namespace bidreview::ui
