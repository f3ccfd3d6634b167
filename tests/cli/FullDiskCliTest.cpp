#include "CliProcessSupport.h"
#include "CliTestSupport.h"
#include "ParamNames.h"
#include "core/AtomicFile.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <functional>

using namespace Qt::Literals::StringLiterals;

namespace clitest {

namespace {

// One command that writes a file: its arguments, given the project, the folder written into and a
// file there that already holds a user's data.
struct WriterCase
{
    const char* label;
    std::function<QStringList(const QString& gcid, const QString& folder, const QString& existing)> args;
    // The existing file's name in the folder; empty when the command names its own files.
    QString existing = {};
    // The first file to put into the folder before the command runs (a source the command reads).
    const char* fixture = nullptr;
};
BIDREVIEW_PRINT_CASE_LABEL(WriterCase);

// The regular files of a folder with their bytes: what a failed write must leave exactly as it was.
QMap<QString, QByteArray> Snapshot(const QString& folder)
{
    QMap<QString, QByteArray> files;
    for (const QFileInfo& info : QDir(folder).entryInfoList(QDir::Files | QDir::Hidden)) {
        QFile file(info.filePath());
        if (file.open(QIODevice::ReadOnly))
            files.insert(info.fileName(), file.readAll());
    }
    return files;
}

QString Fixture(const char* name)
{
    return QStringLiteral(BIDREVIEW_TEST_DATA "/bidfile/split/") + QString::fromUtf8(name);
}

class FullDiskCli : public DemoProjectCli, public ::testing::WithParamInterface<WriterCase>
{
  protected:
    QTemporaryDir m_out;
};

// Reports and the similarity table are laid out with fonts, so every command runs as its own process,
// as a user's script runs it; the simulated full disk reaches it through the environment.
TEST_P(FullDiskCli, FailsWithTheFileNamedAndLeavesTheFolderAsItWas)
{
    const WriterCase& c = GetParam();
    const QString folder = c.existing == u"系统设置.ini"_s ? m_home.path() : m_out.path();
    const QString existing = QDir(folder).filePath(c.existing);
    if (!c.existing.isEmpty() && c.existing != u"系统设置.ini"_s) {
        if (c.fixture) {
            ASSERT_TRUE(QFile::copy(Fixture(c.fixture), existing));
        } else {
            QFile file(existing);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("a user's earlier file\n");
        }
    }
    if (c.existing.isEmpty() && c.fixture) {
        ASSERT_TRUE(QFile::copy(Fixture(c.fixture), QDir(folder).filePath(u"source.xml"_s)));
    }
    if (c.existing == u"系统设置.ini"_s) {
        ASSERT_EQ(run({u"settings"_s, u"set"_s, u"Sample"_s, u"Key"_s, u"before"_s}).code, 0);
    }
    const QStringList args = c.args(gcid, folder, existing);
    const QMap<QString, QByteArray> before = Snapshot(folder);

    CliResult result;
    {
        bidreview::core::SimulatedFullDisk full;
        CliProcess process(m_home.path(), args);
        result = process.finish();
    }
    EXPECT_EQ(result.code, 1) << result.out.toStdString() << result.err.toStdString();
    EXPECT_TRUE(result.err.contains(u"磁盘空间不足或无法写入"_s)) << result.err.toStdString();
    EXPECT_TRUE(result.err.contains(u"详细信息"_s)) << result.err.toStdString();
    EXPECT_EQ(Snapshot(folder), before) << "a file changed, or a temporary was left behind";
}

const WriterCase kWriters[] = {
    {"settings set",
     [](auto, auto, auto) {
         return QStringList{u"settings"_s, u"set"_s, u"Sample"_s, u"Key"_s, u"after"_s};
     },
     u"系统设置.ini"_s},
    {"merge overwrite",
     [](auto, const QString& folder, const QString& existing) {
         const QString secondary = QDir(folder).filePath(u"second.xml"_s);
         QFile::copy(Fixture("second_layout.xml"), secondary);
         return QStringList{u"merge"_s, u"--overwrite"_s, existing, secondary};
     },
     u"main.xml"_s, "two_singles.xml"},
    {"split",
     [](auto, const QString& folder, auto) {
         return QStringList{u"split"_s, u"--by"_s, u"unit"_s, QDir(folder).filePath(u"source.xml"_s)};
     },
     QString(), "two_singles.xml"},
    {"report pdf",
     [](const QString& gcid, const QString& folder, auto) {
         return QStringList{u"report"_s, gcid, u"1"_s, u"--pdf"_s, folder};
     }},
    {"report xlsx",
     [](const QString& gcid, const QString& folder, auto) {
         return QStringList{u"report"_s, gcid, u"1"_s, u"--xlsx"_s, folder};
     }},
    {"report html",
     [](const QString& gcid, const QString& folder, auto) {
         return QStringList{u"report"_s, gcid, u"1"_s, u"--html"_s, folder};
     }},
    {"compare xlsx",
     [](const QString& gcid, auto, const QString& existing) {
         return QStringList{u"compare"_s, gcid, u"--xlsx"_s, existing};
     },
     u"对比.xlsx"_s},
    {"similarity xlsx",
     [](const QString& gcid, auto, const QString& existing) {
         return QStringList{u"similarity"_s, gcid, u"--xlsx"_s, existing};
     },
     u"雷同.xlsx"_s},
    {"similarity pdf",
     [](const QString& gcid, auto, const QString& existing) {
         return QStringList{u"similarity"_s, gcid, u"--pdf"_s, existing};
     },
     u"雷同.pdf"_s},
    {"bidder file list",
     [](const QString& gcid, auto, const QString& existing) {
         return QStringList{u"bidder"_s, u"list-files"_s, gcid, u"--save"_s, existing};
     },
     u"文件清单.xml"_s},
};

INSTANTIATE_TEST_SUITE_P(EveryWriter, FullDiskCli, ::testing::ValuesIn(kWriters),
                         bidreview::test::NameFromLabel{});

} // namespace

} // namespace clitest
