// The tallyra program as a person runs it: exit status, what it prints, what it leaves behind.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/inotify.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <thread>

// POSIX leaves this declaration to the program. RunProgram copies the variables from here into the
// environment of the child.
extern char** environ;

namespace {

namespace fs = std::filesystem;

// A file name as tallyra prints it, read back as a shell would: in single quotes when it has
// blanks, an inner quote as '\''.
std::string Unquoted(std::string line) {
  // A name without a leading quote was printed plain and is returned as it is.
  if (line.empty() || line.front() != '\'') return line;
  std::string plain;
  // Starts behind the opening quote and stops before the closing one. With 'it'\''s' the
  // four-character sequence is met at i = 3, adds one quote and moves i to 6, and the loop goes on
  // with the s at 7.
  for (std::size_t i = 1; i + 1 < line.size(); ++i) {
    if (line.compare(i, 4, "'\\''") == 0) {
      plain += '\'';
      i += 3;
    } else {
      plain += line[i];
    }
  }
  return plain;
}

// What a finished run left behind. Standard error stays empty here when it was sent to a terminal
// device.
struct Outcome {
  // Stays -1 when the program could not be started, and is -1 too when a signal ended it; `signal`
  // tells the two apart.
  int status = -1;
  int signal = 0;  // the signal that ended the program
  std::string out, err;
};

// Gives each test a scratch folder that is also the working directory of the programs it runs, so
// a relative name such as "out" lands there. Runs within one test share the folder and the
// registry store in it, so a later run sees what an earlier one registered. Their captured output
// goes to the same two files, which is why it is read into the Outcome before RunProgram returns.
class TallyraCommand : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the chosen name over the X's, so the pattern has to be a writable string.
    // scratch_ is set once the folder exists.
    std::string pattern = (fs::temp_directory_path() / "kdl-tallyra-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    scratch_ = pattern;
  }
  void TearDown() override { fs::remove_all(scratch_); }

  // Runs tallyra with its own registry store; `environment` adds or replaces variables.
  Outcome Run(const std::vector<std::string>& args, const std::map<std::string, std::string>& environment = {}) {
    return RunProgram(KDL_TALLYRA, args, environment);
  }

  // `terminal`: the device that standard error goes to in place of a file; `while_running` is
  // called with the program's process ID as soon as it runs.
  Outcome RunProgram(const std::string& program, const std::vector<std::string>& args,
                     const std::map<std::string, std::string>& environment = {}, const char* terminal = nullptr,
                     const std::function<void(pid_t)>& while_running = {}) {
    // Collected in a map so that a later value replaces an earlier one instead of standing beside
    // it. The order is the rule: first the inherited variables, then the fixture's own changes,
    // last what the caller asked for.
    std::map<std::string, std::string> variables;
    for (char** e = environ; *e; ++e) {
      const std::string entry = *e;
      const auto equals = entry.find('=');
      variables[entry.substr(0, equals)] = equals == std::string::npos ? "" : entry.substr(equals + 1);
    }
    // A password set in the shell that runs the tests must not reach the program. Tests that want
    // one pass it in `environment`.
    variables.erase("TALLYRA_PASSWORD");
    // Keeps registration out of the user's own store. It is set before the caller's variables so
    // that a test can still name another store.
    variables["KDL_REGISTRY"] = registry().string();
    for (const auto& [name, value] : environment) variables[name] = value;
    std::vector<std::string> env_strings, argv_strings{program};
    for (const auto& [name, value] : variables) env_strings.push_back(name + "=" + value);
    argv_strings.insert(argv_strings.end(), args.begin(), args.end());
    // These arrays point into the strings above, so both string lists must be complete first: a
    // later push_back could move the strings and leave the pointers dangling. A null pointer ends
    // each array.
    std::vector<char*> envp, argv;
    for (auto& s : env_strings) envp.push_back(s.data());
    for (auto& s : argv_strings) argv.push_back(s.data());
    envp.push_back(nullptr);
    argv.push_back(nullptr);

    const fs::path out = scratch_ / "stdout", err = scratch_ / "stderr";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // A program that reads its input gets end of file at once and cannot wait on the terminal of
    // the test run.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (terminal) {
      // O_NOCTTY keeps the device from becoming the controlling terminal of the child.
      posix_spawn_file_actions_addopen(&actions, 2, terminal, O_RDWR | O_NOCTTY, 0);
    } else {
      posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    }
    // Makes relative paths in the arguments refer to the scratch folder, without changing the
    // directory of the test process itself.
    posix_spawn_file_actions_addchdir_np(&actions, scratch_.c_str());
    pid_t pid = 0;
    Outcome outcome;
    // posix_spawn takes a path and does not search PATH, so tools known by name alone, such as
    // readelf, are run through /bin/sh. It returns an error number, and on failure the outcome
    // keeps its status of -1.
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) == 0) {
      // Called before the first waitpid. Even if the program has already ended, its process ID is
      // therefore still its own, and a signal sent from the callback cannot hit another process.
      // The 60 seconds start after the callback returns.
      if (while_running) while_running(pid);
      // A run that hangs is stopped and counts as a failure (status -1).
      const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
      int status = 0;
      // Zero means the program is still running. Once it has ended, the call collects it and fills
      // in `status`.
      while (waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
          kill(pid, SIGKILL);
          // The killed program still has to be collected, or it would stay as a zombie. The status
          // then reports SIGKILL, which gives an exit status of -1 below.
          waitpid(pid, &status, 0);
          break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
      }
      outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      outcome.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    }
    posix_spawn_file_actions_destroy(&actions);
    outcome.out = Read(out);
    // With a terminal there is no file of this run to read; the caller reads the other end of the
    // device.
    if (!terminal) outcome.err = Read(err);
    return outcome;
  }

  // A file that cannot be opened gives an empty text and no error. A check that some text is
  // absent therefore also passes when there is no file.
  static std::string Read(const fs::path& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }

  // SetUp does not create this file, so the first run of a test starts without a store.
  fs::path registry() const { return scratch_ / "registry.reg"; }
  const fs::path& scratch() const { return scratch_; }

 private:
  fs::path scratch_;
};

