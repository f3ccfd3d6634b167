/*
 * Covers GridLayoutDialog, which edits a copy of a grid's column definitions. It moves entries up
 * and down, with the last entry wrapping to the top, adds columns, and deletes them after asking
 * through the prompter. It also toggles shown ticks, and its property controls write straight into
 * the selected entry. EditGridLayout, the view's context-menu action and EditTreeListLayout open
 * it modally, so WhenDialogOpens has to queue its script before the dialog is opened. Accepting
 * applies the layout to the grid or tree, and rejecting leaves it unchanged.
 */
#include "GridTestSupport.h"

#include "core/ScriptedPrompter.h"
#include "grid/GridLayoutDialog.h"
#include "grid/TreeListView.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace bidreview;
using namespace bidreview::ui;
using gridtest::MakeColumn;
using Answer = core::Prompter::Answer;

namespace {

std::vector<core::GridColumn> ThreeColumns()
{
    // An ID column, a name column and an amount column with two decimals.
    return {MakeColumn("编号", "ID"), MakeColumn("名称", "MC"), MakeColumn("金额", "JE", 2)};
}

QStringList Captions(const GridLayoutDialog& dialog)
{
    QStringList list;
    for (const core::GridColumn& c : dialog.columns())
        list << c.Caption;
    return list;
}

template <typename Widget> Widget* Control(const QDialog& dialog, const char* name)
{
    // Controls are found by object name; nullptr is returned when none matches, and callers use
    // the result directly.
    return dialog.findChild<Widget*>(QString::fromLatin1(name));
}

// Runs `script` on the dialog once it is shown modally.
void WhenDialogOpens(std::function<void(GridLayoutDialog&)> script)
{
    // A zero-delay timer queued before the modal call fires inside the dialog's own event loop,
    // when activeModalWidget is the dialog. A failed ASSERT there returns only from the lambda.
    QTimer::singleShot(0, qApp, [script] {
        auto* dialog = qobject_cast<GridLayoutDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        script(*dialog);
    });
}

} // namespace

TEST(GridLayoutDialog, MovingTheLastEntryDownPutsItOnTop)
{
    GridLayoutDialog dialog(ThreeColumns());
    // Moving the last entry down wraps it to the top, so 编号, 名称, 金额 becomes 金额, 编号, 名称, and the
    // current entry follows it to 0.
    dialog.setCurrentEntry(2);
    dialog.moveDown();
    EXPECT_EQ(Captions(dialog),
              (QStringList{QStringLiteral("金额"), QStringLiteral("编号"), QStringLiteral("名称")}));
    EXPECT_EQ(dialog.currentEntry(), 0);
    // From the top, moving down swaps the entry with the one below it.
    dialog.moveDown();
    EXPECT_EQ(Captions(dialog),
              (QStringList{QStringLiteral("编号"), QStringLiteral("金额"), QStringLiteral("名称")}));
    dialog.setCurrentEntry(0);
    dialog.moveUp(); // the top entry stays
    EXPECT_EQ(Captions(dialog).front(), QStringLiteral("编号"));
    dialog.setCurrentEntry(2);
    // Moving up from entry 2 swaps it with entry 1.
    dialog.moveUp();
    EXPECT_EQ(Captions(dialog),
              (QStringList{QStringLiteral("编号"), QStringLiteral("名称"), QStringLiteral("金额")}));
}

