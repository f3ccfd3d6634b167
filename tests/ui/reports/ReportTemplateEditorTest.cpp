/*
 * Exercises ReportTemplateEditor in three ways. The first two tests open it through
 * ReportPrintPanel's "btnEdit" on a ticked report. The first checks that the template file fills
 * the source pane, the preview renders, field tags go in at the cursor, unknown tags are warned
 * of, closing asks before discarding, and saving writes the text back. The second checks the
 * preview scale and the fit-to-width tick. The third builds ReportData by hand and checks the
 * caption of each field row. FileText and FieldTagged are the shared readers of file text and
 * field rows.
 */
#include "reports/ReportTemplateEditor.h"
#include "ProjectTestSupport.h"
#include "core/ScriptedPrompter.h"
#include "reportrender/ReportData.h"
#include "reports/ReportPrintPanel.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace bidreview::ui {

namespace {

// Returns an empty string when the file cannot be opened, so a comparison with the editor's text
// fails visibly instead of stopping the run; the bytes are decoded as UTF-8.
QString FileText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Matches on the Qt::UserRole data, which holds the "{{name}}" tag, because the display text also
// carries the kind and meaning of the field. Returns nullptr when no row has that tag, so every
// caller checks the result.
QListWidgetItem* FieldTagged(QListWidget* fields, const QString& tag)
{
    for (int row = 0; row < fields->count(); ++row)
        if (fields->item(row)->data(Qt::UserRole).toString() == tag)
            return fields->item(row);
    return nullptr;
}

} // namespace

TEST(ReportTemplateEditor, PreviewsTheProjectInsertsFieldsWarnsOfUnknownTagsAndSaves)
{
    shelltest::ProjectHome project(true);
    ReportPrintPanel panel(*project.data, project.settings);
    // Taken before the editor opens; the final check compares against this baseline, so any
    // message shown while editing or saving makes it fail.
    const qsizetype messages = project.prompter.messages().size();
    const QString path = project.home.filePath(u"report/tbrbjpc.html"_s);
    // The editor's text is later compared with the file at path, so the report on row 1 must be
    // the one whose template is tbrbjpc.html.
    panel.setTicked(1, true);
    QTest::mouseClick(panel.findChild<QPushButton*>(u"btnEdit"_s), Qt::LeftButton);
    const QList<ReportTemplateEditor*> editors = panel.findChildren<ReportTemplateEditor*>();
    // The editor is created as a child of the panel. If none was found, the panel's messages are
    // printed, since they say why it did not open.
    ASSERT_EQ(editors.size(), 1) << project.prompter.messages().join(u'\n').toStdString();
    ReportTemplateEditor* editor = editors.first();
    EXPECT_EQ(editor->objectName(), u"TfrmReportEdit"_s);
    EXPECT_EQ(editor->source()->toPlainText(), FileText(path));
    EXPECT_GE(editor->previewPageCount(), 1);
    EXPECT_FALSE(editor->preview()->pixmap().isNull());
    // An unedited template yields no warning, so every tag it holds names a known field.
    EXPECT_TRUE(editor->warning()->text().isEmpty()) << editor->warning()->text().toStdString();

    // A variable of the report goes in at the cursor; a tag that names nothing is warned of.
    QListWidgetItem* projectName = FieldTagged(editor->fields(), u"{{GCMC}}"_s);
    ASSERT_NE(projectName, nullptr);
    editor->source()->moveCursor(QTextCursor::End);
    // Emitting the signal stands in for a double-click without needing item geometry. The cursor
    // was moved to the end first, so the inserted tag must appear as a suffix.
    Q_EMIT editor->fields()->itemDoubleClicked(projectName);
    editor->source()->insertPlainText(u"{{NoSuchColumn}}"_s);
    // The warning is read right after this call, so the check relies on refreshPreview scanning
    // the typed tag.
    editor->refreshPreview();
    EXPECT_TRUE(editor->source()->toPlainText().endsWith(u"{{GCMC}}{{NoSuchColumn}}"_s));
    EXPECT_TRUE(editor->warning()->text().contains(u"NoSuchColumn"_s));
    // Only unknown tags are named in the warning; GCMC is a listed variable, so it must not
    // appear.
    EXPECT_FALSE(editor->warning()->text().contains(u"GCMC"_s));

    // When the variable is empty, no picture is taken. Otherwise the editor is shown and events
    // are processed so its layout is final before the grab.
    const QString shots = qEnvironmentVariable("BIDREVIEW_SHOTS_DIR");
    if (!shots.isEmpty()) {
        editor->show();
        QApplication::processEvents();
        QDir().mkpath(shots);
        editor->grab().save(QDir(shots).filePath(u"report-template-editor.png"_s));
    }

    // Closing with changes asks first; "取消" keeps the window and the file as it was.
    project.prompter.queueAnswers({core::Prompter::Answer::Cancel});
    editor->reject();
    ASSERT_FALSE(project.prompter.questions().isEmpty());
    EXPECT_EQ(project.prompter.questions().last(), u"报表模板已修改，是否保存？"_s);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_FALSE(FileText(path).contains(u"NoSuchColumn"_s));

    // The file must now equal the source pane exactly, and no message may have been added since
    // the baseline.
    QTest::mouseClick(editor->findChild<QPushButton*>(u"btnSave"_s), Qt::LeftButton);
    EXPECT_EQ(FileText(path), editor->source()->toPlainText());
    EXPECT_EQ(project.prompter.messages().size(), messages)
        << project.prompter.messages().join(u'\n').toStdString();
    editor->close();
}

