/*
 * Checks how deleting a project behaves while a second connection has that project's database
 * open. The fixture builds a fresh home in a temporary folder and opens its registry. It sets the
 * scripted prompter to answer Yes, then creates one project and keeps its database path. Each test
 * opens its own Database on that path, then holds a write, deletes, or waits on a lock, so the
 * order of those steps is what each test controls.
 */
#include "core/HomeFolder.h"
#include "core/ScriptedPrompter.h"
#include "store/DataModule.h"
#include "store/Database.h"
#include "store/DatabaseError.h"
#include "store/HomeSetup.h"
#include "store/ProjectLifecycle.h"
#include "store/ProjectRegistry.h"
#include "store/Transaction.h"
#include "store/UnitOfWork.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <chrono>
#include <optional>

using namespace bidreview;
using namespace Qt::StringLiterals;

namespace {

class ProjectConcurrency : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        store::InitializeHome(m_home);
        ASSERT_TRUE(m_data.openRegistry());
        // Any question DeleteProject puts to the prompter is answered Yes, so a refusal below
        // cannot come from the user declining.
        m_prompter.setDefaultAnswer(core::Prompter::Answer::Yes);
        m_id = store::CreateProject(m_data, store::ProjectInput{u"1"_s, u"甲工程"_s, 0, {}});
        ASSERT_GT(m_id, 0);
        // The path is kept here because tests still check the file after the registry has dropped
        // the project.
        m_path = store::ProjectDatabasePath(m_data, m_id);
    }

    QTemporaryDir m_dir;
    core::HomeFolder m_home{m_dir.path()};
    core::ScriptedPrompter m_prompter;
    store::DataModule m_data{m_home, m_prompter};
    qint64 m_id = 0;
    QString m_path;
};

} // namespace

TEST_F(ProjectConcurrency, AProjectBeingWrittenIsNotDeleted)
{
    store::Database other(m_path);
    // Held in an optional so reset() can end the write while the connection stays open; the second
    // delete then succeeds with other still open, so the write, not the open file, blocked the
    // first.
    std::optional<store::Transaction> writing(std::in_place, other);
    EXPECT_FALSE(store::DeleteProject(m_data, m_id));
    // Besides returning false, the refusal reaches the user as the prompter's last message.
    EXPECT_EQ(m_prompter.messages().last(), store::kProjectInUseMessage);
    EXPECT_TRUE(QFileInfo(m_path).isFile());
    EXPECT_TRUE(store::FindProject(m_data.registry(), m_id).has_value());

    writing.reset();
    EXPECT_TRUE(store::DeleteProject(m_data, m_id));
    EXPECT_FALSE(QFileInfo::exists(m_path));
}

// A connection opened before the deletion would write into a file that no longer has a name, and its
// work would seem to succeed.
TEST_F(ProjectConcurrency, WorkOnAProjectDeletedMeanwhileFails)
{
#ifdef Q_OS_WIN
    GTEST_SKIP() << "Windows does not remove a database that is open";
#endif
    store::Database other(m_path);
    ASSERT_TRUE(store::DeleteProject(m_data, m_id));
    // Starting a unit of work must throw, and the failed start must leave no transaction open on
    // the connection.
    EXPECT_THROW(store::UnitOfWork work(other), store::DatabaseError);
    EXPECT_FALSE(other.inTransaction());
}

TEST_F(ProjectConcurrency, ALockHeldTooLongIsToldInTheUsersWords)
{
    store::Database holder(m_path);
    store::Transaction writing(holder);
    // With a 50 ms busy timeout, the write blocked by holder's lock gives up quickly, so the busy
    // error surfaces inside the test.
    store::Database waiting(m_path, store::Database::Mode::ReadWrite, std::chrono::milliseconds(50));
    try {
        waiting.execute(u"INSERT INTO TBR (IsYSZJ, TBR) VALUES (0, '乙')"_s);
        FAIL() << "wrote past another connection's lock";
    } catch (const store::DatabaseError& e) {
        EXPECT_TRUE(e.isBusy());
        EXPECT_EQ(e.message(), store::kDatabaseBusyMessage);
    }
    // Reading does not wait for the writer.
    EXPECT_EQ(waiting.scalar(u"SELECT count(*) FROM TBR"_s).toInt(), 0);
}
