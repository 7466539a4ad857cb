// The pack generator: grimstride_pack <pack sources> <asset root>.
#include <cstdio>

#include "content/tool/PackBuilder.h"

int main(int iArgc, char** iArgv) {
    if (iArgc != 3) {
        std::fprintf(stderr, "usage: grimstride_pack <pack sources> <asset root>\n");
        return 2;
    }
    return grim::PackBuilder(iArgv[1], iArgv[2]).Run() ? 0 : 1;
}
