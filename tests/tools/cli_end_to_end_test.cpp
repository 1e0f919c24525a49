// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The real velmor-cli, run as a process: its contract on standard input, output, error and
// exit code.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

struct Outcome {
  int exitCode = -1;
  std::string out, err;
};

std::string ReadWhole(const std::string& path) {
  std::string text;
  if (std::FILE* file = std::fopen(path.c_str(), "rb")) {
    char buffer[65536];
    std::size_t count;
    while ((count = std::fread(buffer, 1, sizeof buffer, file)) > 0) text.append(buffer, count);
    std::fclose(file);
  }
  return text;
}

// Runs `program` with `arguments` and the environment `environment`, standard input from
// `inPath` and standard output and error into the two files, in `workingDirectory` if one is
// given; the exit code, or -1.
int Spawn(const char* program, const std::vector<std::string>& arguments,
          const std::vector<std::string>& environment, const std::string& inPath,
          const std::string& outPath, const std::string& errPath,
          const std::string& workingDirectory = {}, long* peakKilobytes = nullptr) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (!workingDirectory.empty())
    posix_spawn_file_actions_addchdir_np(&actions, workingDirectory.c_str());
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, inPath.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outPath.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errPath.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0600);
  const auto pointers = [](const std::vector<std::string>& texts, const char* first) {
    std::vector<char*> result;
    if (first) result.push_back(const_cast<char*>(first));
    for (const std::string& text : texts) result.push_back(const_cast<char*>(text.c_str()));
    result.push_back(nullptr);
    return result;
  };
  std::vector<char*> argv = pointers(arguments, program);
  std::vector<char*> envp = pointers(environment, nullptr);

  int exitCode = -1;
  pid_t pid;
  if (posix_spawnp(&pid, program, &actions, nullptr, argv.data(), envp.data()) == 0) {
    int status = 0;
    struct rusage usage {};
    ::wait4(pid, &status, 0, &usage);
    if (WIFEXITED(status)) exitCode = WEXITSTATUS(status);
    if (peakKilobytes) *peakKilobytes = usage.ru_maxrss;
  }
  posix_spawn_file_actions_destroy(&actions);
  return exitCode;
}

std::string TempPath(std::string_view name) {
  return ::testing::TempDir() + "velmor_cli_" + std::to_string(::getpid()) + "_" + std::string(name);
}

// Runs velmor-cli with `arguments` and `input` on standard input, by default under the C
// locale.
Outcome RunCli(const std::vector<std::string>& arguments, const std::string& input,
               const std::vector<std::string>& environment = {"LC_ALL=C"},
               const std::string& workingDirectory = {}) {
  const std::string inPath = TempPath("in"), outPath = TempPath("out"), errPath = TempPath("err");
  if (std::FILE* file = std::fopen(inPath.c_str(), "wb")) {
    std::fwrite(input.data(), 1, input.size(), file);
    std::fclose(file);
  }
  Outcome outcome;
  outcome.exitCode =
      Spawn(VELMOR_CLI_PATH, arguments, environment, inPath, outPath, errPath, workingDirectory);
  outcome.out = ReadWhole(outPath);
  outcome.err = ReadWhole(errPath);
  std::remove(inPath.c_str());
  std::remove(outPath.c_str());
  std::remove(errPath.c_str());
  return outcome;
}

void ExpectSuccess(const Outcome& outcome, const std::string& expectedOut) {
  EXPECT_EQ(outcome.exitCode, 0);
  EXPECT_EQ(outcome.out, expectedOut);
  EXPECT_EQ(outcome.err, "");
}

