#pragma once

#include <string>
#include <string_view>

#include "support/authority/pki.h"

namespace kzr::testes {

inline constexpr char kCnpjDestinatario[] = "11444777000161";

/// A layout-4.00 invoice between two made-up companies of São Paulo, in series 1, of items of R$ 10,00 each.
struct TNotaDeExemplo {
    int Numero = 1;
    int Itens = 1;
    /// Any but 1 brings `dhCont` and `xJust`.
    int tpEmis = 1;
    int tpAmb = 2;
    std::string Cnpj = kCnpjEmitente;

    std::string Chave() const;
    /// The `infNFe` element, unsigned and without a namespace.
    std::string InfNFe() const;
    /// That inside `NFe`.
    std::string NFe() const;
    /// That signed by xmlsec.
    std::string Assinada(const TCredencial& credencial) const;
};

/// The first 43 characters of an access key, followed by their check digit.
std::string ComDigito(std::string_view chave);

}  // namespace kzr::testes
