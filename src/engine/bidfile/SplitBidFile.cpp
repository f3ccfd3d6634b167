/*
 * Splits a bid file into one file per single project or per unit project by planning text edits on
 * the raw source and writing each edited copy beside it. SplitBidFile reads the source once.
 * SplitParts walks the root's children and, for each "dxgc", builds SingleProjectFile or one
 * UnitProjectFile per "dwgc" child. Each part gets its own TextEdits over the same unchanged
 * RawXml, so positions found in the text stay valid for every part. One OutputNames lives through
 * the run: it picks each path and records each file written, so later choices avoid them and a
 * failure can list them.
 */
#include "bidfile/SplitBidFile.h"

#include "bidfile/BidFileAmounts.h"
#include "bidfile/RawBidFile.h"
#include "bidfile/SafeFileName.h"
#include "bidfile/TextEdits.h"
#include "core/EngineError.h"
#include "core/ProgressScope.h"

#include <QDir>
#include <QFileInfo>

namespace bidreview::bidfile {

namespace {

// The file names a split may use: never the source, never one it wrote already.
class OutputNames final
{
  public:
    // The source, given as an absolute path, starts out taken, so it is never chosen.
    explicit OutputNames(const QString& source) : m_folder(QFileInfo(source).absolutePath()), m_taken{source}
    {
    }

    // `plain` when no file has that name, otherwise `numbered`, with a further counter when that is the
    // source or was written in this run.
    QString choose(const QString& plain, const QString& numbered)
    {
        // The plain name must be free on disk and in this run. The numbered names are checked only
        // against the source and this run's files, not against the disk. Example: if "A.xml"
        // exists, numbered "A3" gives "A3.xml", then "A3_2.xml", "A3_3.xml" while those were
        // written in this run.
        const QString first = path(plain);
        if (!QFileInfo::exists(first) && !taken(first))
            return first;
        QString candidate = path(numbered);
        for (int n = 2; taken(candidate); ++n)
            candidate = path(numbered + QLatin1Char('_') + QString::number(n));
        return candidate;
    }
    const QStringList& writtenFiles() const { return m_written; }
    void keep(const QString& path)
    {
        m_taken.append(path);
        m_written.append(path);
    }

  private:
    QString path(const QString& name) const { return QDir(m_folder).filePath(name + QStringLiteral(".xml")); }
    // Paths are compared as QFileInfo rather than as strings, so two spellings of one file count
    // as the same.
    bool taken(const QString& path) const
    {
        for (const QString& other : m_taken)
            if (QFileInfo(other) == QFileInfo(path))
                return true;
        return false;
    }

