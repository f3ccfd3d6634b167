#include "ImportFixture.h"
#include "ParamNames.h"

#include "bidfile/BidFileImport.h"

#include <QDir>
#include <QFile>
#include <chrono>
#include <functional>
#include <future>
#include <gtest/gtest.h>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

using namespace bidreview;
using namespace bidreview::importtest;

namespace {

// The largest bid file the import reads.
constexpr qint64 kOneGiB = qint64(1) << 30;

struct SourceCase
{
    const char* label;
    // Makes the source in the folder and returns its path.
    std::function<QString(const QString& folder)> make;
    // What the reason of the refusal says about it.
    const char* reason;
};
BIDREVIEW_PRINT_CASE_LABEL(SourceCase);

QString Folder(const QString& folder)
{
    const QString path = folder + QStringLiteral("/投标.xml");
    QDir().mkdir(path);
    return path;
}

#ifdef Q_OS_UNIX
QString Fifo(const QString& folder)
{
    const QString path = folder + QStringLiteral("/投标管道.xml");
    EXPECT_EQ(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    return path;
}

QString Device(const QString&)
{
    return QStringLiteral("/dev/null");
}
#endif

// Sparse, so the test costs no disk: the size alone must refuse it.
QString AboveTheLimit(const QString& folder)
{
    const QString path = folder + QStringLiteral("/超大.xml");
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    EXPECT_TRUE(file.resize(kOneGiB + 1));
    return path;
}

class BidFileSourceTest : public ::testing::TestWithParam<SourceCase>, public ImportFixture
{
  protected:
    // Imports on another thread, so that a source that blocks its reader fails the test instead of
    // hanging it; a reader blocked on a FIFO is then let go by a writer that closes at once.
    qint64 importWithin(const QString& path, std::chrono::seconds limit)
    {
        auto result = std::async(std::launch::async, [&] { return import(path); });
        if (result.wait_for(limit) == std::future_status::ready)
            return result.get();
        QFile writer(path);
        if (writer.open(QIODevice::WriteOnly | QIODevice::Append))
            writer.close();
        ADD_FAILURE() << "the import was still reading after " << limit.count() << " s";
        return result.get();
    }
};

} // namespace

// Only a regular file of a sensible size is read: a FIFO would block the import and /dev/zero never
// ends. The user gets the import's one message; the reason names what was wrong.
TEST_P(BidFileSourceTest, IsRefusedAtOnceWithAClearReason)
{
    const QString before = dump();
    const QString path = GetParam().make(folder());

    EXPECT_EQ(importWithin(path, std::chrono::seconds(10)), -1);

    EXPECT_TRUE(lastFailure().contains(QString::fromUtf8(GetParam().reason))) << lastFailure().toStdString();
    EXPECT_TRUE(lastFailure().contains(QDir::toNativeSeparators(path))) << lastFailure().toStdString();
    EXPECT_EQ(prompter().messages(), QStringList{QString::fromUtf16(bidfile::kImportFailedMessage)});
    EXPECT_EQ(dump(), before);
}

INSTANTIATE_TEST_SUITE_P(BidFileSources, BidFileSourceTest,
                         ::testing::Values(SourceCase{"folder", Folder, "不是普通文件"},
#ifdef Q_OS_UNIX
                                           SourceCase{"FIFO", Fifo, "不是普通文件"},
                                           SourceCase{"device", Device, "不是普通文件"},
#endif
                                           SourceCase{"above one GiB", AboveTheLimit, "1073741825 字节"}),
                         bidreview::test::NameFromLabel());
