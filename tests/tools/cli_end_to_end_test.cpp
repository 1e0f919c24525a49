// The real velmor-cli, run as a process: its contract on standard input, output, error and
// exit code.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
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
// `inPath` and standard output and error into the two files; the exit code, or -1.
int Spawn(const char* program, const std::vector<std::string>& arguments,
          const std::vector<std::string>& environment, const std::string& inPath,
          const std::string& outPath, const std::string& errPath) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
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
    ::waitpid(pid, &status, 0);
    if (WIFEXITED(status)) exitCode = WEXITSTATUS(status);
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
               const std::vector<std::string>& environment = {"LC_ALL=C"}) {
  const std::string inPath = TempPath("in"), outPath = TempPath("out"), errPath = TempPath("err");
  if (std::FILE* file = std::fopen(inPath.c_str(), "wb")) {
    std::fwrite(input.data(), 1, input.size(), file);
    std::fclose(file);
  }
  Outcome outcome;
  outcome.exitCode = Spawn(VELMOR_CLI_PATH, arguments, environment, inPath, outPath, errPath);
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
                "error\t'2\r' ist kein gültiger Fließkommawert.\n"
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

// A German locale, compiled into a folder of the test's own, gives ",".
TEST(CliEndToEnd, SeparatorFromAGermanLocale) {
  const std::string folder = TempPath("locales");
  const std::string log = TempPath("localedef");
  std::filesystem::create_directories(folder);
  const int built = Spawn("localedef", {"-i", "de_DE", "-f", "UTF-8", folder + "/de_DE.UTF-8"},
                          {"PATH=/usr/bin:/bin:/usr/sbin:/sbin"}, "/dev/null", log, log);
  std::remove(log.c_str());
  if (built != 0) {
    std::filesystem::remove_all(folder);
    GTEST_SKIP() << "no German locale definition to compile (Debian package locales)";
  }

  const std::vector<std::string> german = {"LOCPATH=" + folder, "LANG=de_DE.UTF-8",
                                           "LSAN_OPTIONS=print_suppressions=0:suppressions=" VELMOR_LOCPATH_LEAK_SUPPRESSIONS};
  ExpectSuccess(RunCli({"read"}, "1,5\n1.5\n", german),
                "ok\t3fffc000000000000000\nerror\t'1.5' ist kein gültiger Fließkommawert.\n");
  ExpectSuccess(RunCli({"solve"}, "1\t-3\t2\n", german),
                "ok\t0,2500\t2,0000\t1,0000\tgenau 2 Lösungen\n");
  // --separator wins over the locale.
  ExpectSuccess(RunCli({"read", "--separator", "."}, "1.5\n", german), "ok\t3fffc000000000000000\n");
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
  };
  for (const auto& arguments : cases) {
    const Outcome outcome = RunCli(arguments, "1\t-3\t2\n");
    EXPECT_EQ(outcome.exitCode, 2) << ::testing::PrintToString(arguments);
    EXPECT_EQ(outcome.out, "") << ::testing::PrintToString(arguments);
    EXPECT_EQ(outcome.err.rfind("velmor-cli: ", 0), 0u) << outcome.err;
  }
}

}  // namespace
