#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/error.h"
#include "platform/files.h"

namespace kzr::testes {

/// Sets an environment variable while it lives.
class TVariavel {
public:
    TVariavel(std::string nome, const std::string& valor);
    ~TVariavel();
    TVariavel(const TVariavel&) = delete;
    TVariavel& operator=(const TVariavel&) = delete;

private:
    std::string nome_;
    std::string anterior_;
};

/// A test with an application folder of its own, which holds what a fresh installation does. Relative paths lie there.
/// Templates/ is a link to the build's: a test that changes a template works on a copy.
class TSandbox : public testing::Test {
protected:
    TSandbox();

    TDiretorioPrivado casa_;

private:
    TVariavel aplicacao_{"KZRNFE_HOME", casa_.Caminho()};
    TVariavel usuario_{"XDG_CONFIG_HOME", casa_.Caminho() + "config"};
};

/// The full path of a file of the repository.
std::string NoRepositorio(std::string_view relativo);
/// The full path of a file as it is shipped, which no test may change.
std::string NaInstalacao(std::string_view relativo);
/// The full path of a file of the reference folder (KZRNFE_REFERENCE): official schemas and real documents.
std::string NaReferencia(std::string_view relativo);
/// Whether the reference folder is there. Under CI its absence fails the test.
bool HaReferencia();

#define KZR_EXIGIR_REFERENCIA() \
    if (!::kzr::testes::HaReferencia()) GTEST_SKIP() << "the reference folder is missing (see KZRNFE_REFERENCE)"

struct TExecucao {
    int codigo;
    /// The standard output and the standard error together.
    std::string saida;
};
TExecucao Executar(const std::vector<std::string>& comando);

/// By xmllint, against an official schema such as "4.00-pl010/procNFe_v4.00.xsd".
testing::AssertionResult ValidoNoEsquemaOficial(std::string_view xml, std::string_view esquema);
/// By xmlsec: the first signature, which covers the element of that name, verifies with the certificate it carries.
testing::AssertionResult AssinaturaConfere(std::string_view xml, std::string_view elemento = "infNFe");

/// The class name, ", " and the message of what the action raises; empty when it raises nothing.
template <class Acao>
std::string ErroDe(Acao&& acao) {
    try {
        acao();
    } catch (const std::exception& erro) {
        return std::string(NomeDaClasse(erro)) + ", " + erro.what();
    }
    return {};
}

}  // namespace kzr::testes
