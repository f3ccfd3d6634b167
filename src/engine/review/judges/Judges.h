#pragma once

#include "store/RowSet.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace bidreview::store {
class Database;
}

namespace bidreview::review {

// A judge of the evaluation committee (table PW).
struct Judge
{
    qint64 id = 0;
    QString name;     // PWMC
    QString category; // PWLB
};

// The categories the judges' screen offers ("技术类" first, the default).
QStringList JudgeCategories();
QString EmptyJudgeNameMessage();
QString DeleteJudgesQuestion();

// Appends a judge and returns its ID. Throws core::EngineError with EmptyJudgeNameMessage for a
// name that is empty or blank.
qint64 AddJudge(store::Database& db, const QString& name, const QString& category);
// Every judge, by ID.
QList<Judge> ListJudges(store::Database& db);
// The same as rows (ID, PWMC, PWLB) for a list; with a button caption, each row also carries it as del.
store::RowSet JudgeRows(store::Database& db, const QString& buttonCaption = {});
// The name or the category cell of a judge edited in the grid, stored as typed.
void RenameJudge(store::Database& db, qint64 judge, const QString& name);
void SetJudgeCategory(store::Database& db, qint64 judge, const QString& category);
// Deletes the judges with all their votes, in one unit of work; returns how many judges went. The
// rejections their votes led to stay as they are.
int DeleteJudges(store::Database& db, const QList<qint64>& judges);

} // namespace bidreview::review
