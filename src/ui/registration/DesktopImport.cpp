#include "registration/DesktopImport.h"

#include "bidfile/ControlProject.h"
#include "core/EvaluationParameters.h"
#include "core/SysConfig.h"
#include "matching/TfrmMatchStru.h"
#include "shell/WidgetPrompter.h"
#include "store/DataModule.h"

#include <QPointer>

namespace bidreview::ui {

bidfile::BidderImportOptions DesktopImportOptions(const core::TSysConfig& settings, store::DataModule& data,
                                                  QWidget* parent)
{
    bidfile::BidderImportOptions options;
    options.import.importConsumption = settings.importConsumption();
    options.import.compareFeatureNumbers = data.parameters().compareFeatureNumbers;
    QPointer<QWidget> owner(parent);
    options.manualStructureMatching = [&data, owner](qint64 bidder, qint64 project) {
        OpenStructureMatching(data.project(), bidder, project, owner.data());
    };
    return options;
}

void OpenStructureMatching(store::Database& db, qint64 bidder, qint64 project, QWidget* parent)
{
    TfrmMatchStru dialog(db, bidfile::ControlPriceId(db), bidder, project, parent);
    dialog.exec();
}

ProgressCaptionScope::ProgressCaptionScope(core::Prompter& prompter, const QString& caption)
    : m_prompter(dynamic_cast<WidgetPrompter*>(&prompter))
{
    if (m_prompter)
        m_prompter->beginProgress(caption);
}

ProgressCaptionScope::~ProgressCaptionScope()
{
    if (m_prompter)
        m_prompter->endProgress();
}

} // namespace bidreview::ui
