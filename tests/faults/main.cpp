#include <gtest/gtest.h>

#include "faults/faults.h"

int main(int argc, char** argv) {
    if (argc > 1 && std::string_view(argv[1]) == "--hospede") {
        return kzr::testes::Hospedar(std::vector<std::string_view>(argv + 2, argv + argc));
    }
    // Before any thread starts: a namespace of one's own can only be entered alone.
    kzr::testes::IsolarMontagens();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
