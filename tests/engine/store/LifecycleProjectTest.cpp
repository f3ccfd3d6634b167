/*
 * Exercises the project lifecycle over a home folder that holds a registry database, whose GC
 * table lists projects, and one database file per project in the projects folder. The fixture
 * initializes the home and opens the registry through a DataModule. That module reports to a
 * ScriptedPrompter, which records messages and questions and replies with queued or default
 * answers. The create helper proposes the next number unless it is given one. The tests cover
 * numbering, turning typed names into file names, resolving recorded file names, opening, PARAM
 * defaults, inheriting parameters, editing and deleting. The last test covers RunSql turning
 * errors into false.
 */
#include "core/EvaluationParameters.h"
#include "core/HomeFolder.h"
#include "core/ScriptedPrompter.h"
#include "store/Connection.h"
#include "store/DataModule.h"
#include "store/Database.h"
#include "store/DatabaseError.h"
#include "store/HomeSetup.h"
#include "store/ProjectFiles.h"
#include "store/ProjectLifecycle.h"
#include "store/RowSet.h"
#include "store/RunSql.h"
#include "store/UnitOfWork.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace bidreview;
using store::ProjectInput;

namespace {

class LifecycleProject : public ::testing::Test
{
  protected:
    // InitializeHome lays down the registry and the template database that openRegistry and
    // CreateProject need, so it must run first.
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        store::InitializeHome(m_home);
        ASSERT_TRUE(m_data.openRegistry());
    }

    store::Database& registry() { return m_data.registry(); }
    // The trailing slash lets callers append a bare file name.
    QString folder() const { return m_home.projectsFolder() + QLatin1Char('/'); }

    qint64 create(const QString& name, const QString& number = {}, int method = 0)
    {
        // The number is proposed from the registry only when none is given, and method defaults to
        // 0.
        const QString no = number.isEmpty() ? store::NextProjectNumber(registry()) : number;
        return store::CreateProject(m_data, ProjectInput{no, name, method, QStringLiteral("代理")});
    }
    // Only the file name is returned, because the naming tests compare names, not folders.
    QString fileName(qint64 id) { return QFileInfo(store::ProjectDatabasePath(m_data, id)).fileName(); }
    QString configValue(const QString& path, const QString& name)
    {
        // A separate read-only connection, so reading a Config value writes nothing to the
        // project.
        store::Database db(path, store::Database::Mode::ReadOnly);
        return db.scalar(QStringLiteral("SELECT value FROM Config WHERE mc=?1"), {name}).toString();
    }
    void touch(const QString& path)
    {
        // Opening write-only creates an empty file, or truncates one that exists. The file is
        // closed when it goes out of scope.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }

    QTemporaryDir m_dir;
    // Members are built in declaration order. m_home uses m_dir's path, and m_data takes m_home
    // and m_prompter, so reordering them would pass an object before it is constructed.
    core::HomeFolder m_home{m_dir.path()};
    core::ScriptedPrompter m_prompter;
    store::DataModule m_data{m_home, m_prompter};
};

} // namespace

// The next number is the largest GCBH compared as text, plus one, or 10000 when there is none. As
// text "9999" beats "10000", so the result is 10000. A largest text that is not digits, such as
// "A-7", counts as 0 and gives "1". An empty number gives 10000.
TEST_F(LifecycleProject, NumbersFollowTheLargestText)
{
    struct Case
    {
        QStringList numbers;
        QString expected;
    };
    const Case cases[] = {
        {{}, QStringLiteral("10000")},
        {{QStringLiteral("10000")}, QStringLiteral("10001")},
        {{QStringLiteral("9999"), QStringLiteral("10000")},
         QStringLiteral("10000")}, // "9999" is the larger text
        {{QStringLiteral("12")}, QStringLiteral("13")},
        {{QStringLiteral("10005"), QStringLiteral("A-7")}, QStringLiteral("1")}, // not digits: counts as 0
        {{QString()}, QStringLiteral("10000")},
    };
    for (const Case& c : cases) {
        // GC is cleared before each case, so every case sees only its own numbers.
        registry().execute(QStringLiteral("DELETE FROM GC"));
        for (const QString& number : c.numbers)
            registry().execute(QStringLiteral("INSERT INTO GC (GCBH) VALUES (?1)"), {number});
        EXPECT_EQ(store::NextProjectNumber(registry()), c.expected) << c.numbers.join(u',').toStdString();
    }
}

