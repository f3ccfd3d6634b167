#pragma once

#include "core/DamagedUserFiles.h"

#include <vector>

namespace bidreview::core {
class HomeFolder;
}

namespace bidreview::store {

// Creates what a fresh home lacks: the folders, the registry, the template database, the grid
// layouts and the report templates. Existing files are left as they are, except a damaged settings or
// layout file, which is put aside for a fresh default; those are returned, for the start-up to tell the
// user.
std::vector<core::ReplacedFile> InitializeHome(const core::HomeFolder& home);

} // namespace bidreview::store
