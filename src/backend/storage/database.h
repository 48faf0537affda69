#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <variant>
#include <vector>

namespace vorrak::backend {

class DatabaseError : public std::runtime_error {
 public:
  enum class Kind {
    Conflict,  // another transaction got there first; running this one again settles it
    Other,
  };

  DatabaseError(Kind kind, const std::string& message) : std::runtime_error(message), kind(kind) {}

  Kind kind;
};

// SQL that is known when compiling, so that no outside text can become part of a statement.
// Each `?` stands for one parameter.
class Sql {
 public:
  consteval Sql(const char* text) : text(text) {}

  std::string_view text;
};

// One connection to SQLite or PostgreSQL, for one thread at a time. Statements are prepared once.
// Everything throws DatabaseError.
class Database {
 public:
  // `connection` is "sqlite:FILE", "sqlite::memory:", or a "postgresql://" address.
  explicit Database(const std::string& connection);
  ~Database();

  bool IsPostgres() const;

  // Returns the number of rows changed.
  template <class... Arguments>
  int64_t Execute(Sql sql, const Arguments&... arguments) {
    return Run(sql, Bind(arguments...), 0).changed;
  }

  // Columns are std::string or integers. NULL reads as empty or 0.
  template <class... Columns, class... Arguments>
  std::vector<std::tuple<Columns...>> Query(Sql sql, const Arguments&... arguments) {
    std::vector<std::string> cells = Run(sql, Bind(arguments...), sizeof...(Columns)).cells;
    std::vector<std::tuple<Columns...>> rows;
    for (auto cell = cells.begin(); cell != cells.end();) {
      rows.push_back(std::tuple<Columns...>{Read<Columns>(*cell++)...});
    }
    return rows;
  }

  // The single column of the first row, if there is a row.
  template <class Column, class... Arguments>
  std::optional<Column> QueryValue(Sql sql, const Arguments&... arguments) {
    auto rows = Query<Column>(sql, arguments...);
    if (rows.empty()) return std::nullopt;
    return std::get<0>(std::move(rows.front()));
  }

  // Keeps other transactions that lock `name` waiting until this one ends. SQLite runs only one at a time.
  void Lock(const std::string& name);

 private:
  using Parameter = std::variant<int64_t, std::string_view>;
  struct Connection;
  struct Outcome {
    std::vector<std::string> cells;
    int64_t changed = 0;
  };

  template <class... Arguments>
  static std::array<Parameter, sizeof...(Arguments)> Bind(const Arguments&... arguments) {
    return {Parameter(arguments)...};
  }

  template <class Column>
  static Column Read(std::string& cell) {
    if constexpr (std::is_integral_v<Column>) {
      return static_cast<Column>(cell.empty() ? 0 : std::stoll(cell));
    } else {
      return std::move(cell);
    }
  }

  Outcome Run(Sql sql, std::span<const Parameter> parameters, size_t columns);

  std::unique_ptr<Connection> connection;
};

}  // namespace vorrak::backend