TEST_F(TallyraCommand, HelpAndUsageErrors) {
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string out_fragment, err_fragment;
  };
  // Usage errors end with status 2, failures of the work itself with 1. No x.mdb exists in the
  // scratch folder, so a 2 also shows that the arguments were checked before the database was
  // opened. An empty fragment is found in any text, so it makes no claim about that stream.
  const std::vector<Case> cases{
      {{"--help"}, 0, "unregister", ""},
      {{"update", "--help"}, 0, "--analysis-done", ""},
      {{"demo", "--help"}, 0, "--output DIR", ""},
      {{}, 2, "", "no command given"},
      {{"analysis"}, 2, "", "needs --db FILE"},
      {{"rfq", "--db", "x.mdb", "--level", "files"}, 2, "", "--level must be"},
      {{"status", "--db", "x.mdb", "--password", "x"}, 2, "", "has no option --password"},
      {{"--version"}, 0, "tallyra " KDL_VERSION "\n", ""},
      {{"-V"}, 0, "tallyra " KDL_VERSION "\n", ""},
      {{"analysis", "--help"}, 0, "2 language    one or more --id LANGID", ""},
      {{"analysis", "--db", "x.mdb", "--level", "language"}, 2, "",
       "tallyra: --level language needs at least one --id LANGID\n(see tallyra analysis --help)\n"},
      {{"analysis", "--db", "x.mdb", "--level", "component", "--id", "X"}, 2, "", "needs --language LANGID"},
      {{"analysis", "--db", "x.mdb", "--level", "file", "--language", "10x3", "--component", "C1", "--id", "F1"}, 2,
       "", "not '10x3'"},
      {{"status", "--db", "x.mdb", "--level", "file"}, 2, "", "(see tallyra status --help)"},
      {{"analysis", "--db", "x.mdb", "--level", "9"}, 2, "", "--level must be"},
      {{"rfq", "--db", "x.mdb", "--id", "1036"}, 2, "", "--level project takes no --id"},
      {{"update", "--db", "x.mdb", "--font-size", "0"}, 2, "", "--font-size must be 1 to 1638"},
  };
  for (const Case& c : cases) {
    const Outcome outcome = Run(c.args);
    // The row without arguments has no first element to name it by.
    const std::string name = c.args.empty() ? "(none)" : c.args[0];
    EXPECT_EQ(outcome.status, c.status) << name << outcome.err;
    EXPECT_NE(outcome.out.find(c.out_fragment), std::string::npos) << name << ": " << outcome.out;
    EXPECT_NE(outcome.err.find(c.err_fragment), std::string::npos) << name << ": " << outcome.err;
  }
}

TEST_F(TallyraCommand, RegistersAndUnregistersInTheChosenStore) {
  ASSERT_EQ(Run({"register"}).status, 0);
  // The name has to be found here first, otherwise its absence after unregistering would prove
  // nothing.
  EXPECT_NE(Read(registry()).find("KdlTallyra.Tallyra"), std::string::npos);
  const Outcome removed = Run({"unregister"});
  EXPECT_EQ(removed.status, 0) << removed.err;
  EXPECT_EQ(Read(registry()).find("KdlTallyra.Tallyra"), std::string::npos);
}