TEST(CliEndToEnd, Solve) {
  ExpectSuccess(RunCli({"solve", "--separator", ","},
                       "1\t-3\t2\n"
                       "1\t2\t1\n"
                       "1\t0\t1\n"
                       "0\t\t\n"
                       "1\tabc\t2\n"
                       "1\t-3\n"
                       "1E39\t1\t1\n"
                       "1\t-3\t2\r\n"
                       "1\t-10000000000\t1"),  // no "\n" after the last line
                "ok\t0,2500\t2,0000\t1,0000\tgenau 2 Lösungen\n"
                "ok\t0,0000\t-1,0000\t-1,0000\tgenau 1 Lösung (doppelte Nullstelle!)\n"
                "ok\t-1,0000\t\t\tkeine Lösung\n"
                "hint\ta muss ungleich Null sein!\n"
                "error\t'abc' ist kein gültiger Fließkommawert.\n"
                "error\tDie Zeile hat nicht genau drei durch Tabulatoren getrennte Felder.\n"
                "error\tÜberlauf bei Fließkommaoperation.\n"
                "ok\t0,2500\t2,0000\t1,0000\tgenau 2 Lösungen\n"
                "ok\t2,49999999999872E19\t10000000000,0000\t0,0000\tgenau 2 Lösungen\n");
}

TEST(CliEndToEnd, SolveWithNaiveRootsAndValues) {
  ExpectSuccess(RunCli({"solve", "--naive-roots", "--values", "--separator", "."},
                       "1\t-10000000000\t1\n00\t1\t1\n"),
                "ok\t2.49999999999872E19\t10000000000.0000\t0.0013\tgenau 2 Lösungen"
                "\t810000000000\ta20000f90295\t810000000000\ta20000f90295\t810000000000"
                "\tc1acc5eb782d\ta20000f90215\t770000dc5c28\n"
                "hint\ta muss ungleich Null sein!!\t000000000000\t810000000000\t810000000000"
                "\t000000000000\t000000000000\t000000000000\t000000000000\t000000000000\n");
}

TEST(CliEndToEnd, ReadAndFormat) {
  ExpectSuccess(RunCli({"read", "--separator", ","}, "1,5\n-,\n1.5\n\n"),
                "ok\t3fffc000000000000000\n"
                "ok\t80000000000000000000\n"
                "error\t'1.5' ist kein gültiger Fließkommawert.\n"
                "error\t'' ist kein gültiger Fließkommawert.\n");
  ExpectSuccess(RunCli({"format", "--separator", ","},
                       "3fffc000000000000000\n7fff8000000000000000\nxyz\n"),
                "1,5000\nINF\nerror\tDie Zeile besteht nicht aus genau 20 Hexadezimalziffern.\n");
}

// Without --separator the locale decides; under the C locale that is ".".
TEST(CliEndToEnd, SeparatorFromTheLocale) {
  ExpectSuccess(RunCli({"read"}, "1.5\n"), "ok\t3fffc000000000000000\n");
  ExpectSuccess(RunCli({"format"}, "3fffc000000000000000\n"), "1.5000\n");
}

// A locale that is named but not installed leaves ".": one line on standard error says so,
// and the answers and the exit code are those of ".".
TEST(CliEndToEnd, MissingLocaleIsToldOnce) {
  const std::string warning =
      "velmor-cli: Warnung: Die Ländereinstellung 'xx_YY.UTF-8' ist nicht verfügbar (nicht installiert?); "
      "das Dezimaltrennzeichen ist \".\"\n";
  for (const std::vector<std::string>& environment :
       {std::vector<std::string>{"LANG=xx_YY.UTF-8"}, {"LC_ALL=xx_YY.UTF-8", "LANG=C"},
        {"LC_NUMERIC=xx_YY.UTF-8"}}) {
    const Outcome outcome = RunCli({"read"}, "1.5\n2,5\n", environment);
    EXPECT_EQ(outcome.exitCode, 0);
    EXPECT_EQ(outcome.out, "ok\t3fffc000000000000000\nerror\t'2,5' ist kein gültiger Fließkommawert.\n");
    EXPECT_EQ(outcome.err, warning) << environment[0];
  }
  // Nothing to tell when the symbol is chosen, or the locale is the C locale or none.
  EXPECT_EQ(RunCli({"read", "--separator", "."}, "1.5\n", {"LANG=xx_YY.UTF-8"}).err, "");
  EXPECT_EQ(RunCli({"read"}, "1.5\n", {"LC_ALL=C", "LANG=xx_YY.UTF-8"}).err, "");
  EXPECT_EQ(RunCli({"read"}, "1.5\n", {}).err, "");
}

