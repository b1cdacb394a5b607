#include "app/QueryArgs.h"

#include "engine/ui/Utf8.h"

namespace {

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// A "%" not followed by two hex digits stays as it is, as browsers leave it.
std::string decode(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '+') {
      out += ' ';
    } else if (c == '%' && i + 2 < text.size() && hexDigit(text[i + 1]) >= 0 && hexDigit(text[i + 2]) >= 0) {
      out += static_cast<char>(hexDigit(text[i + 1]) * 16 + hexDigit(text[i + 2]));
      i += 2;
    } else {
      out += c;
    }
  }
  // Bytes that are not printable text (a NUL would cut the option short, invalid UTF-8 garbles the message
  // about it) keep their escapes, so the parser refuses the value as written.
  if (engine::utf8::cleanPrintable(out) != out) return std::string(text);
  return out;
}

}  // namespace

std::vector<std::string> argsFromQuery(std::string_view query) {
  if (!query.empty() && query.front() == '?') query.remove_prefix(1);
  if (const auto hash = query.find('#'); hash != std::string_view::npos) query = query.substr(0, hash);
  std::vector<std::string> args;
  while (!query.empty()) {
    const auto amp = query.find('&');
    const std::string_view piece = query.substr(0, amp);
    query = amp == std::string_view::npos ? std::string_view{} : query.substr(amp + 1);
    if (piece.empty()) continue;
    const auto eq = piece.find('=');
    // Decoding comes after the split, so an escaped "%26" or "%3D" ends up inside a key or value
    // and does not cut it.
    args.push_back("--" + decode(piece.substr(0, eq)));
    // "level=" yields an empty value argument, while "autoplay" yields none.
    if (eq != std::string_view::npos) args.push_back(decode(piece.substr(eq + 1)));
  }
  return args;
}
