/*
 * Builds the additional-information text of an invoice and splits it to fit its box on the page.
 * `CarregarInfAdic` appends the parts to one string in a fixed order, most of them under an option
 * of `TkzrNFeDanfeDados`, and the helpers above it each return one part. The parts bring their own
 * line breaks, some in front and some behind, so changing their order also changes the layout. The
 * volumes come from rows already in the report line, so these must be loaded first; the rest is
 * read from the XML.
 */
#include "danfe/invoice_data.h"
#include "danfe/reading.h"
#include "danfe/single_phase.h"
#include "danfe/text_split.h"
#include "platform/format.h"
#include "platform/text.h"

namespace kzr {
namespace {

// Pairs the tag of a total with the format of its line, which takes the value as its one "%s".
struct TRotulo {
    std::string_view Tag;
    std::string_view Formato;
};

/// The line of each total that is above zero.
std::string MontarTextoTotais(TNoXml total, std::initializer_list<TRotulo> rotulos) {
    std::string texto;
    for (const auto& [tag, formato] : rotulos) {
        // The number only decides whether the line appears; what is printed is the display text
        // from `LerValor`.
        if (LerNumero(total, tag) > 0) texto += Format(formato, LerValor(total, tag));
    }
    return texto;
}

// Each line opens with its break, so it can follow a text that doesn't end with one.
std::string MontarTextoPartilha(TNoXml total) {
    return MontarTextoTotais(
        total, {{"vFCPUFDest", "\r\nTotal do ICMS relativo Fundo de Combate à Pobreza para a UF do destinatário: %s"},
                {"vICMSUFDest", "\r\nTotal do ICMS interestadual para a UF do destinatário: %s"},
                {"vICMSUFRemet", "\r\nTotal do ICMS interestadual para a UF do remetente: %s"}});
}

// Here the breaks close the lines, and the one in front is written even when no total is above
// zero.
std::string MontarTextoFCP(TNoXml total) {
    return "\r\n" + MontarTextoTotais(total, {{"vFCP", "Total FCP R$:%s\r\n"},
                                              {"vFCPST", "Total FCP ST R$:%s\r\n"},
                                              {"vFCPSTRet", "Total FCP ST Retido Ant. R$:%s\r\n"}});
}

std::string MontarTextoIcmsDesonerado(TNoXml total) {
    return MontarTextoTotais(total, {{"vICMSDeson", " Valor do ICMS Desonerado: %s"}});
}

/// The totals carry no rate: it is the tax for each litre.
std::string LinhaMonofasica(TNoXml total, const TTextoMonofasico& texto) {
    const auto litros = LerNumero(total, texto.Quantidade);
    // This also keeps the division below from a zero divisor.
    if (litros <= 0) return {};
    const auto imposto = LerNumero(total, texto.Imposto);
    // The rate is worked out from the two totals and rounded to four places: a tax of 100 on 300
    // litres gives 0.3333.
    return Format(texto.Formato, FormatarValor(litros.Texto()), FormatarValor((imposto / litros).Arredondar(4).Texto()),
                  FormatarValor(imposto.Texto()))
        .append(kCrLf);
}

std::string MontarTextoIcmsMonofasico(const TNotaDanfe& nota) {
    auto texto = LinhaMonofasica(nota.Grupo("total"), kMonofasicoProprio);
    if (!texto.empty()) texto.insert(0, kCrLf);
    texto += LinhaMonofasica(nota.Grupo("total"), kMonofasicoRetido);
    // These two notes carry no amounts: that the invoice has such a group with something in it is
    // enough.
    if (nota.InfNFe.Achar("ICMS53").Filho()) texto.append(kMonofasicoDiferido).append(kCrLf);
    if (nota.InfNFe.Achar("ICMS61").Filho()) texto += kMonofasicoCobrado;
    return texto;
}

std::string MontarTextoVolumes(const TkzrDataSet& volumes) {
    std::string texto;
    // With a single volume there is nothing to list, so the text starts at two.
    if (volumes.Linhas.size() < 2) return texto;
    for (const auto& vol : volumes.Linhas) {
        const TValorFormat valores[] = {vol.Valor("VolEspecie"), vol.Valor("VolMarca"), vol.Valor("VolNumeracao"),
                                        vol.Valor("VolQuantidade"), vol.Valor("VolPesoLiquido")};
        // The five values joined are empty only when each of them is, so a volume with no data
        // gets no line of bare labels.
        if (FormatLista("%s%s%s%s%s", valores).empty()) continue;
        texto += FormatLista("Esp.: %s Marca: %s Num.: %s Qtd.: %s P.Liq.: %s\r\n", valores);
    }
    return texto;
}

/// In the order of the document, and only when the instalments are numbered.
std::string MontarTextoDuplicatas(TNoXml cobr) {
    std::string texto;
    if (LerTexto(cobr, "nDup").empty()) return texto;
    for (const auto dup : cobr.Filhos("dup")) {
        texto += Format("Parcela Num.: %s, Venc.: %s, Valor: %s\r\n", LerTexto(dup, "nDup"),
                        InverterData(LerTexto(dup, "dVenc")), LerValor(dup, "vDup"));
    }
    return texto;
}

}  // namespace

void TkzrNFeDanfeDados::CarregarInfAdic(const TNotaDanfe& nota, TLinhaRelatorio& dados) const {
    const auto infAdic = nota.Grupo("infAdic");
    const auto total = nota.Grupo("total");

    std::string observacoes;
    for (const auto obsCont : infAdic.Filhos("obsCont")) {
        const auto campo = obsCont.Atributo("xCampo");
        const auto conteudo = LerLinhas(obsCont, "xTexto");
        // Holds for the first observation alone, since each pass appends at least the punctuation
        // of its line. The two single fields therefore keep the first, while the detail rows hold
        // them all.
        if (observacoes.empty()) {
            dados.Definir("IdentCampo", campo);
            dados.Definir("ContCampo", conteudo);
        }
        observacoes += Format(" %s: %s\r\n", campo, conteudo);
        // The rows are added whatever `ImprimirObsCont` says; that option governs only the copy
        // inside the text.
        auto& linha = dados.Incluir("DadosObsCont");
        linha.Definir("xCampo", campo);
        linha.Definir("xTexto", conteudo);
    }

    std::string texto;
    if (ImprimirVolume) texto += MontarTextoVolumes(dados.Detalhe("vol"));
    if (ImprimirDuplicata) texto += MontarTextoDuplicatas(nota.Grupo("cobr"));
    texto += LerLinhas(infAdic, "infCpl");
    // The heading is written only when there is a text to go under it.
    if (const auto fisco = LerLinhas(infAdic, "infAdFisco"); !fisco.empty()) {
        texto += Concatenar(kCrLf, kTituloFisco, kCrLf, fisco);
    }
    if (MensagemPartilhaAutomatica) texto += MontarTextoPartilha(total);
    if (ImprimirObsCont) texto += observacoes;
    if (MensagemFCP) texto += MontarTextoFCP(total);
    if (MensagemIcmsDesonerado) texto += MontarTextoIcmsDesonerado(total);
    if (MensagemIcmsMonofasico) texto += MontarTextoIcmsMonofasico(nota);

    // Both splitters take the same arguments and return the printed part and its continuation, so
    // the option just picks the function.
    const auto quebrar = InfCplQuebrarLinhaAut ? QuebrarTextoAutomatico : QuebrarInfCpl;
    // The split comes after the last part is appended, because the limits apply to the whole text.
    auto [impresso, continuacao] = quebrar(texto, static_cast<size_t>(InfCplMaxCol), static_cast<size_t>(InfCplMaxRow));
    dados.Definir("ObsContribuinte", std::move(impresso));
    dados.Definir("ContinuaObsContribuinte", std::move(continuacao));
}

}  // namespace kzr
