// A program started as a child whose standard output and error come back through one pipe: the
// end-to-end tests and the soak runs drive the real game this way.
#pragma once
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

namespace smtest {

struct Child {
    pid_t pid = -1;
    int output = -1; // read end of the pipe; the caller closes it
};

// Starts exe with args, its environment this process's with env's "NAME=value" entries put over
// it; pid -1 when the pipe or the fork failed.
inline Child StartChild(const std::string& exe, const std::vector<std::string>& args,
                        const std::vector<std::string>& env = {}) {
    // Made before the fork: a child of a process with threads may only exec.
    std::vector<std::string> environment;
    for (char** e = environ; e && *e; ++e) {
        const std::string entry = *e;
        const std::string name = entry.substr(0, entry.find('=') + 1);
        const bool replaced = std::any_of(env.begin(), env.end(),
                                          [&](const std::string& over) { return over.rfind(name, 0) == 0; });
        if (!replaced) environment.push_back(entry);
    }
    environment.insert(environment.end(), env.begin(), env.end());
    std::vector<char*> envp;
    for (auto& e : environment)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    std::vector<char*> argv{const_cast<char*>(exe.c_str())};
    for (const auto& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    int fds[2];
    if (pipe(fds) != 0) return {};
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(fds[1], STDOUT_FILENO);
        dup2(fds[1], STDERR_FILENO);
        close(fds[0]);
        close(fds[1]);
        execve(exe.c_str(), argv.data(), envp.data());
        _exit(127);
    }
    close(fds[1]);
    if (pid < 0) {
        close(fds[0]);
        return {};
    }
    return {pid, fds[0]};
}

} // namespace smtest