// A German locale compiled into a folder of the test's own (removed when it ends), and the
// environment that selects it; no folder when the locale definitions are not installed.
class GermanLocale {
 public:
  GermanLocale() : folder_(TempPath("locales")) {
    const std::string log = TempPath("localedef");
    std::filesystem::create_directories(folder_);
    built_ = Spawn("localedef", {"-i", "de_DE", "-f", "UTF-8", folder_ + "/de_DE.UTF-8"},
                   {"PATH=/usr/bin:/bin:/usr/sbin:/sbin"}, "/dev/null", log, log) == 0;
    std::remove(log.c_str());
  }
  ~GermanLocale() { std::filesystem::remove_all(folder_); }
  bool built() const { return built_; }
  std::vector<std::string> Environment() const {
    return {"LOCPATH=" + folder_, "LANG=de_DE.UTF-8", "PATH=/usr/bin:/bin",
            "LSAN_OPTIONS=print_suppressions=0:suppressions=" VELMOR_LOCPATH_LEAK_SUPPRESSIONS};
  }

 private:
  std::string folder_;
  bool built_ = false;
};

// A German locale gives ",".
TEST(CliEndToEnd, SeparatorFromAGermanLocale) {
  const GermanLocale locale;
  ASSERT_TRUE(locale.built()) << "localedef cannot compile the German locale (Debian package locales)";
  const std::vector<std::string> german = locale.Environment();
  ExpectSuccess(RunCli({"read"}, "1,5\n1.5\n", german),
                "ok\t3fffc000000000000000\nerror\t'1.5' ist kein gültiger Fließkommawert.\n");
  ExpectSuccess(RunCli({"solve"}, "1\t-3\t2\n", german),
                "ok\t0,2500\t2,0000\t1,0000\tgenau 2 Lösungen\n");
  // --separator wins over the locale.
  ExpectSuccess(RunCli({"read", "--separator", "."}, "1.5\n", german), "ok\t3fffc000000000000000\n");
}

// The C library's German reasons keep their umlauts: the character set is the user's too.
TEST(CliEndToEnd, SystemMessagesInTheUsersLanguageAndCharacterSet) {
  const GermanLocale locale;
  ASSERT_TRUE(locale.built()) << "localedef cannot compile the German locale (Debian package locales)";
  const struct {
    const char* command;  // run by sh, with the tool as $0
    std::string err;
  } cases[] = {
      {"exec \"$0\" solve <&-", "velmor-cli: Lesefehler auf der Standardeingabe: Ungültiger Dateideskriptor\n"},
      {"echo 1 | exec \"$0\" read > /dev/full",
       "velmor-cli: Schreibfehler auf der Standardausgabe: Auf dem Gerät ist kein Speicherplatz mehr verfügbar\n"},
  };
  const std::string errPath = TempPath("german_err");
  for (const auto& c : cases) {
    EXPECT_EQ(Spawn("sh", {"-c", c.command, VELMOR_CLI_PATH}, locale.Environment(), "/dev/null", "/dev/null",
                    errPath),
              1)
        << c.command;
    EXPECT_EQ(ReadWhole(errPath), c.err) << c.command;
  }
  std::remove(errPath.c_str());
}