    QString m_folder;
    QStringList m_taken;
    QStringList m_written;
};

// The fallback is used when the safe name comes out empty, for example for a blank or all-dots
// name.
QString NamePart(const QString& text, const QString& fallback)
{
    const QString name = SafeFileName(text);
    return name.isEmpty() ? fallback : name;
}

// The summary rows of other single projects go; the project total becomes this one's.
void KeepSummaryOf(const RawXml& xml, TextEdits& edits, const QString& serial, const QString& total)
{
    // Summary rows are matched to the project by their "xh" serial. Only rows whose serial differs
    // are removed.
    const RawElement root = xml.root();
    for (const RawElement& row : xml.children(xml.firstChild(root, "gcxmzj")))
        if (xml.value(row, "xh") != serial)
            edits.remove(row);
    if (const RawElement header = xml.firstChild(root, "gcms"))
        edits.setAttribute(header, "gczj", total);
}

// Other single projects are recognised by a differing "xh", so any that share this one's serial
// stay in the file.
QByteArray SingleProjectFile(const RawXml& xml, const RawElement& single)
{
    TextEdits edits(xml);
    const QString serial = xml.value(single, "xh");
    const RawElement root = xml.root();
    for (const RawElement& other : xml.children(root, "dxgc"))
        if (xml.value(other, "xh") != serial)
            edits.remove(other);
    // The summary row's amount as written; without one, the single project's own.
    QString total = xml.hasAttribute(single, "gczj") ? xml.value(single, "gczj") : xml.value(single, "je");
    // A matching summary row overrides the total read from the single project. With several
    // matching rows, the last one wins.
    for (const RawElement& row : xml.children(xml.firstChild(root, "gcxmzj")))
        if (xml.value(row, "xh") == serial)
            total = xml.value(row, "je");
    KeepSummaryOf(xml, edits, serial, total);
    return edits.applied();
}

// Units are kept when they are this element (compared by start position) or share its serial.
// Division-fee rows under "dxgcf" are kept only for the unit's serial.
QByteArray UnitProjectFile(const RawXml& xml, const RawElement& single, const RawElement& unit)
{
    TextEdits edits(xml);
    const QString serial = xml.value(single, "xh");
    const QString unitSerial = xml.value(unit, "xh");
    for (const RawElement& other : xml.children(xml.root(), "dxgc"))
        if (xml.value(other, "xh") != serial)
            edits.remove(other);
    for (const RawElement& other : xml.children(single, "dwgc"))
        if (other.open != unit.open && xml.value(other, "xh") != unitSerial)
            edits.remove(other);
    for (const RawElement& row : xml.children(xml.firstChild(single, "dxgcf")))
        if (xml.value(row, "xh") != unitSerial)
            edits.remove(row);

    // Only the first row under "sbf" takes the equipment amount; any others keep theirs.
    const double equipment = EquipmentAmount(xml, unit);
    const QList<RawElement> equipmentRows = xml.children(xml.firstChild(single, "sbf"));
    if (!equipmentRows.isEmpty())
        edits.setAttribute(equipmentRows.first(), "je", TwoDecimals(equipment));
    // A unit without "gczj" is the second layout. There the unit's safety and statutory fees are
    // carried up; otherwise both are written as TwoDecimals(0).
    const bool secondLayout = !xml.hasAttribute(unit, "gczj");
    // Example: own amount 1000 and equipment 250.5 give a total of 1250.5. It is written through
    // TwoDecimals to the single project, to its summary row and to the header.
    const double total = OwnAmount(xml, unit) + equipment;
    const QString safety = secondLayout ? TwoDecimals(NumberOf(xml, unit, "aqwmf")) : TwoDecimals(0);
    const QString fees = secondLayout ? TwoDecimals(NumberOf(xml, unit, "gf")) : TwoDecimals(0);
    if (secondLayout) {
        edits.setAttribute(single, "je", TwoDecimals(total));
        edits.setAttribute(single, "aqwmf", safety);
        edits.setAttribute(single, "gf", fees);
    } else {
        // The single project's amount wherever it states one, so the import reads the new total.
        if (xml.hasAttribute(single, "je") && !xml.hasAttribute(single, "gczj"))
            edits.setAttribute(single, "je", TwoDecimals(total));
        else
            edits.setAttribute(single, "gczj", TwoDecimals(total));
    }
    const RawElement root = xml.root();
    for (const RawElement& row : xml.children(xml.firstChild(root, "gcxmzj"))) {
        if (xml.value(row, "xh") != serial)
            continue;
        edits.setAttribute(row, "je", TwoDecimals(total));
        // Safety and fees are written to the summary row only when it already carries "aqwmf", so
        // the row's layout is kept.
        if (xml.hasAttribute(row, "aqwmf")) {
            edits.setAttribute(row, "aqwmf", safety);
            edits.setAttribute(row, "gf", fees);
        }
    }
    // The summary rows kept here were edited in the loop above. KeepSummaryOf removes only the
    // others, so no two edits overlap.
    KeepSummaryOf(xml, edits, serial, TwoDecimals(total));
    return edits.applied();
}

void Write(const RawBidFile& source, const QString& path, const QByteArray& utf8, OutputNames& names)
{
    // The path is recorded only after the save returns, so a file whose save raised is not listed
    // as written.
    SaveFileWhole(path, EncodeLike(source, utf8));
    names.keep(path);
}

// Progress steps once per root child, "dxgc" or not, to match the maximum SplitBidFile sets from
// the root child count. The positions k and j count all children, not just project elements:
// single "A" at 2 with unit "B" at 5 falls back to "A2(B5)".
void SplitParts(const RawBidFile& source, BidFilePart by, OutputNames& names, core::ProgressScope& progress)
{
    const RawXml& xml = source.xml;
    const QList<RawElement> rootChildren = xml.children(xml.root());
    for (qsizetype k = 0; k < rootChildren.size(); ++k) {
        progress.step();
        const RawElement& single = rootChildren[k];
        if (!xml.isNamed(single, "dxgc"))
            continue;
        const QString singleName = NamePart(xml.value(single, "dxgcmc"), QStringLiteral("单项工程"));
        const QString position = QString::number(k);
        if (by == BidFilePart::SingleProject) {
            const QString path = names.choose(singleName, singleName + position);
            Write(source, path, SingleProjectFile(xml, single), names);
            continue;
        }
        const QList<RawElement> children = xml.children(single);
        for (qsizetype j = 0; j < children.size(); ++j) {
            if (!xml.isNamed(children[j], "dwgc"))
                continue;
            const QString unitName = NamePart(xml.value(children[j], "dwgcmc"), QStringLiteral("单位工程"));
            const QString path =
                names.choose(singleName + u'(' + unitName + u')',
                             singleName + position + u'(' + unitName + QString::number(j) + u')');
            Write(source, path, UnitProjectFile(xml, single, children[j]), names);
        }
    }
}

} // namespace

QStringList SplitBidFile(const QString& path, BidFilePart by, core::Prompter& prompter)
{
    const RawBidFile source = ReadRawBidFile(path);
    OutputNames names(QFileInfo(path).absoluteFilePath());
    // The progress maximum is the number of root children, the same count SplitParts steps
    // through.
    core::ProgressScope progress(prompter, QString::fromUtf16(kSplitCaption),
                                 int(source.xml.children(source.xml.root()).size()));
    try {
        SplitParts(source, by, names, progress);
    } catch (const core::EngineError& error) {
        // With nothing written the error passes on unchanged. Otherwise it is raised again with
        // the written paths appended in native separators. Only EngineError is caught this way.
        if (names.writtenFiles().isEmpty())
            throw;
        QStringList shown;
        for (const QString& file : names.writtenFiles())
            shown.append(QDir::toNativeSeparators(file));
        throw core::EngineError(error.message() + QStringLiteral("\n已写入的文件：\n") + shown.join(u'\n'));
    }
    return names.writtenFiles();
}

} // namespace bidreview::bidfile
