#pragma once

#include <string>
#include <string_view>

#include "foundation/filing.h"
#include "foundation/types.h"

namespace kzr {

/// Writes the index file that ties a key or a receipt number to the log of the batch that carried it.
void GravarIndiceLote(std::string_view diretorioXmlDestinatario, std::string_view numero, std::string_view logEnvio);

/// Builds the `nfeProc` of an invoice from the batch as it was sent and the authority's answer. An invoice that was
/// denied gets a file "Erro-" and its key, holding the reason. A log is anything that `CarregarLog` takes.
class TkzrNFeXmlDestinatario {
public:
    /// With places for the `NFe` and the `infProt` element.
    std::string Template;
    std::string DiretorioXmlDestinatario;
    std::string DiretorioLog;
    std::string DiretorioLogErro;

    /// The invoice's key.
    std::string Numero;
    std::string LogEnvio;
    /// The answer to a receipt query. When it is empty, `LogRetorno` is read: that to a send or to an invoice query.
    std::string LogRetornoRecibo;
    std::string LogRetorno;

    std::string ArquivoSaida;
    bool SalvarArquivo = true;
    TOnXmlDestinatarioEvent Notificacao;

    /// Writes the files of a receipt number or of a key, whose index file names the send log and is then deleted.
    /// Without that index file it does nothing.
    void GerarXmlDestinatario(std::string_view numero);
    /// The document of `Numero` or the reason of its denial; empty when the invoice was rejected.
    std::string Gerar();

private:
    void LerIndiceLote(std::string_view numero);
    void GerarPorRecibo(std::string_view recibo);
    void GerarDaChave(std::string_view chave);
    /// The invoice with its protocol, or why it was not authorised, as `tipo` says.
    std::string MontarXml(TTipoArquivado& tipo);
    std::string MontarProtocolo();
    /// The invoice of `Numero` that a send log of the log folder holds and whose `infNFe` digests to `digVal`.
    std::string NotaDosLogs(std::string_view digVal) const;
    std::string Exigir(std::string achado, std::string_view log) const;
    std::string Arquivo(std::string_view nome) const;
};

}  // namespace kzr
