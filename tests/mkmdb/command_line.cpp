/*
 * Runs a command as a child process and splits CSV text into cells. RunCommand sends the child's
 * two outputs to temporary files, waits for it to end and then reads them back. ParseCsv is a
 * separate scan, character by character, that remembers whether a cell was quoted.
 */
#include "command_line.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace mkmdb_test {
namespace {

std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace

CommandResult RunCommand(const std::vector<std::string>& argv) {
  // mkstemp replaces the X's in place, so the names must be writable arrays. With files instead of
  // pipes, a child with much output cannot block while the parent waits.
  char out_name[] = "/tmp/mkmdb-test-out-XXXXXX";
  char err_name[] = "/tmp/mkmdb-test-err-XXXXXX";
  const int out_fd = mkstemp(out_name);
  const int err_fd = mkstemp(err_name);
  if (out_fd < 0 || err_fd < 0) throw std::runtime_error("cannot create capture files");
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(out_fd, 1);
    dup2(err_fd, 2);
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execvp(args[0], args.data());
    // Reached when execvp fails. _exit skips the exit handlers and stream buffers copied from the
    // parent, and 127 is the shell's code for a command not found.
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  close(out_fd);
  close(err_fd);
  // A child ended by a signal has no exit code and is reported as -1.
  CommandResult r{WIFEXITED(status) ? WEXITSTATUS(status) : -1, Slurp(out_name), Slurp(err_name)};
  unlink(out_name);
  unlink(err_name);
  return r;
}

std::vector<std::vector<CsvCell>> ParseCsv(const std::string& text) {
  std::vector<std::vector<CsvCell>> rows;
  std::vector<CsvCell> row;
  CsvCell cell{"", false};
  bool in_quotes = false;
  bool cell_started = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (in_quotes) {
      // A doubled quote stands for one: "a""b" gives a"b. The index skips the second quote so that
      // it does not close the cell.
      if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
        cell.text.push_back('"');
        ++i;
      } else if (c == '"') {
        in_quotes = false;
      } else {
        cell.text.push_back(c);
      }
    } else if (c == '"') {
      in_quotes = true;
      cell.quoted = true;
      cell_started = true;
    } else if (c == ',') {
      row.push_back(cell);
      cell = {"", false};
      // A comma promises another cell, so text ending in "a," gives two cells, the second one
      // empty.
      cell_started = true;
    } else if (c == '\n') {
      row.push_back(cell);
      rows.push_back(row);
      row.clear();
      cell = {"", false};
      cell_started = false;
    } else if (c != '\r') {
      cell.text.push_back(c);
      cell_started = true;
    }
  }
  // Takes in a last line without a line end; after a line end the flag is false and no extra row
  // appears.
  if (cell_started) {
    row.push_back(cell);
    rows.push_back(row);
  }
  return rows;
}

}  // namespace mkmdb_test
