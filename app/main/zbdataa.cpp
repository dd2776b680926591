// zbdataa, the main program of the suite.
#include "app/main/program.h"

int main(int argc, char** argv) {
    return zb::runProgram(argc, argv, zb::standardOptions(argc, argv));
}
