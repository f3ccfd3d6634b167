#include "shell/VersionInfo.h"

#include "core/FileError.h"
#include "core/ProgramFile.h"

namespace bidreview::ui {

QString ProgramVersionText()
{
    return core::ProgramVersionText();
}

QDate ProgramReleaseDate()
{
    try {
        const QDate date = core::ProgramFileTime().date();
        if (date.isValid())
            return date;
    } catch (const core::FileError&) {
        // An unreadable program file still gets a date: today's.
    }
    return QDate::currentDate();
}

QString ShortDateText(const QDate& date)
{
    return date.toString(QStringLiteral("yyyy-MM-dd"));
}

} // namespace bidreview::ui
