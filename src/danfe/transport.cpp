/*
 * Loads the carrier, the vehicle and the volumes of the transport group. The vehicle comes from
 * its own group, then from the trailer, and as a last resort from the free text of the invoice.
 * Volumes are written as detail rows first, and the main row is then filled either from a summary
 * or from the last of those rows.
 */
#include "brax/gov_utils.h"
#include "danfe/invoice_groups.h"
#include "danfe/reading.h"
#include "platform/text.h"

namespace kzr {
namespace {

constexpr std::string_view kCamposDoVolume[] = {"VolQuantidade", "VolEspecie",   "VolMarca",
                                                "VolNumeracao",  "VolPesoBruto", "VolPesoLiquido"};

/// An interstate invoice may not name its vehicle in the transport group, so issuers write "PLACA: ABC1234-SP " in the
/// complementary information.
void ExtrairPlacaInfCpl(std::string_view infCpl, TLinhaRelatorio& dados) {
    constexpr std::string_view kPlaca = R"([A-Za-z]{3}\d[A-Za-z\d]\d{2})";
    constexpr std::string_view kUF = R"(-[A-Za-z]{2}\s)";
    // The whole mention is isolated first, so that the plate and the state are sought only within
    // it and not elsewhere in the text. From "PLACA: ABC1234-SP " come "ABC1234" and "-SP ", whose
    // two characters from the second on are the state.
    const auto mencao =
        TkzrGovUtils::ExtrairRegex(Concatenar(R"(PLACA( VEICULO)?:?\s?)", kPlaca, "(", kUF, ")?"), infCpl);
    if (mencao.empty()) return;
    dados.Definir("VeiPlaca", Maiusculas(TkzrGovUtils::ExtrairRegex(kPlaca, mencao)));
    dados.Definir("VeiUF", Maiusculas(Copiar(TkzrGovUtils::ExtrairRegex(kUF, mencao), 2, 2)));
}

// A volume that lacks the tag adds nothing to the sum.
TDecimal Somar(const std::vector<TNoXml>& volumes, std::string_view tag) {
    TDecimal soma;
    for (const auto vol : volumes) {
        if (const auto texto = LerTexto(vol, tag); !texto.empty()) soma += TDecimal::Ler(texto);
    }
    return soma;
}

// Several volumes share a single set of fields, so texts that cannot be added up refer to the
// complementary information. A weight whose sum is zero leaves its field untouched.
void ResumirVolumes(const std::vector<TNoXml>& volumes, TLinhaRelatorio& dados) {
    for (const auto campo : {"VolEspecie", "VolMarca", "VolNumeracao"}) dados.Definir(campo, "VER INF. COMP.");
    dados.Definir("VolQuantidade", Substituir(Somar(volumes, "qVol").Texto(), ".", ","));
    for (const auto& [tag, campo] : {TCopia{"pesoB", "VolPesoBruto"}, TCopia{"pesoL", "VolPesoLiquido"}}) {
        if (const auto peso = Somar(volumes, tag); peso > 0) dados.Definir(campo, Substituir(peso.Texto(3), ".", ","));
    }
}

}  // namespace

void TkzrNFeDanfeDados::CarregarTransportador(const TNotaDanfe& nota, TLinhaRelatorio& dados) const {
    // Reading from the carrier's own element keeps the vehicle's UF from being taken for the
    // carrier's when the latter has none.
    const auto transporta = nota.Grupo("transp").Filho("transporta");
    dados.Definir("TraModFrete", LerTexto(nota.Grupo("transp"), "modFrete"));
    dados.Definir("TraCNPJ", LerPrimeiro(transporta, {"CNPJ", "CPF"}));
    CopiarCampos(transporta, dados, cvTexto,
                 {{"xNome", "TraNome"}, {"IE", "TraIE"}, {"xEnder", "TraEnd"}, {"xMun", "TraMun"}, {"UF", "TraUF"}});
}

void CarregarVeiculoTransporte(const TNotaDanfe& nota, TLinhaRelatorio& dados) {
    auto veiculo = nota.Grupo("transp").Filho("veicTransp");
    // A vehicle element without children counts as absent, and the trailer takes its place.
    if (!veiculo.Filho()) veiculo = nota.Grupo("transp").Filho("reboque");
    CopiarCampos(veiculo, dados, cvTexto, {{"RNTC", "VeiCodigoANTT"}, {"placa", "VeiPlaca"}, {"UF", "VeiUF"}});
    // Must follow the copy, which sets the plate: the free text is consulted only if the XML gave
    // none.
    if (dados.Valor("VeiPlaca").empty()) ExtrairPlacaInfCpl(LerTexto(nota.Grupo("infAdic"), "infCpl"), dados);
}

void TkzrNFeDanfeDados::CarregarVolumes(TNoXml transp, TLinhaRelatorio& dados) const {
    auto volumes = transp.Filhos("vol");
    // Empty vol elements would otherwise add blank rows and make a single volume look like
    // several.
    std::erase_if(volumes, [](TNoXml vol) { return !vol.Filho(); });
    if (volumes.empty()) return;

    for (const auto vol : volumes) {
        auto& volume = dados.Incluir("vol");
        CopiarCampos(
            vol, volume, cvTexto,
            {{"qVol", "VolQuantidade"}, {"esp", "VolEspecie"}, {"marca", "VolMarca"}, {"nVol", "VolNumeracao"}});
        // Tested first because LerValor turns an empty text into "0,00", which would show a weight
        // that was not declared.
        if (!LerTexto(vol, "pesoB").empty()) volume.Definir("VolPesoBruto", LerValor(vol, "pesoB"));
        if (!LerTexto(vol, "pesoL").empty()) volume.Definir("VolPesoLiquido", LerValor(vol, "pesoL"));
    }
    if (ImprimirVolume && volumes.size() > 1) return ResumirVolumes(volumes, dados);
    // Reached with one volume, or with several when no summary is wanted; the last row then
    // supplies the main fields. It exists, as the empty list returned earlier.
    for (const auto campo : kCamposDoVolume) dados.Definir(campo, dados.Detalhe("vol").Linhas.back().Valor(campo));
}

}  // namespace kzr
