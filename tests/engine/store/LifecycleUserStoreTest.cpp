/*
 * Checks UserStore on the registry's UserManager table. It covers adding, listing, editing and
 * removing users, and validating input through problem(). Passwords are stored as PBKDF2-SHA256,
 * with the round count in the stored text. The fixture builds the home folder, opens the registry,
 * and makes a store with 1000 rounds. The last test builds one with the default strength.
 */
#include "core/HomeFolder.h"
#include "store/Database.h"
#include "store/HomeSetup.h"
#include "store/UserStore.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace bidreview;
using store::UserInput;
using store::UserStore;

namespace {

class LifecycleUsers : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        store::InitializeHome(m_home);
        // The registry file is opened as it stands, since InitializeHome already made it.
        m_db = std::make_unique<store::Database>(m_home.registryPath());
        m_users = std::make_unique<UserStore>(*m_db, 1000); // few rounds: the tests check behaviour, not cost
    }

    QTemporaryDir m_dir;
    core::HomeFolder m_home{m_dir.path()};
    std::unique_ptr<store::Database> m_db;
    // Declared after m_db, so the store is destroyed before the database it was given.
    std::unique_ptr<UserStore> m_users;
};

} // namespace

TEST_F(LifecycleUsers, AddListEditDelete)
{
    // Names are stored trimmed, so " 张三 " is listed as "张三". Ids grow with each add.
    const qint64 first =
        m_users->add({QStringLiteral(" 张三 "), QStringLiteral("交易中心"), QStringLiteral("pw1")});
    const qint64 second =
        m_users->add({QStringLiteral("李四"), QStringLiteral("招标代理"), QStringLiteral("pw2")});
    ASSERT_GT(first, 0);
    ASSERT_GT(second, first);

    const QList<store::UserRecord> users = m_users->users();
    ASSERT_EQ(users.size(), 2);
    EXPECT_EQ(users.at(0).name, QStringLiteral("张三"));
    EXPECT_EQ(users.at(1).kind, QStringLiteral("招标代理"));
    // The stored form begins with the scheme and the round count passed to the constructor.
    EXPECT_TRUE(users.at(0).storedPassword.startsWith(QStringLiteral("pbkdf2-sha256$1000$")));
    EXPECT_TRUE(m_users->checkPassword(first, QStringLiteral("pw1")));
    EXPECT_FALSE(m_users->checkPassword(first, QStringLiteral("pw2")));

    EXPECT_TRUE(
        m_users->edit(second, {QStringLiteral("李四"), QStringLiteral("交易中心"), QStringLiteral("new")}));
    EXPECT_TRUE(m_users->checkPassword(second, QStringLiteral("new")));
    EXPECT_EQ(m_users->user(second)->kind, QStringLiteral("交易中心"));

    EXPECT_TRUE(m_users->remove(first));
    // A second remove of the same id finds no row and returns false.
    EXPECT_FALSE(m_users->remove(first));
    ASSERT_EQ(m_users->users().size(), 1);
    EXPECT_EQ(m_users->users().at(0).id, second);
}

TEST_F(LifecycleUsers, EditingWithoutPasswordKeepsStoredForm)
{
    const qint64 id =
        m_users->add({QStringLiteral("王五"), QStringLiteral("交易中心"), QStringLiteral("keep")});
    const QString stored = m_users->user(id)->storedPassword;
    // A password of only spaces counts as none, so the stored hash is kept while the name and kind
    // change.
    EXPECT_TRUE(
        m_users->edit(id, {QStringLiteral("王五五"), QStringLiteral("招标代理"), QStringLiteral("   ")}));
    EXPECT_EQ(m_users->user(id)->storedPassword, stored);
    EXPECT_EQ(m_users->user(id)->name, QStringLiteral("王五五"));
    EXPECT_TRUE(m_users->checkPassword(id, QStringLiteral("keep")));
}

TEST_F(LifecycleUsers, IncompleteRowsAreNeverKept)
{
    const UserInput incomplete[] = {
        {QString(), QStringLiteral("交易中心"), QStringLiteral("pw")},
        {QStringLiteral("  "), QStringLiteral("交易中心"), QStringLiteral("pw")},
        {QStringLiteral("赵六"), QString(), QStringLiteral("pw")},
        {QStringLiteral("赵六"), QStringLiteral("交易中心"), QString()},
    };
    for (const UserInput& input : incomplete) {
        // Empty or blank name, kind or password each give the same incomplete message, and add
        // returns 0 without writing a row.
        EXPECT_EQ(m_users->problem(input), UserStore::incompleteMessage());
        EXPECT_EQ(m_users->add(input), 0);
    }
    // 50 characters is the name limit. Exactly 50 is accepted, while 51 gets a message and no row.
    EXPECT_FALSE(
        m_users->problem({QString(51, u'名'), QStringLiteral("交易中心"), QStringLiteral("pw")}).isEmpty());
    EXPECT_EQ(m_users->add({QString(51, u'名'), QStringLiteral("交易中心"), QStringLiteral("pw")}), 0);
    EXPECT_GT(m_users->add({QString(50, u'名'), QStringLiteral("交易中心"), QStringLiteral("pw")}), 0);
    EXPECT_EQ(m_users->users().size(), 1);

    // An edit that would empty the name leaves the row as it was.
    const qint64 id = m_users->users().at(0).id;
    EXPECT_FALSE(m_users->edit(id, {QString(), QStringLiteral("交易中心"), QString()}));
    EXPECT_EQ(m_users->user(id)->name, QString(50, u'名'));
    // An id that no row has makes edit return false.
    EXPECT_FALSE(
        m_users->edit(id + 100, {QStringLiteral("x"), QStringLiteral("交易中心"), QStringLiteral("pw")}));
}

TEST_F(LifecycleUsers, RowWithoutStoredPasswordNeedsOneWhenEdited)
{
    m_db->execute(
        QStringLiteral("INSERT INTO UserManager (USERMC, PASS, TYPE) VALUES ('旧用户', NULL, '交易中心')"));
    const qint64 id = m_db->lastInsertId();
    // With the row's id given, a row with no stored password cannot be kept without one, so
    // leaving the password empty is incomplete.
    EXPECT_EQ(m_users->problem({QStringLiteral("旧用户"), QStringLiteral("交易中心"), QString()}, id),
              UserStore::incompleteMessage());
    EXPECT_TRUE(
        m_users->edit(id, {QStringLiteral("旧用户"), QStringLiteral("交易中心"), QStringLiteral("pw")}));
    EXPECT_TRUE(m_users->checkPassword(id, QStringLiteral("pw")));
}

TEST_F(LifecycleUsers, DefaultStrengthIsTheSlowHash)
{
    UserStore users(*m_db);
    const qint64 id = users.add({QStringLiteral("默认"), QStringLiteral("交易中心"), QStringLiteral("pw")});
    // The default is 100000 rounds, a hundred times the fixture's 1000.
    EXPECT_TRUE(users.user(id)->storedPassword.startsWith(QStringLiteral("pbkdf2-sha256$100000$")));
    EXPECT_TRUE(users.checkPassword(id, QStringLiteral("pw")));
}
