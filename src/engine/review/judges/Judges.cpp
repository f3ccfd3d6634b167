/*
 * Keeps the committee's judges in table PW and supplies the fixed texts of the judges' screen.
 * Adding a judge and deleting judges each run in one unit of work and write a decision record:
 * 增加评委 carries the name and category, and 删除评委 carries the former name. Renaming a judge or
 * changing its category writes in its own unit of work and leaves no record. Deleting a judge also
 * removes its FENSHU rows, keyed by PWID.
 */
#include "review/judges/Judges.h"

#include "core/EngineError.h"
#include "store/Database.h"
#include "store/DecisionRecord.h"
#include "store/RowSet.h"
#include "store/UnitOfWork.h"

namespace bidreview::review {

QStringList JudgeCategories()
{
    return {QStringLiteral("技术类"), QStringLiteral("经济类"), QStringLiteral("业主类")};
}

QString EmptyJudgeNameMessage()
{
    return QStringLiteral("评委名称不能为空！");
}

QString DeleteJudgesQuestion()
{
    return QStringLiteral("是否确定要删除当前选择的评委?");
}

qint64 AddJudge(store::Database& db, const QString& name, const QString& category)
{
    // A name of only spaces trims to empty and is rejected before any unit of work is opened.
    if (name.trimmed().isEmpty())
        throw core::EngineError(EmptyJudgeNameMessage());
    store::UnitOfWork work(db);
    db.execute(QStringLiteral("INSERT INTO PW (PWMC, PWLB) VALUES (?1, ?2)"), {name, category});
    // The key is read straight after the insert and before the decision record is written, so it
    // is the judge's own row.
    const qint64 id = db.lastInsertId();
    // The after text reads as "name (category)", for example "A (技术类)".
    store::RecordDecision(db, {.action = QStringLiteral("增加评委"),
                               .objectTable = QStringLiteral("PW"),
                               .objectKey = QString::number(id),
                               .after = name + QStringLiteral(" (") + category + u')'});
    work.commit();
    return id;
}

QList<Judge> ListJudges(store::Database& db)
{
    store::RowSet rows = db.query(QStringLiteral("SELECT ID, PWMC, PWLB FROM PW ORDER BY ID"));
    QList<Judge> judges;
    for (; !rows.atEnd(); rows.next())
        judges.append({rows.value(0).toLongLong(), rows.value(1).toString(), rows.value(2).toString()});
    return judges;
}

store::RowSet JudgeRows(store::Database& db, const QString& buttonCaption)
{
    // Without a caption the column del is left out altogether. With a caption, the same text is
    // repeated on every row as del.
    if (buttonCaption.isEmpty())
        return db.query(QStringLiteral("SELECT ID, PWMC, PWLB FROM PW ORDER BY ID"));
    return db.query(QStringLiteral("SELECT ID, PWMC, PWLB, ?1 AS del FROM PW ORDER BY ID"), {buttonCaption});
}

void RenameJudge(store::Database& db, qint64 judge, const QString& name)
{
    store::UnitOfWork work(db);
    db.execute(QStringLiteral("UPDATE PW SET PWMC=?1 WHERE ID=?2"), {name, judge});
    work.commit();
}

void SetJudgeCategory(store::Database& db, qint64 judge, const QString& category)
{
    store::UnitOfWork work(db);
    db.execute(QStringLiteral("UPDATE PW SET PWLB=?1 WHERE ID=?2"), {category, judge});
    work.commit();
}

int DeleteJudges(store::Database& db, const QList<qint64>& judges)
{
    store::UnitOfWork work(db);
    int deleted = 0;
    // The name is read before the delete so that the record can still carry it. The votes go
    // first.
    for (const qint64 judge : judges) {
        const QString name = db.scalar(QStringLiteral("SELECT PWMC FROM PW WHERE ID=?1"), {judge}).toString();
        db.execute(QStringLiteral("DELETE FROM FENSHU WHERE PWID=?1"), {judge});
        // When no PW row goes (an unknown ID, or an ID listed twice), the judge is neither counted
        // nor recorded. For the list [3, 3] the result is 1.
        if (db.execute(QStringLiteral("DELETE FROM PW WHERE ID=?1"), {judge}) == 0)
            continue;
        ++deleted;
        store::RecordDecision(db, {.action = QStringLiteral("删除评委"),
                                   .objectTable = QStringLiteral("PW"),
                                   .objectKey = QString::number(judge),
                                   .before = name});
    }
    // Either every listed judge and its votes go, or nothing does.
    work.commit();
    return deleted;
}

} // namespace bidreview::review
