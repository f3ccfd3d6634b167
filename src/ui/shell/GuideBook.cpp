/*
 * Loads the user guide from Markdown files and searches it. load reads each *.md file with
 * ReadPage, which splits it at headings of one to three "#" outside code fences. Each section
 * holds its heading line and the text down to the next heading. search and findHeading walk the
 * pages and sections in order and return page indices into m_pages.
 */
#include "shell/GuideBook.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace bidreview::ui {

namespace {

// "## 投标人 ##" → level 2, "投标人"; nothing for a line that is no heading.
std::optional<GuideSection> HeadingOf(const QString& line)
{
    // Group 1 is the run of "#", and group 2 is the heading text without trailing spaces or
    // closing "#". A line starting with four or more "#" does not match, so it stays in the text
    // of the section above it.
    static const QRegularExpression heading(QStringLiteral("^(#{1,3})\\s+(.*?)\\s*#*\\s*$"));
    const QRegularExpressionMatch match = heading.match(line);
    if (!match.hasMatch())
        return std::nullopt;
    // The section's text starts with its own heading line, so a search also finds words that
    // appear only in the heading.
    return GuideSection{match.captured(2), int(match.capturedLength(1)), line + u'\n'};
}

GuidePage ReadPage(const QString& path)
{
    // The title falls back to the file name without its suffix. A file that cannot be opened gives
    // a page with no sections.
    GuidePage page{path, QFileInfo(path).completeBaseName(), {}};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return page;
    bool inCode = false; // a "#" inside a fenced code block is no heading
    for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n')) {
        // A fence line is never a heading and joins the current section's text.
        if (line.startsWith(QLatin1String("```")))
            inCode = !inCode;
        // Lines before the first heading belong to no section and are dropped.
        std::optional<GuideSection> heading = inCode ? std::nullopt : HeadingOf(line);
        if (heading)
            page.sections.push_back(*heading);
        else if (!page.sections.empty())
            page.sections.back().text += line + u'\n';
    }
    // Only a level-1 first heading names the page; a page starting with "##" keeps its file name
    // as its title.
    if (!page.sections.empty() && page.sections.front().level == 1)
        page.title = page.sections.front().heading;
    return page;
}

bool HoldsEveryWord(const QString& text, const QStringList& words)
{
    for (const QString& word : words)
        if (!text.contains(word, Qt::CaseInsensitive))
            return false;
    return true;
}

} // namespace

GuideBook GuideBook::load(const QString& folder)
{
    GuideBook book;
    const QDir dir(folder);
    if (folder.isEmpty() || !dir.exists())
        return book;
    for (const QString& name : dir.entryList({QStringLiteral("*.md")}, QDir::Files, QDir::Name))
        book.m_pages.push_back(ReadPage(dir.filePath(name)));
    return book;
}

std::vector<GuidePlace> GuideBook::search(const QString& words) const
{
    std::vector<GuidePlace> places;
    // Words are split at whitespace. Each word must occur in the section, in any order.
    const QStringList list = words.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    if (list.isEmpty())
        return places;
    for (int p = 0; p < int(m_pages.size()); ++p)
        for (const GuideSection& section : m_pages.at(size_t(p)).sections)
            if (HoldsEveryWord(section.text, list))
                places.push_back({p, section.level == 1 ? QString() : section.heading});
    return places;
}

std::optional<GuidePlace> GuideBook::findHeading(const QString& caption) const
{
    if (caption.isEmpty())
        return std::nullopt;
    // An exact match anywhere wins over a prefix match found earlier. Among prefix matches, the
    // first in guide order is kept, so "投标人" finds a heading "投标人" even when "投标人管理" comes before
    // it.
    std::optional<GuidePlace> prefixed;
    for (int p = 0; p < int(m_pages.size()); ++p) {
        for (const GuideSection& section : m_pages.at(size_t(p)).sections) {
            if (section.heading == caption)
                return GuidePlace{p, section.heading};
            if (!prefixed && section.heading.startsWith(caption))
                prefixed = GuidePlace{p, section.heading};
        }
    }
    return prefixed;
}

} // namespace bidreview::ui
