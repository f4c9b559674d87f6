#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace backend {

/// The result of a query, read one row at a time.
class Rows {
public:
    /// Moves to the next row, the first on the first call; false past the last.
    bool Next();
    std::string Text(int column) const;
    std::int64_t Integer(int column) const;

private:
    friend class Database;
    struct Reset {
        void operator()(sqlite3_stmt* statement) const;
    };

    explicit Rows(sqlite3_stmt* statement) : statement(statement) {}
    void Bind(int index, std::string_view text);
    void Bind(int index, std::int64_t number);

    std::unique_ptr<sqlite3_stmt, Reset> statement;
};

/// The server's SQLite file. Threads take turns by holding a Transaction. Every failure throws.
class Database {
public:
    /// The text of a statement. It has to be a literal, so values from outside can only be bound parameters.
    struct Sql {
        consteval Sql(const char* text) : text(text) {}
        const char* text;
    };

    /// Opens or creates `file`, readable by its owner alone. Without a file the database lives in memory.
    explicit Database(const std::filesystem::path& file = {});

    /// Runs statements that take no parameters, such as a schema.
    void Execute(Sql script);

    /// Runs a query. Let go of its rows before running the same query again.
    template <class... Values>
    Rows Query(Sql sql, const Values&... values) {
        Rows rows(Prepare(sql));
        [[maybe_unused]] int index = 0;
        (rows.Bind(++index, values), ...);
        return rows;
    }

    /// Runs a statement that changes rows, and tells how many it changed.
    template <class... Values>
    int Run(Sql sql, const Values&... values) {
        Query(sql, values...).Next();
        return Changes();
    }

private:
    friend class Transaction;
    struct Close {
        void operator()(sqlite3* connection) const;
        void operator()(sqlite3_stmt* statement) const;
    };

    sqlite3_stmt* Prepare(Sql sql);
    int Changes() const;

    std::unique_ptr<sqlite3, Close> connection;
    std::map<const char*, std::unique_ptr<sqlite3_stmt, Close>> statements;
    std::recursive_mutex turn;
    int openTransactions = 0;
};

/// Has the database to itself, and undoes its changes unless they are committed. Transactions nest; the changes are on
/// disk when the outermost one has committed.
class Transaction {
public:
    explicit Transaction(Database& database);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void Commit();

private:
    Database& database;
    std::lock_guard<std::recursive_mutex> turn;
    bool committed = false;
};

}  // namespace backend