TEST_F(LifecycleProject, CreatedProjectsTakeTheProposedNumbers)
{
    const qint64 first = create(QStringLiteral("甲"));
    const qint64 second = create(QStringLiteral("乙"));
    ASSERT_GT(first, 0);
    EXPECT_EQ(store::FindProject(registry(), first)->number, QStringLiteral("10000"));
    EXPECT_EQ(store::FindProject(registry(), second)->number, QStringLiteral("10001"));
    EXPECT_EQ(store::NextProjectNumber(registry()), QStringLiteral("10002"));
}

// Clashing names try the bare name first, then the name plus the project number, then a four-digit
// counter starting at 0001.
TEST_F(LifecycleProject, SameNameGetsNumberThenCounter)
{
    const qint64 a = create(QStringLiteral("工程"), QStringLiteral("7"));
    const qint64 b = create(QStringLiteral("工程"), QStringLiteral("7"));
    const qint64 c = create(QStringLiteral("工程"), QStringLiteral("7"));
    const qint64 d = create(QStringLiteral("工程"), QStringLiteral("7"));
    EXPECT_EQ(fileName(a), QStringLiteral("工程.mdb"));
    EXPECT_EQ(fileName(b), QStringLiteral("工程7.mdb"));
    EXPECT_EQ(fileName(c), QStringLiteral("工程0001.mdb"));
    EXPECT_EQ(fileName(d), QStringLiteral("工程0002.mdb"));
    for (qint64 id : {a, b, c, d})
        EXPECT_TRUE(QFileInfo(store::ProjectDatabasePath(m_data, id)).isFile());
}

// Linux allows 255 bytes of UTF-8 in a file name. 79 Chinese characters are 237 of them, and the files
// that come and go with a database add their suffixes to its name.
TEST_F(LifecycleProject, LongChineseNamesFitTheFileNameLimit)
{
    // Worked lengths at 3 bytes a character: the first file keeps 78 characters, 234 + 4 = 238
    // bytes. The second is 77 + "10000.mdb", 231 + 9 = 240 bytes. The third is 77 + "0001.mdb",
    // 231 + 8 = 239 bytes. The registry still keeps all 79 characters.
    const QString name(79, u'工');
    const qint64 first = create(name, QStringLiteral("10000"));
    const qint64 second = create(name, QStringLiteral("10000"));
    const qint64 third = create(name, QStringLiteral("10000"));
    for (const qint64 id : {first, second, third}) {
        ASSERT_GT(id, 0) << m_prompter.messages().join(u'\n').toStdString();
        EXPECT_LE(fileName(id).toUtf8().size(), 240) << fileName(id).toStdString();
        EXPECT_EQ(store::FindProject(registry(), id)->name, name);
    }
    EXPECT_EQ(fileName(first), QString(78, u'工') + QStringLiteral(".mdb"));
    EXPECT_EQ(fileName(second), QString(77, u'工') + QStringLiteral("10000.mdb"));
    EXPECT_EQ(fileName(third), QString(77, u'工') + QStringLiteral("0001.mdb"));
    ASSERT_TRUE(store::OpenProject(m_data, third));
}

// Both a leftover journal and a registered row take a name. For the row, only the base name of its
// recorded File counts, even though that File is a Windows path that does not exist here.
TEST_F(LifecycleProject, NameIsTakenByLeftoversAndByRegisteredFiles)
{
    // A journal without its database would be replayed into a new file of that name.
    touch(folder() + QStringLiteral("旧.mdb-wal"));
    EXPECT_EQ(QFileInfo(store::NewProjectDatabasePath(m_data, QStringLiteral("1"), QStringLiteral("旧")))
                  .fileName(),
              QStringLiteral("旧1.mdb"));
    // A registered project whose file is missing still owns its name.
    registry().execute(QStringLiteral("INSERT INTO GC (GCBH, File) VALUES ('1', 'D:\\old\\丢失.mdb')"));
    EXPECT_EQ(QFileInfo(store::NewProjectDatabasePath(m_data, QStringLiteral("2"), QStringLiteral("丢失")))
                  .fileName(),
              QStringLiteral("丢失2.mdb"));
}

