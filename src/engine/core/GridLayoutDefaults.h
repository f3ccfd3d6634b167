#pragma once

namespace bidreview::core {

class GridLayoutFile;
class HomeFolder;

// The layouts the program brings: the base file with every screen's own file added.
GridLayoutFile BuiltInGridLayouts();

// Puts the built-in layouts into the home's "GridInfo.xml": the whole file when it is missing,
// otherwise only the grids the file does not name yet (what the user changed is kept).
// A file that cannot be read, or is no layout file at all, is left alone and never appended to (the
// start-up puts a damaged one aside first: ReplaceDamagedUserFiles). Returns false when the file could
// not be written.
bool WriteDefaultGridLayouts(const HomeFolder& home);

} // namespace bidreview::core