// A registry store that cannot be used fails registration with the store's own reason: its
// path and the line or system error, not only the result code.
TEST_F(TallyraCommand, ARegistrationFailureSaysWhatIsWrongWithTheStore) {
  // One unusable store and the reason expected for it. `make` is a plain function pointer, which
  // is enough for lambdas that capture nothing.
  struct StoreCase {
    const char* name;
    std::string text;  // written as the store; empty: made by `make` instead
    void (*make)(const fs::path& store);
    const char* reason;
  };
  const StoreCase cases[] = {
      {"garbage", "\x7f\x45\x4c\x46 not a registry\n", nullptr, "line 1: not a registry file"},
      {"truncated",
       "Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\Software\\Classes\\KdlTallyra.Tal",
       nullptr, "line 3: key line without a closing bracket"},
      {"folder", "", [](const fs::path& store) { fs::create_directory(store); }, "Is a directory"},
      {"fifo", "", [](const fs::path& store) { ASSERT_EQ(mkfifo(store.c_str(), 0600), 0); }, "not a regular file"},
  };
  for (const StoreCase& c : cases) {
    const fs::path store = scratch() / (std::string(c.name) + ".reg");
    if (c.make) {
      c.make(store);
    } else {
      std::ofstream(store, std::ios::binary) << c.text;
    }
    // This value replaces the store that RunProgram sets by default.
    const Outcome outcome = Run({"register"}, {{"KDL_REGISTRY", store.string()}});
    EXPECT_EQ(outcome.status, 1) << c.name << ": " << outcome.err;
    EXPECT_NE(outcome.err.find("DllRegisterServer"), std::string::npos) << c.name << ": " << outcome.err;
    EXPECT_NE(outcome.err.find(store.string()), std::string::npos) << c.name << ": " << outcome.err;
    EXPECT_NE(outcome.err.find(c.reason), std::string::npos) << c.name << ": " << outcome.err;
  }
  // A device is refused like the FIFO, although opening it would neither fail nor block. It stands
  // outside the loop because it lies outside the scratch folder and needs no making.
  const Outcome null_device = Run({"register"}, {{"KDL_REGISTRY", "/dev/null"}});
  EXPECT_EQ(null_device.status, 1);
  EXPECT_NE(null_device.err.find("/dev/null: not a regular file"), std::string::npos) << null_device.err;
}

// A database path naming a FIFO is refused at once instead of waiting for a writer.
TEST_F(TallyraCommand, ADatabaseThatIsNotAFileIsRefused) {
  const fs::path fifo = scratch() / "project.mdb";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // Made beforehand so that is_empty has a folder to look into; it throws on a path that does not
  // exist.
  fs::create_directory(scratch() / "out");
  const Outcome outcome = Run({"analysis", "--db", fifo.string(), "--output", "out"});
  EXPECT_EQ(outcome.status, 1) << outcome.err;
  EXPECT_NE(outcome.err.find("Cannot open the file '" + fifo.string() + "': not a regular file."), std::string::npos)
      << outcome.err;
  EXPECT_TRUE(fs::is_empty(scratch() / "out"));
}

// A component whose English language file (the host's string table) is missing or damaged has
// no captions to give: the request fails naming the file instead of writing a report without them.
TEST_F(TallyraCommand, AReportWithoutALoadableEnglishFileFailsNamingIt) {
  // The empty text stands for no file at all. The other begins as a language file and breaks off
  // within a line.
  for (const char* english : {"", "Kdl4Win language resource file 1\ncodepage 1252\n5822 Sour"}) {
    const fs::path component = scratch() / "component";
    // Clears what the previous round left, so that the damaged file of one case cannot serve the
    // next.
    fs::remove_all(component);
    fs::create_directories(component / "Lng");
    // A copy of the component gets an Lng folder of its own beside it, and TALLYRA_COMPONENT
    // points to the copy. The language files of the build stay untouched, and the path in the
    // message shows that the component looks next to itself.
    fs::copy_file(fs::path(KDL_BUILD_DIR) / "lib" / "libkdltallyra.so", component / "libkdltallyra.so");
    const fs::path file = component / "Lng" / "Kdl4Win1033.lng";
    if (*english) std::ofstream(file, std::ios::binary) << english;
    fs::remove_all(scratch() / "out");
    fs::create_directory(scratch() / "out");
    // The correct password is given, so the refusal must come from the language file and not from
    // the locked database.
    const Outcome outcome = Run({"analysis", "--db", KDL_LOCKED_DATABASE, "--output", "out"},
                                {{"TALLYRA_PASSWORD", "s3cret"}, {"TALLYRA_COMPONENT", (component / "libkdltallyra.so").string()}});
    EXPECT_EQ(outcome.status, 1) << outcome.err;
    EXPECT_NE(outcome.err.find("Cannot load the language file " + file.string()), std::string::npos) << outcome.err;
    EXPECT_TRUE(fs::is_empty(scratch() / "out"));
  }
}

