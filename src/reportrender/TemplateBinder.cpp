/*
 * Binds report data into a mustache template. TagsOf collects the names of value and section tags.
 * BoundData evaluates each of them with one TagEvaluator, once outside the rows and once per row,
 * and puts the row scopes in a list under "rows". BindTemplate renders this tree with escaping
 * turned off, because HtmlOfValue has already escaped each value. {{Page}} and {{Pages}} are bound
 * to their own text so they survive rendering. UnknownTags uses the same TagsOf and
 * TagEvaluator::knows.
 */
#include "reportrender/TemplateBinder.h"

#include "core/EngineError.h"
#include "reportrender/ReportData.h"
#include "reportrender/TagExpression.h"

#include <QRegularExpression>
#include <kainjow/mustache.hpp>

namespace bidreview::reportrender {

namespace {

namespace mustache = kainjow::mustache;

const QString kRows = QStringLiteral("rows");
const QStringList kPageTags{QStringLiteral("Page"), QStringLiteral("Pages")};

bool IsPageTag(const QString& tag)
{
    return kPageTags.contains(tag.trimmed());
}

std::string Utf8(const QString& text)
{
    return text.toStdString();
}

// The values of the tags in one scope: a row, or outside the rows (-1).
mustache::data ScopeData(const TagEvaluator& evaluator, const TemplateTags& tags, int row)
{
    mustache::data scope;
    for (const QString& tag : tags.values)
        if (const std::optional<QString> text = evaluator.text(tag, row))
            scope.set(Utf8(tag), Utf8(HtmlOfValue(*text)));
    for (const QString& tag : tags.sections)
        if (tag != kRows)
            scope.set(Utf8(tag), evaluator.truth(tag, row) ? mustache::data::type::bool_true
                                                           : mustache::data::type::bool_false);
    return scope;
}

mustache::data BoundData(const ReportData& data, const TemplateTags& tags)
{
    const TagEvaluator evaluator(data);
    mustache::data top = ScopeData(evaluator, tags, -1);
    for (const QString& tag : kPageTags)
        top.set(Utf8(tag), Utf8(QStringLiteral("{{") + tag + QStringLiteral("}}")));
    mustache::data rows{mustache::data::type::list};
    for (int r = 0; r < data.rows.size(); ++r)
        rows.push_back(ScopeData(evaluator, tags, r));
    top.set(Utf8(kRows), rows);
    return top;
}

void AddOnce(QStringList& names, const QString& name)
{
    if (!names.contains(name))
        names << name;
}

} // namespace

QString HtmlOfValue(const QString& value)
{
    // A conclusion text ends with a line break; in a cell that would only be an empty last line.
    qsizetype end = value.size();
    // Trailing line breaks are dropped, so "ok\r\n" becomes "ok".
    while (end > 0 && (value.at(end - 1) == QLatin1Char('\n') || value.at(end - 1) == QLatin1Char('\r')))
        --end;
    // toHtmlEscaped turns &, <, > and " into entities but not the apostrophe, which is replaced
    // here.
    QString html = value.left(end).toHtmlEscaped().replace(QLatin1Char('\''), QStringLiteral("&#39;"));
    // Braces as entities: a bound value reads as what it says, never as a tag such as {{Pages}} that the
    // page header and footer fill in later.
    html.replace(QLatin1Char('{'), QStringLiteral("&#123;"))
        .replace(QLatin1Char('}'), QStringLiteral("&#125;"));
    // \r\n is replaced first so that a Windows line break gives one <br/>, not two.
    html.replace(QStringLiteral("\r\n"), QStringLiteral("<br/>"));
    return html.replace(QLatin1Char('\n'), QStringLiteral("<br/>"))
        .replace(QLatin1Char('\r'), QStringLiteral("<br/>"));
}

TemplateTags TagsOf(const QString& text)
{
    // An optional third opening brace and an optional sign for the tag kind come before the lazy
    // name, which ends at the first "}}" or "}}}". Closing, comment, partial and delimiter tags
    // match here but are not collected.
    static const QRegularExpression tag(QStringLiteral("\\{\\{(\\{)?\\s*([#^/&!>=]?)(.*?)\\}?\\}\\}"),
                                        QRegularExpression::DotMatchesEverythingOption);
    TemplateTags tags;
    for (auto it = tag.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        const QString kind = match.captured(2);
        const QString name = match.captured(3).trimmed();
        if (kind.isEmpty() || kind == QLatin1String("&"))
            AddOnce(tags.values, name);
        else if (kind == QLatin1String("#") || kind == QLatin1String("^"))
            AddOnce(tags.sections, name);
    }
    return tags;
}

QString BindTemplate(const QString& text, const ReportData& data)
{
    mustache::mustache tmpl{Utf8(text)};
    // This check catches templates that fail to parse, such as sections that do not pair up.
    if (!tmpl.is_valid())
        throw core::EngineError(QStringLiteral("报表模板有误：") +
                                QString::fromStdString(tmpl.error_message()));
    // Values arrive escaped already, so the triple and ampersand forms cannot let markup through.
    tmpl.set_custom_escape([](const std::string& value) { return value; });
    const std::string bound = tmpl.render(BoundData(data, TagsOf(text)));
    // Errors raised while rendering are reported through the same flag.
    if (!tmpl.is_valid())
        throw core::EngineError(QStringLiteral("报表模板有误：") +
                                QString::fromStdString(tmpl.error_message()));
    return QString::fromStdString(bound);
}

QStringList UnknownTags(const QString& text, const ReportData& data)
{
    const TagEvaluator evaluator(data);
    const TemplateTags tags = TagsOf(text);
    QStringList unknown;
    for (const QString& tag : tags.values + tags.sections)
        if (tag != kRows && !IsPageTag(tag) && !evaluator.knows(tag))
            AddOnce(unknown, tag);
    return unknown;
}

} // namespace bidreview::reportrender
