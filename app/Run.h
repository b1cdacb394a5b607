#pragma once

// Runs washday with this command line and returns the process exit code:
// 0 done; 1 could not start (store locked); 2 bad usage or bad content; 3 the bot could not reach its goal.
int runApp(int argc, char** argv);