TEST_F(TallyraCommand, AWrongPasswordFailsWithTheDatabasesMessage) {
  // Both a request for the whole project and one for a single file are tried.
  const std::vector<std::vector<std::string>> requests{
      {"analysis", "--db", KDL_LOCKED_DATABASE, "--output", "out"},
      {"analysis", "--db", KDL_LOCKED_DATABASE, "--level", "file", "--language", "1036", "--component", "C1", "--id",
       "F1", "--output", "out"},
  };
  fs::create_directory(scratch() / "out");
  for (const auto& args : requests) {
    for (const char* password : {"wrong", ""}) {
      const Outcome outcome = Run(args, {{"TALLYRA_PASSWORD", password}});
      EXPECT_EQ(outcome.status, 1) << args.size() << password;
      EXPECT_NE(outcome.err.find("Not a valid password."), std::string::npos) << password << ": " << outcome.err;
      const bool hint = outcome.err.find("The database needs a password: set it in TALLYRA_PASSWORD, or give "
                                         "--ask-password to type it in.") != std::string::npos;
      // The hint belongs to an empty password alone. Comparing the two truth values checks both
      // directions: it must appear for the empty one and must not for the wrong one.
      EXPECT_EQ(hint, *password == '\0') << password << ": " << outcome.err;
      EXPECT_TRUE(outcome.out.empty()) << outcome.out;
      EXPECT_TRUE(fs::is_empty(scratch() / "out")) << password;
    }
  }
  // The same request succeeds with the correct password, which shows that the password alone
  // caused the refusals above.
  const Outcome right = Run(requests[0], {{"TALLYRA_PASSWORD", "s3cret"}});
  EXPECT_EQ(right.status, 0) << right.err;
  EXPECT_NE(right.out.find("AnalysisReportPrj "), std::string::npos) << right.out;
}

// The report kinds whose layouts this build holds (their libraries, as CMake found them).
bool BuiltIn(const std::string& kind) {
  // Splits the comma-separated list and compares whole entries, case included: with
  // "analysis,status" the kind "status" is found and "stat" is not. An empty list holds no kind.
  std::istringstream kinds(KDL_BUILT_IN_KINDS);
  for (std::string built; std::getline(kinds, built, ',');)
    if (built == kind) return true;
  return false;
}

// On a fresh registry the demo makes every kind whose layouts are built in, prints the two files
// of each, and names the others as not available.
TEST_F(TallyraCommand, DemoWritesTheReportsOfTheSampleProject) {
  // At least this kind has to be there; with none built in, the loop below would find everything
  // properly unavailable and pass without having seen a report.
  ASSERT_TRUE(BuiltIn("analysis")) << KDL_BUILT_IN_KINDS;
  const Outcome demo = Run({"demo", "--output", "demo-out"});
  ASSERT_EQ(demo.status, 0) << demo.err;
  std::vector<std::string> listed;
  std::istringstream lines(demo.out);
  for (std::string line; std::getline(lines, line);) listed.push_back(Unquoted(line));
  std::size_t files_made = 0;
  for (const std::string type : {"Analysis", "Update", "RFQ", "Status"}) {
    // Lowering the first letter turns "Analysis" into "analysis" but would turn "RFQ" into "rFQ",
    // so that one is spelled out.
    std::string kind = type == "RFQ" ? "rfq" : type;
    kind[0] = static_cast<char>(std::tolower(kind[0]));
    std::vector<std::string> files;
    for (const auto& path : listed)
      if (fs::path(path).filename().string().rfind(type + "ReportPrj ", 0) == 0) files.push_back(path);
    const bool not_available = demo.err.find(kind + ": not available") != std::string::npos;
    if (!BuiltIn(kind)) {
      EXPECT_TRUE(files.empty()) << type;
      EXPECT_TRUE(not_available) << type << ": " << demo.err;
      continue;
    }
    EXPECT_FALSE(not_available) << type << ": " << demo.err;
    files_made += files.size();
    ASSERT_EQ(files.size(), 2u) << type << ": " << demo.out;
    // The text file is listed before the workbook, and the two share one stem.
    EXPECT_EQ(fs::path(files[0]).extension(), ".txt");
    EXPECT_EQ(fs::path(files[1]).extension(), ".xls");
    EXPECT_EQ(fs::path(files[0]).stem(), fs::path(files[1]).stem());
    for (const auto& file : files) {
      EXPECT_EQ(fs::path(file).parent_path(), "demo-out");
      // The printed paths are relative to the working directory of the program, so the scratch
      // folder goes in front.
      EXPECT_GT(fs::file_size(scratch() / file), 0u) << file;
    }
    EXPECT_NE(Read(scratch() / files[0]).find("SeaPath Navigator 4.2"), std::string::npos) << files[0];
  }
  // A printed line that belongs to none of the four kinds makes the list longer than the count.
  // With two kinds built in, exactly four lines are expected.
  EXPECT_EQ(listed.size(), files_made) << demo.out;
  // No register command ran in this test, so the entry was made by the demo itself.
  EXPECT_NE(Read(registry()).find("KdlTallyra.Tallyra"), std::string::npos);
}