// A line of 200 MB is answered as its short equivalent is, in memory that does not grow
// with it, and the lines after it are answered too. Under a sanitizer its shadow memory is
// counted with the tool's: the sanitizer run leaves this test out by its label memory_bound.
TEST(CliEndToEnd, LongLineInBoundedMemory) {
  const std::string inPath = TempPath("long"), outPath = TempPath("long_out"), errPath = TempPath("long_err");
  {
    std::FILE* file = std::fopen(inPath.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    const std::string blanks(1 << 20, ' ');
    std::fputs("1\t", file);
    for (int i = 0; i < 200; ++i) std::fwrite(blanks.data(), 1, blanks.size(), file);
    std::fputs("-3\t2\r\n1\tx\t2\n", file);
    std::fclose(file);
  }
  const struct {
    const char* subcommand;
    std::string expected;
  } cases[] = {
      {"solve", "ok\t0,2500\t2,0000\t1,0000\tgenau 2 Lösungen\nerror\t'x' ist kein gültiger Fließkommawert.\n"},
      {"read", "error\tFormat-Ergebnis länger als 4096 Zeichen.\nerror\t'1\\tx\\t2' ist kein gültiger Fließkommawert.\n"},
      {"format", "error\tDie Zeile besteht nicht aus genau 20 Hexadezimalziffern.\n"
                 "error\tDie Zeile besteht nicht aus genau 20 Hexadezimalziffern.\n"},
  };
  for (const auto& c : cases) {
    long peak = 0;
    const int exitCode = Spawn(VELMOR_CLI_PATH, {c.subcommand, "--separator", ",", inPath}, {"LC_ALL=C"},
                               "/dev/null", outPath, errPath, {}, &peak);
    EXPECT_EQ(exitCode, 0) << c.subcommand;
    EXPECT_EQ(ReadWhole(outPath), c.expected);
    EXPECT_EQ(ReadWhole(errPath), "");
#if !defined(VELMOR_CLI_EMULATED)
    EXPECT_LT(peak, 10 * 1024) << c.subcommand << ": peak memory in KB";
#endif
  }
  std::remove(inPath.c_str());
  std::remove(outPath.c_str());
  std::remove(errPath.c_str());
}

// An input that is the regular file the answers go to is refused as cat refuses it, rather
// than read back and answered without end; the other inputs are still answered.
TEST(CliEndToEnd, InputThatIsTheOutputIsRefused) {
  const std::string folder = TempPath("same");
  std::filesystem::create_directories(folder);
  const std::string refusedFile = "velmor-cli: Die Eingabedatei 'x' ist zugleich die Ausgabedatei und wird übersprungen\n";
  const std::string refusedInput = "velmor-cli: Die Standardeingabe ist zugleich die Ausgabedatei und wird übersprungen\n";
  const std::string answer = "ok\t0.2500\t2.0000\t1.0000\tgenau 2 Lösungen\n";
  const struct {
    const char* command;  // run by sh in the folder, with the tool as $0
    std::string out, err;
  } cases[] = {
      {"exec \"$0\" solve x >> x", "1\t-3\t2\n", refusedFile},
      {"exec \"$0\" solve < x >> x", "1\t-3\t2\n", refusedInput},
      {"exec \"$0\" solve x y > x", answer, refusedFile},  // x is empty by then: refused all the same
      {"exec \"$0\" solve y - x < x >> x", "1\t-3\t2\n" + answer, refusedInput + refusedFile},
      {"exec \"$0\" solve - < y >> x", "1\t-3\t2\n" + answer, ""},  // another file: answered
  };
  for (const auto& c : cases) {
    for (const char* name : {"x", "y"}) {
      std::FILE* file = std::fopen((folder + "/" + name).c_str(), "wb");
      std::fputs("1\t-3\t2\n", file);
      std::fclose(file);
    }
    const std::string errPath = TempPath("same_err");
    const int exitCode = Spawn("sh", {"-c", c.command, VELMOR_CLI_PATH}, {"LC_ALL=C", "PATH=/usr/bin:/bin"},
                               "/dev/null", "/dev/null", errPath, folder);
    EXPECT_EQ(exitCode, c.err.empty() ? 0 : 1) << c.command;
    EXPECT_EQ(ReadWhole(folder + "/x"), c.out) << c.command;
    EXPECT_EQ(ReadWhole(errPath), c.err) << c.command;
    std::remove(errPath.c_str());
  }
  std::filesystem::remove_all(folder);
}

// Far more than one block of input and of output.
TEST(CliEndToEnd, ManyLines) {
  constexpr int kLines = 300000;
  std::string input, expected;
  for (int i = 0; i < kLines; ++i) {
    input += "1\t-3\t2\n";
    expected += "ok\t0.2500\t2.0000\t1.0000\tgenau 2 Lösungen\n";
  }
  const Outcome outcome = RunCli({"solve", "--separator", "."}, input);
  EXPECT_EQ(outcome.exitCode, 0);
  EXPECT_TRUE(outcome.out == expected) << "output of " << outcome.out.size() << " bytes differs";
}

TEST(CliEndToEnd, UsageErrorsExitWithTwo) {
  const std::vector<std::vector<std::string>> cases = {
      {},
      {"solvee"},
      {"solve", "--unknown"},
      {"read", "--values"},
      {"format", "--naive-roots"},
      {"solve", "--separator"},
      {"solve", "--separator", ",,"},
      {"solve", "--separator", "\xc3\xa4"},
      // Characters of numbers: with "0", 2,5 would be shown as 205000.
      {"format", "--separator", "0"},
      {"read", "--separator", "+"},
      {"read", "--separator", "-"},
      {"solve", "--separator", "E"},
      {"solve", "--separator", "e"},
      {"solve", "--separator", " "},
  };
  for (const auto& arguments : cases) {
    const Outcome outcome = RunCli(arguments, "3fffc000000000000000\n");
    EXPECT_EQ(outcome.exitCode, 2) << ::testing::PrintToString(arguments);
    EXPECT_EQ(outcome.out, "") << ::testing::PrintToString(arguments);
    EXPECT_EQ(outcome.err.rfind("velmor-cli: ", 0), 0u) << outcome.err;
  }
}

// A "\r" before "\n" belongs to the line ending in every subcommand, and so does one at the
// end of a last line without "\n".
TEST(CliEndToEnd, CrLfLineEndings) {
  ExpectSuccess(RunCli({"solve", "--separator", ","}, "1\t-3\t2\r\n0\t\t\r\n1\t2\t1\r"),
                "ok\t0,2500\t2,0000\t1,0000\tgenau 2 Lösungen\n"
                "hint\ta muss ungleich Null sein!\n"
                "ok\t0,0000\t-1,0000\t-1,0000\tgenau 1 Lösung (doppelte Nullstelle!)\n");
  ExpectSuccess(RunCli({"read", "--separator", ","}, "1,5\r\n-1\r"),
                "ok\t3fffc000000000000000\nok\tbfff8000000000000000\n");
  ExpectSuccess(RunCli({"format", "--separator", ","}, "3fffc000000000000000\r\n7fff8000000000000000\r"),
                "1,5000\nINF\n");
  // Any other "\r" is part of the line, and its echo is escaped.
  ExpectSuccess(RunCli({"read", "--separator", ","}, "1\r5\r\r\n"),
                "error\t'1\\r5\\r' ist kein gültiger Fließkommawert.\n");
}

// An echoed text can break neither a line nor a field: every error line has two fields.
TEST(CliEndToEnd, EchoedTextsAreEscaped) {
  ExpectSuccess(RunCli({"read", "--separator", ","},
                       std::string("1\t2\n\\t\n\x1b[0m\n\x01\x7f\0\n", 16)),
                "error\t'1\\t2' ist kein gültiger Fließkommawert.\n"
                "error\t'\\\\t' ist kein gültiger Fließkommawert.\n"
                "error\t'\\x1b[0m' ist kein gültiger Fließkommawert.\n"
                "error\t'\\x01\\x7f\\x00' ist kein gültiger Fließkommawert.\n");
  ExpectSuccess(RunCli({"solve", "--separator", ","}, "1\t\\\t2\n"),
                "error\t'\\\\' ist kein gültiger Fließkommawert.\n");
  // C1 controls and the Unicode line and paragraph separators end lines for some readers.
  ExpectSuccess(RunCli({"read", "--separator", ","}, "\xC2\x85\n1\xE2\x80\xA8" "2\xE2\x80\xA9\n\xC2\x9B" "31m\n"),
                "error\t'\\u0085' ist kein gültiger Fließkommawert.\n"
                "error\t'1\\u20282\\u2029' ist kein gültiger Fließkommawert.\n"
                "error\t'\\u009b31m' ist kein gültiger Fließkommawert.\n");
}

// A folder of the test's own, removed with everything in it.
class TempFolder {
 public:
  TempFolder() : path_(TempPath("files")) { std::filesystem::create_directories(path_); }
  ~TempFolder() { std::filesystem::remove_all(path_); }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::string& path() const { return path_; }
  // Writes the file `name` in the folder; its path.
  std::string Write(const std::string& name, const std::string& contents) const {
    const std::string file = path_ + "/" + name;
    if (std::FILE* handle = std::fopen(file.c_str(), "wb")) {
      std::fwrite(contents.data(), 1, contents.size(), handle);
      std::fclose(handle);
    }
    return file;
  }

 private:
  std::string path_;
};

// File operands are read in turn; "-" is standard input; each file's last line ends with it.
// Files written on Windows often begin with a byte-order mark: it is dropped at the start of
// each input, standard input included, and kept as part of the line anywhere else.
TEST(CliEndToEnd, ByteOrderMarkAtTheStartOfEachInput) {
  TempFolder folder;
  const std::string marked = folder.Write("marked.txt", "\xEF\xBB\xBF" "1\t-3\t2\r\n\xEF\xBB\xBF" "1\t-3\t2\r\n");
  const std::string answer = "ok\t0.2500\t2.0000\t1.0000\tgenau 2 Lösungen\n";
  const std::string refused = "error\t'\xEF\xBB\xBF" "1' ist kein gültiger Fließkommawert.\n";
  ExpectSuccess(RunCli({"solve", "--separator", ".", marked, "-", marked}, "\xEF\xBB\xBF" "1\t-3\t2\r\n"),
                answer + refused + answer + answer + refused);
  ExpectSuccess(RunCli({"format"}, "\xEF\xBB\xBF" "3fff8000000000000000\n"), "1.0000\n");
}

TEST(CliEndToEnd, FileOperands) {
  TempFolder folder;
  const std::string first = folder.Write("first.txt", "1\n2");  // no "\n" at the end
  const std::string second = folder.Write("second.txt", "3\r\n");
  ExpectSuccess(RunCli({"read", "--separator", ".", first, "-", second, first}, "4\n"),
                "ok\t3fff8000000000000000\nok\t40008000000000000000\n"
                "ok\t40018000000000000000\n"  // 4 from standard input
                "ok\t4000c000000000000000\n"
                "ok\t3fff8000000000000000\nok\t40008000000000000000\n");
  // After "--" an operand beginning with "-" is a file.
  folder.Write("-x", "3fff8000000000000000\n");
  folder.Write("--values", "1\t-3\t2\n");
  ExpectSuccess(RunCli({"format", "--separator", ",", "--", "-x"}, "", {"LC_ALL=C"}, folder.path()),
                "1,0000\n");
  ExpectSuccess(RunCli({"solve", "--separator", ",", "--", "--values"}, "", {"LC_ALL=C"}, folder.path()),
                "ok\t0,2500\t2,0000\t1,0000\tgenau 2 Lösungen\n");
}

// A file that cannot be opened or read is reported by name with the system's reason; the
// files before it are answered completely, those after it still are, and the exit code is 1.
TEST(CliEndToEnd, FilesThatFail) {
  TempFolder folder;
  const std::string good = folder.Write("good.txt", "1\n2\n");
  const std::string missing = folder.path() + "/fehlt.txt";
  const std::string text = folder.Write("text.txt", "3\n");

  const Outcome unopened = RunCli({"read", "--separator", ".", good, missing, text}, "");
  EXPECT_EQ(unopened.exitCode, 1);
  EXPECT_EQ(unopened.out, "ok\t3fff8000000000000000\nok\t40008000000000000000\nok\t4000c000000000000000\n");
  EXPECT_EQ(unopened.err, "velmor-cli: Fehler beim Öffnen der Datei '" + missing + "': " +
                              std::strerror(ENOENT) + "\n");

  // A folder opens, but does not read.
  const Outcome unread = RunCli({"read", "--separator", ".", good, folder.path(), text}, "");
  EXPECT_EQ(unread.exitCode, 1);
  EXPECT_EQ(unread.out, unopened.out);
  EXPECT_EQ(unread.err, "velmor-cli: Lesefehler in der Datei '" + folder.path() + "': " +
                            std::strerror(EISDIR) + "\n");

  // A name that would break the report's line is escaped in it.
  const Outcome oddName = RunCli({"read", "a\nb"}, "");
  EXPECT_EQ(oddName.exitCode, 1);
  EXPECT_EQ(oddName.err, "velmor-cli: Fehler beim Öffnen der Datei 'a\\nb': " +
                             std::string(std::strerror(ENOENT)) + "\n");
  // Names on standard error are valid UTF-8 and escaped as the messages are.
  EXPECT_EQ(RunCli({"read", "a\xff\xC2\x85"}, "").err,
            "velmor-cli: Fehler beim Öffnen der Datei 'a\xEF\xBF\xBD\\u0085': " +
                std::string(std::strerror(ENOENT)) + "\n");
  const std::string usage = RunCli({"read", "--sep\xff"}, "").err;
  EXPECT_TRUE(usage.starts_with("velmor-cli: unbekannte Option: --sep\xEF\xBF\xBD\nAufruf")) << usage;
  EXPECT_EQ(RunCli({"read", ""}, "").err,
            "velmor-cli: Fehler beim Öffnen der Datei '': " + std::string(std::strerror(ENOENT)) + "\n");
}

// A full output device: reported, exit code 1.
TEST(CliEndToEnd, WriteFailure) {
  const std::string inPath = TempPath("in"), errPath = TempPath("err");
  if (std::FILE* file = std::fopen(inPath.c_str(), "wb")) {
    std::fputs("1\t-3\t2\n", file);
    std::fclose(file);
  }
  const int exitCode = Spawn(VELMOR_CLI_PATH, {"solve"}, {"LC_ALL=C"}, inPath, "/dev/full", errPath);
  EXPECT_EQ(exitCode, 1);
  EXPECT_EQ(ReadWhole(errPath), "velmor-cli: Schreibfehler auf der Standardausgabe: " +
                                    std::string(std::strerror(ENOSPC)) + "\n");
  std::remove(inPath.c_str());
  std::remove(errPath.c_str());
}

TEST(CliEndToEnd, HelpAndVersionOnStandardOutput) {
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"--help"}, {"-h"}, {"solve", "--help"}, {"format", "-h"}}) {
    const Outcome outcome = RunCli(arguments, "");
    EXPECT_EQ(outcome.exitCode, 0) << arguments.back();
    EXPECT_EQ(outcome.out.rfind("Aufruf: velmor-cli solve", 0), 0u) << outcome.out;
    EXPECT_NE(outcome.out.find("--separator"), std::string::npos);
    EXPECT_EQ(outcome.err, "");
  }
  ExpectSuccess(RunCli({"--version"}, ""), "velmor-cli " VELMOR_PROJECT_VERSION "\n");
}

