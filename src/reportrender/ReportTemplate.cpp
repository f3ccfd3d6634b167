/*
 * Takes a bound template apart for layout. The first <header> and the first <footer> element are
 * cut out of the body by a case-insensitive regular expression, and their trimmed contents become
 * the page header and footer. The page set-up comes from the content attribute of the first <meta>
 * whose name is "page". ReadReportTemplate loads a template file as UTF-8 and throws EngineError,
 * with the native path, when the file is missing or cannot be opened.
 */
#include "reportrender/ReportTemplate.h"

#include "core/EngineError.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace bidreview::reportrender {

namespace {

QRegularExpression SectionPattern(const QString& element)
{
    // The \b keeps a longer name such as <headers> from matching. The lazy group ends at the first
    // closing tag of that name, so "<header class=x> A </header>" captures " A ".
    return QRegularExpression(QStringLiteral("<%1\\b[^>]*>(.*?)</%1\\s*>").arg(element),
                              QRegularExpression::CaseInsensitiveOption |
                                  QRegularExpression::DotMatchesEverythingOption);
}

// Removes the first element of that name from html and returns its contents.
QString TakeSection(QString& html, const QString& element)
{
    const QRegularExpressionMatch match = SectionPattern(element).match(html);
    if (!match.hasMatch())
        return {};
    // The whole element, tags included, leaves the body, so the header or footer is not also laid
    // out as page content.
    html.remove(match.capturedStart(), match.capturedLength());
    return match.captured(1).trimmed();
}

// The lookahead lets name="page" stand anywhere among the attributes, in either kind of quotes,
// and only the first such meta counts.
const QRegularExpression kPageMeta(QStringLiteral("<meta\\b(?=[^>]*\\bname\\s*=\\s*[\"']page[\"'])[^>]*>"),
                                   QRegularExpression::CaseInsensitiveOption);
const QRegularExpression kContent(QStringLiteral("\\bcontent\\s*=\\s*[\"']([^\"']*)[\"']"),
                                  QRegularExpression::CaseInsensitiveOption);

} // namespace

PageSetup PageSetupOfTemplate(const QString& html)
{
    const QRegularExpressionMatch meta = kPageMeta.match(html);
    if (!meta.hasMatch())
        return {};
    // A meta without a content attribute passes an empty string on to ParsePageSetup.
    return ParsePageSetup(kContent.match(meta.captured(0)).captured(1));
}

ReportTemplate ParseReportTemplate(const QString& html)
{
    ReportTemplate parsed;
    parsed.body = html;
    parsed.header = TakeSection(parsed.body, QStringLiteral("header"));
    parsed.footer = TakeSection(parsed.body, QStringLiteral("footer"));
    // This reads the untouched text, not parsed.body, so a page meta inside the header or footer
    // still sets the page.
    parsed.page = PageSetupOfTemplate(html);
    return parsed;
}

QString ReadReportTemplate(const QString& path)
{
    QFile file(path);
    if (!file.exists())
        throw core::EngineError(QStringLiteral("报表模板不存在：") + QDir::toNativeSeparators(path));
    if (!file.open(QIODevice::ReadOnly))
        throw core::EngineError(QStringLiteral("无法读取报表模板：") + QDir::toNativeSeparators(path));
    return QString::fromUtf8(file.readAll());
}

} // namespace bidreview::reportrender
