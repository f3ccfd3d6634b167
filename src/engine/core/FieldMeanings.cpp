#include "core/FieldMeanings.h"

#include "core/GridLayoutDefaults.h"
#include "core/GridLayoutError.h"
#include "core/GridLayoutFile.h"

#include <QHash>

namespace bidreview::core {

namespace {

// Fields of the reports that no grid shows, or that grids caption by their place rather than meaning.
struct Meaning
{
    const char16_t* field;
    const char16_t* meaning;
};
constexpr Meaning kOwnMeanings[] = {
    {u"hjbh", u"环境保护"}, {u"jxsbjc", u"大型机械设备检测"},
    {u"wmsg", u"文明施工"}, {u"aqsg", u"安全施工"},
    {u"lsss", u"临时设施"}, {u"ylgc", u"优良工程增加费"},
    {u"GCMC", u"工程名称"}, {u"BZ", u"备注"},
    {u"Date", u"打印日期"}, {u"TBRS", u"投标人数"},
    {u"CV", u"变异系数"},   {u"CVJL", u"变异系数结论"},
    {u"RD", u"相对距离"},   {u"RDJL", u"相对距离结论"},
    {u"QZ", u"权重"},       {u"RowNo", u"行号"},
    {u"TBR", u"投标人"},    {u"TBRID", u"投标人序号"},
};

QString Key(const QString& field)
{
    const qsizetype dot = field.lastIndexOf(QLatin1Char('.'));
    return (dot >= 0 ? field.mid(dot + 1) : field).toLower();
}

QHash<QString, QString> BuildMeanings()
{
    QHash<QString, QString> meanings;
    for (const Meaning& own : kOwnMeanings)
        meanings.insert(Key(QString::fromUtf16(own.field)), QString::fromUtf16(own.meaning));
    try {
        GridLayoutFile layouts = BuiltInGridLayouts();
        for (const QString& grid : layouts.gridNames())
            for (const GridColumn& column : layouts.layout(grid).columns)
                // The own meanings, then the first grid's caption, win.
                if (!column.xmlAttrName.isEmpty() && !column.Caption.trimmed().isEmpty() &&
                    !meanings.contains(Key(column.xmlAttrName)))
                    meanings.insert(Key(column.xmlAttrName), column.Caption.trimmed());
    } catch (const GridLayoutError&) {
        // The bundled layouts always read; without them only the own meanings are known.
    }
    return meanings;
}

} // namespace

QString FieldMeaning(const QString& field)
{
    static const QHash<QString, QString> meanings = BuildMeanings();
    return meanings.value(Key(field));
}

} // namespace bidreview::core
