/*
 * Refuses, before layout, templates that nest too deeply. ElementDepths walks the opening and
 * closing tags of tables and block elements with a stack of open names, tracking the deepest stack
 * and the most tables open at once. CheckSections walks mustache section tags with a stack of its
 * own. CheckTemplateLimits tests tables, then blocks, then sections, and Refuse throws EngineError
 * at the first limit exceeded.
 */
#include "reportrender/TemplateLimits.h"

#include "core/EngineError.h"

#include <QRegularExpression>
#include <QStringList>

namespace bidreview::reportrender {

namespace {

[[noreturn]] void Refuse(const QString& title, const QString& what)
{
    throw core::EngineError(QStringLiteral("模板“%1”%2，无法排版。").arg(title, what));
}

// The deepest nesting of the elements the pattern's first group names, and of tables among them.
struct Depths
{
    int blocks = 0;
    int tables = 0;
};

Depths ElementDepths(const QString& text)
{
    // Group 3 catches a self-closing slash, which the lazy [^>]*? leaves to it.
    static const QRegularExpression tag(QStringLiteral("<(/?)(table|div|ul|ol|dl|blockquote)\\b[^>]*?(/?)>"),
                                        QRegularExpression::CaseInsensitiveOption);
    Depths deepest;
    QStringList open;
    int tables = 0;
    for (auto it = tag.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        if (!match.captured(3).isEmpty())
            continue; // <div/> opens nothing
        const QString name = match.captured(2).toLower();
        const bool table = name == QLatin1String("table");
        if (match.captured(1).isEmpty()) {
            open << name;
            tables += table;
        } else if (const qsizetype at = open.lastIndexOf(name); at >= 0) {
            // A closing tag closes what was left open inside it too, as a browser does.
            for (qsizetype i = at; i < open.size(); ++i)
                tables -= open.at(i) == QLatin1String("table");
            // A closing tag with no open match is ignored. For "<div><table></div>", the </div>
            // pops both entries and brings the table count back to 0.
            open.resize(at);
        }
        // Depth is measured after each tag, so an opening tag counts at its own level.
        deepest.blocks = qMax(deepest.blocks, int(open.size()));
        deepest.tables = qMax(deepest.tables, tables);
    }
    return deepest;
}

void CheckSections(const QString& text, const QString& title)
{
    static const QRegularExpression tag(QStringLiteral("\\{\\{\\s*([#^/])\\s*(.*?)\\s*\\}\\}"),
                                        QRegularExpression::DotMatchesEverythingOption);
    QStringList open;
    for (auto it = tag.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        const QString name = match.captured(2);
        if (match.captured(1) != QLatin1String("/")) {
            // Only rows is refused inside itself; other names may nest within their own name up to
            // the limit.
            if (name == QLatin1String("rows") && open.contains(name))
                Refuse(title, QStringLiteral("的 {{#rows}} 套在另一个 {{#rows}} 之内"));
            open << name;
            // With the limit at 8, the ninth section open at once throws.
            if (open.size() > kMaxNestedSections)
                Refuse(title, QStringLiteral("的区段（{{#…}}）嵌套超过 %1 层").arg(kMaxNestedSections));
        } else if (const qsizetype at = open.lastIndexOf(name); at >= 0) {
            // A closing tag drops the last open section of its name and everything opened after
            // it; an unmatched closing tag is ignored.
            open.resize(at);
        }
    }
}

} // namespace

void CheckTemplateLimits(const QString& text, const QString& title)
{
    const Depths depths = ElementDepths(text);
    if (depths.tables > kMaxNestedTables)
        Refuse(title, QStringLiteral("的表格嵌套超过 %1 层").arg(kMaxNestedTables));
    if (depths.blocks > kMaxNestedBlocks)
        Refuse(title, QStringLiteral("的表格、div 或列表嵌套超过 %1 层").arg(kMaxNestedBlocks));
    CheckSections(text, title);
}

} // namespace bidreview::reportrender
