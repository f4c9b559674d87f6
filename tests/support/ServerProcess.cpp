/*
 * Starts the server program as a child and reads its log through a pipe until it names its ports.
 * The constructor blocks on that log, so a finished constructor means that both port numbers are
 * known. Stop ends and reaps the child, and the destructor calls it if the test has not.
 */
#include "support/ServerProcess.h"

#include <csignal>
#include <cstring>

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/DateTime.h"
#include "engine/core/Text.h"

ServerProcess::ServerProcess(const std::filesystem::path& dataFolder, uint16_t port, uint16_t wantedRoomsPort,
                             std::vector<std::string> options) {
    // The server is looked for in the folder of the running test program.
    const auto program = std::filesystem::read_symlink("/proc/self/exe").replace_filename("skarvel-server");
    std::vector<std::string> arguments{"skarvel-server",
                                       "--data",
                                       dataFolder.string(),
                                       "--port",
                                       std::to_string(port),
                                       "--rooms-port",
                                       std::to_string(wantedRoomsPort),
                                       "--start-clock",
                                       DateTime::UtcNow().ToIso()};
    arguments.insert(arguments.end(), options.begin(), options.end());
    std::vector<char*> argv;
    // The pointers lead into `arguments`, which must not change or go away before execv.
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    int ends[2];
    // Both ends close at exec, but the copies made by dup2 stay open, so the server holds the pipe
    // only as its output and error streams.
    if (pipe2(ends, O_CLOEXEC) != 0 || (id = fork()) < 0) throw std::runtime_error("Cannot start a process.");
    if (id == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        dup2(ends[1], STDOUT_FILENO);
        dup2(ends[1], STDERR_FILENO);
        execv(program.c_str(), argv.data());
        // Leaves without running the exit handlers and stream flushes inherited from the test
        // process.
        _exit(EXIT_FAILURE);
    }
    // While the parent held a writing end, fgets would never see the end of the log if the child
    // died.
    close(ends[1]);
    output = fdopen(ends[0], "r");

    char line[512] = "";
    const char* ports = nullptr;
    while (!ports && std::fgets(line, sizeof line, output)) {
        ports = std::strstr(line, "backend port");
        if (!ports) startLog.emplace_back(line);
    }
    // `line` holds the last text read, which then goes into the error message.
    if (!ports || std::sscanf(ports, "backend port %hu, rooms port %hu", &backendPort, &roomsPort) != 2) {
        Stop(SIGKILL);
        throw std::runtime_error(fmt::format("{} did not start: {}", program.string(), line));
    }
    // The key is expected on the line right after the ports; if it is not there, ticketKey stays
    // empty.
    const char* key = std::fgets(line, sizeof line, output) ? std::strstr(line, "signed with ") : nullptr;
    if (key) ticketKey = Text::Trim(key + std::strlen("signed with "));
}

ServerProcess::~ServerProcess() {
    if (id > 0) Stop(SIGKILL);
}

int ServerProcess::Stop(int signal) {
    if (id <= 0) throw std::logic_error("The server is not running.");
    int status = 0;
    kill(id, signal);
    // Clearing the id keeps the destructor from signalling a process that has been reaped, and
    // makes a second Stop throw.
    waitpid(std::exchange(id, 0), &status, 0);
    std::fclose(output);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
