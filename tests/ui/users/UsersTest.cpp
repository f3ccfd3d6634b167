/*
 * Tests UserDialog, which lists the users in the registry's UserManager table in a grid and edits
 * one at a time in a panel that replaces the bottom button bar. New and modified users are stored
 * with the password in a hashed form that VerifyPassword accepts. Afterwards neither the grid nor
 * the password box shows it. Incomplete entries are refused with a message and cancel drops the
 * edit. Delete asks first, and modify and delete do nothing on an empty list.
 */
#include "ShellTestSupport.h"
#include "grid/GridModel.h"
#include "grid/GridView.h"
#include "store/Database.h"
#include "store/RowSet.h"
#include "store/UserStore.h"
#include "users/UserDialog.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using bidreview::ui::UserDialog;

namespace {

// Iteration count given to every UserStore and UserDialog in these tests.
constexpr int kFastIterations = 1000;

struct UserRow
{
    QString name;
    QString kind;
    QString pass;
};

// Reads each user's name, kind and stored password straight from UserManager in USERID order,
// bypassing the dialog.
QList<UserRow> StoredUsers(bidreview::store::DataModule& data)
{
    QList<UserRow> rows;
    const bidreview::store::RowSet set =
        data.registry().query(u"SELECT USERMC, TYPE, PASS FROM UserManager ORDER BY USERID"_s);
    for (int r = 0; r < set.count(); ++r)
        rows << UserRow{set.valueAt(r, u"USERMC"_s).toString(), set.valueAt(r, u"TYPE"_s).toString(),
                        set.valueAt(r, u"PASS"_s).toString()};
    return rows;
}

// Finds a button by its caption, mnemonic included; a missing button records a failure and skips
// the click.
void Click(UserDialog& dialog, const QString& caption)
{
    QPushButton* button = dialog.button(caption);
    ASSERT_NE(button, nullptr) << caption.toStdString();
    QTest::mouseClick(button, Qt::LeftButton);
}

// Picks the kind by its text and clears the name, then types the name and the password as
// keystrokes.
void EnterUser(UserDialog& dialog, const QString& name, const QString& kind, const QString& password)
{
    dialog.kindCombo()->setCurrentIndex(dialog.kindCombo()->findText(kind));
    dialog.nameEdit()->clear();
    shelltest::TypeText(dialog.nameEdit(), name);
    shelltest::TypeText(dialog.passwordEdit(), password);
}

// Gathers the text of every cell, row by row, to check what the grid shows.
QStringList GridTexts(const UserDialog& dialog)
{
    QStringList texts;
    const auto* model = dialog.grid()->gridModel();
    for (int r = 0; r < model->rowCount(); ++r)
        for (int c = 0; c < model->columnCount(); ++c)
            texts << model->text(r, c);
    return texts;
}

} // namespace

TEST(UsersDialog, ANewUserIsStoredWithItsPasswordHashedAndNeverShown)
{
    shelltest::Home home;
    UserDialog dialog(*home.data, nullptr, kFastIterations);
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), u"设置用户"_s);
    EXPECT_TRUE(dialog.bottomBar()->isVisible());
    EXPECT_FALSE(dialog.editPanel()->isVisible());

    // New user hides the bottom bar, shows the edit panel and masks the password box.
    Click(dialog, u"新建用户(&N)"_s);
    EXPECT_FALSE(dialog.bottomBar()->isVisible());
    EXPECT_TRUE(dialog.editPanel()->isVisible());
    EXPECT_EQ(dialog.passwordEdit()->echoMode(), QLineEdit::Password);
    EnterUser(dialog, u"张工"_s, u"招标代理"_s, u"s3cret-pass"_s);
    Click(dialog, u"确定(&O)"_s);

    EXPECT_TRUE(dialog.bottomBar()->isVisible());
    EXPECT_TRUE(dialog.passwordEdit()->text().isEmpty());
    const QList<UserRow> rows = StoredUsers(*home.data);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].name, u"张工"_s);
    EXPECT_EQ(rows[0].kind, u"招标代理"_s);
    // The stored form does not contain the plain text, yet VerifyPassword matches it to the typed
    // password.
    EXPECT_FALSE(rows[0].pass.contains(u"s3cret"_s));
    EXPECT_TRUE(bidreview::core::VerifyPassword(u"s3cret-pass"_s, rows[0].pass));
    EXPECT_TRUE(GridTexts(dialog).contains(u"张工"_s));
    // No cell may show the password or the pbkdf2 marker of its stored form.
    for (const QString& text : GridTexts(dialog))
        EXPECT_FALSE(text.contains(u"s3cret"_s) || text.contains(u"pbkdf2"_s)) << text.toStdString();
}

