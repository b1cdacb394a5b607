// The README's tables against the game itself: the transcript's events a whole game emits, the options
// --help lists with their defaults, and each exit code produced by the run the table describes.
#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/Options.h"
#include "tests/support/GameProcess.h"

using testing_support::eventsOf;
using testing_support::GameRun;
using testing_support::LineCounter;
using testing_support::readTranscript;
using testing_support::runGame;
using testing_support::runGameKilledWhen;
using testing_support::TempDir;

namespace {

// Strips spaces and tabs only. The early return covers a blank cell, where substr would otherwise
// throw on npos; past it, a last non-blank character is sure to exist.
std::string trim(const std::string& text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// A Markdown row's cells; "\|" inside a cell is a bar of its text, not a border.
std::vector<std::string> cells(const std::string& row) {
  std::vector<std::string> out;
  std::string cell;
  // Starts at 1 to step over the row's opening bar, so the row must begin with one. A cell is
  // stored only when its closing bar is met: "| a | b |" gives "a" and "b", while text after the
  // last bar is dropped.
  for (std::size_t i = 1; i < row.size(); ++i) {
    if (row[i] == '\\' && i + 1 < row.size() && row[i + 1] == '|') {
      cell += '|';
      ++i;
    } else if (row[i] == '|') {
      out.push_back(trim(cell));
      cell.clear();
    } else {
      cell += row[i];
    }
  }
  return out;
}

// The rows (cells) of the first table under `heading` whose header starts with `firstColumn`.
std::vector<std::vector<std::string>> readmeTable(const std::string& heading, const std::string& firstColumn) {
  std::ifstream in(WASHDAY_SOURCE_DIR "/README.md");
  std::string line;
  bool inSection = false, inTable = false;
  std::vector<std::vector<std::string>> rows;
  while (std::getline(in, line)) {
    // Three states, each moving on only once: look for the heading, then for the header row, then
    // collect. The heading must equal the whole line, and an unreadable README simply gives no
    // rows.
    if (!inSection) {
      inSection = line == heading;
    } else if (!inTable) {
      // A "### " subheading does not match this prefix, so tables below one still belong to the
      // section.
      if (line.rfind("## ", 0) == 0) break;
      // The header row only switches the state and is never returned. Matching its first cell lets
      // two tables share a section, as "option" and "exit code" do under "## Command line".
      inTable = line.rfind('|', 0) == 0 && cells(line).size() > 0 && cells(line)[0] == firstColumn;
    } else if (line.rfind('|', 0) != 0) {
      // The dashed separator row is dropped; the first line that does not start with a bar ends
      // the table.
      break;
    } else if (std::vector<std::string> row = cells(line); !row.empty() && row[0].rfind("---", 0) != 0) {
      rows.push_back(std::move(row));
    }
  }
  return rows;
}

// The texts between backtick pairs, in order and without the backticks: "`a`, `b`" gives "a" and
// "b", and a cell without any gives an empty list.
std::vector<std::string> backticked(const std::string& cell) {
  std::vector<std::string> pieces;
  static const std::regex quoted("`([^`]*)`");
  for (std::sregex_iterator it(cell.begin(), cell.end(), quoted), end; it != end; ++it) pieces.push_back((*it)[1]);
  return pieces;
}

TEST(Readme, TheTranscriptTableNamesTheEventsAWholeGameEmits) {
  std::set<std::string> documented;
  for (const auto& row : readmeTable("## Transcript", "event")) {
    for (const std::string& name : backticked(row[0])) documented.insert(name);
  }
  ASSERT_FALSE(documented.empty()) << "no event table under ## Transcript";

  // The whole game, and a level the bot lets run out (the one way to see a failed level).
  TempDir dir("washday-readme-events");
  std::set<std::string> emitted;
  const std::vector<std::vector<std::string>> runs = {{"--autoplay"}, {"--autoplay", "--level", "4", "--no-fire"}};
  for (std::size_t i = 0; i < runs.size(); ++i) {
    const auto transcript = dir.path() / ("run" + std::to_string(i) + ".jsonl");
    // Each run gets a data folder of its own, so progress saved by the first cannot change how the
    // second plays.
    std::vector<std::string> args = {"--headless", "--data-dir", (dir.path() / std::to_string(i)).string(),
                                     "--transcript", transcript.string()};
    args.insert(args.end(), runs[i].begin(), runs[i].end());
    const GameRun run = runGame(args);
    ASSERT_TRUE(run.status == 0 || run.status == 3) << run.output;
    // An entry without an event name is counted as "?", which then shows up as a difference in the
    // comparison below.
    for (const auto& entry : readTranscript(transcript)) emitted.insert(entry.value("event", "?"));
  }
  // Equality of the sets checks both directions: an event emitted but not documented fails, and so
  // does one documented but never emitted.
  EXPECT_EQ(documented, emitted);
}

TEST(Readme, TheOptionTableHasEveryOptionOfHelpWithItsDefault) {
  std::map<std::string, std::string> rows;  // option -> the row's text
  for (const auto& row : readmeTable("## Command line", "option")) {
    for (const std::string& piece : backticked(row[0])) {
      // Keeps the option without its value name: "--level N" is stored under "--level". With no
      // space, find gives npos and substr takes the whole piece. Short forms with a single dash
      // are skipped.
      if (piece.rfind("--", 0) == 0) rows[piece.substr(0, piece.find(' '))] = row[1];
    }
  }
  std::vector<std::string> argv = {"washday", "--help"};
  std::vector<char*> args;
  for (auto& a : argv) args.push_back(a.data());
  const ParsedOptions help = parseOptions(static_cast<int>(args.size()), args.data());
  ASSERT_EQ(help.exitCode, 0);

  std::set<std::string> listed;
  std::istringstream lines(help.message);
  // For "  --seed N=5  text" the groups are "--seed", "N" and "5". The value name must follow
  // after exactly one space, so a description set off by wider padding is not taken for one.
  static const std::regex optionLine(R"(^\s+(?:-\w,)?(--[a-z][a-z-]*)(?: ([^ =]+)(?:=(\S+))?)?)");
  for (std::string line; std::getline(lines, line);) {
    std::smatch m;
    if (!std::regex_search(line, m, optionLine)) continue;
    const std::string option = m[1];
    listed.insert(option);
    // Paths depend on the machine; the README names them in words.
    if (m[3].matched && m[3].str().find('/') == std::string::npos) {
      // Must come before rows[option], which would insert an empty row for a missing option and
      // make it look documented in the final comparison.
      ASSERT_TRUE(rows.count(option)) << option;
      EXPECT_NE(rows[option].find("default " + m[3].str()), std::string::npos)
          << option << ": the README does not give its default " << m[3] << ": " << rows[option];
    }
  }
  std::set<std::string> documented;
  for (const auto& [option, text] : rows) documented.insert(option);
  EXPECT_EQ(documented, listed);
}

// Each row of the exit-code table, produced by the run it describes.
TEST(Readme, EachExitCodeOfTheTableComesFromTheRunItDescribes) {
  std::set<int> documented;
  // stoi needs the cell to start with the number itself; it throws on anything else, which fails
  // the test.
  for (const auto& row : readmeTable("## Command line", "exit code")) documented.insert(std::stoi(row[0]));

  TempDir dir("washday-exit-codes");
  const std::string data = (dir.path() / "data").string();
  const auto aFile = dir.path() / "a-file";
  // The temporary stream closes at the end of this statement, so the file is complete before any
  // run is pointed at it as its data folder.
  std::ofstream(aFile) << "not a folder";
  struct Case {
    int code;
    std::vector<std::string> args;
    const char* says;
  } cases[] = {
      {0, {"--headless", "--frames", "5", "--data-dir", data}, ""},
      {1, {"--headless", "--frames", "5", "--data-dir", aFile.string()}, "the data folder"},
      {2, {"--headless", "--frames", "5", "--data-dir", data, "--levle", "3"}, "did you mean --level?"},
      {3, {"--headless", "--data-dir", data, "--autoplay", "--level", "4", "--no-fire"}, "level 4 failed"},
      {3, {"--headless", "--data-dir", data, "--autoplay", "--level", "0", "--max-seconds", "1"}, "goal"},
  };
  std::set<int> produced;
  for (const Case& c : cases) {
    const GameRun run = runGame(c.args);
    EXPECT_EQ(run.status, c.code) << run.output;
    // An empty text is found in any output, so the successful case checks its status alone.
    EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output;
    produced.insert(c.code);
  }
  // A signal ends the run the normal way, saved, with one line; sent once the game has started.
  for (const auto& [signal, code, name] : {std::tuple{SIGINT, 130, "Ctrl-C"}, std::tuple{SIGTERM, 143, "SIGTERM"},
                                           std::tuple{SIGHUP, 129, "SIGHUP"}}) {
    const auto transcript = dir.path() / ("signal" + std::to_string(signal) + ".jsonl");
    // Each signal has its own transcript, so the first line counted comes from this run and not
    // from the one before.
    LineCounter lines(transcript);
    // The frame count is far too large to be reached in practice, leaving the signal to end the
    // run.
    const GameRun run = runGameKilledWhen(
        {"--headless", "--data-dir", data, "--frames", "100000000", "--transcript", transcript.string()},
        [&] { return lines.lines() > 0; }, signal);
    // The codes are 128 plus the signal's number: SIGINT is 2 and gives 130, SIGTERM is 15 and
    // gives 143, SIGHUP is 1 and gives 129.
    EXPECT_EQ(run.status, code) << run.output;
    // Compares the whole output, so one extra line fails. For SIGINT it must read "washday:
    // stopped by Ctrl-C (SIGINT); progress saved".
    EXPECT_EQ(run.output, std::string("washday: stopped by ") + name +
                              (signal == SIGHUP ? " (the terminal closed)" : signal == SIGINT ? " (SIGINT)" : "") +
                              "; progress saved\n");
    produced.insert(code);
  }
  // A code added to the README's table needs a run here that produces it, and a code produced here
  // needs its row.
  EXPECT_EQ(documented, produced);
}

}  // namespace
