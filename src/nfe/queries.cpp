// The services that only ask: status, invoice, taxpayer register and GTIN.

#include "foundation/codes.h"
#include "foundation/xml_text.h"
#include "nfe/nfe.h"
#include "platform/text.h"

namespace kzr {
namespace {

// Checks a taxpayer's document and wraps it as the element the register query needs: type "CPF"
// with 11 characters gives a CPF element around them. Violations raise EkzrCheckParams with the
// offending value quoted.
std::string ElementoDoContribuinte(std::string_view tipo, std::string_view documento,
                                   std::string_view diretorioLogErro) {
    const auto exigir = [&](bool condicao, std::string_view formato, std::string_view valor) {
        if (!condicao) throw EkzrCheckParams(Format(formato, Citar(valor)), diretorioLogErro);
    };
    // Length is the sole measure taken, not what the characters are. A CNPJ typed with dots, slash
    // and dash has 18 characters and is refused.
    const size_t tamanho = Comprimento(documento);
    // Has to come first: the length rules below let an unknown type through.
    exigir(EhUmDe(tipo, {"CNPJ", "CPF", "IE"}), "Tipo de Documento: %s inválido. Informe: [CNPJ, CPF ou IE]", tipo);
    // Each rule reads as "if it is this type, then": for "IE" the first half is already true here
    // and the length of 14 is not required.
    exigir(tipo != "CNPJ" || tamanho == 14, "O CNPJ %s deve conter exatamente 14 dígitos.", documento);
    exigir(tipo != "CPF" || tamanho == 11, "O CPF %s deve conter exatamente 11 dígitos.", documento);
    exigir(tipo != "IE" || tamanho >= 3, "A Inscrição Estadual %s deve conter pelo menos 3 dígitos.", documento);
    // The type needs no escaping, being one of three known names by now, but the document is free
    // text and does.
    return Format("<%s>%s</%s>", tipo, EscaparXml(documento), tipo);
}

}  // namespace

std::string TkzrNFe::StatusDoServico() {
    return Operacao("StatusDoServico", [&] {
        const auto servicos = PrepararServico(true);
        const auto pedido = servicos.GerarXmlStatusServico();
        ValidarEsquema(pedido, "STATUS");
        // Logged before sending, so the request is on record even if the service fails to answer.
        SalvarLog(pedido, "ped-sta");
        auto resposta = ComPrefixo("Erro ao consultar status do serviço: ",
                                   [&] { return servicos.Enviar(TServico::StatusServico, pedido); });
        ArquivarResposta(resposta, "sta", {});
        return resposta;
    });
}

std::string TkzrNFe::ConsultarNF(std::string_view chave) {
    return Operacao("ConsultarNF", [&] {
        const auto servicos = PrepararServico(true);
        // Refused before the XML is built, so the caller gets a message about the key rather than
        // a schema error.
        ChecarSemAcentos(chave, "ID da Nota não pode conter acentos: %s");
        const auto pedido = servicos.GerarXmlConsultaNF(chave);
        ValidarEsquema(pedido, "CONSULTANF");
        RegistrarTelemetria("ConsultarNF");  // a query that passes its checks counts twice
        auto resposta =
            ComPrefixo("Erro ao consultar NF-e: ", [&] { return servicos.Enviar(TServico::ConsultarNF, pedido); });
        // Request and answer are both archived after the reply, so a failed send archives neither.
        ArquivarResposta(pedido, "ped-sit", chave);
        ArquivarResposta(resposta, "sit", chave, [&] {
            // The recipient's copy is saved from the answer itself, and just for an authorized
            // invoice.
            if (NFeAutorizada(resposta)) SalvarXmlDestinatarioNFe(chave, resposta);
        });
        return resposta;
    });
}

// Queries the register of a given state, which may differ from the component's own. An empty uf
// falls back to the component's state, and letter case is evened out, so "sp" works as "SP".
std::string TkzrNFe::ConsultarCadastro(std::string_view documento, std::string_view tipo, std::string_view uf) {
    RegistrarTelemetria("ConsultaCadastro");
    return ContarFalha("ConsultarCadastro", [&] {
        const auto sigla = Maiusculas(uf.empty() ? UF() : uf);
        // The result is dropped because the services used below are built from an altered copy of
        // dados_. Keep the call ahead of that copy.
        PrepararServico(false);
        // Each state answers for its own register, and some kept the service of layout 3.10.
        auto dados = dados_;
        // Changed in the copy alone, so the component's own state stays as configured for later
        // calls.
        dados.UF = sigla;
        dados.cUF = kzr::CodigoUF(sigla);
        const auto servicos = GetInterfaceVersao(dados);
        // With vm60 and no CadConsulta4 address the version drops to vm50a, which makes the test
        // below look for CadConsulta3. A state with neither address is refused.
        if (dados.VersaoManual == vm60 && servicos.ObterURL("CadConsulta4").empty()) dados.VersaoManual = vm50a;

        // Evaluated before the state is judged, so a bad document is reported first when both are
        // wrong.
        const auto elemento = ElementoDoContribuinte(tipo, documento, DiretorioLogErro());
        if (dados.cUF.empty() || (dados.VersaoManual == vm50a && servicos.ObterURL("CadConsulta3").empty())) {
            Falhar("A UF %s não possui serviço definido para ConsultarCadastro.", Citar(sigla));
        }
        const auto pedido = servicos.GerarXmlConsultaCadastro(sigla, elemento);
        ValidarEsquema(pedido, "CONSULTACADASTRO");
        auto resposta = ComPrefixo("Erro ao consultar cadastro: ",
                                   [&] { return servicos.Enviar(TServico::ConsultarCadastro, pedido); });
        ArquivarResposta(pedido, "ped-cad", documento);
        ArquivarResposta(resposta, "cad", documento);
        return resposta;
    });
}

std::string TkzrNFe::ConsultarGTIN(std::string_view gtin) {
    return Operacao("ConsultarGTIN", [&] {
        constexpr std::string_view kPrefixo = "Erro ao consultar GTIN: ";
        // Fails outside ComPrefixo, so the prefix is put in by hand to keep the messages alike.
        if (VersaoManual() < vm60) Falhar("%sO serviço só existe a partir do manual 6.0.", kPrefixo);
        const auto servicos = PrepararServico(false);
        const auto pedido = servicos.GerarXmlConsultaGTIN(gtin);
        ValidarEsquema(pedido, "CONSULTAGTIN");
        // Written before sending, as in the status query, and filed under the GTIN asked for.
        SalvarLog(pedido, "ped-gtin", gtin);
        auto resposta = ComPrefixo(kPrefixo, [&] { return servicos.Enviar(TServico::ConsultarGTIN, pedido); });
        ArquivarResposta(resposta, "gtin", gtin);
        return resposta;
    });
}

}  // namespace kzr
