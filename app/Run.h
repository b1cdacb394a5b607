#pragma once

// Runs washday with this command line and returns the process exit code:
// 0 done as asked; 1 progress could not be saved or the data folder cannot be used; 2 bad command line or
// content; 3 the bot or a --level run did not reach its goal; 128 + the signal (130 SIGINT, 143 SIGTERM,
// 129 SIGHUP) when one stopped the run, after saving.
int runApp(int argc, char** argv);
