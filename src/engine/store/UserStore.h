#pragma once

#include "core/PasswordHash.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace bidreview::store {

class Database;

// One row of the registry table UserManager. The password is kept only as its stored form.
struct UserRecord
{
    qint64 id = 0;          // USERID
    QString name;           // USERMC
    QString kind;           // TYPE
    QString storedPassword; // PASS
};

// What the user dialog edits. An empty password on an existing user keeps its stored form.
struct UserInput
{
    QString name;
    QString kind;
    QString password;
};

// The users kept in the registry database. Each call writes at once.
class UserStore final
{
  public:
    static constexpr int kMaxNameLength = 50;

    explicit UserStore(Database& registry, int iterations = core::kPasswordIterations);

    // "交易中心", "招标代理": the kinds the dialog offers.
    static QStringList kinds();
    // Shown when a user would be saved without name, password or kind.
    static QString incompleteMessage();

    // Ordered by USERID.
    QList<UserRecord> users();
    std::optional<UserRecord> user(qint64 id);

    // The message to show when input cannot be saved for that user (0 = a new one); empty when it can.
    QString problem(const UserInput& input, qint64 id = 0);
    // The new USERID, or 0 when problem() objects.
    qint64 add(const UserInput& input);
    // False when problem() objects or there is no such user.
    bool edit(qint64 id, const UserInput& input);
    bool remove(qint64 id);
    // Whether password is the user's; false for unknown users and stored forms of older releases.
    bool checkPassword(qint64 id, const QString& password);

  private:
    Database& m_db;
    int m_iterations;
};

} // namespace bidreview::store
