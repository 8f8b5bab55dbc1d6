#pragma once
// The languages the user wants, as the system gives them to a program without a toolkit.

#include <string>
#include <vector>

// Most wanted first: the environment's (LANGUAGE, LC_ALL, LC_MESSAGES, LANG), then on Windows
// the user's display languages (GetUserPreferredUILanguages).
std::vector<std::string> SystemLanguages();
