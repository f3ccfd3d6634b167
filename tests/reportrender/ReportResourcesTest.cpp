/*
 * Checks which image files a report may read. ResourcePathInside resolves a URL against a report
 * folder and returns a path only for an existing file inside that folder. LayOutReport uses it to
 * embed pictures and to list the ones it refused. The fixture builds a folder holding an image,
 * with one file just outside it and a link inside that points out.
 */
#include "ReportTestSupport.h"
#include "reportrender/ReportBuilder.h"
#include "reportrender/ReportTextDocument.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace bidreview::reportrender {

namespace {

// A home's report/ folder with a picture in it, and a secret file beside the folder.
class ReportResourcesTest : public testing::Test
{
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(QDir(m_dir.path()).mkpath(u"home/report/images"_s));
        m_folder = m_dir.filePath(u"home/report"_s);
        QImage logo(40, 20, QImage::Format_RGB32);
        logo.fill(Qt::red);
        ASSERT_TRUE(logo.save(m_folder + u"/images/logo.png"_s));
        ASSERT_TRUE(logo.save(m_dir.filePath(u"home/secret.png"_s)));
        // The link sits inside the folder but its target lies outside, so comparing paths alone
        // would accept it.
        ASSERT_TRUE(QFile::link(m_dir.filePath(u"home/secret.png"_s), m_folder + u"/link.png"_s));
    }

    QTemporaryDir m_dir;
    QString m_folder;
};

} // namespace

TEST_F(ReportResourcesTest, OnlyFilesInsideTheReportFolderAreRead)
{
    const struct
    {
        QString name;
        bool read;
    } cases[] = {
        {u"images/logo.png"_s, true},
        {u"./images/../images/logo.png"_s, true},
        {QUrl::fromLocalFile(m_folder + u"/images/logo.png"_s).toString(), true},
        {u"../secret.png"_s, false},
        {u"images/../../secret.png"_s, false},
        {m_dir.filePath(u"home/secret.png"_s), false},
        {u"/etc/passwd"_s, false},
        {u"link.png"_s, false}, // a link out of the folder
        {u"images"_s, false},
        {u"missing.png"_s, false},
        {u"http://example.invalid/logo.png"_s, false},
    };
    // A non-empty path means the file would be read.
    for (const auto& resource : cases)
        EXPECT_EQ(!ResourcePathInside(m_folder, QUrl(resource.name)).isEmpty(), resource.read)
            << resource.name.toStdString();
    EXPECT_TRUE(ResourcePathInside({}, QUrl(u"images/logo.png"_s)).isEmpty()) << "no folder, no file";
}

TEST_F(ReportResourcesTest, AReportEmbedsItsOwnPicturesAndListsTheRefusedOnes)
{
    const QString pictures = u"<p><img src=\"images/logo.png\"><img src=\"../secret.png\"></p>"_s;
    const auto document =
        LayOutReport(test::BillItemsTemplate(pictures), test::BillItems(3), u"明细"_s, nullptr, m_folder);
    // Only the path that leaves the folder is refused; the other picture is loaded as an image
    // resource of the first piece.
    EXPECT_EQ(document->refusedResources(), QStringList{u"../secret.png"_s});
    const QTextDocument& first = *document->pieces().front().document;
    EXPECT_TRUE(first.resource(QTextDocument::ImageResource, QUrl(u"images/logo.png"_s)).isValid());
    EXPECT_FALSE(first.resource(QTextDocument::ImageResource, QUrl(u"../secret.png"_s)).isValid());

    const auto nowhere = LayOutReport(test::BillItemsTemplate(pictures), test::BillItems(3), u"明细"_s);
    // With no folder given, both pictures are refused, just as ResourcePathInside returns nothing
    // for an empty folder.
    EXPECT_EQ(nowhere->refusedResources().size(), 2) << "without a folder nothing is read";
}

} // namespace bidreview::reportrender
