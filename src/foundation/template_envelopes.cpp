// The SOAP 1.2 envelopes. Those of layout 3.10 take the state's code for their header, then the body; those of 4.00
// take the body alone.

#include "foundation/template_tables.h"
#include "platform/text.h"

namespace kzr {
namespace {

constexpr std::string_view kDeclaracao = R"(<?xml version="1.0" encoding="utf-8"?>)";
constexpr std::string_view kSoap12 = "http://www.w3.org/2003/05/soap-envelope";
constexpr std::string_view kEsquemas =
    R"( xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" xmlns:xsd="http://www.w3.org/2001/XMLSchema")";

/// The services whose envelopes differ by their names only.
constexpr struct {
    // For layout 3.10 a row gives the SOAP prefix, the service and the versaoDados of the header;
    // for 4.00 it gives the prefix bound to the service's namespace and the service. The 4.00
    // envelopes use "soap" as their SOAP prefix, so soap310 has no effect there.
    std::string_view nome, soap310, servico310, versaoDados310, prefixo400, servico400;
} kServicos[] = {
    {"pedido_status.soap", "SOAP-ENV", "NfeStatusServico2", "3.10", "nfes", "NFeStatusServico4"},
    {"pedido_consultanf.soap", "soap12", "NfeConsulta2", "3.10", "nfec", "NFeConsultaProtocolo4"},
    {"pedido_consultarecibo.soap", "soap12", "NfeRetAutorizacao", "3.10", "nfer", "NFeRetAutorizacao4"},
    {"pedido_enviarnfe.soap", "soap12", "NfeAutorizacao", "3.10", "nfe", "NFeAutorizacao4"},
    {"pedido_inutilizarnf.soap", "soap12", "NfeInutilizacao2", "3.10", "nfe", "NFeInutilizacao4"},
    {"envio.soap", "soap12", "RecepcaoEvento", "1.00", "nfer", "NFeRecepcaoEvento4"},
};

std::string Elemento(std::string_view nome, std::string_view conteudo, std::string_view atributos = {}) {
    return Concatenar("<", nome, atributos, ">", conteudo, "</", nome, ">");
}

// The namespace still holds the [NFe] mark, which GetTemplate replaces once the envelope is
// assembled. By default the element's content is one %s, the place of the message.
std::string DoServico(std::string_view servico, std::string_view nome, std::string_view conteudo = "%s") {
    return Elemento(nome, conteudo, Concatenar(R"( xmlns="[NFe]/wsdl/)", servico, "\""));
}

// Leaves a place for cUF but writes versaoDados in full. As the header precedes the body, cUF is
// the first argument to fill and the message the second.
std::string Cabecalho(std::string_view soap, std::string_view servico, std::string_view versaoDados) {
    return Elemento(Concatenar(soap, ":Header"),
                    DoServico(servico, "nfeCabecMsg", "<cUF>%s</cUF>" + Elemento("versaoDados", versaoDados)));
}

// The prefix is free, but it is bound to the SOAP 1.2 namespace in each case. The xsi and xsd
// declarations are left out for the prefix "soap". An empty cabecalho gives an envelope with no
// Header element at all, which differs from passing an empty Header.
std::string Envelope(std::string_view soap, std::string_view cabecalho, std::string_view corpo) {
    return Concatenar(
        kDeclaracao,
        Elemento(Concatenar(soap, ":Envelope"), Concatenar(cabecalho, Elemento(Concatenar(soap, ":Body"), corpo)),
                 Concatenar(soap == "soap" ? "" : kEsquemas, " xmlns:", soap, "=\"", kSoap12, "\"")));
}

std::string ComCabecalho(std::string_view soap, std::string_view servico, std::string_view versaoDados,
                         std::string_view mensagem = "nfeDadosMsg") {
    return Envelope(soap, Cabecalho(soap, servico, versaoDados), DoServico(servico, mensagem));
}

