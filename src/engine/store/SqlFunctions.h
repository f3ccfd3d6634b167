#pragma once

struct sqlite3;

namespace bidreview::store {

// Registers on a connection the functions our statements rely on beyond SQLite's own:
// round (halves to even on the stored binary value) and len. LEFT and RIGHT are join keywords
// in SQLite and cannot be functions: statements use substr(x, 1, n) and substr(x, -n).
void RegisterSqlFunctions(sqlite3* db);

// The rounding that round() performs in statements: halves go to the even neighbour, judged on the
// exact binary value (2.675 is stored a little below and gives 2.67).
double RoundHalfEven(double value, int decimals);

} // namespace bidreview::store
