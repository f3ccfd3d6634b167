#pragma once

#include "reportrender/PageSetup.h"

#include <QString>

namespace bidreview::reportrender {

// A bound template taken apart for the layout: the page body, the optional page header and footer
// (the contents of its <header> and <footer> elements, painted in the top and bottom margins of every
// page) and the page set-up of its <meta name="page">.
struct ReportTemplate
{
    QString body; // the whole HTML without the header and footer elements
    QString header;
    QString footer;
    PageSetup page;
};

ReportTemplate ParseReportTemplate(const QString& html);

// The page set-up the text states (the defaults when it states none).
PageSetup PageSetupOfTemplate(const QString& html);

// Reads a template file as UTF-8. Throws EngineError naming the file when it does not exist or cannot be
// read.
QString ReadReportTemplate(const QString& path);

} // namespace bidreview::reportrender
