// The addresses of the authority's services and the calls to them.

#include "events/event_base.h"
#include "foundation/codes.h"
#include "foundation/enum_texts.h"
#include "foundation/xml_text.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/text.h"

namespace kzr {

struct TkzrEventos::TServico {
    /// In the server list.
    std::string_view Chave;
    std::string_view Envelope;
    /// What follows the NF-e namespace and "/wsdl/" in the SOAP action.
    std::string_view Acao;
};

std::shared_ptr<const TIniFile> TkzrEventos::GetArquivoServidores() const {
    const auto arquivo = CaminhoCompleto(Ambiente == akProducao ? ArquivoServidoresProd : ArquivoServidoresHom);
    if (!ArquivoExiste(arquivo)) {
        throw EkzrFileNotFoundException(Format("O arquivo de servidores informado não existe: %s", arquivo),
                                        DiretorioLogErro);
    }
    return TIniFile::AbrirParaLeitura(arquivo);
}

std::string TkzrEventos::LerServidor(std::string_view chave) const {
    const bool svc = ModoOperacao == moSVCAN || ModoOperacao == moSVCRS;
    return GetArquivoServidores()->ReadString(svc ? ModoOperacaoToStr(ModoOperacao) : UFWS, chave);
}

std::string TkzrEventos::ServidorDoArquivo(std::string_view chave) const {
    auto url = LerServidor(chave);
    if (!url.empty()) return url;
    throw EkzrEventosAddressException(
        Format("Servidor para %s não definido no arquivo: %s", chave, GetArquivoServidores()->FileName()),
        DiretorioLogErro);
}

bool TkzrEventos::ExisteServidor(std::string_view chave) const {
    return ModoOperacao != moEPEC && !LerServidor(chave).empty();
}

std::string TkzrEventos::Chamar(const TServico& servico, std::string_view cUF, std::string_view mensagem) {
    // Only an envelope with a header, as those before layout 4.00 are, has a place for the state.
    const auto modelo = CarregarTemplateEvento(servico.Envelope);
    const auto envelope = Contar(modelo, "%s") > 1 ? Format(modelo, cUF, mensagem) : Format(modelo, mensagem);
    return brax_.EnviarSoap(ServidorDoArquivo(servico.Chave), envelope,
                            Concatenar(kNamespaceNFe, "/wsdl/", servico.Acao));
}

std::string TkzrEventos::EnviarRecepcaoEvento(std::string_view lote) {
    TServico servico{"nfeRecepcaoEvento4", "envio.soap", "NFeRecepcaoEvento4/nfeRecepcaoEvento"};
    if (VersaoManual != vm60) {
        servico.Chave = ExisteServidor("nfeRecepcaoEvento3") ? "nfeRecepcaoEvento3" : "nfeRecepcaoEvento";
        servico.Acao = "RecepcaoEvento/nfeRecepcaoEvento";
    }
    try {
        return Chamar(servico, CodigoUF(UF), lote);
    } catch (const EkzrBraxError& erro) {
        // Only after a 404 is it certain that the service never saw the batch.
        if (!Contem(erro.what(), "Not Found (404)")) throw;
    }
    return Chamar(servico, CodigoUF(UF), lote);
}

std::string TkzrEventos::EnviarConsultaNF(std::string_view pedido) {
    constexpr TServico kAnterior{"NfeConsulta2", "pedido_consultanf.soap", "NfeConsulta2/nfeConsultaNF2"};
    constexpr TServico k400{"NfeConsulta4", "pedido_consultanf.soap", "NFeConsultaProtocolo4/nfeConsultaNF"};
    return Chamar(VersaoManual == vm60 ? k400 : kAnterior, Copiar(GetTagValue("chNFe", pedido), 1, 2), pedido);
}

std::string TkzrEventos::EnviarConsultaNFDest(std::string_view pedido) {
    return Chamar({"nfeConsultaNFDest", "consulta_dest.soap", "NfeConsultaDest/nfeConsultaNFDest"}, CodigoUF(UF),
                  pedido);
}

std::string TkzrEventos::EnviarConsultaDFe(std::string_view pedido) {
    return Chamar({"nfeConsultaDFe", "consulta_dfe.soap", "NFeDistribuicaoDFe/nfeDistDFeInteresse"}, CodigoUF(UF),
                  pedido);
}

std::string TkzrEventos::EnviarDistDFeInteresse(std::string_view pedido) {
    return Chamar({"nfeDistDFeInteresse", "consulta_dest.soap", "NFeDistribuicaoDFe/nfeDistDFeInteresse"}, CodigoUF(UF),
                  pedido);
}

}  // namespace kzr
