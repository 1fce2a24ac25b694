// solemark: command line, backend choice and the frame loop.
#include <cstdio>

#include "platform/app/Options.h"

int main(int argc, char** argv) {
    std::string error;
    auto options = engine::ParseOptions(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    return 0;
}
