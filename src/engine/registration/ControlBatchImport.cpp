#include "registration/ControlBatchImport.h"

#include "bidfile/BidFileImport.h"
#include "core/FileLists.h"
#include "core/ProgressScope.h"
#include "core/Prompter.h"
#include "registration/BidderRegistration.h"
#include "registration/ControlProject.h"
#include "review/status/Admission.h"
#include "store/Database.h"
#include "store/DecisionRecord.h"
#include "store/UnitOfWork.h"

#include <QDir>
#include <QFileInfo>

namespace bidreview::registration {

namespace {

QString WithPath(const char16_t* message, const QString& path)
{
    return QString::fromUtf16(message) + QDir::toNativeSeparators(path);
}

// The message names the files only; the technical reasons stay in the result for the command line.
QString WithFiles(const char16_t* message, const QStringList& failedFiles)
{
    return QString::fromUtf16(message) + u'\n' + failedFiles.join(u'\n');
}

// One file as one project of the control price. A failure takes its rows back, so no empty project
// is left for the user to find later; the reason goes to the result.
bool ImportOneFile(store::Database& db, qint64 control, const QString& file,
                   const bidfile::ImportOptions& options, core::Prompter& prompter,
                   ControlBatchResult& result)
{
    prompter.progressText(ControlFileProgressText(file));
    store::UnitOfWork work(db);
    const qint64 project = AddControlProjectRows(db, control, ControlProjectNameOfFile(file));
    QString failure;
    if (bidfile::ImportBidFile(db, file, control, project, options, prompter, &failure) <= 0) {
        result.failedFiles.append(QDir::toNativeSeparators(file));
        result.failures.append(
            QDir::toNativeSeparators(file) + QStringLiteral(": ") +
            (failure.isEmpty() ? QStringLiteral("the file holds no project (GCMS)") : failure));
        return false;
    }
    work.commit();
    result.projects.append(project);
    return true;
}

// Every file into fresh rows while the old projects still exist; they go only afterwards, by their own
// ids, so the new rows of a project named like an old one are never taken for it.
void ReplaceOldProjects(store::Database& db, const QList<qint64>& oldProjects, bool deleteBidders)
{
    for (const qint64 project : oldProjects)
        DeleteControlProject(db, project);
    if (deleteBidders)
        DeleteBidder(db, kAllBidderOwners, true);
    // The limits also clear the reserve status; kept bidders are ranked again so no more than the
    // admitted number stays in review.
    review::AdmitBidders(db);
}

// The files, the deletions the user asked for and the admission as one unit of work, committed only when
// every file imported: a failure told after the old control price and the bidders were deleted could not
// be undone. Returns the control price's TBRID, or 0 when a file failed (and nothing changed).
qint64 ImportAllFiles(store::Database& db, const ControlBatchOptions& options,
                      const bidfile::ImportOptions& importOptions, core::Prompter& prompter,
                      ControlBatchResult& result)
{
    store::UnitOfWork work(db);
    const qint64 control = EnsureControlPriceRow(db);
    QList<qint64> oldProjects;
    if (options.deleteControlProjects)
        for (const ControlProjectRow& row : ControlProjects(db))
            oldProjects.append(row.id);
    core::ProgressScope progress(prompter, QStringLiteral("批量导入预算造价文件"), int(result.files.size()));
    for (const QString& file : std::as_const(result.files)) {
        ImportOneFile(db, control, file, importOptions, prompter, result);
        progress.step();
    }
    if (!result.failures.isEmpty()) {
        result.projects.clear(); // taken back with the unit of work
        return 0;
    }
    ReplaceOldProjects(db, oldProjects, options.deleteBidders);
    store::RecordDecision(
        db, {.action = QStringLiteral("更换预算造价"),
             .bidder = control,
             .objectTable = QStringLiteral("GCMS"),
             .before = QStringLiteral("%1 个工程").arg(oldProjects.size()),
             .after = QStringLiteral("%1 个工程%2")
                          .arg(result.projects.size())
                          .arg(options.deleteBidders ? QStringLiteral("，投标人已删除") : QString())});
    work.commit();
    return control;
}

} // namespace

QString ControlFileProgressText(const QString& file)
{
    return QStringLiteral("导入预算造价文件“") + ControlProjectNameOfFile(file) + QStringLiteral("”......");
}

ControlBatchResult ImportControlPriceFiles(store::Database& db, const BatchImportFolders& folders,
                                           const ControlBatchOptions& options,
                                           const bidfile::ImportOptions& importOptions,
                                           core::Prompter& prompter)
{
    ControlBatchResult result;
    result.controlId = ControlPriceId(db);
    const QString tenderer = folders.tendererPath();
    // Checked before anything is deleted: a mistyped folder must not cost the project its data.
    if (!QFileInfo(tenderer).isDir()) {
        prompter.warn(WithPath(kTendererFolderMissingMessage, tenderer));
        return result;
    }
    core::ListFiles(tenderer, QStringLiteral("*.xml"), result.files, true, false);
    if (result.files.isEmpty()) {
        prompter.warn(WithPath(kTendererFolderEmptyMessage, tenderer));
        return result;
    }
    result.started = true;

    const qint64 control = ImportAllFiles(db, options, importOptions, prompter, result);
    if (control <= 0) {
        prompter.warn(WithFiles(kControlFilesFailedMessage, result.failedFiles));
        return result;
    }
    result.controlId = control;
    return result;
}

} // namespace bidreview::registration
