#include <cstdio>

int main() {
    std::puts("crowdlight: nothing to run yet");
    return 0;
}
