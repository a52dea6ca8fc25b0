#pragma once
// Runs the built program as a player or a script runs it: in a folder of the test's choice,
// with environment variables set or removed, its standard output and standard error kept
// apart, and optionally a signal sent once its output shows a given text.

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace cricket::testing {

struct ProgramRun {
    std::vector<std::string> args;
    std::filesystem::path folder;                                  // the working folder
    std::map<std::string, std::optional<std::string>> environment;  // nullopt removes the variable
    int signal = 0;              // sent once standard output holds `signalAfter`
    std::string signalAfter;
    std::chrono::seconds limit{120};  // a run still going then is killed
};

struct ProgramResult {
    int status = -1;  // the exit status; 128 plus the signal for a program a signal killed
    bool overLimit = false;  // it was killed at the run's limit
    std::string out;
    std::string err;
};

inline std::string ReadWhole(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs `program` with `run` and waits for its end (`run.limit` at most; then it is killed).
inline ProgramResult RunProgram(const std::filesystem::path& program, const ProgramRun& run) {
    const std::filesystem::path out = run.folder / "program.out", err = run.folder / "program.err";
    // No output of a run before may pass for this one's.
    std::filesystem::remove(out);
    std::filesystem::remove(err);
    // Everything the child needs is made before the fork: between fork and exec it calls
    // nothing that may allocate (another thread of the tests may hold a lock).
    std::vector<std::string> environment;
    for (char** entry = environ; *entry; ++entry) {
        const std::string text = *entry;
        if (run.environment.count(text.substr(0, text.find('='))) == 0) environment.push_back(text);
    }
    for (const auto& [name, value] : run.environment)
        if (value) environment.push_back(name + "=" + *value);
    std::vector<char*> envp;
    for (std::string& entry : environment) envp.push_back(entry.data());
    envp.push_back(nullptr);
    std::vector<std::string> words{program.string()};
    words.insert(words.end(), run.args.begin(), run.args.end());
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    const std::string folder = run.folder.string(), outName = out.string(), errName = err.string();

    const pid_t child = fork();
    if (child == 0) {
        if (chdir(folder.c_str()) != 0) _exit(126);
        const int o = open(outName.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int e = open(errName.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (o < 0 || e < 0 || dup2(o, 1) < 0 || dup2(e, 2) < 0) _exit(126);
        execve(argv[0], argv.data(), envp.data());
        _exit(127);
    }
    ProgramResult result;
    if (child < 0) return result;
    const auto deadline = std::chrono::steady_clock::now() + run.limit;
    bool signalled = run.signal == 0;
    int status = 0;
    while (waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            result.overLimit = true;
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            break;
        }
        if (!signalled && ReadWhole(out).find(run.signalAfter) != std::string::npos) {
            kill(child, run.signal);
            signalled = true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : WIFSIGNALED(status) ? 128 + WTERMSIG(status) : -1;
    result.out = ReadWhole(out);
    result.err = ReadWhole(err);
    return result;
}

}  // namespace cricket::testing
