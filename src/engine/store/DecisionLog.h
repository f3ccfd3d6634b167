#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QtGlobal>

namespace bidreview::store {

class Database;

// One row of the decision record as stored.
struct DecisionEntry
{
    qint64 number = 0; // XH
    QString utcTime;   // ISO 8601, UTC
    QString localTime; // yyyy-MM-dd HH:mm:ss.zzz, the workstation's time
    QString user;
    QString action;
    QString stage;
    qint64 bidder = 0;
    QString bidderName;
    QString objectTable;
    QString objectKey;
    QString before;
    QString after;
    QString reason;
    QString previousHash;
    QString hash;
};

// What a reader of the record asks for; an empty field does not filter.
struct DecisionFilter
{
    qint64 bidder = 0;
    QString stage = {};
    QString user = {};
    QString action = {};
    QDate since = {}; // local date: rows of that day and later
    qint64 afterNumber = 0;
    bool newestFirst = false;
};

QList<DecisionEntry> ReadDecisions(Database& db, const DecisionFilter& filter = {});

} // namespace bidreview::store
