#include "datasets/conversion.h"

namespace kzr::testes {
namespace {

using Schemas = TConversao;

TEST_F(Schemas, TheExampleConverts) { EXPECT_EQ(Contar(Converter(NoRepositorio("examples/nota.kd5")), "<det "), 5); }

}  // namespace
}  // namespace kzr::testes
