// zbmultia: the worker program. Plays one share of a run for the main
// program that started it (worker_main.h).
#include <signal.h>
#include <unistd.h>

#include <iostream>
#include <string>
#include <vector>

#include "worker/worker_main.h"

int main(int argc, char** argv) {
    std::vector<std::string> arguments(argv + 1, argv + argc);
    // A master that has gone makes a write to it fail instead of ending the
    // worker; the run then stops at its next yield, when its input ends.
    ::signal(SIGPIPE, SIG_IGN);
    return zb::WorkerMain(arguments, STDIN_FILENO, std::cerr, STDOUT_FILENO);
}
