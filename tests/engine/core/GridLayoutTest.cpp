/*
 * Tests the reading and writing of grid-layout XML through GridLayoutFile, loading and saving a
 * screen's grids in a file on disk with LoadGridLayouts and SaveGridLayouts, and the built-in
 * layouts written into a fresh home folder. Read-only tests parse the fixtures under
 * BIDREVIEW_TEST_DATA/grid directly. Tests that save copy a fixture into a temporary folder first.
 * The tests check which values survive a round trip: layouts, unknown elements, the text encoding
 * and the two bool spellings (flags and words). They also check that failed loads or saves leave
 * the file as it was.
 */
#include "core/GridLayoutDefaults.h"
#include "core/GridLayoutError.h"
#include "core/GridLayoutFile.h"
#include "core/GridLayoutStore.h"
#include "core/GridLayoutXml.h"
#include "core/HomeFolder.h"
#include "store/HomeSetup.h"

#include <QDirIterator>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace bidreview::core;

namespace {

QString Fixture(const char* name)
{
    // BIDREVIEW_TEST_DATA is a compile-time string literal, so it joins with "/grid/" into one
    // literal.
    return QStringLiteral(BIDREVIEW_TEST_DATA "/grid/") + QString::fromLatin1(name);
}

// The copy is always named GridInfo.xml inside dir, so a second call in the same folder replaces
// the first copy.
QString CopyFixture(const QTemporaryDir& dir, const char* name)
{
    const QString target = dir.filePath(QStringLiteral("GridInfo.xml"));
    // QFile::copy does not overwrite an existing target, so the old copy has to go first.
    QFile::remove(target);
    QFile::copy(Fixture(name), target);
    // The copy is made owner-writable so that SaveGridLayouts can replace it whatever permissions
    // the fixture has.
    QFile(target).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return target;
}

QByteArray ReadBytes(const QString& path)
{
    QFile file(path);
    // An unopenable file gives an empty array, so a missing file compares unequal to any expected
    // content rather than throwing.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// xmlAttrName and ColID both get field; all other members keep the GridColumn defaults, which the
// round-trip comparison relies on.
GridColumn Column(const QString& caption, const QString& field, int decimals, bool sum)
{
    GridColumn c;
    c.Caption = caption;
    c.xmlAttrName = field;
    c.ColID = field;
    c.Decimal = decimals;
    c.IsSum = sum;
    return c;
}

} // namespace

TEST(GridLayoutFile, ReadsEveryElementInItsFileForm)
{
    GridLayoutFile file = GridLayoutFile::read(Fixture("two-grids.xml"));
    // The lower-case grid name is looked up in the fixture; each of the three columns exercises
    // different elements: a read-only key, a summed amount and a check-box column.
    const GridLayout layout = file.layout(QStringLiteral("asgfbfx"));
    ASSERT_EQ(layout.columns.size(), 3u);
    const GridColumn& key = layout.columns[0];
    EXPECT_FALSE(key.CanEdit);
    EXPECT_EQ(key.ColWidth, 40);
    EXPECT_EQ(key.Caption, QStringLiteral("序号"));
    EXPECT_EQ(key.xmlAttrName, QStringLiteral("QDID"));
    EXPECT_EQ(key.Alignment, ColumnAlignment::Center);
    EXPECT_EQ(key.Decimal, -1);
    const GridColumn& amount = layout.columns[1];
    EXPECT_TRUE(amount.CanEdit);
    EXPECT_TRUE(amount.Showed);
    EXPECT_TRUE(amount.IsSum);
    EXPECT_EQ(amount.Decimal, 2);
    EXPECT_EQ(amount.Caption, QStringLiteral("合价(元)"));
    const GridColumn& tick = layout.columns[2];
    EXPECT_FALSE(tick.CanEdit);
    EXPECT_FALSE(tick.Showed);
    EXPECT_FALSE(tick.IsSum);
    EXPECT_EQ(tick.EditorType, ColumnEditor::Check);
}

// A column that gives only width and caption must equal a default GridColumn with those two set,
// so every absent element leaves its default untouched.
TEST(GridLayoutFile, MissingOptionalElementsKeepTheDefaults)
{
    GridLayoutFile file = GridLayoutFile::read(Fixture("two-grids.xml"));
    const GridLayout layout = file.layout(QStringLiteral("asgYSXMTZ"));
    ASSERT_EQ(layout.columns.size(), 1u);
    GridColumn expected;
    expected.ColWidth = 30;
    expected.Caption = QStringLiteral("序");
    EXPECT_EQ(layout.columns[0], expected);
}

// layout() is not a pure query: asking for an unknown grid adds an empty entry, so contains turns
// true afterwards.
TEST(GridLayoutFile, UnknownGridGetsAnEmptyElement)
{
    GridLayoutFile file = GridLayoutFile::read(Fixture("two-grids.xml"));
    EXPECT_FALSE(file.contains(QStringLiteral("asgNew")));
    EXPECT_TRUE(file.layout(QStringLiteral("asgNew")).columns.empty());
    EXPECT_TRUE(file.contains(QStringLiteral("asgNew")));
}

TEST(GridLayoutFile, RoundTripKeepsLayoutsAndUnknownContent)
{
    GridLayoutFile file = GridLayoutFile::read(Fixture("two-grids.xml"));
    GridLayout changed{QStringLiteral("asgFBFX"),
                       {Column(QStringLiteral("序号"), QStringLiteral("QDID"), -1, false),
                        Column(QStringLiteral("金额"), QStringLiteral("JE"), 2, true)}};
    changed.columns[0].CanEdit = false;
    changed.columns[1].Showed = false;
    changed.columns[1].EditorType = ColumnEditor::Memo;
    file.setLayout(changed);

    // True flags are written as -1 and false ones as 0, while IsSum is written as a word. The
    // Layouts and Note elements, which the reader does not model, are carried through unchanged.
    const QByteArray bytes = file.toBytes();
    EXPECT_TRUE(bytes.contains("<CanEdit>0</CanEdit>"));
    EXPECT_TRUE(bytes.contains("<Showed>-1</Showed>"));
    EXPECT_TRUE(bytes.contains("<IsSum>True</IsSum>"));
    EXPECT_TRUE(bytes.contains("<Layouts>"));
    EXPECT_TRUE(bytes.contains("<Note>kept as it is</Note>"));

    // Parsing the written bytes must give back the changed layout and the untouched second grid,
    // proving that setLayout replaced only one grid.
    GridLayoutFile again = GridLayoutFile::parse(bytes);
    EXPECT_EQ(again.layout(QStringLiteral("asgFBFX")), changed);
    EXPECT_EQ(again.layout(QStringLiteral("asgYSXMTZ")).columns.size(), 1u);
    EXPECT_EQ(again.gridNames().size(), 3);
}

TEST(GridLayoutFile, ReadsGbkDeclaredAsGb2312)
{
    // The fixture declares GB2312 but holds characters outside it, so reading must fall back to
    // the wider code page to get the second caption.
    GridLayoutFile file = GridLayoutFile::read(Fixture("gbk-declared.xml"));
    const GridLayout layout = file.layout(QStringLiteral("asgTBR"));
    ASSERT_EQ(layout.columns.size(), 2u);
    EXPECT_EQ(layout.columns[0].Caption, QStringLiteral("序号"));
    EXPECT_EQ(layout.columns[1].Caption, QStringLiteral("投标人名称（喆镕）"));
    EXPECT_EQ(layout.columns[1].ColID, QStringLiteral("名称"));

    // Written back as UTF-8, and it must say so.
    const QByteArray bytes = file.toBytes();
    EXPECT_TRUE(bytes.contains("encoding=\"UTF-8\""));
    EXPECT_FALSE(bytes.contains("GB2312"));
    // Parsing the UTF-8 output again gives the same layout, so nothing is lost in re-encoding.
    EXPECT_EQ(GridLayoutFile::parse(bytes).layout(QStringLiteral("asgTBR")), layout);
}

TEST(GridLayoutFile, UndeclaredTextInTheChineseCodePageIsRead)
{
    const QByteArray gbk = QByteArray("<GridInfo><Grid GridName=\"g\"><Col><Caption>") +
                           QByteArray("\xBD\xF0\xB6\xEE") // 金额
                           + "</Caption></Col></Grid></GridInfo>";
    // With no declaration and no byte-order mark, the bytes are decoded in the Chinese code page
    // rather than as UTF-8.
    EXPECT_EQ(GridLayoutFile::parse(gbk).layout(QStringLiteral("g")).columns.at(0).Caption,
              QStringLiteral("金额"));
    const QByteArray utf8WithMark =
        QByteArray("\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?><GridInfo><Grid "
                   "GridName=\"g\"><Col><Caption>") +
        QStringLiteral("合价").toUtf8() + "</Caption></Col></Grid></GridInfo>";
    // A byte-order mark together with a UTF-8 declaration is read as UTF-8.
    EXPECT_EQ(GridLayoutFile::parse(utf8WithMark).layout(QStringLiteral("g")).columns.at(0).Caption,
              QStringLiteral("合价"));
    // Unclosed XML raises GridLayoutError instead of yielding a partial file.
    EXPECT_THROW(GridLayoutFile::parse("<GridInfo><Grid>"), GridLayoutError);
}

// IsSum accepts only true/false words and their one-letter forms, in any case. Numbers, which the
// flag elements accept, and empty text both throw InvalidValue with this fixed message.
TEST(GridLayoutFile, BoolWordsOfIsSum)
{
    struct Case
    {
        const char* text;
        bool value;
    };
    for (const Case& c : {Case{"True", true}, Case{"yes", true}, Case{"t", true}, Case{"False", false},
                          Case{"No", false}, Case{"f", false}})
        EXPECT_EQ(ReadWordBool(QString::fromLatin1(c.text)), c.value) << c.text;
    for (const char* text : {"-1", "0", "", "Maybe"}) {
        try {
            ReadWordBool(QString::fromLatin1(text));
            ADD_FAILURE() << "accepted " << text;
        } catch (const GridLayoutError& e) {
            EXPECT_EQ(e.kind(), GridLayoutError::Kind::InvalidValue);
            EXPECT_EQ(e.message(), QStringLiteral("Cannot convert value to bool"));
        }
    }
}

TEST(GridLayoutFile, FlagFormsOfCanEditAndShowed)
{
    struct Case
    {
        const char* text;
        bool value;
    };
    for (const Case& c : {Case{"-1", true}, Case{"1", true}, Case{"7", true}, Case{"True", true},
                          Case{"true", true}, Case{"0", false}, Case{"False", false}})
        EXPECT_EQ(ReadFlagText(QString::fromLatin1(c.text), !c.value), c.value) << c.text;
}

// One bad grid among the requested ones fails the whole load. Loading only asgOK from the same
// file succeeds, so a grid is only converted when it is asked for.
TEST(GridLayoutStore, IsSumThatIsNoBoolFailsTheWholeScreen)
{
    const QStringList names{QStringLiteral("asgOK"), QStringLiteral("asgBad")};
    try {
        LoadGridLayouts(Fixture("bad-issum.xml"), names);
        FAIL() << "loaded";
    } catch (const GridLayoutError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Cannot convert value to bool"));
    }
    EXPECT_EQ(LoadGridLayouts(Fixture("bad-issum.xml"), {QStringLiteral("asgOK")}).at(0).columns.size(), 1u);
}

// The save reports false and the test checks that no file appears, so a save never creates the
// layout file.
TEST(GridLayoutStore, MissingFileFailsToLoadAndIsNotCreatedOnSave)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("GridInfo.xml"));
    EXPECT_THROW(LoadGridLayouts(path, {QStringLiteral("a")}), GridLayoutError);
    EXPECT_FALSE(SaveGridLayouts(path, {GridLayout{QStringLiteral("a"), {GridColumn{}}}}));
    EXPECT_FALSE(QFile::exists(path));
}

