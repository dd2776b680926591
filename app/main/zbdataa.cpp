// zbdataa, the main program of the suite.
#include <QApplication>
#include <iostream>

#include "app/main/program.h"

int main(int argc, char** argv) {
    zb::Program program(zb::standardOptions(argc, argv));
    std::string problem;
    switch (program.takeInstanceLock(problem)) {
        case zb::Program::Instance::Second:
            return 0;  // another instance runs: end silently
        case zb::Program::Instance::Failed:
            std::cerr << "zbdataa: " << problem << "\n";
            return 1;
        case zb::Program::Instance::First:
            break;
    }
    QApplication application(argc, argv);
    QApplication::setApplicationName("ZbData");
    switch (program.start()) {
        case zb::Program::Start::Shown:
            return QApplication::exec();
        case zb::Program::Start::Ended:
            return 0;
        case zb::Program::Start::Failed:
            return 1;
    }
    return 1;
}
