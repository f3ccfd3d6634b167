#include "registration/ControlBatchImport.h"

#include "bidfile/BidFileImport.h"
#include "core/FileLists.h"
#include "core/ProgressScope.h"
#include "core/Prompter.h"
#include "registration/BidderRegistration.h"
#include "registration/ControlProject.h"
#include "review/status/Admission.h"
#include "store/Database.h"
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

// The files, the deletions the user asked for and the admission as one unit of work. Returns the control
// price's TBRID, or 0 when no file could be imported (and nothing changed).
qint64 ImportAllFiles(store::Database& db, const ControlBatchOptions& options,
                      const bidfile::ImportOptions& importOptions, core::Prompter& prompter,
                      ControlBatchResult& result)
{
    store::UnitOfWork work(db);
    const qint64 control = EnsureControlPriceRow(db);
    if (options.deleteControlProjects)
        DeleteControlProject(db, kAllControlProjects);
    core::ProgressScope progress(prompter, QStringLiteral("批量导入预算造价文件"), int(result.files.size()));
    for (const QString& file : std::as_const(result.files)) {
        ImportOneFile(db, control, file, importOptions, prompter, result);
        progress.step();
    }
    if (result.projects.isEmpty())
        return 0;
    if (options.deleteBidders)
        DeleteBidder(db, kAllBidderOwners, true);
    // The limits also clear the reserve status; kept bidders are ranked again so no more than the
    // admitted number stays in review.
    review::AdmitBidders(db);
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
        // Replacing the control price by nothing would only destroy; the unit of work took it all back.
        prompter.warn(WithFiles(kNoControlFileImportedMessage, result.failedFiles));
        return result;
    }
    result.controlId = control;
    if (!result.failures.isEmpty())
        prompter.warn(WithFiles(kControlFilesFailedMessage, result.failedFiles));
    return result;
}

} // namespace bidreview::registration
