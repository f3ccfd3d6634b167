/*
 * Builds the bidder-import options from this workstation's settings and the open project's
 * evaluation parameters. It also supplies a callback that opens the structure matching dialog,
 * modal, for one bidder project.
 */
#include "registration/DesktopImport.h"

#include "core/EvaluationParameters.h"
#include "core/SysConfig.h"
#include "matching/StructureMatchingDialog.h"
#include "registration/ControlProject.h"
#include "store/DataModule.h"

#include <QPointer>

namespace bidreview::ui {

registration::BidderImportOptions DesktopImportOptions(const core::SysConfig& settings,
                                                       store::DataModule& data, QWidget* parent)
{
    registration::BidderImportOptions options;
    options.import.importConsumption = settings.importConsumption();
    options.import.compareFeatureNumbers = data.parameters().compareFeatureNumbers;
    // The QPointer clears itself if the parent widget is destroyed before the callback runs, so
    // the dialog then opens with no parent. `data` is captured by reference and must outlive the
    // returned options.
    QPointer<QWidget> owner(parent);
    options.manualStructureMatching = [&data, owner](qint64 bidder, qint64 project) {
        OpenStructureMatching(data.project(), bidder, project, owner.data());
    };
    return options;
}

void OpenStructureMatching(store::Database& db, qint64 bidder, qint64 project, QWidget* parent)
{
    // The bidder project is matched against the control price whose id is read from the same
    // database.
    StructureMatchingDialog dialog(db, registration::ControlPriceId(db), bidder, project, parent);
    dialog.exec();
}

} // namespace bidreview::ui
