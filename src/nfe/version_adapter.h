#pragma once

#include <string>
#include <string_view>

#include "brax/brax.h"
#include "foundation/types.h"

namespace kzr {

enum class TServico {
    StatusServico,
    ConsultarNF,
    InutilizarNF,
    EnviarLote,
    /// The same service, taking the batch as Base64 of gzip.
    EnviarLoteCompactado,
    ConsultarRecibo,
    ConsultarCadastro,
    ConsultarGTIN,
};

/// Hides how the authority's services changed from one manual to the next: the key of the address in the server list,
/// the envelope and the SOAP action. It follows the manual version of the snapshot; each version is rows of one table.
class TkzrNFEInterface {
public:
    TkzrNFEInterface(const TNFeData& dados, TkzrBrax& brax, std::string diretorioLogErro)
        : dados_(dados), brax_(brax), diretorioLogErro_(std::move(diretorioLogErro)) {}

    std::string GerarXmlStatusServico() const;
    std::string GerarXmlConsultaNF(std::string_view chave) const;
    std::string GerarXmlConsultaRecibo(std::string_view recibo) const;
    std::string GerarXmlInutilizacao(std::string_view assinado) const;
    std::string GerarXmlConsultaCadastro(std::string_view uf, std::string_view elemento) const;
    std::string GerarXmlConsultaGTIN(std::string_view gtin) const;

    /// Sends a request. From manual 5.0a on the result is the authority's own document; before, the whole SOAP answer.
    std::string Enviar(TServico servico, std::string_view pedido) const;

    /// The address under that key for the state or the contingency authoriser; empty when the list has none.
    std::string ObterURL(std::string_view chave) const;

private:
    std::string Template(std::string_view nome) const;

    const TNFeData& dados_;
    TkzrBrax& brax_;
    std::string diretorioLogErro_;
};

}  // namespace kzr
