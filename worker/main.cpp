// zbmultia: the worker program. Plays one share of a run for the main
// program that started it (worker_main.h).
#include <unistd.h>

#include <iostream>
#include <string>
#include <vector>

#include "worker/worker_main.h"

int main(int argc, char** argv) {
    std::vector<std::string> arguments(argv + 1, argv + argc);
    return zb::WorkerMain(arguments, STDIN_FILENO, std::cerr);
}
