#include "app/QueryArgs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Options.h"
#include "app/PageOptions.h"
#include "tests/app/ParseArgs.h"

namespace {

using Args = std::vector<std::string>;

struct QueryCase {
  const char* query;
  Args args;
};

class QueryArgsTest : public testing::TestWithParam<QueryCase> {};

TEST_P(QueryArgsTest, GivesTheCommandLine) { EXPECT_EQ(argsFromQuery(GetParam().query), GetParam().args); }

INSTANTIATE_TEST_SUITE_P(
    Queries, QueryArgsTest,
    testing::Values(QueryCase{"", {}}, QueryCase{"?", {}}, QueryCase{"?autoplay", {"--autoplay"}},
                    QueryCase{"?level=3&autoplay", {"--level", "3", "--autoplay"}},
                    QueryCase{"level=3", {"--level", "3"}},
                    // Empty pieces and a fragment are not options.
                    QueryCase{"?&&level=0&#frag", {"--level", "0"}},
                    QueryCase{"?data-dir=%2Ftmp%2Fmy+saves", {"--data-dir", "/tmp/my saves"}},
                    // Escapes in either case, as browsers and people write them.
                    QueryCase{"?level=%33&ads=fai%6c", {"--level", "3", "--ads", "fail"}},
                    QueryCase{"?ads=%66%69%6C%6c", {"--ads", "fill"}},
                    // A broken escape is kept as typed, for the parser to refuse.
                    QueryCase{"?seed=%zz1%4", {"--seed", "%zz1%4"}},
                    // Decoded bytes that are not printable text keep their escapes too: a NUL would cut
                    // "0%00x" to "0", and invalid UTF-8 would garble the message.
                    QueryCase{"?level=0%00x", {"--level", "0%00x"}},
                    QueryCase{"?level=%ff%fe", {"--level", "%ff%fe"}},
                    QueryCase{"?name=J%C3%BCrgen", {"--name", "J\u00fcrgen"}},
                    // An empty value is still a value: the parser says what is wrong with it.
                    QueryCase{"?level=", {"--level", ""}}));

ParsedOptions parseQuery(const char* query) {
  ParsedOptions parsed = app_test::parse(argsFromQuery(query));
  // Levels are checked against the content once it is loaded, as a run does (the shipped one has ten).
  if (!parsed.exitCode) {
    if (std::optional<std::string> error = resolveLevelOptions(parsed.options, 10)) {
      parsed.exitCode = 2;
      parsed.message = "washday: " + *error + "\n";
    }
  }
  return parsed;
}

// The page's address goes through the same parser as the command line, with its checks and messages.
TEST(QueryOptions, AreCheckedLikeTheCommandLine) {
  const ParsedOptions good = parseQuery("?level=2&autoplay&steps-per-frame=8");
  ASSERT_FALSE(good.exitCode.has_value()) << good.message;
  EXPECT_EQ(good.options.level, 2);
  EXPECT_TRUE(good.options.autoplay);
  EXPECT_EQ(good.options.stepsPerFrame, 8);

  for (const char* bad : {"?level=two", "?level=-1", "?ads=sometimes", "?steps-per-frame=0", "?no-such-option",
                          "?level=0%00x"}) {
    const ParsedOptions refused = parseQuery(bad);
    ASSERT_TRUE(refused.exitCode.has_value()) << bad;
    EXPECT_EQ(*refused.exitCode, 2) << bad;
    EXPECT_EQ(refused.message.rfind("washday: ", 0), 0u) << bad << ": " << refused.message;
  }
}

// A link is anyone's: the page takes only options that name no file.
TEST(PageOptions, OnlyOptionsThatNameNoFileAreTaken) {
  struct Case {
    const char* query;
    const char* refused;  // the option named in the refusal, empty when taken
  };
  const Case cases[] = {
      {"?level=0&autoplay&steps-per-frame=24", ""},
      {"?stop-after-level=2&max-seconds=60&no-fire&revive&seed=5&ads=skip&quality=low&help", ""},
      {"?transcript=/home/web_user/.local/share/washday/prefs.sqlite&autoplay", "transcript"},
      {"?autoplay&data-dir=/tmp", "data-dir"},
      {"?content=/etc/passwd", "content"},
      {"?screenshot=/home/web_user/.local/share/washday/prefs.sqlite", "screenshot"},
      {"?transcript%3D%2Fx", "transcript"},
      // A value cannot smuggle an option in either.
      {"?level&transcript=/x", "transcript"},
      {"?frames=10", "frames"},
      {"?version", "version"},
  };
  for (const Case& c : cases) {
    const std::optional<std::string> line = refuseOptionsThePageDoesNotTake(argsFromQuery(c.query));
    EXPECT_EQ(line.has_value(), *c.refused != '\0') << c.query;
    if (line) {
      EXPECT_EQ(line->rfind(std::string(c.refused) + " is not an option of the page", 0), 0u) << *line;
    }
  }
}

}  // namespace
