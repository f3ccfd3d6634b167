/*
 * Runs the folder batch import. StartBatchImport refuses the whole run when a ticked file of a
 * ticked bidder has no control-price project, asks once which registered bidders to skip, and then
 * walks the list in order. For each ticked bidder not skipped, BatchRun registers it and imports
 * its ticked files inside one unit of work. Only after that commit does it run the matching, which
 * may ask questions. Row states go out through the optional callback, and every failure is
 * gathered in the shared result instead of stopping the run.
 */
#include "registration/BatchImport.h"

#include "bidfile/BidFileImport.h"
#include "core/ProgressScope.h"
#include "core/Prompter.h"
#include "matching/ItemMatching.h"
#include "registration/BidderRegistration.h"
#include "registration/ControlProject.h"
#include "review/status/Admission.h"
#include "store/Database.h"
#include "store/UnitOfWork.h"

namespace bidreview::registration {

namespace {

// The first ticked file of a ticked bidder that has no control-price project.
bool FindUnassigned(const BidderFileList& list, BatchImportResult& result)
{
    // The scan follows list order, so the indices it reports point at the first offending file.
    // Files of an unticked bidder are passed over even when they are ticked themselves.
    for (int b = 0; b < list.bidders().size(); ++b) {
        const BidderEntry& bidder = list.bidders().at(b);
        if (!bidder.isImport)
            continue;
        for (int f = 0; f < bidder.files.size(); ++f) {
            if (bidder.files.at(f).isImport && !bidder.files.at(f).isAssigned()) {
                result.unassignedBidder = b;
                result.unassignedFile = f;
                return true;
            }
        }
    }
    return false;
}

// The bidder's project row for the file: linked to its control-price project, else of the same name,
// else 0 (the import then appends a row of its own).
qint64 TargetProject(store::Database& db, qint64 bidder, const BidderFileEntry& file)
{
    // The row already linked through DYID to the file's control-price project wins; only when
    // there is none does the name (zbrFileName) decide. On duplicates, ORDER BY XMID LIMIT 1 takes
    // the lowest XMID.
    QVariant id =
        db.scalar(QStringLiteral("SELECT XMID FROM GCMS WHERE TBRID=?1 AND DYID=?2 ORDER BY XMID LIMIT 1"),
                  {bidder, file.dyid});
    if (id.isNull())
        id = db.scalar(
            QStringLiteral("SELECT XMID FROM GCMS WHERE TBRID=?1 AND XMMC=?2 ORDER BY XMID LIMIT 1"),
            {bidder, file.zbrFileName});
    // When neither query finds a row the value stays null and converts to 0, which tells the
    // import to append a row of its own.
    return id.toLongLong();
}

class BatchRun final
{
  public:
    BatchRun(store::Database& db, const BidderImportOptions& options, core::Prompter& prompter,
             const BatchRowState& showState, BatchImportResult& result)
        : m_db(db), m_options(options), m_prompter(prompter), m_showState(showState), m_result(result)
    {
    }

    // The registration and the files are one unit of work; the matching with its questions follows
    // once they are stored.
    void importBidder(int index, const BidderEntry& info)
    {
        // These are declared outside the block so they outlive the unit of work and reach the
        // matching after the commit.
        qint64 bidder = 0;
        QList<qint64> projects;
        {
            store::UnitOfWork work(m_db);
            bidder = RegisterBidder(m_db, info.tbrmc);
            show(index, -1, kImportingState);
            for (int f = 0; f < info.files.size(); ++f)
                if (info.files.at(f).isImport)
                    if (const qint64 project = importFile(index, f, bidder, info.files.at(f)); project > 0)
                        projects.append(project);
            work.commit();
        }
        m_result.bidders.append(bidder);
        // The bidder is recorded before the matching runs.
        MatchAfterImport(m_db, bidder, projects, m_options, m_prompter);
        show(index, -1, kDoneState);
    }

    void showSkipped(int index) { show(index, -1, kSkippedState); }

  private:
    qint64 importFile(int bidderIndex, int fileIndex, qint64 bidder, const BidderFileEntry& file)
    {
        show(bidderIndex, fileIndex, kImportingState);
        QString failure;
        const qint64 project =
            bidfile::ImportBidFile(m_db, file.tbrFileName, bidder, TargetProject(m_db, bidder, file),
                                   m_options.import, m_prompter, &failure);
        if (project <= 0) {
            m_result.failures.append(
                file.tbrFileName + QStringLiteral(": ") +
                (failure.isEmpty() ? QStringLiteral("the file holds no project (GCMS)") : failure));
            show(bidderIndex, fileIndex, kFailedState);
            return 0;
        }
        ++m_result.importedFiles;
        show(bidderIndex, fileIndex, kDoneState);
        return project;
    }

    void show(int bidder, int file, const char16_t* state)
    {
        // The callback may be empty, for example on the command line. keepAlive still runs on
        // every state change.
        if (m_showState)
            m_showState(bidder, file, QString::fromUtf16(state));
        m_prompter.keepAlive();
    }

    store::Database& m_db;
    const BidderImportOptions& m_options;
    core::Prompter& m_prompter;
    const BatchRowState& m_showState;
    BatchImportResult& m_result;
};

} // namespace

BatchImportResult StartBatchImport(store::Database& db, const BidderFileList& list,
                                   const BatchImportOptions& options, core::Prompter& prompter,
                                   const BatchRowState& showState)
{
    BatchImportResult result;
    // FindUnassigned has set unassignedBidder and unassignedFile for the caller to focus on, and
    // started stays false.
    if (FindUnassigned(list, result)) {
        prompter.inform(QString::fromUtf16(kUnassignedFileMessage));
        return result;
    }
    // Asked before the first unit of work opens: no question waits while the project is locked.
    result.skipped = RegisteredBiddersToSkip(db, list, options.registered, prompter);
    result.started = true;
    BatchRun run(db, options.import, prompter, showState, result);
    // Each bidder is its own unit of work; a cancel is heard between two bidders.
    core::ProgressScope progress(prompter, QStringLiteral("批量导入投标人"), int(list.bidders().size()));
    for (int b = 0; b < list.bidders().size(); ++b) {
        // The skip check comes first, so a skipped bidder shows kSkippedState. An unticked
        // bidder's row gets no state at all.
        if (result.skipped.contains(b))
            run.showSkipped(b);
        else if (list.bidders().at(b).isImport)
            run.importBidder(b, list.bidders().at(b));
        progress.step();
    }
    prompter.inform(QString::fromUtf16(kBatchImportDoneMessage));
    return result;
}

} // namespace bidreview::registration
