/*
 * Entry point that passes the command line to the launcher and returns its status.
 */
#include "app/Launch.h"

int main(int argc, char* argv[])
{
    return runKorvelConfig(argc, argv);
}