// The saved grid replaces only its own entry: asgFBFX keeps its three columns and the Note element
// stays in the file.
TEST(GridLayoutStore, SaveReplacesOnlyTheScreensGrids)
{
    QTemporaryDir dir;
    const QString path = CopyFixture(dir, "two-grids.xml");
    GridLayout features = LoadGridLayouts(path, {QStringLiteral("asgYSXMTZ")}).at(0);
    features.columns.at(0).ColWidth = 77;
    features.columns.push_back(Column(QStringLiteral("特征"), QStringLiteral("TZ"), -1, false));
    ASSERT_TRUE(SaveGridLayouts(path, {features}));

    // A second screen with a grid of the same name sees the change.
    const auto reread = LoadGridLayouts(path, {QStringLiteral("asgYSXMTZ"), QStringLiteral("asgFBFX")});
    EXPECT_EQ(reread.at(0).columns, features.columns);
    EXPECT_EQ(reread.at(1).columns.size(), 3u);
    EXPECT_TRUE(ReadBytes(path).contains("<Note>kept as it is</Note>"));
}

// The file is truncated XML; the save must fail and leave its bytes exactly as written.
TEST(GridLayoutStore, UnreadableFileIsNotOverwritten)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("GridInfo.xml"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<GridInfo><Grid GridName=\"x\">");
    file.close();
    EXPECT_FALSE(SaveGridLayouts(path, {GridLayout{QStringLiteral("x"), {GridColumn{}}}}));
    EXPECT_EQ(ReadBytes(path), QByteArray("<GridInfo><Grid GridName=\"x\">"));
}

