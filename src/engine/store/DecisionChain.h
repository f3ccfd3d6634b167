#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace bidreview::store {

class Database;

// The hash before the first row of the record.
QString FirstDecisionHash();

// SHA-256 (hex) over the previous row's hash and the row's content, fields in the order of PSJL.
// fields: XH, SJUTC, SJBD, YH, DZ, JD, TBRID, TBRMC, DXB, DXJ, QZ, HZ, LY.
QString DecisionHash(const QString& previousHash, const QStringList& fields);

// What a check of the whole record found.
struct DecisionChainCheck
{
    bool intact = true;
    qint64 entries = 0;
    QString finalHash;   // the last row's hash (FirstDecisionHash() for an empty record)
    qint64 brokenAt = 0; // the number (XH) of the first row that is not as written; 0 when intact
    QString problem;     // in the user's words
};

// Recomputes the chain row by row: an edited row, a removed row (also the last ones) and rows put in
// another order show at the first changed row. A chain made up again from a changed row on agrees with
// itself, so it shows only against a hash kept outside the file: expectedFinal, the hash of row
// expectedEntries printed or archived before (report footer, manifest).
DecisionChainCheck VerifyDecisionChain(Database& db, qint64 expectedEntries = 0,
                                       const QString& expectedFinal = {});

} // namespace bidreview::store
