/*
 * Merges bid XML files at the text level: each secondary file's elements are copied as raw text
 * into a TextEdits over the main file, with serial attributes shifted past the main file's and
 * amounts added into the summary, single-project and header totals. MergeBidFiles checks the
 * request and asks before overwriting, then folds each secondary file in turn into the main text.
 * After each step it builds a new RawXml over the result, so the next step sees the offsets of the
 * text already merged. Single-project merges append whole dxgc elements and their gcxmzj summary
 * rows; unit-project merges append dwgc elements and their fee rows under the main file's first
 * dxgc. Only after every file is merged is the result named, encoded like the main file and
 * written once.
 */
#include "bidfile/MergeBidFiles.h"

#include "bidfile/BidFileAmounts.h"
#include "bidfile/RawBidFile.h"
#include "bidfile/SafeFileName.h"
#include "bidfile/TextEdits.h"
#include "core/EngineError.h"
#include "core/ProgressScope.h"
#include "core/Prompter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <sys/stat.h>

namespace bidreview::bidfile {

namespace {

const QString kPlaceholderName = QStringLiteral("单项工程");

// Depth-first search below parent for the first element whose xh equals serial, checking each
// child before its own descendants; gives a null element when nothing matches, and also when
// parent is null, since a null parent has no children.
RawElement RowWithSerial(const RawXml& xml, const RawElement& parent, const QString& serial)
{
    for (const RawElement& child : xml.children(parent)) {
        if (xml.value(child, "xh") == serial)
            return child;
        if (const RawElement inner = RowWithSerial(xml, child, serial))
            return inner;
    }
    return {};
}

// The value of lowerName on the last child of parent, read as a whole number, or 0 when parent has
// no children or is null; new rows are numbered after it, so the last row is taken to carry the
// highest number.
qint64 LastSerial(const RawXml& xml, const RawElement& parent, std::string_view lowerName)
{
    const QList<RawElement> rows = xml.children(parent);
    return rows.isEmpty() ? 0 : WholeNumber(xml, rows.constLast(), lowerName);
}

void AddToTotal(const RawXml& xml, TextEdits& edits, double added)
{
    // A file without a gcms child of the root has no header total, and then nothing is changed.
    if (const RawElement header = xml.firstChild(xml.root(), "gcms"))
        edits.setAttribute(header, "gczj", PlainAmount(NumberOf(xml, header, "gczj") + added));
}

// Price information rows, renumbered after the main file's.
void AppendPrices(const RawXml& main, TextEdits& out, const RawXml& secondary)
{
    // Example: if the main file's last jgxx row has jgxxsy 12, secondary rows 1, 2 and 3 are
    // written as 13, 14 and 15. A secondary file without price rows returns here, so only then may
    // the main file lack jgxx.
    const QList<RawElement> rows = secondary.children(secondary.firstDescendant(secondary.root(), "jgxx"));
    if (rows.isEmpty())
        return;
    const RawElement prices = main.firstDescendant(main.root(), "jgxx");
    if (!prices)
        throw core::EngineError(
            QStringLiteral("主XML文件中没有价格信息(JGXX)节点，无法合并从XML文件的价格信息"));
    const qint64 base = LastSerial(main, prices, "jgxxsy");
    // Edits are set on a TextEdits of the secondary file, and each row's edited text is taken with
    // applied(row); the rows are then appended under the main jgxx in one call.
    TextEdits copy(secondary);
    QList<QByteArray> texts;
    for (const RawElement& row : rows) {
        copy.setAttribute(row, "jgxxsy", QString::number(WholeNumber(secondary, row, "jgxxsy") + base));
        texts.append(copy.applied(row));
    }
    out.append(prices, texts);
}

QByteArray AppendSingleProjects(const RawXml& main, const RawXml& secondary)
{
    TextEdits out(main);
    const RawElement root = main.root();
    // The name from the secondary file's first gcms descendant replaces kPlaceholderName in the
    // names copied below; an empty name leaves them as they are.
    const QString projectName = secondary.value(secondary.firstDescendant(secondary.root(), "gcms"), "gcmc");
    AppendPrices(main, out, secondary);

    // Summary rows and single projects share one offset, base, taken from the main summary's last
    // xh, so a single project and its summary row keep matching serials: a main summary ending at
    // xh 3 turns secondary serials 1 and 2 into 4 and 5.
    const RawElement summary = main.firstChild(root, "gcxmzj");
    if (!summary)
        throw core::EngineError(
            QStringLiteral("主XML文件中没有单项工程汇总(GCXMZJ)节点，无法按单项工程合并"));
    const qint64 base = LastSerial(main, summary, "xh");
    TextEdits copy(secondary);
    // Keyed by the secondary file's original xh, before renumbering, so the loop below can find
    // each single project's summary amount by its own unchanged serial.
    QHash<QString, double> summaryAmounts;
    QList<QByteArray> rows;
    for (const RawElement& row : secondary.children(secondary.firstChild(secondary.root(), "gcxmzj"))) {
        summaryAmounts.insert(secondary.value(row, "xh"), NumberOf(secondary, row, "je"));
        copy.setAttribute(row, "xh", QString::number(WholeNumber(secondary, row, "xh") + base));
        if (secondary.value(row, "xmmc") == kPlaceholderName && !projectName.isEmpty())
            copy.setAttribute(row, "xmmc", projectName);
        rows.append(copy.applied(row));
    }
    out.append(summary, rows);

    // The unit projects keep their numbers: the fee rows of their single project refer to them.
    double added = 0;
    QList<QByteArray> singles;
    for (const RawElement& single : secondary.children(secondary.root(), "dxgc")) {
        const QString serial = secondary.value(single, "xh");
        copy.setAttribute(single, "xh", QString::number(WholeNumber(secondary, single, "xh") + base));
        if (secondary.value(single, "dxgcmc") == kPlaceholderName && !projectName.isEmpty())
            copy.setAttribute(single, "dxgcmc", projectName);
        singles.append(copy.applied(single));
        // A single project's amount is the je of the summary row with the same original serial
        // when there is one, else OwnAmount of the element; the sum is added once to the header
        // total.
        added +=
            summaryAmounts.contains(serial) ? summaryAmounts.value(serial) : OwnAmount(secondary, single);
    }
    out.append(root, singles);
    AddToTotal(main, out, added);
    return out.applied();
}

// What UnitsOf collects from one secondary file: the renumbered dwgc texts, the dxgcf rows that
// belonged to them, and the sums that the main single project's attributes must grow by.
struct AddedUnits
{
    QList<QByteArray> units;
    QList<QByteArray> feeRows;
    double amount = 0;
    double safety = 0;
    double fees = 0;
    double equipment = 0;
};

// Numbers every unit of every single project in the secondary file one after another from serial:
// with serial 4 and single projects holding two units and one unit, the units become 5, 6 and 7,
// whatever their own numbers were. A unit's fee row is the row of its own single project's dxgcf
// with the unit's original xh, and it takes the same new number; a unit without such a row adds no
// fee row.
AddedUnits UnitsOf(const RawXml& secondary, qint64 serial)
{
    AddedUnits added;
    TextEdits copy(secondary);
    for (const RawElement& single : secondary.children(secondary.root(), "dxgc")) {
        const RawElement feeList = secondary.firstChild(single, "dxgcf");
        for (const RawElement& unit : secondary.children(single, "dwgc")) {
            const QString number = QString::number(++serial);
            const RawElement feeRow = RowWithSerial(secondary, feeList, secondary.value(unit, "xh"));
            copy.setAttribute(unit, "xh", number);
            added.units.append(copy.applied(unit));
            if (feeRow) {
                copy.setAttribute(feeRow, "xh", number);
                added.feeRows.append(copy.applied(feeRow));
            }
            // aqwmf and gf are summed only for units without gczj; AppendUnitProjects adds these
            // sums to the main single project only when that one has no gczj either.
            if (!secondary.hasAttribute(unit, "gczj")) {
                added.safety += NumberOf(secondary, unit, "aqwmf");
                added.fees += NumberOf(secondary, unit, "gf");
            }
            const double equipment = EquipmentAmount(secondary, unit);
            added.equipment += equipment;
            // A unit's amount includes its equipment amount, so added.amount grows by OwnAmount
            // plus equipment for each unit.
            added.amount += OwnAmount(secondary, unit) + equipment;
        }
    }
    return added;
}

// Writes only when the attribute exists or the addition is nonzero, so adding zero does not create
// an attribute the main file never had.
void AddToAttribute(const RawXml& xml, TextEdits& edits, const RawElement& element, std::string_view name,
                    double added)
{
    if (xml.hasAttribute(element, name) || added != 0)
        edits.setAttribute(element, name, PlainAmount(NumberOf(xml, element, name) + added));
}

// Unit projects go under the main file's single project; without one there is nothing to merge into, and
// writing the main file back unchanged would only look like a merge.
QByteArray AppendUnitProjects(const RawXml& main, const RawXml& secondary, const QString& mainFile)
{
    const RawElement root = main.root();
    const RawElement single = main.firstChild(root, "dxgc");
    if (!single)
        throw core::EngineError(
            QStringLiteral("主文件“%1”%2，无法按单位工程合并")
                .arg(QDir::toNativeSeparators(mainFile), QString::fromUtf16(kNoSingleProjectMessage)));
    // New units are numbered after the highest xh among the main single project's units, not the
    // last one; the main units' equipment is summed here for the sbf row below.
    qint64 serial = 0;
    double equipment = 0;
    for (const RawElement& unit : main.children(single, "dwgc")) {
        serial = std::max(serial, WholeNumber(main, unit, "xh"));
        equipment += EquipmentAmount(main, unit);
    }
    const AddedUnits added = UnitsOf(secondary, serial);
    TextEdits out(main);
    out.append(single, added.units);
    if (const RawElement feeList = main.firstChild(single, "dxgcf"))
        out.append(feeList, added.feeRows);
    // Only the first row of the main sbf list is set, to the equipment of all units, old and new;
    // when the main file has no sbf rows, the equipment total is not written anywhere.
    const QList<RawElement> equipmentRows = main.children(main.firstChild(single, "sbf"));
    if (!equipmentRows.isEmpty())
        out.setAttribute(equipmentRows.first(), "je", TwoDecimals(equipment + added.equipment));

    // A main single project without gczj keeps its amount in je, together with aqwmf and gf; one
    // with gczj grows only in gczj. Example: je 100 with added units of 30 and 20 becomes 150.
    const bool secondLayout = !main.hasAttribute(single, "gczj");
    const std::string_view amountName = secondLayout ? "je" : "gczj";
    const double total = NumberOf(main, single, amountName) + added.amount;
    out.setAttribute(single, amountName, PlainAmount(total));
    if (secondLayout) {
        AddToAttribute(main, out, single, "aqwmf", added.safety);
        AddToAttribute(main, out, single, "gf", added.fees);
    }
    // The summary row of this single project, whatever its position among the rows.
    const RawElement row = RowWithSerial(main, main.firstChild(root, "gcxmzj"), main.value(single, "xh"));
    // The summary row gets the same total as the single project; its aqwmf and gf are rewritten
    // from the single project's values plus the additions, and only when the row already has
    // aqwmf.
    if (row) {
        out.setAttribute(row, "je", PlainAmount(total));
        if (secondLayout && main.hasAttribute(row, "aqwmf")) {
            out.setAttribute(row, "aqwmf", PlainAmount(NumberOf(main, single, "aqwmf") + added.safety));
            out.setAttribute(row, "gf", PlainAmount(NumberOf(main, single, "gf") + added.fees));
        }
    }
    // The header total grows by the added amount; it is not recomputed from the single projects.
    AddToTotal(main, out, added.amount);
    return out.applied();
}

// Sets gcmc of the root's first gcms child to name; without one the text comes back unedited.
QByteArray Named(const RawXml& xml, const QString& name)
{
    TextEdits edits(xml);
    if (const RawElement header = xml.firstChild(xml.root(), "gcms"))
        edits.setAttribute(header, "gcmc", name);
    return edits.applied();
}

// One file under two names (a link, "./", another spelling of the folder) is still one file.
bool IsSameFile(const QString& a, const QString& b)
{
    struct stat first
    {
    };
    struct stat second
    {
    };
    // Same device and inode numbers mean one file; if either path cannot be stat'ed the answer is
    // false, so a missing secondary file passes here and fails later, when it is read.
    return ::stat(QFile::encodeName(a).constData(), &first) == 0 &&
           ::stat(QFile::encodeName(b).constData(), &second) == 0 && first.st_dev == second.st_dev &&
           first.st_ino == second.st_ino;
}

// Throws on the first secondary file that is the main file under any name, before anything is read
// or asked.
void RefuseMainAmongSecondaries(const MergeRequest& request)
{
    for (const QString& path : request.secondaryFiles)
        if (IsSameFile(request.mainFile, path))
            throw core::EngineError(
                QStringLiteral("主文件“%1”不能同时作为要合并进来的文件（“%2”是同一个文件）")
                    .arg(QDir::toNativeSeparators(request.mainFile), QDir::toNativeSeparators(path)));
}

} // namespace

QString MergeTargetPath(const QString& mainFile, const QString& name)
{
    // Example: main file d/x/main.xml, with SafeFileName(name) giving N, writes to d/x/N.xml; a
    // relative main path is made absolute.
    return QDir(QFileInfo(mainFile).absolutePath()).filePath(SafeFileName(name) + QStringLiteral(".xml"));
}

QString MergeBidFiles(const MergeRequest& request, core::Prompter& prompter)
{
    // All checks run before any question or read, in this order: the main file exists, the name
    // keeps some text after SafeFileName and trimming, and the main file is not among the
    // secondaries.
    if (!QFileInfo(request.mainFile).isFile())
        throw core::EngineError(QStringLiteral("文件") + QDir::toNativeSeparators(request.mainFile) +
                                QStringLiteral("不存在!"));
    if (SafeFileName(request.name).trimmed().isEmpty())
        throw core::EngineError(QString::fromUtf16(kMergeNameRequiredMessage));
    RefuseMainAmongSecondaries(request);
    const QString target = MergeTargetPath(request.mainFile, request.name);
    // The overwrite question is asked only when the target exists; any answer but Yes returns an
    // empty string, with nothing read or written.
    if (QFileInfo::exists(target) &&
        prompter.ask(QStringLiteral("文件“%1”已存在，是否覆盖？").arg(QDir::toNativeSeparators(target))) !=
            core::Prompter::Answer::Yes)
        return {};

    // The encoding and byte order mark read with the main file decide how the merged text is
    // written.
    RawBidFile main = ReadRawBidFile(request.mainFile);
    core::ProgressScope progress(prompter, QString::fromUtf16(kMergeCaption),
                                 int(request.secondaryFiles.size()));
    for (const QString& path : request.secondaryFiles) {
        const RawBidFile secondary = ReadRawBidFile(path);
        // Each step returns the merged text as bytes, and a new RawXml over it lets the next
        // secondary file merge into the text that already holds the previous ones; an error in any
        // file stops the loop before anything is written.
        main.xml = RawXml(request.by == BidFilePart::SingleProject
                              ? AppendSingleProjects(main.xml, secondary.xml)
                              : AppendUnitProjects(main.xml, secondary.xml, request.mainFile));
        progress.step();
    }
    // The only write: the project is named, and the text is encoded like the main file, which
    // raises when a merged character has no code there, and then written whole.
    SaveFileWhole(target, EncodeLike(main, Named(main.xml, request.name)));
    return target;
}

} // namespace bidreview::bidfile
