#include "store/Transaction.h"

#include "store/Database.h"
#include "store/DatabaseError.h"

#include <QDir>
#include <QString>

namespace bidreview::store {

Transaction::Transaction(Database& db) : m_db(db)
{
    // IMMEDIATE takes the write lock at once, so the transaction cannot fail half-way for a lock.
    m_db.executeScript(QStringLiteral("BEGIN IMMEDIATE"));
    try {
        // Once another process deleted the file (a project deleted meanwhile), whatever is written goes
        // with it; the work must fail rather than seem to succeed.
        if (m_db.fileHasMoved())
            throw DatabaseError(QStringLiteral("数据库文件已被删除或替换，修改无法保存: %1")
                                    .arg(QDir::toNativeSeparators(m_db.path())));
        m_db.runDeferredWrites();
    } catch (...) {
        try {
            rollback();
        } catch (...) {
            // The first failure is the one to report.
        }
        throw;
    }
}

Transaction::~Transaction()
{
    if (m_open) {
        try {
            rollback();
        } catch (...) {
            // Nothing more can be done in a destructor; SQLite has ended the transaction already.
        }
    }
}

void Transaction::commit()
{
    m_db.executeScript(QStringLiteral("COMMIT"));
    m_open = false;
    m_db.deferredWritesCommitted();
}

void Transaction::rollback()
{
    m_open = false;
    if (m_db.inTransaction())
        m_db.executeScript(QStringLiteral("ROLLBACK"));
}

} // namespace bidreview::store
