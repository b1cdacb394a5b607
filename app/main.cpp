#include "app/Run.h"

#ifdef WASHDAY_WEB_PAGE
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include <emscripten.h>

#include "app/Options.h"
#include "app/PageOptions.h"
#include "app/QueryArgs.h"
#include "web/PageQuery.h"

// In a browser the page's address is the command line. A run that ends here (bad options, a store
// that cannot be opened) tells the page its exit code like a run that ends on its last frame.
int main() {
  std::vector<std::string> args = argsFromQuery(web::pageQuery());
  if (const std::optional<std::string> refusal = refuseOptionsThePageDoesNotTake(args)) {
    std::fputs(usageMessage(*refusal).c_str(), stderr);
    emscripten_force_exit(2);
    return 2;
  }
  args.insert(args.begin(), "washday");
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  const int code = runApp(static_cast<int>(args.size()), argv.data());
  emscripten_force_exit(code);
  return code;
}
#else
int main(int argc, char** argv) { return runApp(argc, argv); }
#endif
