#include "datasets/versions.h"

namespace kzr {
namespace {

constexpr TListaCampos kEnderecoEmitente =
    "xLgr_C06 nro_C07 xCpl_C08 xBairro_C09 cMun_C10 xMun_C11 UF_C12 CEP_C13 cPais_C14 xPais_C15 fone_C16";
constexpr TListaCampos kEnderecoDestinatario =
    "xLgr_E06 nro_E07 xCpl_E08 xBairro_E09 cMun_E10 xMun_E11 UF_E12 CEP_E13 cPais_E14 xPais_E15 fone_E16";
constexpr TListaCampos kEnderecoRetirada = "xLgr_F03 nro_F04 xCpl_F05 xBairro_F06 cMun_F07 xMun_F08 UF_F09";
constexpr TListaCampos kEnderecoEntrega = "xLgr_G03 nro_G04 xCpl_G05 xBairro_G06 cMun_G07 xMun_G08 UF_G09";

}  // namespace

// emit

std::string TkzrNFeCustomDataSet::Emitente(TListaCampos documento, TListaCampos regime) {
    return Elemento("emit", {Campos("C", {documento, "xNome_C03 xFant_C04"}),
                             Elemento("enderEmit", {Campos("C", {kEnderecoEmitente})}),
                             Campos("C", {"IE_C17 IEST_C18 IM_C19 CNAE_C20", regime})});
}

std::string TkzrNFeCustomDataSet::ConvPartC() { return Emitente("CNPJ_C02", ""); }
std::string TkzrDS_pl006e::ConvPartC() { return Emitente("CNPJ_C02 CPF_C02a", "CRT_C21"); }
std::string TkzrDS_pl010e::ConvPartC() { return Emitente("CNPJ_C02 CPF_C02a", "CRT_C21 ISUFEmit_C22"); }

// dest

std::string TkzrNFeCustomDataSet::Destinatario(std::string_view documento, TListaCampos inscricoes) {
    return Elemento("dest", {documento, Campos("E", {"xNome_E04"}),
                             Elemento("enderDest", {Campos("E", {kEnderecoDestinatario})}), Campos("E", {inscricoes})});
}

std::string TkzrNFeCustomDataSet::ConvPartE() {
    return Destinatario(Campos("E", {"CNPJ_E02 CPF_E03"}), "IE_E17 ISUF_E18");
}

std::string TkzrDS_pl006e::ConvPartE() {
    return Destinatario(Campos("E", {"CNPJ_E02 CPF_E03"}), "IE_E17 ISUF_E18 email_E19");
}

std::string TkzrDS_pl008a::ConvPartE() {
    auto documento = Campos("E", {"CNPJ_E02 CPF_E03 idEstrangeiro_E03a"});
    // The schema demands one of the three, and lets only this one be empty.
    const bool dispensado =
        Valor("UF_E12") == "EX" || (Valor("indIEDest_E16a") == "9" && !Tem("IE_E17")) || Valor("idDest_B11a") == "3";
    if (documento.empty() && dispensado) documento = "<idEstrangeiro/>";
    return Destinatario(documento, "indIEDest_E16a IE_E17 ISUF_E18 IM_E18a email_E19");
}

// retirada and entrega

std::string TkzrNFeCustomDataSet::ConvPartF() { return GrupoInteiro("F", "retirada"); }
std::string TkzrNFeCustomDataSet::ConvPartG() { return GrupoInteiro("G", "entrega"); }

std::string TkzrDS_pl008a::Local(std::string_view tag, std::string_view grupo, TPartes campos) {
    const auto xml = Campos(grupo, campos);
    if (xml.empty()) return {};
    return Elemento(tag, {Contem(xml, "<CNPJ>") || Contem(xml, "<CPF>") ? "" : "<CNPJ/>", xml});
}

std::string TkzrDS_pl008a::ConvPartF() { return Local("retirada", "F", {"CNPJ_F02 CPF_F02a", kEnderecoRetirada}); }
std::string TkzrDS_pl008a::ConvPartG() { return Local("entrega", "G", {"CNPJ_G02 CPF_G02a", kEnderecoEntrega}); }

std::string TkzrDS_pl009::ConvPartF() {
    return Local(
        "retirada", "F",
        {"CNPJ_F02 CPF_F02a xNome_F02b", kEnderecoRetirada, "CEP_F10 cPais_F11 xPais_F12 fone_F13 email_F14 IE_F15"});
}

std::string TkzrDS_pl009::ConvPartG() {
    return Local(
        "entrega", "G",
        {"CNPJ_G02 CPF_G02a xNome_G02b", kEnderecoEntrega, "CEP_G10 cPais_G11 xPais_G12 fone_G13 email_G14 IE_G15"});
}

}  // namespace kzr
