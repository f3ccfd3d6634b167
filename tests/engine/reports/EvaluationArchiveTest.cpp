/*
 * Tests writing and checking an evaluation archive: a zip with a project database snapshot, a
 * review record CSV, report files and a manifest that lists each member's SHA-256. The fixture
 * ticks one rejection and writes one archive. Damage cases read the members back, alter them and
 * write them again through rewrite, then expect VerifyEvaluationArchive to name the first
 * mismatch. Bytes that form no valid archive must raise an EngineError whose message names the
 * archive.
 */
#include "reports/EvaluationArchive.h"
#include "core/EngineError.h"
#include "core/ZipArchive.h"
#include "review/ReviewFixture.h"
#include "review/status/RejectTick.h"
#include "review/status/RejectionCode.h"
#include "store/Database.h"

#include "ParamNames.h"
#include "ZipWriter.h"

#include <QCryptographicHash>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

using namespace bidreview;
using reviewtest::ReviewFixture;

namespace {

using Members = QList<core::ZipMember>;

QString Sha256(const QByteArray& bytes)
{
    // Lower-case hex of SHA-256, 64 characters, the form the manifest lists.
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

// Returns a reference so that callers can change the member in place. Throws EngineError with the
// name when the member is absent.
core::ZipMember& Member(Members& members, const QString& name)
{
    for (core::ZipMember& member : members)
        if (member.name == name)
            return member;
    throw core::EngineError(name);
}

// What a forger does after changing a member: the manifest made to agree again.
void Relist(Members& members, const QString& name)
{
    QJsonObject manifest =
        QJsonDocument::fromJson(Member(members, QStringLiteral("manifest.json")).bytes).object();
    QJsonArray listed = manifest.value(QStringLiteral("members")).toArray();
    // Only the named entry gets a new sha256. Each entry is written back because toObject returns
    // a copy.
    for (qsizetype i = 0; i < listed.size(); ++i) {
        QJsonObject entry = listed.at(i).toObject();
        if (entry.value(QStringLiteral("name")).toString() == name)
            entry.insert(QStringLiteral("sha256"), Sha256(Member(members, name).bytes));
        listed.replace(i, entry);
    }
    manifest.insert(QStringLiteral("members"), listed);
    Member(members, QStringLiteral("manifest.json")).bytes = QJsonDocument(manifest).toJson();
}

// A decision of the record in the snapshot changed around the triggers.
void EditRecord(Members& members)
{
    // The snapshot is written to a file because Database opens a path.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("p.mdb"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(Member(members, QStringLiteral("project.mdb")).bytes);
    file.close();
    {
        store::Database db(path);
        // Dropping PSJL_NoUpdate lets the UPDATE of record 1 through.
        db.executeScript(
            QStringLiteral("DROP TRIGGER PSJL_NoUpdate; UPDATE PSJL SET HZ='FBLX=0' WHERE XH=1"));
    }
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    Member(members, QStringLiteral("project.mdb")).bytes = file.readAll();
    // With the manifest matching again, only the record check can catch the edit, which is why the
    // expected message names 第 1 条记录.
    Relist(members, QStringLiteral("project.mdb"));
}

struct DamageCase
{
    const char* label;
    std::function<void(Members&)> damage;
    const char* problem; // the start of the message that names the first mismatch
};
BIDREVIEW_PRINT_CASE_LABEL(DamageCase);

class ArchiveTest : public ::testing::Test
{
  protected:
    // One rejection tick gives the record exactly one entry.
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        review::ApplyRejectTick(f.db(), review::RejectionCode::Materials, f.ids().clean, true);
        reports::WriteEvaluationArchive(f.db(), {1, QStringLiteral("综合楼")},
                                        {{QStringLiteral("reports/1 表.pdf"), QByteArray("%PDF-1.4 ...")}},
                                        path);
    }

    // Rebuilds the zip from the members in their given order, replacing the archive at path.
    void rewrite(const Members& members)
    {
        QList<QPair<QByteArray, QByteArray>> entries;
        for (const core::ZipMember& member : members)
            entries.append({member.name.toUtf8(), member.bytes});
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(test::ZipArchive(entries));
    }

    ReviewFixture f;
    QTemporaryDir m_dir;
    // The initializer uses m_dir, which works only because m_dir is declared before path.
    QString path = m_dir.filePath(QStringLiteral("评标归档.zip"));
};

class ArchiveDamage : public ArchiveTest, public ::testing::WithParamInterface<DamageCase>
{
};

} // namespace

