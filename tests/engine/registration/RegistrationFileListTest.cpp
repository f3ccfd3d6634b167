/*
 * Tests BidderFileList, which holds bidders and their files and is saved as XML. It checks a round
 * trip through save and load, the exact attributes written, reading that ignores case and unknown
 * elements, and how import ticks spread between a bidder and its files.
 */
#include "bidfile/BidFileError.h"
#include "registration/BidderFileList.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace bidreview::bidfile;
using namespace bidreview::core;
using namespace bidreview::registration;

namespace {

BidderFileList SampleList()
{
    BidderFileList list;
    BidderEntry first{QStringLiteral("甲建筑公司"), true, true, {}};
    first.files.append(
        {QStringLiteral("D:\\xml\\甲建筑公司\\教学楼(投标报价).xml"), QStringLiteral("教学楼"), 12, true});
    // This file has &, quotes and a space in its path, an empty project name and dyid 0, to test
    // escaping and empty values.
    first.files.append({QStringLiteral("D:\\xml\\甲建筑公司\\附属 & \"其它\".xml"), QString(), 0, false});
    BidderEntry second{QStringLiteral("乙建设集团"), false, false, {}};
    second.files.append({QStringLiteral("/data/乙/实验楼.xml"), QStringLiteral("实验楼"), 13, false});
    list.bidders() << first << second;
    return list;
}

} // namespace

TEST(RegistrationFileList, SavedAndOpenedAgainGivesTheSameList)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("投标人文件.xml"));
    const BidderFileList list = SampleList();

    list.save(path);
    const BidderFileList reread = BidderFileList::load(path);

    EXPECT_EQ(reread, list);
}

TEST(RegistrationFileList, WritesNoDeclarationAndBooleansAsMinusOneAndZero)
{
    const QString xml = QString::fromUtf8(SampleList().toXml());
    EXPECT_TRUE(xml.startsWith(QStringLiteral("<list>"))) << xml.toStdString();
    EXPECT_TRUE(xml.contains(QStringLiteral("<tbr tbrmc=\"甲建筑公司\" isimport=\"-1\" isexpanded=\"-1\">")));
    EXPECT_TRUE(xml.contains(QStringLiteral("zbrfilename=\"教学楼\" dyid=\"12\" isimport=\"-1\"")));
    // Per the expected text, dyid 0 is written as an empty attribute and false is written as 0.
    EXPECT_TRUE(xml.contains(QStringLiteral("zbrfilename=\"\" dyid=\"\" isimport=\"0\"")));
}

TEST(RegistrationFileList, ReadsNamesInAnyCaseAndPassesOverOtherElements)
{
    // The XML uses upper- and mixed-case names, unknown <note/> and <other> elements, and a GB2312
    // declaration; the name bytes are expected to read as the bidder name checked below.
    const QByteArray xml =
        "<?xml version=\"1.0\" encoding=\"GB2312\"?>"
        "<LIST><TBR TBRMC=\"\xbc\xd7\" ISIMPORT=\"True\" ISEXPANDED=\"0\">"
        "<note/><TbrFile TBRFILENAME=\"a.xml\" ZBRFILENAME=\"x\" DYID=\"7\" ISIMPORT=\"-1\"/></TBR>"
        "<other tbrmc=\"ignored\"/></LIST>";
    const BidderFileList list = BidderFileList::fromXml(xml);
    ASSERT_EQ(list.bidders().size(), 1);
    EXPECT_EQ(list.bidders()[0].tbrmc, QStringLiteral("甲"));
    // "True" is read as a set boolean, just as -1 is.
    EXPECT_TRUE(list.bidders()[0].isImport);
    ASSERT_EQ(list.bidders()[0].files.size(), 1);
    EXPECT_EQ(list.bidders()[0].files[0].dyid, 7);
    EXPECT_TRUE(list.bidders()[0].files[0].isImport);
    // Truncated XML is reported by throwing BidFileError.
    EXPECT_THROW(BidderFileList::fromXml("<list><tbr"), BidFileError);
}

TEST(RegistrationFileList, TicksFollowBetweenBidderAndFiles)
{
    BidderFileList list = SampleList();
    // Unticking a bidder unticks every one of its files.
    list.setBidderImport(0, false);
    EXPECT_FALSE(list.bidders()[0].files[0].isImport);
    EXPECT_FALSE(list.bidders()[0].files[1].isImport);

    // Ticking a file also ticks its bidder, but unticking it again leaves the bidder ticked.
    list.setFileImport(1, 0, true);
    EXPECT_TRUE(list.bidders()[1].isImport);

    list.setFileImport(1, 0, false);
    EXPECT_TRUE(list.bidders()[1].isImport) << "unticking a file changes only the file";
}
