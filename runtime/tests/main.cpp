#include <clocale>

#include <gtest/gtest.h>

// GTK programs call setlocale(LC_ALL, "") at start-up; the tests run the same
// way so that a comma-decimal locale in the environment is really in force.
int main(int argc, char** argv) {
    std::setlocale(LC_ALL, "");
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