// SafeFileName turns separators, a drive colon, the characters < > " | ? * and tabs into '_'. It
// drops trailing dots and spaces. A name left as only dots becomes the fallback name. Reserved
// device names get a '_' prefix, even with an extension.
TEST_F(LifecycleProject, TypedNamesBecomeSafeFileNames)
{
    struct Case
    {
        QString typed;
        QString expected;
    };
    const Case cases[] = {
        {QStringLiteral("一标段/二标段"), QStringLiteral("一标段_二标段")},
        {QStringLiteral("..\\..\\database\\manage"), QStringLiteral(".._.._database_manage")},
        {QStringLiteral("C:工程"), QStringLiteral("C_工程")},
        {QStringLiteral("a<b>c\"d|e?f*g"), QStringLiteral("a_b_c_d_e_f_g")},
        {QStringLiteral("结尾点. "), QStringLiteral("结尾点")},
        {QStringLiteral(".."), QStringLiteral("工程")},
        {QStringLiteral("con"), QStringLiteral("_con")},
        {QStringLiteral("LPT1.txt"), QStringLiteral("_LPT1.txt")},
        {QStringLiteral("tab\there"), QStringLiteral("tab_here")},
        // At most 240 bytes of UTF-8 with ".mdb", cut between two characters.
        {QString(300, u'长'), QString(78, u'长')},
        {QStringLiteral("a") + QString(300, u'长'), QStringLiteral("a") + QString(78, u'长')},
        {QStringLiteral("ab") + QStringLiteral("\U0002A6A5").repeated(100),
         QStringLiteral("ab") + QStringLiteral("\U0002A6A5").repeated(58)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(store::SafeFileName(c.typed), c.expected) << c.typed.toStdString();

    // A typed name that climbs folders still lands inside the projects folder, and the registry
    // keeps the name as typed.
    const qint64 id = create(QStringLiteral("../逃逸"));
    ASSERT_GT(id, 0);
    EXPECT_EQ(QFileInfo(store::ProjectDatabasePath(m_data, id)).absolutePath(),
              QDir(m_home.projectsFolder()).absolutePath());
    EXPECT_EQ(store::FindProject(registry(), id)->name, QStringLiteral("../逃逸"));
}

// ProjectBaseName takes the last component after either kind of slash and strips only a final
// ".mdb", so "a.b.mdb" gives "a.b" and a bare "丙" stays. Recorded values with no usable base name
// throw DatabaseError.
TEST_F(LifecycleProject, OnlyTheRecordedFileNameLocatesTheDatabase)
{
    struct Case
    {
        QString recorded;
        QString base;
    };
    const Case usable[] = {
        {QStringLiteral("C:\\Program Files\\评标\\评标工程\\甲.mdb"), QStringLiteral("甲")},
        {QStringLiteral("/srv/other/乙.mdb"), QStringLiteral("乙")},
        {QStringLiteral("../../database/manage.mdb"), QStringLiteral("manage")},
        {QStringLiteral("丙"), QStringLiteral("丙")},
        {QStringLiteral("a.b.mdb"), QStringLiteral("a.b")},
    };
    for (const Case& c : usable)
        EXPECT_EQ(store::ProjectBaseName(c.recorded), c.base) << c.recorded.toStdString();

    const QStringList refused = {QString(),
                                 QStringLiteral(".."),
                                 QStringLiteral("."),
                                 QStringLiteral("C:"),
                                 QStringLiteral("C:x.mdb"),
                                 QStringLiteral("dir/"),
                                 QStringLiteral("dir\\.."),
                                 QStringLiteral("a|b.mdb"),
                                 QStringLiteral("  .mdb")};
    for (const QString& recorded : refused)
        EXPECT_THROW(store::ProjectBaseName(recorded), store::DatabaseError) << recorded.toStdString();
}

TEST_F(LifecycleProject, ProjectRecordedInAnotherFolderOpensFromTheProjectFolder)
{
    const qint64 id = create(QStringLiteral("迁移"));
    // The recorded path belongs to another machine. Opening uses only its base name inside the
    // local projects folder.
    registry().execute(QStringLiteral("UPDATE GC SET File=?1 WHERE GCID=?2"),
                       {QStringLiteral("E:\\旧电脑\\评标工程\\迁移.mdb"), id});
    ASSERT_TRUE(store::OpenProject(m_data, id));
    // SameFilePath is used instead of string equality because the context path may be spelled
    // differently from the joined one.
    EXPECT_TRUE(store::SameFilePath(m_data.context().databasePath, folder() + QStringLiteral("迁移.mdb")));
    EXPECT_EQ(m_data.projectName(), QStringLiteral("迁移"));
    EXPECT_EQ(m_data.projectId(), id);
}

TEST_F(LifecycleProject, UnusableRecordedFileIsRefusedClearly)
{
    const qint64 id = create(QStringLiteral("坏"));
    registry().execute(QStringLiteral("UPDATE GC SET File='..' WHERE GCID=?1"), {id});
    // A refused name fails before any connection is made, and the last message names the problem.
    EXPECT_FALSE(store::OpenProject(m_data, id));
    EXPECT_FALSE(m_data.hasProject());
    ASSERT_FALSE(m_prompter.messages().isEmpty());
    EXPECT_TRUE(m_prompter.messages().last().contains(QStringLiteral("文件名无效")));

    // Pointing at the registry through ".." only ever reaches a file of that name in the project folder.
    registry().execute(QStringLiteral("UPDATE GC SET File='..\\database\\manage.mdb' WHERE GCID=?1"), {id});
    // With the ".." prefix stripped, the base name "manage" points at a file in the projects
    // folder that does not exist, so the generic connect failure is shown.
    EXPECT_FALSE(store::OpenProject(m_data, id));
    EXPECT_EQ(m_prompter.messages().last(), store::kConnectFailedMessage);
}

// Opening reads the defaults of PARAM at once but writes nothing: they go in with the first write, so
// that opening a project only to read it never waits for another process's write lock.
TEST_F(LifecycleProject, ParamDefaultsAreReadOnOpeningAndWrittenWithTheFirstWrite)
{
    struct Case
    {
        const char* setup;
        double bond;
        qint64 decimals;
    };
    // The cases show the fill rules. A missing row gives 5 and 2. A NULL or 0 BZJXS becomes 5. A
    // NULL or 0 K1DECIMAL becomes 2, while a stored 4 is kept.
    const Case cases[] = {
        {"DELETE FROM PARAM", 5, 2},
        {"DELETE FROM PARAM; INSERT INTO PARAM (BZJXS, K1DECIMAL) VALUES (3, NULL)", 3, 2},
        {"DELETE FROM PARAM; INSERT INTO PARAM (BZJXS, K1DECIMAL) VALUES (0, 4)", 5, 4},
        {"DELETE FROM PARAM; INSERT INTO PARAM (BZJXS, K1DECIMAL) VALUES (NULL, 0)", 5, 2},
    };
    const qint64 id = create(QStringLiteral("参数"));
    const QString path = store::ProjectDatabasePath(m_data, id);
    // quote() tells NULL from 0 and from text, so any rewrite of the table changes this string.
    const auto paramTable = [&path] {
        store::Database db(path, store::Database::Mode::ReadOnly);
        return db
            .scalar(QStringLiteral("SELECT count(*) || ':' || group_concat(quote(BZJXS) || ',' || "
                                   "quote(K1DECIMAL)) FROM PARAM"))
            .toString();
    };
    for (const Case& c : cases) {
        // The project is closed before the script edits its file, so the following OpenProject
        // reads the edited table.
        m_data.closeProject();
        store::Database(path).executeScript(QString::fromUtf8(c.setup));
        const QString stored = paramTable();
        ASSERT_TRUE(store::OpenProject(m_data, id));
        EXPECT_EQ(m_data.parameters().param.bondCoefficient, c.bond) << c.setup;
        EXPECT_EQ(m_data.parameters().param.k1Decimal, c.decimals) << c.setup;
        // The table is unchanged after opening, even though the loaded parameters show the
        // defaults.
        EXPECT_EQ(paramTable(), stored) << c.setup;

        // Committing an empty unit of work counts as the first write. After it, exactly one row
        // holds the defaults seen on opening.
        store::UnitOfWork(m_data.project()).commit();
        const store::RowSet rows =
            m_data.project().query(QStringLiteral("SELECT BZJXS, K1DECIMAL FROM PARAM"));
        ASSERT_EQ(rows.count(), 1) << c.setup;
        EXPECT_EQ(rows.valueAt(0, QStringLiteral("BZJXS")).toDouble(), c.bond) << c.setup;
        EXPECT_EQ(rows.valueAt(0, QStringLiteral("K1DECIMAL")).toLongLong(), c.decimals) << c.setup;
    }
}

// controlPriceId is the id of the TBR row whose IsYSZJ is 1, or 0 when there is none. It is read
// on opening, so the project is opened again after the inserts.
TEST_F(LifecycleProject, ControlPriceIdentifierComesFromTbr)
{
    const qint64 id = create(QStringLiteral("控制价"));
    ASSERT_TRUE(store::OpenProject(m_data, id));
    EXPECT_EQ(m_data.controlPriceId(), 0);
    m_data.project().execute(QStringLiteral("INSERT INTO TBR (IsYSZJ) VALUES (0)"));
    m_data.project().execute(QStringLiteral("INSERT INTO TBR (IsYSZJ) VALUES (1)"));
    const qint64 control = m_data.project().lastInsertId();
    ASSERT_TRUE(store::OpenProject(m_data, id));
    EXPECT_EQ(m_data.controlPriceId(), control);
}

TEST_F(LifecycleProject, NewProjectTakesParametersOfTheProjectOpenedBefore)
{
    // The inner scope closes this connection before the project is opened.
    const qint64 before = create(QStringLiteral("前"), {}, 1);
    {
        store::Database db(store::ProjectDatabasePath(m_data, before));
        db.execute(QStringLiteral("UPDATE Config SET value='30' WHERE mc='主要项目下降比例'"));
    }
    // In a run where no project was opened yet, the defaults go into a new project.
    const qint64 fresh = create(QStringLiteral("默认"), {}, 0);
    EXPECT_EQ(configValue(store::ProjectDatabasePath(m_data, fresh), QStringLiteral("主要项目下降比例")),
              QStringLiteral("15"));

    ASSERT_TRUE(store::OpenProject(m_data, before));
    EXPECT_EQ(m_data.parameters().mainItemDropPercent, 30);
    EXPECT_EQ(m_data.parameters().evaluationMethod, 1);
    const qint64 after = create(QStringLiteral("后"), {}, 0);
    ASSERT_GT(after, 0);
    const QString path = store::ProjectDatabasePath(m_data, after);
    EXPECT_EQ(configValue(path, QStringLiteral("主要项目下降比例")), QStringLiteral("30"));
    // The method row follows the method passed to create (0), not the opened project's 1.
    EXPECT_EQ(configValue(path, QStringLiteral("评标办法")), QStringLiteral("0"));
    // Creating closes the project that was open and opens none.
    EXPECT_FALSE(m_data.hasProject());
}

TEST_F(LifecycleProject, EditingTheMethodLeavesConfigAlone)
{
    const qint64 id = create(QStringLiteral("改办法"), QStringLiteral("5"), 0);
    const QString path = store::ProjectDatabasePath(m_data, id);
    const QString file = store::FindProject(registry(), id)->file;
    // EditProject rewrites the registry row: number, name, and the method shown as text. It keeps
    // the File, and it does not touch the method row in the project's Config.
    ASSERT_TRUE(store::EditProject(
        m_data, id, {QStringLiteral("6"), QStringLiteral("新名称"), 1, QStringLiteral("乙代理")}));

    const store::ProjectRecord record = *store::FindProject(registry(), id);
    EXPECT_EQ(record.method, QStringLiteral("综合评标法"));
    EXPECT_EQ(record.number, QStringLiteral("6"));
    EXPECT_EQ(record.name, QStringLiteral("新名称"));
    EXPECT_EQ(record.file, file);
    EXPECT_EQ(store::ListProjects(registry(), QStringLiteral("综合评标法")).size(), 1);
    EXPECT_TRUE(store::ListProjects(registry(), QStringLiteral("最低价评标法")).isEmpty());
    EXPECT_EQ(configValue(path, QStringLiteral("评标办法")), QStringLiteral("0"));
}

// A name made only of spaces is refused with its own message. An empty number is refused with
// another. Neither call registers a project or creates a file.
TEST_F(LifecycleProject, IncompleteInputIsToldAndNothingIsSaved)
{
    EXPECT_EQ(store::CreateProject(m_data, {QStringLiteral("1"), QStringLiteral("  "), 0, {}}), 0);
    EXPECT_EQ(m_prompter.messages().last(), store::kProjectNameRequiredMessage);
    EXPECT_EQ(store::CreateProject(m_data, {QString(), QStringLiteral("名"), 0, {}}), 0);
    EXPECT_EQ(m_prompter.messages().last(), store::kProjectNumberRequiredMessage);
    EXPECT_TRUE(store::ListProjects(registry()).isEmpty());
    EXPECT_TRUE(QDir(m_home.projectsFolder()).isEmpty());
}

TEST_F(LifecycleProject, MissingTemplateRegistersNothing)
{
    // Without the template, creation fails with a message that mentions the template database, and
    // nothing is registered or left on disk.
    ASSERT_TRUE(QFile::remove(m_home.templatePath()));
    EXPECT_EQ(create(QStringLiteral("无模板")), 0);
    EXPECT_TRUE(m_prompter.messages().last().contains(QStringLiteral("模板数据库")));
    EXPECT_TRUE(store::ListProjects(registry()).isEmpty());
    EXPECT_TRUE(QDir(m_home.projectsFolder()).isEmpty());
}

TEST_F(LifecycleProject, DeletingTheOpenProjectClosesItAndRemovesEverything)
{
    const qint64 keep = create(QStringLiteral("保留"));
    const qint64 id = create(QStringLiteral("删除"));
    const QString path = store::ProjectDatabasePath(m_data, id);
    for (const char* suffix : {"FZK.aux", "FZQ.aux", "JLK.aux", "JLQ.aux"})
        touch(folder() + QStringLiteral("删除") + QLatin1String(suffix));
    ASSERT_TRUE(store::OpenProject(m_data, id));
    // Opening leaves a -wal journal next to the database, so deleting must remove that file too.
    ASSERT_TRUE(QFileInfo::exists(path + QStringLiteral("-wal")));

    m_prompter.queueAnswers({core::Prompter::Answer::No});
    // A No answer cancels the deletion and leaves the project open.
    EXPECT_FALSE(store::DeleteProject(m_data, id));
    EXPECT_TRUE(m_data.hasProject());

    m_prompter.queueAnswers({core::Prompter::Answer::Yes});
    EXPECT_TRUE(store::DeleteProject(m_data, id));
    EXPECT_EQ(m_prompter.questions().last(), store::kDeleteProjectQuestion);
    EXPECT_FALSE(m_data.hasProject());
    EXPECT_FALSE(store::FindProject(registry(), id).has_value());
    // Only the untouched project's database is left, so the database, its journal and the four
    // .aux files named after the project are all gone.
    const QStringList left = QDir(m_home.projectsFolder()).entryList(QDir::Files);
    EXPECT_EQ(left, QStringList{QStringLiteral("保留.mdb")});
    EXPECT_TRUE(store::FindProject(registry(), keep).has_value());
}

TEST_F(LifecycleProject, DeletingAnotherProjectKeepsTheOpenOne)
{
    const qint64 open = create(QStringLiteral("打开的"));
    const qint64 other = create(QStringLiteral("另一个"));
    ASSERT_TRUE(store::OpenProject(m_data, open));
    m_prompter.setDefaultAnswer(core::Prompter::Answer::Yes);
    EXPECT_TRUE(store::DeleteProject(m_data, other));
    EXPECT_TRUE(m_data.hasProject());
    EXPECT_EQ(m_data.projectId(), open);
    // Id 0 names no project, so the call returns false.
    EXPECT_FALSE(store::DeleteProject(m_data, 0));
}

TEST_F(LifecycleProject, RowsSharingAFileKeepItUntilTheLastGoes)
{
    const qint64 id = create(QStringLiteral("共用"));
    const QString path = store::ProjectDatabasePath(m_data, id);
    // This second row records another path with the same base name, so it shares the created
    // project's database.
    registry().execute(
        QStringLiteral("INSERT INTO GC (GCBH, GCMC, File) VALUES ('1', '副本', 'X:\\共用.mdb')"));
    const qint64 copy = registry().lastInsertId();
    m_prompter.setDefaultAnswer(core::Prompter::Answer::Yes);
    // The file stays while another row still names it, and it goes with the last row.
    EXPECT_TRUE(store::DeleteProject(m_data, copy));
    EXPECT_TRUE(QFileInfo::exists(path));
    EXPECT_TRUE(store::DeleteProject(m_data, id));
    EXPECT_FALSE(QFileInfo::exists(path));
}

TEST_F(LifecycleProject, OpeningAMissingOrDamagedFileFails)
{
    const qint64 id = create(QStringLiteral("损坏"));
    const QString path = store::ProjectDatabasePath(m_data, id);
    ASSERT_TRUE(QFile::remove(path));
    EXPECT_FALSE(store::OpenProject(m_data, id));
    // Opening never creates the database: after the failed open the file is still absent.
    EXPECT_FALSE(QFileInfo::exists(path)); // opening never creates the database
    // An empty file is no database either: opening must not make an empty project of it.
    for (const QByteArray& content : {QByteArray(4096, 'x'), QByteArray()}) {
        {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(content);
        }
        // The count before opening lets the check compare only the messages this open produced,
        // exactly one of them.
        const qsizetype said = m_prompter.messages().size();
        EXPECT_FALSE(store::OpenProject(m_data, id)) << content.size() << " bytes";
        EXPECT_EQ(m_prompter.messages().mid(said), QStringList{store::kConnectFailedMessage});
        EXPECT_FALSE(m_data.hasProject());
        EXPECT_EQ(QFileInfo(path).size(), content.size()) << "the damaged file is left as it was";
    }
    // Failed opens leave the registry row in place.
    EXPECT_TRUE(store::FindProject(registry(), id).has_value());
}

TEST(LifecycleRunSql, ErrorsBecomeFalse)
{
    QTemporaryDir dir;
    store::Database db(dir.filePath(QStringLiteral("r.mdb")), store::Database::Mode::Create);
    db.executeScript(QStringLiteral("CREATE TABLE T (ID INTEGER PRIMARY KEY, MC TEXT) STRICT"));
    store::RowSet rows;
    // RunSql returns false instead of throwing, both for a missing table and for a blank
    // statement.
    EXPECT_FALSE(store::RunSql(db, QStringLiteral("UPDATE NoSuchTable SET x=1")));
    EXPECT_FALSE(store::RunSql(db, QStringLiteral("   ")));
    EXPECT_TRUE(store::RunSql(db, QStringLiteral("INSERT INTO T (MC) VALUES (?1)"), {QStringLiteral("甲")}));
    EXPECT_TRUE(store::RunSql(db, rows, QStringLiteral("SELECT * FROM T")));
    EXPECT_EQ(rows.count(), 1);
    // A query that matches no rows counts as false, like a query that fails. By the end, the
    // earlier result is no longer in rows.
    EXPECT_FALSE(store::RunSql(db, rows, QStringLiteral("SELECT * FROM T WHERE MC='乙'")));
    EXPECT_FALSE(store::RunSql(db, rows, QStringLiteral("SELECT nonsense FROM")));
    EXPECT_TRUE(rows.isEmpty());
}
