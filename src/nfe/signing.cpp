// Signing invoices, with the contingency checks and the technical responsible's hash.

#include "foundation/access_key.h"
#include "foundation/xml_text.h"
#include "nfe/nfe.h"
#include "platform/encoding.h"
#include "platform/text.h"

namespace kzr {
namespace {

constexpr size_t kMaisNotasNoLote = 50;
constexpr size_t kTamanhoCSRT = 36;

/// The emission type that each contingency mode demands.
constexpr struct {
    TModoOperacao modo;
    std::string_view nome, tpEmis;
} kContingencias[] = {{moSVCAN, "SVCAN (SVC-AN)", "6"}, {moSVCRS, "SVCRS (SVC-RS)", "7"}, {moEPEC, "EPEC", "4"}};

/// Read as text, which spares each invoice a parse; empty when there is none.
std::string_view IdDaNota(std::string_view nota) {
    const auto atributos = Entre(nota, "<infNFe", ">");
    return Contem(atributos, "Id=\"") ? Entre(atributos, "Id=\"", "\"") : Entre(atributos, "Id='", "'");
}

/// The group's content with that element set, in its place or at the end.
std::string ComElemento(std::string_view grupo, std::string_view tag, std::string_view valor) {
    const auto elemento = [&](std::string_view texto) { return Format("<%s>%s</%s>", tag, texto, tag); };
    const auto antigo = elemento(GetTagValue(tag, grupo));
    return Contem(grupo, antigo) ? Substituir(grupo, antigo, elemento(valor)) : Concatenar(grupo, elemento(valor));
}

}  // namespace

std::string TkzrNFe::AssinarNota(std::string_view lote) {
    return Operacao("AssinarNota", [&] {
        if (lote.empty()) Falhar<EkzrSignatureException>("XML informado está vazio ou inválido");
        const size_t quantas = TkzrNFeXmlUtils::ContarInfNFe(lote);
        if (quantas == 0) Falhar("Não foi possível encontrar notas fiscais no arquivo");
        if (quantas > kMaisNotasNoLote) Falhar<EkzrNFeMaxSizeException>("O Lote não pode possuir mais de 50 notas.");
        CarregarCertificado();

        const auto limpo = TkzrGovUtils::NormalizarXml(RemoverAcentosCaracteres(lote, CaracteresRemoverAcentos));
        const auto notas = TkzrNFeXmlUtils::ListarInfNFe(limpo);
        // A text that ends inside an invoice must not come back as a shorter batch.
        if (notas.size() != quantas) Falhar<EkzrSignatureException>("XML informado está vazio ou inválido");

        std::string assinadas;
        for (const auto nota : notas) {
            const auto id = IdDaNota(nota);
            const auto chave = Copiar(id, 4, kTamanhoChave);
            if (!id.empty() && !ChaveValida(chave))
                Falhar<EkzrSignatureException>("Chave inválida, não atende ao formato esperado.");
            const auto documento = MontarXmlAssinatura(PreencherCSRT(nota, chave));
            ValidarTipoEmissao(documento);
            assinadas += AssinarElemento(documento, "infNFe", IdDaNota(documento));
        }
        return assinadas;
    });
}

std::string TkzrNFe::PreencherCSRT(std::string_view nota, std::string_view chave) const {
    const auto grupo = IdCSRT.empty() || CSRT.empty() ? "" : Entre(nota, "<infRespTec>", "</infRespTec>");
    if (grupo.empty()) return std::string(nota);
    if (Comprimento(CSRT) != kTamanhoCSRT) Falhar<EkzrNFeCheckParams>("aCSRT inválida para gerar a HashCSRT.");
    const auto hash = TkzrGovUtils::CalcularHashCSRT(Concatenar(CSRT, chave));
    const auto preenchido = ComElemento(ComElemento(grupo, "idCSRT", EscaparXml(IdCSRT)), "hashCSRT", hash);
    return std::string(nota).replace(grupo.data() - nota.data(), grupo.size(), preenchido);
}

std::string TkzrNFe::MontarXmlAssinatura(std::string_view nota) {
    return Format(LoadTemplate("assinar_nota.xml"), Substituir(nota, "º", "o"), "");
}

void TkzrNFe::ValidarTipoEmissao(std::string_view nota) const {
    const auto tpEmis = GetTagValue("tpEmis", nota);
    if (VersaoManual() >= vm40) {
        const bool justificada = Contem(nota, "<xJust") || Contem(nota, "<dhCon");
        if (!EhUmDe(tpEmis, {"1", "2", "3", "4", "5", "6", "7"})) {
            Falhar("Tipo de Emissão %s é válido. Utilize (1,2,3,4 ou 5)", Citar(tpEmis));
        }
        if (tpEmis == "1" && justificada) {
            Falhar(
                "556 - Rejeição: Justificativa de entrada em contingência não deve ser informada para tipo de emissão normal");
        }
        if (tpEmis != "1" && !justificada) {
            Falhar("557 - Rejeição: A Justificativa de entrada em contingência deve ser informada");
        }
        if (tpEmis != "1" && Comprimento(GetTagValue("xJust", nota)) < 15) {
            Falhar("A justificativa para entrada em contingência deve ter no mínimo 15 dígitos.");
        }
    }
    for (const auto& contingencia : kContingencias) {
        if (ModoOperacao != contingencia.modo || tpEmis == contingencia.tpEmis) continue;
        Falhar<EkzrNFeModoOperacaoException>("No Modo Operação %s, o tipo emissão (tpEmis) deve ser igual a %s.",
                                             contingencia.nome, contingencia.tpEmis);
    }
}

}  // namespace kzr
