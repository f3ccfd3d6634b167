#pragma once

#include <QString>
#include <QStringList>

namespace bidreview::reportrender {

struct ReportData;

// The names of a template's tags, each once, in order of appearance.
struct TemplateTags
{
    QStringList values;   // {{NAME}}, {{{NAME}}}, {{&NAME}}
    QStringList sections; // {{#NAME}} and {{^NAME}}
};

TemplateTags TagsOf(const QString& text);

// The template filled from the data (mustache): {{#rows}}...{{/rows}} repeats for every row, the tags
// of TagEvaluator give the values, {{#NAME}} / {{^NAME}} show a part only when a value is (not) there.
// Every value is HTML-escaped, whatever the tag's form, and its line breaks become <br/>. {{Page}} and
// {{Pages}} stay in the text for the page header and footer. Throws EngineError for a template whose
// tags do not pair up.
QString BindTemplate(const QString& text, const ReportData& data);

// The value and section tags of the template that name nothing in the data (an editor warns of them).
QStringList UnknownTags(const QString& text, const ReportData& data);

// The text a value becomes in the HTML.
QString HtmlOfValue(const QString& value);

} // namespace bidreview::reportrender
