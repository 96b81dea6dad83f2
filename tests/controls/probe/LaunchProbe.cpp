// A small program the launcher tests start: it waits the milliseconds of its second argument and ends with the
// exit code of its first.
#include <windows.h>

#include <cstdlib>

int main(int argc, char** argv) {
    if (argc > 2)
        ::Sleep(static_cast<DWORD>(std::atoi(argv[2])));
    return argc > 1 ? std::atoi(argv[1]) : 0;
}
