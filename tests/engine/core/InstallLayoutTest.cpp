/*
 * Checks how InstallLayout classifies an executable's folder. A bin folder with share/bidreview
 * beside it under the same parent counts as installed: data and guide come from that share folder,
 * and the home goes under the user's generic data location. Any other folder is a build tree, with
 * no data folder and the executable's folder as its home.
 */
#include "core/InstallLayout.h"

#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using bidreview::core::InstallLayout;
using namespace Qt::StringLiterals;

namespace {

// mkpath also creates missing parents. A failure is recorded without stopping the test, and the
// returned path lies under the temporary root.
QString MakeFolder(const QTemporaryDir& dir, const QString& relative)
{
    const QString path = dir.filePath(relative);
    EXPECT_TRUE(QDir().mkpath(path));
    return path;
}

} // namespace

TEST(InstallLayout, AnExecutableInBinBesideShareIsInstalledWhereverTheTreeLies)
{
    QTemporaryDir root; // as "dpkg-deb -x" leaves a package: anywhere, not only under /usr
    const QString bin = MakeFolder(root, u"usr/bin"_s);
    const QString guide = MakeFolder(root, u"usr/share/bidreview/guide"_s);
    const InstallLayout layout(bin);
    EXPECT_TRUE(layout.installed());
    EXPECT_EQ(layout.dataFolder(), root.filePath(u"usr/share/bidreview"_s));
    EXPECT_EQ(layout.guideFolder(), guide);
    EXPECT_EQ(layout.defaultHome(),
              QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + u"/BidReview"_s);
}

TEST(InstallLayout, ABuildTreeKeepsItsHomeBesideTheExecutable)
{
    QTemporaryDir root;
    for (const QString& folder : {u"build/src/app"_s, u"bin"_s}) { // a "bin" without share/ beside it
        const QString program = MakeFolder(root, folder);
        const InstallLayout layout(program);
        EXPECT_FALSE(layout.installed()) << folder.toStdString();
        EXPECT_TRUE(layout.dataFolder().isEmpty());
        EXPECT_EQ(layout.defaultHome(), program);
    }
}

TEST(InstallLayout, ABuildTreeShowsTheGuideOfTheSources)
{
    // current() derives the layout from the running test binary, which sits in a build tree, so
    // the guide folder must come from the sources and hold more than three Markdown files.
    const QString guide = InstallLayout::current().guideFolder();
    ASSERT_FALSE(guide.isEmpty());
    EXPECT_TRUE(QDir(guide).entryList({u"*.md"_s}).size() > 3) << guide.toStdString();
}