// InitializeHome writes the built-in layouts to home.gridLayoutPath(), which this test then loads.
TEST(GridLayoutDefaults, FreshHomeGetsTheBuiltInLayouts)
{
    QTemporaryDir dir;
    const HomeFolder home(dir.path());
    bidreview::store::InitializeHome(home);
    const auto layouts =
        LoadGridLayouts(home.gridLayoutPath(), {QStringLiteral("asgGC"), QStringLiteral("Adv_User")});
    ASSERT_GE(layouts.at(0).columns.size(), 3u);
    EXPECT_EQ(layouts.at(0).columns.at(0).xmlAttrName, QStringLiteral("GCID"));
    EXPECT_EQ(layouts.at(0).columns.at(2).Caption, QStringLiteral("工程名称"));
    EXPECT_EQ(layouts.at(1).columns.at(0).xmlAttrName, QStringLiteral("USERID"));
}

// The user's grid is written under "ASGGC" and loaded as "asgGC", so the store matches grid names
// without regard to case. Existing grids keep their columns and only missing ones such as Adv_User
// are added.
TEST(GridLayoutDefaults, ExistingFileKeepsTheUsersLayoutsAndGainsMissingGrids)
{
    QTemporaryDir dir;
    const HomeFolder home(dir.path());
    const GridLayout mine{QStringLiteral("ASGGC"),
                          {Column(QStringLiteral("我的"), QStringLiteral("GCID"), -1, false)}};
    GridLayoutFile file;
    file.setLayout(mine);
    ASSERT_TRUE(file.write(home.gridLayoutPath()));

    ASSERT_TRUE(WriteDefaultGridLayouts(home));
    const auto layouts =
        LoadGridLayouts(home.gridLayoutPath(), {QStringLiteral("asgGC"), QStringLiteral("Adv_User")});
    EXPECT_EQ(layouts.at(0).columns, mine.columns);
    EXPECT_EQ(layouts.at(1).columns.size(), 3u);
}