// An installed tallyra runs on what was installed beside it: the automation runtime, the component
// it registers and the sample project of its demo.
TEST_F(TallyraCommand, AnInstalledProgramRunsOnItsInstalledFiles) {
  const fs::path prefix = scratch() / "prefix";
  const Outcome installed = RunProgram(KDL_CMAKE, {"--install", KDL_BUILD_DIR, "--prefix", prefix.string()});
  ASSERT_EQ(installed.status, 0) << installed.err;
  for (const char* file : {"lib/libkdltallyra.so", "lib/libkdlautomation.so", "lib/Lng/Kdl4Win1041.lng",
                           "share/kdltallyra/examples/sample-project.mdb"}) {
    EXPECT_TRUE(fs::exists(prefix / file)) << file;
  }
  const std::string installed_tallyra = (prefix / "bin" / "tallyra").string();
  // The empty value replaces any component path inherited from the surrounding environment. The
  // registry check below then proves that the library under the prefix was the one registered.
  const Outcome demo = RunProgram(installed_tallyra, {"demo", "--output", "out"}, {{"TALLYRA_COMPONENT", ""}});
  ASSERT_EQ(demo.status, 0) << demo.err;
  EXPECT_NE(demo.out.find("AnalysisReportPrj "), std::string::npos) << demo.out;
  EXPECT_NE(Read(registry()).find((prefix / "lib" / "libkdltallyra.so").string()), std::string::npos)
      << Read(registry());

  // With a protected database in place of the installed sample, the demo opens that one.
  fs::copy_file(KDL_LOCKED_DATABASE, prefix / "share/kdltallyra/examples/sample-project.mdb",
                fs::copy_options::overwrite_existing);
  // No password is passed, so a demo that read a sample from anywhere but the prefix would not
  // meet the locked database and would not fail this way.
  const Outcome locked = RunProgram(installed_tallyra, {"demo", "--output", "out"}, {{"TALLYRA_COMPONENT", ""}});
  EXPECT_NE(locked.status, 0);
  EXPECT_NE(locked.err.find("Not a valid password."), std::string::npos) << locked.err;
}

TEST_F(TallyraCommand, ErrorsOfTheComponentAreShownAndFailTheCommand) {
  // The arguments are complete for level 4, so the request passes the usage checks and fails on
  // the database, with status 1 and not 2.
  const Outcome missing = Run({"update", "--db", "/nonexistent/project.mdb", "--level", "4", "--language", "1036",
                               "--component", "C1", "--id", "F1"});
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.err.find("/nonexistent/project.mdb"), std::string::npos) << missing.err;

  // Standard output carries file names alone, so a failed command leaves it empty.
  EXPECT_TRUE(missing.out.empty()) << missing.out;
}

// The output folder is made with its parents; each file name printed is one a shell reads back
// as that file; nothing but the names reaches the output, nothing at all standard error.
TEST_F(TallyraCommand, ReportsGoIntoANewFolderAndTheirNamesPasteIntoAShell) {
  // The blank and the quote force quoting, and the parent folder does not exist yet either.
  const std::string folder = "reports/it's q4";
  const Outcome made = Run({"analysis", "--db", KDL_SAMPLE_DATABASE, "--level", "language", "--id", "1036",
                            "--id", "1031", "--output", folder});
  ASSERT_EQ(made.status, 0) << made.err;
  EXPECT_EQ(made.err, "");
  std::vector<std::string> lines;
  std::istringstream listed(made.out);
  for (std::string line; std::getline(listed, line);) lines.push_back(line);
  ASSERT_EQ(lines.size(), 2u) << made.out;
  for (const std::string& line : lines) {
    EXPECT_EQ(line.front(), '\'') << line;
    // The line goes into the command exactly as printed, so a real shell does the unquoting and
    // Unquoted is not trusted to check itself. "test -s" succeeds for a file that exists and is
    // not empty.
    const Outcome test = RunProgram("/bin/sh", {"-c", "test -s " + line});
    EXPECT_EQ(test.status, 0) << line;
  }
  const fs::path txt = scratch() / Unquoted(lines[0]);
  EXPECT_EQ(txt.parent_path(), scratch() / folder);
  EXPECT_EQ(txt.filename().string().rfind("AnalysisReportLang ", 0), 0u) << txt;
  EXPECT_NE(Read(txt).find("French (France)"), std::string::npos);
}