TEST(GridLayoutDialog, AddDeleteAndTicks)
{
    core::ScriptedPrompter prompter;
    GridLayoutDialog dialog(ThreeColumns(), nullptr, &prompter);
    // The new column is captioned 新列, is shown, and becomes the current entry at the end of the
    // list.
    dialog.addColumn();
    ASSERT_EQ(dialog.columns().size(), 4u);
    EXPECT_EQ(dialog.columns()[3].Caption, QStringLiteral("新列"));
    EXPECT_TRUE(dialog.columns()[3].Showed);
    EXPECT_EQ(dialog.currentEntry(), 3);

    // The first delete is answered No and keeps all four columns; the second is answered Yes and
    // removes one.
    prompter.queueAnswers({Answer::No, Answer::Yes});
    dialog.deleteColumn();
    EXPECT_EQ(dialog.columns().size(), 4u);
    dialog.deleteColumn();
    EXPECT_EQ(dialog.columns().size(), 3u);
    EXPECT_EQ(prompter.questions().last(), QStringLiteral("是否确定要删除当前选择的列?"));
    // With no current entry, delete shows a message instead of removing a column.
    dialog.setCurrentEntry(-1);
    dialog.deleteColumn();
    EXPECT_EQ(prompter.messages().last(), QStringLiteral("请选择一个节点!"));
    EXPECT_EQ(dialog.columns().size(), 3u);

    // invertShown flips every entry's Showed flag, and showAll sets all of them again.
    dialog.invertShown();
    EXPECT_FALSE(dialog.columns()[0].Showed);
    dialog.showAll();
    EXPECT_TRUE(dialog.columns()[1].Showed);
    auto* list = Control<QListWidget>(dialog, "columnList");
    // Unticking a list item writes Showed back to that entry.
    list->item(1)->setCheckState(Qt::Unchecked);
    EXPECT_FALSE(dialog.columns()[1].Showed);
}

TEST(GridLayoutDialog, ControlsEditTheSelectedEntry)
{
    GridLayoutDialog dialog(ThreeColumns());
    // The controls load entry 1. Each change below is written to that entry at once, and the list
    // item's text and tick follow.
    dialog.setCurrentEntry(1);
    auto* caption = Control<QLineEdit>(dialog, "caption");
    EXPECT_EQ(caption->text(), QStringLiteral("名称"));
    caption->setText(QStringLiteral("工程名称"));
    // Alignment index 2 is Center, and the kind combo's index equals the ColumnEditor value.
    Control<QComboBox>(dialog, "alignment")->setCurrentIndex(2);
    Control<QSpinBox>(dialog, "width")->setValue(222);
    Control<QSpinBox>(dialog, "decimals")->setValue(-1);
    Control<QComboBox>(dialog, "kind")->setCurrentIndex(core::ColumnEditor::Combo);
    Control<QCheckBox>(dialog, "canEdit")->setChecked(false);
    Control<QCheckBox>(dialog, "isSum")->setChecked(true);
    Control<QCheckBox>(dialog, "shown")->setChecked(false);
    const core::GridColumn& edited = dialog.columns()[1];
    EXPECT_EQ(edited.Caption, QStringLiteral("工程名称"));
    EXPECT_EQ(edited.Alignment, core::ColumnAlignment::Center);
    EXPECT_EQ(edited.ColWidth, 222);
    EXPECT_EQ(edited.Decimal, -1);
    EXPECT_EQ(edited.EditorType, core::ColumnEditor::Combo);
    EXPECT_FALSE(edited.CanEdit);
    EXPECT_TRUE(edited.IsSum);
    EXPECT_FALSE(edited.Showed);
    auto* list = Control<QListWidget>(dialog, "columnList");
    EXPECT_EQ(list->item(1)->text(), QStringLiteral("工程名称"));
    EXPECT_EQ(list->item(1)->checkState(), Qt::Unchecked);
    // Selecting another entry reloads the controls from it.
    dialog.setCurrentEntry(0);
    EXPECT_EQ(caption->text(), QStringLiteral("编号"));
}