// Each screen brings its own file of default layouts; a fresh home must hold every grid of them,
// with columns, so no screen opens with an empty grid.
TEST(GridLayoutDefaults, EveryScreenFileIsPartOfTheBuiltInLayouts)
{
    QTemporaryDir dir;
    const HomeFolder home(dir.path());
    bidreview::store::InitializeHome(home);
    GridLayoutFile written = GridLayoutFile::read(home.gridLayoutPath());
    QSet<QString> seen; // a name in two files would leave one screen with the other's columns
    // QDirIterator without flags does not descend, so only the .xml files directly in the resource
    // folder are checked.
    for (QDirIterator it(QStringLiteral(":/engine/defaults/grids"), {QStringLiteral("*.xml")});
         it.hasNext();) {
        QFile resource(it.next());
        ASSERT_TRUE(resource.open(QIODevice::ReadOnly));
        GridLayoutFile screen = GridLayoutFile::parse(resource.readAll());
        for (const QString& name : screen.gridNames()) {
            SCOPED_TRACE(name.toStdString());
            // Names are compared in lower case, so two files that differ only in the case of a
            // grid name also count as a clash.
            EXPECT_FALSE(seen.contains(name.toLower()));
            seen.insert(name.toLower());
            ASSERT_TRUE(written.contains(name));
            EXPECT_FALSE(written.layout(name).columns.empty());
        }
    }
}
