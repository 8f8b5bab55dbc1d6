#include "test_locale.h"

#include <locale.h>
#include <stdlib.h>

#include <bit>
#include <filesystem>
#include <map>

#include "child_process.h"

namespace {

constexpr const char* kLocaleCompiler = "/usr/bin/localedef";
constexpr const char* kLocaleSources = "/usr/share/i18n/locales";

bool Installed(const std::string& name) {
  const locale_t locale = newlocale(LC_ALL_MASK, name.c_str(), nullptr);
  if (locale == nullptr) return false;
  freelocale(locale);
  return true;
}

class CompiledLocales {
 public:
  ~CompiledLocales() {
    std::error_code ignored;
    if (!directory_.empty()) std::filesystem::remove_all(directory_, ignored);
  }

  // The LOCPATH holding `name`, or an empty string with `reason` set.
  std::string Compile(const std::string& language, const std::string& name, std::string& reason) {
    namespace fs = std::filesystem;
    if (!fs::exists(kLocaleCompiler) || !fs::exists(fs::path(kLocaleSources) / language)) {
      reason = name + " is not installed and cannot be compiled (no localedef or no " + kLocaleSources +
               "/" + language + ")";
      return "";
    }
    if (directory_.empty()) {
      std::string pattern = (fs::temp_directory_path() / "scorecalc-locales-XXXXXX").string();
      if (mkdtemp(pattern.data()) == nullptr) {
        reason = "cannot create a temporary directory for compiled locales";
        return "";
      }
      directory_ = pattern;
    }
    // Compiled locales are in the byte order of the machine that loads them, which under
    // emulation is not the one localedef runs on.
    const char* byteOrder = std::endian::native == std::endian::big ? "--big-endian" : "--little-endian";
    const ChildResult built = RunChild(kLocaleCompiler, {byteOrder, "-i", language, "-f", "UTF-8", directory_ + "/" + name},
                                       {"PATH=/usr/bin:/bin"});
    if (!fs::exists(fs::path(directory_) / name / "LC_NUMERIC")) {
      reason = "localedef could not compile " + name + ": " + built.err;
      return "";
    }
    return directory_;
  }

 private:
  std::string directory_;
};

}  // namespace

const TestLocale& Utf8TestLocale(const std::string& language) {
  static CompiledLocales compiled;
  static std::map<std::string, TestLocale> known;
  if (const auto found = known.find(language); found != known.end()) return found->second;

  const std::string name = language + ".UTF-8";
  TestLocale locale;
  if (Installed(name)) {
    locale.environment = {"LC_ALL=" + name};
  } else if (const std::string path = compiled.Compile(language, name, locale.unavailableReason); !path.empty()) {
    locale.environment = {"LOCPATH=" + path, "LC_ALL=" + name};
  }
  return known.emplace(language, std::move(locale)).first->second;
}
