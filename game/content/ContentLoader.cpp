/*
 * Turns a content file, JSON text or a parsed document into a GameContent or the first fault
 * found. The entry points form a chain: loadContentFile checks and reads the file,
 * parseContentText parses it while watching for repeated keys, and parseContent runs the readers
 * over the result. Inside the readers a fault travels as a thrown ContentFault, which parseContent
 * turns into a returned ContentError.
 */
#include "game/content/ContentLoader.h"

#include <cerrno>
#include <cstring>
#include <exception>
#include <fstream>
#include <new>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/content/ContentReaders.h"
#include "game/content/JsonReader.h"

namespace {

// Far above any real content file; stops a wrong --content argument from reading a huge file into memory.
constexpr std::uintmax_t kMaxFileBytes = 16u * 1024u * 1024u;

GameContent readDocument(const nlohmann::json& document) {
  const JsonReader root(document, "");
  if (!document.is_object()) root.fail("the content must be a JSON object at the top level");
  root.expectObject({"vehicleTypes", "levels", "rewardPerLevels", "costOfProduct", "firstStartCoins",
                     "ObjectiveTexts", "storeItems", "storeStartItem", "avatars", "modes", "wheel", "freeSpin",
                     "rewardedGrants", "ads", "links", "loadingScreenDisplayTime", "loadingPanel", "dailyRewards",
                     "player"});
  GameContent content;
  content.vehicleTypes = readVehicleTypes(root.at("vehicleTypes"));
  // Needs the vehicle types read above, because each placement in a level must name one of them.
  content.levels = readLevels(root.at("levels"), content.vehicleTypes);
  readMenuContent(root, content);
  readServiceContent(root, content);
  return content;
}

// Line and column (both from 1) of the byte at `offset`.
std::string position(std::string_view text, std::size_t offset) {
  std::size_t line = 1;
  std::size_t column = 1;
  for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// Watches the parser for a key given twice in one object, which the parser itself would silently resolve
// by keeping the last value. Remembers the JSON path of the first such key.
class DuplicateKeyWatch {
 public:
  bool onEvent(nlohmann::json::parse_event_t event, const nlohmann::json& parsed) {
    using Event = nlohmann::json::parse_event_t;
    switch (event) {
      case Event::object_start: stack_.push_back(Frame{false, 0, {}, {}}); break;
      case Event::array_start: stack_.push_back(Frame{true, 0, {}, {}}); break;
      case Event::key: {
        Frame& frame = stack_.back();
        frame.key = parsed.get<std::string>();
        // The key is stored in the frame first, since currentPath reads it from there. Later
        // repeats leave the first path in place.
        if (!frame.keys.insert(frame.key).second && !found_) found_ = currentPath();
        break;
      }
      case Event::value: elementDone(); break;
      case Event::object_end:
      case Event::array_end:
        // The closed container is itself one element of the frame below it, so its own frame must
        // go before elementDone counts.
        stack_.pop_back();
        elementDone();
        break;
    }
    // Returning false would make the parser drop the value from the document.
    return true;
  }

  // Path of the first key given twice, if any.
  const std::optional<std::string>& found() const { return found_; }

 private:
  struct Frame {
    bool array;
    std::size_t index;
    std::string key;
    std::set<std::string> keys;
  };

  void elementDone() {
    // The number of finished elements is also the index of the one being parsed, which currentPath
    // relies on.
    if (!stack_.empty() && stack_.back().array) ++stack_.back().index;
  }

  std::string currentPath() const {
    std::string path;
    // Walks from the outermost container inwards: key "levels", index 3 and key "name" give
    // "levels[3].name".
    for (const Frame& frame : stack_) {
      if (frame.array) {
        path += "[" + std::to_string(frame.index) + "]";
      } else {
        if (!path.empty()) path += '.';
        path += frame.key;
      }
    }
    return path;
  }

  std::vector<Frame> stack_;
  std::optional<std::string> found_;
};

// The parser's reason without its own prefix ("[json.exception.parse_error.101] parse error at ...: ").
std::string reason(const char* what) {
  std::string s = what;
  const auto colon = s.find(": ");
  return colon == std::string::npos ? s : s.substr(colon + 2);
}

ContentResult readFile(const std::filesystem::path& file) {
  std::error_code ec;
  const auto status = std::filesystem::status(file, ec);
  if (ec || !std::filesystem::exists(status)) {
    return ContentResult(ContentError{"", "cannot read " + file.string() + ": no such file"});
  }
  // Refused before opening: a directory has no content to read, and reading a pipe could block.
  if (!std::filesystem::is_regular_file(status)) {
    return ContentResult(ContentError{"", "cannot read " + file.string() + ": not a regular file"});
  }
  const auto size = std::filesystem::file_size(file, ec);
  // The error code is tested first because a failed file_size returns the largest value, which
  // would read as too large. Exactly 16777216 bytes still passes.
  if (!ec && size > kMaxFileBytes) {
    return ContentResult(ContentError{"", "cannot read " + file.string() + ": larger than 16 MiB"});
  }
  // Binary mode keeps line ends untouched, so reported byte offsets match the file.
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    return ContentResult(ContentError{"", "cannot read " + file.string() + ": " + std::strerror(errno)});
  }
  std::ostringstream buffer;
  buffer << in.rdbuf();
  if (in.bad()) return ContentResult(ContentError{"", "cannot read " + file.string() + ": read failed"});
  return parseContentText(buffer.str());
}

}  // namespace

ContentResult parseContent(const nlohmann::json& document) {
  try {
    // ContentFault has no std::exception base, so it needs a handler of its own.
    return ContentResult(readDocument(document));
  } catch (const ContentFault& fault) {
    return ContentResult(fault.error);
  } catch (const std::bad_alloc&) {
    return ContentResult(ContentError{"", "out of memory while reading the content"});
  } catch (const std::exception& e) {
    return ContentResult(ContentError{"", std::string("unexpected fault while reading the content: ") + e.what()});
  }
}

ContentResult parseContentText(std::string_view text) {
  nlohmann::json document;
  DuplicateKeyWatch watch;
  try {
    document = nlohmann::json::parse(text.begin(), text.end(), [&watch](int, nlohmann::json::parse_event_t event,
                                                                        nlohmann::json& parsed) {
      return watch.onEvent(event, parsed);
    });
  } catch (const nlohmann::json::parse_error& e) {
    // The parser's byte is one past the offending character (1-based); point at that character.
    const std::size_t offset = e.byte > 0 ? e.byte - 1 : 0;
    return ContentResult(ContentError{"", "invalid JSON at " + position(text, offset) + " (byte " +
                                              std::to_string(offset) + "): " + reason(e.what())});
  } catch (const std::exception& e) {
    // A number too large for a double, such as 1e999, ends up here: the library reports it with a
    // type other than parse_error, without a byte position.
    return ContentResult(ContentError{"", std::string("invalid JSON: ") + e.what()});
  }
  // Checked before validation, because the document holds just the last value of a repeated key
  // and could pass.
  if (watch.found()) return ContentResult(ContentError{*watch.found(), "is given twice"});
  return parseContent(document);
}

ContentResult loadContentFile(const std::filesystem::path& file) {
  try {
    return readFile(file);
  } catch (const std::exception& e) {
    return ContentResult(ContentError{"", "cannot read " + file.string() + ": " + e.what()});
  }
}
