#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/prefs/PrefsBackend.h"

namespace engine {

// The game's key/value store. Reads come from a map loaded once at open; a write is visible to every
// later read at once and is queued; commitFrame() or save() sends the queue to the backend in one
// transaction. Main thread only.
class Prefs {
 public:
  // Loads every key from the backend (a null backend means memory). A backend that cannot be read
  // leaves the store empty and sets lastError().
  explicit Prefs(std::unique_ptr<PrefsBackend> backend);
  // Commits what is still pending, so no way out of the game loses a frame's changes.
  ~Prefs();
  Prefs(const Prefs&) = delete;
  Prefs& operator=(const Prefs&) = delete;

  // The stored integer, or def when the key is missing or holds another kind.
  int32_t getInt(const std::string& key, int32_t def = 0) const;
  // The stored float, or def when the key is missing or holds another kind.
  float getFloat(const std::string& key, float def = 0.0f) const;
  // The stored text, or def when the key is missing or holds another kind.
  std::string getString(const std::string& key, const std::string& def = "") const;

  // Stores a value (replacing one of any kind); committed at the end of the frame.
  void setInt(const std::string& key, int32_t v);
  void setFloat(const std::string& key, float v);
  void setString(const std::string& key, const std::string& v);

  // True when the key holds a value of any kind.
  bool hasKey(const std::string& key) const;
  // Removes one key; a missing key is not an error.
  void deleteKey(const std::string& key);
  // Removes every key, the game's and everyone else's.
  void deleteAll();

  // Commits pending changes now (the game's explicit flush). If the backend fails, the failure is
  // reported (lastError(), the error handler) and the changes stay queued for the next commit.
  void save();
  // Same as save(): the name the game's code knows the explicit flush by.
  void flush() { save(); }
  // The engine calls this at the end of every frame, at pause and at quit. Does nothing when clean. After
  // a failed commit it waits 1, 2, 4 ... up to kMaxBackoffFrames frames before the next try.
  void commitFrame();
  static constexpr int kMaxBackoffFrames = 64;
  // True while changes wait for a commit.
  bool dirty() const { return clearAllPending_ || !pending_.empty(); }

  // Tests: called on every read and write with the key and kind.
  void setAccessRecorder(std::function<void(const PrefAccess&)> recorder);
  // Called with the message when loading or a commit fails (the engine logs it); a failure that repeats
  // frame after frame is reported once. Without a handler the message goes to stderr.
  void setErrorHandler(std::function<void(const std::string&)> handler);
  // The message of the last failure, empty when the last commit succeeded.
  const std::string& lastError() const { return lastError_; }
  // Why changes cannot be saved, in the player's words ("the disk is full"); empty while commits succeed.
  const std::string& saveFailure() const { return saveFailure_; }
  // True while changes wait for a commit that has failed: the player's progress is not on disk.
  bool unsaved() const { return dirty() && !saveFailure_.empty(); }
  // The backend the store writes to.
  const PrefsBackend& backend() const { return *backend_; }

 private:
  template <class T>
  T get(const std::string& key, const T& def) const;
  void set(const std::string& key, PrefValue value);
  void record(PrefAccessType type, const std::string& key, std::optional<PrefKind> kind) const;
  void fail(std::string message);

  std::unique_ptr<PrefsBackend> backend_;
  std::map<std::string, PrefValue> values_;
  // Latest change per key since the last commit; together with clearAllPending_ it turns the stored
  // state into values_.
  std::map<std::string, std::optional<PrefValue>> pending_;
  bool clearAllPending_ = false;
  std::function<void(const PrefAccess&)> recorder_;
  std::function<void(const std::string&)> errorHandler_;
  std::string lastError_;
  std::string saveFailure_;
  int backoffFrames_ = 0;
  int framesToWait_ = 0;
};

}  // namespace engine