TEST(ReportTemplateEditor, FitsThePreviewPageToTheWidthOfItsPane)
{
    shelltest::ProjectHome project(true);
    ReportPrintPanel panel(*project.data, project.settings);
    // Row 4 is ticked here, so the editor opens on a different report than in the first test.
    panel.setTicked(4, true);
    QTest::mouseClick(panel.findChild<QPushButton*>(u"btnEdit"_s), Qt::LeftButton);
    const QList<ReportTemplateEditor*> editors = panel.findChildren<ReportTemplateEditor*>();
    ASSERT_EQ(editors.size(), 1) << project.prompter.messages().join(u'\n').toStdString();
    ReportTemplateEditor* editor = editors.first();
    // The editor is shown and events are processed so the preview pane has a real width before any
    // measurement.
    editor->show();
    QApplication::processEvents();
    // Recorded at the default scale of 0.75, so that unticking fit-to-width can be checked for a
    // return to this exact width.
    const int printedSize = editor->preview()->pixmap().width();
    EXPECT_DOUBLE_EQ(editor->previewScale(), 0.75);

    // Ticked, the page takes the pane's width and follows it when the window grows.
    editor->fitWidth()->setChecked(true);
    const int fitted = editor->preview()->pixmap().width();
    const auto* pane = editor->preview()->parentWidget();
    // The fitted page may be at most 40 pixels narrower than the pane but never wider.
    EXPECT_LE(fitted, pane->width());
    EXPECT_GE(fitted, pane->width() - 40);
    // Widening the window by 400 and processing the resize must produce a wider page while the
    // tick is set.
    editor->resize(editor->width() + 400, editor->height());
    QApplication::processEvents();
    EXPECT_GT(editor->preview()->pixmap().width(), fitted);

    // Unticking restores the printed scale, giving back exactly the width measured before fitting.
    editor->fitWidth()->setChecked(false);
    EXPECT_EQ(editor->preview()->pixmap().width(), printedSize);
    editor->close();
}

} // namespace bidreview::ui

namespace bidreview::ui {

// Beside each raw name the list says what it holds, so a committee member can tell jxsbjc from wmsg.
TEST(ReportTemplateEditor, ListsFieldsWithTheirChineseMeaning)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"test.html"_s);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<table><tr><td>{{GCMC}}</td></tr></table>");
    file.close();
    reportrender::ReportData data;
    // Two columns with a known meaning and one without, so both caption forms are covered.
    data.columns = {u"jxsbjc"_s, u"XMBM"_s, u"NoMeaningKnown"_s};
    data.variables.insert(u"GCMC"_s, u"示例工程"_s);
    // A numeric variable with no known meaning, to show that the caption then has no bracket.
    data.variables.insert(u"环境保护"_s, 12.5);
    core::ScriptedPrompter prompter;
    // Built directly from a path and data, without a panel or project.
    ReportTemplateEditor editor(path, u"测试"_s, data, prompter);
    // Maps a missing row to an empty string, so a failed lookup shows as a text mismatch rather
    // than a null dereference.
    const auto text = [&](const QString& tag) {
        QListWidgetItem* item = FieldTagged(editor.fields(), tag);
        return item ? item->text() : QString();
    };
    // Caption form: kind, two spaces, name, then the meaning in full-width brackets when one is
    // known.
    EXPECT_EQ(text(u"{{jxsbjc}}"_s), u"列  jxsbjc（大型机械设备检测）"_s);
    // Only the prefix is checked for XMBM, so the wording of its meaning is left free.
    EXPECT_TRUE(text(u"{{XMBM}}"_s).startsWith(u"列  XMBM（"_s)) << text(u"{{XMBM}}"_s).toStdString();
    EXPECT_EQ(text(u"{{NoMeaningKnown}}"_s), u"列  NoMeaningKnown"_s);
    EXPECT_EQ(text(u"{{GCMC}}"_s), u"变量  GCMC（工程名称）"_s);
    EXPECT_EQ(text(u"{{环境保护}}"_s), u"变量  环境保护"_s);
}

} // namespace bidreview::ui
