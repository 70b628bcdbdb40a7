// Voiding a range of invoice numbers.

#include "foundation/filing.h"
#include "foundation/paired_distribution.h"
#include "foundation/xml_text.h"
#include "nfe/nfe.h"
#include "platform/encoding.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/text.h"

namespace kzr {
namespace {

constexpr size_t kTamanhoCPF = 11;
/// The NF-e began in 2006.
constexpr int kPrimeiroAno = 6;
constexpr size_t kTamanhoModelo = 2;
constexpr size_t kTamanhoNumero = 9;

}  // namespace

std::string TkzrNFe::CalculaChaveInutilizacao(const TFaixaInutilizada& f) {
    return Operacao("CalculaChaveInutilizacao", [&] {
        if (f.Ano.empty() || f.Documento.empty() || f.Modelo.empty() || f.Serie.empty() || f.NumeroInicial.empty() ||
            f.NumeroFinal.empty()) {
            Falhar<EkzrNFeCheckParams>(
                "Os Campos: Ano de inutilização = %s \rCNPJ/CPF do Emitente = %s \rCódigo do Modelo do Documento Fiscal = %s \rSérie do Documento Fiscal = %s\rNúmero da Nota Fiscal Inicial = %s\rNúmero da Nota Fiscal Final = %s\rsão campos obrigatórios para o cálculo da chave de inutilização.",
                Citar(f.Ano), Citar(f.Documento), Citar(f.Modelo), Citar(f.Serie), Citar(f.NumeroInicial),
                Citar(f.NumeroFinal));
        }
        const auto inteiro = [&](std::string_view nome, std::string_view valor) {
            const auto numero = SomenteDigitos(valor) ? ParaInt64(valor) : std::nullopt;
            if (!numero) Falhar<EkzrNFeCheckParams>(R"(%s "%s" deve ser um número Inteiro.)", nome, Citar(valor));
            return *numero;
        };
        // The Id has fixed places: a longer value would shift the others and make an Id that names another range.
        const auto tamanho = [&](std::string_view nome, std::string_view valor, size_t maximo, bool exato = false) {
            if (valor.size() > maximo || (exato && valor.size() != maximo)) {
                Falhar<EkzrNFeCheckParams>(R"(%s "%s" deve possuir %s%d dígitos.)", nome, Citar(valor),
                                           exato ? "" : "no máximo ", maximo);
            }
        };
        const auto ano = inteiro("O Ano da Inutilização", f.Ano);
        if (f.Documento.size() == kTamanhoCPF) {
            inteiro("O CPF do Emitente", f.Documento);
        } else if (!TkzrGovUtils::ValidarCNPJ(f.Documento)) {
            Falhar<EkzrNFeCheckParams>(R"(O CNPJ/CPF do Emitente "%s" não está em um formato válido.)",
                                       Citar(f.Documento));
        }
        inteiro("O Código do Modelo do Documento Fiscal", f.Modelo);
        inteiro("A Série do Documento Fiscal", f.Serie);
        const auto inicial = inteiro("O Número da Nota Fiscal Inicial", f.NumeroInicial);
        const auto final = inteiro("O Número da Nota Fiscal Final", f.NumeroFinal);

        const auto anoAtual = FormatDateTime("yy", Agora());
        if (ano < kPrimeiroAno || ano > StrToInt(anoAtual)) {
            Falhar<EkzrNFeCheckParams>("O Ano da Inutilização deve ser entre %2.2d e %s", kPrimeiroAno, anoAtual);
        }
        if (f.Serie.size() > 3) Falhar<EkzrCheckParams>("A Série do Documento Fiscal não pode ser maior que 999");
        tamanho("O Código do Modelo do Documento Fiscal", f.Modelo, kTamanhoModelo, true);
        tamanho("O Número da Nota Fiscal Inicial", f.NumeroInicial, kTamanhoNumero);
        tamanho("O Número da Nota Fiscal Final", f.NumeroFinal, kTamanhoNumero);
        if (final < inicial) {
            Falhar<EkzrNFeCheckParams>("O Número da Nota Fiscal Final (%s) não pode ser menor que o Inicial (%s).",
                                       f.NumeroFinal, f.NumeroInicial);
        }
        const bool comAno = VersaoManual() >= vm40;
        if (comAno && f.Ano.size() != 2) {
            Falhar<EkzrNFeIDInutilizacao>("O Ano informado na Inutilização deve possuir exatamente 2 dígitos.");
        }
        return Concatenar(CodigoUF(), comAno ? f.Ano : "", PreencherZeros(f.Documento, 14), f.Modelo,
                          PreencherZeros(f.Serie, 3), PreencherZeros(f.NumeroInicial, kTamanhoNumero),
                          PreencherZeros(f.NumeroFinal, kTamanhoNumero));
    });
}

std::string TkzrNFe::InutilizarNF(const TFaixaInutilizada& f, std::string_view justificativa) {
    RegistrarTelemetria("InutilizarNF");
    const auto id = CalculaChaveInutilizacao(f);
    const auto servicos = PrepararServico(false);
    if (Comprimento(justificativa) < 15) {
        Falhar<EkzrNFeCheckParams>("Justificativa deve conter no mínimo 15 caracteres: %s", Citar(justificativa));
    }
    if (ParaInt64(f.NumeroFinal).value_or(0) - ParaInt64(f.NumeroInicial).value_or(0) > 10000) {
        Falhar<EkzrNFeRuleException>(
            "[I04]: 201 - Rejeição: Número máximo de numeração a inutilizar ultrapassou o limite (10000).");
    }

    const auto infInut = Format(LoadTemplate("infinut_inutilizarnf.xml"), "ID" + id, dados_.tpAmb, dados_.cUF, f.Ano,
                                MontarTagCNPJCPF(VersaoManual() == vm60, f.Documento), f.Modelo, f.Serie,
                                f.NumeroInicial, f.NumeroFinal, EscaparXml(justificativa));
    const auto documento = RemoverAcentosCaracteres(Format(LoadTemplate("assinar_inutilizacao.xml"), infInut, ""),
                                                    CaracteresRemoverAcentos);
    const auto pedido =
        servicos.GerarXmlInutilizacao(AssinarElemento(TkzrGovUtils::NormalizarXml(documento), "infInut"));
    // The authority's schema knows no issuer with a CPF, although some states take one.
    if (f.Documento.size() != kTamanhoCPF) ValidarEsquema(pedido, "INUTILIZACAO");

    const auto idDoLog = Concatenar(f.Ano, f.Documento, f.Modelo, f.Serie, f.NumeroInicial, f.NumeroFinal);
    SalvarLog(pedido, "ped-inu", idDoLog);
    auto resposta = ContarFalha("InutilizarNF", [&] {
        return ComPrefixo("Erro ao inutilizar NF-e: ", [&] { return servicos.Enviar(TServico::InutilizarNF, pedido); });
    });

    ArquivarResposta(resposta, "inu", idDoLog);
    if (SalvarLogsEmDisco && GetTagValue("cStat", resposta) == "102") {
        const bool arquivada = SemPerderResposta(DiretorioLogErro(), kLogErroNFe, [&] {
            const TkzrNFeInutilizacaoDestinatario par{
                {id, pedido, resposta, LoadTemplate("inutxml_dest.xml"), DiretorioLogErro()}};
            ArquivarDocumento<EkzrNFeNotaCanceladaDestinatario>(
                {par.Gerar(), TTipoArquivado::ProcInutNFe, id,
                 ArquivoNoDiretorio(DiretorioXmlDestinatario(), id + "-inut.xml")},
                DiretorioLogErro());
        });
        if (!arquivada) RegistrarErroTelemetria("InutilizaNF", "EkzrSignatureException");
    }
    return resposta;
}

}  // namespace kzr
