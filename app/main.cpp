#include "app/Run.h"

#ifdef WASHDAY_WEB_PAGE
#include <string>
#include <vector>

#include "app/QueryArgs.h"
#include "web/PageQuery.h"

// In a browser the page's address is the command line.
int main() {
  std::vector<std::string> args = argsFromQuery(web::pageQuery());
  args.insert(args.begin(), "washday");
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  return runApp(static_cast<int>(args.size()), argv.data());
}
#else
int main(int argc, char** argv) { return runApp(argc, argv); }
#endif
