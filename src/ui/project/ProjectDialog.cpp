/*
 * Shows one form for creating or editing a registered project: a gradient banner, edits for name,
 * number and agent, a combo of evaluation methods, and OK and Cancel. The constructor fills the
 * form from the registry; in create mode it proposes the next project number, and in edit mode it
 * loads the stored record. accept() checks the input with ProjectInputProblem, then saves through
 * CreateProject or EditProject, and closes the dialog only when the save reports success. The
 * static createProject and editProject helpers refuse to open when there is no registry, then run
 * the dialog modally and report whether it was accepted.
 */
#include "project/ProjectDialog.h"
#include "shell/GuardedAction.h"

#include "shell/ArtWork.h"
#include "shell/Messages.h"
#include "store/DataModule.h"
#include "store/DatabaseError.h"
#include "store/ProjectLifecycle.h"
#include "store/ProjectRegistry.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace bidreview::ui {

namespace {

// Builds the banner strip: a left-to-right blue gradient holding a 36-pixel new-project glyph and
// the caption in bold, three points larger than the default font.
QWidget* Banner(const QString& text, QWidget* parent)
{
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("pnlBanner"));
    // A plain QWidget does not paint a style sheet background without this attribute, so the
    // gradient would not appear.
    box->setAttribute(Qt::WA_StyledBackground);
    // The id selector limits the gradient to the box itself, while the QLabel rule turns both
    // labels inside it white.
    box->setStyleSheet(QStringLiteral("#pnlBanner { background: qlineargradient(x1:0, y1:0, x2:1, y2:0,"
                                      " stop:0 #2f6fb3, stop:1 #5ba3e0); }"
                                      "QLabel { color: white; }"));
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(14, 10, 14, 10);
    auto* icon = new QLabel(box);
    icon->setPixmap(GlyphPixmap(Glyph::NewProject, 36));
    row->addWidget(icon);
    auto* label = new QLabel(text, box);
    QFont font = label->font();
    font.setBold(true);
    font.setPointSize(font.pointSize() + 3);
    label->setFont(font);
    row->addWidget(label, 1);
    return box;
}

} // namespace

ProjectDialog::ProjectDialog(store::DataModule& data, Mode mode, qint64 projectId, QWidget* parent)
    : QDialog(parent), m_data(data), m_mode(mode), m_projectId(projectId)
{
    setObjectName(QStringLiteral("TfrmNewGC"));
    setWindowTitle(mode == Mode::Create ? QStringLiteral("新建工程") : QStringLiteral("修改工程"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    auto* layout = new QVBoxLayout(this);
    // Zero margins at the top and sides let the banner run edge to edge; the form and buttons set
    // their own insets.
    layout->setContentsMargins(0, 0, 0, 12);
    layout->addWidget(Banner(
        mode == Mode::Create ? QStringLiteral("新建评标工程...") : QStringLiteral("修改评标工程..."), this));

    auto* form = new QFormLayout;
    form->setContentsMargins(24, 16, 24, 8);
    form->setVerticalSpacing(10);
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("edtGCMC"));
    m_number = new QLineEdit(this);
    m_number->setObjectName(QStringLiteral("edtGCBH"));
    m_method = new QComboBox(this);
    m_method->setObjectName(QStringLiteral("cbPBBF"));
    // The combo offers the same method texts that MethodFromText turns back into a stored value on
    // save; the first method is preselected.
    m_method->addItems(store::MethodTexts());
    m_method->setCurrentIndex(0);
    m_agent = new QLineEdit(this);
    m_agent->setObjectName(QStringLiteral("edtZBDL"));
    form->addRow(QStringLiteral("工程名称："), m_name);
    form->addRow(QStringLiteral("工程编号："), m_number);
    form->addRow(QStringLiteral("评标办法："), m_method);
    form->addRow(QStringLiteral("招标代理："), m_agent);
    layout->addLayout(form);

    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(24, 4, 24, 0);
    buttons->addStretch(1);
    // The default button answers Enter; clicking it goes through the accept() override, so nothing
    // closes before the input is checked and saved.
    m_ok = new QPushButton(QStringLiteral("确定(&O)"), this);
    m_ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("取消(&C)"), this);
    buttons->addWidget(m_ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(m_ok, &QPushButton::clicked, this, &ProjectDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    RunGuarded(this, [&] {
        // Create mode only proposes a number, which the user can change; edit mode overwrites all
        // four fields from the stored record.
        if (m_mode == Mode::Create)
            m_number->setText(store::NextProjectNumber(m_data.registry()));
        else
            loadProject();
    });
    setMinimumWidth(440);
    // Focus starts on the name, the first field in the form.
    m_name->setFocus();
}

void ProjectDialog::loadProject()
{
    const std::optional<store::ProjectRecord> record = store::FindProject(m_data.registry(), m_projectId);
    // When the id is not found, the form stays as it was built: empty texts and the first method.
    if (!record)
        return;
    m_name->setText(record->name);
    m_number->setText(record->number);
    // findText returns -1 for a stored method that is not among the combo texts; clamping to 0
    // shows the first method instead of an empty combo.
    m_method->setCurrentIndex(std::max(0, m_method->findText(record->method)));
    m_agent->setText(record->agent);
}

void ProjectDialog::accept()
{
    store::ProjectInput input;
    input.name = m_name->text();
    input.number = m_number->text();
    input.method = store::MethodFromText(m_method->currentText());
    input.agent = m_agent->text();

    // What was typed stays in the dialog when a field is missing, so nothing has to be typed twice.
    const QString problem = store::ProjectInputProblem(input);
    // A non-empty problem text means the input is incomplete. Focus then goes to the name when it
    // is blank after trimming, otherwise to the number. For example, a name of "  " focuses the
    // name edit.
    if (!problem.isEmpty()) {
        ShowInformation(this, problem);
        (input.name.trimmed().isEmpty() ? m_name : m_number)->setFocus();
        return;
    }
    // saved becomes true only when the lambda finishes its assignment, so any failure inside the
    // guarded run keeps the dialog open with the typed input.
    bool saved = false;
    RunGuarded(this, [&] {
        if (m_mode == Mode::Create) {
            m_createdId = store::CreateProject(m_data, input);
            // A returned id of 0 counts as a failed create and also leaves createdProjectId() at
            // 0.
            saved = m_createdId != 0;
        } else {
            saved = store::EditProject(m_data, m_projectId, input);
        }
    });
    if (!saved)
        return;
    // Only this path closes with Accepted, which is what createProject and editProject report as
    // true.
    QDialog::accept();
}

bool ProjectDialog::createProject(QWidget* parent, store::DataModule& data)
{
    // Without a registry no dialog is shown, and the result is false.
    if (!data.hasRegistry())
        return false;
    ProjectDialog dialog(data, Mode::Create, 0, parent);
    return dialog.exec() == QDialog::Accepted;
}

bool ProjectDialog::editProject(QWidget* parent, store::DataModule& data, qint64 projectId)
{
    // Ids of zero or less are rejected before a dialog is built, so loadProject never looks them
    // up.
    if (!data.hasRegistry() || projectId <= 0)
        return false;
    ProjectDialog dialog(data, Mode::Edit, projectId, parent);
    return dialog.exec() == QDialog::Accepted;
}

} // namespace bidreview::ui
