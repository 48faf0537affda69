#pragma once

namespace vorrak::backend {

class Database;

// Applies the schema steps that the database has not had yet. Refuses one written by a newer backend.
void MigrateSchema(Database& database);

}  // namespace vorrak::backend
