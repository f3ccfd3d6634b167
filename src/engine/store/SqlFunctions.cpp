/*
 * Provides SQLite scalar functions for each connection: round, which rounds ties to even on the
 * exact binary value, and len, which counts characters. Registered under these names with these
 * argument counts, they take the place of SQLite's own round on that connection. RoundHalfEven is
 * also callable from program code, so C++ and SQL round the same way.
 */
#include "store/SqlFunctions.h"

#include "store/SqlValue.h"

#include <QString>
#include <array>
#include <charconv>
#include <cmath>
#include <sqlite3.h>

namespace bidreview::store {

double RoundHalfEven(double value, int decimals)
{
    // NaN and the infinities come back unchanged.
    if (!std::isfinite(value))
        return value;
    if (decimals < 0) {
        // Negative decimals round to tens, hundreds and so on: 1250 with -2 gives scale 100, 12.5
        // rounds to 12, result 1200; 1350 gives 1400.
        const double scale = std::pow(10.0, -decimals);
        return RoundHalfEven(value / scale, 0) * scale;
    }
    // 400 characters hold the fixed form of the largest double (309 digits) plus 30 decimals,
    // point and sign.
    decimals = std::min(decimals, 30);
    // to_chars with a precision rounds the exact binary value to nearest, ties to even,
    // which is exactly the database rounding we need, with no scaling error on the way.
    std::array<char, 400> text{};
    const auto written =
        std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed, decimals);
    // If formatting fails, the value comes back unrounded.
    if (written.ec != std::errc())
        return value;
    double result = 0;
    std::from_chars(text.data(), written.ptr, result);
    // -0.4 rounds to "-0", which parses as -0.0; -0.0 == 0 is true, so +0.0 is returned instead.
    return result == 0 ? 0.0 : result; // no negative zero
}

namespace {

void SqlRound(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL ||
        (argc > 1 && sqlite3_value_type(argv[1]) == SQLITE_NULL)) {
        sqlite3_result_null(context);
        return;
    }
    // sqlite3_value_int truncates a real second argument: 2.9 gives 2 places.
    const int decimals = argc > 1 ? sqlite3_value_int(argv[1]) : 0;
    // A value with integer affinity, text "12" included, is returned as an integer unchanged
    // unless decimals are negative.
    if (sqlite3_value_numeric_type(argv[0]) == SQLITE_INTEGER && decimals >= 0) {
        sqlite3_result_int64(context, sqlite3_value_int64(argv[0]));
        return;
    }
    sqlite3_result_double(context, RoundHalfEven(sqlite3_value_double(argv[0]), decimals));
}

QString TextArgument(sqlite3_value* value)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(value)),
                             sqlite3_value_bytes(value));
}

bool AnyNull(int argc, sqlite3_value** argv)
{
    for (int i = 0; i < argc; ++i)
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL)
            return true;
    return false;
}

void SqlLen(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    if (AnyNull(argc, argv))
        return sqlite3_result_null(context);
    // The length is counted in UTF-16 units of the QString, not UTF-8 bytes: "工程" gives 2, not 6.
    sqlite3_result_int64(context, TextArgument(argv[0]).size());
}

void Define(sqlite3* db, const char* name, int argc, void (*function)(sqlite3_context*, int, sqlite3_value**))
{
    // SQLITE_DETERMINISTIC lets SQLite use the functions in indexes and evaluate constant calls
    // once.
    sqlite3_create_function_v2(db, name, argc, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, function, nullptr,
                               nullptr, nullptr);
}

} // namespace

void RegisterSqlFunctions(sqlite3* db)
{
    Define(db, "round", 1, SqlRound);
    Define(db, "round", 2, SqlRound);
    Define(db, "len", 1, SqlLen);
}

} // namespace bidreview::store
