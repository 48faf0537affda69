/*
 * Runs SQL on one SQLite or PostgreSQL connection through SOCI. Run looks a statement up by its
 * text, prepares it on first use, copies the parameters into its buffers, executes it and gathers
 * the cells as text. The connection and its statements are shared by these calls without a lock,
 * which is why only one thread at a time may use them.
 */
#include "backend/storage/database.h"

#include <fmt/format.h>
#include <soci/postgresql/soci-postgresql.h>
#include <soci/soci.h>
#include <soci/sqlite3/soci-sqlite3.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <unordered_map>

namespace vorrak::backend {
namespace {

constexpr std::string_view kSqlitePrefix = "sqlite:";

// Turns "a = ? AND b = ?" into "a = :p0 AND b = :p1". Quoted text is not skipped, so a statement
// cannot contain a literal question mark.
std::string NameParameters(std::string_view sql) {
  std::string named;
  int count = 0;
  for (char letter : sql) {
    if (letter == '?') {
      named += fmt::format(":p{}", count++);
    } else {
      named += letter;
    }
  }
  return named;
}

DatabaseError::Kind KindOf(const soci::soci_error& error) {
  // SQLite errors are not of this type and count as Other. A duplicate key is a conflict because
  // another transaction may have inserted the row after this one looked; a rerun can then find it.
  const auto* postgres = dynamic_cast<const soci::postgresql_soci_error*>(&error);
  if (!postgres) return DatabaseError::Kind::Other;
  const std::string state = postgres->sqlstate();
  const bool duplicateKey = state == "23505";
  const bool deadlock = state == "40P01";
  return duplicateKey || deadlock ? DatabaseError::Kind::Conflict : DatabaseError::Kind::Other;
}

// The database holds e-mail addresses and password hashes, so only its owner may read it. SQLite gives the
// files that it makes beside it the database's own mode; those of an older run are tightened too.
void KeepToOwner(const std::string& file) {
  constexpr mode_t kOthers = S_IRWXG | S_IRWXO;
  if (file.empty() || file == ":memory:") return;
  // Creating the file here gives it the narrow mode from the start; an existing file is left as it
  // is.
  const int made = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, S_IRUSR | S_IWUSR);
  // SQLite says why, if it cannot open it either.
  if (made >= 0) close(made);
  for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
    const std::string path = file + suffix;
    struct stat status{};
    if (stat(path.c_str(), &status) == 0 && (status.st_mode & kOthers) != 0) {
      // Mode 0644 becomes 0600, for example; 07777 drops the file type bits that stat reports as
      // well.
      chmod(path.c_str(), status.st_mode & ~kOthers & 07777);
    }
  }
}

// A prepared statement with the buffers that SOCI is bound to.
struct Statement {
  using Slot = std::variant<long long, std::string>;

  Statement(soci::session& session, std::string_view sql, std::vector<Slot> slots, size_t columns)
      : inputs(std::move(slots)), outputs(columns), present(columns), statement(session) {
    // exchange keeps the addresses of the elements, so the vectors have their full size by now and
    // must not be resized later.
    for (Slot& input : inputs) std::visit([&](auto& value) { statement.exchange(soci::use(value)); }, input);
    for (size_t i = 0; i < columns; ++i) statement.exchange(soci::into(outputs[i], present[i]));
    statement.alloc();
    statement.prepare(NameParameters(sql));
    statement.define_and_bind();
  }

  // The buffers are declared before `statement` so that they outlive it.
  std::vector<Slot> inputs;
  std::vector<std::string> outputs;
  std::vector<soci::indicator> present;
  soci::statement statement;
};

}  // namespace

struct Database::Connection {
  bool isPostgres = false;
  soci::session session;
  // The keys are views of string literals, which last as long as the program. Declared after
  // `session`, the statements are destroyed before it.
  std::unordered_map<std::string_view, std::unique_ptr<Statement>> statements;
};

Database::Database(const std::string& text) : connection(std::make_unique<Connection>()) {
  connection->isPostgres = text.starts_with("postgresql://") || text.starts_with("postgres://");
  // The file name is put between quotes in the connection string, so it cannot hold one itself.
  if (!connection->isPostgres && (!text.starts_with(kSqlitePrefix) || text.find('"') != std::string::npos)) {
    throw DatabaseError(DatabaseError::Kind::Other, "the database must be sqlite:FILE or postgresql://...");
  }
  try {
    if (connection->isPostgres) {
      connection->session.open(soci::postgresql, text);
    } else {
      const std::string file = text.substr(kSqlitePrefix.size());
      KeepToOwner(file);
      connection->session.open(soci::sqlite3, fmt::format("db=\"{}\" timeout=10", file));
    }
  } catch (const soci::soci_error& error) {
    throw DatabaseError(DatabaseError::Kind::Other, error.get_error_message());
  }
  if (connection->isPostgres) {
    Execute("SET client_min_messages = warning");
  } else {
    QueryValue<std::string>("PRAGMA journal_mode = WAL");
    Execute("PRAGMA synchronous = FULL");
    // SQLite does not enforce REFERENCES unless the connection turns this on.
    Execute("PRAGMA foreign_keys = ON");
    Execute("PRAGMA temp_store = MEMORY");
  }
}

Database::~Database() = default;

bool Database::IsPostgres() const {
  return connection->isPostgres;
}

void Database::Lock(const std::string& name) {
  // The lock ends with the transaction, so it has to be taken inside one. Names whose hashes
  // collide merely wait for each other.
  if (IsPostgres()) QueryValue<std::string>("SELECT pg_advisory_xact_lock(hashtextextended(?, 0))", name);
}

Database::Outcome Database::Run(Sql sql, std::span<const Parameter> parameters, size_t columns) {
  try {
    std::unique_ptr<Statement>& prepared = connection->statements[sql.text];
    if (!prepared) {
      // Slot types and column count are fixed on first use, so the same SQL text must come with
      // the same types each time; otherwise std::get throws below.
      std::vector<Statement::Slot> slots(parameters.size());
      for (size_t i = 0; i < slots.size(); ++i) {
        if (std::holds_alternative<std::string_view>(parameters[i])) slots[i] = std::string();
      }
      prepared = std::make_unique<Statement>(connection->session, sql.text, std::move(slots), columns);
    }
    for (size_t i = 0; i < parameters.size(); ++i) {
      if (const auto* text = std::get_if<std::string_view>(&parameters[i])) {
        std::get<std::string>(prepared->inputs[i]) = *text;
      } else {
        std::get<long long>(prepared->inputs[i]) = std::get<int64_t>(parameters[i]);
      }
    }

    Outcome outcome;
    // execute(true) already fetches the first row, so the loop reads before it fetches.
    bool gotRow = prepared->statement.execute(true);
    if (columns == 0) return {.changed = prepared->statement.get_affected_rows()};
    for (; gotRow; gotRow = prepared->statement.fetch()) {
      // Two rows of three columns give six cells in sequence, which Query takes three at a time.
      for (size_t i = 0; i < columns; ++i) {
        outcome.cells.push_back(prepared->present[i] == soci::i_ok ? prepared->outputs[i] : "");
      }
    }
    return outcome;
  } catch (const soci::soci_error& error) {
    // A failed SQLite statement stays active and would keep its transaction from ending.
    if (!IsPostgres()) connection->statements.erase(sql.text);
    // what() would quote the parameters, and those may be private.
    throw DatabaseError(KindOf(error), error.get_error_message());
  }
}

}  // namespace vorrak::backend
