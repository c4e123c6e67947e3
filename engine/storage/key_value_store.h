// A persistent store of integers by name on SQLite. Every Set/Delete/Write that returned true is
// on the disk (WAL with synchronous=FULL), so it survives the process being killed right after.
// Any thread may call it: one call at a time holds the connection.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class KeyValueStore {
public:
    // Opens (creating if needed) the store file; check IsOpen()/Error().
    explicit KeyValueStore(const std::string& path);
    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    // The app's store: "keyvalues.sqlite3" in the data folder, opened on first use.
    static KeyValueStore& Shared();
    // Closes the shared store so the next Shared() opens it afresh (after the data folder changes).
    static void ResetShared();

    bool IsOpen() const { return db_ != nullptr; }
    const std::string& Error() const { return error_; }

    bool Set(std::string_view key, int64_t value);
    int64_t Get(std::string_view key, int64_t fallback = 0);
    bool Has(std::string_view key);
    bool Delete(std::string_view key);

    // Several keys set (a value) or removed (none) in one transaction: all of them or none.
    struct Change {
        std::string key;
        std::optional<int64_t> value;
    };
    bool Write(const std::vector<Change>& changes);
    // Every key starting with `prefix`, with its value, in key order.
    std::vector<std::pair<std::string, int64_t>> ListWithPrefix(std::string_view prefix);

private:
    void Close();
    bool Prepare(sqlite3_stmt** statement, const char* sql);
    bool Check(int result, const char* what);
    // Runs a statement with `key` bound to its first parameter; the caller resets it.
    int StepWithKey(sqlite3_stmt* statement, std::string_view key);
    bool SetLocked(std::string_view key, int64_t value);
    bool DeleteLocked(std::string_view key);

    std::mutex mutex_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* set_ = nullptr;
    sqlite3_stmt* get_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    sqlite3_stmt* list_ = nullptr;
    std::string error_;
};

}  // namespace engine
