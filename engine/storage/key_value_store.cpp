/*
 * Keeps integers under text keys in one SQLite table, through one connection and four statements
 * prepared when the store opens. Public operations lock the store's mutex, give up early when
 * there is no connection, then bind, step and reset a statement; Write runs the same locked
 * helpers inside a transaction. A failed open or setup closes everything, after which reads return
 * defaults and writes return false. SQLite failures passed to Check are logged and kept as the
 * error text.
 */
#include "engine/storage/key_value_store.h"

#include <sqlite3.h>

#include <mutex>

#include <fmt/format.h>

#include "engine/core/logger.h"
#include "engine/storage/files.h"

namespace engine {
namespace {

// Guards creating and dropping the shared store only; calls on the store itself are serialized by
// its own mutex_.
std::mutex sharedMutex;
std::unique_ptr<KeyValueStore> shared;

// Resets a statement when leaving the scope so it never holds a read lock.
struct ResetOnExit {
    sqlite3_stmt* statement;
    ~ResetOnExit() {
        // Runs after the return value is computed, so Check has already read the connection's
        // error message by then.
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
    }
};

}  // namespace

KeyValueStore::KeyValueStore(const std::string& path) {
    // SQLite usually hands back a handle even when opening fails; Check reads its message first,
    // then Close frees it.
    if (!Check(sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr),
               "open")) {
        Close();
        return;
    }
    // Waits up to 2000 ms for a lock held by another connection before a call fails as busy.
    sqlite3_busy_timeout(db_, 2000);
    const char* setup =
        "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;"
        "CREATE TABLE IF NOT EXISTS keyvalues (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL);";
    // The table must exist before the statements naming it can be prepared. The chain stops at the
    // first failure, so error_ tells of that one.
    bool ready =
        Check(sqlite3_exec(db_, setup, nullptr, nullptr, nullptr), "set up") &&
        Prepare(&set_, "INSERT OR REPLACE INTO keyvalues (key, value) VALUES (?1, ?2)") &&
        Prepare(&get_, "SELECT value FROM keyvalues WHERE key = ?1") &&
        Prepare(&delete_, "DELETE FROM keyvalues WHERE key = ?1") &&
        // A plain comparison of the key's start: no pattern characters to escape.
        Prepare(&list_,
                "SELECT key, value FROM keyvalues WHERE substr(key, 1, length(?1)) = ?1 ORDER BY key");
    if (!ready) Close();
}

KeyValueStore::~KeyValueStore() {
    Close();
}

void KeyValueStore::Close() {
    // Statements go first, because sqlite3_close refuses to close a connection that still has
    // some. Finalizing a null one does nothing.
    for (sqlite3_stmt* statement : {set_, get_, delete_, list_}) sqlite3_finalize(statement);
    sqlite3_close(db_);
    // Lets the destructor call Close again after a failed constructor, and makes IsOpen() false.
    set_ = get_ = delete_ = list_ = nullptr;
    db_ = nullptr;
}

KeyValueStore& KeyValueStore::Shared() {
    std::lock_guard lock(sharedMutex);
    if (!shared) {
        std::string folder = Files::DataFolder();
        std::string error;
        // Not fatal: the store is built anyway, and even one that failed to open stays the shared
        // one until ResetShared().
        if (!Files::MakeFolders(folder, &error)) Logger::Error("key-value store: " + error);
        shared = std::make_unique<KeyValueStore>(folder + "/keyvalues.sqlite3");
    }
    return *shared;
}

// Destroys the store, so a reference taken from Shared() earlier must not be used afterwards.
void KeyValueStore::ResetShared() {
    std::lock_guard lock(sharedMutex);
    shared.reset();
}

bool KeyValueStore::Prepare(sqlite3_stmt** statement, const char* sql) {
    return Check(sqlite3_prepare_v2(db_, sql, -1, statement, nullptr), "prepare");
}

bool KeyValueStore::Check(int result, const char* what) {
    // A step that yields a row or finishes is a success as well, so callers can pass results of
    // sqlite3_step straight in.
    if (result == SQLITE_OK || result == SQLITE_ROW || result == SQLITE_DONE) return true;
    error_ = fmt::format("key-value store cannot {}: {}", what,
                         db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(result));
    Logger::Error(error_);
    return false;
}

int KeyValueStore::StepWithKey(sqlite3_stmt* statement, std::string_view key) {
    // The view need not end in a zero byte, so its length is passed; SQLITE_TRANSIENT makes SQLite
    // copy the key.
    sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    return sqlite3_step(statement);
}

bool KeyValueStore::Set(std::string_view key, int64_t value) {
    std::lock_guard lock(mutex_);
    return SetLocked(key, value);
}

bool KeyValueStore::SetLocked(std::string_view key, int64_t value) {
    if (!db_) return false;
    ResetOnExit reset{set_};
    // The value must be bound first, since StepWithKey binds the key and runs the statement at
    // once.
    sqlite3_bind_int64(set_, 2, value);
    return Check(StepWithKey(set_, key), "write");
}

int64_t KeyValueStore::Get(std::string_view key, int64_t fallback) {
    std::lock_guard lock(mutex_);
    if (!db_) return fallback;
    ResetOnExit reset{get_};
    int result = StepWithKey(get_, key);
    if (result == SQLITE_ROW) return sqlite3_column_int64(get_, 0);
    // A missing key ends as SQLITE_DONE, which passes quietly; a real error is logged. Both return
    // the fallback.
    Check(result, "read");
    return fallback;
}

bool KeyValueStore::Has(std::string_view key) {
    std::lock_guard lock(mutex_);
    if (!db_) return false;
    ResetOnExit reset{get_};
    int result = StepWithKey(get_, key);
    Check(result, "read");
    return result == SQLITE_ROW;
}

bool KeyValueStore::Delete(std::string_view key) {
    std::lock_guard lock(mutex_);
    return DeleteLocked(key);
}

// Deleting an absent key also finishes as SQLITE_DONE and returns true.
bool KeyValueStore::DeleteLocked(std::string_view key) {
    if (!db_) return false;
    ResetOnExit reset{delete_};
    return Check(StepWithKey(delete_, key), "delete");
}

bool KeyValueStore::Write(const std::vector<Change>& changes) {
    std::lock_guard lock(mutex_);
    if (!db_) return false;
    // IMMEDIATE takes the write lock now, so a competing writer is met before any change is made.
    if (!Check(sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), "begin")) return false;
    for (const Change& change : changes) {
        // Calls the Locked forms because mutex_ is already held and is not recursive. A value of 0
        // is stored; only an empty optional deletes.
        const bool done = change.value ? SetLocked(change.key, *change.value) : DeleteLocked(change.key);
        if (!done) {
            // Not passed to Check, so error_ keeps the reason the change failed.
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
            return false;
        }
    }
    return Check(sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr), "commit");
}

std::vector<std::pair<std::string, int64_t>> KeyValueStore::ListWithPrefix(std::string_view prefix) {
    std::lock_guard lock(mutex_);
    std::vector<std::pair<std::string, int64_t>> rows;
    if (!db_) return rows;
    ResetOnExit reset{list_};
    int result = StepWithKey(list_, prefix);
    for (; result == SQLITE_ROW; result = sqlite3_step(list_)) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(list_, 0));
        // Copies the text before the next step invalidates it; the byte count keeps a key whole
        // even with a zero byte inside.
        rows.emplace_back(std::string(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(list_, 0))),
                          sqlite3_column_int64(list_, 1));
    }
    // The loop ends on SQLITE_DONE or on an error; after an error the rows read so far are still
    // returned.
    Check(result, "read");
    return rows;
}

}  // namespace engine
