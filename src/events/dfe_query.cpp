// The query for the documents that concern a party (DF-e distribution).

#include "brax/xml/document.h"
#include "events/event_component.h"
#include "foundation/access_key.h"
#include "foundation/enum_texts.h"
#include "foundation/filing.h"
#include "platform/encoding.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/text.h"

namespace kzr {
namespace {

constexpr size_t kTamanhoNSU = 15;

void ValidarConsultaDistribuicaoDFe(std::string_view cUF, std::string_view documento, std::string_view nsu,
                                    std::string_view chave, std::string_view logErro) {
    if (Comprimento(Trim(cUF)) != 2)
        throw EkzrNFeDFeUFInvalidaException("Código da UF deve ter dois digitos.", logErro);
    if (!SomenteDigitos(cUF)) throw EkzrNFeDFeUFInvalidaException("Código da UF deve conter somente números.", logErro);

    if (nsu != "0" && Comprimento(nsu) != kTamanhoNSU) {
        throw EkzrNFeDFeNSUInvalidaException("NSU deve conter 15 dígitos.", logErro);
    }
    if (!SomenteDigitos(nsu)) throw EkzrNFeDFeNSUInvalidaException("NSU deve conter somente números.", logErro);

    const size_t tamanho = Comprimento(documento);
    if (tamanho != 11 && tamanho != 14) {
        throw EkzrNFeDFeCNPJInvalidoException("Para CNPJ utilize 14 dígitos, para CPF utilize 11 dígitos.", logErro);
    }
    if (tamanho == 11 && !TkzrGovUtils::ValidarCPF(documento)) {
        throw EkzrNFeDFeCPFInvalidoException("CPF é inválido.", logErro);
    }
    if (tamanho == 14 && !TkzrGovUtils::ValidarCNPJ(documento) && !CNPJAlfanumerico(documento)) {
        throw EkzrNFeDFeCNPJInvalidoException("CNPJ é inválido.", logErro);
    }

    if (!chave.empty() && Comprimento(chave) != kTamanhoChave) {
        throw EkzrNFeDFeChaveInvalidaException("Chave da consulta precisa ter 44 digitos", logErro);
    }
}

TValorXml GrupoDaConsulta(TTipoConsultaDFe tipo, std::string_view nsu, std::string_view chave,
                          std::string_view logErro) {
    switch (tipo) {
        case tcUltimoNSU:
            return Elemento("distNSU", Elemento("ultNSU", PreencherZeros(nsu, kTamanhoNSU)));
        case tcNSU:
            return Elemento("consNSU", Elemento("NSU", PreencherZeros(nsu, kTamanhoNSU)));
        case tcChave:
            return Elemento("consChNFe", Elemento("chNFe", chave));
    }
    throw EkzrNFeDFeException(Format("Tipo de consulta inválido: %d", static_cast<int>(tipo)), logErro);
}

/// Files the invoice of the key that the answer to a query by key brings. The service may answer with the invoice's
/// summary, which a recipient gets until it acknowledges the invoice, or with its events: those are no invoice, and
/// the file named after the invoice is not theirs.
void ArquivarNotaBaixada(std::string_view resposta, std::string_view chave, std::string_view diretorio,
                         std::string_view logErro) {
    const auto lida = TDocumentoXml::TentarAbrir(resposta);
    if (!lida) throw EkzrNFeDFeException("A resposta da Distribuição DF-e não é um XML bem formado.", logErro);
    const auto retorno = lida->Raiz().Achar("retDistDFeInt");
    if (retorno.Filho("cStat").Texto() != "138") return;  // 138: documents were found

    // A folder that the settings name and that cannot be made is the host's to mend, never a reason to go elsewhere.
    if (!CriarDiretorios(diretorio)) {
        throw EkzrNFeDFeException(Format("A pasta de downloads %s não existe e não pôde ser criada.", diretorio),
                                  logErro);
    }
    const auto arquivo = ArquivoNoDiretorio(diretorio, Concatenar(chave, "-nfe.xml"));
    std::vector<std::string> motivos;
    for (const auto docZip : retorno.Filho("loteDistDFeInt").Filhos("docZip")) {
        const auto xml = DecodificarTexto(TkzrGovUtils::DescompactarXml(docZip.Texto()));
        TArquivamento resultado{};
        const auto motivo = TentarArquivar({xml, TTipoArquivado::nfeProc, chave, arquivo}, resultado);
        if (!motivo) return;
        motivos.push_back(Concatenar("NSU ", docZip.Atributo("NSU"), " (", docZip.Atributo("schema"), "): ", *motivo));
    }
    throw EkzrNFeDFeException(
        Format("A resposta não traz o nfeProc da chave %s, e nada foi gravado. %s", chave, JuntarStrings(" ", motivos)),
        logErro);
}

}  // namespace

std::string TkzrNFeEventos::ConsultarDistribuicaoDFe(std::string_view cUF, std::string_view documento,
                                                     std::string_view nsu, TTipoConsultaDFe tipo,
                                                     std::string_view chave) {
    ValidarConsultaDistribuicaoDFe(cUF, documento, nsu, chave, DiretorioLogErro);
    return Durante<EkzrNFeEventosException>("a Consulta de Distribuição DF-e", [&] {
        const auto pedido = Preencher(CarregarTemplateEvento("consulta_distribuicaodfe.xml"),
                                      {AmbienteToStr(Ambiente), cUF, ElementoDocumento(Maiusculas(documento)),
                                       GrupoDaConsulta(tipo, nsu, chave, DiretorioLogErro)});
        CarregarCertificado();
        ValidarEsquema(pedido, "DISTRIBUICAODFE");
        SalvarLog(pedido, "env-dfe", "1");
        auto resposta = EnviarConsultaDFe(pedido);
        AposResposta([&] { SalvarLog(resposta, "ret-dfe", {}); });

        if (tipo == tcChave) ArquivarNotaBaixada(resposta, chave, DiretorioDownloads, DiretorioLogErro);
        return resposta;
    });
}

}  // namespace kzr
