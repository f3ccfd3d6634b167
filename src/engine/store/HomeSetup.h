#pragma once

namespace bidreview::core {
class HomeFolder;
}

namespace bidreview::store {

// Creates what a fresh home lacks: the folders, the registry and the template database.
// Existing files are left as they are.
void InitializeHome(const core::HomeFolder& home);

} // namespace bidreview::store
