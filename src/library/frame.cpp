#include "library/frame.h"

#include <algorithm>
#include <atomic>

#include "nfe/scan.h"
#include "platform/encoding.h"
#include "platform/text.h"

namespace kzr {
namespace {

std::atomic<bool> excecoesLigadas = true;

}  // namespace

std::unique_ptr<TkzrNFe> PorModo::Criar() const {
    if (modo == 1) return std::make_unique<TkzrNFe>();
    if (modo == 2) return std::make_unique<TkzrNFeSCAN>();
    throw EkzrNFeCheckParams("Tipos de Emissão (1-Normal / 2-SCAN)");
}

std::string Texto(const char16_t* argumento) { return argumento ? DeUtf16(argumento) : ""; }

std::string TextoDelimitado(const std::vector<std::string>& itens) {
    std::vector<std::string> escritos;
    for (const auto& item : itens) {
        const bool aspas = (item.empty() && itens.size() == 1) || std::any_of(item.begin(), item.end(), [](char c) {
                               return EhBranco(c) || c == '"' || c == '|';
                           });
        escritos.push_back(aspas ? Concatenar("\"", Substituir(item, "\"", "\"\""), "\"") : item);
    }
    return JuntarStrings("|", escritos);
}

std::string& UltimoErro() {
    thread_local std::string texto;
    return texto;
}

void UsarExcecoes(bool ligado) { excecoesLigadas = ligado; }

std::exception_ptr RegistrarFalha(const std::exception& erro, TAoFalhar aoFalhar) {
    UltimoErro() = Concatenar(NomeDaClasse(erro), ", ", erro.what());
    if (!excecoesLigadas) return nullptr;
    return aoFalhar == TAoFalhar::novaExcecao ? std::make_exception_ptr(EkzrNFeException(erro.what()))
                                              : std::current_exception();
}

}  // namespace kzr
