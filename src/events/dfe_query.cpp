// The query for the documents that concern a party (DF-e distribution).

#include "events/dfe_files.h"
#include "events/event_component.h"
#include "foundation/access_key.h"
#include "foundation/enum_texts.h"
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

/// A folder that cannot be made, as one on a missing drive, is taken under the application's.
std::string DiretorioGravavel(std::string_view diretorio) {
    if (CriarDiretorios(diretorio)) return std::string(diretorio);
    return DiretorioAplicacao() + Substituir(diretorio, ":", "");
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

        if (tipo == tcChave && ContemSemCaixa(resposta, "docZip")) {
            const auto docZip = TkzrGovUtils::LerTag("docZip", resposta, "loteDistDFeInt");
            SalvarDocumentoDFe(
                DecodificarTexto(TkzrGovUtils::DescompactarXml(docZip)),
                ArquivoNoDiretorio(DiretorioGravavel(DiretorioDownloads), Concatenar(chave, "-nfe.xml")));
        }
        return resposta;
    });
}

}  // namespace kzr