TEST(GridLayoutDialog, ConfirmRebuildsTheGridAndCancelKeepsIt)
{
    gridtest::TestGrid grid(ThreeColumns());
    WhenDialogOpens([](GridLayoutDialog& dialog) {
        dialog.setCurrentEntry(1);
        Control<QCheckBox>(dialog, "shown")->setChecked(false);
        dialog.addColumn();
        dialog.accept();
    });
    // Accepting makes EditGridLayout return true and rebuild the grid with four columns, column 1
    // hidden.
    ASSERT_TRUE(EditGridLayout(*grid.view));
    EXPECT_EQ(grid.model().columnCount(), 4);
    EXPECT_TRUE(grid.view->isColumnHidden(1));
    EXPECT_EQ(grid.model().headerData(3, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("新列"));

    WhenDialogOpens([](GridLayoutDialog& dialog) {
        dialog.setCurrentEntry(0);
        dialog.moveDown();
        dialog.reject();
    });
    // Rejecting returns false and discards the move, so column 0 keeps its caption.
    EXPECT_FALSE(EditGridLayout(*grid.view));
    EXPECT_EQ(grid.model().column(0).Caption, QStringLiteral("编号"));
}

TEST(GridLayoutDialog, ContextMenuEntrySavesAndAsksForAReload)
{
    QTemporaryDir dir;
    gridtest::TestGrid grid(ThreeColumns(), "asgSaved");
    // The layout file is written with an empty root before the action runs.
    grid.view->setLayoutFile(dir.filePath(QStringLiteral("GridInfo.xml")));
    {
        QFile file(grid.view->layoutFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("<GridInfo/>");
    }
    // The view offers exactly one context action, the layout settings entry.
    ASSERT_EQ(grid.view->actions().size(), 1);
    EXPECT_EQ(grid.view->actions().front()->text(), QStringLiteral("表格设置..."));
    bool reload = false;
    QObject::connect(grid.view.get(), &GridView::layoutEdited, grid.view.get(), [&] { reload = true; });
    WhenDialogOpens([](GridLayoutDialog& dialog) {
        dialog.setCurrentEntry(2);
        dialog.moveDown();
        dialog.accept();
    });
    // The action opens the dialog modally. On accept it saves the layout to the layout file and
    // emits layoutEdited.
    grid.view->actions().front()->trigger();
    EXPECT_TRUE(reload);
    QFile saved(grid.view->layoutFile());
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray text = saved.readAll();
    // After the wrap, 金额 must be written before 编号 in the saved file.
    EXPECT_TRUE(text.indexOf("金额") < text.indexOf("编号")) << text.toStdString();
}

TEST(GridTreeList, ColumnsFromTheLayoutAndTheDialog)
{
    TreeListView tree(QStringLiteral("dxtlFiles"));
    // Fatal mode stops the test at the first model contract breach.
    QAbstractItemModelTester tester(tree.treeModel(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    auto tick = MakeColumn("导入", "DR", 0, core::ColumnEditor::Check);
    auto combo = MakeColumn("类型", "LX", -1, core::ColumnEditor::Combo);
    combo.Showed = false;
    // The layout pairs the tree's grid name with its columns: name, the tick column DR, and the
    // hidden combo column LX.
    tree.applyLayout({tree.gridName(), {MakeColumn("名称", "MC"), tick, combo}});
    TreeListModel& model = *tree.treeModel();
    // addNode takes a parent, one text per column and an optional key; the unit gets key 7, and
    // the file node is its child without a key.
    const QModelIndex unit = model.addNode({}, {QStringLiteral("一号楼")}, 7);
    const QModelIndex file =
        model.addNode(unit, {QStringLiteral("土建.xml"), QString(), QStringLiteral("清单")});
    // Column 1 is the tick column, so it accepts CheckStateRole.
    model.setData(file.siblingAtColumn(1), Qt::Checked, Qt::CheckStateRole);
    EXPECT_TRUE(model.isChecked(file, 1));
    EXPECT_EQ(model.key(unit).toInt(), 7);
    EXPECT_EQ(model.text(file, 2), QStringLiteral("清单"));
    // The combo column is hidden because its Showed flag is false.
    EXPECT_TRUE(tree.isColumnHidden(2));
    EXPECT_FALSE(tree.currentLayout().columns[2].Showed);

    // showAll followed by accept shows the hidden column, and the nodes already in the model stay.
    WhenDialogOpens([](GridLayoutDialog& dialog) {
        dialog.showAll();
        dialog.accept();
    });
    ASSERT_TRUE(EditTreeListLayout(tree));
    EXPECT_FALSE(tree.isColumnHidden(2));
    EXPECT_EQ(model.text(file, 0), QStringLiteral("土建.xml")); // nodes survive a new layout
}
