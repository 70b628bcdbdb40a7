/*
 * Holds what differs between the versions of the DANFE manual, as a chain of classes in which a
 * later version builds on an earlier one. Criar chooses the class, and the loading steps are then
 * called on it. Most overrides here run the inherited step first and then add or replace fields,
 * so the last write to a field decides what is printed. The authorisation check is different:
 * version 3.0 replaces the inherited one entirely.
 */
#include "danfe/versions.h"

#include "danfe/invoice_datasets.h"
#include "danfe/reading.h"
#include "foundation/access_key.h"
#include "foundation/codes.h"
#include "foundation/dates.h"
#include "foundation/exceptions.h"
#include "platform/text.h"

namespace kzr {
namespace {

struct TModalidadeFrete {
    std::string_view Codigo;
    std::string_view Descricao;
    std::string_view Descricao400;
};

// The last column serves layout 4.00 and the middle one the other layouts, where codes 3 and 4
// have no description.
constexpr TModalidadeFrete kModalidadesFrete[] = {
    {"0", "0-Emitente", "0 - Rem."}, {"1", "1-Dest/Rem", "1 - Dest."}, {"2", "2-Terceiros", "2 - Terc."},
    {"3", "", "3 - Rem."},           {"4", "", "4 - Dest."},           {"9", "9-Sem Frete", "9-Sem Frete"},
};

/// Normal, SCAN and the two virtual contingency services: an authority answers before the goods leave.
bool ExigeProtocolo(int tpEmis) { return tpEmis == 1 || tpEmis == 3 || tpEmis == 6 || tpEmis == 7; }

void CarregarRastro(TNoXml prod, TLinhaRelatorio& item) {
    // A product without lots still gets one blank row, which CarregarLista adds.
    CarregarLista(prod, "rastro", item, "DadosLotesRastreabilidade", [](TNoXml rastro, TLinhaRelatorio& lote) {
        CopiarCampos(rastro, lote, cvTexto, {"nLote", "qLote", "cAgreg"});
        // A separate call, since one conversion applies to all the tags of a copy.
        CopiarCampos(rastro, lote, cvData, {"dFab", "dVal"});
    });
}

/// A row for each addition, which repeats its declaration.
void CarregarDeclaracoesImportacao(TNoXml prod, TLinhaRelatorio& item) {
    constexpr std::string_view kDetalhe = "DadosDeclaracoesImportacao";
    // Mirrors the blank row of CarregarLista, which cannot be used here because one declaration
    // may need several rows.
    if (!prod.Filho("DI")) item.Incluir(kDetalhe);
    for (const auto di : prod.Filhos("DI")) {
        // A pointer rather than a reference, as it moves on to a new row with each further
        // addition.
        auto* linha = &item.Incluir(kDetalhe);
        CopiarCampos(
            di, *linha, cvTexto,
            {"nDI", "xLocDesemb", "UFDesemb", "tpViaTransp", "tpIntermedio", "CNPJ", "UFTerceiro", "cExportador"});
        CopiarCampos(di, *linha, cvData, {"dDI", "dDesemb"});
        linha->Definir("vAFRMM", LerValor(di, "vAFRMM"));

        // Copied by value before any addition is written, so that each further row starts from the
        // declaration's fields alone and inherits nothing from the addition before it.
        const auto declaracao = *linha;
        const auto adicoes = di.Filhos("adi");
        for (size_t i = 0; i < adicoes.size(); ++i) {
            // The first addition uses the row that already exists. A declaration with three
            // additions therefore gives three rows, and one with none still gives one.
            if (i > 0) linha = &(item.Incluir(kDetalhe) = declaracao);
            CopiarCampos(adicoes[i], *linha, cvTexto, {"nAdicao", "nSeqAdic", "cFabricante", "nDraw"});
            linha->Definir("vDescDI", LerValor(adicoes[i], "vDescDI"));
        }
    }
}

}  // namespace

// The caller owns the result. Version 6.0 leaves the switch and shares the final return with any
// value that has no case.
std::unique_ptr<TkzrNFeDanfeDados> TkzrNFeDanfeDados::Criar(TVersaoManual versao) {
    switch (versao) {
        case vm202a:
            return std::make_unique<TkzrNFeDanfeDados202>();
        case vm30:
            return std::make_unique<TkzrNFeDanfeDados30>();
        case vm40:
            return std::make_unique<TkzrNFeDanfeDados40>();
        case vm50:
            return std::make_unique<TkzrNFeDanfeDados50>();
        case vm50a:
            return std::make_unique<TkzrNFeDanfeDados50a>();
        case vm60:
            break;
    }
    return std::make_unique<TkzrNFeDanfeDados60>();
}

// Manual 2.0.2a

void TkzrNFeDanfeDados202::ValidarAutorizacao(const TNotaDanfe& nota) const {
    // The signature is a sibling of infNFe, hence the search in its parent. This version asks for
    // nothing more.
    if (!nota.InfNFe.Pai().Filho("Signature"))
        throw EkzrNFeReportException("A Nota não possui Assinatura", DiretorioLogErro);
}

void TkzrNFeDanfeDados202::CarregarIde(const TNotaDanfe& nota, TLinhaRelatorio& dados) const {
    // The inherited step goes first, so that the renumbering below is what remains.
    TkzrNFeDanfeDados::CarregarIde(nota, dados);
    // This manual's form numbers entry and exit from 1.
    const auto tpNF = LerTexto(nota.Grupo("ide"), "tpNF");
    // "0" becomes "1" and "1" becomes "2"; for any other text the field keeps what the inherited
    // step left there.
    if (EhUmDe(tpNF, {"0", "1"})) dados.Definir("nTpNF", tpNF == "0" ? "1" : "2");
}

// Manual 3.0

std::string TkzrNFeDanfeDados30::CalcularCodigoBarras(std::string_view xml) const {
    if (xml.empty()) {
        throw EkzrNFeReportException("XML informado para o cálculo do código de barras está vazio.", DiretorioLogErro);
    }
    // Loads the complete data to get this one field, so the XML must be good enough for a full
    // load. The last row answers.
    const auto dados = CarregarDados(xml);
    return dados.Linhas.empty() ? "" : dados.Linhas.back().Valor("CodBarraDadosNFe");
}

// Emission types that need no prior answer pass at once. For the others the protocol must exist,
// then carry status 100, 150 or a denial, and then have a number; the first condition that fails
// decides the message.
void TkzrNFeDanfeDados30::ValidarAutorizacao(const TNotaDanfe& nota) const {
    if (!ExigeProtocolo(StrToInt(nota.TpEmis()))) return;
    const auto protocolo = nota.Protocolo();
    if (!protocolo)
        throw EkzrNFeReportException("O Xml não é válido para impressão em modo Normal / SCAN", DiretorioLogErro);
    if (const auto cStat = LerTexto(protocolo, "cStat"); !EhUmDe(cStat, {"100", "150"}) && !UsoDenegado(cStat)) {
        throw EkzrNFeReportException("Danfe não autorizada para Impressão.", DiretorioLogErro);
    }
    if (LerTexto(protocolo, "nProt").empty())
        throw EkzrNFeReportException("Número de Protocolo não encontrado.", DiretorioLogErro);
}

void TkzrNFeDanfeDados30::CarregarIde(const TNotaDanfe& nota, TLinhaRelatorio& dados) const {
    TkzrNFeDanfeDados202::CarregarIde(nota, dados);
    // Undoes the renumbering of version 2.0.2a, which the inherited call has just applied: from
    // 3.0 on, the form shows the XML's own 0 or 1.
    dados.Definir("nTpNF", LerTexto(nota.Grupo("ide"), "tpNF"));

    // A type that is no number becomes 0, which matches no branch below and leaves the protocol
    // fields as they are.
    const int tpEmis = ParaInteiro(nota.TpEmis()).value_or(0);
    if (ExigeProtocolo(tpEmis)) return CopiarCampos(nota.Protocolo(), dados, cvTexto, {"nProt", "dhRecbto", "xMsg"});
    if (tpEmis != 2 && tpEmis != 4 && tpEmis != 5) return;

    // The order sets the priority: an EPEC given from outside wins over everything, then for type
    // 4 the invoice's own protocol, and last a DPEC. Only the EPEC number has a field of its own;
    // all three share dhRecbto.
    if (!ProtocoloEPEC.empty()) {
        dados.Definir("nProtEpec", ProtocoloEPEC);
        dados.Definir("dhRecbto", DataHoraEPEC);
    } else if (tpEmis == 4 && nota.Protocolo().Achar("nProt")) {  // authorised since it was declared
        CopiarCampos(nota.Protocolo(), dados, cvTexto, {"nProt", "dhRecbto"});
    } else if (!ProtocoloDPEC.empty()) {
        dados.Definir("nProt", ProtocoloDPEC);
        dados.Definir("dhRecbto", DataHoraDPEC);
    }
}

void TkzrNFeDanfeDados30::CarregarCodigoBarras(const TNotaDanfe& nota, TLinhaRelatorio& dados) const {
    TkzrNFeDanfeDados202::CarregarCodigoBarras(nota, dados);
    // Only these two contingency types get the second code.
    if (!EhUmDe(nota.TpEmis(), {"2", "5"})) return;

    // Taken from the row and not from the XML, as is DtEmissao below, so the recipient and the
    // identification must have been loaded before this step.
    const auto& uf = dados.Valor("DestUF");
    // A foreigner's identifier fits neither the width nor the digits: it gives zeros.
    const auto documento = PreencherZeros(LerPrimeiro(nota.Grupo("dest"), {"CNPJ", "CPF"}), 14);
    const auto totais = nota.Grupo("total").Filho("ICMSTot");
    // Two decimals without the point give cents: 1234.5 becomes "123450". A missing total counts
    // as zero.
    const auto centavos = Substituir(LerNumero(totais, "vNF").Texto(2), ".", "");
    // The flags speak of the whole invoice: its first item may be exempt, or have a base for another tax only.
    const auto destaque = [&](std::string_view base) { return LerNumero(totais, base).EhZero() ? "2" : "1"; };
    // "EX", a recipient abroad, has the fixed code 99 instead of a state's. The last argument is
    // the first two characters of the issue date.
    dados.Definir("CodBarraDadosNFe", MontarDadosNFeContingencia(
                                          uf == "EX" ? "99" : CodigoUF(uf), nota.TpEmis(), documento, centavos,
                                          destaque("vBC"), destaque("vBCST"), Copiar(dados.Valor("DtEmissao"), 1, 2)));
}

// Manual 4.0

void TkzrNFeDanfeDados40::CarregarIde(const TNotaDanfe& nota, TLinhaRelatorio& dados) const {
    TkzrNFeDanfeDados30::CarregarIde(nota, dados);
    const auto ide = nota.Grupo("ide");
    // Layouts with a combined date and time need the hour cut out of it; the others have a tag for
    // the hour alone.
    dados.Definir("hSaida", nota.TemDataHora() ? HoraDaDataHora(LerTexto(ide, "dhSaiEnt"), DiretorioLogErro)
                                               : LerTexto(ide, "hSaiEnt"));
    // Type 1 is normal emission, which has no contingency to explain.
    if (StrToInt(nota.TpEmis()) < 2) return;
    dados.Definir("FraseContingencia", Format("%s [%s]", FraseContingencia, LerTexto(ide, "xJust")));
    CopiarCampos(ide, dados, cvTexto, {{"dhCont", "dhContingencia"}, {"xJust", "JustContingencia"}});
}

void TkzrNFeDanfeDados40::CarregarTransportador(const TNotaDanfe& nota, TLinhaRelatorio& dados) const {
    // Has to run first, because it sets the TraModFrete that the loop compares.
    TkzrNFeDanfeDados30::CarregarTransportador(nota, dados);
    for (const auto& frete : kModalidadesFrete) {
        // A code outside the table leaves the description unset. Code "3" gives "3 - Rem." in
        // layout 4.00 and an empty text in the others.
        if (frete.Codigo != dados.Valor("TraModFrete")) continue;
        dados.Definir("TraDescMod", std::string(nota.Leiaute() == "4.00" ? frete.Descricao400 : frete.Descricao));
    }
}

void TkzrNFeDanfeDados40::CarregarItens(TNoXml det, TLinhaRelatorio& item) const {
    TkzrNFeDanfeDados30::CarregarItens(det, item);
    const auto imposto = det.Filho("imposto");
    // A CSOSN replaces the CST that the inherited step may have set; without one, that value
    // stays.
    if (const auto csosn = LerTexto(imposto.Filho("ICMS"), "CSOSN"); !csosn.empty()) item.Definir("ItemCST", csosn);
    // Comes last so that an item taxed as a service shows no ICMS code, whatever was written
    // above.
    if (imposto.Filho("ISSQN").Filho()) item.Definir("ItemCST", "");
}

// Manual 6.0

const TEstruturaDataSet& TkzrNFeDanfeDados60::Estrutura() const { return EstruturaDaNota(vm60); }

void TkzrNFeDanfeDados60::CarregarPagamentos(const TNotaDanfe& nota, TLinhaRelatorio& dados) const {
    dados.Definir("vTroco", LerValor(nota.Grupo("pag"), "vTroco"));
    // An invoice without detPag still gets one blank payment row.
    CarregarLista(nota.Grupo("pag"), "detPag", dados, "DadosPagamento", [](TNoXml detPag, TLinhaRelatorio& pagamento) {
        CopiarCampos(detPag, pagamento, cvTexto, {"indPag", "tPag", "xPag", "tpIntegra", "CNPJ", "tBand", "cAut"});
        pagamento.Definir("vPag", LerValor(detPag, "vPag"));
    });
}

void TkzrNFeDanfeDados60::CarregarItens(TNoXml det, TLinhaRelatorio& item) const {
    TkzrNFeDanfeDados50::CarregarItens(det, item);
    // Searches below ICMS at any depth, so the name of the element that holds the tags does not
    // matter. Those the item lacks are written as "0,00".
    CopiarCampos(det.Filho("imposto").Filho("ICMS"), item, cvValor,
                 {{"vBCFCP", "ItemBcalcFCP"},
                  {"pFCP", "ItemAliqFCP"},
                  {"vFCP", "ItemVFCP"},
                  {"vBCFCPST", "ItemBcalcFCPST"},
                  {"pFCPST", "ItemAliqFCPST"},
                  {"vFCPST", "ItemVFCPST"},
                  {"vBCFCPSTRet", "ItemBcalcFCPSTRet"},
                  {"pFCPSTRet", "ItemAliqFCPSTRet"},
                  {"vFCPSTRet", "ItemVFCPSTRet"},
                  {"pRedBCEfet", "ItemPRedBcEfet"},
                  {"vBCEfet", "ItemVBcEfet"},
                  {"pICMSEfet", "ItemPImcsEfet"},
                  {"vICMSEfet", "ItemVIcmsEfet"},
                  {"pST", "ItemAliqSuport"},
                  {"vBCSTRet", "ItemVBCSTRet"},
                  {"vICMSSubstituto", "ItemVICMSSubstituto"},
                  {"pCredSN", "ItemPCredSN"},
                  {"vCredICMSSN", "ItemVCredICMSSN"}});
    CarregarRastro(det.Filho("prod"), item);
    CarregarDeclaracoesImportacao(det.Filho("prod"), item);
}

void TkzrNFeDanfeDados60::CarregarMedicamentoItem(TNoXml prod, TLinhaRelatorio& item) const {
    // With several lots, nLote is the first one found in the product; the full list is in the lot
    // rows that CarregarRastro adds.
    CopiarCampos(
        prod, item, cvTexto,
        {{"nLote", "ItemNLote"}, {"cProdANVISA", "ItemCProdANVISA"}, {"xMotivoIsencao", "ItemXMotivoIsencao"}});
    item.Definir("ItemVPMC", LerValor(prod, "vPMC"));
}

}  // namespace kzr
