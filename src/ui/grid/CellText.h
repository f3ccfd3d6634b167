#pragma once

#include <QString>
#include <QVariant>

namespace bidreview::ui {

class GridRows;
class RowSource;

// Puts a database value into a cell the way grids show it. With decimals >= 0 a value that is empty
// or made of digits, "-" and "." only is a number shown with exactly that many decimals, zero (and
// a text that does not convert, such as the code "1-2") as an empty cell; anything else, and every
// value when decimals < 0, reads as stored.
void StoreValue(GridRows& rows, int row, int column, const RowSource& source, int field, int decimals);
void StoreValue(GridRows& rows, int row, int column, const QVariant& value, int decimals);
// The text such a cell shows (for one value, without a grid).
QString CellText(const QVariant& value, int decimals);

// A number as grid cells and totals show it: zero empty; with decimals >= 0 exactly that many places,
// rounded half away from zero on the value as its stored text reads (15 significant digits);
// otherwise in the general form.
QString NumberText(double value, int decimals);
// The value numberText's text reads as (what totals add up).
double NumberValue(double value, int decimals);
// A floating-point value as stored: general form, "0" for zero.
QString StoredNumberText(double value);

// The text form of a value as stored: numbers in the general form, texts unchanged.
QString StoredText(const QVariant& value);
QString StoredText(const RowSource& source, int field);
// The yes values of tick columns: -1, 1, "-1", "1" and "True" (case ignored).
bool IsTicked(const QVariant& value);
bool IsTicked(const RowSource& source, int field);

} // namespace bidreview::ui