// IDs that match nothing are named on standard error; the report is made all the same.
TEST_F(TallyraCommand, IdsThatMatchNothingAreNamedInAWarning) {
  struct Case {
    std::vector<std::string> args;
    std::string err;
  };
  // The first row expects silence: "01031" counts as 1031, so language IDs are compared as
  // numbers. Component IDs ignore case, as "ui" draws no warning beside XX. A component that is
  // not found has no files to match either, which is why the last row yields two warnings.
  const std::vector<Case> cases{
      {{"--level", "language", "--id", "1036", "--id", "01031"}, ""},
      {{"--level", "language", "--id", "1036", "--id", "1099"},
       "tallyra: warning: --id 1099 matches no language of the project\n"},
      {{"--level", "component", "--language", "1077", "--id", "ui", "--id", "XX"},
       "tallyra: warning: --language 1077 matches no language of the project\n"
       "tallyra: warning: --id XX matches no component of the project\n"},
      {{"--level", "file", "--language", "1031", "--component", "UI", "--id", "UI-001", "--id", "HLP-001"},
       "tallyra: warning: --id HLP-001 matches no file of component UI\n"},
      {{"--level", "file", "--language", "1031", "--component", "NONE", "--id", "UI-001"},
       "tallyra: warning: --component NONE matches no component of the project\n"
       "tallyra: warning: --id UI-001 matches no file of component NONE\n"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args{"analysis", "--db", KDL_SAMPLE_DATABASE, "--output", "out"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const Outcome made = Run(args);
    EXPECT_EQ(made.status, 0) << c.args[1] << made.err;
    // Compared as a whole text, so the order of the warnings counts and an additional one fails.
    EXPECT_EQ(made.err, c.err) << c.args[1];
    EXPECT_NE(made.out.find(".xls"), std::string::npos) << made.out;
  }
}

// Processes started together into one folder: each prints exactly the two files it wrote, none
// prints another's, and no file is lost.
TEST_F(TallyraCommand, ConcurrentProcessesEachListTheirOwnFiles) {
  constexpr int kProcesses = 8;
  // The shell starts all the programs in the background and waits for them together. Both streams
  // of a program go to its own listed-N file, so a warning or error would also upset the count of
  // two lines below.
  const std::string command = std::string("for i in $(seq ") + std::to_string(kProcesses) + "); do '" KDL_TALLYRA
                              "' analysis --db '" KDL_SAMPLE_DATABASE "' --output shared >listed-$i 2>&1 & done; wait";
  const Outcome run = RunProgram("/bin/sh", {"-c", command});
  // A plain wait returns 0 whatever the programs returned, so this covers the shell alone. A
  // failed tallyra shows in its list.
  ASSERT_EQ(run.status, 0) << run.err;
  std::set<std::string> listed;
  for (int i = 1; i <= kProcesses; ++i) {
    std::vector<std::string> lines;
    std::istringstream in(Read(scratch() / ("listed-" + std::to_string(i))));
    for (std::string line; std::getline(in, line);) lines.push_back(fs::path(Unquoted(line)).filename().string());
    ASSERT_EQ(lines.size(), 2u) << i << ": " << Read(scratch() / ("listed-" + std::to_string(i)));
    EXPECT_EQ(fs::path(lines[0]).stem(), fs::path(lines[1]).stem()) << lines[0] << " / " << lines[1];
    // insert reports false for a name that is already in the set, which means two processes
    // claimed the same file.
    for (const auto& name : lines) EXPECT_TRUE(listed.insert(name).second) << name << " printed twice";
  }
  std::set<std::string> in_folder;
  for (const auto& entry : fs::directory_iterator(scratch() / "shared")) in_folder.insert(entry.path().filename().string());
  // Equality works both ways: a lost file would be listed but not in the folder, and a forgotten
  // temporary file would be in the folder but not listed.
  EXPECT_EQ(in_folder, listed);
}

// On a terminal, standard error shows what is being made and the seconds elapsed, and the line
// is cleared at the end.
TEST_F(TallyraCommand, AProgressLineOnATerminalIsClearedAtTheEnd) {
  // The test holds the master side of a pseudo-terminal and the program writes to the other side.
  // grantpt and unlockpt have to come before that side can be opened.
  const int master = posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_GE(master, 0);
  ASSERT_EQ(grantpt(master), 0);
  ASSERT_EQ(unlockpt(master), 0);
  // Copied at once, since ptsname returns a buffer that a later call may overwrite.
  const std::string terminal = ptsname(master);
  const Outcome made = RunProgram(KDL_TALLYRA, {"analysis", "--db", KDL_SAMPLE_DATABASE, "--output", "out"}, {},
                                  terminal.c_str());
  EXPECT_EQ(made.status, 0);
  std::string shown;
  // The program has ended by now, so what it wrote is waiting in the terminal. Without O_NONBLOCK
  // the read after the last byte might wait for more.
  fcntl(master, F_SETFL, O_NONBLOCK);
  char buffer[4096];
  for (ssize_t n; (n = read(master, buffer, sizeof buffer)) > 0;) shown.append(buffer, static_cast<std::size_t>(n));
  close(master);
  // The carriage return goes to the start of the line and the escape sequence erases the rest of
  // it. The first text appears at 0 s, the last output is a bare erasure, and with no newline in
  // between all updates stay on one line.
  EXPECT_EQ(shown.rfind("\r\033[Ktallyra: making the analysis report ... 0 s", 0), 0u) << shown;
  EXPECT_TRUE(shown.ends_with("\r\033[K")) << shown;
  EXPECT_EQ(shown.find('\n'), std::string::npos) << shown;
}

// What a host program of its own needs is installed: versioned, stripped libraries, the public
// headers, a pkg-config file and a CMake package config. The example host is built against the
// installed tree only, once through pkg-config and once through the package config, and makes
// a report through the registry.
TEST_F(TallyraCommand, AHostProgramBuildsAgainstTheInstalledTree) {
  const fs::path prefix = scratch() / "installed";
  const Outcome installed =
      RunProgram(KDL_CMAKE, {"--install", KDL_BUILD_DIR, "--prefix", prefix.string(), "--strip"});
  ASSERT_EQ(installed.status, 0) << installed.err;
  // The text before the first dot: a version 2.5.1 would give 2 and the soname libkdltallyra.so.2,
  // while the file itself carries the full version.
  const std::string major = std::string(KDL_VERSION).substr(0, std::string(KDL_VERSION).find('.'));
  for (const char* name : {"libkdltallyra", "libkdlautomation", "libkdlcomhost"}) {
    const std::string library = name;
    const std::string path = (prefix / "lib" / (library + ".so")).string();
    const Outcome dynamic = RunProgram("/bin/sh", {"-c", "readelf -d '" + path + "'"});
    EXPECT_NE(dynamic.out.find("Library soname: [" + library + ".so." + major + "]"), std::string::npos)
        << dynamic.out;
    EXPECT_TRUE(fs::exists(prefix / "lib" / (library + ".so." + std::string(KDL_VERSION)))) << library;
  }
  for (const char* binary : {"bin/tallyra", "lib/libkdltallyra.so", "lib/libkdlautomation.so"}) {
    const Outcome sections = RunProgram("/bin/sh", {"-c", "readelf -S '" + (prefix / binary).string() + "'"});
    EXPECT_EQ(sections.status, 0) << sections.err;
    // Stripping removes .symtab. The dynamic symbols that the libraries need for linking are in
    // .dynsym and stay.
    EXPECT_EQ(sections.out.find(".symtab"), std::string::npos) << binary << " is not stripped";
  }
  for (const char* header : {"include/kdltallyra/tallyra_interface.h", "include/kdltallyra/object_creation.h",
                             "include/kdltallyra/com/variant.h", "lib/pkgconfig/kdltallyra.pc",
                             "lib/cmake/kdltallyra/kdltallyraConfig.cmake"})
    EXPECT_TRUE(fs::exists(prefix / header)) << header;

  // Leads pkg-config to the installed file first; passed to each call below that depends on it.
  const std::map<std::string, std::string> pkg_config{{"PKG_CONFIG_PATH", (prefix / "lib/pkgconfig").string()}};
  const Outcome version = RunProgram("/bin/sh", {"-c", "pkg-config --modversion kdltallyra"}, pkg_config);
  EXPECT_EQ(version.out, std::string(KDL_VERSION) + "\n") << version.err;
  const std::string source = std::string(KDL_SOURCE_DIR) + "/examples/host/example_host.cpp";
  // With -Werror the public headers themselves have to compile without warnings. The rpath lets
  // the finished program find the installed libraries without a variable set at run time. The
  // result lands in the scratch folder, where the program runs.
  const Outcome compiled = RunProgram(
      "/bin/sh",
      {"-c", "'" KDL_CXX "' -std=c++20 -Wall -Wextra -Werror '" + source +
                 "' $(pkg-config --cflags --libs kdltallyra) -Wl,-rpath,$(pkg-config --variable=libdir kdltallyra) "
                 "-o example_host"},
      pkg_config);
  ASSERT_EQ(compiled.status, 0) << compiled.err;
  // The prefix path is what leads CMake to the installed package config. The example is built in a
  // folder of its own, so its program does not overwrite the one just compiled.
  const Outcome configured = RunProgram(
      KDL_CMAKE, {"-S", std::string(KDL_SOURCE_DIR) + "/examples/host", "-B", (scratch() / "cmake-example").string(),
                  "-DCMAKE_PREFIX_PATH=" + prefix.string(), "-DCMAKE_CXX_COMPILER=" KDL_CXX});
  ASSERT_EQ(configured.status, 0) << configured.out << configured.err;
  const Outcome built = RunProgram(KDL_CMAKE, {"--build", (scratch() / "cmake-example").string()});
  ASSERT_EQ(built.status, 0) << built.out << built.err;

  // Must come before the examples run: they create the component through the registry, and
  // RunProgram gives them the same store.
  const Outcome registered =
      RunProgram((prefix / "bin/tallyra").string(), {"register"}, {{"TALLYRA_COMPONENT", ""}});
  ASSERT_EQ(registered.status, 0) << registered.err;
  const std::string database = (prefix / "share/kdltallyra/examples/sample-project.mdb").string();
  const Outcome lng = RunProgram("/bin/sh", {"-c", "pkg-config --variable=lngdir kdltallyra"}, pkg_config);
  // Drops the newline that ends the output of pkg-config.
  const std::string language_folder = lng.out.substr(0, lng.out.find('\n'));
  for (const std::string& example : {(scratch() / "example_host").string(),
                                    (scratch() / "cmake-example" / "example_host").string()}) {
    // The two program paths differ in length, by the 14 characters of "cmake-example/", so each
    // example gets an output folder of its own.
    const fs::path out = scratch() / ("example-out-" + std::to_string(example.size()));
    fs::create_directory(out);
    const Outcome made = RunProgram(example, {database, out.string(), language_folder, "1036"});
    ASSERT_EQ(made.status, 0) << example << ": " << made.err;
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(out)) files.push_back(entry.path());
    ASSERT_EQ(files.size(), 2u) << example;
    // A directory is listed in no fixed order. After sorting, .txt comes before .xls for the same
    // stem, so the first file is the readable one.
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files[0].filename().string().rfind("AnalysisReportLang ", 0), 0u) << files[0];
    EXPECT_NE(Read(files[0]).find("French (France)"), std::string::npos) << files[0];
  }
}

