// reap_orphans COMMAND...: runs COMMAND as a child subreaper, as a desktop
// session's init does for the programs started in it. Processes that the
// command leaves behind (the clipboard keeper, servers the test started)
// become children of this one when their parent ends, and are reaped here
// at once, so a test can tell an ended process from a running one by
// /proc alone. Whatever still runs once COMMAND has ended is named and
// ended, so a failed test leaves nothing running. Exits with COMMAND's
// status.
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The processes whose parent this process is now.
std::vector<pid_t> Children() {
    std::vector<pid_t> children;
    const pid_t self = getpid();
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        const std::string name = entry.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos) {
            continue;
        }
        std::ifstream stat(entry.path() / "stat");
        std::string line;
        std::getline(stat, line);
        // pid (comm) state ppid ...: comm may hold blanks and parentheses.
        const std::size_t close = line.rfind(')');
        if (close == std::string::npos) {
            continue;
        }
        std::istringstream fields(line.substr(close + 1));
        char state = 0;
        pid_t parent = 0;
        if (fields >> state >> parent && parent == self && state != 'Z') {
            children.push_back(static_cast<pid_t>(std::stoi(name)));
        }
    }
    return children;
}

std::string CommandLine(pid_t pid) {
    std::ifstream file("/proc/" + std::to_string(pid) + "/cmdline", std::ios::binary);
    std::string line((std::istreambuf_iterator<char>(file)), {});
    for (char& character : line) {
        character = character == '\0' ? ' ' : character;
    }
    return line;
}

}  // namespace

int main(int argc, char* argv[]) {
    const std::span<char*> arguments(argv, static_cast<std::size_t>(argc));
    if (arguments.size() < 2) {
        std::fputs("usage: reap_orphans COMMAND [ARGUMENT...]\n", stderr);
        return 2;
    }
    if (prctl(PR_SET_CHILD_SUBREAPER, 1) != 0) {
        std::perror("reap_orphans: PR_SET_CHILD_SUBREAPER");
        return 2;
    }
    const pid_t command = fork();
    if (command < 0) {
        std::perror("reap_orphans: fork");
        return 2;
    }
    if (command == 0) {
        const std::span<char*> command = arguments.subspan(1);
        execvp(command.front(), command.data());
        std::perror("reap_orphans: exec");
        _exit(127);
    }

    int status = 0;
    int commandStatus = 0;
    while (true) {
        const pid_t ended = waitpid(-1, &status, 0);
        if (ended == command) {
            commandStatus = status;
            break;
        }
        if (ended < 0 && errno != EINTR) {
            break;
        }
    }

    // What the command left running is ended, and so is whatever that
    // leaves in turn once it is ours.
    for (int round = 0; round < 10; ++round) {
        const std::vector<pid_t> left = Children();
        if (left.empty()) {
            break;
        }
        for (const pid_t pid : left) {
            std::fprintf(stderr, "reap_orphans: ending what the test left running: %d %s\n", pid,
                         CommandLine(pid).c_str());
            kill(pid, SIGKILL);
        }
        for (const pid_t pid : left) {
            waitpid(pid, nullptr, 0);
        }
        while (waitpid(-1, nullptr, WNOHANG) > 0) {
        }
    }

    if (WIFEXITED(commandStatus)) {
        return WEXITSTATUS(commandStatus);
    }
    std::fprintf(stderr, "reap_orphans: the command ended on signal %d\n", WTERMSIG(commandStatus));
    return 1;
}