// Binds the service's namespace to a prefix on the Envelope instead of on the message, so "nfes"
// gives a nfes:nfeDadosMsg element. Unlike Envelope, it writes no XML declaration.
std::string ComPrefixo(std::string_view prefixo, std::string_view servico) {
    return Concatenar(R"(<soap:Envelope xmlns:soap=")", kSoap12, "\" xmlns:", prefixo, R"(="[NFe]/wsdl/)", servico,
                      R"("><soap:Header/><soap:Body>)", Elemento(Concatenar(prefixo, ":nfeDadosMsg"), "%s"),
                      "</soap:Body></soap:Envelope>");
}

// The operation's element carries the namespace, and nfeDadosMsg inside it inherits it as the
// default one.
std::string ComOperacao(std::string_view servico, std::string_view operacao, std::string_view cabecalho = {}) {
    return Envelope("soap12", cabecalho, DoServico(servico, operacao, "<nfeDadosMsg>%s</nfeDadosMsg>"));
}

// Chooses by the CadConsulta4Soap entry in the state's section of the server list. With null
// dados, no list or a value other than "2", the message goes inside consultaCadastro, after an
// empty Header. Either form has a single place.
std::string Cadastro400(const TNFeData* dados) {
    // Most states take the message bare; the server list marks them.
    if (dados && dados->Servidores && dados->Servidores->ReadString(dados->UF, "CadConsulta4Soap") == "2") {
        return Envelope("soap12", "", DoServico("CadConsultaCadastro4", "nfeDadosMsg"));
    }
    return ComOperacao("CadConsultaCadastro4", "consultaCadastro", "<soap12:Header></soap12:Header>");
}

}  // namespace

std::string ModeloDeEnvelope(std::string_view nome, TVersaoManual versao, bool nacional, const TNFeData* dados) {
    // Versions other than vm50a take the 4.00 forms.
    const bool v310 = versao == vm50a;
    for (const auto& s : kServicos) {
        if (s.nome != nome) continue;
        return v310 ? ComCabecalho(s.soap310, s.servico310, s.versaoDados310) : ComPrefixo(s.prefixo400, s.servico400);
    }
    if (nome == "pedido_enviarnfezip.soap") {
        if (v310) return ComCabecalho("soap12", "NfeAutorizacao", "3.10", "nfeDadosMsgZip");
        // The first "utf-8" is the one in the declaration that opens the text, so only the
        // encoding's letter case changes.
        return SubstituirPrimeira(Envelope("soap12", "", DoServico("NFeAutorizacao4", "nfeDadosMsgZip")), "utf-8",
                                  "UTF-8");
    }
    if (nome == "pedido_consultacadastro.soap") {
        return v310 ? ComCabecalho("soap12", "CadConsultaCadastro2", "2.00") : Cadastro400(dados);
    }
    // This envelope and the next ignore the version: they have no header, so even under vm50a they
    // take the message alone.
    if (nome == "consulta_gtin.soap") return ComOperacao("ccgConsGtin", "ccgConsGTIN");
    if (nome == "consulta_dfe.soap") return ComOperacao("NFeDistribuicaoDFe", "nfeDistDFeInteresse");

    // The national environment keeps the header with cUF in 4.00 too. The number of arguments
    // therefore depends on nacional as well as on the version: two for vm50a or "AN", one for a
    // state in 4.00.
    const auto doDestinatario = [&](std::string_view servico, std::string_view versaoDados) {
        if (v310 || nacional) return ComCabecalho("soap", servico, versaoDados);
        return Envelope("soap", "<soap:Header></soap:Header>", DoServico(servico, "nfeDadosMsg"));
    };
    if (nome == "consulta_dest.soap") return doDestinatario("NfeConsultaDest", "1.01");
    if (nome == "evento_downloadnfe.soap") return doDestinatario("NfeDownloadNF", "1.00");
    return {};
}

}  // namespace kzr
