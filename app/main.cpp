#include <cstdio>

// The desktop window is not built yet; until it is, the program says so and ends.
int main()
{
    std::fputs("ヴェルト: the main window is not built yet. The extraction engine and its tests are.\n", stderr);
    return 0;
}
