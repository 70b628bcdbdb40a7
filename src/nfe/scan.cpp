/*
 * Adapts the invoice component to SCAN contingency. Services, events and templates are pointed at
 * "AN" instead of a state, and newer manual versions are refused. Before signing, the invoice is
 * rewritten with the contingency series and emission type, and with a key recalculated from them.
 */
#include "nfe/scan.h"

#include "events/event_component.h"
#include "foundation/access_key.h"
#include "foundation/xml_text.h"
#include "nfe/ini_section.h"
#include "platform/paths.h"
#include "platform/text.h"

namespace kzr {
namespace {

/// Only the first element of that name is the invoice's own: a referenced paper invoice has a series too.
std::string ComValor(std::string_view nota, std::string_view tag, std::string_view valor) {
    const auto elemento = [&](std::string_view texto) { return Format("<%s>%s</%s>", tag, texto, tag); };
    // Rebuilds the element from its current value to find it, so series 1 becomes 900 in the first
    // matching element only.
    return SubstituirPrimeira(nota, elemento(GetTagValue(tag, nota)), elemento(valor));
}

}  // namespace

TkzrNFeSCAN::TkzrNFeSCAN() {
    SectionINI = "SCAN";
    DiagnosticMode = false;
    // The qualified call goes straight to the base setter, past the version check below.
    TkzrNFe::SetVersaoManual(vm50);
}

void TkzrNFeSCAN::SetVersaoManual(TVersaoManual versao) {
    if (versao >= vm50a) {
        Falhar<EkzrNFeVersaoManualException>(
            "O Modo SCAN não suporta a versão 3.10 ou 4.00 da NF-e (vm50a ou vm60). Deve-se utilizar a vm50 ou utilizar o modo SVC.");
    }
    TkzrNFe::SetVersaoManual(versao);
}

void TkzrNFeSCAN::TrocarConfiguracoes(TSecaoIni& ini) {
    // The base exchanges its settings first; the two below default to series 900 and type 3.
    TkzrNFe::TrocarConfiguracoes(ini);
    ini.Texto("Serie", Serie, "900");
    ini.Texto("TpEmis", TpEmis, "3");
    TrocarListasProprias(ini);
}

std::string TkzrNFeSCAN::ObterDiretorioTemplatesUF() const { return IncluirBarra(DiretorioTemplates() + "AN"); }

void TkzrNFeSCAN::AtualizarNFeData() {
    TkzrNFe::AtualizarNFeData();
    // Set after the base refresh so that "AN" has the last word.
    dados_.UF = "AN";
}

TkzrNFeEventos& TkzrNFeSCAN::ConfigurarEventos() {
    auto& eventos = TkzrNFe::ConfigurarEventos();
    eventos.UFWS = "AN";
    return eventos;
}

std::string TkzrNFeSCAN::MontarXmlAssinatura(std::string_view nota) {
    if (TpEmis.empty()) TpEmis = "3";
    if (nota.empty()) Falhar<EkzrNFeCheckParams>("Obrigatório informar o XML que será tratado");
    if (Serie.empty())
        Falhar<EkzrNFeCheckParams>("Obrigatório informar a Série para emissão em contingência SCAN (900 a 999)");
    // Both ends are accepted: 900 and 999 pass, 899 fails.
    if (const int serie = StrToInt(Serie); serie < 900 || serie > 999) {
        Falhar<EkzrNFeCheckParams>("A Faixa de Séries a ser utilizada pelo SCAN é 900 até 999");
    }
    const auto valor = [&](std::string_view tag) { return GetTagValue(tag, nota); };
    // Uses the new series and type, not those in the note, so the key agrees with the fields
    // rewritten below.
    const auto chave =
        CalculaChaveNFe(valor("dEmi"), valor("cUF"), CNPJ, valor("mod"), Serie, valor("nNF"), valor("cNF"), TpEmis);
    auto reescrita = Substituir(nota, ChaveDoXml(nota), chave);
    reescrita = ComValor(reescrita, "serie", Serie);
    reescrita = ComValor(reescrita, "tpEmis", TpEmis);
    // The check digit is the key's last character, so it must come from the new key.
    reescrita = ComValor(reescrita, "cDV", chave.substr(kTamanhoChave - 1));
    return TkzrNFe::MontarXmlAssinatura(reescrita);
}

}  // namespace kzr
