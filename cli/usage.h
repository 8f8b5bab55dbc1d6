#pragma once
// What the program tells about its own use.

#include <string>
#include <string_view>

// The command forms, three lines; usage errors end with it.
std::string_view UsageSynopsis();

// The synopsis followed by what each argument means and the exit statuses, for --help.
std::string HelpText();

// The program, its release and its licence, for --version.
std::string_view VersionText();