// A script that sends one line and waits for its answer gets it at once, line after line.
TEST(CliEndToEnd, AnswersEachLineAsItComes) {
  int toCli[2], fromCli[2];
  ASSERT_EQ(::pipe2(toCli, O_CLOEXEC), 0);
  ASSERT_EQ(::pipe2(fromCli, O_CLOEXEC), 0);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, toCli[0], STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, fromCli[1], STDOUT_FILENO);
  char program[] = VELMOR_CLI_PATH;
  char subcommand[] = "read", option[] = "--separator", separator[] = ".";
  char* argv[] = {program, subcommand, option, separator, nullptr};
  char locale[] = "LC_ALL=C";
  char* envp[] = {locale, nullptr};
  pid_t pid;
  ASSERT_EQ(posix_spawn(&pid, program, &actions, nullptr, argv, envp), 0);
  posix_spawn_file_actions_destroy(&actions);
  ::close(toCli[0]);
  ::close(fromCli[1]);

  // Sends `text` and returns what comes back up to the end of a line, waiting at most
  // `patienceMs` for each piece.
  const auto send = [&](std::string_view text, int patienceMs = 10000) {
    EXPECT_EQ(::write(toCli[1], text.data(), text.size()), static_cast<ssize_t>(text.size()));
    std::string received;
    while (received.empty() || received.back() != '\n') {
      pollfd ready{fromCli[0], POLLIN, 0};
      if (::poll(&ready, 1, patienceMs) != 1) return received + "<nothing more>";
      char buffer[256];
      const ssize_t count = ::read(fromCli[0], buffer, sizeof buffer);
      if (count <= 0) return received + "<end of output>";
      received.append(buffer, static_cast<std::size_t>(count));
    }
    return received;
  };
  EXPECT_EQ(send("1\n"), "ok\t3fff8000000000000000\n");
  EXPECT_EQ(send("x\r\n"), "error\t'x' ist kein gültiger Fließkommawert.\n");
  // An unfinished line waits for its end.
  EXPECT_EQ(send("1", 200), "<nothing more>");
  EXPECT_EQ(send(".5\n"), "ok\t3fffc000000000000000\n");
  ::close(toCli[1]);
  ::close(fromCli[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

}  // namespace
