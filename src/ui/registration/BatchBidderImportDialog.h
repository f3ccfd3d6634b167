#pragma once

#include "workspace/ScreenRegistry.h"

#include <QDialog>

namespace bidreview::ui {

// "批量导入投标人": the bidders and their bid files found in the folder tree of the electronic bid
// files, ticked for import and assigned to the control-price projects, imported with "开始导入(&O)".
class BatchBidderImportDialog final : public QDialog
{
    Q_OBJECT
public:
    BatchBidderImportDialog(ScreenContext context, QWidget* parent = nullptr);

private:
    ScreenContext m_context;
};

} // namespace bidreview::ui
