/*
 * Builds grid columns and a laid-out GridView whose model is checked by QAbstractItemModelTester,
 * plus a scratch database file inside a temporary folder.
 */
#pragma once

#include "core/GridColumn.h"
#include "core/GridLayout.h"
#include "grid/GridView.h"
#include "store/Database.h"

#include <QAbstractItemModelTester>
#include <QTemporaryDir>
#include <memory>
#include <vector>

namespace gridtest {

// The field name becomes both xmlAttrName and ColID, and the width is fixed at 90.
inline bidreview::core::GridColumn MakeColumn(const char* caption, const char* field, int decimals = -1,
                                              int editor = bidreview::core::ColumnEditor::Text,
                                              bool sum = false)
{
    bidreview::core::GridColumn c;
    c.Caption = QString::fromUtf8(caption);
    c.xmlAttrName = QString::fromLatin1(field);
    c.ColID = QString::fromLatin1(field);
    c.Decimal = decimals;
    c.EditorType = editor;
    c.IsSum = sum;
    c.ColWidth = 90;
    return c;
}

// A grid laid out with the given columns, its model watched by QAbstractItemModelTester.
struct TestGrid
{
    explicit TestGrid(std::vector<bidreview::core::GridColumn> columns, const char* name = "asgTest")
        : view(std::make_unique<bidreview::ui::GridView>(QString::fromLatin1(name)))
    {
        view->applyLayout({view->gridName(), std::move(columns)});
        // The tester is made after the layout is applied, and in Fatal mode a broken model
        // contract stops the test at once.
        tester = std::make_unique<QAbstractItemModelTester>(
            view->gridModel(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    }
    bidreview::ui::GridModel& model() const { return *view->gridModel(); }

    std::unique_ptr<bidreview::ui::GridView> view;
    // Declared after view, so it is destroyed before it.
    std::unique_ptr<QAbstractItemModelTester> tester;
};

// A scratch database in a temporary folder.
struct TestDatabase
{
    // dir is declared first, so the folder exists before db is created in it and outlives db.
    TestDatabase() : db(dir.filePath(QStringLiteral("grid.db")), bidreview::store::Database::Mode::Create) {}
    QTemporaryDir dir;
    bidreview::store::Database db;
};

} // namespace gridtest
