#pragma once
// The built scorecalc run as a child process, through the emulator where the tests run under
// one (a program built for another machine). Needs SCORECALC_PATH, and SCORECALC_EMULATOR there.

#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "child_process.h"

inline ChildResult RunScorecalc(const std::vector<std::string>& args, const std::vector<std::string>& environment,
                                const std::string& input = "") {
#ifdef SCORECALC_EMULATOR
  // The emulator's command: an absolute program path and options, words without spaces.
  std::istringstream emulatorWords(SCORECALC_EMULATOR);
  std::string emulator;
  emulatorWords >> emulator;
  std::vector<std::string> command{std::istream_iterator<std::string>(emulatorWords), {}};
  command.push_back(SCORECALC_PATH);
  command.insert(command.end(), args.begin(), args.end());
  return RunChild(emulator, command, environment, input);
#else
  return RunChild(SCORECALC_PATH, args, environment, input);
#endif
}
