// Writes the files shipped with the program into the folder given as the
// only argument.
#include <exception>
#include <iostream>

#include "tools/make_shipped_data/shipped_files.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: make_shipped_data <folder>\n";
        return 2;
    }
    try {
        zb::shipped::writeShippedFiles(argv[1]);
    } catch (const std::exception& e) {
        std::cerr << "make_shipped_data: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
