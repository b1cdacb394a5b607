/*
 * Keeps two maps in step: values_ answers reads, and pending_ holds what the backend has yet to
 * receive. Setters and deletes change both, save() sends pending_ as one commit and empties it
 * only on success, and commitFrame() puts a countdown in front of save() after a failure. Standard
 * exceptions from the backend's load and commit end in fail(), so callers see them as state.
 */
#include "engine/prefs/Prefs.h"

#include <algorithm>
#include <bit>
#include <type_traits>
#include <cstdio>
#include <utility>
#include <vector>

#include "engine/prefs/MemoryPrefsBackend.h"

namespace engine {
namespace {

template <class T>
constexpr PrefKind kindOfType() {
  if constexpr (std::is_same_v<T, int32_t>) return PrefKind::Int;
  if constexpr (std::is_same_v<T, float>) return PrefKind::Float;
  return PrefKind::String;
}

// Equal down to the bits, so -0 replaces 0 and a NaN rewritten is no change.
bool sameValue(const PrefValue& a, const PrefValue& b) {
  const auto* fa = std::get_if<float>(&a);
  const auto* fb = std::get_if<float>(&b);
  if (fa && fb) return std::bit_cast<uint32_t>(*fa) == std::bit_cast<uint32_t>(*fb);
  // Values of different kinds compare unequal here, so replacing an int 1 with a float 1.0 counts
  // as a change.
  return a == b;
}

}  // namespace

Prefs::Prefs(std::unique_ptr<PrefsBackend> backend) : backend_(std::move(backend)) {
  if (!backend_) backend_ = std::make_unique<MemoryPrefsBackend>();
  try {
    values_ = backend_->loadAll();
  } catch (const std::exception& e) {
    // No handler can be set this early, so fail() prints to stderr; setErrorHandler() passes the
    // message on later if lastError_ still holds it.
    fail(std::string("prefs: cannot load ") + backend_->describe() + ", starting empty: " + e.what());
  }
}

// Goes to save() rather than commitFrame(), so a running countdown cannot swallow the last try.
Prefs::~Prefs() { save(); }

template <class T>
T Prefs::get(const std::string& key, const T& def) const {
  record(PrefAccessType::Read, key, kindOfType<T>());
  auto it = values_.find(key);
  if (it == values_.end()) return def;
  if (const T* value = std::get_if<T>(&it->second)) return *value;
  return def;
}

int32_t Prefs::getInt(const std::string& key, int32_t def) const { return get<int32_t>(key, def); }

float Prefs::getFloat(const std::string& key, float def) const { return get<float>(key, def); }

std::string Prefs::getString(const std::string& key, const std::string& def) const {
  return get<std::string>(key, def);
}

void Prefs::set(const std::string& key, PrefValue value) {
  record(PrefAccessType::Write, key, kindOf(value));
  auto it = values_.find(key);
  // Rewriting the value a key already holds changes nothing on disk; games do that every frame.
  if (it != values_.end() && sameValue(it->second, value)) return;
  values_.insert_or_assign(key, value);
  pending_.insert_or_assign(key, std::move(value));
}

void Prefs::setInt(const std::string& key, int32_t v) { set(key, v); }

void Prefs::setFloat(const std::string& key, float v) { set(key, v); }

void Prefs::setString(const std::string& key, const std::string& v) { set(key, v); }

bool Prefs::hasKey(const std::string& key) const {
  record(PrefAccessType::Has, key, std::nullopt);
  return values_.count(key) != 0;
}

void Prefs::deleteKey(const std::string& key) {
  record(PrefAccessType::Delete, key, std::nullopt);
  if (values_.erase(key) == 0) return;
  if (clearAllPending_) {
    // The clear already removes whatever the store holds; only the newer write has to go.
    pending_.erase(key);
  } else {
    pending_.insert_or_assign(key, std::nullopt);
  }
}

void Prefs::deleteAll() {
  record(PrefAccessType::DeleteAll, "", std::nullopt);
  values_.clear();
  // Writes queued before the clear must go: commit() clears first and then applies the list, which
  // would bring them back.
  pending_.clear();
  clearAllPending_ = true;
}

void Prefs::save() {
  // A deleteAll() on its own leaves pending_ empty but still counts as dirty, so a commit goes out
  // with no changes and the clear flag set.
  if (!dirty()) return;
  std::vector<PrefChange> changes;
  changes.reserve(pending_.size());
  for (const auto& [key, value] : pending_) changes.push_back(PrefChange{key, value});
  try {
    backend_->commit(changes, clearAllPending_);
  } catch (const std::exception& e) {
    const auto* prefsError = dynamic_cast<const PrefsError*>(&e);
    saveFailure_ = prefsError ? prefsError->cause() : "the save file cannot be written";
    // Doubling 0 gives 0, which the clamp lifts to 1, so failures in a row wait 1, 2, 4, 8, 16, 32
    // and 64 frames, then stay at 64.
    backoffFrames_ = std::clamp(backoffFrames_ * 2, 1, kMaxBackoffFrames);
    framesToWait_ = backoffFrames_;
    fail(std::string("prefs: commit to ") + backend_->describe() + " failed, will retry: " + e.what());
    return;
  }
  pending_.clear();
  clearAllPending_ = false;
  // This also re-arms fail(), which drops a message equal to lastError_: the same failure after a
  // good commit is reported again.
  lastError_.clear();
  saveFailure_.clear();
  backoffFrames_ = 0;
  framesToWait_ = 0;
}

void Prefs::commitFrame() {
  // With framesToWait_ at 2, two calls return here and the third tries again; a direct save()
  // ignores the countdown.
  if (framesToWait_ > 0) {
    --framesToWait_;
    return;
  }
  save();
}

void Prefs::setAccessRecorder(std::function<void(const PrefAccess&)> recorder) { recorder_ = std::move(recorder); }

void Prefs::setErrorHandler(std::function<void(const std::string&)> handler) {
  errorHandler_ = std::move(handler);
  // A load failure happened before anyone could listen.
  if (errorHandler_ && !lastError_.empty()) errorHandler_(lastError_);
}

void Prefs::record(PrefAccessType type, const std::string& key, std::optional<PrefKind> kind) const {
  if (recorder_) recorder_(PrefAccess{type, key, kind});
}

void Prefs::fail(std::string message) {
  if (message == lastError_) return;
  lastError_ = std::move(message);
  if (errorHandler_) {
    errorHandler_(lastError_);
  } else {
    std::fprintf(stderr, "%s\n", lastError_.c_str());
  }
}

}  // namespace engine
