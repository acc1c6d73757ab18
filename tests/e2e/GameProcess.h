// Runs the game's own executable for the tests that kill it and start it again: the program (through
// the emulator of a cross build) with its output to a log file, waited for. The target that includes
// this defines HOLDOUT_EXECUTABLE and HOLDOUT_EMULATOR (tests/e2e/CMakeLists.txt shows how).
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace holdout::testing {

struct Exit {
    int status = 0;
    std::string output;
    bool Killed() const { return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL; }
    bool Succeeded() const { return WIFEXITED(status) && WEXITSTATUS(status) == 0; }
};

/// Runs the game's executable with `args` from the source folder, its standard output and error to
/// `log`, and waits for it.
inline Exit RunGame(const std::vector<std::string>& args, const std::filesystem::path& log) {
    std::vector<std::string> argv;
    const std::string emulator = HOLDOUT_EMULATOR;
    if (!emulator.empty()) argv.push_back(emulator);
    argv.push_back(HOLDOUT_EXECUTABLE);
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> raw;
    for (std::string& a : argv) raw.push_back(a.data());
    raw.push_back(nullptr);
    Exit run;
    const pid_t child = fork();
    if (child == 0) {
        const int fd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0) _exit(127);
        dup2(fd, 1);
        dup2(fd, 2);
        close(fd);
        if (chdir(HOLDOUT_SOURCE_DIR) != 0) _exit(127);
        execv(raw[0], raw.data());
        _exit(127);
    }
    if (child < 0 || waitpid(child, &run.status, 0) != child) run.status = -1;
    std::ifstream in(log);
    std::stringstream text;
    text << in.rdbuf();
    run.output = text.str();
    return run;
}

}  // namespace holdout::testing
