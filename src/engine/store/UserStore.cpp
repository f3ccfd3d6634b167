/*
 * Reads and writes the UserManager table of the registry database through Database::query and
 * Database::execute, turning rows into UserRecord. problem() is the one check: add() and edit()
 * call it first and write nothing when it returns a message. Passwords are written only as
 * core::HashPassword output with the store's iteration count, and checkPassword() compares through
 * core::VerifyPassword.
 */
#include "store/UserStore.h"

#include "store/Database.h"
#include "store/RowSet.h"

namespace bidreview::store {

namespace {

const QString kColumns = QStringLiteral("USERID, USERMC, PASS, TYPE");

// Fields are looked up by column name, so the order in kColumns need not match; the braces follow
// UserRecord's member order: id, name, kind, storedPassword.
UserRecord RecordAt(const RowSet& rows, int row)
{
    return {rows.valueAt(row, QStringLiteral("USERID")).toLongLong(),
            rows.valueAt(row, QStringLiteral("USERMC")).toString(),
            rows.valueAt(row, QStringLiteral("TYPE")).toString(),
            rows.valueAt(row, QStringLiteral("PASS")).toString()};
}

} // namespace

UserStore::UserStore(Database& registry, int iterations) : m_db(registry), m_iterations(iterations) {}

QStringList UserStore::kinds()
{
    return {QStringLiteral("交易中心"), QStringLiteral("招标代理")};
}

QString UserStore::incompleteMessage()
{
    return QStringLiteral("资料不能为空,烦请输入相应的资料!");
}

QList<UserRecord> UserStore::users()
{
    const RowSet rows =
        m_db.query(QStringLiteral("SELECT %1 FROM UserManager ORDER BY USERID").arg(kColumns));
    QList<UserRecord> list;
    for (int row = 0; row < rows.count(); ++row)
        list << RecordAt(rows, row);
    return list;
}

std::optional<UserRecord> UserStore::user(qint64 id)
{
    const RowSet rows =
        m_db.query(QStringLiteral("SELECT %1 FROM UserManager WHERE USERID=?1").arg(kColumns), {id});
    if (rows.isEmpty())
        return std::nullopt;
    return RecordAt(rows, 0);
}

QString UserStore::problem(const UserInput& input, qint64 id)
{
    const QString name = input.name.trimmed();
    // Length is checked on the trimmed name, so "  abc  " counts as 3 characters.
    if (name.size() > kMaxNameLength)
        return QStringLiteral("用户名称不能超过%1个字符!").arg(kMaxNameLength);
    bool hasPassword = !input.password.trimmed().isEmpty();
    // For an existing user a blank password is accepted when the row already holds a non-blank
    // stored form, which edit() then keeps; a new user (id 0) always needs one.
    if (!hasPassword && id > 0) {
        const std::optional<UserRecord> stored = user(id);
        hasPassword = stored && !stored->storedPassword.trimmed().isEmpty();
    }
    if (name.isEmpty() || input.kind.trimmed().isEmpty() || !hasPassword)
        return incompleteMessage();
    return {};
}

qint64 UserStore::add(const UserInput& input)
{
    // problem() runs with id 0 here, so a blank password is refused.
    if (!problem(input).isEmpty())
        return 0;
    m_db.execute(QStringLiteral("INSERT INTO UserManager (USERMC, PASS, TYPE) VALUES (?1, ?2, ?3)"),
                 {input.name.trimmed(), core::HashPassword(input.password.trimmed(), m_iterations),
                  input.kind.trimmed()});
    return m_db.lastInsertId();
}

bool UserStore::edit(qint64 id, const UserInput& input)
{
    if (id <= 0 || !user(id) || !problem(input, id).isEmpty())
        return false;
    const QString password = input.password.trimmed();
    // A blank password takes the UPDATE without PASS, leaving the stored form as it was.
    if (password.isEmpty())
        return m_db.execute(QStringLiteral("UPDATE UserManager SET USERMC=?1, TYPE=?2 WHERE USERID=?3"),
                            {input.name.trimmed(), input.kind.trimmed(), id}) > 0;
    return m_db.execute(QStringLiteral("UPDATE UserManager SET USERMC=?1, TYPE=?2, PASS=?3 WHERE USERID=?4"),
                        {input.name.trimmed(), input.kind.trimmed(),
                         core::HashPassword(password, m_iterations), id}) > 0;
}

bool UserStore::remove(qint64 id)
{
    // True only when a row was deleted; an unknown id gives false.
    return m_db.execute(QStringLiteral("DELETE FROM UserManager WHERE USERID=?1"), {id}) > 0;
}

bool UserStore::checkPassword(qint64 id, const QString& password)
{
    const std::optional<UserRecord> stored = user(id);
    // The typed password is trimmed, as add() and edit() trim it before hashing.
    return stored && core::VerifyPassword(password.trimmed(), stored->storedPassword);
}

} // namespace bidreview::store
