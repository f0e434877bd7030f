// mkmdb [--depfile FILE] DESCRIPTION OUTPUT.mdb
// Writes the Jet 4 database that DESCRIPTION describes (format: tools/mkmdb/FORMAT.md).
// --depfile writes a Makefile-style list of the files read, for the build's dependency tracking.
#include <cstdio>
#include <exception>
#include <fstream>
#include <string>
#include <vector>

#include "mkmdb/mkmdb.h"

namespace {

std::string EscapeForDepfile(const std::string& path) {
  std::string out;
  for (char c : path) {
    if (c == ' ' || c == '#' || c == '\\') out.push_back('\\');
    if (c == '$') out.push_back('$');
    out.push_back(c);
  }
  return out;
}

int Usage() {
  std::fprintf(stderr, "usage: mkmdb [--depfile FILE] DESCRIPTION OUTPUT.mdb\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string depfile;
  // The option is recognised only in first place. Its two words are removed, so exactly the
  // description and the output must remain.
  if (args.size() >= 2 && args[0] == "--depfile") {
    depfile = args[1];
    args.erase(args.begin(), args.begin() + 2);
  }
  if (args.size() != 2) return Usage();
  try {
    std::vector<std::filesystem::path> files_read;
    mkmdb::WriteDatabaseFromFile(args[0], args[1], files_read);
    // Reached only when the database call did not throw, so a failed run leaves an earlier depfile
    // as it was. Paths are made absolute so that they hold whatever folder make runs in.
    if (!depfile.empty()) {
      std::ofstream out(depfile);
      out << EscapeForDepfile(std::filesystem::absolute(args[1]).string()) << ":";
      for (const auto& f : files_read) out << " \\\n  " << EscapeForDepfile(std::filesystem::absolute(f).string());
      out << "\n";
      if (!out) {
        std::fprintf(stderr, "mkmdb: cannot write %s\n", depfile.c_str());
        return 1;
      }
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "mkmdb: %s\n", e.what());
    return 1;
  }
  return 0;
}
