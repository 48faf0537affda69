/*
 * Creates the backend's tables and indexes and brings an older database up to date. MigrateSchema
 * compares the stored version with the length of kSteps and runs the steps still lacking, in
 * order. The caller must wrap the call in one transaction: the lock lasts no longer than that, and
 * a failed step has to take the earlier ones back with it. Rows that refer to accounts need their
 * account first. Name, username, e-mail and social id may be null, and their unique indexes leave
 * nulls out, so many accounts may lack one but no two share it.
 */
#include "backend/storage/schema.h"

#include <iterator>

#include "backend/storage/database.h"

namespace vorrak::backend {
namespace {

// A database's version is the number of these steps it has had: append, never edit or reorder.
// Times are seconds since 1970, UTC. A `_key` column holds the lower-case form that must be unique.
constexpr Sql kSteps[] = {
    R"(CREATE TABLE accounts (
         id TEXT PRIMARY KEY,
         created_at BIGINT NOT NULL,
         created_by_request TEXT NOT NULL,
         display_name TEXT,
         display_name_key TEXT,
         username TEXT,
         username_key TEXT,
         email TEXT,
         email_key TEXT,
         password_hash TEXT,
         social_id TEXT,
         instances_made BIGINT NOT NULL DEFAULT 0))",
    "CREATE UNIQUE INDEX accounts_by_name ON accounts (display_name_key) WHERE display_name_key IS NOT NULL",
    "CREATE UNIQUE INDEX accounts_by_username ON accounts (username_key) WHERE username_key IS NOT NULL",
    "CREATE UNIQUE INDEX accounts_by_email ON accounts (email_key) WHERE email_key IS NOT NULL",
    "CREATE UNIQUE INDEX accounts_by_social_id ON accounts (social_id) WHERE social_id IS NOT NULL",
    R"(CREATE TABLE devices (
         id_hash TEXT PRIMARY KEY,
         account_id TEXT NOT NULL REFERENCES accounts (id),
         model TEXT NOT NULL,
         operating_system TEXT NOT NULL))",
    R"(CREATE TABLE sessions (
         ticket_hash TEXT PRIMARY KEY,
         account_id TEXT NOT NULL REFERENCES accounts (id),
         expires_at BIGINT NOT NULL))",
    "CREATE INDEX sessions_by_account ON sessions (account_id)",
    R"(CREATE TABLE recoveries (
         account_id TEXT PRIMARY KEY REFERENCES accounts (id),
         token_hash TEXT NOT NULL UNIQUE,
         expires_at BIGINT NOT NULL))",
    R"(CREATE TABLE friends (
         account_id TEXT NOT NULL REFERENCES accounts (id),
         friend_id TEXT NOT NULL REFERENCES accounts (id),
         PRIMARY KEY (account_id, friend_id)))",
    R"(CREATE TABLE social_friends (
         account_id TEXT NOT NULL REFERENCES accounts (id),
         social_id TEXT NOT NULL,
         PRIMARY KEY (account_id, social_id)))",
    R"(CREATE TABLE balances (
         account_id TEXT NOT NULL REFERENCES accounts (id),
         currency TEXT NOT NULL,
         amount BIGINT NOT NULL CHECK (amount >= 0),
         PRIMARY KEY (account_id, currency)))",
    // An instance's id is its number within the account, which also orders the inventory.
    R"(CREATE TABLE items (
         account_id TEXT NOT NULL REFERENCES accounts (id),
         instance BIGINT NOT NULL,
         item_id TEXT NOT NULL,
         uses BIGINT NOT NULL CHECK (uses >= 0),
         unit_price BIGINT NOT NULL,
         granted_at BIGINT NOT NULL,
         custom_data TEXT NOT NULL,
         PRIMARY KEY (account_id, instance)))",
    "CREATE INDEX items_by_id ON items (account_id, item_id, instance)",
    R"(CREATE TABLE player_data (
         account_id TEXT NOT NULL REFERENCES accounts (id),
         name TEXT NOT NULL,
         value TEXT NOT NULL,
         is_public BIGINT NOT NULL,
         PRIMARY KEY (account_id, name)))",
    R"(CREATE TABLE statistics (
         account_id TEXT NOT NULL REFERENCES accounts (id),
         name TEXT NOT NULL,
         season BIGINT NOT NULL,
         value BIGINT NOT NULL,
         PRIMARY KEY (account_id, name, season)))",
    "CREATE INDEX statistics_by_rank ON statistics (name, season, value DESC, account_id)",
    R"(CREATE TABLE receipts (
         id TEXT PRIMARY KEY,
         request_hash TEXT NOT NULL,
         answer TEXT NOT NULL,
         expires_at BIGINT NOT NULL))",
    // A friendship is found from either end.
    "CREATE INDEX friends_by_friend ON friends (friend_id, account_id)",
};

}  // namespace

void MigrateSchema(Database& database) {
  constexpr int64_t kLatest = std::ssize(kSteps);
  // Two backends starting together on PostgreSQL could otherwise read the same version and both
  // run the same steps.
  database.Lock("schema");
  database.Execute("CREATE TABLE IF NOT EXISTS schema_version (version BIGINT NOT NULL)");
  // MAX over an empty table still gives a row, holding null, which reads as 0; a new database
  // therefore starts at the first step.
  const int64_t version = database.QueryValue<int64_t>("SELECT MAX(version) FROM schema_version").value_or(0);
  // What later steps changed is not known here, so the statements of this backend might not fit
  // those tables.
  if (version > kLatest) {
    throw DatabaseError(DatabaseError::Kind::Other, "the database was written by a newer backend");
  }
  // Without this, a start with nothing to do would add another version row.
  if (version == kLatest) return;
  // The version is also the index of the first step not yet run: at version 18 of the present 19
  // steps, only kSteps[18], the index friends_by_friend, is created.
  for (int64_t step = version; step < kLatest; ++step) database.Execute(kSteps[step]);
  // Adds a row and leaves the older ones, which is why the version is read with MAX.
  database.Execute("INSERT INTO schema_version (version) VALUES (?)", kLatest);
}

}  // namespace vorrak::backend
