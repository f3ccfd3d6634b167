#pragma once

#include <QDate>
#include <QString>

namespace bidreview::ui {

// The version compiled into this program, as shown on the splash and in the About window.
QString ProgramVersionText();

// When this program file was written (its build), in local time; today when that cannot be read.
QDate ProgramReleaseDate();

// Dates are shown in the short format the program sets at start.
QString ShortDateText(const QDate& date);

inline QString ApplicationTitle()
{
    return QStringLiteral("清单评标辅助系统");
}

} // namespace bidreview::ui
