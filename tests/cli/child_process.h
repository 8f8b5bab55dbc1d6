#pragma once
// Running a program directly (no shell) with chosen arguments, environment and standard
// input, and collecting what it wrote and how it ended.

#include <string>
#include <vector>

struct ChildResult {
  std::string out;
  std::string err;
  int exitCode = -1;  // -1 when it did not exit normally
};

// `environment` entries are "NAME=value" and replace the whole environment. Throws
// std::runtime_error when the program cannot be started or its pipes fail.
ChildResult RunChild(const std::string& program, const std::vector<std::string>& args,
                     const std::vector<std::string>& environment, const std::string& input = "");
