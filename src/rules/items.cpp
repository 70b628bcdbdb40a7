#include "platform/clock.h"
#include "rules/catalogue.h"
#include "rules/code_tables.h"
#include "rules/terms.h"

namespace kzr {
namespace {

using namespace std::chrono;

bool MesmaUF(const TNota& nota) { return nota["UF_E12"] == nota["UF_C12"]; }

/// Neither the recipient nor, for a fuel, the place of its consumption is in the issuer's state.
bool SaiDoEstado(const TNota& item) { return !MesmaUF(item) && item[kUFConsumo] != item["UF_C12"]; }

bool ImportadoSem(const TNota& item, std::string_view grupo, TTabelaDeCodigos dispensados) {
    return CFOPComeca(item, "3") && !item.DataSetPreenchido(grupo) && !Consta(item["CFOP_I08"], dispensados);
}

/// On someone's behalf, or to someone's order.
bool ImportadoParaTerceiro(const TNota& item) { return EhUmDe(item["tpIntermedio_I23c"], {"2", "3"}); }

bool TemLocalDeSaida(const TNota& nota) {
    return nota.Tem("UFSaidaPais_ZA02") || nota.Tem("xLocExporta_ZA03") || nota.Tem("xLocDespacho_ZA04");
}

}  // namespace

// The product. The NCM "00" stands for what is no merchandise.

bool TkzrNFeGI03(const TNota& item) { return !item.GTINValido("cEAN_I03"); }
bool TkzrNFeGI12(const TNota& item) { return !item.GTINValido("cEANTrib_I12"); }

bool TkzrNFeGI05_2(const TNota& item) { return item["NCM_I05"] != "00" && Comprimento(item["NCM_I05"]) != 8; }
bool TkzrNFeGI05_3(const TNota& item) { return item["NCM_I05"] == "00" && item["finNFe_B25"] != "3"; }

bool TkzrNFeGI17_10(const TNota& item) {
    return item.TemValor("vDesc_I17") && item.Valor("vProd_I11") < item.Valor("vDesc_I17");
}

bool TkzrNFeGLB01_3(const TNota& item) { return item.Tem("nRECOPI_LB01") && Comprimento(item["nRECOPI_LB01"]) != 20; }

// The CFOP against the direction, the destination and the purpose of the invoice

bool TkzrNFeGI08(const TNota& item) { return CFOPComeca(item, "123") && EhSaida(item); }
bool TkzrNFeGI08_1(const TNota& item) { return CFOPComeca(item, "567") && EhEntrada(item); }
bool TkzrNFeGI08_2(const TNota& item) { return CFOPComeca(item, "37") && !DestinatarioNoExterior(item); }

bool TkzrNFeGI08_3(const TNota& item) {
    return CFOPComeca(item, "5") && SaiDoEstado(item) && item.Tem("IE_E17") && item["modFrete_X02"] != "9";
}

bool TkzrNFeGI08_4(const TNota& item) { return CFOPComeca(item, "1") && SaiDoEstado(item) && item.Tem("IE_C17"); }

bool TkzrNFeGI08_5(const TNota& item) { return !CFOPComeca(item, "15") && MesmaUF(item); }

bool TkzrNFeGI08_5_NT005_2013(const TNota& item) { return CFOPComeca(item, "15") && !EhInterna(item) && MesmaUF(item); }

bool TkzrNFeGI08_9(const TNota& item) {
    return CFOPComeca(item, "3") && !EhComExterior(item) && item[kUFConsumo] != "EX";
}

bool TkzrNFeGI08_10(const TNota& item) { return CFOPComeca(item, "26") && !EhInterestadual(item); }

bool TkzrNFeGI08_12(const TNota& item) {
    return EhDevolucao(item) && !Consta(item["CFOP_I08"], kCFOPsDevolucao) &&
           !(ParaNaoContribuinte(item) && EhUmDe(item["CFOP_I08"], {"1949", "2949"}));
}

bool TkzrNFeGI08_13(const TNota& item) {
    return !EhDevolucao(item) && !EhComplementar(item) && Consta(item["CFOP_I08"], kCFOPsDevolucao);
}

// Imports. Of an item's declarations, and of their additions, only the first is examined.

bool TkzrNFeGI08_7(const TNota& item) { return ImportadoSem(item, "DI", kCFOPsImportacaoSemDI); }
bool TkzrNFeGI08_120_NT005_2013(const TNota& item) { return ImportadoSem(item, "O", kCFOPsImportacaoSemIPI); }
bool TkzrNFeGI08_130_NT005_2013(const TNota& item) { return ImportadoSem(item, "P", kCFOPsImportacaoSemII); }

bool TkzrNFeGI23_10(const TNota& item) {
    if (!item.Tem("dDesemb_I23")) return false;
    // Six years of 365.25 days.
    constexpr days kAntigoDemais(2192);
    const auto idade = floor<days>(Agora()) - item.Data("dDesemb_I23");
    return idade < days(0) || idade >= kAntigoDemais;
}

/// Freight by sea pays the merchant navy's levy.
bool TkzrNFeGI23_b(const TNota& item) { return item["tpViaTransp_I23a"] == "1" && !item.TemValor("vAFRMM_I23b"); }

bool TkzrNFeGI23_d(const TNota& item) { return ImportadoParaTerceiro(item) && !item.Tem("CNPJ_I23d"); }
bool TkzrNFeGI23_e(const TNota& item) { return ImportadoParaTerceiro(item) && !item.Tem("UFTerceiro_I23e"); }
bool TkzrNFeGI23d_1(const TNota& item) { return CNPJErrado(item, "CNPJ_I23d"); }

bool TkzrNFeGI29_a(const TNota& item) {
    return Consta(item["CFOP_I08"], kCFOPsDrawbackImportacao) && !item.Tem("nDraw_I29a");
}

// Exports

bool TkzrNFeGI08_8(const TNota& item) {
    return CFOPComeca(item, "7") &&
           !(item.Tem({"UFEmbarq_ZA02", "UFSaidaPais_ZA02"}) && item.Tem({"xLocEmbarq_ZA03", "xLocExporta_ZA03"}));
}

/// Every item starts with an export record, so it is the data that tell. An entry from abroad may be a returned export.
bool TkzrNFeGI50(const TNota& item) {
    const auto preenchido = [](const TNota& detalhe) {
        return detalhe.DataSetPreenchido("DETEXPORT") || detalhe.DataSetPreenchido("EXPORTIND");
    };
    return !CFOPComeca(item, "37") && std::ranges::any_of(item.Cada("DETEXPORT"), preenchido);
}

bool TkzrNFeGI51(const TNota& item) {
    return Consta(item["CFOP_I08"], kCFOPsDrawbackExportacao) && !item.Tem("nDraw_I51");
}

bool TkzrNFeGI54(const TNota& item) { return ChaveErrada(item, "chNFe_I54"); }
bool TkzrNFeGI54_1(const TNota& item) { return item.Tem("chNFe_I54") && Copiar(item["chNFe_I54"], 21, 2) != "55"; }

bool TkzrNFeGZA01(const TNota& nota) { return EhSaida(nota) && EhComExterior(nota) && !TemLocalDeSaida(nota); }
bool TkzrNFeGZA01_1(const TNota& nota) { return (EhEntrada(nota) || !EhComExterior(nota)) && TemLocalDeSaida(nota); }

// Fuel

bool TkzrNFeGL101_NT003_2012(const TNota& item) {
    return !item.Tem(kProdutoANP) && Consta(item["CFOP_I08"], kCFOPsCombustivel);
}

/// Only LPG has natural gas mixed in.
bool TkzrNFeGL102a(const TNota& item) { return item.TemValor("pMixGN_LA03") && item[kProdutoANP] != "210203001"; }

bool TkzrNFeGLA11_10(const TNota& item) {
    return item.Tem("nBico_LA12") && !EhUmDe(item["CFOP_I08"], {"5656", "5667"});
}

bool TkzrNFeGLA16_10(const TNota& item) {
    return item.TemValor("vEncFin_LA16") && item.Valor("vEncFin_LA16") <= item.Valor("vEncIni_LA15");
}

// How often a group may occur

bool TkzrNFeGI01(const TNota& item) { return item.Quantos("DI") > 100; }
bool TkzrNFeGI18(const TNota& item) { return item.Quantos("ADI") > 100; }
bool TkzrNFeGY01(const TNota& nota) { return nota.Quantos("H") > 0 && nota.Quantos("DUP") > 120; }

}  // namespace kzr
