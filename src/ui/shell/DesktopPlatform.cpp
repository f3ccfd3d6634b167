/*
 * Wraps platform-specific desktop services: finding and starting a system calculator, opening a
 * file with its default handler, and choosing CJK font families. Compile-time branches pick the
 * lists for Windows, macOS and other systems.
 */
#include "shell/DesktopPlatform.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QUrl>

namespace bidreview::ui {

namespace {

QStringList CalculatorCandidates()
{
#if defined(Q_OS_WIN)
    return {QStringLiteral("calc.exe")};
#elif defined(Q_OS_MACOS)
    return {QStringLiteral("/System/Applications/Calculator.app/Contents/MacOS/Calculator"),
            QStringLiteral("/Applications/Calculator.app/Contents/MacOS/Calculator")};
#else
    return {QStringLiteral("gnome-calculator"), QStringLiteral("kcalc"),         QStringLiteral("galculator"),
            QStringLiteral("mate-calc"),        QStringLiteral("qalculate-gtk"), QStringLiteral("xcalc")};
#endif
}

QString FindCalculator()
{
    for (const QString& candidate : CalculatorCandidates()) {
        // Absolute paths are checked directly, and bare names are looked up on the search path.
        // The first hit in list order wins.
        if (QFileInfo(candidate).isAbsolute()) {
            if (QFileInfo(candidate).isExecutable())
                return candidate;
            continue;
        }
        const QString found = QStandardPaths::findExecutable(candidate);
        if (!found.isEmpty())
            return found;
    }
    return {};
}

} // namespace

bool StartDesktopCalculator()
{
    const QString program = FindCalculator();
    // Returns false when no calculator is found or it fails to start. The detached process gets no
    // arguments and runs on its own, apart from this program.
    return !program.isEmpty() && QProcess::startDetached(program, {});
}

bool OpenWithDefaultHandler(const QString& path)
{
    // A missing path returns false before any handler is asked to open it.
    if (!QFileInfo::exists(path))
        return false;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

QStringList PreferredFontFamilies()
{
#if defined(Q_OS_WIN)
    return {QStringLiteral("Microsoft YaHei"), QStringLiteral("SimSun")};
#elif defined(Q_OS_MACOS)
    return {QStringLiteral("PingFang SC"), QStringLiteral("Heiti SC")};
#else
    return {QStringLiteral("Noto Sans CJK SC"), QStringLiteral("WenQuanYi Micro Hei"),
            QStringLiteral("Source Han Sans SC")};
#endif
}

} // namespace bidreview::ui
