#include <cstdio>

int main() {
    std::puts("truckgame");
    return 0;
}
