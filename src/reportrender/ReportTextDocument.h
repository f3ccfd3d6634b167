#pragma once

#include <QStringList>
#include <QTextDocument>

namespace bidreview::reportrender {

// A text document of a report that loads the files a template names (<img src>, background images,
// style sheets) only from inside one folder, the home's report/ folder: a template is a file anyone may
// hand over, and what it embeds ends up in a printed and exported report. Every other name is refused
// and listed in `refused`, which the owner keeps (an editor warns of them).
class ReportTextDocument final : public QTextDocument
{
  public:
    // An empty folder refuses every file.
    ReportTextDocument(const QString& resourceFolder, QStringList* refused);

  protected:
    QVariant loadResource(int type, const QUrl& name) override;

  private:
    QString m_folder;
    QStringList* m_refused;
};

// The file a template's resource name stands for when it lies inside `folder` (symbolic links followed),
// an empty string otherwise.
QString ResourcePathInside(const QString& folder, const QUrl& name);

} // namespace bidreview::reportrender
