#pragma once

namespace bidreview::store {

class Database;

// The schema version written into every database we create; raise it with each change of the
// schema and add the upgrade step to upgradeProjectSchema.
inline constexpr int kProjectSchemaVersion = 2;
inline constexpr int kRegistrySchemaVersion = 1;

void CreateRegistrySchema(Database& db);
// Tables and indexes of a project database (the template has the same).
void CreateProjectSchema(Database& db);
// The rows the template database carries (the catalogue of rejection reasons).
void SeedTemplate(Database& db);
// Brings a project database written by an older release up to kProjectSchemaVersion.
void UpgradeProjectSchema(Database& db);

} // namespace bidreview::store