TEST_F(ArchiveTest, RoundTripVerifiesEveryMemberAndTheRecord)
{
    const reports::ArchiveCheck check = reports::VerifyEvaluationArchive(path);
    EXPECT_TRUE(check.intact) << check.problem.toStdString();
    // Four members are stored but 3 are counted, so the manifest does not count as a member.
    EXPECT_EQ(check.members, 3);
    EXPECT_EQ(check.entries, 1);
    EXPECT_EQ(check.finalHash.size(), 64);
    // 1 << 30 is the size limit passed to the reader.
    const Members members = core::ReadZipMembers(path, 1 << 30);
    QStringList names;
    for (const core::ZipMember& member : members)
        names << member.name;
    EXPECT_EQ(names, (QStringList{QStringLiteral("project.mdb"), QStringLiteral("评审记录.csv"),
                                  QStringLiteral("reports/1 表.pdf"), QStringLiteral("manifest.json")}));
    EXPECT_TRUE(QString::fromUtf8(members.at(1).bytes).contains(QStringLiteral("否决勾选")));
}

TEST_P(ArchiveDamage, IsFoundAtTheFirstMismatch)
{
    Members members = core::ReadZipMembers(path, 1 << 30);
    GetParam().damage(members);
    rewrite(members);
    const reports::ArchiveCheck check = reports::VerifyEvaluationArchive(path);
    EXPECT_FALSE(check.intact);
    EXPECT_TRUE(check.problem.startsWith(QString::fromUtf8(GetParam().problem)))
        << check.problem.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Archive, ArchiveDamage,
    ::testing::Values(
        DamageCase{"changed table",
                   [](Members& m) { Member(m, QStringLiteral("reports/1 表.pdf")).bytes += "x"; },
                   "成员与清单的校验值不符：reports/1 表.pdf"},
        DamageCase{"missing table", [](Members& m) { m.removeAt(2); }, "缺少成员：reports/1 表.pdf"},
        DamageCase{"added member",
                   [](Members& m) {
                       m.append({QStringLiteral("extra.txt"), QByteArray("x")});
                   },
                   "清单中没有的成员：extra.txt"},
        DamageCase{"record edited and the manifest made to agree", EditRecord, "第 1 条记录"}),
    test::NameFromLabel{});

TEST_F(ArchiveTest, RefusesDamagedForeignAndUnsafeArchivesWithAClearMessage)
{
    // The valid archive is read before the loop overwrites path.
    const QByteArray whole = [&] {
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }();
    const QList<QPair<const char*, QByteArray>> cases{
        {"truncated", whole.left(whole.size() / 2)},
        {"no zip", QByteArray("not an archive")},
        {"foreign zip", test::ZipArchive({{"readme.txt", "hello"}})},
        {"parent folder", test::ZipArchive({{"../manifest.json", "{}"}})},
        {"absolute path", test::ZipArchive({{"/etc/manifest.json", "{}"}})}};
    for (const auto& [label, bytes] : cases) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        file.close();
        try {
            reports::VerifyEvaluationArchive(path);
            ADD_FAILURE() << label << " was accepted";
        } catch (const core::EngineError& e) {
            EXPECT_TRUE(e.message().contains(QStringLiteral("评标归档")) ||
                        e.message().contains(QStringLiteral("归档文件")))
                << label << ": " << e.message().toStdString();
        }
    }
    // Writing also refuses a member name that climbs out of the folder.
    EXPECT_THROW(core::WriteZipAtomically(path, {{QStringLiteral("../x"), QByteArray("x")}}),
                 core::EngineError);
}
