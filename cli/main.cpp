#include "cli/Launch.h"

int main(int argc, char* argv[])
{
    return runKorvelctl(argc, argv);
}
