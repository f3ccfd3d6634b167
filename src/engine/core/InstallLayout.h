#pragma once

#include <QString>

namespace bidreview::core {

// Where the program finds what it ships besides its executables, and where its home goes by default.
// Everything that depends on how the program was installed (the package's folders, the user's data
// folder) is decided here, so another platform's installer changes only this file.
class InstallLayout final
{
  public:
    // The layout of the running executable.
    static InstallLayout current();
    // The layout of an executable in programFolder (tests use any folder).
    explicit InstallLayout(const QString& programFolder);

    // Installed: the executable lives in <prefix>/bin and <prefix>/share/bidreview is beside it. Found
    // relative to the executable, so an extracted or moved package tree counts as installed too.
    bool installed() const { return !m_dataFolder.isEmpty(); }
    // <prefix>/share/bidreview when installed, otherwise empty.
    QString dataFolder() const { return m_dataFolder; }
    // The home when neither --home nor BIDREVIEW_HOME names one: the user's data folder when installed
    // (the program's folder is not writable there), the executable's folder in a build tree.
    QString defaultHome() const;
    // The user guide's folder (guide/ of the data folder; in a build tree the source tree's), empty
    // when there is none.
    QString guideFolder() const;

  private:
    QString m_programFolder;
    QString m_dataFolder;
};

} // namespace bidreview::core