TEST(UsersDialog, AnIncompleteUserIsRefusedAndCancelDropsIt)
{
    shelltest::Home home;
    UserDialog dialog(*home.data, nullptr, kFastIterations);
    dialog.show();
    shelltest::ModalAnswerer answerer;
    Click(dialog, u"新建用户(&N)"_s);
    shelltest::TypeText(dialog.nameEdit(), u"李工"_s);
    // With the password left empty the entry is refused, the dialog stays in editing and nothing
    // is stored.
    Click(dialog, u"确定(&O)"_s);
    EXPECT_EQ(answerer.messages(), QStringList{u"资料不能为空,烦请输入相应的资料!"_s});
    EXPECT_EQ(answerer.captions(), QStringList{u"提示"_s});
    EXPECT_TRUE(dialog.isEditing());
    EXPECT_TRUE(StoredUsers(*home.data).isEmpty());

    Click(dialog, u"取消(&C)"_s);
    EXPECT_FALSE(dialog.isEditing());
    EXPECT_TRUE(dialog.bottomBar()->isVisible());
    EXPECT_TRUE(StoredUsers(*home.data).isEmpty());
}

TEST(UsersDialog, ModifyingWithoutAPasswordKeepsTheStoredForm)
{
    shelltest::Home home;
    bidreview::store::UserStore store(home.data->registry(), kFastIterations);
    store.add({u"王工"_s, u"交易中心"_s, u"first"_s});
    // The stored form before modifying, kept for comparison.
    const QString before = StoredUsers(*home.data).value(0).pass;

    UserDialog dialog(*home.data, nullptr, kFastIterations);
    dialog.show();
    Click(dialog, u"修改用户(&M)"_s);
    EXPECT_EQ(dialog.nameEdit()->text(), u"王工"_s);
    // Modify fills in the name but never the password.
    EXPECT_TRUE(dialog.passwordEdit()->text().isEmpty());
    dialog.nameEdit()->clear();
    shelltest::TypeText(dialog.nameEdit(), u"王总工"_s);
    Click(dialog, u"确定(&O)"_s);

    const UserRow after = StoredUsers(*home.data).value(0);
    EXPECT_EQ(after.name, u"王总工"_s);
    // Leaving the password empty on modify keeps the stored form unchanged.
    EXPECT_EQ(after.pass, before);

    Click(dialog, u"修改用户(&M)"_s);
    // Typing a password on modify stores a new form that VerifyPassword matches.
    shelltest::TypeText(dialog.passwordEdit(), u"second"_s);
    Click(dialog, u"确定(&O)"_s);
    EXPECT_TRUE(bidreview::core::VerifyPassword(u"second"_s, StoredUsers(*home.data).value(0).pass));
}

TEST(UsersDialog, DeleteAsksAndDoesNothingOnAnEmptyList)
{
    shelltest::Home home;
    UserDialog dialog(*home.data, nullptr, kFastIterations);
    dialog.show();
    shelltest::ModalAnswerer answerer(QMessageBox::No);
    // On an empty list delete asks nothing and modify does not start editing.
    Click(dialog, u"删除用户(&D)"_s);
    Click(dialog, u"修改用户(&M)"_s);
    EXPECT_TRUE(answerer.messages().isEmpty());
    EXPECT_FALSE(dialog.isEditing());

    Click(dialog, u"新建用户(&N)"_s);
    EnterUser(dialog, u"赵工"_s, u"交易中心"_s, u"pw"_s);
    Click(dialog, u"确定(&O)"_s);
    // With one user, delete asks 确认要删除吗?, and No keeps the row.
    Click(dialog, u"删除用户(&D)"_s);
    EXPECT_EQ(answerer.messages(), QStringList{u"确认要删除吗?"_s});
    EXPECT_EQ(StoredUsers(*home.data).size(), 1);

    answerer.setAnswer(QMessageBox::Yes);
    // Answered Yes, delete removes the user.
    Click(dialog, u"删除用户(&D)"_s);
    EXPECT_TRUE(StoredUsers(*home.data).isEmpty());
}
