// Preferences read back from the SQLite store. The first byte picks one of two games:
// - even: a sequence of writes, deletes, commits and reopens decoded from the input runs against Prefs
//   and against a plain map; after every reopen the store holds exactly what the map holds, down to the
//   bits of each float and every byte of keys and texts (NUL and invalid UTF-8 included);
// - odd: rows of any column types are written straight into a store; opening it either reads it cleanly
//   (and a second open reads the same) or moves it aside with a notice. Nothing may crash.
#include <sqlite3.h>
#include <stdlib.h>

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "app/AppIdentity.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/SqlitePrefsBackend.h"

namespace fs = std::filesystem;

namespace {

// Reads the input front to back; past the end every read gives zeros.
class Bytes {
 public:
  Bytes(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  bool empty() const { return at_ >= size_; }
  uint8_t byte() { return at_ < size_ ? data_[at_++] : 0; }
  uint32_t u32() {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v = (v << 8) | byte();
    return v;
  }
  std::string text(size_t maxLength) {
    const size_t length = byte() % (maxLength + 1);
    std::string s;
    for (size_t i = 0; i < length && !empty(); ++i) s.push_back(static_cast<char>(byte()));
    return s;
  }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t at_ = 0;
};

void check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "prefs fuzz: %s\n", what);
    std::abort();
  }
}

const fs::path& workDir() {
  static const fs::path dir = [] {
    const fs::path base = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    std::string pattern = (base / "washday-fuzz-prefs-XXXXXX").string();
    check(mkdtemp(pattern.data()) != nullptr, "cannot make a work dir");
    std::atexit([] {
      std::error_code ec;
      fs::remove_all(workDir(), ec);
    });
    return fs::path(pattern);
  }();
  return dir;
}

bool same(const engine::PrefValue& a, const engine::PrefValue& b) {
  if (a.index() != b.index()) return false;
  if (const auto* fa = std::get_if<float>(&a)) return std::bit_cast<uint32_t>(*fa) == std::bit_cast<uint32_t>(std::get<float>(b));
  return a == b;
}

std::unique_ptr<engine::Prefs> open(const fs::path& data, const std::map<std::string, engine::PrefValue>& expected,
                                    bool noticesAllowed = false) {
  engine::PrefsOpenResult opened = engine::openSqlitePrefs(data, app_identity::prefsStoreNames());
  check(opened.error.empty() && (noticesAllowed || opened.notices.empty()) && opened.backend,
        "our own store did not open cleanly");
  const auto stored = opened.backend->loadAll();
  check(stored.size() == expected.size(), "the store holds another number of keys");
  for (const auto& [key, value] : expected) {
    auto it = stored.find(key);
    check(it != stored.end() && same(it->second, value), "a value did not read back as written");
  }
  auto prefs = std::make_unique<engine::Prefs>(std::move(opened.backend));
  prefs->setErrorHandler([](const std::string& message) { check(false, message.c_str()); });
  return prefs;
}

void writesAndReopens(Bytes& in, const fs::path& data) {
  static const char* const kKeys[] = {"TotalCoinsEarned", "SelectedLevel", "text", "", "k\0ey", "Timer"};
  std::map<std::string, engine::PrefValue> model;
  auto prefs = open(data, model);
  for (int ops = 0; !in.empty() && ops < 200; ++ops) {
    const uint8_t op = in.byte();
    const uint8_t keyPick = in.byte();
    const std::string key = keyPick < 192 ? std::string(kKeys[keyPick % 6], keyPick % 6 == 4 ? 4 : std::strlen(kKeys[keyPick % 6]))
                                          : in.text(24);
    switch (op % 8) {
      case 0: {
        const auto v = static_cast<int32_t>(in.u32());
        prefs->setInt(key, v);
        model.insert_or_assign(key, v);
        break;
      }
      case 1: {
        const float v = std::bit_cast<float>(in.u32());
        prefs->setFloat(key, v);
        model.insert_or_assign(key, v);
        break;
      }
      case 2: {
        const std::string v = in.text(200);
        prefs->setString(key, v);
        model.insert_or_assign(key, v);
        break;
      }
      case 3:
        prefs->deleteKey(key);
        model.erase(key);
        break;
      case 4:
        prefs->deleteAll();
        model.clear();
        break;
      case 5:
      case 6:
        prefs->commitFrame();
        break;
      case 7:
        prefs.reset();
        prefs = open(data, model);
        break;
    }
  }
  prefs.reset();
  open(data, model);
}

// Binds one column value of the type the input picks.
void bindAny(sqlite3_stmt* statement, int index, Bytes& in) {
  switch (in.byte() % 5) {
    case 0: sqlite3_bind_null(statement, index); break;
    case 1: sqlite3_bind_int64(statement, index, static_cast<int64_t>((uint64_t{in.u32()} << 32) | in.u32())); break;
    case 2: sqlite3_bind_double(statement, index, std::bit_cast<double>((uint64_t{in.u32()} << 32) | in.u32())); break;
    case 3: {
      const std::string s = in.text(40);
      sqlite3_bind_text(statement, index, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
      break;
    }
    default: {
      const std::string s = in.text(40);
      sqlite3_bind_blob(statement, index, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
      break;
    }
  }
}

void foreignRows(Bytes& in, const fs::path& data) {
  open(data, {}).reset();
  sqlite3* db = nullptr;
  check(sqlite3_open((data / "prefs.sqlite").c_str(), &db) == SQLITE_OK, "cannot open the store with sqlite");
  // The schema's own checks refuse some rows (a NULL key, a kind out of range); the store must cope with
  // whatever gets in.
  sqlite3_exec(db, "PRAGMA ignore_check_constraints = 1", nullptr, nullptr, nullptr);
  sqlite3_stmt* insert = nullptr;
  sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO washday_prefs(key, kind, ivalue, fvalue, svalue) VALUES(?1, ?2, ?3, ?4, ?5)",
                     -1, &insert, nullptr);
  check(insert != nullptr, "cannot prepare the insert");
  for (int rows = 0; !in.empty() && rows < 20; ++rows) {
    for (int column = 1; column <= 5; ++column) bindAny(insert, column, in);
    sqlite3_step(insert);
    sqlite3_reset(insert);
    sqlite3_clear_bindings(insert);
  }
  sqlite3_finalize(insert);
  sqlite3_close(db);

  engine::PrefsOpenResult first = engine::openSqlitePrefs(data, app_identity::prefsStoreNames());
  check(first.error.empty() && first.backend, "the store gave no backend");
  if (!first.notices.empty()) {
    // Either moved aside (what is left is a fresh, empty store) or values that cannot be read, kept as
    // they are until written: the next open reads the same and says the same.
    const auto kept = first.backend->loadAll();
    first.backend.reset();
    open(data, kept, /*noticesAllowed=*/true);
    return;
  }
  const auto values = first.backend->loadAll();
  first.backend.reset();
  open(data, values);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fs::path dir = workDir() / "data";
  std::error_code ec;
  fs::remove_all(dir, ec);
  Bytes in(data, size);
  if (in.byte() % 2 == 0) {
    writesAndReopens(in, dir);
  } else {
    foreignRows(in, dir);
  }
  return 0;
}