// A signal that arrives while a temporary file is being written ends tallyra by that signal,
// but only once the temporary file is gone. The signal is sent as soon as a temporary file
// appears; the runs in which it came before the workbook was complete are the ones that count.
TEST_F(TallyraCommand, ASignalEndsTheHostWithoutLeavingTemporaryFiles) {
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
    int interrupted = 0;
    // A run counts only if the signal came before the workbook was there, which is a matter of
    // timing. Up to 30 runs are made to get two that count, each in a fresh folder so that remains
    // of one cannot be blamed on the next.
    for (int attempt = 0; attempt < 30 && interrupted < 2; ++attempt) {
      const fs::path out = scratch() / ("out-" + std::to_string(signal) + "-" + std::to_string(attempt));
      fs::create_directory(out);
      const int watch = inotify_init1(IN_CLOEXEC);
      ASSERT_GE(watch, 0);
      // The watch is set before the program starts, so the creation of its first file cannot be
      // missed.
      ASSERT_GE(inotify_add_watch(watch, out.c_str(), IN_CREATE), 0);
      bool sent = false;
      const Outcome run = RunProgram(
          KDL_TALLYRA,
          {"analysis", "--db", KDL_SAMPLE_DATABASE, "--level", "language", "--id", "1031", "--id", "1036", "--id",
           "1040", "--id", "1034", "--id", "1041", "--output", out.string()},
          {}, nullptr, [&](pid_t pid) {
            // One read can return several events of varying length, packed one after another; the
            // buffer is aligned for the structure that is read from it.
            alignas(inotify_event) char events[4096];
            pollfd ready{watch, POLLIN, 0};
            // Each wait lasts at most 10 seconds. If no event comes in that time the loop ends
            // with `sent` still false, and the assertion after the run reports it.
            while (!sent && poll(&ready, 1, 10000) == 1) {
              const ssize_t size = read(watch, events, sizeof events);
              for (ssize_t at = 0; at < size;) {
                const auto* event = reinterpret_cast<const inotify_event*>(events + at);
                // An event may come without a name, in which case len is 0. The test of `sent`
                // keeps a second temporary file in the same batch from causing a second signal.
                if (event->len > 0 && std::string(event->name).ends_with(".tmp") && !sent) {
                  kill(pid, signal);
                  sent = true;
                }
                // len counts the name with its zero padding, so this step reaches the next event
                // exactly.
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
              }
            }
          });
      close(watch);
      ASSERT_TRUE(sent) << "no temporary file appeared";
      std::vector<std::string> left;
      bool workbook = false;
      for (const auto& entry : fs::directory_iterator(out)) {
        const std::string name = entry.path().filename().string();
        if (name.ends_with(".tmp")) left.push_back(name);
        if (name.ends_with(".xls")) workbook = true;
      }
      // The message is built only when the check fails, and then the list has an element, so
      // front() is valid.
      EXPECT_TRUE(left.empty()) << "signal " << signal << " left " << left.front();
      // With a workbook in the folder the signal came too late to tell anything about an
      // interrupted write, and the run is not counted. Otherwise the program must have ended by
      // the signal itself, not by an exit status of its own, and must have printed no file name.
      if (!workbook) {
        EXPECT_EQ(run.signal, signal) << run.status << run.err;
        EXPECT_TRUE(run.out.empty()) << run.out;
        ++interrupted;
      }
    }
    // Guards against passing by luck: if the signal missed the writing in nearly all runs, the
    // checks above were never really made.
    EXPECT_GE(interrupted, 2) << "signal " << signal << " never came while the report was written";
  }
}

}  // namespace
