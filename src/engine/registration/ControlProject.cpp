/*
 * Manages the control price, which is the TBR row with IsYSZJ not 0, and its projects in GCMS.
 * Each control project row has DYID 0 and one linked row per registered bidder whose DYID is the
 * project's XMID. AddControlProjectRows creates both kinds of row, DeleteOneControlProject removes
 * both with their content, and RenameControlProject renames both. AddControlProject reads the file
 * first; then, in one unit of work, it makes the rows, imports the file and applies the price
 * limits. RemoveControlProject deletes a project and then admits the bidders again.
 */
#include "registration/ControlProject.h"

#include "bidfile/BidFileImport.h"
#include "bidfile/PreparedImport.h"
#include "bidfile/ProjectData.h"
#include "core/Prompter.h"
#include "review/status/Admission.h"
#include "store/Database.h"
#include "store/RowSet.h"
#include "store/RowWriter.h"
#include "store/UnitOfWork.h"

#include <QFileInfo>

namespace bidreview::registration {

namespace {

// The file to import: the one given when it exists, otherwise what the user chooses instead.
QString ExistingFile(const QString& file, core::Prompter& prompter)
{
    // The given path is used only when it names an existing regular file. An empty path asks for a
    // file without first informing the user.
    if (!file.isEmpty() && QFileInfo(file).isFile())
        return file;
    if (!file.isEmpty())
        prompter.inform(QString::fromUtf16(kFileMissingMessage));
    // An empty result is treated by the caller as no file chosen.
    return prompter.chooseOpenFile(QString(), QString::fromUtf16(kXmlFileFilter));
}

void DeleteOneControlProject(store::Database& db, qint64 project)
{
    // The content of the linked rows goes first, then the project's own content, and last the rows
    // themselves; deleting the rows first would lose the XMIDs the content is found by.
    store::RowSet linked = db.query(QStringLiteral("SELECT XMID FROM GCMS WHERE DYID=?1"), {project});
    for (; !linked.atEnd(); linked.next())
        bidfile::DeleteProjectContent(db, linked.value(0).toLongLong());
    bidfile::DeleteProjectContent(db, project);
    db.execute(QStringLiteral("DELETE FROM GCMS WHERE DYID=?1"), {project});
    db.execute(QStringLiteral("DELETE FROM GCMS WHERE XMID=?1"), {project});
}

// An owner left without project rows has no total any more, rather than the one of the rows just gone.
void RefreshTotal(store::Database& db, qint64 owner)
{
    // When the owner still has project rows, the total is recomputed from them; otherwise it is
    // set to NULL.
    if (db.scalar(QStringLiteral("SELECT EXISTS (SELECT 1 FROM GCMS WHERE TBRID=?1)"), {owner}).toBool())
        bidfile::UpdateBidderTotal(db, owner);
    else
        db.execute(QStringLiteral("UPDATE TBR SET GCZJ=NULL WHERE TBRID=?1"), {owner});
}

} // namespace

qint64 ControlPriceId(store::Database& db)
{
    // When several rows have IsYSZJ set, the lowest TBRID wins; with none, the null result
    // converts to 0.
    return db.scalar(QStringLiteral("SELECT TBRID FROM TBR WHERE IsYSZJ<>0 ORDER BY TBRID LIMIT 1"))
        .toLongLong();
}

qint64 EnsureControlPriceRow(store::Database& db)
{
    if (const qint64 id = ControlPriceId(db); id > 0)
        return id;
    // The new row sets only IsYSZJ=1.
    return store::RowWriter(db, QStringLiteral("TBR")).set(QStringLiteral("IsYSZJ"), 1).insert();
}

QList<ControlProjectRow> ControlProjects(store::Database& db)
{
    QList<ControlProjectRow> projects;
    const qint64 control = ControlPriceId(db);
    // With no control price there is nothing to list, so an empty list is returned.
    if (control <= 0)
        return projects;
    store::RowSet rows =
        db.query(QStringLiteral("SELECT XMID, XMMC FROM GCMS WHERE TBRID=?1 ORDER BY XMID"), {control});
    for (; !rows.atEnd(); rows.next())
        projects.append({rows.value(0).toLongLong(), rows.value(1).toString()});
    return projects;
}

qint64 AddControlProjectRows(store::Database& db, qint64 controlId, const QString& name)
{
    // DYID 0 marks the row as the control project itself rather than a linked copy.
    const qint64 project = store::RowWriter(db, QStringLiteral("GCMS"))
                               .set(QStringLiteral("XMMC"), name)
                               .set(QStringLiteral("TBRID"), controlId)
                               .set(QStringLiteral("DYID"), 0)
                               .insert();
    // One empty linked row is inserted per registered bidder: with 3 bidders, the call writes 4
    // rows. Bidders registered later get their copy through RegisterBidder.
    db.execute(QStringLiteral("INSERT INTO GCMS (XMMC, JJLX, ZYLB, TBRID, DYID)"
                              " SELECT ?1, '', '', TBRID, ?2 FROM TBR WHERE IsYSZJ=0"),
               {name, project});
    return project;
}

ControlProjectResult AddControlProject(store::Database& db, const QString& name, const QString& file,
                                       const bidfile::ImportOptions& options, core::Prompter& prompter)
{
    ControlProjectResult result;
    result.controlId = ControlPriceId(db);
    // With a blank name, controlId keeps its earlier value, projectId stays unset, and nothing is
    // written.
    if (name.trimmed().isEmpty()) {
        prompter.inform(QString::fromUtf16(kControlProjectNameRequiredMessage));
        result.failure = QString::fromUtf16(kControlProjectNameRequiredMessage);
        return result;
    }
    const QString path = ExistingFile(file, prompter);
    if (path.isEmpty()) {
        result.failure = QStringLiteral("no file chosen");
        return result;
    }
    // The file is read before the unit of work opens, so a file that cannot be read leaves no rows
    // behind.
    bidfile::PreparedImport import(path, prompter, &result.failure);
    if (!import.isRead())
        return result;
    store::UnitOfWork work(db);
    // The control price row is created inside the unit of work, so a failed import also takes back
    // a newly made control price row.
    const qint64 control = EnsureControlPriceRow(db);
    const qint64 project = AddControlProjectRows(db, control, name);
    if (import.into(db, control, project, options, &result.failure) <= 0) {
        if (result.failure.isEmpty()) { // the import keeps quiet about a file that is no bid file at all
            result.failure = QStringLiteral("the file holds no project (GCMS): ") + path;
            prompter.error(QString::fromUtf16(bidfile::kImportFailedMessage));
        }
        return result; // the work unit takes the new rows back
    }
    // The limits of all bidders are applied before commit, so they belong to the same unit of work
    // as the import.
    review::ApplyPriceLimits(db, review::kAllBidders);
    work.commit();
    result.controlId = control;
    result.projectId = project;
    return result;
}

void DeleteControlProject(store::Database& db, qint64 project)
{
    store::UnitOfWork work(db);
    QList<qint64> projects;
    // kAllControlProjects expands to the control price's projects as they are at this moment.
    if (project == kAllControlProjects) {
        for (const ControlProjectRow& row : ControlProjects(db))
            projects.append(row.id);
    } else {
        projects.append(project);
    }
    QList<qint64> owners;
    for (const qint64 id : projects) {
        // Owners are collected before the rows are deleted, because they cannot be found
        // afterwards. They include the control price and every bidder with a linked row, each
        // added only once.
        store::RowSet rows =
            db.query(QStringLiteral("SELECT DISTINCT TBRID FROM GCMS WHERE XMID=?1 OR DYID=?1"), {id});
        for (; !rows.atEnd(); rows.next())
            if (!owners.contains(rows.value(0).toLongLong()))
                owners.append(rows.value(0).toLongLong());
        DeleteOneControlProject(db, id);
    }
    // Totals are refreshed only after every project is gone, so each owner is recomputed once.
    for (const qint64 owner : owners)
        RefreshTotal(db, owner);
    work.commit();
}

void RemoveControlProject(store::Database& db, qint64 project)
{
    store::UnitOfWork work(db);
    DeleteControlProject(db, project);
    // DeleteControlProject alone does not admit the bidders again; this wrapper adds that step in
    // the same unit of work.
    review::AdmitBidders(db);
    work.commit();
}

void RenameControlProject(store::Database& db, qint64 project, const QString& name)
{
    // A single statement renames the control project and every linked bidder row.
    db.execute(QStringLiteral("UPDATE GCMS SET XMMC=?1 WHERE XMID=?2 OR DYID=?2"), {name, project});
}

} // namespace bidreview::registration
